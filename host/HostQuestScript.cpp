/*
 * Queues the steps that walk a headless player through a train's achievement bonus, a finished
 * daily mission, the start-up windows, the HUD screens and the achievement hall. The constructor
 * fills the step list, and the base class then plays it in that order, one step at a time. The
 * order matters: the screens come first because later steps use the UI root without a check, and
 * the mission id found by one step's report is sent by the next step's start. Several reports also
 * press a button or close a window whose effect the following step waits for.
 */
#include "HostQuestScript.h"

#include <vector>

#include "HostSession.h"
#include "app/Globals.h"
#include "data/AwardData.h"
#include "data/GamePlayer.h"
#include "data/LotteryData.h"
#include "data/QuestDefine.h"
#include "data/TrainData.h"
#include "static/StaticMgr.h"
#include "data/PlayerScreens.h"
#include "ui/MainPanel.h"
#include "touch/TouchInjector.h"
#include "ui/TitleInfoPanel.h"
#include "ui/shop/AchieveTrainPanel.h"
#include "ui/shop/AwardTipsListUI.h"
#include "ui/shop/BuyGiftPanel.h"
#include "ui/shop/LotteryPanel.h"
#include "ui/shop/QuestPanel.h"
#include "ui/shop/TaskPanel.h"
#include "ui/shop/WelfareMainPanel.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Time one step may wait for its answer, counted on the session's frame clock. The base class
// fails the whole session when it runs out.
const double kStepSeconds = 20.0;

// Used without a null check in the steps: HostScript::Step ends the script before running any
// callback once the global player is gone.
GamePlayer* P() { return g_pGamePlayer; }

// Null while there is no UI root, and the callers also treat a null or hidden list as "nothing
// shown".
AwardTipsListUI* Tips() {
    MainPanel* panel = UiRoot();
    return panel != nullptr ? panel->GetawardTipsListUi() : nullptr;
}

// The first train whose speed carries an achievement bonus, or null.
TrainData* BonusTrain() {
    // A train without its static row is passed over, because the report prints the row's name and
    // series.
    for (TrainData* t : P()->GetTrainDataArray())
        if (t->GetStb() != nullptr && t->GetTrainSpeedAchieve() > 0) return t;
    return nullptr;
}

// Looked up again at each call, so no step keeps a pointer to a root or window that may have
// closed between frames.
MainPanel* Root() { return UiRoot(); }

// Null both without a UI root and while the window is closed; the ladder card step relies on the
// latter to see that the window has gone.
WelfareMainPanel* Welfare() { return Root() != nullptr ? Root()->GetWelfarePanel() : nullptr; }

// Null until the lottery screen is open, which is what the lottery steps test first.
LotteryPanel* Lottery() { return Root() != nullptr ? Root()->GetLotteryPanel() : nullptr; }

// A HUD button as a player taps it; the panel's opener when the HUD does not
// show it in the mode the session is in.
void TapHud(TitleInfoPanel::Btn role, void (*fallback)(MainPanel*)) {
    // The HUD may not exist yet or may lack this button, and then the opener alone does the work.
    MyButton* b = g_pTitleInfoPanel != nullptr ? g_pTitleInfoPanel->GetButton(role) : nullptr;
    bool shown = b != nullptr && b->isEnabled();
    // A button can be visible itself and still sit under a hidden parent, so the walk goes up to
    // the root and stops at the first hidden node.
    for (engine::Node* n = b; shown && n != nullptr; n = n->getParent()) shown = n->isVisible();
    // A tap lands only where nothing covers the button; the opener is the
    // button's own call.
    if (shown) (void)engine::tapNode(b);
    // Runs with or without the tap above, so the step does not depend on the tap having landed.
    if (Root() != nullptr) fallback(Root());
}

// Turns a missing label or text into "", since the result goes straight into a %s of the trace.
const char* Text(MyLabelTTF* l) { return l != nullptr && l->GetString() != nullptr ? l->GetString() : ""; }

}  // namespace

// The base part is built first, so steps_ exists, and main_ is set before Build hands it to the
// first step. The queued lambdas keep this object's address, so it must stay where it was made.
HostQuestScript::HostQuestScript(HostSession& session, Main* main)
    : HostScript(session, "quests", "no player for the quests", kStepSeconds), main_(main) {
    Build();
}

// Picks by state, in the order the player lists the daily missions. The result 0 means "none yet",
// and the waiting step tests for just that.
int HostQuestScript::CompleteDailyMission() const {
    std::vector<CGMissionListElement*> daily;
    P()->GetDailyQuestVec(daily);
    for (CGMissionListElement* m : daily)
        if (m != nullptr && m->GetState() == QuestState_Complete) return m->GetMissionTypeID();
    return 0;
}

