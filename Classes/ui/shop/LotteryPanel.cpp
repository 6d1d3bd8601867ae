/*
 * Runs the lucky pack screen from the buy click to the shown prize. A buy button asks through
 * AskRun, the confirmed answer goes to Run, and an accepted request sets m_bRunning and locks the
 * buttons. Either RunLotteryOk with the reply or update on a lost request clears that flag and
 * unlocks them. The award text and the count are read afresh from the player's data on each
 * refresh. Slot places live in a table shared between panels and shifted to the screen size, while
 * the nodes are laid out on 960 x 640 and moved at the end of Build.
 */
#include "ui/shop/LotteryPanel.h"

#include <cstdio>

#include "app/Globals.h"
#include "app/Main.h"
#include "base/CalleeGuard.h"
#include "base/Log.h"
#include "data/GamePlayer.h"
#include "data/LotteryData.h"
#include "data/SocketGame.h"
#include "data/SystemAnnounceDataInfo.h"
#include "scene/LayerColor.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "ui/LeastPanel.h"
#include "ui/MainPanel.h"
#include "ui/common/ConfirmStep.h"
#include "ui/common/ScreenFrame.h"
#include "util/Func.h"
#include "util/FuncDefine.h"
#include "util/ScreenGlobals.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// The prize slots on the 960 x 640 layout, clockwise from the top-left.
const engine::Vec2 kIconBase[LotteryPanel::kSlotCount] = {
    {238.f, 442.f}, {318.f, 442.f}, {398.f, 442.f}, {478.f, 442.f}, {558.f, 442.f}, {638.f, 442.f},
    {721.f, 442.f}, {721.f, 362.f}, {721.f, 282.f}, {721.f, 202.f}, {638.f, 202.f}, {558.f, 202.f},
    {478.f, 202.f}, {398.f, 202.f}, {318.f, 202.f}, {238.f, 202.f}, {238.f, 282.f}, {238.f, 362.f},
};
// The marker starts on this slot, and IconPos falls back to it for a slot out of range.
const int kFirstShownSlot = 3;
// The table as this screen places it, and whether it was moved yet.
engine::Vec2 s_aIconPos[LotteryPanel::kSlotCount];
bool s_bIconPosMoved = false;
const char* const kRunReq = "LotteryRunReq";

// Null when the player, the lottery data or the info is missing; the callers then show a blank
// award, hide the count and ask with a price of 0.
CGLotteryInfoRes* Info() {
    LotteryData* data = g_pGamePlayer != nullptr ? g_pGamePlayer->GetLotteryData() : nullptr;
    return data != nullptr ? data->GetLir() : nullptr;
}

void Play(int sound) {
    if (SoundFactory* sounds = SoundFactory::SharedSoundFactory()) sounds->PlaySound(sound, false);
}

// Hands back null for a button that could not be made, so the member stays null and its later
// users have to check it.
MyButton* AddButton(MyMenu* menu, MyButton* button, float x, float y, float scale) {
    if (button == nullptr) return nullptr;
    button->setPosition(x, y);
    button->setScale(scale);
    menu->addChild(button);
    return button;
}

}  // namespace

LotteryPanel* LotteryPanel::create() { return engine::createObject<LotteryPanel>(); }

bool LotteryPanel::init() {
    if (LeastForm::IsFailingInit("LotteryPanel")) return false;
    if (!FlyPanel::init()) return false;
    setName("LotteryPanel");
    return true;
}

void LotteryPanel::onEnter() {
    FlyPanel::onEnter();
    // Entering the scene and OnShow can each come first; m_pMenu marks that Build has run, so the
    // nodes are made once.
    if (m_pMenu == nullptr) Build();
    scheduleUpdate();
}

void LotteryPanel::onExit() {
    if (!IsShow()) setVisible(false);
    FlyPanel::onExit();
}

// ---- the table of slots ------------------------------------------------------------------

void LotteryPanel::InitIconPos() {
    // Places are worked out from the constant base table, so a new start after ForgetIconPos does
    // not add one shift to another. With SCR_W2 at 568, slot 0 goes from x 238 to 238 + 568 - 480
    // = 326; with SCR_W2 at 480 and SCR_H2 at 320 nothing moves.
    if (s_bIconPosMoved) return;
    for (int i = 0; i < kSlotCount; ++i)
        s_aIconPos[i] = engine::Vec2(kIconBase[i].x + SCR_W2 - 480.f, kIconBase[i].y + SCR_H2 - 320.f);
    s_bIconPosMoved = true;
}

