#include "HostQuestScript.h"

#include <vector>

#include "HostSession.h"
#include "data/AwardData.h"
#include "data/GamePlayer.h"
#include "data/QuestDefine.h"
#include "data/TrainData.h"
#include "static/StaticMgr.h"
#include "data/PlayerScreens.h"
#include "ui/MainPanel.h"
#include "ui/shop/AwardTipsListUI.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

const double kStepSeconds = 20.0;

GamePlayer* P() { return g_pGamePlayer; }

AwardTipsListUI* Tips() {
    MainPanel* panel = screens::Panel();
    return panel != nullptr ? panel->GetawardTipsListUi() : nullptr;
}

// The first train whose speed carries an achievement bonus, or null.
TrainData* BonusTrain() {
    for (TrainData* t : P()->GetTrainDataArray())
        if (t->GetStb() != nullptr && t->GetTrainSpeedAchieve() > 0) return t;
    return nullptr;
}

}  // namespace

HostQuestScript::HostQuestScript(HostSession& session, Main* main)
    : HostScript(session, "quests", "no player for the quests", kStepSeconds), main_(main) {
    Build();
}

int HostQuestScript::CompleteDailyMission() const {
    std::vector<CGMissionListElement*> daily;
    P()->GetDailyQuestVec(daily);
    for (CGMissionListElement* m : daily)
        if (m != nullptr && m->GetState() == QuestState_Complete) return m->GetMissionTypeID();
    return 0;
}

std::string HostQuestScript::ShownGroup() const {
    AwardTipsListUI* tips = Tips();
    if (tips == nullptr || !tips->IsShow()) return "";
    return tips->GetShownSource();
}

void HostQuestScript::Build() {
    steps_.push_back(ScreensStep(main_));
    steps_.push_back({"achievement bonus", [] {}, [] { return BonusTrain() != nullptr; },
                      [this] {
                          TrainData* t = BonusTrain();
                          session_.trace("achievement: train %d (%s, series %d) runs at speed %.0f: %d of its "
                                         "level, +%d from achievements",
                                         t->GetInBagID(), t->GetStb()->Name.c_str(), t->GetStb()->AchieveSeries,
                                         t->GetTrainSpeed(), t->GetTrainSpeedLv(), t->GetTrainSpeedAchieve());
                      }});
    steps_.push_back({"daily mission complete", [] {}, [this] { return CompleteDailyMission() != 0; },
                      [this] {
                          mission_ = CompleteDailyMission();
                          CGMissionListElement* m = P()->GetMission(mission_);
                          StaticQuestBean* row = StaticMgr::GetQuest(mission_);
                          session_.trace("mission: %d %s complete, progress %.0f of %lld, %d daily done",
                                         mission_, row != nullptr ? row->Title.c_str() : "?", m->GetProgress(),
                                         row != nullptr ? static_cast<long long>(row->Target) : -1LL,
                                         P()->GetFinishDailyQuestNumber());
                      }});
    steps_.push_back({"mission handed in",
                      [this] { P()->ReqMissionComplete(mission_); },
                      [this] { return !ShownGroup().empty(); },
                      [this] {
                          lastGroup_ = ShownGroup();
                          session_.trace("awards: the tips list shows \"%s\" with %d line(s)", lastGroup_.c_str(),
                                         Tips()->GetShownLineCount());
                      }});
    steps_.push_back({"next award group",
                      [] {
                          if (MainPanel* panel = screens::Panel()) panel->HideAwardListUi();
                      },
                      [this] {
                          const std::string shown = ShownGroup();
                          return !shown.empty() && shown != lastGroup_;
                      },
                      [this] {
                          lastGroup_ = ShownGroup();
                          session_.trace("awards: closed; the tips list shows \"%s\" with %d line(s)",
                                         lastGroup_.c_str(), Tips()->GetShownLineCount());
                      }});
}