// An empty result stands for a missing or hidden list, so the hand-in step can use "not empty" as
// its sign that the awards arrived.
std::string HostQuestScript::ShownGroup() const {
    AwardTipsListUI* tips = Tips();
    if (tips == nullptr || !tips->IsShow()) return "";
    return tips->GetShownSource();
}

void HostQuestScript::Build() {
    steps_.push_back(ScreensStep(main_));
    // Nothing is sent here: the empty start just gives the login's data time to show up in a
    // train.
    steps_.push_back({"achievement bonus", [] {}, [] { return BonusTrain() != nullptr; },
                      [this] {
                          // Safe to use unchecked, since the base class calls the report straight
                          // after the done test that found this train.
                          TrainData* t = BonusTrain();
                          session_.trace("achievement: train %d (%s, series %d) runs at speed %.0f: %d of its "
                                         "level, +%d from achievements",
                                         t->GetInBagID(), t->GetStb()->Name.c_str(), t->GetStb()->AchieveSeries,
                                         t->GetTrainSpeed(), t->GetTrainSpeedLv(), t->GetTrainSpeedAchieve());
                      }});
    // Also sends nothing. The mission turns complete through the server's notices, so this step
    // fails if none does within kStepSeconds.
    steps_.push_back({"daily mission complete", [] {}, [this] { return CompleteDailyMission() != 0; },
                      [this] {
                          // Kept in the member because the next step sends this id, and by then
                          // the search might find another mission or none.
                          mission_ = CompleteDailyMission();
                          CGMissionListElement* m = P()->GetMission(mission_);
                          StaticQuestBean* row = StaticMgr::GetQuest(mission_);
                          // Without a static row the title prints as "?" and the target as -1, so
                          // a session with no resource folder still gives a readable line.
                          session_.trace("mission: %d %s complete, progress %.0f of %lld, %d daily done",
                                         mission_, row != nullptr ? row->Title.c_str() : "?", m->GetProgress(),
                                         row != nullptr ? static_cast<long long>(row->Target) : -1LL,
                                         P()->GetFinishDailyQuestNumber());
                      }});
    // The request has no direct reply to test; the award list coming up is taken as the answer.
    steps_.push_back({"mission handed in",
                      [this] { P()->ReqMissionComplete(mission_); },
                      [this] { return !ShownGroup().empty(); },
                      [this] {
                          // The done test has just seen a non-empty group, so the list exists for
                          // the line count below.
                          lastGroup_ = ShownGroup();
                          session_.trace("awards: the tips list shows \"%s\" with %d line(s)", lastGroup_.c_str(),
                                         Tips()->GetShownLineCount());
                      }});
    BuildChain();
    BuildHudScreens();
}

// The start-up chain as the closed notice board starts it: the gift packs
// (or the welfare window when every pack is bought), the welfare window
// when they close, today's ladder card when that closes.
void HostQuestScript::BuildChain() {
    // Either window counts as success, because which one opens depends on the packs the player has
    // already bought.
    steps_.push_back({"chain: gift packs",
                      [] {
                          // The hand-in step leaves the award list open, so it is put away before
                          // the chain begins.
                          if (MainPanel* root = Root()) root->HideAwardListUi();
                          P()->checkOpenUI(1);
                      },
                      [] { return Root()->getBuyGiftPanel() != nullptr || Welfare() != nullptr; },
                      [this] {
                          session_.trace("chain: %s", Root()->getBuyGiftPanel() != nullptr
                                                          ? "the gift packs open"
                                                          : "every pack bought, the welfare window opens");
                      }});
    // Closing the gift packs is what brings the welfare window on. If the previous step already
    // found that window, the start does nothing and the step just waits for its request.
    steps_.push_back({"chain: welfare",
                      [] {
                          if (Root()->getBuyGiftPanel() != nullptr) Root()->OnHideBuyGiftPanel();
                      },
                      [] { return Welfare() != nullptr && !Welfare()->IsRequestPending(); },
                      [this] {
                          WelfareMainPanel* w = Welfare();
                          // Read after the pending request has ended, so the buttons and the day
                          // text reflect the server's answer.
                          session_.trace("chain: the welfare window signs in: sign %s, make-up %s, day 1 \"%s\"",
                                         w->GetSignButton()->isEnabled() ? "open" : "done",
                                         w->GetFillSignButton()->isEnabled() ? "open" : "none",
                                         w->GetDayText(1).c_str());
                      }});
    // Goes through the window's own close handler, because the closing is what leads on to the
    // ladder card.
    steps_.push_back({"chain: ladder card",
                      [] { Welfare()->OnClickClose(nullptr); },
                      [] { return Welfare() == nullptr; },
                      [this] {
                          session_.trace("chain: the welfare window closed, today's ladder card %s",
                                         P()->IsOpenTodayLadderMatch() ? "asked" : "not asked");
                      }});
}

