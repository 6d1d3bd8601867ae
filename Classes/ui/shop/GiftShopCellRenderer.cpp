/*
 * Draws one goods card for six kinds of shop and starts its purchase, gift or property view.
 * SetData resets the card, lets Fill translate the shop's own row type into a common Face_t, and
 * lays out labels, picture and buttons from that. Fill also sets the goods id, name and cost text,
 * which the click handlers use later. A purchase is handed to a separate GiftBuyStep node that
 * outlives the card, while a gift goes on to GiftSendPanel and a click on the card to the panel
 * that hosts the shop.
 */
#include "ui/shop/GiftShopCellRenderer.h"

#include <algorithm>
#include <cstdio>

#include "app/Globals.h"
#include "app/Main.h"
#include "base/Log.h"
#include "data/GamePlayer.h"
#include "data/TopListData.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/common/CardChrome.h"
#include "ui/common/ConfirmStep.h"
#include "ui/common/LabelLook.h"
#include "ui/compete/WorldCelebrationPanel.h"
#include "ui/shop/BuyGoldPanel.h"
#include "ui/shop/TaskPanel.h"
#include "ui/shop/WelfareMainPanel.h"
#include "util/Func.h"
#include "util/FuncDefine.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Black text unless a colour is given.
const LabelLook kText = LabelLook().Color(engine::Color3B(0, 0, 0));

using C = GiftShopCellRenderer;

std::string Fmt(const char* pattern, long long v) {
    char text[256];
    // The pattern must hold one %lld to match the long long; int values widen in the call. Text
    // beyond 255 bytes is cut off.
    std::snprintf(text, sizeof text, pattern, v);
    return text;
}

// A confirmed purchase keeps the goods by value: the card that asked may be
// gone (its list rebuilt by a notice) when the answer comes.
class GiftBuyStep : public engine::Node {
public:
    static GiftBuyStep* create(int kind, int goodsId) {
        GiftBuyStep* step = engine::createObject<GiftBuyStep>();
        if (step != nullptr) {
            step->m_iKind = kind;
            step->m_iGoodsId = goodsId;
        }
        return step;
    }
    void DoBuy(engine::Ref*) {
        // Removing the node below can release its last reference, so the guard keeps it alive
        // until the method returns.
        engine::CalleeGuard keep(this);
        if (GamePlayer* player = g_pGamePlayer) {
            switch (m_iKind) {
                // The gift requests take a receiver as second argument. The buy button passes 0
                // there, where GiftSendPanel passes the typed company number.
                case TLDFLAG_VIPGIFT_SHOP: player->reqVipGiftBuy(m_iGoodsId, 0); break;
                case TLDFLAG_RECHARGEGIFT_SHOP: player->reqRechargeGiftBuy(m_iGoodsId, 0); break;
                case TLDFLAG_RECHARGEDAILYGIFT_SHOP: player->reqRechargeDailyGiftBuy(m_iGoodsId, 0); break;
                case TLDFLAG_CELE_SHOP: player->reqBuyCeleGoods(m_iGoodsId); break;
                case TLDFLAG_WORLDCELE_SHOP: player->reqBuyWorldCeleGoods(m_iGoodsId); break;
                // Task goods have no case here because their card shows no buy button.
                default: break;
            }
        }
        // The step serves one answer and then leaves the root panel, even if there was no player
        // to send the request.
        removeFromParentAndCleanup(true);
    }

private:
    int m_iKind = 0;
    int m_iGoodsId = 0;
};

}  // namespace

GiftShopCellRenderer* GiftShopCellRenderer::create() { return engine::createObject<GiftShopCellRenderer>(); }

bool GiftShopCellRenderer::IdFits(int goodsId) {
    // The accepted range is 0 to 32767, the non-negative half of a signed 16-bit number. An id of
    // 32768 is logged and stops both buying and sending, instead of going out as different goods.
    if (goodsId >= 0 && goodsId < 32768) return true;
    engine::log("GiftShopCellRenderer : goods %d does not fit the request, not sent", goodsId);
    return false;
}

// What one kind of shop shows of a goods row.
struct GiftShopCellRenderer::Face_t {
    // SetData subtracts bought from limit to get the remaining stock.
    int limit = 0;
    int bought = 0;
    int awardGroup = 0;
    // Says whether the player meets the shop's conditions and can pay; stock is not considered
    // until SetData combines the two.
    bool can = false;
    bool buyButton = true;
    bool sendButton = true;
    const char* buyCaption = "购买";
    std::string icon;
    std::string condition;
    std::string price;   // the single price line, or the first of two
    std::string price2;  // the second price line
};

