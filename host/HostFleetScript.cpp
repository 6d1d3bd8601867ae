/*
 * Plays a fixed chain of garage and train card actions by calling the panels' click handlers
 * directly. Each step built here pairs an action with a condition for its outcome and a report
 * that traces it. The garage step picks one train and keeps its bag id in train_, on which the
 * move, card, upgrade and retire steps then work. capacity_ and level_ carry a value from a step's
 * action to its condition or report. The list must be open before its buttons are used, and the
 * retirement comes last because it takes the train away.
 */
#include "HostFleetScript.h"

#include <string>

#include "HostSession.h"
#include "app/Main.h"
#include "data/GamePlayer.h"
#include "data/StationData.h"
#include "data/TrainData.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/TitleInfoPanel.h"
#include "ui/common/SearchBox.h"
#include "ui/common/TabGroup.h"
#include "ui/train/TrainDetailPanel.h"
#include "ui/train/TrainListCellRenderer.h"
#include "ui/train/TrainListSetupPanel.h"
#include "ui/train/TrainListUI.h"
#include "ui/train/TrainUpgradePanel.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyInput.h"
#include "zel/control/MyMsgBox.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

const double kStepSeconds = 20.0;
const char* const kNewName = "快车一号";

GamePlayer* P() { return g_pGamePlayer; }
// The panel accessors start from the global again on each call and give null while Main or its
// main panel is missing, so a condition can test for a panel that does not exist yet.
MainPanel* Ui() { return g_pMain != nullptr ? g_pMain->GetMainPanel() : nullptr; }
TrainListUI* List() { return Ui() != nullptr ? Ui()->GettrainList() : nullptr; }
TrainDetailPanel* Card() { return Ui() != nullptr ? Ui()->GettrainDetailPanel() : nullptr; }
TrainUpgradePanel* Upgrade() { return Ui() != nullptr ? Ui()->GetTrainUpgradePanel() : nullptr; }


// The notices and errors the answers left, closed, as the trace says it.
const char* ClosedBoxes() { return HostScript::CloseBoxes() ? "a box" : "no box"; }

// Looks among the list's present cells for one with the given flag whose train has this bag id. A
// negative id accepts the first cell with the flag, even one without a train. Cells of another
// class are skipped, and null means no match.
TrainListCellRenderer* CellOf(MyPageList* list, int flag, int trainId) {
    if (list == nullptr) return nullptr;
    for (ICellRenderer* c : list->GetCells()) {
        auto* cell = dynamic_cast<TrainListCellRenderer*>(c);
        if (cell == nullptr || cell->GetFlag() != flag) continue;
        if (trainId < 0 || (cell->GetTrain() != nullptr && cell->GetTrain()->GetInBagID() == trainId)) return cell;
    }
    return nullptr;
}

// A missing train or element counts as -1, which equals neither 0 nor 1, the two places the move
// steps wait for.
int Place(TrainData* t) { return t != nullptr && t->GetTrainElement() != nullptr ? t->GetTrainElement()->GetTrainPlace() : -1; }

std::string StationName(int id) {
    StaticStationBean* row = StaticMgr::GetStation(id);
    return row != nullptr ? row->Name : std::string();
}

}  // namespace

// Build runs in the body because it reads main_, which has to be set by then. The steps capture
// this, so they are valid as long as the script stays at its address.
HostFleetScript::HostFleetScript(HostSession& session, Main* main)
    : HostScript(session, "fleet", "no player for the fleet", kStepSeconds), main_(main) {
    Build();
}

// Looks the train up by its id on each call instead of keeping a pointer, so a step sees the
// player's current data. The result is null before a train was picked, and the retire step also
// takes null as a train that is gone.
TrainData* HostFleetScript::Train() const { return train_ >= 0 ? P()->GetTrainDataByID(train_) : nullptr; }

