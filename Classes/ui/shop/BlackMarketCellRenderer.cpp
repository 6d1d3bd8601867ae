/*
 * Draws the card of one market offer and takes a purchase from the tap to the request. SetData
 * copies the offer, finds its static row and builds the widgets, with the sign of the id telling
 * trains from parts. OnClickBuy then asks one of three questions: recharge when the balance is
 * short, a warning when the garage is full, or the plain price. The confirmed answer lands in
 * DoBuy or OnGoRecharge, which work from the copied offer.
 */
#include "ui/shop/BlackMarketCellRenderer.h"

#include <cstdio>

#include "app/Globals.h"
#include "app/Main.h"
#include "base/Log.h"
#include "data/GamePlayer.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/common/CardChrome.h"
#include "ui/common/ConfirmStep.h"
#include "ui/common/LabelLook.h"
#include "ui/common/ScreenKit.h"
#include "ui/shop/BlackMarketPanel.h"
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

using C = BlackMarketCellRenderer;

const engine::Color3B kYellow(255, 255, 0);
const engine::Color3B kRed(255, 0, 0);

}  // namespace

BlackMarketCellRenderer* BlackMarketCellRenderer::create() { return engine::createObject<BlackMarketCellRenderer>(); }

bool BlackMarketCellRenderer::IsSoldOutShown() const { return m_pSoldOut != nullptr && m_pSoldOut->isVisible(); }

void BlackMarketCellRenderer::SetData(int index, void* item) {
    (void)index;
    CardChrome::Begin(this);
    // State of the previous offer is dropped before the early returns, so an empty card has no
    // name, train or button left to act on.
    m_bHasOffer = false;
    m_pTrain = nullptr;
    m_pBuy = nullptr;
    m_pSoldOut = nullptr;
    m_sName.clear();
    const auto* offer = static_cast<const BlackMarketOffer_t*>(item);
    if (offer == nullptr) {
        CardChrome::Empty(this);
        return;
    }
    // Copied because the click and confirm handlers run later and then don't depend on the list's
    // item.
    m_offer = *offer;
    // An id of -12 means part 12, so the sign is flipped for part lookups and kept for the
    // purchase request.
    const bool part = m_offer.trainTypeId <= 0;
    if (part) {
        const StaticPartBean* row = StaticMgr::GetPart(-m_offer.trainTypeId);
        if (row != nullptr) {
            m_sName = row->Name;
            // A part has no properties of its own to show here, so the tap uses the train it
            // belongs to. This may be null while the name is known.
            m_pTrain = StaticMgr::GetTrain(row->TrainTypeID);
        }
    } else if ((m_pTrain = StaticMgr::GetTrain(m_offer.trainTypeId)) != nullptr) {
        m_sName = m_pTrain->Name;
    }
    // Given up only when neither name nor train was found; a part whose train is missing still
    // shows under its name.
    if (m_sName.empty() && m_pTrain == nullptr) {
        engine::log("BlackMarketCellRenderer : offer %d has no static row", m_offer.trainTypeId);
        CardChrome::Empty(this);
        return;
    }
    // Set once the offer is known to be drawable; the buy handlers check it.
    m_bHasOffer = true;
    CardChrome::Background(this, this, &C::OnClickThis);
    if (part)
        CardChrome::PartIcon(this, -m_offer.trainTypeId, 0.f, -25.f);
    else
        CardChrome::TrainIcon(this, m_offer.trainTypeId, 0.f, -25.f, engine::Size(258.f, 78.f));
    if (MyLabelTTF* hint = PlaceLabel(this, "点击查看属性", engine::Vec2(80.f, -17.f),
                                      kText.Sized(16).Color(engine::Color3B(255, 255, 255)))) {
        hint->SetStoke(engine::Color3B(0, 0, 0), 1, 255);
        hint->setZOrder(20);
    }
    PlaceBoxLabel(this, m_sName, engine::Vec2(-40.f, -35.f), engine::Size(180.f, 18.f), kText.Sized(18));
    char text[64];
    // Both patterns take one int: a price of 50 reads "50红宝石" in market 1 and "50点卷" otherwise.
    std::snprintf(text, sizeof text, m_offer.market == 1 ? "%d红宝石" : "%d点卷", m_offer.price);
    PlaceBoxLabel(this, text, engine::Vec2(-40.f, -57.f), engine::Size(180.f, 18.f), kText.Sized(18));
    PlaceLabel(this, "剩余：", engine::Vec2(-60.f, 55.f), kText.Sized(18).Color(kYellow));
    std::snprintf(text, sizeof text, "%d", m_offer.num);
    PlaceLabel(this, text, engine::Vec2(-10.f, 55.f), kText.Sized(18).Color(m_offer.num > 0 ? kYellow : kRed));
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, 30);
    m_pBuy = MyButton::create("restart_up.png", "restart_down.png", this, engine::handler(&C::OnClickBuy));
    if (m_pBuy != nullptr) {
        m_pBuy->SetText("购买", FN_HEITI, 24, 0);
        m_pBuy->setPosition(91.f, -47.f);
        // Without stock the button stays visible but can't be pressed.
        m_pBuy->setEnabled(m_offer.num > 0);
        menu->addChild(m_pBuy);
    }
    // Lets the panel watch this menu too, so that touching the card's button closes an open
    // property popup. Without a panel the card works alone.
    if (BlackMarketPanel* host = UiRoot() != nullptr ? UiRoot()->GetBlackMarketPanel() : nullptr) host->WatchMenu(menu);
    m_pSoldOut = screenkit::Picture(this, "blackmarket_soldout.png", engine::Vec2(0.f, 0.f), 99);
    if (m_pSoldOut != nullptr) m_pSoldOut->setVisible(m_offer.num == 0);
}