void LotteryPanel::ForgetIconPos() { s_bIconPosMoved = false; }

engine::Vec2 LotteryPanel::IconPos(int slot) {
    InitIconPos();
    if (slot < 0 || slot >= kSlotCount) slot = kFirstShownSlot;
    return s_aIconPos[slot];
}

// Group 1500 gives slot 0 and 1517 gives slot 17; 1518 and the -1 of a missing draw both give -1.
int LotteryPanel::SlotOfGroup(int group) {
    const int slot = group - kFirstGroup;
    return slot >= 0 && slot < kSlotCount ? slot : -1;
}

const char* LotteryPanel::CurrencyName(int openType) {
    switch (openType) {
        case OPEN_TOKEN: return "点卷";
        case OPEN_CRYSTAL: return "红宝石";
        case OPEN_GEM: return "宝石";
        default: return "未知";
    }
}

std::string LotteryPanel::AskText(int openType, int64_t price, int n) {
    char text[160];
    snprintf(text, sizeof(text), "您是否要花费%lld%s兑换%d个礼包？", static_cast<long long>(price),
             CurrencyName(openType), n);
    return text;
}

// Group 1503 becomes the parameter "agid:1503", which FixParam turns into text as it would for an
// announcement.
std::string LotteryPanel::AwardText(int group) {
    if (group < 0) return " ";
    char param[32];
    snprintf(param, sizeof(param), "agid:%d", group);
    CGSysAnnParamListElement element;
    element.SetParam(param);
    return SystemAnnounceDataInfo::FixParam(element);
}

// ---- the screen --------------------------------------------------------------------------

void LotteryPanel::Build() {
    // The z-orders layer the screen from back to front: background 0, prizes 1, labels 5, marker
    // 6, train icons 7, buttons 10 and the pop-up 20, which therefore covers icons and buttons.
    if (engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("background.png")) {
        bg->setPosition(480.f, 330.f);
        addChild(bg, 0);
    }
    if (engine::Sprite* prizes = ScreenFrame::Picture("pic/award_bg.jpg")) {
        prizes->setPosition(480.f, 300.f);
        addChild(prizes, 1);
    }
    m_pMenu = MyMenu::create();
    m_pMenu->setPosition(0.f, 0.f);
    m_pMenu->SetTouchMenuSelector(this, engine::handler(&LotteryPanel::OnMenuTouched));
    addChild(m_pMenu, 10);
    m_pCloseButton = AddButton(m_pMenu, MyButton::CIClose(this, engine::handler(&LotteryPanel::OnClickClose)), 793.f,
                               515.f, 1.2f);
    ScreenFrame::TwoLayerTitle(this, "幸运礼包", engine::Vec2(478.f, 539.f), 48.f);

    m_pCountLabel = MyLabelTTF::create("今日累计兑换次数：0次", FN_HEITI, 18, engine::Size(300.f, 80.f));
    m_pCountLabel->setPosition(675.f, 55.f);
    addChild(m_pCountLabel, 5);
    m_pAwardLabel = MyLabelTTF::create("20000金币", FN_HEITI, 20, engine::Size(286.f, 20.f));
    m_pAwardLabel->setPosition(500.f, 138.f);
    addChild(m_pAwardLabel, 5);

    m_pRuleButton = AddButton(m_pMenu, MyButton::CIARect(this, engine::handler(&LotteryPanel::OnClickRule), "礼包规则", 24),
                              722.f, 69.f, 1.f);
    m_pBuyOneButton = AddButton(m_pMenu, MyButton::CIARect(this, engine::handler(&LotteryPanel::OnClickRun), "买一次", 24),
                                240.f, 69.f, 0.95f);
    m_pBuyTenButton = AddButton(
        m_pMenu, MyButton::CIARect(this, engine::handler(&LotteryPanel::OnClickRunTen), "买十次", 24), 355.f, 69.f, 0.95f);
    m_pBuyHundredButton = AddButton(
        m_pMenu, MyButton::CIARect(this, engine::handler(&LotteryPanel::OnClickRun100), "买百次", 24), 470.f, 69.f, 0.95f);

    m_pRingMarker = engine::Sprite::createWithSpriteFrameName("awardring0002.png");
    if (m_pRingMarker != nullptr) {
        // Takes the unmoved base place because AdjustPos below shifts the nodes; IconPos here
        // would count the shift twice.
        m_pRingMarker->setPosition(kIconBase[kFirstShownSlot]);
        addChild(m_pRingMarker, 6);
    }
    // Has to follow the marker, whose size sets the touch areas, and to precede AdjustPos, so that
    // the icon menu is shifted as well.
    AddIcons();

    m_pTrainPropPop = engine::Sprite::createWithSpriteFrameName("shuxing.png");
    if (m_pTrainPropPop != nullptr) {
        m_pTrainPropPop->setVisible(false);
        addChild(m_pTrainPropPop, 20);
    }
    // Runs once the children are in place; one added later at a 960 x 640 position would miss the
    // shift.
    Func::AdjustPos(this, true);
    InitIconPos();
    m_iShownSlot = kFirstShownSlot;
}

