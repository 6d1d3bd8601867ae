/*
 * Draws the ladder's main page and turns its buttons into requests or page changes. onEnter builds
 * the nodes once, with sample texts in the labels; OnShow makes the own head on first use,
 * refreshes and flies the page in. Refresh reads the player's state afresh from g_pGamePlayer on
 * each call, so it can run at any time after the build. Sign-up clicks go to the player object as
 * requests, while closing this page and opening others goes through MainPanel.
 */
#include "ui/compete/LadderMatchMain.h"

#include <string>

#include "app/Globals.h"
#include "app/Main.h"
#include "base/Log.h"
#include "data/GamePlayer.h"
#include "data/PHIManager.h"
#include "menu/MenuItemSprite.h"
#include "menu/MenuItemToggle.h"
#include "sprites/Sprite.h"
#include "ui/MainPanel.h"
#include "ui/common/LabelLook.h"
#include "ui/common/ScreenFrame.h"
#include "ui/compete/CompeteUi.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/AvatarLoader.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/net/msg/CGMsgs.h"

// A const array at namespace scope is local to its file by default; the extern declaration in the
// included header is what lets other files link to it. Both coordinates rise with the class.
const LadderHeadPos_t _cpHeadPos[10] = {{53, 121},  {103, 130}, {153, 140}, {203, 151}, {253, 168},
                                        {307, 181}, {359, 188}, {413, 202}, {471, 212}, {533, 236}};

namespace {

// Black text unless a colour is given.
const LabelLook kText = LabelLook().Color(engine::Color3B(0, 0, 0));

// Red marks this round's time and yellow the sign-up notice for the next round; both replace
// kText's black.
const engine::Color3B kRed(255, 0, 0);
const engine::Color3B kYellow(255, 255, 0);
// The light column and the own head are children of the picture, so moving this point moves them
// along and the table above stays valid.
const engine::Vec2 kPicturePos(430.f, 330.f);

// Gives 0 while there is no player object or no player info, so callers need no null checks of
// their own.
int OwnPlayerId() {
    CGPlayerInfoNotice* info = g_pGamePlayer != nullptr ? g_pGamePlayer->GetPlayerInfo() : nullptr;
    return info != nullptr ? info->GetPlayerID() : 0;
}

// Makes two sprites of the same frame, because the menu item takes a separate node for each of its
// two looks.
engine::MenuItem* Frame(const char* name) {
    engine::Sprite* a = engine::Sprite::createWithSpriteFrameName(name);
    engine::Sprite* b = engine::Sprite::createWithSpriteFrameName(name);
    return engine::MenuItemSprite::create(a, b);
}

}  // namespace

LadderMatchMain* LadderMatchMain::create() { return engine::createObject<LadderMatchMain>(); }

LadderMatchMain::~LadderMatchMain() = default;

bool LadderMatchMain::init() {
    if (!FlyPanel::init()) return false;
    setName("LadderMatchMain");
    return true;
}

// A node can enter the scene more than once. roundDatesLabel doubles as the mark that the page is
// built, so later entries keep the existing nodes.
void LadderMatchMain::onEnter() {
    FlyPanel::onEnter();
    if (roundDatesLabel == nullptr) Build();
}

// Classes count from 1 and the table from 0: class 10 reads index 9, while 0 or 11 would fall
// outside the table and gets entry 0. The reference points into the static table, so it stays
// valid after the call.
const LadderHeadPos_t& LadderMatchMain::HeadPosOf(int matchClass) {
    if (matchClass < 1 || matchClass > 10) {
        // The class number is part of the key, so 0 and 11 are logged under separate keys.
        engine::logOnce("ladder class " + std::to_string(matchClass),
                        "LadderMatchMain : class %d outside 1..10 shown on class 1", matchClass);
        return _cpHeadPos[0];
    }
    return _cpHeadPos[matchClass - 1];
}

