/*
 * Drives the client's shop screens through a fixed list of steps, checking each purchase against
 * what the client holds afterwards. A step is a name, an action, a condition to wait for, and a
 * closure that traces the result and often closes a window or starts the next move. Steps hand
 * values on through members: a balance, stock, order or goods id noted before a tap is compared
 * later. Windows are handed on as well: the shop window stays open from its first step to the gift
 * log, and the black market until the discounted goods are bought. The order in which the
 * constructor builds the groups therefore matters.
 */
#include "HostShopScript.h"

#include <string>
#include <vector>

#include "HostSession.h"
#include "app/Globals.h"
#include "app/Main.h"
#include "app/MyIapDelegate.h"
#include "data/DiscountData.h"
#include "data/GamePlayer.h"
#include "data/PlayerScreens.h"
#include "static/StaticMgr.h"
#include "touch/TouchInjector.h"
#include "ui/MainPanel.h"
#include "ui/PublicNotice.h"
#include "ui/TitleInfoPanel.h"
#include "ui/common/PageBar.h"
#include "ui/compete/LadderMatchTodayOpponentPanel.h"
#include "ui/common/TabGroup.h"
#include "ui/shop/BlackMarketCellRenderer.h"
#include "ui/shop/BlackMarketPanel.h"
#include "ui/shop/BlackMarketRulePanel.h"
#include "ui/shop/BuyGiftPanel.h"
#include "ui/shop/BuyGoldPanel.h"
#include "ui/shop/DiscountRulePanel.h"
#include "ui/shop/GiftLogPanel.h"
#include "ui/shop/GiftSendPanel.h"
#include "ui/shop/GiftShopCellRenderer.h"
#include "ui/shop/TaviOrderListUI.h"
#include "ui/shop/WelfareMainPanel.h"
#include "zel/control/FlyPanel.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyInput.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMaskLayer.h"
#include "zel/control/MyMsgBox.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Handed to the base class as the steps' time budget. In the frames' seconds it is 15 * 33 = 495
// frames, which at the speed cap of 8 take at least 1.875 s of wall clock.
const double kStepSeconds = 15.0;
// The other company of the local servers (the new player's).
const int kOtherCompany = 10002;
// Pack ids, used to look up the buy buttons in the shop window.
const int kPointsPack = 101;
const int kGemPack = 139;
// The least rise in the gem balance that counts as delivered. If the servers grant less for this
// pack, the delivery step keeps waiting.
const int kGemPackGems = 228;
// Frames the login chain's last card may take to come.
const int kCardFrames = 66;
// The shop window's tabs, left to right.
enum { kTabGem, kTabPoints, kTabOther, kTabGold, kTabRecharge };

// The accessors below look everything up again on each call. The steps' closures run long after
// the constructor, and panels come and go between them, so a pointer taken while the steps are
// built would be stale.
GamePlayer* P() { return g_pGamePlayer; }
MainPanel* Root() { return UiRoot(); }
// Null both when there is no UI root and when the root has no such panel, so one null test in a
// condition covers both cases.
BuyGiftPanel* Gifts() { return Root() != nullptr ? Root()->getBuyGiftPanel() : nullptr; }
BlackMarketPanel* Market() { return Root() != nullptr ? Root()->GetBlackMarketPanel() : nullptr; }
BuyGoldPanel* Shop() { return Root() != nullptr ? Root()->GetBuyGoldPanel() : nullptr; }
MyMsgBox* Box() { return g_pMain != nullptr ? g_pMain->GetMbx() : nullptr; }
CGPlayerInfoNotice* Info() { return P() != nullptr ? P()->GetPlayerInfo() : nullptr; }


// A panel a player can tap: shown and no longer flying in.
bool Still(engine::Node* panel) {
    // A missing panel counts as not ready, so a condition can pass a getter's result straight in
    // without testing it first.
    if (panel == nullptr || !panel->isVisible()) return false;
    auto* fly = dynamic_cast<FlyPanel*>(panel);
    // A panel that does not fly is ready as soon as it is visible. A flying one must have no
    // action running and also stand at its home position: the position test rules out a panel that
    // rests elsewhere, before its flight in or after its flight out.
    return fly == nullptr || (fly->getNumberOfRunningActions() == 0 && fly->getPosition() == fly->GetHomePos());
}