namespace {

// "%d点券", "%d红宝石" or "%d宝石" by the currency column.
std::string CurrencyPrice(int currency, int price) {
    // Currency 0 and 1 have their own names; every other value falls to the last pattern.
    const char* pattern = currency == 0 ? "%lld点券" : currency == 1 ? "%lld红宝石" : "%lld宝石";
    return Fmt(pattern, price);
}

std::string AsE(int64_t v) {
    std::string e;
    Func::formatToE(v, e);
    return e;
}

WelfareMainPanel* Welfare() { return UiRoot() != nullptr ? UiRoot()->GetWelfarePanel() : nullptr; }
WorldCelebrationPanel* Celebration() { return UiRoot() != nullptr ? UiRoot()->GetWorldCelebrationPanel() : nullptr; }

}  // namespace

int64_t GiftShopCellRenderer::CelePrice(int factor, int fixed, int64_t baseScore) {
    const double cap = 4.0e13;
    // A positive factor is a share of the base score in ten-thousandths: 2500 with a score of
    // 1000000 gives 0.25 * 1000000 = 250000. Otherwise the fixed price counts in units of ten
    // thousand, so 30 gives 300000.
    double price = factor > 0 ? static_cast<double>(factor) / 10000.0 * static_cast<double>(baseScore)
                              : static_cast<double>(fixed) * 10000.0;
    // The limits come before the cast because converting a double outside int64_t's range is
    // undefined. A negative result becomes 0.
    if (!(price < cap)) price = cap;  // a huge factor (or a broken score) stops at the cap
    if (!(price > 0.0)) price = 0.0;
    return static_cast<int64_t>(price);
}