void BlackMarketCellRenderer::OnClickThis(engine::Ref*) {
    SoundFactory::OnBtnClick();
    BlackMarketPanel* host = UiRoot() != nullptr ? UiRoot()->GetBlackMarketPanel() : nullptr;
    // Passes the card's position inside the list; the panel converts it to an offset from the
    // grid's centre.
    if (host != nullptr && m_pTrain != nullptr) host->ShowTrainPropInfo(m_pTrain, getPositionX(), getPositionY());
}

void BlackMarketCellRenderer::OnClickBuy(engine::Ref*) {
    SoundFactory::OnBtnClick();
    const CGPlayerInfoNotice* info = g_pGamePlayer != nullptr ? g_pGamePlayer->GetPlayerInfo() : nullptr;
    // The player info is needed for the balance check below, so a click before it has arrived does
    // nothing.
    if (!m_bHasOffer || m_offer.num <= 0 || info == nullptr) return;
    const bool crystals = m_offer.market == 1;
    const int held = crystals ? info->GetCrystal() : info->GetToken();
    // An exact balance is enough: 100 held for a price of 100 goes on to the purchase.
    if (held < m_offer.price) {
        ConfirmStep::Ask(this,
                         crystals ? "您的红宝石不足，是否前往充值界面进行充值？" : "您的点卷不足，是否前往充值界面进行充值？",
                         &C::OnGoRecharge);
        return;
    }
    char text[512];
    // A full garage doesn't block the purchase. It replaces the price question with a warning, and
    // both lead to DoBuy.
    if (Func::IsGarageFull())
        std::snprintf(text, sizeof text,
                      "您车库已满，如购入新车会放入仓库，启用时将消耗启用点卷.\n是否确定不扩充车库直接购买？");
    else
        std::snprintf(text, sizeof text, crystals ? "你是否花费%d红宝石购买%s吗？" : "你是否花费%d点卷购买%s吗？",
                      m_offer.price, m_sName.c_str());
    ConfirmStep::Ask(this, text, &C::DoBuy);
}

void BlackMarketCellRenderer::DoBuy(engine::Ref*) {
    // Sends the signed id as stored, so a part goes out negative.
    if (g_pGamePlayer != nullptr && m_bHasOffer) g_pGamePlayer->ReqBlackmarketBuy(m_offer.trainTypeId);
}

void BlackMarketCellRenderer::OnGoRecharge(engine::Ref*) {
    // The offer's market also chooses the recharge page: one for crystals, the other for points.
    if (MainPanel* ui = UiRoot())
        ui->OnShowBuyGoldPanel(m_offer.market == 1 ? BG_PANEL_TYPE_CAPTAIN : BG_PANEL_TYPE_TOKEN, 0);
}
