#include "HostShopScript.h"

#include <string>

#include "HostSession.h"
#include "app/Main.h"
#include "data/DiscountData.h"
#include "data/GamePlayer.h"
#include "data/PlayerScreens.h"
#include "static/StaticMgr.h"
#include "touch/TouchInjector.h"
#include "ui/MainPanel.h"
#include "ui/TitleInfoPanel.h"
#include "ui/common/TabGroup.h"
#include "ui/shop/BlackMarketCellRenderer.h"
#include "ui/shop/BlackMarketPanel.h"
#include "ui/shop/BlackMarketRulePanel.h"
#include "ui/shop/BuyGiftPanel.h"
#include "ui/shop/DiscountRulePanel.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMsgBox.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

const double kStepSeconds = 15.0;

GamePlayer* P() { return g_pGamePlayer; }
MainPanel* Root() { return screens::Panel(); }
BuyGiftPanel* Gifts() { return Root() != nullptr ? Root()->getBuyGiftPanel() : nullptr; }
BlackMarketPanel* Market() { return Root() != nullptr ? Root()->GetBlackMarketPanel() : nullptr; }
MyMsgBox* Box() { return g_pMain != nullptr ? g_pMain->GetMbx() : nullptr; }

// No wait box: every request sent so far was answered.
bool Quiet() {
    MyMsgBox* box = Box();
    if (box == nullptr) return true;
    for (MyMsgBox::BoxInfo_t* entry : box->GetStack())
        if (entry != nullptr && entry->type >= MyMsgBox::kTypeNonClose) return false;
    return true;
}

// Answers the question on top with its first button ("是", "使用").
void Yes() {
    MyMsgBox* box = Box();
    if (box != nullptr && !box->GetStack().empty() && box->GetStack().back()->type < MyMsgBox::kTypeNonClose)
        box->OnClickBtn0(nullptr);
}

// Notices the answers left, closed.
void CloseBoxes() {
    if (MyMsgBox* box = Box()) {
        while (!box->GetStack().empty() && box->GetStack().back()->type < MyMsgBox::kTypeNonClose)
            box->SetShow(false, true);
    }
}

// A button as the player taps it, then the question's "是" when one shows.
void TapAndConfirm(MyButton* button) {
    if (button == nullptr) return;
    (void)engine::tapNode(button);
    Yes();
}

const char* Text(MyLabelTTF* l) { return l != nullptr && l->GetString() != nullptr ? l->GetString() : ""; }

BlackMarketCellRenderer* FirstOffer() {
    BlackMarketPanel* m = Market();
    MyPageList* list = m != nullptr ? m->GetCurrentList() : nullptr;
    if (list == nullptr) return nullptr;
    for (ICellRenderer* c : list->GetCells()) {
        auto* cell = dynamic_cast<BlackMarketCellRenderer*>(c);
        if (cell != nullptr && cell->HasOffer() && cell->GetOffer().num > 0) return cell;
    }
    return nullptr;
}

int StockOf(int type) {
    const CGBlackmarketRes* data = P() != nullptr ? P()->GetBlackmarketData() : nullptr;
    for (int i = 0; data != nullptr && data->GetPList() != nullptr && i < data->GetListLen(); ++i)
        if (data->GetPList()[i] != nullptr && data->GetPList()[i]->GetTrainTypeID() == type)
            return data->GetPList()[i]->GetNum();
    return -1;
}

int Cards(MyPageList* list) {
    int n = 0;
    for (ICellRenderer* c : list != nullptr ? list->GetCells() : std::vector<ICellRenderer*>{})
        if (auto* cell = dynamic_cast<BlackMarketCellRenderer*>(c)) n += cell->HasOffer() ? 1 : 0;
    return n;
}

}  // namespace

HostShopScript::HostShopScript(HostSession& session, Main* main)
    : HostScript(session, "shops", "shops: FAILED: the game state is gone", kStepSeconds), main_(main) {
    steps_.push_back(ScreensStep(main_));
    BuildGifts();
    BuildBlackMarket();
    BuildDiscount();
}

void HostShopScript::BuildGifts() {
    steps_.push_back({"gifts: open",
                      [] {
                          MyButton* b = g_pTitleInfoPanel != nullptr
                                            ? g_pTitleInfoPanel->GetButton(TitleInfoPanel::kBtnGifts)
                                            : nullptr;
                          if (b != nullptr && b->isVisible()) (void)engine::tapNode(b);
                          if (Gifts() == nullptr) Root()->OnShowBuyGiftPanel(0);
                      },
                      [] { return Gifts() != nullptr && Gifts()->IsShow(); },
                      [this] {
                          std::string tabs;
                          for (int i = 0; i < BuyGiftPanel::kPacks; ++i) tabs += Gifts()->IsTabShown(i) ? "1" : "0";
                          session_.trace("gifts: the packs show tabs %s, pack 1 %s", tabs.c_str(),
                                         Gifts()->GetBuyButton(0)->isVisible() ? "for sale" : "bought");
                      }});
    steps_.push_back({"gifts: buy",
                      [] { TapAndConfirm(Gifts()->GetBuyButton(0)); },
                      [] { return Quiet() && P()->GetFirstBuy() != 0; },
                      [this] {
                          CloseBoxes();
                          session_.trace("gifts: pack 1 bought, its button %s",
                                         Gifts()->GetBuyButton(0)->isVisible() ? "still shows" : "hidden");
                          Root()->OnHideBuyGiftPanel();
                      }});
}