bool GiftShopCellRenderer::Fill(const void* rowData, Face_t& f) {
    GamePlayer* player = g_pGamePlayer;
    // The row arrives as an untyped pointer, so the shop kind must match the bean it really points
    // to; nothing checks the casts below. The player is used without a test in some cases, which
    // relies on SetData having refused a null one.
    switch (m_iShopKind) {
        case TLDFLAG_VIPGIFT_SHOP: {
            const auto* row = static_cast<const StaticVipGiftBean*>(rowData);
            const WelfareMainPanel* host = Welfare();
            m_iGoodsId = row->ID;
            m_sGoodsName = row->Text7;
            f.icon = row->Text6;
            f.limit = row->Limit;
            f.awardGroup = row->AwardGroupID;
            // Without the host panel the bought count is unknown and reads 0, so the card shows
            // the full limit, but f.can stays false and the buttons are disabled. The other shops
            // with a host panel do the same.
            f.bought = host != nullptr ? host->getVipGiftNum(m_iGoodsId) : 0;
            f.condition = Fmt("VIP%lld", row->VipLevel);
            f.price = CurrencyPrice(row->Currency, row->Price);
            // The leading line break puts the cost under the question that OnClickBuy builds.
            m_sConfirmExtra = "\n花费：" + f.price;
            f.can = host != nullptr && host->getVipLv() >= row->VipLevel;
            return true;
        }
        case TLDFLAG_TASKGIFT_SHOP: {
            const auto* row = static_cast<const StaticTaskGiftShopBean*>(rowData);
            const CGTaskTlsRes* tls = player->getTaskTls();
            m_iGoodsId = row->ID;
            m_sGoodsName = row->Name;
            f.limit = row->Limit;
            f.awardGroup = row->AwardGroupID;
            f.bought = player->getTaskGiftNumByIdx(m_iGoodsId);
            f.price = "兑换券：\n" + AsE(row->Price);
            m_sConfirmExtra = "\n花费：" + f.price;
            // The event counts as open when its data is there and its result is 0. Otherwise the
            // bought count is raised to the limit, which makes the remaining stock 0.
            const bool open = tls != nullptr && tls->GetRes() == 0;
            if (!open) f.bought = f.limit;  // an event in error shows nothing left
            f.can = open && tls->GetGiftscore() >= row->Price;
            // Task goods can just be given away, so the send button takes the buy button's place.
            f.buyButton = false;
            return true;
        }
        case TLDFLAG_RECHARGEGIFT_SHOP: {
            const auto* row = static_cast<const StaticRechargeShopBean*>(rowData);
            BuyGoldPanel* host = UiRoot() != nullptr ? UiRoot()->GetBuyGoldPanel() : nullptr;
            m_iGoodsId = row->ID;
            m_sGoodsName = row->Text5;
            f.icon = row->Text4;
            f.limit = row->Limit;
            f.awardGroup = row->AwardGroupID;
            f.bought = host != nullptr ? host->getRechargeGoodsBuyNum(m_iGoodsId) : 0;
            f.condition = Fmt("累计充值：%lld", row->Recharge);
            // This shop sets no price, so m_sConfirmExtra stays as SetData cleared it and the
            // question ends without a cost.
            f.can = host != nullptr && host->checkRechargeGoodsCanBuy(row->Recharge, m_iGoodsId, 0);
            f.buyCaption = "兑换";
            return true;
        }
        case TLDFLAG_RECHARGEDAILYGIFT_SHOP: {
            const auto* row = static_cast<const StaticRechargeDailyShopBean*>(rowData);
            const WelfareMainPanel* host = Welfare();
            m_iGoodsId = row->ID;
            m_sGoodsName = row->Text7;
            f.icon = row->Text6;
            // The column names say nothing, so the use here is the key: Col1 is the recharge
            // needed today, Col2 the limit, Col3 the currency, Col4 the price and Col5 the award
            // group.
            f.limit = row->Col2;
            f.awardGroup = row->Col5;
            f.bought = host != nullptr ? host->getRechargeDailyGiftNum(m_iGoodsId) : 0;
            f.condition = Fmt("今日充值：%lld", row->Col1);
            f.price = CurrencyPrice(row->Col3, row->Col4);
            m_sConfirmExtra = "\n花费：" + f.price;
            f.can = host != nullptr && host->checkRechargeDailyGoodsCanBuy(row->Col1);
            return true;
        }
        case TLDFLAG_CELE_SHOP: {
            const auto* row = static_cast<const StaticCelebrationShopBean*>(rowData);
            const WorldCelebrationPanel* host = Celebration();
            m_iGoodsId = row->ID;
            m_sGoodsName = row->Text6;
            f.icon = row->Text5;
            f.limit = row->Limit;
            f.awardGroup = row->AwardGroupID;
            f.bought = host != nullptr ? host->getCeleBuyNum(m_iGoodsId) : 0;
            const int64_t price = CelePrice(row->BaseRate, row->Price, host != nullptr ? host->getCeleBaseScore() : 0);
            // The same amount is due twice, once in score and once in gold, hence two price lines
            // and two checks below.
            f.price = AsE(price) + "业绩分";
            f.price2 = AsE(price) + "金币";
            m_sConfirmExtra = "\n花费：" + f.price + "\n" + f.price2;
            const CGPlayerInfoNotice* info = player->GetPlayerInfo();
            // CelePrice stops at 4.0e13, far below 2^53, so the price converts to double exactly
            // for the comparison with the gold.
            f.can = host != nullptr && info != nullptr && host->getCeleScore() >= price &&
                    info->GetGold() >= static_cast<double>(price);
            // Neither celebration shop offers gifts; GiftSendPanel::DoSend has no request for
            // their kinds.
            f.sendButton = false;
            return true;
        }
        case TLDFLAG_WORLDCELE_SHOP: {
            const auto* row = static_cast<const StaticWorldCelebrationShopBean*>(rowData);
            const WorldCelebrationPanel* host = Celebration();
            m_iGoodsId = row->ID;
            m_sGoodsName = row->Text6;
            f.icon = row->Text5;
            f.limit = row->Limit;
            f.awardGroup = row->AwardGroupID;
            f.bought = host != nullptr ? host->getWorldCeleBuyNum(m_iGoodsId) : 0;
            f.condition = Fmt("天梯：%lld级", row->LadderClass);
            f.price = Fmt("%lld积分", row->Price);
            m_sConfirmExtra = "\n花费：" + f.price;
            // Score and ladder class must both be reached; enough points alone leave the button
            // disabled.
            f.can = host != nullptr && host->getWorldCeleScore() >= row->Price &&
                    host->getMyLadderClass() >= row->LadderClass;
            f.sendButton = false;
            return true;
        }
        default: return false;
    }
}