// A button as the player taps it, then the question's "是" when one shows.
void TapAndConfirm(MyButton* button) {
    // Without a button nothing is confirmed either, so a box that happens to be open for another
    // reason is not answered by mistake.
    if (button == nullptr) return;
    (void)engine::tapNode(button);
    HostScript::Yes();
}

// The HUD's button for the role, or null unless it is enabled and it and all its ancestors are
// visible. Null also stands for a missing HUD.
MyButton* HudButton(TitleInfoPanel::Btn role) {
    MyButton* b = g_pTitleInfoPanel != nullptr ? g_pTitleInfoPanel->GetButton(role) : nullptr;
    bool shown = b != nullptr && b->isEnabled();
    // A node's visible flag speaks for that node alone, so the walk goes up to the root. A visible
    // button inside a folded, hidden container gives null.
    for (engine::Node* n = b; shown && n != nullptr; n = n->getParent()) shown = n->isVisible();
    return shown ? b : nullptr;
}

// A HUD button as a player taps it, unfolding the HUD's buttons first when
// they are folded away; the button's own call when the HUD does not show
// it in the mode the session is in.
void TapHud(TitleInfoPanel::Btn role, void (TitleInfoPanel::*call)(engine::Ref*)) {
    // Unfolding is tried just when the wanted button is not showing and the unfold button is, so a
    // HUD that is already open is left alone.
    if (HudButton(role) == nullptr && HudButton(TitleInfoPanel::kBtnUnfold) != nullptr)
        (void)engine::tapNode(HudButton(TitleInfoPanel::kBtnUnfold));
    // Looked up afresh, because the unfolding tap may have brought the button up. If it still does
    // not show, the handler is called directly with a null sender, and the step's condition can be
    // met either way.
    if (MyButton* b = HudButton(role)) {
        (void)engine::tapNode(b);
    } else if (g_pTitleInfoPanel != nullptr) {
        (g_pTitleInfoPanel->*call)(nullptr);
    }
}

// Never null, so the result can go straight to a %s in the trace. A missing label and a label
// without a string both give "".
const char* Text(MyLabelTTF* l) { return l != nullptr && l->GetString() != nullptr ? l->GetString() : ""; }

// Every text under the node, in tree order, joined by " ".
void Texts(engine::Node* node, std::string& out) {
    // A hidden node drops its whole subtree, so the result holds what is shown below the starting
    // node. The ancestors of the starting node are not looked at.
    if (node == nullptr || !node->isVisible()) return;
    if (auto* label = dynamic_cast<MyLabelTTF*>(node)) {
        const char* s = label->GetString();
        // The separator depends on what was gathered so far, and empty labels are skipped before
        // it is added: labels "A", "" and "B" give "A B", with no double space.
        if (s != nullptr && *s != '\0') out += (out.empty() ? "" : " ") + std::string(s);
    }
    // Runs for labels too, so texts nested under a label are gathered after its own.
    for (engine::Node* child : node->getChildren()) Texts(child, out);
}

std::string TextsOf(engine::Node* node) {
    std::string out;
    Texts(node, out);
    return out;
}

// The texts of a list's first cell that shows something.
std::string FirstRow(MyPageList* list) {
    // A null list is replaced by an empty vector, so the loop body does not run and the result is
    // "". The loop walks a temporary vector in both cases, which lives until the loop ends.
    for (ICellRenderer* c : list != nullptr ? list->GetCells() : std::vector<ICellRenderer*>{}) {
        std::string row = TextsOf(c);
        // Cells with no visible text are passed over, so a blank or hidden cell ahead of the
        // filled ones does not end the search.
        if (!row.empty()) return row;
    }
    return std::string();
}