// A touchable icon over each slot whose first prize is a train.
void LotteryPanel::AddIcons() {
    m_pIconMenu = MyMenu::create();
    m_pIconMenu->setPosition(0.f, 0.f);
    m_pIconMenu->SetTouchMenuSelector(this, engine::handler(&LotteryPanel::OnMenuTouched));
    addChild(m_pIconMenu, 7);
    const engine::Size size =
        m_pRingMarker != nullptr ? m_pRingMarker->getContentSize() : engine::Size(80.f, 80.f);
    for (int i = 0; i < kSlotCount; ++i) {
        // Only the first row of a group decides whether its slot gets an icon.
        const KeyVector<StaticAwardBean>* rows = StaticMgr::GetAwardVecByGroupId(kFirstGroup + i);
        const StaticAwardBean* first = rows != nullptr ? rows->At(0) : nullptr;
        if (first == nullptr) {
            engine::log("LotteryPanel: award group %d has no row", kFirstGroup + i);
            continue;
        }
        if (first->BagType != BagType_Train) continue;
        // Each call makes a new layer with alpha 0, so the button gets a separate node for each of
        // its three states and the prize picture below stays visible.
        auto clear = [&size] { return engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), size.width, size.height); };
        MyButton* icon = MyButton::create(clear(), clear(), clear(), this, engine::handler(&LotteryPanel::OnClickIcon));
        if (icon == nullptr) continue;
        // The tag carries the train type to OnClickIcon, which finds the row with it.
        icon->setTag(first->ItemTypeID);
        icon->setPosition(kIconBase[i]);
        m_pIconMenu->addChild(icon);
    }
}

MyButton* LotteryPanel::GetBuyButton(int n) const {
    switch (n) {
        case 1: return m_pBuyOneButton;
        case 10: return m_pBuyTenButton;
        case 100: return m_pBuyHundredButton;
        default: return nullptr;
    }
}

// ---- showing -----------------------------------------------------------------------------

void LotteryPanel::OnShow() {
    if (m_pMenu == nullptr) Build();
    Refresh();
    // A panel that is already open is only refreshed and does not fly in again.
    if (IsShow()) return;
    FlyIn(1, kSideLeft);
    SetShow(true);
}

void LotteryPanel::OnHide() {
    // Cleared before the fly-out starts, so that onExit finds the panel closed if it is removed
    // during the flight.
    SetShow(false);
    FlyOut(1, kSideRight);
}

void LotteryPanel::Refresh() {
    RefreshActivity();
    if (m_pAwardLabel == nullptr) return;
    CGLotteryInfoRes* info = Info();
    m_pAwardLabel->SetString(AwardText(info != nullptr ? info->GetLastAwardGroupID() : -1).c_str());
}

