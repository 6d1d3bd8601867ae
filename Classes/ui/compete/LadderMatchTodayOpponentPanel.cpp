/*
 * Shows who the player meets in the current ladder round, with that opponent's record and warning
 * badges. Refresh finds the opponent's id in today's match log, then looks up the ladder info for
 * it; if that is missing it asks the server and stops, so a later Refresh has to finish the job.
 * The head comes by a second route: it is asked from g_pPHIManager once and arrives in OnPhileOk.
 * That pending callback is why the destructor has to sign off.
 */
#include "ui/compete/LadderMatchTodayOpponentPanel.h"

#include <cstdio>

#include "app/Globals.h"
#include "app/Main.h"
#include "data/GamePlayer.h"
#include "data/LadderLog.h"
#include "data/PHIData.h"
#include "data/PHIManager.h"
#include "sprites/Sprite.h"
#include "ui/MainPanel.h"
#include "ui/common/LabelLook.h"
#include "ui/common/ScreenFrame.h"
#include "ui/compete/CompeteUi.h"
#include "ui/compete/LadderMath.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/AvatarLoader.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Black text unless a colour is given.
const LabelLook kText = LabelLook().Color(engine::Color3B(0, 0, 0));

// Gives 0 while there is no player object or no player info.
int OwnPlayerId() {
    CGPlayerInfoNotice* info = g_pGamePlayer != nullptr ? g_pGamePlayer->GetPlayerInfo() : nullptr;
    return info != nullptr ? info->GetPlayerID() : 0;
}

// Pads with zeros to at least four digits: 7 gives "0007", while 12345 keeps all five. Sixteen
// bytes hold any 32-bit int with its sign and end mark.
void Four(MyLabelTTF* label, int v) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d", v);
    if (label != nullptr) label->SetString(text);
}

// Badges start hidden, so none shows until Refresh has figures to judge by. The result can be
// null, hence the checks before each use.
engine::Sprite* Badge(engine::Node* parent, const char* frame, const engine::Vec2& pos, float scale) {
    engine::Sprite* s = compete::Picture(parent, frame, pos, 20);
    if (s != nullptr) {
        s->setScale(scale);
        s->setVisible(false);
    }
    return s;
}

}  // namespace

LadderMatchTodayOpponentPanel* LadderMatchTodayOpponentPanel::create() {
    return engine::createObject<LadderMatchTodayOpponentPanel>();
}

LadderMatchTodayOpponentPanel::~LadderMatchTodayOpponentPanel() {
    // Withdraws the head callback, since the manager would otherwise hold a pointer to a destroyed
    // panel. An id of 0 means no head was ever asked.
    if (m_iHeadId != 0 && g_pPHIManager != nullptr) g_pPHIManager->RemoveCb(m_iHeadId, this);
}

bool LadderMatchTodayOpponentPanel::init() {
    if (!FlyPanel::init()) return false;
    setName("LadderMatchTodayOpponentPanel");
    return true;
}

void LadderMatchTodayOpponentPanel::onEnter() {
    FlyPanel::onEnter();
    // winLabel doubles as the mark that the nodes are built, so entering the scene again adds
    // nothing.
    if (winLabel != nullptr) return;
    engine::Node* content = engine::Node::create();
    addChild(content);
    ScreenFrame* frame = ScreenFrame::create("今日对手", engine::Vec2(890.f, 580.f));
    frame->SetOnClose(this, &LadderMatchTodayOpponentPanel::OnClickClose);
    content->addChild(frame, -1);
    compete::Picture(content, "gongsibaobiao_background.png", engine::Vec2(480.f, 300.f));
    compete::Picture(content, "baobiao.png", engine::Vec2(480.f, 300.f));
    compete::Picture(content, "image_frame.png", engine::Vec2(300.f, 300.f), 10);
    decisiveBadge = Badge(content, "tiantisai_juezhan.png", engine::Vec2(430.f, 440.f), 1.f);
    keepClassBadge = Badge(content, "tiantisai_baoji.png", engine::Vec2(530.f, 440.f), 1.f);
    // This badge and the next share one place, so at most one of them may be visible; Refresh
    // hides the one whenever it shows the other.
    dangerBadge = Badge(content, "tiantisai_weixian.png", engine::Vec2(380.f, 390.f), 1.5f);
    strongBadge = Badge(content, "tiantisai_qiangjin.png", engine::Vec2(380.f, 390.f), 1.5f);
    PlaceLabel(content, "昵称:", engine::Vec2(520.f, 380.f), kText.Sized(30));
    oppNameLabel = PlaceLabel(content, "美滋滋美滋滋美滋滋", engine::Vec2(690.f, 380.f), kText.Sized(30));
    const char* captions[3] = {"胜:", "败:", "平:"};
    // Pointers to the member labels, in the order of the captions, let one loop fill all three.
    // The rows come out at y 320, 275 and 230.
    MyLabelTTF** labels[3] = {&winLabel, &loseLabel, &drawLabel};
    for (int i = 0; i < 3; ++i) {
        PlaceLabel(content, captions[i], engine::Vec2(520.f, 320.f - 45.f * i), kText.Sized(30));
        *labels[i] = PlaceLabel(content, "0000", engine::Vec2(600.f, 320.f - 45.f * i), kText.Sized(30));
    }
    winRateLabel = PlaceLabel(content, "胜率：65.8%", engine::Vec2(620.f, 160.f), kText.Sized(36));
    Func::AdjustPos(content, false);
}

