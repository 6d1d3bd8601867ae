/*
 * Queues the steps of a headless social session in one of two shapes: a long played-through chain
 * or a single burst of requests. A step carries a name, an action, a test that tells when the
 * action has taken effect, and a closing action that traces the result or tidies up. The chain
 * goes from alliance to toplist, ladder, fight team, daily city and celebrations, and its order
 * matters, because later steps use panels, boxes and player data that earlier ones left behind.
 * State lives in the global player and main panel, which the lambdas look up afresh when they run.
 */
#include "HostSocialScript.h"

#include "HostSession.h"
#include "data/AllianceMgr.h"
#include "data/GamePlayer.h"
#include "data/LadderLog.h"
#include "data/TopListData.h"
#include "app/Main.h"
#include "ui/MainPanel.h"
#include "ui/alliance/AllianceDetailPanel.h"
#include "ui/alliance/AllianceCreatePanel.h"
#include "ui/alliance/AllianceListUI.h"
#include "ui/alliance/AllianceLogPanel.h"
#include "ui/alliance/AllianceTaskPanel.h"
#include "data/FightGroupMgr.h"
#include "ui/compete/DailyCityPanel.h"
#include "ui/compete/FightGroupPanel.h"
#include "ui/compete/FightGroupTopListPanel.h"
#include "ui/compete/LadderMatchTodayOpponentPanel.h"
#include "ui/compete/WorldCelebrationPanel.h"
#include "zel/control/MyPageList.h"
#include "util/Func.h"
#include "zel/control/MyLabelTTF.h"
#include "ui/common/TabGroup.h"
#include "touch/TouchInjector.h"
#include "ui/TitleInfoPanel.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyInput.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Passed to the HostScript base by the constructor, so the played chain and the settlement burst
// share one value.
const double kStepSeconds = 20.0;

// Reads the global at call time. The lambdas are built before they run, so a pointer fetched while
// building could be out of date by then.
GamePlayer* P() { return g_pGamePlayer; }

// Yields 0 when there is no player or no player information yet, so a caller can't tell those two
// cases apart.
int OwnId() { return P() != nullptr && P()->GetPlayerInfo() != nullptr ? P()->GetPlayerInfo()->GetPlayerID() : 0; }

// Null without a main object. Most step lambdas use the result unchecked and so need the main
// panel to exist by the time they run.
MainPanel* UI() { return g_pMain != nullptr ? g_pMain->GetMainPanel() : nullptr; }

// A screen that exists, shows and has stopped flying.
template <class P>
bool Settled(P* panel) {
    // The null test has to come first, as the other three calls go through the pointer. A visible
    // panel that is still running an action counts as not settled, so a tap doesn't land on a
    // moving screen.
    return panel != nullptr && panel->isVisible() && panel->IsShow() && panel->getNumberOfRunningActions() == 0;
}

// Presses the button of the caption under the node, as its tap would;
// false when none shows or it is disabled.
bool TapCaption(engine::Node* under, const char* caption) {
    // The button is looked up by its exact caption, so a changed text in the interface makes the
    // tap return false. The press goes straight through activate() and involves no touch position.
    MyButton* button = FindButton(under, caption);
    if (button == nullptr || !button->isEnabled()) return false;
    button->activate();
    return true;
}

// The box on display, or null when there is no main object, no box manager or nothing shown. The
// steps use it both to find buttons to press and to tell whether a box is still open.
engine::Node* ShownBox() {
    MyMsgBox* box = g_pMain != nullptr ? g_pMain->GetMbx() : nullptr;
    return box != nullptr ? box->GetShownNode() : nullptr;
}

// Today's ladder opponent in the log; 0 when none.
int TodaysOpponent() {
    // Looks the log up under the current round's id. The result has three ranges: above 0 a real
    // company, -1 a robot, and 0 when the player, the round's log or its opponent entry is absent.
    LadderLog* log = P() != nullptr ? P()->GetMatchLog(Func::GetCurLadderMatchRoundID()) : nullptr;
    return log != nullptr && log->GetOppLog() != nullptr ? log->GetOppLog()->GetCheckUserID() : 0;
}