// The first cell of the list now shown that still has stock, or null. Which offers it sees depends
// on the market tab selected at that moment.
BlackMarketCellRenderer* FirstOffer() {
    BlackMarketPanel* m = Market();
    MyPageList* list = m != nullptr ? m->GetCurrentList() : nullptr;
    if (list == nullptr) return nullptr;
    for (ICellRenderer* c : list->GetCells()) {
        auto* cell = dynamic_cast<BlackMarketCellRenderer*>(c);
        // HasOffer is asked before the offer is read. Stock above 0 also means that the stock
        // expected after buying one is never below 0, which keeps it apart from StockOf's -1.
        if (cell != nullptr && cell->HasOffer() && cell->GetOffer().num > 0) return cell;
    }
    return nullptr;
}

// The stock of an offer by its type id, read from the player's market data and not from the cells,
// so it does not depend on which page shows. It gives -1 when there is no data or no such entry,
// which differs from 0 for sold out.
int StockOf(int type) {
    const CGBlackmarketRes* data = P() != nullptr ? P()->GetBlackmarketData() : nullptr;
    for (int i = 0; data != nullptr && data->GetPList() != nullptr && i < data->GetListLen(); ++i)
        if (data->GetPList()[i] != nullptr && data->GetPList()[i]->GetTrainTypeID() == type)
            return data->GetPList()[i]->GetNum();
    return -1;
}

// Counts the cells that hold an offer. Empty cells and cells of another class add nothing, so the
// result can be lower than the number of cells.
int Cards(MyPageList* list) {
    int n = 0;
    for (ICellRenderer* c : list != nullptr ? list->GetCells() : std::vector<ICellRenderer*>{})
        if (auto* cell = dynamic_cast<BlackMarketCellRenderer*>(c)) n += cell->HasOffer() ? 1 : 0;
    return n;
}

// The first recharge gift card whose "赠送" is open.
GiftShopCellRenderer* FirstGiftCard() {
    MyPageList* list = Shop() != nullptr ? Shop()->GetRechargeList() : nullptr;
    for (ICellRenderer* c : list != nullptr ? list->GetCells() : std::vector<ICellRenderer*>{}) {
        auto* cell = dynamic_cast<GiftShopCellRenderer*>(c);
        // A card whose send button is disabled is skipped, so the card returned is one that the
        // sending step can tap.
        if (cell != nullptr && cell->GetSendButton() != nullptr && cell->GetSendButton()->isEnabled()) return cell;
    }
    return nullptr;
}

// The number of orders listed, or -1 while the window or its list does not exist. The step that
// uses it waits for more than 0, so a missing window and an empty list both keep it waiting.
int Orders() {
    TaviOrderListUI* list = Root() != nullptr ? Root()->GetTaviOrderListUI() : nullptr;
    return list != nullptr && list->GetList() != nullptr ? list->GetList()->GetItemNum() : -1;
}

}  // namespace

HostShopScript::HostShopScript(HostSession& session, Main* main)
    : HostScript(session, "shops", "shops: FAILED: the game state is gone", kStepSeconds), main_(main) {
    // The groups go in by run order, which is not the order of their definitions below. The gem
    // road and the gift sending use the window that the shop window group opens, and the discount
    // group uses the market that the black market group opens.
    steps_.push_back(ScreensStep(main_));
    BuildNoticeBoard();
    BuildShopWindow();
    BuildGemRoad();
    BuildGiftSending();
    BuildGifts();
    BuildBlackMarket();
    BuildDiscount();
}