void LadderMatchMain::Build() {
    engine::Node* content = engine::Node::create();
    addChild(content);
    ScreenFrame* frame = ScreenFrame::create("天梯赛", engine::Vec2(890.f, 580.f));
    frame->SetOnClose(this, &LadderMatchMain::OnClickClose);
    content->addChild(frame, -1);

    classPicture = compete::Picture(content, "match_bg.png", kPicturePos);
    PlaceLabel(content, "注：", engine::Vec2(110.f, 490.f), kText.Sized(18));
    PlaceBoxLabel(content, "\t报名参加下一轮比赛，周三凌晨开始新一轮比赛！", engine::Vec2(250.f, 480.f),
                  engine::Size(239.f, 70.f), kText.Sized(18));
    PlaceLabel(content, "本轮比赛时间：", engine::Vec2(150.f, 140.f), kText.Sized(24).Color(kRed));
    roundDatesLabel =
        PlaceLabel(content, "2013年10月30日——11月05日", engine::Vec2(400.f, 140.f), kText.Sized(22).Color(kRed));
    signedUpNextLabel = PlaceLabel(content, "你已报名参加下轮天梯赛！开始时间：", engine::Vec2(250.f, 110.f),
                                   kText.Sized(22).Color(kYellow));
    nextRoundDateLabel =
        PlaceLabel(content, "2013年10月30日", engine::Vec2(540.f, 110.f), kText.Sized(22).Color(kYellow));
    roundScoreLabel = PlaceLabel(content, "本轮积分：12", engine::Vec2(160.f, 420.f), kText.Sized(24));
    promotionScoreLabel = PlaceLabel(content, "晋级积分：12", engine::Vec2(360.f, 420.f), kText.Sized(24));

    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    content->addChild(menu, 5);
    // The automatic sign-up check box: state 0 unticked, 1 ticked.
    compete::Picture(content, "set_up_fuxuan_frame.png", engine::Vec2(780.f, 200.f));
    // The order of the two items fixes the meaning of the index: Refresh writes it from the
    // player's state and OnClickAutoSign sends it, so swapping them would invert both.
    autoSignToggle = engine::MenuItemToggle::create(
        this, &LadderMatchMain::OnClickAutoSign,
        {Frame("set_up_fuxuan_frame.png"), Frame("set_up_fuxuan.png")});
    autoSignToggle->setPosition(780.f, 200.f);
    autoSignToggle->setName("autoSign");
    menu->addChild(autoSignToggle);
    PlaceLabel(content, "自动报名", engine::Vec2(840.f, 200.f), kText.Sized(18));

    // Places a button in the menu and hands it back so the caller can keep it. A null button
    // passes straight through, which is why classUpgradeButton is tested before use.
    auto add = [menu](MyButton* b, float x, float y, float scale) {
        if (b == nullptr) return b;
        b->setPosition(x, y);
        b->setScale(scale);
        menu->addChild(b);
        return b;
    };
    add(MyButton::CIBRect(this, engine::handler(&LadderMatchMain::OnSignUp), "报名", 24), 600.f, 60.f, 1.f);
    add(MyButton::CIBRect(this, engine::handler(&LadderMatchMain::OnDetail), "详情", 24), 780.f, 60.f, 1.f);
    add(MyButton::CIBRect(this, engine::handler(&LadderMatchMain::OnAwardShow), "奖品", 24), 840.f, 320.f, 0.71f);
    classUpgradeButton = add(MyButton::create("a_goumai_up.png", "a_goumai_down.png", this,
                                              engine::handler(&LadderMatchMain::OnClassUpgrade)),
                             840.f, 400.f, 1.f);
    if (classUpgradeButton != nullptr) classUpgradeButton->SetRadioText("跳阶", engine::Color3B(255, 255, 255),
                                                                        engine::Color3B(0, 0, 0), 18);

    // The marker needs the picture as its parent; without the picture headMarker stays null and
    // Refresh skips it.
    if (classPicture != nullptr) {
        headMarker = engine::Sprite::createWithSpriteFrameName("matchlight.png");
        classPicture->addChild(headMarker, 20);
    }
    Func::AdjustPos(content, false);
}