// Counts the entries that hold data, not the size of the vector. A cache of 100 slots with the
// first ten loaded gives 10.
int FilledSlots(std::vector<TopListData*>& cache) {
    int n = 0;
    for (TopListData* item : cache) n += item != nullptr ? 1 : 0;
    return n;
}

}  // namespace

// Construction sends nothing; it queues steps whose lambdas run later. The flag picks exactly one
// of the two builders, so a settlement session has none of the played steps.
HostSocialScript::HostSocialScript(HostSession& session, bool settlement)
    : HostScript(session, "social", "no player for the alliance script", kStepSeconds) {
    if (settlement) BuildSettlement();
    else BuildPlay();
}

// Builds the played chain. Anything a lambda needs from this function is captured by value,
// because the locals are gone when the steps run.
void HostSocialScript::BuildPlay() {
    // Fetches the manager at each call. The closure is empty, so capturing it by copy costs
    // nothing and keeps no pointer.
    auto mgr = [] { return P()->GetAllianceMgr(); };
    // With no box on display the tap finds nothing, no refusal is traced and the test passes at
    // once, so the step suits sessions with and without an invitation.
    steps_.push_back({"invitation",
                      [this] {
                          // The server's invitation box is answered first: it masks the HUD.
                          if (TapCaption(ShownBox(), "拒绝")) session_.trace("alliance: invitation refused");
                      },
                      [] { return ShownBox() == nullptr; }, [] {}});
    steps_.push_back({"alliance list",
                      [] {
                          // The HUD's alliance button: without an alliance the list opens.
                          MyButton* hud = g_pTitleInfoPanel != nullptr
                                              ? g_pTitleInfoPanel->GetButton(TitleInfoPanel::kBtnAlliance)
                                              : nullptr;
                          // The button may exist while a parent hides it, hence the test over the
                          // whole tree. When it can't be tapped, the panel's click handler is
                          // called directly and leads to the same list.
                          if (hud != nullptr && hud->isVisibleInTree()) {
                              engine::tapNode(hud);
                          } else if (g_pTitleInfoPanel != nullptr) {
                              // The HUD shows its menu row in the station mode only.
                              g_pTitleInfoPanel->OnClickAlliance(nullptr);
                          }
                      },
                      [] { return Settled(UI()->GetallianceListUI()); },
                      [this, mgr] {
                          session_.trace("alliance: no alliance yet, the list shows %d alliances",
                                         mgr()->GetAlRes() != nullptr ? mgr()->GetAlRes()->GetAllNumber() : 0);
                      }});
    // Waits for two things: the list must be gone and the form must stand still. The next step
    // types into the form without checking the pointer and relies on this.
    steps_.push_back({"creation form",
                      [] { TapCaption(UI()->GetallianceListUI(), "创建联盟"); },
                      [] { return UI()->GetallianceListUI() == nullptr && Settled(UI()->GetAllianceCreatePanel()); },
                      [] {}});
    steps_.push_back({"create an alliance",
                      [] {
                          // Fills in the form before pressing its button, then answers the
                          // question box in the same action. That works because the box is already
                          // up when the first tap returns; the second tap looks for it just once.
                          AllianceCreatePanel* form = UI()->GetAllianceCreatePanel();
                          form->GetNameInput()->setContentStr("主机联盟");
                          form->GetDescInput()->setContentStr("一起跑火车");
                          // Index 1 is the second radio button, counting from 0.
                          form->GetRadios()->GetUp(1)->activate();
                          TapCaption(form, "创建联盟");
                          TapCaption(ShownBox(), "是");
                      },
                      [mgr] {
                          // All three must hold: the alliance data has arrived, the request is no
                          // longer pending, and the box with the confirm button is up. The next
                          // step starts by pressing that button, so finishing before the box
                          // appears would leave it on the screen.
                          return mgr()->GetAin() != nullptr && P()->__fReq("CreateAlliedReq") == nullptr &&
                                 FindButton(ShownBox(), "确定") != nullptr;
                      },
                      [this, mgr] {
                          CGAlliedInfoNotice* info = mgr()->GetAin();
                          session_.trace("alliance: created %s (id %d), %d of %d members, leader %s",
                                         info->GetAlliedName().c_str(), info->GetAlliedID(), info->GetCurMember(),
                                         info->GetMaxMember(), mgr()->GetIsLeader() ? "yes" : "no");
                      }});
    // Confirming the box from the creation step makes way for the alliance window. The test also
    // waits for the form to be gone, so that the two don't overlap.
    steps_.push_back({"alliance window",
                      [] { TapCaption(ShownBox(), "确定"); },
                      [] { return UI()->GetAllianceCreatePanel() == nullptr && Settled(UI()->GetallianceDetailPanel()); },
                      [this, mgr] {
                          AllianceDetailPanel* window = UI()->GetallianceDetailPanel();
                          // The cast keeps the applicant count in 0 to 65535 before it is printed
                          // with %d; a signed -1 would show as 65535. The disband button serves as
                          // the sign that the window treats the player as leader.
                          session_.trace("alliance: the window shows %s, %d applicants, %s",
                                         mgr()->GetAin()->GetAlliedName().c_str(),
                                         static_cast<unsigned short>(mgr()->GetAin()->GetApplicantNum()),
                                         FindButton(window, "解散联盟") != nullptr ? "the leader may disband it"
                                                                                   : "no disband button");
                      }});
    steps_.push_back({"member pages",
                      [] {
                          // The window's page and the running view's page in flight together.
                          P()->ReqAlliiedMemberList(1, false);
                          // The second argument decides which pending key the request is filed
                          // under. With separate keys the same page can be asked twice at once
                          // without one request displacing the other.
                          P()->ReqAlliiedMemberList(1, true);
                      },
                      [mgr] {
                          // Both keys must have cleared. Looking at the window's key alone could
                          // end the step while the running view's answer is still on its way.
                          return mgr()->GetAmlRes() != nullptr && P()->__fReq("AlliedMemberListReq") == nullptr &&
                                 P()->__fReq("AlliedMemberListReq_callByRunScene") == nullptr;
                      },
                      [this, mgr] {
                          // Reads the window's page after both answers are in, so the trace shows
                          // that the later one left page number and members in place.
                          session_.trace("alliance: member page %d (%zu members) reached the window, the running "
                                         "view's page came back after it",
                                         mgr()->GetAmlPage(), mgr()->GetAmlVec().size());
                      }});
    // The window's data tabs, each asked by its toggle and shown from its answer.
    struct Tab_t {
        const char* caption;
        const char* key;
    };
    // Pairs each tab's caption with the key its request is pending under. The loop queues one step
    // per pair, in this order, and the donation tab stays open last.
    for (const Tab_t& tab : {Tab_t{"淘汰赛", "GetAllianceMatchLog"}, Tab_t{"争夺赛", "CGAllianceStationFightMyInfoReq"},
                             Tab_t{"商店", "CGAllianceStoreGoodsReq"}, Tab_t{"捐献", "CGAllianceDonateReq"}}) {
        // Copied into strings for the lambdas, since the loop's element no longer exists when the
        // step runs.
        const std::string caption = tab.caption;
        const std::string key = tab.key;
        // The tap must file its request before the test first runs, because a missing key reads as
        // answered. An open box also holds the step back, so a tab that answers with a message
        // doesn't pass.
        steps_.push_back({"alliance tab",
                          [caption] {
                              AllianceDetailPanel* window = UI()->GetallianceDetailPanel();
                              TapCaption(window != nullptr ? window->GetTabs() : nullptr, caption.c_str());
                          },
                          [key] { return P()->__fReq(key.c_str()) == nullptr && ShownBox() == nullptr; },
                          [this, caption] {
                              AllianceDetailPanel* w = UI()->GetallianceDetailPanel();
                              MyPageList* list = w->GetCurrentPageList();
                              // The donation tab is reported by its two labels, the other three
                              // tabs by the length of their list.
                              if (caption == "捐献") {
                                  session_.trace("alliance: the donation tab shows %s, %s",
                                                 w->GetRemainingLabel()->GetString(),
                                                 w->GetActivityLabel()->GetString());
                              } else {
                                  // -1 means the tab has no list at all, while 0 means a list
                                  // without entries.
                                  session_.trace("alliance: the %s tab lists %d", caption.c_str(),
                                                 list != nullptr ? list->GetItemNum() : -1);
                              }
                          }});
    }
    // The panel alone isn't enough: its award log must have arrived too, as the closing action
    // counts the entries. It then hides the panel, so the next step starts without it.
    steps_.push_back({"alliance records",
                      [] { UI()->OnShowAllianceLogPanel(); },
                      [] {
                          AllianceLogPanel* log = UI()->getAllianceLogPanel();
                          return log != nullptr && log->GetAwardLog() != nullptr && ShownBox() == nullptr;
                      },
                      [this] {
                          session_.trace("alliance: the records show %zu hand-outs",
                                         UI()->getAllianceLogPanel()->GetAwardItems().size());
                          UI()->OnHideAllianceLogPanel();
                      }});
    // Here the request itself is sent, not a show call, and the step waits until the panel exists
    // and holds its information. The closing action reads the tab and energy first and hides the
    // panel afterwards.
    steps_.push_back({"alliance activities",
                      [] { P()->reqAllianceTaskInfo(); },
                      [] {
                          AllianceTaskPanel* task = UI()->getAllianceTaskPanel();
                          return task != nullptr && task->GetInfo() != nullptr && ShownBox() == nullptr;
                      },
                      [this] {
                          AllianceTaskPanel* task = UI()->getAllianceTaskPanel();
                          session_.trace("alliance: the activities open on tab %d, energy %s", task->GetCurTab(),
                                         task->GetEnergyLabel()->GetString());
                          UI()->OnHideAllianceTaskPanel();
                      }});
    // Pages count from 0 and ten filled slots mark the first one as loaded. Nothing is traced
    // here; the next step reports on both pages.
    steps_.push_back({"toplist page 0",
                      [] { P()->ReqWeeklyIncomeToplistBeginner(0); },
                      [] { return FilledSlots(P()->GetWeeklyIncomeToplistBeginner()) >= 10; }, [] {}});
    // The threshold is 20 because the first ten slots must survive the second answer. If page 1
    // replaced page 0, the count would stay at 10 and the step would not complete.
    steps_.push_back({"toplist page 1",
                      [] { P()->ReqWeeklyIncomeToplistBeginner(1); },
                      [] { return FilledSlots(P()->GetWeeklyIncomeToplistBeginner()) >= 20; },
                      [this] {
                          std::vector<TopListData*>& cache = P()->GetWeeklyIncomeToplistBeginner();
                          // The unchecked cast relies on this cache holding beginner elements.
                          // Slot 0 is rank 1 and came with page 0, so reading it here shows that
                          // the earlier page is still there.
                          auto* first = static_cast<CGWeeklyIncomeToplistBeginnerElement*>(cache[0]->GetData());
                          session_.trace("toplist: %d of %zu ranks cached; page 0 read back from the cache, rank 1 "
                                         "is company %d",
                                         FilledSlots(cache), cache.size(), first->GetPlayerID());
                      }});
    // Files the player's own ladder record under the own id. The sign-up step below reads the same
    // record to see whether the player has joined.
    steps_.push_back({"ladder information",
                      [] { P()->ReqFGUserLadderMatchInfo(OwnId()); },
                      [] { return P()->GetPlayerLadderInfo(OwnId()) != nullptr; }, [] {}});
    // Has to stay ahead of the sign-up step: the case played is asking for auto sign-up while not
    // yet signed up. State 0 is the off state the step expects to end in.
    steps_.push_back({"refused auto sign-up",
                      [] { P()->ReqAutoSignUp(1); },
                      [] { return P()->getAutoSignUpState() == 0; },
                      [this] { session_.trace("ladder: auto sign-up refused before signing up, turned back off"); }});
    steps_.push_back({"ladder sign-up",
                      [] { P()->ReqFGSignUpLadderMatch(); },
                      [] {
                          // The record already exists from the earlier step, so its presence
                          // proves nothing here. The join flag must have turned to 1 and the
                          // request must be gone.
                          CGFGOppLadderMatchInfoRes* own = P()->GetPlayerLadderInfo(OwnId());
                          return own != nullptr && own->GetIsJoin() == 1 &&
                                 P()->__fReq("FGSignUpLadderMatchReq") == nullptr;
                      },
                      [this] {
                          session_.trace("ladder: signed up, class %d, score %d",
                                         P()->GetPlayerLadderInfo(OwnId())->GetMatchClass(), P()->GetLadderScore());
                      }});
    // The week's log: a real opponent today, a robot, a round without one.
    steps_.push_back({"ladder log",
                      [] { P()->ReqFGUserLadderMatchInfoLog(); },
                      [] { return TodaysOpponent() > 0; },
                      [this] {
                          // Every logged round is counted as robot, no opponent or company. For
                          // opponents 20007, -1 and a missing entry, the trace gives 3 rounds, 1
                          // robot and 1 without an opponent.
                          int robots = 0, none = 0;
                          for (LadderLog* log : P()->GetMatchLogVec()) {
                              // -2 is a local mark for a round without an opponent entry. It must
                              // differ from -1, which the log itself uses for a robot.
                              const int opp = log->GetOppLog() != nullptr ? log->GetOppLog()->GetCheckUserID() : -2;
                              robots += opp == -1 ? 1 : 0;
                              none += opp == -2 ? 1 : 0;
                          }
                          session_.trace("ladder: %zu rounds logged, %d against a robot, %d without an opponent, "
                                         "today against company %d",
                                         P()->GetMatchLogVec().size(), robots, none, TodaysOpponent());
                      }});
    // Needs the ladder log from the step before, as the opponent's id comes from it. That step
    // ended on an id above 0, so neither a robot nor an empty round is asked for here.
    steps_.push_back({"opponent's record",
                      [] { P()->ReqFGUserLadderMatchInfo(TodaysOpponent()); },
                      [] { return P()->GetPlayerLadderInfo(TodaysOpponent()) != nullptr; }, [] {}});
    // The last card of the start-up chain: today's opponent (the first time in a round).
    steps_.push_back({"today's opponent",
                      [] {
                          // Calls the show method directly, so the card comes up at this point of
                          // the chain without a tap.
                          if (UI() != nullptr) UI()->OnShowTodayOpponentOrTodayMatch();
                      },
                      [] {
                          LadderMatchTodayOpponentPanel* card = UI() != nullptr ? UI()->GetLadderTodayOpponentPanel()
                                                                                 : nullptr;
                          // A lighter test than Settled: the closing action merely reads two
                          // labels and taps nothing, so the card may still be moving.
                          return card != nullptr && card->IsShow();
                      },
                      [this] {
                          LadderMatchTodayOpponentPanel* card = UI()->GetLadderTodayOpponentPanel();
                          session_.trace("ladder: today's opponent card shows wins %s, %s",
                                         card->GetWinLabel()->GetString(), card->GetWinRateLabel()->GetString());
                      }});
    // The fight teams from the HUD: the ranking without a team, a new
    // team, an invited company joining; then the daily city and the
    // celebrations.
    auto team = [] { return P()->GetFightGroupMgr()->getFightGroupInfoNotice(); };
    steps_.push_back({"fight-team ranking",
                      [] {
                          if (g_pTitleInfoPanel != nullptr) g_pTitleInfoPanel->OnClickFightGroup(nullptr);
                      },
                      [] {
                          // Waits for the visible panel, the ranking data and the cleared request,
                          // since the trace reads the team total from the answer without a null
                          // check.
                          FightGroupTopListPanel* p = UI()->getFightGroupTopListPanel();
                          return p != nullptr && p->isVisible() && P()->GetFightGroupMgr()->haveTopListData() &&
                                 P()->__fReq("CGFightGroupGetListReq") == nullptr;
                      },
                      [this] {
                          session_.trace("fight team: no team yet, the ranking shows %d teams",
                                         P()->GetFightGroupMgr()->getFightGroupGetListRes()->GetAllNumber());
                      }});
    steps_.push_back({"create a fight team",
                      [] {
                          FightGroupTopListPanel* p = UI()->getFightGroupTopListPanel();
                          TapCaption(p, "创建战队");
                          // The name input is reached through the ranking panel once the create
                          // button has been pressed, so it is fetched after that tap and checked
                          // for null. The name must be in place before the box is confirmed.
                          if (p->GetNameInput() != nullptr) p->GetNameInput()->setContentStr("主机队");
                          TapCaption(ShownBox(), "确定");
                      },
                      [team] {
                          // The notice proves that the team exists, the window that it is on
                          // screen. The next step types into this window.
                          FightGroupPanel* w = UI()->getFightGroupPanel();
                          return team() != nullptr && w != nullptr && w->isVisible();
                      },
                      [this, team] {
                          session_.trace("fight team: created %s, leader %s", team()->GetFname().c_str(),
                                         P()->GetFightGroupMgr()->getIsLeader() ? "yes" : "no");
                          // The ranking is closed after the new team has been traced, leaving the
                          // team window for the invitation.
                          UI()->OnHideFightGroupTopListPanel();
                      }});
    // Enters the company id as text, then waits for the same number, 20005, in the team's second
    // place. The step also waits for a box, which it leaves open; the daily city step closes it.
    steps_.push_back({"invite to the fight team",
                      [] {
                          FightGroupPanel* w = UI()->getFightGroupPanel();
                          w->GetInviteInput()->setContentStr("20005");
                          TapCaption(w, "邀请");
                      },
                      [team] { return team()->GetPlayerID2() == 20005 && ShownBox() != nullptr; },
                      [this, team] {
                          // The invite button doubles as the sign of a free place: enabled means
                          // another company fits, disabled means the team is full.
                          session_.trace("fight team: company %d joined, %s", team()->GetPlayerID2(),
                                         UI()->getFightGroupPanel()->GetInviteButton()->isEnabled()
                                             ? "one place left"
                                             : "full");
                      }});
    steps_.push_back({"daily city",
                      [] {
                          // The tap sits in the loop condition, so the body is empty. It confirms
                          // stacked boxes until a tap fails and stops after four at the latest;
                          // with two boxes open, the third try ends it.
                          for (int i = 0; i < 4 && TapCaption(ShownBox(), "确定"); ++i) {
                          }
                          // Hides the team window before the daily city is opened, so the one
                          // doesn't lie over the other.
                          UI()->OnHideFightGroupPanel();
                          if (g_pTitleInfoPanel != nullptr) g_pTitleInfoPanel->onClickDailyNews(nullptr);
                      },
                      [] { return Settled(UI()->getDailyCityPanel()); },
                      [this] {
                          DailyCityPanel* p = UI()->getDailyCityPanel();
                          session_.trace("daily city: %s, %s", p->GetTaskLabel()->GetString(),
                                         p->GetProgressLabel()->GetString());
                          UI()->onHideDailyCity();
                      }});
    // The daily city was hidden by the step before. The test asks for a settled panel and a
    // cleared number request, so the labels and the goods count are read after the answer.
    steps_.push_back({"celebrations",
                      [] {
                          if (g_pTitleInfoPanel != nullptr) g_pTitleInfoPanel->OnWorldCelebration(nullptr);
                      },
                      [] {
                          WorldCelebrationPanel* p = UI()->GetWorldCelebrationPanel();
                          return Settled(p) && P()->__fReq("CGWorldCeleNumReq") == nullptr;
                      },
                      [this] {
                          WorldCelebrationPanel* p = UI()->GetWorldCelebrationPanel();
                          session_.trace("celebrations: %s, %s, %d goods", p->GetPeriodLabel()->GetString(),
                                         p->GetWorldScoreLabel()->GetString(), p->GetWorldList()->GetItemNum());
                          UI()->HideWorldCelebrationPanel();
                      }});
}

