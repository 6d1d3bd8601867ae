/*
 * Sells five gift packs, one page and tab each, of which the last three are limited in time. One
 * index from 0 to 4 ties a pack's tab, page, button and commodity together. OnShow and OnTab store
 * the chosen index and call Fresh, which derives everything visible from the player data and the
 * server time. A purchase takes two steps: OnClickBuy remembers the pack and asks for
 * confirmation, then DoBuy sends the request.
 */
#include "ui/shop/BuyGiftPanel.h"

#include <cstdio>

#include "app/Globals.h"
#include "app/Main.h"
#include "base/Log.h"
#include "data/GamePlayer.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/common/ConfirmStep.h"
#include "ui/common/LabelLook.h"
#include "ui/common/ScreenFrame.h"
#include "ui/common/TabGroup.h"
#include "util/Func.h"
#include "util/SafeNum.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Black text unless a colour is given.
const LabelLook kText = LabelLook().Color(engine::Color3B(0, 0, 0));

using G = BuyGiftPanel;

// The tables here and kCommodity share the pack index, so reordering one means reordering them
// all, along with the cases in IsBought.
const char* const kCaption[G::kPacks] = {"超值1", "超值2", "限时1", "限时2", "限时3"};
const char* const kPicture[G::kPacks] = {"pic/libao_chaozhi_1.png", "pic/libao_chaozhi_2.png",
                                         "pic/libao_xianshilibao_1.png", "pic/libao_xianshilibao_2.png",
                                         "pic/libao_xianshilibao_3.png"};
const float kTabX[G::kPacks] = {255.f, 349.f, 443.f, 537.f, 631.f};

// True for indexes 2, 3 and 4; an index out of range counts as not limited.
bool IsLimited(int tab) { return tab >= 2 && tab < G::kPacks; }

}  // namespace

const int BuyGiftPanel::kCommodity[kPacks] = {180, 181, 324, 325, 326};

BuyGiftPanel* BuyGiftPanel::create() { return engine::createObject<BuyGiftPanel>(); }

bool BuyGiftPanel::init() {
    if (!FlyPanel::init()) return false;
    setName("BuyGiftPanel");
    return true;
}

// OnShow may run before or after this, so both build on demand and m_bBuilt keeps the widgets from
// being added twice.
void BuyGiftPanel::onEnter() {
    FlyPanel::onEnter();
    if (!m_bBuilt) Build();
}

void BuyGiftPanel::Build() {
    m_bBuilt = true;
    if (ScreenFrame* frame = ScreenFrame::create("礼包", engine::Vec2(793.f, 515.f))) {
        frame->SetOnClose(this, &G::OnClickClose);
        addChild(frame, 0);
        m_pClose = frame->GetClose();
    }
    PlaceBoxLabel(this, "注：每个用户每次活动期间每个礼包只能购买一次。", engine::Vec2(480.f, 50.f),
                  engine::Size(578.f, 20.f), kText.Sized(18).Align(1));
    for (int i = 0; i < kPacks; ++i) {
        engine::Node* page = engine::Node::create();
        page->setVisible(i == 0);
        addChild(page, 10);
        m_aPage[i] = page;
        if (engine::Sprite* picture = ScreenFrame::Picture(kPicture[i])) {
            picture->setPosition(480.f, 270.f);
            page->addChild(picture, 0);
        }
        MyMenu* menu = MyMenu::create();
        menu->setPosition(0.f, 0.f);
        page->addChild(menu, 5);
        if (MyButton* buy = MyButton::CIARect(this, engine::handler(&G::OnClickBuy), "购买", 24)) {
            // The tag carries the pack index to OnClickBuy, since all five buttons share that
            // handler.
            buy->setTag(i);
            buy->setPosition(480.f, 90.f);
            menu->addChild(buy);
            m_aBuy[i] = buy;
        }
        // Packs 0 and 1 get no countdown label, which is why Fresh tests the pointer before
        // writing to it.
        if (IsLimited(i)) {
            m_aCountdown[i] = PlaceLabel(page, "0", engine::Vec2(270.f, 375.f),
                                         kText.Sized(22).Color(engine::Color3B(255, 255, 255)));
            if (m_aCountdown[i] != nullptr) m_aCountdown[i]->SetStoke(engine::Color3B(0, 0, 0), 1, 255);
        }
    }
    m_pTabs = TabGroup::create(TabGroup::kRadio1A);
    for (int i = 0; i < kPacks; ++i) m_pTabs->Add(kCaption[i], engine::Vec2(kTabX[i], 487.f));
    m_pTabs->Select(0, false);
    m_pTabs->SetOnSelect(this, &G::OnTab);
    addChild(m_pTabs, 20);
    Func::AdjustPos(this, true);
}

// Calling this while the panel is already shown only switches the pack, without a second fly-in.
// An index out of range opens pack 0.
void BuyGiftPanel::OnShow(int tab) {
    if (!m_bBuilt) Build();
    if (!IsShow()) {
        SetShow(true);
        FlyIn(1, kSideLeft);
    }
    m_iSelectedPack = tab >= 0 && tab < kPacks ? tab : 0;
    Fresh();
}

void BuyGiftPanel::OnHide() {
    SetShow(false);
    FlyOut(1, kSideRight);
}