void GiftShopCellRenderer::SetData(int index, void* item) {
    (void)index;
    CardChrome::Begin(this);
    // The cell can be given another row, so whatever the last one left is reset first. Fill and
    // ShowAward do not set every member for every row, and an old cost text or train would
    // otherwise turn up on the new card.
    m_pBuy = m_pSend = nullptr;
    m_pPropTrain = nullptr;
    m_bPropIsPart = false;
    m_sConfirmExtra.clear();
    m_sGoodsName.clear();
    m_sRemain.clear();
    m_sPrice.clear();
    m_sPrice2.clear();
    m_sCondition.clear();
    m_iShopKind = -1;
    auto* data = static_cast<TopListData*>(item);
    if (data == nullptr || data->GetData() == nullptr || g_pGamePlayer == nullptr) {
        CardChrome::Empty(this);
        return;
    }
    m_iShopKind = data->GetFlag();
    Face_t f;
    if (!Fill(data->GetData(), f)) {
        engine::log("GiftShopCellRenderer : shop kind %d is not a gift shop", m_iShopKind);
        // An unknown kind is put back to -1 after logging, the same state as a card without data.
        m_iShopKind = -1;
        CardChrome::Empty(this);
        return;
    }
    // With a limit of 5, 3 bought leave 2; 7 bought would give -2 and show as 0. At least one must
    // remain for the buttons to work.
    const int remain = std::max(0, f.limit - f.bought);
    const bool can = f.can && remain >= 1;
    m_sPrice = f.price;
    m_sPrice2 = f.price2;
    m_sCondition = f.condition;
    CardChrome::Background(this, this, &C::OnClickThis);
    m_sRemain = Fmt("剩余：%lld个", remain);
    MyLabelTTF* name =
        PlaceBoxLabel(this, m_sGoodsName, engine::Vec2(0.f, 57.f), engine::Size(260.f, 20.f), kText.Sized(18).Align(1));
    if (name != nullptr) name->setZOrder(20);
    PlaceBoxLabel(this, m_sRemain, engine::Vec2(-30.f, 37.f), engine::Size(200.f, 20.f), kText.Sized(16));
    if (!f.condition.empty())
        PlaceBoxLabel(this, f.condition, engine::Vec2(-30.f, 17.f), engine::Size(200.f, 20.f), kText.Sized(16));
    // Two prices sit at -37 and -57, a single one midway at -47. Its box is 60 high because the
    // task shop's price has a line break in it.
    if (!f.price2.empty()) {
        PlaceBoxLabel(this, f.price, engine::Vec2(-30.f, -37.f), engine::Size(200.f, 20.f), kText.Sized(18));
        PlaceBoxLabel(this, f.price2, engine::Vec2(-30.f, -57.f), engine::Size(200.f, 20.f), kText.Sized(18));
    } else if (!f.price.empty()) {
        PlaceBoxLabel(this, f.price, engine::Vec2(-30.f, -47.f), engine::Size(200.f, 60.f), kText.Sized(18));
    }
    // Must run before the icon test, which reads the m_pPropTrain set here: the row's own icon is
    // drawn when the award led to no train.
    ShowAward(f.awardGroup);
    if (m_pPropTrain == nullptr && !f.icon.empty()) {
        if (engine::Sprite* pic = engine::Sprite::createWithSpriteFrameName(f.icon)) {
            pic->setAnchorPoint(engine::Vec2(0.5f, 0.f));
            pic->setPosition(0.f, -25.f);
            addChild(pic, 10);
        }
    }
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, 30);
    if (f.buyButton) {
        m_pBuy = MyButton::create("restart_up.png", "restart_down.png", this, engine::handler(&C::OnClickBuy));
        if (m_pBuy != nullptr) {
            m_pBuy->SetText(f.buyCaption, FN_HEITI, 24, 0);
            m_pBuy->setPosition(91.f, -47.f);
            // Goods that cannot be had now keep a visible but disabled button.
            m_pBuy->setEnabled(can);
            menu->addChild(m_pBuy);
        }
    }
    if (f.sendButton) {
        m_pSend = MyButton::create("a_goumai_up.png", "a_goumai_down.png", this, engine::handler(&C::OnClickSend));
        if (m_pSend != nullptr) {
            m_pSend->SetText("赠送", FN_HEITI, 24, 0);
            // With both buttons the gift button stands left at 10; alone it moves to 91, the buy
            // button's place.
            m_pSend->setPosition(f.buyButton ? 10.f : 91.f, -47.f);
            m_pSend->setEnabled(can);
            menu->addChild(m_pSend);
        }
    }
}