// The notice board the login opened lies over every shop: its close button
// starts the login chain, whose first screen is the gift packs.
void HostShopScript::BuildNoticeBoard() {
    // This step taps nothing; it waits for what the login brings up by itself. Its condition
    // passes on the player's notice flag alone, even with no board on screen.
    steps_.push_back({"notice board", [] {},
                      [] { return P()->IsOpenNotice() || Still(Root()->GetPublicNotice()); },
                      [this] {
                          // May be null here because of that flag. The session then moves on to
                          // the login chain without closing anything.
                          PublicNotice* board = Root()->GetPublicNotice();
                          if (board == nullptr) {
                              session_.trace("shops: no notice board");
                              return;
                          }
                          // Its close button's own call.
                          board->OnClickClose(nullptr);
                          // The board is fetched again and the old pointer is not used, since
                          // closing may have destroyed it. A null result is what tells that it
                          // closed.
                          session_.trace("shops: the notice board %s",
                                         Root()->GetPublicNotice() == nullptr ? "closed" : "stays");
                      }});
    // The login chain: the gift packs first, closed unbought for now.
    steps_.push_back({"chain: gift packs", [] {},
                      [] { return Gifts() == nullptr || (Gifts()->IsShow() && Still(Gifts())); },
                      [this] {
                          // The condition also passes when there are no gift packs, so a session
                          // that gets none goes straight on. Hiding the panel is what lets the
                          // chain move to its next screen.
                          session_.trace("chain: the gift packs %s", Gifts() != nullptr ? "open" : "stay shut");
                          if (Gifts() != nullptr) Root()->OnHideBuyGiftPanel();
                      }});
    // The login chain goes on with the welfare window; the player closes it.
    steps_.push_back({"chain: welfare", [] {},
                      [] {
                          // No window counts as ready. An open one must have settled and have no
                          // request under way, so that its answer does not arrive after the window
                          // was closed.
                          WelfareMainPanel* w = Root()->GetWelfarePanel();
                          return w == nullptr || (Still(w) && !w->IsRequestPending() && Quiet());
                      },
                      [this] {
                          WelfareMainPanel* w = Root()->GetWelfarePanel();
                          session_.trace("chain: the gift packs closed, the welfare window %s", w != nullptr ? "follows" : "stays shut");
                          if (w != nullptr) w->OnClickClose(nullptr);
                          CloseBoxes();
                      }});
    // Then today's ladder card, once the player's match is known; the
    // player closes it too.
    steps_.push_back({"chain: ladder card", [] {},
                      [this] {
                          // Unlike the screens before it, a missing card is not taken as final at
                          // once, because it may come late.
                          LadderMatchTodayOpponentPanel* card = Root()->GetLadderTodayOpponentPanel();
                          if (card != nullptr) return Still(card) && Quiet();
                          // The count grows just on checks where Quiet() holds, since && stops
                          // before the increment otherwise. Counting from 0, the 67th such check
                          // passes; at one check a frame that is about 2 s, well inside the step's
                          // 15 s.
                          return Quiet() && ++waited_ > kCardFrames;
                      },
                      [this] {
                          LadderMatchTodayOpponentPanel* card = Root()->GetLadderTodayOpponentPanel();
                          session_.trace("chain: today's ladder card %s", card != nullptr ? "follows" : "does not show");
                          if (card != nullptr) card->OnClickClose(nullptr);
                      }});
}