// Packs 0 and 1 each have their own field, while the limited packs share one bit mask. Without a
// player nothing counts as bought.
bool BuyGiftPanel::IsBought(int tab) {
    const GamePlayer* player = g_pGamePlayer;
    if (player == nullptr) return false;
    switch (tab) {
        case 0: return player->GetFirstBuy() != 0;
        case 1: return player->GetSecondBuy() != 0;
        case 2:
        case 3:
        // Bit 0 stands for pack 2, so a mask of 5 (binary 101) means packs 2 and 4 are bought and
        // pack 3 is not.
        case 4: return (player->GetTimeBuy() & (1 << (tab - 2))) != 0;
        default: return false;
    }
}

// Gives the end time minus now: an end of 1000 at time 940 leaves 60, and a past end gives a
// negative value. Missing player info or an unlimited pack gives 0, so callers must check
// IsLimited before reading 0 as expired.
int64_t BuyGiftPanel::TimeLeft(int tab, int64_t now) {
    const CGPlayerInfoNotice* info = g_pGamePlayer != nullptr ? g_pGamePlayer->GetPlayerInfo() : nullptr;
    if (info == nullptr || !IsLimited(tab)) return 0;
    const double end = tab == 2 ? info->GetTimeBuyEndTm1() : tab == 3 ? info->GetTimeBuyEndTm2() : info->GetTimeBuyEndTm3();
    const double left = end - static_cast<double>(now);
    // An end time outside what 64 bits hold is as good as never.
    return SafeNum::ToInt<int64_t>(left);
}

// Takes the time once, so that the fallback to pack 0, the tabs and the countdown all agree. The
// fallback must come before the pages are switched, or an expired pack's page would stay up with
// its tab hidden.
void BuyGiftPanel::Fresh() {
    if (!m_bBuilt) return;
    const int64_t now = Func::GetServerTm();
    int64_t left[kPacks] = {};
    for (int i = 2; i < kPacks; ++i) left[i] = TimeLeft(i, now);
    // A pack that ends now is over as well as one that ended before.
    if (IsLimited(m_iSelectedPack) && left[m_iSelectedPack] <= 0) m_iSelectedPack = 0;
    for (int i = 0; i < kPacks; ++i) {
        if (m_pTabs != nullptr) m_pTabs->SetTabShown(i, !IsLimited(i) || left[i] >= 1);
        if (m_aPage[i] != nullptr) m_aPage[i]->setVisible(i == m_iSelectedPack);
    }
    // OnTab calls Fresh, so a selection that notified OnTab from here would recurse.
    if (m_pTabs != nullptr) m_pTabs->Select(m_iSelectedPack, false);
    const int i = m_iSelectedPack;
    // Only the selected pack's button and countdown are updated; the others catch up when their
    // tab is chosen, because OnTab ends in Fresh.
    if (m_aBuy[i] != nullptr) m_aBuy[i]->setVisible(!IsBought(i));
    if (m_aCountdown[i] != nullptr) {
        std::string text;
        Func::FmtCDMSM(left[i], text);
        m_aCountdown[i]->SetString(text.c_str());
    }
}

void BuyGiftPanel::OnTab(int index) {
    if (index < 0 || index >= kPacks) return;
    m_iSelectedPack = index;
    Fresh();
}

void BuyGiftPanel::OnClickBuy(engine::Ref* sender) {
    SoundFactory::OnClose();
    auto* button = dynamic_cast<MyButton*>(sender);
    // A sender that is not a MyButton falls back to the pack on screen.
    const int tab = button != nullptr ? button->getTag() : m_iSelectedPack;
    if (tab < 0 || tab >= kPacks) return;
    const StaticCommodityBean* row = StaticMgr::GetCommodity(kCommodity[tab]);
    if (row == nullptr) {
        engine::log("BuyGiftPanel : commodity %d missing, pack not sold", kCommodity[tab]);
        return;
    }
    char text[128];
    // In UTF-8 the longest text, with an 11-character number, takes 54 bytes plus the terminator,
    // well within the buffer.
    std::snprintf(text, sizeof text, "是否要购买此礼包？\n花费：%d宝石", row->Price);
    // DoBuy ignores its sender, so the pack has to be stored before the question is asked.
    m_iPendingPack = tab;
    ConfirmStep::Ask(this, text, &G::DoBuy);
}

void BuyGiftPanel::DoBuy(engine::Ref*) {
    if (m_iPendingPack < 0 || g_pGamePlayer == nullptr) return;
    g_pGamePlayer->ReqThirdBuy(kCommodity[m_iPendingPack], 1);
    // Clearing the index makes a repeated confirmation send nothing until OnClickBuy sets it
    // again.
    m_iPendingPack = -1;
}

void BuyGiftPanel::OnClickClose(engine::Ref*) {
    // The closer reads and clears the chain flag and frees the panel.
    if (MainPanel* ui = UiRoot()) ui->OnHideBuyGiftPanel();
}

bool BuyGiftPanel::IsTabShown(int tab) const { return m_pTabs != nullptr && m_pTabs->IsTabShown(tab); }

bool BuyGiftPanel::IsPageShown(int tab) const {
    return tab >= 0 && tab < kPacks && m_aPage[tab] != nullptr && m_aPage[tab]->isVisible();
}

MyButton* BuyGiftPanel::GetBuyButton(int tab) const { return tab >= 0 && tab < kPacks ? m_aBuy[tab] : nullptr; }

// Null for an index out of range and for packs without a time limit, so callers must check the
// result.
MyLabelTTF* BuyGiftPanel::GetCountdown(int tab) const {
    return tab >= 0 && tab < kPacks ? m_aCountdown[tab] : nullptr;
}