void GiftShopCellRenderer::ShowAward(int awardGroup) {
    const KeyVector<StaticAwardBean>* awards = StaticMgr::GetAwardVecByGroupId(awardGroup);
    // The first award of the group stands for the whole card. A missing or empty group ends here
    // and leaves the picture to the row's icon.
    const StaticAwardBean* first = awards != nullptr && !awards->GetVec().empty() ? awards->GetVec()[0] : nullptr;
    if (first == nullptr) return;
    if (first->BagType == BagType_Train) {
        CardChrome::TrainIcon(this, first->ItemTypeID, 0.f, -25.f);
        m_pPropTrain = StaticMgr::GetTrain(first->ItemTypeID);
    } else if (first->BagType == BagType_Part) {
        const StaticPartBean* part = StaticMgr::GetPart(first->ItemTypeID);
        if (part != nullptr) {
            // A part is shown through the train it belongs to; the flag tells the property view
            // that the goods are the part and not the train.
            m_pPropTrain = StaticMgr::GetTrain(part->TrainTypeID);
            m_bPropIsPart = true;
        }
        CardChrome::PartIcon(this, first->ItemTypeID, 0.f, -25.f);
    } else {
        return;
    }
    // The hint appears under the same condition that OnClickThis tests, so it is not shown where a
    // click would do nothing.
    if (m_pPropTrain != nullptr) {
        if (MyLabelTTF* hint = PlaceLabel(this, "点击查看属性", engine::Vec2(90.f, -17.f), kText.Sized(16))) {
            hint->SetStoke(engine::Color3B(0, 0, 0), 1, 255);
            hint->setZOrder(20);
        }
    }
}

void GiftShopCellRenderer::OnClickBuy(engine::Ref*) {
    SoundFactory::OnBtnClick();
    // The id is tested before the question, so the player is not asked about goods that cannot be
    // requested.
    if (!IdFits(m_iGoodsId) || UiRoot() == nullptr) return;
    char text[512];
    std::snprintf(text, sizeof text,
                  m_iShopKind == TLDFLAG_RECHARGEGIFT_SHOP ? "你确认要兑换%s吗？%s" : "你确认要购买%s吗？%s",
                  m_sGoodsName.c_str(), m_sConfirmExtra.c_str());
    GiftBuyStep* step = GiftBuyStep::create(m_iShopKind, m_iGoodsId);
    if (step == nullptr) return;
    step->setVisible(false);
    // The step hangs on the root panel instead of the card, so a rebuilt list does not take it
    // away while the question is open. It draws nothing and is there to receive the answer.
    UiRoot()->addChild(step);
    ConfirmStep::AskGuarded(step, text, &GiftBuyStep::DoBuy);
}

void GiftShopCellRenderer::OnClickSend(engine::Ref*) {
    SoundFactory::OnBtnClick();
    // No question is put here; GiftSendPanel asks once the receiver is known.
    if (IdFits(m_iGoodsId) && UiRoot() != nullptr) UiRoot()->OnShowGiftSendPanel(m_iGoodsId, m_iShopKind);
}

void GiftShopCellRenderer::OnClickThis(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (m_pPropTrain == nullptr || UiRoot() == nullptr) return;
    // The card's position in its parent goes along so that the host can place the property view by
    // it.
    const float x = getPositionX(), y = getPositionY();
    // Each shop kind has its own host panel, apart from the VIP and daily recharge shops, which
    // share the welfare panel, and the two celebration shops. A host that does not exist leaves
    // the click without effect.
    switch (m_iShopKind) {
        case TLDFLAG_RECHARGEGIFT_SHOP:
            if (BuyGoldPanel* host = UiRoot()->GetBuyGoldPanel())
                host->ShowTrainPropInfo(m_pPropTrain, x, y, m_bPropIsPart);
            break;
        case TLDFLAG_TASKGIFT_SHOP:
            if (TaskPanel* host = UiRoot()->getTaskPanel()) host->ShowTrainPropInfo(m_pPropTrain, x, y, m_bPropIsPart);
            break;
        case TLDFLAG_VIPGIFT_SHOP:
        case TLDFLAG_RECHARGEDAILYGIFT_SHOP:
            if (WelfareMainPanel* host = Welfare()) host->ShowTrainPropInfo(m_pPropTrain, x, y, m_bPropIsPart);
            break;
        case TLDFLAG_CELE_SHOP:
        case TLDFLAG_WORLDCELE_SHOP:
            if (WorldCelebrationPanel* host = Celebration()) host->ShowTrainPropInfo(m_pPropTrain, x, y, m_bPropIsPart);
            break;
        default: break;
    }
}