void HostShopScript::BuildGifts() {
    // Opens the packs again from the HUD, since the login chain closed them unbought.
    steps_.push_back({"gifts: open",
                      [] {
                          TapHud(TitleInfoPanel::kBtnGifts, &TitleInfoPanel::OnClickBuyGift);
                      },
                      [] { return Gifts() != nullptr && Gifts()->IsShow() && Still(Gifts()); },
                      [this] {
                          std::string tabs;
                          // One digit for each pack, in index order: three packs with the middle
                          // tab hidden would read "101". The index starts at 0, so button 0
                          // belongs to what the trace calls pack 1.
                          for (int i = 0; i < BuyGiftPanel::kPacks; ++i) tabs += Gifts()->IsTabShown(i) ? "1" : "0";
                          session_.trace("gifts: the packs show tabs %s, pack 1 %s", tabs.c_str(),
                                         Gifts()->GetBuyButton(0)->isVisible() ? "for sale" : "bought");
                      }});
    // Success is read from the player's data; whether the buy button went away is traced but not
    // required.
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
                      [] { TapHud(TitleInfoPanel::kBtnBlackMarket, &TitleInfoPanel::OnClickHeiShi); },
                      [] {
                          // The discount data is waited for here because the discount steps later
                          // read it without a null test.
                          return Market() != nullptr && Quiet() && Market()->GetDiscountData() != nullptr &&
                                 Still(Market());
                      },
                      [this] {
                          BlackMarketPanel* m = Market();
                          session_.trace("black market: %d offer(s) for points, %d for crystals; discount tabs %s",
                                         Cards(m->GetPointsList()), m->GetGemList()->GetItemNum(),
                                         m->GetTabs()->IsTabShown(BlackMarketPanel::kTabTickets) ? "shown" : "hidden");
                      }});
    steps_.push_back({"black market: buy",
                      [this] {
                          // With no offer in stock nothing is tapped and offer_ stays 0, which the
                          // condition refuses, so the step cannot pass without a purchase.
                          BlackMarketCellRenderer* cell = FirstOffer();
                          if (cell == nullptr) return;
                          // Type and stock are noted before the tap, because the cell may show
                          // other values once the purchase is answered. The condition wants
                          // exactly one less: from a stock of 5 it waits for 4.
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
                      [] { (void)engine::tapNode(FindButton(Market(), "黑市介绍")); },
                      [] { return Root()->GetBlackMarketRulePanel() != nullptr; },
                      [this] {
                          session_.trace("black market: the rules show, the market %s",
                                         Market()->isVisible() ? "still shows" : "hidden");
                          // Closed here so that the discount steps can go on tapping in the market
                          // window.
                          Root()->OnHideBlackMarketRulePanel();
                      }});
}

void HostShopScript::BuildDiscount() {
    // Takes place in the market window left open by the steps before. The tickets tab is tapped
    // first, and the index 1 names the same ticket in the button, the count and the stock label.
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
                      [] { (void)engine::tapNode(FindButton(Market(), "规则")); },
                      [] { return Root()->GetDiscountRulePanel() != nullptr; },
                      [this] {
                          session_.trace("discount: the rules show");
                          Root()->OnHideDiscountRulePanel();
                      }});
    steps_.push_back({"discount: shop",
                      [this] {
                          BlackMarketPanel* m = Market();
                          (void)engine::tapNode(m->GetTabs()->GetUp(BlackMarketPanel::kTabShop));
                          // The id is kept for the condition and the final trace, which look the
                          // purchase up by it. It becomes 0 when no goods are shown, and the
                          // condition then cannot pass.
                          goods_ = m->GetShownGoods() != nullptr ? m->GetShownGoods()->Coid : 0;
                          // Traced before buying, so the name and price are those of the goods
                          // about to be bought.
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
                          // Last use of the market window, which has been open since the black
                          // market's first step.
                          Root()->OnHideBlackMarketPanel();
                      }});
}

// The shop window from the HUD's gem button: every fixed tab, then a
// points pack bought through the third-party road.
void HostShopScript::BuildShopWindow() {
    steps_.push_back({"shop window: open",
                      [] { TapHud(TitleInfoPanel::kBtnAddGem, &TitleInfoPanel::OnClickBuyGem); },
                      [] { return Shop() != nullptr && Shop()->IsShow() && Still(Shop()); },
                      [this] {
                          BuyGoldPanel* s = Shop();
                          MyButton* gem = s->GetBuyButton(kGemPack);
                          bool forSale = gem != nullptr && gem->isEnabled();
                          // The same walk as in HudButton: the pack is for sale just when its
                          // button is enabled and nothing above it is hidden.
                          for (engine::Node* n = gem; forSale && n != nullptr; n = n->getParent()) forSale = n->isVisible();
                          session_.trace("shop window: the gem tab (type %d) on page %s, pack %d %s", s->GetShownType(),
                                         s->GetBar()->GetText().c_str(), kGemPack, forSale ? "for sale" : "not shown");
                          // Goes through tabs 1, 2, 3 and back to 1, because the next step buys a
                          // pack from the points tab. The gem tab was traced on opening, and the
                          // recharge tab has its own steps.
                          for (int tab : {kTabPoints, kTabOther, kTabGold, kTabPoints}) {
                              (void)engine::tapNode(s->GetTabs()->GetUp(tab));
                              session_.trace("shop window: tab %d shows type %d, page %s", tab, s->GetShownType(),
                                             s->GetBar()->GetText().c_str());
                          }
                      }});
    steps_.push_back({"shop window: points",
                      [this] {
                          // The balance before the purchase. The condition accepts any rise above
                          // it, and the trace reports the difference, so the size of the pack need
                          // not be known here.
                          before_ = Info()->GetToken();
                          TapAndConfirm(Shop()->GetBuyButton(kPointsPack));
                      },
                      [this] { return Quiet() && Info()->GetToken() > before_; },
                      [this] {
                          session_.trace("shop window: points pack %d bought: %lld more points", kPointsPack,
                                         static_cast<long long>(Info()->GetToken()) - before_);
                          CloseBoxes();
                      }});
}

