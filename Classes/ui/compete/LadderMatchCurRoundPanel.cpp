/*
 * Shows today's match: both sides' round records, profits, names and heads, with the round's dates
 * and score. Build creates the widgets once with placeholder texts, and Refresh overwrites them
 * from GamePlayer, going as far as the data at hand allows, so it can be called again whenever
 * more arrives. Heads go through OptPhile, which loads the own and robot heads directly and asks
 * the shared cache for others. requestedHeadIds lists the callbacks to withdraw, and m_iShownOpp
 * tells which opponent an answer must belong to.
 */
#include "ui/compete/LadderMatchCurRoundPanel.h"

#include <algorithm>
#include <string>

#include "app/Globals.h"
#include "app/Main.h"
#include "data/GamePlayer.h"
#include "data/LadderLog.h"
#include "data/PHIData.h"
#include "data/PHIManager.h"
#include "ui/MainPanel.h"
#include "ui/common/LabelLook.h"
#include "ui/common/ScreenFrame.h"
#include "ui/compete/CompeteUi.h"
#include "ui/compete/LadderMath.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/AvatarLoader.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Black text unless a colour is given.
const LabelLook kText = LabelLook().Color(engine::Color3B(0, 0, 0));

const engine::Color3B kRed(255, 0, 0);

int OwnPlayerId() {
    CGPlayerInfoNotice* info = g_pGamePlayer != nullptr ? g_pGamePlayer->GetPlayerInfo() : nullptr;
    return info != nullptr ? info->GetPlayerID() : 0;
}

// Brings an income to a whole number through LadderMath first, then to the abbreviated text the
// labels use.
std::string Short(double value) {
    std::string out;
    Func::formatToE(LadderMath::Whole(value), out);
    return out;
}

void SetNum(MyLabelTTF* label, int v) {
    if (label != nullptr) label->SetString(std::to_string(v).c_str());
}

}  // namespace

LadderMatchCurRoundPanel* LadderMatchCurRoundPanel::create() {
    return engine::createObject<LadderMatchCurRoundPanel>();
}

// The cache calls back on this object, so the pending requests must be withdrawn before it is
// gone.
LadderMatchCurRoundPanel::~LadderMatchCurRoundPanel() { WithdrawHeads(); }

void LadderMatchCurRoundPanel::WithdrawHeads() {
    if (g_pPHIManager != nullptr)
        for (int id : requestedHeadIds) g_pPHIManager->RemoveCb(id, this);
    // Cleared even without a manager, so a second call has nothing left to withdraw.
    requestedHeadIds.clear();
}

bool LadderMatchCurRoundPanel::init() {
    if (!FlyPanel::init()) return false;
    setName("LadderMatchCurRoundPanel");
    return true;
}

void LadderMatchCurRoundPanel::onEnter() {
    FlyPanel::onEnter();
    // roundDatesLabel marks the panel as built; Refresh tests the same label before it touches the
    // others.
    if (roundDatesLabel == nullptr) Build();
}

void LadderMatchCurRoundPanel::Build() {
    engine::Node* content = engine::Node::create();
    addChild(content);
    ScreenFrame* frame = ScreenFrame::create("今日赛况", engine::Vec2(890.f, 580.f));
    frame->SetOnClose(this, &LadderMatchCurRoundPanel::OnClickClose);
    frame->SetCloseSound(false);  // the close plays the click sound alone
    content->addChild(frame, -1);
    compete::Picture(content, "gongsibaobiao_background.png", engine::Vec2(480.f, 300.f));
    compete::Picture(content, "baobiao.png", engine::Vec2(480.f, 300.f));
    compete::Picture(content, "vs.png", engine::Vec2(480.f, 330.f), 2);
    PlaceLabel(content, "注：", engine::Vec2(110.f, 490.f), kText.Sized(18));
    PlaceBoxLabel(content, "\t未分配对手时获得利润不计入比赛利润！", engine::Vec2(250.f, 480.f),
                  engine::Size(239.f, 70.f), kText.Sized(18));
    PlaceLabel(content, "本轮比赛时间：", engine::Vec2(520.f, 480.f), kText.Sized(20));
    roundDatesLabel =
        PlaceLabel(content, "2013年10月30日——2013年11月05日", engine::Vec2(720.f, 480.f), kText.Sized(18));
    const char* captions[3] = {"胜：", "负：", "平："};
    // Pointers to the label members, so one loop can fill all six. The order must match the
    // captions: win, lose, draw.
    MyLabelTTF** own[3] = {&ownWinLabel, &ownLoseLabel, &ownDrawLabel};
    MyLabelTTF** opp[3] = {&oppWinLabel, &oppLoseLabel, &oppDrawLabel};
    for (int i = 0; i < 3; ++i) {
        // The rows go down in steps of 30: y = 300, 270 and 240.
        const float y = 300.f - 30.f * i;
        PlaceLabel(content, captions[i], engine::Vec2(200.f, y), kText.Sized(18));
        *own[i] = PlaceLabel(content, "0000", engine::Vec2(250.f, y), kText.Sized(16));
        PlaceLabel(content, captions[i], engine::Vec2(680.f, y), kText.Sized(18));
        *opp[i] = PlaceLabel(content, "0000", engine::Vec2(730.f, y), kText.Sized(16));
    }
    PlaceLabel(content, "今日利润：", engine::Vec2(260.f, 200.f), kText.Sized(26));
    PlaceLabel(content, "今日利润：", engine::Vec2(700.f, 200.f), kText.Sized(26));
    ownProfitLabel = PlaceLabel(content, "99999", engine::Vec2(260.f, 165.f), kText.Sized(26).Color(kRed));
    oppProfitLabel = PlaceLabel(content, "99999", engine::Vec2(700.f, 165.f), kText.Sized(26).Color(kRed));
    ownNameLabel = PlaceLabel(content, "美滋滋", engine::Vec2(330.f, 330.f), kText.Sized(18));
    oppNameLabel = PlaceLabel(content, "美滋滋", engine::Vec2(630.f, 330.f), kText.Sized(18));
    roundScoreLabel = PlaceLabel(content, "本轮积分：0", engine::Vec2(300.f, 100.f), kText.Sized(24));
    // This text is fixed here; Refresh rewrites the round score beside it but not this label.
    promotionScoreLabel = PlaceLabel(content, "晋级积分：12", engine::Vec2(500.f, 100.f), kText.Sized(24));
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    content->addChild(menu, 5);
    if (MyButton* b = MyButton::CIBRect(this, engine::handler(&LadderMatchCurRoundPanel::OnClickRule), "比赛规则", 24)) {
        b->setPosition(760.f, 100.f);
        menu->addChild(b);
    }
    Func::AdjustPos(content, false);
}

