/*
 * Asks for a receiver's company number and sends the buy request of the shop that opened the
 * pop-up. onShow stores the goods and shop kind, and onClickSend checks the input, stores the
 * receiver and puts the question. A yes leads through DoSend0 and its guard to DoSend, which reads
 * those three members again, sends the request and closes. They must therefore stay unchanged
 * while the question is open.
 */
#include "ui/shop/GiftSendPanel.h"

#include <cstdio>

#include "app/Globals.h"
#include "app/Main.h"
#include "data/GamePlayer.h"
#include "data/TopListData.h"
#include "sprites/Sprite.h"
#include "ui/MainPanel.h"
#include "ui/common/ConfirmStep.h"
#include "ui/shop/GiftShopNames.h"
#include "util/Func.h"
#include "util/ScreenGlobals.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyInput.h"
#include "zel/control/MyMenu.h"
#include "zel/net/msg/CGMsgs.h"

const char* const GiftSendPanel::kPlaceholder = "请输入想要赠送礼品的人的公司编号";

namespace {

void Hud(const char* text) {
    if (g_pMain != nullptr) g_pMain->ShowHudTxt(text);
}

int OwnId() {
    // Gives 0 while there is no player or no player info, which spares the caller the null checks.
    return g_pGamePlayer != nullptr && g_pGamePlayer->GetPlayerInfo() != nullptr
               ? g_pGamePlayer->GetPlayerInfo()->GetPlayerID()
               : 0;
}

}  // namespace

GiftSendPanel* GiftSendPanel::create() { return engine::createObject<GiftSendPanel>(); }

bool GiftSendPanel::init() {
    if (!engine::Layer::init()) return false;
    setName("GiftSendPanel");
    return true;
}

void GiftSendPanel::onEnter() {
    engine::Layer::onEnter();
    // Entering the scene again must not add a second input and second buttons.
    if (m_bBuilt) return;
    m_bBuilt = true;
    engine::Layer* inner = engine::Layer::create();
    // Background, input and buttons all hang on this layer, so the offset raises them together by
    // 50.
    inner->setPosition(0.f, 50.f);
    addChild(inner);
    const float cx = SCR_W2, cy = SCR_H2;
    if (engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("msgboxbg.png")) {
        bg->setPosition(cx, cy);
        inner->addChild(bg);
    }
    m_pCompanyInput = MyInput::MyCreate("Arial", engine::Color3B(0, 0, 0), 20, kPlaceholder, "shurukuang.jpg", true);
    if (m_pCompanyInput != nullptr) {
        m_pCompanyInput->SetDimensions(engine::Size(300.f, 30.f));
        m_pCompanyInput->SetWidthLimit(300.f);
        m_pCompanyInput->SetIsNumber(true);
        // The largest int, 2147483647, has ten digits, so every number that fits an int can be
        // typed.
        m_pCompanyInput->SetCharLimit(10);
        m_pCompanyInput->setPosition(cx, cy);
        inner->addChild(m_pCompanyInput, 10);
    }
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    inner->addChild(menu, 20);
    if (MyButton* send = MyButton::CIBRect(this, engine::handler(&GiftSendPanel::onClickSend), "赠送", 24)) {
        send->setScale(0.83f);
        send->setPosition(cx, cy - 75.f);
        menu->addChild(send);
    }
    if (MyButton* close = MyButton::CIClose(this, engine::handler(&GiftSendPanel::OnClickClose))) {
        close->setScale(1.2f);
        close->setPosition(cx + 228.f, cy + 100.f);
        menu->addChild(close);
    }
}

void GiftSendPanel::onShow(int goodsId, int shopKind) {
    setVisible(true);
    m_iGoodsId = goodsId;
    m_iShopKind = shopKind;
}

void GiftSendPanel::doClose() {
    // The shop kind tells MainPanel which shop the pop-up belonged to.
    if (MainPanel* root = UiRoot()) root->OnHideGiftSendPanel(m_iShopKind);
}

void GiftSendPanel::OnClickClose(engine::Ref*) {
    SoundFactory::OnClose();
    doClose();
}

void GiftSendPanel::onClickSend(engine::Ref*) {
    SoundFactory::OnBtnClick();
    std::string typed;
    if (m_pCompanyInput != nullptr) m_pCompanyInput->GetContentStr(typed);
    // The input may hand back its hint as content, so the hint text counts as nothing typed.
    if (typed.empty() || typed == kPlaceholder) {
        Hud("公司编号不能为空");
        return;
    }
    // Not a number (or past int's range) reads -1; any number is the
    // server's to accept or refuse.
    m_iReceiverId = Func::myStoi(typed);
    if (m_iReceiverId < 0) {
        Hud("错误的公司编号");
        return;
    }
    const int own = OwnId();
    const bool self = m_iReceiverId == own;
    // In the other shops the player's own number means a purchase for himself; the task shop
    // refuses it before any question is asked.
    if (self && m_iShopKind == TLDFLAG_TASKGIFT_SHOP) {
        Hud("不能送给自己");
        return;
    }
    const std::string name = giftshops::GoodsName(m_iShopKind, m_iGoodsId);
    char text[512];
    // The wording follows what will happen: a gift names the goods and the company, a recharge
    // gift for oneself is claimed, and other goods are bought.
    if (!self)
        std::snprintf(text, sizeof text, "是否要将“%s”赠送给(公司%d)", name.c_str(), m_iReceiverId);
    else if (m_iShopKind == TLDFLAG_RECHARGEGIFT_SHOP)
        std::snprintf(text, sizeof text, "是否要领取“%s”", name.c_str());
    else
        std::snprintf(text, sizeof text, "是否要购买“%s”", name.c_str());
    ConfirmStep::Ask(this, text, &GiftSendPanel::DoSend0);
    // Clearing the field loses nothing, because DoSend takes the receiver from m_iReceiverId.
    if (m_pCompanyInput != nullptr) m_pCompanyInput->setContentStr("");
}

void GiftSendPanel::DoSend0(engine::Ref*) { ConfirmStep::Guarded(this, &GiftSendPanel::DoSend); }

void GiftSendPanel::DoSend(engine::Ref*) {
    // doClose() can lead MainPanel to drop the panel while this method is still running, so it is
    // held until the end.
    engine::CalleeGuard keep(this);
    GamePlayer* player = g_pGamePlayer;
    if (player == nullptr) return;
    switch (m_iShopKind) {
        case TLDFLAG_VIPGIFT_SHOP: player->reqVipGiftBuy(m_iGoodsId, m_iReceiverId); break;
        case TLDFLAG_RECHARGEGIFT_SHOP: player->reqRechargeGiftBuy(m_iGoodsId, m_iReceiverId); break;
        case TLDFLAG_RECHARGEDAILYGIFT_SHOP: player->reqRechargeDailyGiftBuy(m_iGoodsId, m_iReceiverId); break;
        case TLDFLAG_TASKGIFT_SHOP: player->reqTaskGiftBuy(m_iGoodsId, m_iReceiverId); break;
        // An unknown shop sends nothing and leaves the pop-up open; the known ones close it at
        // once without waiting for the reply.
        default: return;
    }
    doClose();
}