void HostShopScript::BuildBlackMarket() {
    steps_.push_back({"black market: open",
                      [] {
                          MyButton* b = g_pTitleInfoPanel != nullptr
                                            ? g_pTitleInfoPanel->GetButton(TitleInfoPanel::kBtnBlackMarket)
                                            : nullptr;
                          bool shown = b != nullptr && b->isEnabled();
                          for (engine::Node* n = b; shown && n != nullptr; n = n->getParent()) shown = n->isVisible();
                          if (shown) (void)engine::tapNode(b);
                          P()->ReqBlackmarket();  // refused while the tap's request is pending
                      },
                      [] { return Market() != nullptr && Quiet() && Market()->GetDiscountData() != nullptr; },
                      [this] {
                          BlackMarketPanel* m = Market();
                          session_.trace("black market: %d offer(s) for points, %d for crystals; discount tabs %s",
                                         Cards(m->GetPointsList()), m->GetGemList()->GetItemNum(),
                                         m->GetTabs()->IsTabShown(BlackMarketPanel::kTabTickets) ? "shown" : "hidden");
                      }});
    steps_.push_back({"black market: buy",
                      [this] {
                          BlackMarketCellRenderer* cell = FirstOffer();
                          if (cell == nullptr) return;
                          offer_ = cell->GetOffer().trainTypeId;
                          offerStock_ = cell->GetOffer().num;
                          TapAndConfirm(cell->GetBuyButton());
                      },
                      [this] { return offer_ != 0 && Quiet() && StockOf(offer_) == offerStock_ - 1; },
                      [this] {
                          CloseBoxes();
                          session_.trace("black market: bought offer %d, %d left", offer_, StockOf(offer_));
                      }});
    steps_.push_back({"black market: rules",
                      [] { Market()->OnClickRule(nullptr); },
                      [] { return Root()->GetBlackMarketRulePanel() != nullptr; },
                      [this] {
                          session_.trace("black market: the rules show, the market %s",
                                         Market()->isVisible() ? "still shows" : "hidden");
                          Root()->OnHideBlackMarketRulePanel();
                      }});
}

void HostShopScript::BuildDiscount() {
    steps_.push_back({"discount: ticket",
                      [] {
                          BlackMarketPanel* m = Market();
                          (void)engine::tapNode(m->GetTabs()->GetUp(BlackMarketPanel::kTabTickets));
                          TapAndConfirm(m->GetTicketButton(1));
                      },
                      [] { return Quiet() && Market()->GetDiscountData()->GetMyTicketNum(1) >= 1; },
                      [this] {
                          CloseBoxes();
                          session_.trace("discount: a 1-fold ticket bought, the shop keeps %s",
                                         Text(Market()->GetTicketStockLabel(1)));
                      }});
    steps_.push_back({"discount: rules",
                      [] { Market()->OnClickDiscountRule(nullptr); },
                      [] { return Root()->GetDiscountRulePanel() != nullptr; },
                      [this] {
                          session_.trace("discount: the rules show");
                          Root()->OnHideDiscountRulePanel();
                      }});
    steps_.push_back({"discount: shop",
                      [this] {
                          BlackMarketPanel* m = Market();
                          (void)engine::tapNode(m->GetTabs()->GetUp(BlackMarketPanel::kTabShop));
                          goods_ = m->GetShownGoods() != nullptr ? m->GetShownGoods()->Coid : 0;
                          session_.trace("discount: the shop shows \"%s\" at \"%s\"", Text(m->GetGoodsName()),
                                         Text(m->GetTicketPrice()));
                          TapAndConfirm(m->GetBuyGoodsButton());
                      },
                      [this] {
                          return goods_ != 0 && Quiet() && Market()->GetDiscountData()->GetBuyNum(goods_) >= 1;
                      },
                      [this] {
                          CloseBoxes();
                          session_.trace("discount: goods %d bought with the ticket, %d ticket(s) left", goods_,
                                         Market()->GetDiscountData()->GetMyTicketNum(1));
                          Root()->OnHideBlackMarketPanel();
                      }});
}