// A gem pack: the server opens an order, the platform purchase goes to the
// host, whose script pays it; the server delivers the gems.
void HostShopScript::BuildGemRoad() {
    // Taking the purchases once and dropping them clears requests left from earlier steps, so that
    // the order found below belongs to this tap. The gem tab must be tapped again because the shop
    // window steps ended on points.
    steps_.push_back({"gem road: order",
                      [this] {
                          (void)session_.takePurchases();
                          // The same member that held the points balance now holds the gem
                          // balance. It has to be read before the order, since the delivery step
                          // measures from it.
                          before_ = Info()->GetRmb();
                          (void)engine::tapNode(Shop()->GetTabs()->GetUp(kTabGem));
                          (void)engine::tapNode(Shop()->GetBuyButton(kGemPack));
                      },
                      [this] {
                          // Taking the purchases empties the host's list, so an order once found
                          // is kept in order_ and later checks do not look again. If several
                          // requests arrive together, the last one is kept.
                          if (order_ != 0) return true;
                          for (const auto& buy : session_.takePurchases()) {
                              product_ = buy.first;
                              order_ = buy.second;
                          }
                          return order_ != 0;
                      },
                      [this] {
                          session_.trace("gem road: the platform is asked for \"%s\" on order %lld; the host pays it",
                                         product_.c_str(), order_);
                          // Tells the client that the platform purchase for this order went
                          // through; the delivery step then waits for the gems.
                          MyIapDelegate::shared()->OnBuyOk(order_);
                      }});
    // Has no action of its own: it waits for the result of the payment reported at the end of the
    // step before. With 100 gems noted then, it passes at 328 or more.
    steps_.push_back({"gem road: delivery", [] {},
                      [this] { return Quiet() && Info()->GetRmb() >= before_ + kGemPackGems; },
                      [this] {
                          session_.trace("gem road: %lld gems delivered", static_cast<long long>(Info()->GetRmb()) - before_);
                          CloseBoxes();
                      }});
    // Relies on the gem road having placed an order; with an empty list this step would not pass.
    steps_.push_back({"orders",
                      [] { (void)engine::tapNode(Shop()->GetOrderButton()); },
                      [] { return Quiet() && Orders() > 0; },
                      [this] {
                          TaviOrderListUI* list = Root()->GetTaviOrderListUI();
                          session_.trace("orders: %d order(s), the newest: %s", Orders(),
                                         FirstRow(list->GetList()).c_str());
                          // Closes the order list but leaves the shop window open for the recharge
                          // shop.
                          list->OnClickClose(nullptr);
                      }});
}