void LotteryPanel::RefreshActivity() {
    if (m_pCountLabel == nullptr) return;
    CGLotteryInfoRes* info = Info();
    CGPlayerInfoNotice* me = g_pGamePlayer != nullptr ? g_pGamePlayer->GetPlayerInfo() : nullptr;
    const double now = g_pGamePlayer != nullptr ? static_cast<double>(g_pGamePlayer->GetSvrTm()) : 0.;
    // Both ends are exclusive: with a start of 1000 and an end of 2000 the count shows from 1001
    // to 1999 in whole units of server time.
    const bool open = info != nullptr && me != nullptr && now > info->GetStartTm() && now < info->GetEndTm();
    m_pCountLabel->setVisible(open);
    if (!open) return;
    char text[64];
    snprintf(text, sizeof(text), "累计兑换%d次", static_cast<unsigned short>(me->GetLotteryToday()));
    m_pCountLabel->SetString(text);
}

// ---- buying ------------------------------------------------------------------------------

void LotteryPanel::OnClickRun(engine::Ref*) { AskRun(1); }
void LotteryPanel::OnClickRunTen(engine::Ref*) { AskRun(10); }
void LotteryPanel::OnClickRun100(engine::Ref*) { AskRun(100); }
void LotteryPanel::DoRunOne(engine::Ref*) { Run(1); }
void LotteryPanel::DoRunTen(engine::Ref*) { Run(10); }
void LotteryPanel::DoRunHundred(engine::Ref*) { Run(100); }

void LotteryPanel::AskRun(int n) {
    SoundFactory::OnBtnClick();
    if (m_bRunning) return;
    CGLotteryInfoRes* info = Info();
    const int openType = info != nullptr ? info->GetOpenType() : 0;
    // The price in 64 bits: 100 packs of a large cost do not wrap.
    const int64_t price = static_cast<int64_t>(info != nullptr ? info->GetCost() : 0) * n;
    // The callback receives no pack count, so the choice of method carries it: 1, 10, and 100 for
    // any other n.
    void (LotteryPanel::*yes)(engine::Ref*) =
        n == 1 ? &LotteryPanel::DoRunOne : (n == 10 ? &LotteryPanel::DoRunTen : &LotteryPanel::DoRunHundred);
    ConfirmStep::Ask(this, AskText(openType, price, n), yes);
}

void LotteryPanel::Run(int n) {
    // Checked again because a draw may have begun between the question and its confirmation.
    if (m_bRunning || g_pGamePlayer == nullptr) return;
    // When ReqLotteryRun returns false the buttons stay as they are and nothing is waited for.
    if (g_pGamePlayer->ReqLotteryRun(n)) StartRun();
}

void LotteryPanel::StartRun() {
    m_bRunning = true;
    SetButtonsEnabled(false);
}

void LotteryPanel::SetButtonsEnabled(bool on) {
    // The icon menu is not in this list, so train properties can still be opened during a draw.
    for (MyButton* b : {m_pBuyOneButton, m_pBuyTenButton, m_pBuyHundredButton, m_pRuleButton, m_pCloseButton})
        if (b != nullptr) b->setEnabled(on);
}

void LotteryPanel::update(float /*dt*/) {
    // Polls on each frame, but only during a draw. The wait goes on while the request is found
    // under kRunReq, so that name has to match the one the player object files it under.
    if (!m_bRunning) return;
    SocketGame* game = g_pMain != nullptr ? g_pMain->GetSocketGame() : nullptr;
    const bool linked = game != nullptr && game->GetConnectStatus() == ClientSocket::CS_CONNECTED;
    // No answer can come any more: the player gets the screen back.
    if (!linked || g_pGamePlayer == nullptr || g_pGamePlayer->__fReq(kRunReq) == nullptr) {
        engine::log("LotteryPanel: the draw was lost with the connection");
        m_bRunning = false;
        SetButtonsEnabled(true);
    }
}