void HostFleetScript::Build() {
    steps_.push_back(ScreensStep(main_));
    steps_.push_back({"garage",
                      [] { g_pTitleInfoPanel->OnShowTrainList(nullptr); },
                      [] { return List() != nullptr && List()->isVisible() && Quiet(); },
                      [this] {
                          // A train standing in the normal garage, in service.
                          for (TrainData* t : P()->GetTrainDataArray()) {
                              CGItemListElementTrain* e = t->GetTrainElement();
                              if (e == nullptr || t->IsRunning() || e->GetTrainPlace() != 0 ||
                                  e->GetInService() != TRAIN_IN_SERVICE)
                                  continue;
                              // The card must exist too, since the move step presses it. The loop
                              // goes on after a match, so the last fitting train wins: with trains
                              // 4 and 9 both shown, train_ ends as 9.
                              if (CellOf(List()->GetNormalList(), TrainListFlag_Normal, t->GetInBagID()) != nullptr)
                                  train_ = t->GetInBagID();
                          }
                          session_.trace("garage: the HUD opened the garage list, %d cards, %zu trains",
                                         List()->GetNormalList()->GetItemNum(), P()->GetTrainDataArray().size());
                          if (train_ < 0) session_.fail("no standing train on the garage's first page");
                      }});
    steps_.push_back({"settings", [] { Ui()->OnShowTrainListSetup(); },
                      [] { return Ui()->GetTrainListSetup() != nullptr && Ui()->GetTrainListSetup()->isVisible(); },
                      [this] {
                          Ui()->OnHideTrainListSetup();
                          session_.trace("settings: the filter pop-up opened and closed");
                      }});
    steps_.push_back({"search",
                      [this] {
                          // The cast reads the id as an unsigned 16-bit number, so a value of
                          // -25536 becomes 40000 before the station is looked up.
                          const std::string name =
                              StationName(static_cast<unsigned short>(Train()->GetTrainElement()->GetSrcStationID()));
                          List()->GetSearch()->GetInput()->setContentStr(name.c_str());
                          List()->OnSearch();
                      },
                      [] { return true; },
                      [this] {
                          // The count is saved before the second search changes the list.
                          // Searching for an empty text then takes the filter away, as the next
                          // step has to find the train's card in the normal list.
                          const int found = List()->GetNormalList()->GetItemNum();
                          List()->GetSearch()->GetInput()->setContentStr("");
                          List()->OnSearch();
                          session_.trace("search: %d cards for the train's station, %d for an empty text", found,
                                         List()->GetNormalList()->GetItemNum());
                      }});
    steps_.push_back({"to the idle-run garage",
                      [this] {
                          TrainListCellRenderer* cell = CellOf(List()->GetNormalList(), TrainListFlag_Normal, train_);
                          if (cell == nullptr) return session_.fail("the train's card is gone");
                          // The same handler serves both directions; the place tells them apart,
                          // with 1 awaited here and 0 in the step back.
                          cell->OnClickChangePlace(nullptr);
                          Yes();
                      },
                      [this] { return Quiet() && Place(Train()) == 1; },
                      [this] {
                          CloseBoxes();
                          session_.trace("move: train %d in the idle-run garage", train_);
                      }});
    steps_.push_back({"back",
                      [this] {
                          // The moved train has its card in the idle-run list, under the idle
                          // flag, so that tab is selected before the cell is looked for.
                          List()->GetTabs()->Select(1, true);
                          TrainListCellRenderer* cell = CellOf(List()->GetIdleList(), TrainListFlag_Idle, train_);
                          if (cell == nullptr) return session_.fail("the train is not in the idle-run garage list");
                          cell->OnClickChangePlace(nullptr);
                          Yes();
                      },
                      [this] { return Quiet() && Place(Train()) == 0; },
                      [this] {
                          CloseBoxes();
                          session_.trace("move: train %d back in the normal garage", train_);
                      }});
    // No value is compared, so a refusal ends the step as well as a success. ClosedBoxes closes
    // the boxes while the trace is put together, which also clears the screen for the next step.
    steps_.push_back({"start all",
                      [] { List()->OnClickStartAll(nullptr); Yes(); },
                      [] { return Quiet(); },
                      [this] { session_.trace("start all: answered, %s", ClosedBoxes()); }});
    steps_.push_back({"slot",
                      [this] {
                          List()->GetTabs()->Select(0, true);
                          // The capacity is noted before the press so that the report can show
                          // both values. A purchase that changes nothing passes as well, for
                          // example as 30 -> 30.
                          capacity_ = P()->GetPlayerInfo()->GetTrainMaxNum();
                          List()->OnClickBuyGarage(nullptr);
                          Yes();
                      },
                      [] { return Quiet(); },
                      [this] {
                          session_.trace("slot: capacity %d -> %d, %s", capacity_, P()->GetPlayerInfo()->GetTrainMaxNum(),
                                         ClosedBoxes());
                      }});
    steps_.push_back({"one-key overload",
                      [] { List()->OnClickChaoZaiAll(nullptr); Yes(); },
                      [] { return Quiet(); },
                      [this] {
                          session_.trace("one-key overload: answered, %s", ClosedBoxes());
                          Ui()->OnHideTrainList();
                      }});
    steps_.push_back({"card",
                      [this] {
                          // The picked train is made the current one first: the HUD handler is
                          // given no train, and the condition compares the card's train with this
                          // one.
                          P()->SwitchTrain(Train());
                          g_pTitleInfoPanel->OnClickTrainInfo(nullptr);
                      },
                      [this] { return Card() != nullptr && Card()->isVisible() && Card()->getCurTrainData() == Train() && Quiet(); },
                      [this] { session_.trace("card: the HUD opened the card of train %d", train_); }});
    steps_.push_back({"upgrade",
                      [this] {
                          // The level is read before the press because the condition waits for a
                          // different one: from 3, a change to 4 ends the step, while an unchanged
                          // 3 keeps it waiting.
                          level_ = Train()->GetTrainElement()->GetSpeedLevel();
                          Card()->OnClickUpgrade(Card()->GetUpgradeButton(0));
                          Yes();
                      },
                      [this] { return Quiet() && Train()->GetTrainElement()->GetSpeedLevel() != level_; },
                      [this] {
                          CloseBoxes();
                          session_.trace("upgrade: speed level %d -> %d", level_, Train()->GetTrainElement()->GetSpeedLevel());
                      }});
    steps_.push_back({"rename",
                      [] {
                          Card()->GetRenameInput()->setContentStr(kNewName);
                          Card()->OnClickRename(nullptr);
                      },
                      [this] { return Quiet() && Train()->GetTrainElement()->GetTrainName() == kNewName; },
                      [this] {
                          CloseBoxes();
                          session_.trace("rename: train %d renamed", train_);
                      }});
    // The handler toggles, so the step needs a train whose automatic recharging is off: it waits
    // for the value to be non-zero.
    steps_.push_back({"recharge",
                      [] { Card()->OnToggleAuto(nullptr); },
                      [this] { return Quiet() && Train()->GetTrainElement()->GetIsAutoRecharge() != 0; },
                      [this] {
                          CloseBoxes();
                          session_.trace("recharge: automatic recharging on");
                      }});
    steps_.push_back({"overload kind",
                      [] {
                          // The overload button comes first because it brings up the upgrade
                          // panel, which may not exist before. The condition then reads the effect
                          // of box 1 through GetAuto1.
                          Card()->OnClickChaoZai(nullptr);
                          if (Upgrade() != nullptr) Upgrade()->OnClickAuto(Upgrade()->GetAutoBox(1));
                      },
                      [this] {
                          // A missing overload entry counts as not answered yet, so the step goes
                          // on waiting through a null here.
                          CGTrainChaoZaiListElement* c = P()->getChaoZai(train_);
                          return Upgrade() != nullptr && Quiet() && c != nullptr && c->GetAuto1() != 0;
                      },
                      [] {}});
    steps_.push_back({"overload",
                      [] {
                          Upgrade()->OnClickStep(Upgrade()->GetStepButton(TrainUpgradePanel::kStep10));
                          Yes();
                      },
                      [this] {
                          CGTrainChaoZaiListElement* c = P()->getChaoZai(train_);
                          return Quiet() && c != nullptr && c->GetLv1() > 0;
                      },
                      [this] {
                          CloseBoxes();
                          session_.trace("overload: the score kind at %d levels", P()->getChaoZai(train_)->GetLv1());
                      }});
    steps_.push_back({"evolution",
                      [this] {
                          // The upgrade step has finished with level_, so it can be reused. The
                          // tab is changed before the press, since the same OnClickStep handler is
                          // used for overload and evolution.
                          level_ = Train()->GetTrainElement()->GetJinHuaLv();
                          Upgrade()->GetTabs()->Select(TrainUpgradePanel::kTabJinHua, true);
                          Upgrade()->OnClickStep(Upgrade()->GetStepButton(TrainUpgradePanel::kStep1));
                          Yes();
                      },
                      [] { return Quiet(); },
                      [this] {
                          CloseBoxes();
                          session_.trace("evolution: level %d -> %d", level_,
                                         static_cast<int>(Train()->GetTrainElement()->GetJinHuaLv()));
                          Upgrade()->OnClickClose(nullptr);
                      }});
    steps_.push_back({"retire",
                      [] {
                          Card()->OnClickRetire(nullptr);
                          Yes();
                      },
                      [this] {
                          // After the retirement the player may no longer have the train, so null
                          // counts as success and is tested before the element is read.
                          TrainData* t = Train();
                          return Quiet() && (t == nullptr || t->GetTrainElement()->GetInService() != TRAIN_IN_SERVICE);
                      },
                      [this] {
                          CloseBoxes();
                          session_.trace("retire: train %d left service, the card %s", train_,
                                         Card()->IsShow() ? "stays" : "closed");
                      }});
}