// The recharge gift shop as the login opens it while a round runs; a gift
// to another company, then the shop's two logs.
void HostShopScript::BuildGiftSending() {
    // Switches to the recharge shop by a direct call and not by a tap. It passes once a round
    // above 0 is known and some card can be sent, so the next step can use the first such card
    // without a null test.
    steps_.push_back({"recharge shop",
                      [] {
                          Root()->OnShowBuyGoldPanel(BG_PANEL_TYPE_RechargeShop, 0);
                      },
                      [] { return Quiet() && Shop()->GetRechargeRound() > 0 && FirstGiftCard() != nullptr; },
                      [this] {
                          session_.trace("recharge shop: round %d, score %d, the \"返利\" tab %s; first card: %s",
                                         Shop()->GetRechargeRound(), Shop()->GetRechargeScore(),
                                         Shop()->IsRechargeTabShown() ? "shown" : "hidden",
                                         TextsOf(FirstGiftCard()).c_str());
                      }});
    steps_.push_back({"gift: send",
                      [this] {
                          GiftShopCellRenderer* card = FirstGiftCard();
                          // Noted before the tap, because the later steps count the gift by its
                          // goods id and the card itself may change when the shop updates.
                          gift_ = card->GetGoodsId();
                          (void)engine::tapNode(card->GetSendButton());
                      },
                      [] { return Root()->GetGiftSendPanel() != nullptr && Root()->GetGiftSendPanel()->isVisible(); },
                      [this] {
                          GiftSendPanel* send = Root()->GetGiftSendPanel();
                          // Puts the receiver's id into the field as text, "10002", in place of
                          // typing. It must be there before the send button is tapped.
                          send->GetInput()->setContentStr(std::to_string(kOtherCompany).c_str());
                          (void)engine::tapNode(FindButton(send, "赠送"));
                          std::string question;
                          // The question is read before Yes() answers it, as the box may be gone
                          // afterwards. Without a box the trace shows an empty pair of quotes.
                          if (MyMsgBox* box = Box()) question = TextsOf(box->GetShownNode());
                          session_.trace("gift: goods %d to company %d: \"%s\"", gift_, kOtherCompany, question.c_str());
                          Yes();
                      }});
    // Waits for the answer to the question confirmed in the step before. Both signs are needed:
    // the send panel is gone and the shop counts at least one of these goods.
    steps_.push_back({"gift: sent", [] {},
                      [this] { return Quiet() && Root()->GetGiftSendPanel() == nullptr && Shop()->getRechargeGoodsBuyNum(gift_) >= 1; },
                      [this] {
                          CloseBoxes();
                          session_.trace("gift: sent, the shop counts %d of goods %d", Shop()->getRechargeGoodsBuyNum(gift_),
                                         gift_);
                      }});
    // At least one row is required, since a gift has just been sent and must show up among those
    // given.
    steps_.push_back({"gift log: given",
                      [] { (void)engine::tapNode(FindButton(Shop(), "记录")); },
                      [] {
                          GiftLogPanel* log = Root()->GetGiftLogPanel();
                          return log != nullptr && Quiet() && log->GetList() != nullptr && log->GetList()->GetItemNum() > 0;
                      },
                      [this] {
                          GiftLogPanel* log = Root()->GetGiftLogPanel();
                          session_.trace("gift log: kind %d, given %s: %s", log->GetKind(), log->GetBar()->GetText().c_str(),
                                         FirstRow(log->GetList()).c_str());
                          (void)engine::tapNode(log->GetTabs()->GetUp(GiftLogPanel::TAB_RECEIVE));
                      }});
    // The tab was tapped at the end of the previous step. Here the selected tab is enough and no
    // row is asked for, because this company may have received nothing; the trace then says
    // "none".
    steps_.push_back({"gift log: received", [] {},
                      [] { return Quiet() && Root()->GetGiftLogPanel()->GetTabs()->GetSelected() == GiftLogPanel::TAB_RECEIVE; },
                      [this] {
                          GiftLogPanel* log = Root()->GetGiftLogPanel();
                          const std::string row = FirstRow(log->GetList());
                          session_.trace("gift log: received %s: %s", log->GetBar()->GetText().c_str(),
                                         row.empty() ? "none" : row.c_str());
                          log->OnClickClose(nullptr);
                          session_.trace("gift log: closed, the shop window %s",
                                         Shop()->isVisible() ? "shows again" : "hidden");
                          // Closes the shop window at last, before the gift pack and black market
                          // steps start again from the HUD.
                          Root()->OnHideBuyGoldPanel();
                      }});
}
