/*
 * Offers three ways on from the ladder: the rules, this round's log and today's match. The buttons
 * are built once in onEnter, and each handler hides this hub through MainPanel before opening its
 * target. The two match views first require the player's own ladder record with the join flag set,
 * while the rules are open to everyone. Today's match also depends on the day of the round and
 * asks for fresh data before its panel opens.
 */
#include "ui/compete/LadderDetailPanel.h"

#include "app/Globals.h"
#include "app/Main.h"
#include "data/GamePlayer.h"
#include "data/GamePlayer_social.h"
#include "sprites/Sprite.h"
#include "ui/MainPanel.h"
#include "ui/common/LabelLook.h"
#include "ui/compete/CompeteUi.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyMenu.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Black text unless a colour is given.
const LabelLook kText = LabelLook().Color(engine::Color3B(0, 0, 0));

// Gives 0 while the player or the player info is missing, and OwnRecord then looks up id 0.
int OwnPlayerId() {
    CGPlayerInfoNotice* info = g_pGamePlayer != nullptr ? g_pGamePlayer->GetPlayerInfo() : nullptr;
    return info != nullptr ? info->GetPlayerID() : 0;
}

CGFGOppLadderMatchInfoRes* OwnRecord() {
    return g_pGamePlayer != nullptr ? g_pGamePlayer->GetPlayerLadderInfo(OwnPlayerId()) : nullptr;
}

void NotJoined() {
    social::Ok("本轮您没有报名");
}

}  // namespace

LadderDetailPanel* LadderDetailPanel::create() { return engine::createObject<LadderDetailPanel>(); }

LadderDetailPanel::~LadderDetailPanel() = default;

bool LadderDetailPanel::init() {
    if (!FlyPanel::init()) return false;
    setName("LadderDetailPanel");
    return true;
}

void LadderDetailPanel::onEnter() {
    FlyPanel::onEnter();
    // todayButton is set by the loop below and also marks the panel as built.
    if (todayButton != nullptr) return;
    // Positions here are offsets from the panel's own origin, which is why they run to both sides
    // of zero.
    compete::Picture(this, "set_up_bg.png", engine::Vec2(0.f, 0.f));
    compete::Picture(this, "train_icon.png", engine::Vec2(-150.f, 95.f));
    PlaceLabel(this, "天梯赛详情", engine::Vec2(0.f, 95.f), kText.Sized(22).Color(engine::Color3B(255, 255, 255)));
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, 5);
    if (MyButton* close = MyButton::CIClose(this, engine::handler(&LadderDetailPanel::OnClickClose))) {
        close->setPosition(190.f, 100.f);
        menu->addChild(close);
    }
    struct Btn_t {
        const char* text;
        engine::MenuHandler h;
        float x;
    };
    // The row for today's match has to stay last: the loop overwrites todayButton on each pass,
    // and OnTodayMatch enables or disables whichever button remains there.
    const Btn_t buttons[] = {{"比赛\n规则", engine::handler(&LadderDetailPanel::OnRule), -120.f},
                             {"本轮\n赛况", engine::handler(&LadderDetailPanel::OnRoundPanel), 0.f},
                             {"今日\n赛况", engine::handler(&LadderDetailPanel::OnTodayMatch), 120.f}};
    for (const Btn_t& b : buttons) {
        MyButton* button = MyButton::Fang2(this, b.h, b.text, nullptr, 24);
        if (button == nullptr) continue;
        button->setPosition(b.x, -10.f);
        menu->addChild(button);
        todayButton = button;  // the last one
    }
}

void LadderDetailPanel::OnRule(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    MainPanel* root = UiRoot();
    if (root == nullptr) return;
    // Hides just this hub; the ladder screen stays as it is, unlike in the two match handlers,
    // which hide that as well.
    root->OnHideLadderDetail();
    root->OnShowLadderRule();
}

void LadderDetailPanel::OnRoundPanel(engine::Ref* /*sender*/) {
    CGFGOppLadderMatchInfoRes* own = OwnRecord();
    // A missing record ends the click silently, while a record without the join flag brings up a
    // notice. In both cases the hub stays open and no click sound is played here.
    if (own == nullptr) return;
    if (own->GetIsJoin() == 0) {
        NotJoined();
        return;
    }
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) {
        root->OnHideLadderDetail();
        root->OnHideLadder();
        root->OnShowLadderList();
    }
}

void LadderDetailPanel::OnTodayMatch(engine::Ref* /*sender*/) {
    // Every seventh round id is the rest day: 14 % 7 is 0 and stops here, while 15 % 7 is 1 and
    // goes on.
    if (Func::GetCurLadderMatchRoundID() % 7 == 0) {
        // The rest day has no match.
        if (todayButton != nullptr) todayButton->setEnabled(false);
        return;
    }
    if (todayButton != nullptr) todayButton->setEnabled(true);
    CGFGOppLadderMatchInfoRes* own = OwnRecord();
    if (own == nullptr) return;
    if (own->GetIsJoin() == 0) {
        NotJoined();
        return;
    }
    // Sent before the panel opens but not waited for, so the panel may first show the data already
    // held.
    if (g_pGamePlayer != nullptr) g_pGamePlayer->ReqFGUserLadderMatchInfo(OwnPlayerId());
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) {
        root->OnHideLadderDetail();
        root->OnHideLadder();
        root->OnShowLadderToday();
    }
}

void LadderDetailPanel::OnClickClose(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    SoundFactory::OnClose();
    if (MainPanel* root = UiRoot()) root->OnHideLadderDetail();
}