// Queues a single step that sends the alliance requests back to back, to show how many of them the
// player keeps pending. Nothing is tapped and no window is needed.
void HostSocialScript::BuildSettlement() {
    steps_.push_back({"settlement window",
                      [this] {
                          // Read once and copied into the senders that need it, so the requests
                          // naming the own company agree on the id.
                          const int own = OwnId();
                          // Deferred calls in a list, so that the number asked comes from the list
                          // itself. A request added here is counted without touching the trace.
                          const std::vector<std::function<void()>> senders = {
                              [=] { P()->ReqAlliedInfo(own); },
                              [=] { P()->ReqAlliedList(1); },
                              [=] { P()->ReqAlliedFind("联盟"); },
                              [=] { P()->ReqAlliedApplicantList(1); },
                              [=] { P()->ReqAlliiedMemberList(1, false); },
                              [=] { P()->ReqAlliiedMemberList(1, true); },
                              [=] { P()->ReqCreateAlliance("主机联盟", "一起跑火车", 20); },
                              [=] { P()->ReqJoinToAllied(1); },
                              [=] { P()->ReqCancelJoin(1); },
                              [=] { P()->ReqAlliedApproval(1); },
                              [=] { P()->ReqRefusedApplicant(1); },
                              [=] { P()->ReqImproveAllied(30); },
                              [=] { P()->ReqAlliedDisband(); },
                              [=] { P()->ReqAlliedRemoveMember(own); },
                              [=] { P()->ReqAlliedUpdateAnn("a"); },
                              [=] { P()->ReqAlliedUpdateDesc("d"); },
                              [=] { P()->ReqAlliedInvitedToJoin(1); },
                              [=] { P()->ReqAlliedInviteAccept(1, own); },
                              [=] { P()->ReqAlliedInviteRefused(1, own); },
                              [=] { P()->ReqAlliedPayMgrFee(1); },
                              [=] { P()->ReqAlliedUpdateRecruitStatusReq(1); },
                              [=] { P()->ReqSetAllianceMgr(1); },
                              [=] { P()->ReqChgAllianceOwner(1); },
                              [=] { P()->ReqGiveAwardToSomeone(1, 1); },
                              [=] { P()->ReqGetAllianceAward(); },
                              [=] { P()->ReqGetAllianceMatchLog(); },
                              [=] { P()->ReqGetMyAllianceMatch(); },
                              [=] { P()->ReqSetAllianceMatchBets(10); },
                              [=] { P()->reqAllianceStationFightMyInfo(); },
                              [=] { P()->reqAllianceStoreGoods(); },
                              [=] { P()->reqAllianceDonate(); },
                              [=] { P()->reqAllianceMemberDonate(1); },
                              [=] { P()->reqAllianceTaskInfo(); },
                              [=] { P()->reqAllianceSendAwardLog(); },
                              [=] { P()->reqAllianceStoreBuyLog(1); },
                          };
                          // Taken before the first send, so requests already pending don't count.
                          // With 2 pending before and 37 after the 35 sends, the trace reports 35
                          // kept; a request that replaced another under the same key would lower
                          // that.
                          const size_t before = P()->PendingCount();
                          for (const auto& send : senders) send();
                          // Runs right after the sends and in the same action. The step's test is
                          // simply true, so it doesn't wait for answers.
                          session_.trace("settlement: %zu alliance requests asked, %zu kept pending",
                                         senders.size(), P()->PendingCount() - before);
                      },
                      [] { return true; }, [] {}});
}