// Unlocks the screen first, so a failed draw gives the buttons back too. On success it raises the
// local count, moves the marker, reports the draw as over and then refreshes the texts.
void LotteryPanel::RunLotteryOk(bool ok, int count) {
    m_bRunning = false;
    SetButtonsEnabled(true);
    if (!ok || g_pGamePlayer == nullptr) return;
    if (CGPlayerInfoNotice* me = g_pGamePlayer->GetPlayerInfo()) {
        // The sum is made in int and capped before it goes back into a short: 19950 plus 100 gives
        // 20050, stored as 20000. A negative pack count adds nothing.
        int today = static_cast<unsigned short>(me->GetLotteryToday()) + (count > 0 ? count : 0);
        if (today > kMaxToday) today = kMaxToday;
        me->SetLotteryToday(static_cast<short>(today));
    }
    RefreshActivity();
    LotteryData* data = g_pGamePlayer->GetLotteryData();
    CGLotteryRunRes* draw = data != nullptr ? data->GetCurLrr() : nullptr;
    // The id is copied out before OnRunLotteryOver, so the text set after that call does not need
    // the draw object. Without a draw the group is -1: the marker stays and the text is blank.
    const int group = draw != nullptr ? static_cast<unsigned short>(draw->GetAwardGroupId()) : -1;
    const int slot = SlotOfGroup(group);
    if (slot >= 0) {
        MoveMarker(slot);
    } else {
        engine::log("LotteryPanel: award group %d has no slot; the marker stays", group);
    }
    g_pGamePlayer->OnRunLotteryOver();
    if (m_pAwardLabel != nullptr) m_pAwardLabel->SetString(AwardText(group).c_str());
    Play(SND_LEVEL_UP);
    Refresh();
}

// Unlike Build, this takes the shifted place from IconPos, since the nodes have been adjusted by
// now.
void LotteryPanel::MoveMarker(int slot) {
    m_iShownSlot = slot;
    if (m_pRingMarker != nullptr) m_pRingMarker->setPosition(IconPos(slot));
}

// ---- the other buttons -------------------------------------------------------------------

void LotteryPanel::OnClickRule(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnShowLotteryRulePanel();
}

void LotteryPanel::OnClickClose(engine::Ref*) {
    SoundFactory::OnBtnClick();
    SoundFactory::OnClose();
    // Set up before the root is called and kept to the end of the handler, so it spans the call
    // that hides this very panel.
    engine::CalleeGuard keep(this);
    if (MainPanel* root = UiRoot()) root->OnHideLotteryPanel();
}

// Both menus report their touches here, so a touch on either one closes the pop-up.
void LotteryPanel::OnMenuTouched(engine::Ref*) {
    if (m_pTrainPropPop != nullptr) m_pTrainPropPop->setVisible(false);
}

void LotteryPanel::OnClickIcon(engine::Ref* sender) {
    auto* icon = dynamic_cast<engine::Node*>(sender);
    if (icon == nullptr) return;
    StaticTrainBean* row = StaticMgr::GetTrain(icon->getTag());
    if (row == nullptr) {
        engine::log("LotteryPanel: no train type %d to describe", icon->getTag());
        return;
    }
    // The icon's place on this screen (its menu moved with the panel).
    engine::Vec2 at = icon->getPosition();
    if (icon->getParent() != nullptr) at = at + icon->getParent()->getPosition();
    ShowTrainPropInfo(row, at.x, at.y, nullptr);
}

void LotteryPanel::ShowTrainPropInfo(StaticTrainBean* row, float x, float y, PartData* part) {
    if (m_pTrainPropPop == nullptr || row == nullptr) return;
    // The pop-up node is reused, so the texts of the previous train have to go before the new ones
    // are added.
    m_pTrainPropPop->removeAllChildrenWithCleanup(true);
    Func::createTranInfoPop(m_pTrainPropPop, row, part != nullptr, nullptr);
    const engine::Size size = m_pTrainPropPop->getContentSize();
    // Opens towards the middle of the screen, 39 away from the icon's centre. With SCR_W2 at 480
    // and a width of 200, x 238 gives 238 + 39 + 100 = 377, and x 721 gives 721 - 39 - 100 = 582.
    const float px = x < SCR_W2 ? x + 39.f + size.width / 2.f : x - 39.f - size.width / 2.f;
    // For an icon in the lower half the pop-up stands on the bottom edge; otherwise its top lies
    // 39 above the icon's centre. With a height of 300, y 442 gives 442 + 39 - 150 = 331, so the
    // top is at 481.
    const float py = y < SCR_H2 ? size.height / 2.f : y + 39.f - size.height / 2.f;
    m_pTrainPropPop->setPosition(px, py);
    m_pTrainPropPop->setVisible(true);
}