MyLabelTTF* LadderMatchCurRoundPanel::GetLabel(int which) const {
    // The order of this table is the meaning of the index: 0 to 2 are the own win, lose and draw
    // counts, 3 to 5 the opponent's, 6 and 7 the profits. An index outside the range gives null,
    // as does any label before Build has run.
    MyLabelTTF* const labels[kLabelCount] = {ownWinLabel,    ownLoseLabel,   ownDrawLabel, oppWinLabel,
                                             oppLoseLabel,   oppDrawLabel,   ownProfitLabel, oppProfitLabel,
                                             roundScoreLabel, roundDatesLabel, ownNameLabel, oppNameLabel};
    return which >= 0 && which < kLabelCount ? labels[which] : nullptr;
}

void LadderMatchCurRoundPanel::OnShow() {
    // Refreshes before the visibility test, so calling OnShow on an open panel updates it without
    // a second fly-in.
    Refresh();
    if (!IsShow()) {
        FlyIn(1, kSideLeft);
        SetShow(true);
    }
}

void LadderMatchCurRoundPanel::OnHide() {
    SetShow(false);
    FlyOut(1, kSideRight);
}

void LadderMatchCurRoundPanel::Refresh() {
    GamePlayer* player = g_pGamePlayer;
    // Before onEnter has built the labels there is nothing to fill, so an early call does nothing.
    if (player == nullptr || roundDatesLabel == nullptr) return;
    const int ownId = OwnPlayerId();
    // Made on the first Refresh and kept afterwards, so the own head is loaded once and not on
    // each call.
    if (avatar == nullptr && ownNameLabel != nullptr) {
        avatar = AvatarLoader::create();
        avatar->Scale2(60.f, 60.f);
        avatar->setPosition(390.f, 380.f);
        // The avatar is added to the panel and not to the content node that Build adjusted, so it
        // needs its own adjustment.
        Func::AdjustPosChild(avatar);
        avatar->SetAliasLabel(ownNameLabel);
        addChild(avatar, 10);
        OptPhile(ownId);
    }
    // Comes before the log checks, so the score and dates are updated even when today's match has
    // no log.
    compete::ShowRoundScoreAndDates(roundScoreLabel, roundDatesLabel, player->GetLadderScore());

    CGFGOppLadderMatchInfoRes* own = player->GetPlayerLadderInfo(ownId);
    LadderLog* today = player->GetMatchLog(Func::GetCurLadderMatchRoundID());
    // Both halves of the log are needed from here on. Without them the counts, profits and
    // opponent keep what they showed before.
    if (own == nullptr || today == nullptr || today->GetMyLog() == nullptr || today->GetOppLog() == nullptr) return;
    SetNum(ownWinLabel, own->GetWinCount());
    SetNum(ownLoseLabel, own->GetLoseCount());
    SetNum(ownDrawLabel, own->GetDrawCount());
    const double ownIncome = today->GetMyLog()->GetIncome();
    ownProfitLabel->SetString(Short(ownIncome).c_str());

    const int oppId = today->GetOppLog()->GetCheckUserID();
    if (oppId == LadderMath::kRobot) {
        LadderMath::Counts_t mine{own->GetWinCount(), own->GetLoseCount(), own->GetDrawCount()};
        // A robot has no record to look up, so its counts are derived from the player's own, and
        // its profit below from the player's income.
        LadderMath::Counts_t robot = LadderMath::RobotCounts(mine);
        SetNum(oppWinLabel, robot.win);
        SetNum(oppLoseLabel, robot.lose);
        SetNum(oppDrawLabel, robot.draw);
        std::string profit;
        Func::formatToE(LadderMath::RobotProfitToday(ownIncome), profit);
        oppProfitLabel->SetString(profit.c_str());
    } else if (oppId >= 1) {
        CGFGOppLadderMatchInfoRes* opp = player->GetPlayerLadderInfo(oppId);
        // Without the opponent's record it is requested and the method stops, so the opponent's
        // head waits too. Another Refresh once the record is there completes the panel; the own
        // side is already up to date by now.
        if (opp == nullptr) {
            player->ReqFGUserLadderMatchInfo(oppId);
            return;
        }
        SetNum(oppWinLabel, opp->GetWinCount());
        SetNum(oppLoseLabel, opp->GetLoseCount());
        SetNum(oppDrawLabel, opp->GetDrawCount());
        oppProfitLabel->SetString(Short(today->GetOppLog()->GetIncome()).c_str());
    }
    // One avatar serves successive opponents: it is created once and then loaded anew when the id
    // changes.
    if (oppAvatar == nullptr) {
        oppAvatar = AvatarLoader::create();
        oppAvatar->Scale2(60.f, 60.f);
        oppAvatar->setPosition(570.f, 380.f);
        Func::AdjustPosChild(oppAvatar);
        oppAvatar->SetAliasLabel(oppNameLabel);
        addChild(oppAvatar, 10);
    }
    // A new day while logged in brings a new opponent: its head replaces
    // the old one, whose pending callback is withdrawn.
    if (oppId != m_iShownOpp) {
        // If opponent 41 gives way to 57, the callback for 41 is withdrawn and its id leaves the
        // list, then 57 becomes the shown id and is asked for. With the same opponent none of this
        // runs, so repeated refreshes do not ask again.
        if (m_iShownOpp > 0 && m_iShownOpp != ownId && g_pPHIManager != nullptr) {
            g_pPHIManager->RemoveCb(m_iShownOpp, this);
            requestedHeadIds.erase(std::remove(requestedHeadIds.begin(), requestedHeadIds.end(), m_iShownOpp),
                                   requestedHeadIds.end());
        }
        // Set before the request, because OnPhileOk drops an answer whose id differs from
        // m_iShownOpp, even one that comes during the call.
        m_iShownOpp = oppId;
        OptPhile(oppId);
    }
}