// Can be called while the page is already showing: the data is refreshed, but the fly-in is not
// started again.
void LadderMatchMain::OnShow() {
    // The head is made on the first show rather than in Build, and later shows only move it. If
    // the own user info is not there yet, the loader gets a default-made one with the own id.
    if (avatar == nullptr && classPicture != nullptr) {
        avatar = AvatarLoader::create();
        classPicture->addChild(avatar, 20);
        avatar->Scale2(40.f, 40.f);
        TaviUserInfo_t self;
        if (g_pPHIManager != nullptr && g_pPHIManager->GetSelfMui() != nullptr) self = *g_pPHIManager->GetSelfMui();
        avatar->DoLoad(OwnPlayerId(), self);
    }
    // Comes after the head is made, since Refresh is what gives the head its place on the picture.
    Refresh();
    if (!IsShow()) {
        FlyIn(1, kSideLeft);
        SetShow(true);
    }
}

void LadderMatchMain::OnHide() {
    SetShow(false);
    FlyOut(1, kSideRight);
}

// Does nothing before Build has run or without a player object. Score and dates are shown even
// when the own ladder info is still missing; the rest needs that info.
void LadderMatchMain::Refresh() {
    if (roundDatesLabel == nullptr || g_pGamePlayer == nullptr) return;
    GamePlayer* player = g_pGamePlayer;
    compete::ShowRoundScoreAndDates(roundScoreLabel, roundDatesLabel, player->GetLadderScore());

    // The light column keeps a fixed height and follows the class only sideways, while the head
    // sits 22 above the table's point. Class 3 at (153, 140) puts the column at (153, 221) and the
    // head at (153, 162).
    auto place = [this](const LadderHeadPos_t& at) {
        if (headMarker != nullptr) headMarker->setPosition(at.x, 221.f);
        if (avatar != nullptr) avatar->setPosition(at.x, at.y + 22.f);
    };
    // Class 1 is the starting place, so column and head stand somewhere sensible if the own info
    // is missing and the method leaves below.
    place(_cpHeadPos[0]);
    CGFGOppLadderMatchInfoRes* own = player->GetPlayerLadderInfo(OwnPlayerId());
    if (own == nullptr) return;
    place(HeadPosOf(own->GetMatchClass()));
    const bool next = own->GetIsJoinNext() != 0;
    if (next) {
        // The next round starts seven round ids after the start of the current one. The date is
        // worked out only when it will be visible.
        std::string date;
        Func::FmtDtD(Func::GetRoundDate(Func::GetStartRoundID() + 7), date);
        nextRoundDateLabel->SetString(date.c_str());
    }
    nextRoundDateLabel->setVisible(next);
    signedUpNextLabel->setVisible(next);
    // Only state 1 ticks the box; any other value shows it unticked.
    if (autoSignToggle != nullptr) autoSignToggle->setSelectedIndex(player->getAutoSignUpState() == 1 ? 1 : 0);
    // "跳阶" follows the class: a relegated player may skip again.
    if (classUpgradeButton != nullptr) classUpgradeButton->setEnabled(own->GetMatchClass() <= 5);
}

// Flips the shown state instead of reading a stored one, so it must run exactly once for each
// refused change; a second call would show the refused state again.
void LadderMatchMain::ResetAutoSignState() {
    if (autoSignToggle == nullptr) return;
    autoSignToggle->setSelectedIndex(autoSignToggle->getSelectedIndex() != 1 ? 1 : 0);
}

void LadderMatchMain::OnClickClose(engine::Ref* /*sender*/) {
    // The frame's close button has played the close sound.
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnHideLadder();
}

void LadderMatchMain::OnSignUp(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    if (g_pGamePlayer != nullptr) g_pGamePlayer->ReqFGSignUpLadderMatch();
}

void LadderMatchMain::OnDetail(engine::Ref* /*sender*/) {
    if (MainPanel* root = UiRoot()) root->OnShowLadderDetail();
}

void LadderMatchMain::OnAwardShow(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnShowLadderAward();
}

void LadderMatchMain::OnClassUpgrade(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnShowLadderClassUpgradePanel();
}

// Sends the state the box shows at this moment, 1 for ticked and 0 for unticked. The box is not
// locked while the answer is awaited; a refusal is undone by ResetAutoSignState.
void LadderMatchMain::OnClickAutoSign(engine::Ref* /*sender*/) {
    if (g_pGamePlayer != nullptr && autoSignToggle != nullptr)
        g_pGamePlayer->ReqAutoSignUp(autoSignToggle->getSelectedIndex() == 1 ? 1 : 0);
}