void LadderMatchTodayOpponentPanel::OnShow() {
    Refresh();
    if (!IsShow()) {
        FlyIn(1, kSideLeft);
        SetShow(true);
    }
}

void LadderMatchTodayOpponentPanel::OnHide() {
    SetShow(false);
    FlyOut(1, kSideRight);
}

// Leaves early, with the panel as it was, unless the own ladder info and both sides of today's log
// entry are there.
void LadderMatchTodayOpponentPanel::Refresh() {
    GamePlayer* player = g_pGamePlayer;
    if (player == nullptr || winLabel == nullptr) return;
    CGFGOppLadderMatchInfoRes* own = player->GetPlayerLadderInfo(OwnPlayerId());
    LadderLog* today = player->GetMatchLog(Func::GetCurLadderMatchRoundID());
    if (own == nullptr || today == nullptr || today->GetMyLog() == nullptr || today->GetOppLog() == nullptr) return;
    const int oppId = today->GetOppLog()->GetCheckUserID();
    // Ids from 1 up are players, whose ladder info can be looked up by id.
    if (oppId >= 1) {
        CGFGOppLadderMatchInfoRes* opp = player->GetPlayerLadderInfo(oppId);
        if (opp == nullptr) {
            // Nothing below runs in this case, the head included, until Refresh is called again
            // with the info present.
            player->ReqFGUserLadderMatchInfo(oppId);
            return;
        }
        LadderMath::Counts_t c{opp->GetWinCount(), opp->GetLoseCount(), opp->GetDrawCount()};
        Four(winLabel, c.win);
        Four(loseLabel, c.lose);
        Four(drawLabel, c.draw);
        winRateLabel->SetString(LadderMath::WinRateText(c).c_str());
        // The rate is in tenths of a percent, so the limits are 60% and 50%. Seven wins in 11
        // games give 636 and the danger badge; six in 10 give exactly 600, which is not above the
        // limit, and the strong badge.
        const int tenths = LadderMath::WinRateTenths(c);
        if (tenths > 600) {
            if (dangerBadge != nullptr) dangerBadge->setVisible(true);
            if (strongBadge != nullptr) strongBadge->setVisible(false);
        } else if (tenths > 500) {
            if (strongBadge != nullptr) strongBadge->setVisible(true);
            if (dangerBadge != nullptr) dangerBadge->setVisible(false);
        }
        // These two badges judge the player's own score, not the opponent's. On a Sunday (weekday
        // 0) a score of 4 shows the keep-class badge, and a score of 10 shows the decisive one on
        // any day.
        const int score = player->GetLadderScore();
        const int weekday = LadderMath::WeekdayCst(Func::GetServerTm());
        if (keepClassBadge != nullptr) keepClassBadge->setVisible(LadderMath::KeepClassBadge(weekday, score));
        if (decisiveBadge != nullptr) decisiveBadge->setVisible(LadderMath::DecisiveBadge(score));
    }
    // Head and callback are set up only once, on the first Refresh that gets this far.
    if (oppAvatar == nullptr) {
        oppAvatar = AvatarLoader::create();
        oppAvatar->Scale2(220.f, 220.f);
        oppAvatar->setPosition(300.f, 300.f);
        // The head hangs on the panel itself and not on the content node that onEnter adjusted, so
        // it needs its own adjustment.
        Func::AdjustPosChild(oppAvatar);
        // Refresh never writes the opponent's name; the loader is given the label for it.
        oppAvatar->SetAliasLabel(oppNameLabel);
        addChild(oppAvatar, 15);
        if (g_pPHIManager != nullptr) {
            // Stored before the request goes out, so the destructor knows which id to withdraw.
            m_iHeadId = oppId;
            g_pPHIManager->OptPhile(oppId, this, &LadderMatchTodayOpponentPanel::OnPhileOk);
        }
    }
}

// Answers the request made in Refresh. The data comes untyped and must be a PHIData; an answer
// without head data leaves the picture as it is.
void LadderMatchTodayOpponentPanel::OnPhileOk(engine::Node* /*node*/, void* data) {
    auto* phi = static_cast<PHIData*>(data);
    if (phi == nullptr || oppAvatar == nullptr || phi->GetPhile() == nullptr) return;
    oppAvatar->DoLoad(phi->GetPhile()->GetPlayerID(), *phi->GetMui());
}

void LadderMatchTodayOpponentPanel::OnClickClose(engine::Ref* /*sender*/) {
    // The frame's close button has played the close sound.
    SoundFactory::OnBtnClick();
    MainPanel* root = UiRoot();
    if (root != nullptr) root->OnHideLadderTodayOpponent();
}