void LadderMatchCurRoundPanel::OptPhile(int playerId) {
    const int ownId = OwnPlayerId();
    // The own and robot heads return early and never enter requestedHeadIds, as no callback is
    // registered for them.
    if (playerId == ownId) {
        if (avatar == nullptr) return;
        TaviUserInfo_t self;
        if (g_pPHIManager != nullptr && g_pPHIManager->GetSelfMui() != nullptr) self = *g_pPHIManager->GetSelfMui();
        avatar->DoLoad(ownId, self);
        return;
    }
    if (playerId == LadderMath::kRobot) {
        // Takes the current round and the own id, the same pair the log cell passes for its robot
        // heads.
        if (oppAvatar != nullptr) oppAvatar->LoadRobotLadderHead(Func::GetCurLadderMatchRoundID(), ownId);
        return;
    }
    if (g_pPHIManager == nullptr) return;
    // Each id is listed once, however often it is requested, and is listed before the request so
    // that WithdrawHeads covers it.
    if (std::find(requestedHeadIds.begin(), requestedHeadIds.end(), playerId) == requestedHeadIds.end())
        requestedHeadIds.push_back(playerId);
    g_pPHIManager->OptPhile(playerId, this, &LadderMatchCurRoundPanel::OnPhileOk);
}

void LadderMatchCurRoundPanel::OnPhileOk(engine::Node* /*node*/, void* data) {
    auto* phi = static_cast<PHIData*>(data);
    if (phi == nullptr || oppAvatar == nullptr || phi->GetPhile() == nullptr) return;
    const int id = phi->GetPhile()->GetPlayerID();
    // An answer for an earlier opponent may still come in; it must not replace the head now shown.
    if (id != m_iShownOpp) return;
    oppAvatar->DoLoad(id, *phi->GetMui());
}

void LadderMatchCurRoundPanel::OnClickClose(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnHideLadderToday();
}

void LadderMatchCurRoundPanel::OnClickRule(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    // Opens the rules without asking for this panel to be hidden.
    if (MainPanel* root = UiRoot()) root->OnShowLadderRule();
}