// Each quest, welfare and event screen opened from the HUD.
void HostQuestScript::BuildHudScreens() {
    // The opener is a lambda without captures, which is why it can be passed as a plain function
    // pointer. The argument 1 matches the daily tab that the trace is expected to name.
    steps_.push_back({"hud: daily quests",
                      [] { TapHud(TitleInfoPanel::kBtnDailyTask, [](MainPanel* m) { m->OnShowMission(1); }); },
                      [] { return Root()->GetquestPanel() != nullptr && Root()->GetquestPanel()->IsShow(); },
                      [this] {
                          QuestPanel* q = Root()->GetquestPanel();
                          session_.trace("hud: the quest screen shows the %s tab: \"%s\", round %s",
                                         q->IsDailyCurrent() ? "daily" : "main-line", Text(q->GetDescription()),
                                         Text(q->GetRoundCount()));
                          // Closed here so that the next step starts from the HUD again.
                          Root()->OnHideMission();
                      }});
    // Leaves the window open on purpose: the report switches to the cards tab, and the next step
    // picks up from there.
    steps_.push_back({"hud: welfare",
                      [] { TapHud(TitleInfoPanel::kBtnWelfare, [](MainPanel* m) { m->OnShowWelfarePanel(); }); },
                      [] { return Welfare() != nullptr && !Welfare()->IsRequestPending(); },
                      [this] {
                          session_.trace("hud: the welfare window answers its sign-in tab");
                          // The tab's own call, as its touch makes it.
                          Welfare()->GetTab(WelfareMainPanel::kCards).Flip();
                          Welfare()->OnClickTopCard(nullptr);
                      }});
    // The start is empty because the previous report made the call. A done test runs at the
    // earliest one frame after its step's start, so two frames pass between that click and the
    // first look at the pending flag.
    steps_.push_back({"hud: welfare cards", [] {},
                      [] { return Welfare() != nullptr && !Welfare()->IsRequestPending(); },
                      [this] {
                          WelfareMainPanel* w = Welfare();
                          session_.trace("hud: the cards tab: \"%s\", month award %s", Text(w->GetMonthEndLabel()),
                                         w->GetMonthGetButton()->isEnabled() ? "due" : "taken");
                          Root()->OnHideWelfarePanel();
                      }});
    // The panel can open before its data is there, so the test also waits for the ranking that the
    // report reads without a check.
    steps_.push_back({"hud: event",
                      [] { TapHud(TitleInfoPanel::kBtnTransport, [](MainPanel* m) { m->OnShowTaskPanel(); }); },
                      [] { return Root()->getTaskPanel() != nullptr && P()->getTaskTls() != nullptr; },
                      [this] {
                          session_.trace("hud: the event screen holds round %d with %d ranked",
                                         P()->getTaskTls()->GetRound(), P()->getTaskTls()->GetListLen());
                          Root()->OnHideTaskPanel();
                      }});
    // The lucky packs: ten bought through the screen's own button and box.
    steps_.push_back({"hud: lottery",
                      [] { TapHud(TitleInfoPanel::kBtnLottery, [](MainPanel* m) { m->OnShowLotteryPanel(); }); },
                      [] { return Lottery() != nullptr && P()->GetLotteryData()->GetLir() != nullptr; },
                      [this] {
                          LotteryPanel* l = Lottery();
                          session_.trace("hud: the lucky packs show \"%s\", marker on slot %d", Text(l->GetCountLabel()),
                                         l->GetShownSlot());
                          // The click asks for confirmation through a message box, and the first
                          // button accepts it. The draw then goes on while the next step waits.
                          l->OnClickRunTen(nullptr);
                          if (MyMsgBox* box = MsgBox()) box->OnClickBtn0(nullptr);
                      }});
    // Waits for both the end of the marker's run and the draw's result, so that the slot and the
    // award text traced are the final ones.
    steps_.push_back({"lottery: ten packs", [] {},
                      [] {
                          return Lottery() != nullptr && !Lottery()->IsRunning() &&
                                 P()->GetLotteryData()->GetCurLrr() != nullptr;
                      },
                      [this] {
                          LotteryPanel* l = Lottery();
                          session_.trace("lottery: 10 packs drawn: the marker on slot %d, \"%s\", \"%s\"",
                                         l->GetShownSlot(), Text(l->GetAwardLabel()), Text(l->GetCountLabel()));
                          Root()->OnHideLotteryPanel();
                      }});
    // Opened by the request itself and not by a HUD button: the step waits for the hall to appear
    // after asking for room 1.
    steps_.push_back({"achievement hall", [] { P()->reqAchieveInfo(1, true); },
                      [] { return Root()->GetAchieveTrainPanel() != nullptr; },
                      [this] {
                          session_.trace("achievements: the hall of room 1 lists %zu type(s)",
                                         Root()->GetAchieveTrainPanel()->GetListedTypes().size());
                          Root()->OnHideAchieveTrainPanel();
                      }});
}
