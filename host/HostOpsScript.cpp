/*
 * Builds the steps that drive station, museum, route and captain operations through the game's own
 * panels and requests. Each step has a name, an action, a test for being done and a closing
 * report. The steps are all built in the constructor but their lambdas run later, so they look up
 * panels and player data afresh and hand ids on through members such as sold_, stand_ and
 * captainTrain_. Most tests pair a change in the player's data with __fReq finding nothing under
 * the request's name. The order matters, since later steps use what earlier ones set up.
 */
#include "HostOpsScript.h"

#include "HostSession.h"
#include "app/Main.h"
#include "data/CaptainData.h"
#include "data/GamePlayer.h"
#include "data/StationData.h"
#include "data/TrainData.h"
#include "scene/ChinaMap.h"
#include "scene/GameSceneLayer.h"
#include "static/StaticMgr.h"
#include "ui/LockPanel.h"
#include "ui/MainPanel.h"
#include "ui/common/TabGroup.h"
#include "ui/train/InvestPanel.h"
#include "ui/train/MuseumPanel.h"
#include "ui/train/MuseumTrainCellRenderer.h"
#include "ui/train/MuseumTrainPanel.h"
#include "ui/train/OpenStationPanel.h"
#include "ui/train/OpenStationSucceedPanel.h"
#include "ui/train/StationSysPanel.h"
#include "ui/train/TransportPanel.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyInput.h"
#include "zel/control/MyMsgBox.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

const double kStepSeconds = 20.0;
// The code the host sets; typed, never traced.
const char* const kCode = "12";
// Saving the route, the backward departure and the captain's route all use this id, so they must
// agree on it.
const int kRouteId = 1;

// Read from the global on each call and not checked; the steps rely on a player being there.
GamePlayer* P() { return g_pGamePlayer; }
// Null until both the main object and its panel exist, which is what the first step waits for.
MainPanel* Ui() { return g_pMain != nullptr ? g_pMain->GetMainPanel() : nullptr; }
MyMsgBox* Box() { return g_pMain != nullptr ? g_pMain->GetMbx() : nullptr; }

// Falls back to the number as text when the static table has no such station, so a trace line can
// still be written.
std::string Name(int id) {
    StaticStationBean* row = StaticMgr::GetStation(id);
    return row != nullptr ? row->Name : std::to_string(id);
}

// The stand's card on the hall's open page.
MuseumTrainCellRenderer* StandCell(MuseumTrainPanel* hall, int id) {
    if (hall == nullptr || hall->GetCurList() == nullptr) return nullptr;
    for (ICellRenderer* c : hall->GetCurList()->GetCells()) {
        // Cells of another type and cells without a stand are passed over, so a stand that sits on
        // another page gives null.
        auto* cell = dynamic_cast<MuseumTrainCellRenderer*>(c);
        if (cell != nullptr && cell->GetStand() != nullptr && cell->GetStand()->SlotID == id) return cell;
    }
    return nullptr;
}

// Gives -1 when the hall is not in the player's map or has no element. stand_ also starts at -1,
// so comparing the two means something only after the action has set stand_.
int HallStand(int hall) {
    auto it = P()->GetMuseumElementMap().find(hall);
    return it != P()->GetMuseumElementMap().end() && it->second != nullptr ? it->second->GetMsoid() : -1;
}

// The cast brings the id into 0 to 65535, as is done for destination ids below, so both compare
// alike with station ids: a signed 16-bit -25536 reads as 40000. The train must have its element;
// Standing checks that before calling.
int Src(TrainData* t) { return static_cast<unsigned short>(t->GetTrainElement()->GetSrcStationID()); }

// True for a train that is not running, has place 0 and whose source station is among the player's
// own. The null checks must stay first, since the later terms dereference the element.
bool Standing(TrainData* t) {
    return t != nullptr && t->GetTrainElement() != nullptr && !t->IsRunning() &&
           t->GetTrainElement()->GetTrainPlace() == 0 && P()->GetStationDataByID(Src(t)) != nullptr;
}

// Searches depth first and returns the first input found, the node itself included, or null when
// there is none.
MyInput* InputUnder(engine::Node* node) {
    if (node == nullptr) return nullptr;
    if (auto* input = dynamic_cast<MyInput*>(node)) return input;
    for (engine::Node* child : node->getChildren())
        if (MyInput* input = InputUnder(child)) return input;
    return nullptr;
}

}  // namespace

// The steps capture this, so the object has to outlive them and stay at the same address.
HostOpsScript::HostOpsScript(HostSession& session, Main* main)
    : HostScript(session, "ops", "no player for the station operations", kStepSeconds), main_(main) {
    Build();
}

// Finds the input by searching the node the message box shows, so it does not depend on the
// prompt's layout. A box without an input fails the session and nothing is clicked. The text has
// to be in place before the button handler runs.
void HostOpsScript::AnswerLockPrompt() {
    MyMsgBox* box = Box();
    MyInput* input = box != nullptr ? InputUnder(box->GetShownNode()) : nullptr;
    if (input == nullptr) {
        session_.fail("no lock prompt");
        return;
    }
    input->setContentStr(kCode);
    box->OnClickBtn0(nullptr);  // 确定
}

// Appends the steps in the order they depend on each other: the lock code comes before the sale
// that asks for it, the sale before the reopening, the reopened station before its passenger flow,
// and the saved route before the two departures on it.
void HostOpsScript::Build() {
    // Has to come first: the steps below use Ui() without testing it.
    steps_.push_back({"screens", [this] { EnsureScreens(main_); }, [] { return Ui() != nullptr; }, [] {}});
    // Waits for the second input as well as the panel, because the next step writes into both.
    steps_.push_back({"lock panel", [] { Ui()->OnShowLockPanel(); },
                      [] { return Ui()->GetLockPanel() != nullptr && Ui()->GetLockPanel()->GetInput(1) != nullptr; },
                      [] {}});
    // The same code goes into both inputs before the confirmation. The step is done once the
    // player's info reports a lock and the request is no longer found, so the sale below can count
    // on a lock being set.
    steps_.push_back({"lock code",
                      [] {
                          LockPanel* lock = Ui()->GetLockPanel();
                          lock->GetInput(0)->setContentStr(kCode);
                          lock->GetInput(1)->setContentStr(kCode);
                          lock->OnClickOK(nullptr);
                      },
                      [] {
                          return P()->GetPlayerInfo()->GetHasLock() != 0 && P()->__fReq("CGSetSecurePassReq") == nullptr;
                      },
                      [this] {
                          CloseBoxes();
                          Ui()->OnHideLockPanel();
                          // Tells only whether a code is remembered, so the code stays out of the
                          // trace; -1 stands for none.
                          session_.trace("lock: a code was set in the lock panel, HasLock %d, remembered %s",
                                         P()->GetPlayerInfo()->GetHasLock(),
                                         P()->GetRememberedLockCode() == -1 ? "none until asked" : "a code");
                      }});
    steps_.push_back({"sale",
                      [this] {
                          // A station no train in service stands at or runs to.
                          for (StationData* s : P()->GetStationDataVec()) {
                              // A station counts as used when some train has it as source or
                              // destination; a train without an element is ignored.
                              bool used = false;
                              for (TrainData* t : P()->GetTrainDataArray()) {
                                  CGItemListElementTrain* e = t->GetTrainElement();
                                  used = used || (e != nullptr && (Src(t) == s->GetStationID() ||
                                                                   static_cast<unsigned short>(e->GetDestStationID()) ==
                                                                       s->GetStationID()));
                              }
                              // There is no break, so the last unused station wins: with stations
                              // 5, 8 and 9 and one train standing at 8 bound for 8, sold_ becomes
                              // 5 and then 9.
                              if (!used) sold_ = s->GetStationID();
                          }
                          // With fewer than two stations the sale would leave the player none, so
                          // the session fails here instead.
                          if (sold_ < 0 || P()->GetStationDataVec().size() < 2) {
                              session_.fail("no station to sell");
                              return;
                          }
                          // Sets the current station before the sale handler is called, since that
                          // handler is given no station of its own.
                          P()->SetCurSrcStationData(P()->GetStationDataByID(sold_));
                          ChinaMap* map = g_pMain->GetSceneLayer()->GetMapLayer();
                          map->OnClickSale(nullptr);
                          Box()->OnClickBtn0(nullptr);  // 是
                          // The prompt has to be up as soon as the confirmation was answered. If
                          // it is not, the lock set earlier had no effect on the sale, and that
                          // fails the session.
                          if (!P()->IsLockPromptShown()) {
                              session_.fail("the sale asked for no lock code");
                              return;
                          }
                          AnswerLockPrompt();
                      },
                      [this] { return P()->GetStationDataByID(sold_) == nullptr && P()->__fReq("CloseStationReq") == nullptr; },
                      [this] {
                          CloseBoxes();
                          session_.trace("sale: %s sold through the lock prompt, the code %s", Name(sold_).c_str(),
                                         P()->GetRememberedLockCode() == 20000 ? "refused" : "accepted");
                      }});
    // Takes back the station just sold, so its test is the reverse of the sale's: the id must be
    // found again among the player's stations. The following step needs that station.
    steps_.push_back({"opening",
                      [this] {
                          // Through the city's purchase card, for gold.
                          Ui()->OnShowOpenStation(StaticMgr::GetStation(sold_));
                          OpenStationPanel* card = Ui()->GetOpenStationPanel();
                          if (card == nullptr) {
                              session_.fail("no purchase card");
                              return;
                          }
                          card->OnClickOpen(nullptr);  // 开通
                      },
                      [this] { return P()->GetStationDataByID(sold_) != nullptr && P()->__fReq("OpenNewStationReq") == nullptr; },
                      [this] {
                          CloseBoxes();
                          // The headline is copied into a string before the panel is hidden, so
                          // the trace does not depend on the label still existing. A missing panel
                          // or label is traced as no newspaper and does not fail the step.
                          OpenStationSucceedPanel* paper = Ui()->GetOpenStationSucceedPanel();
                          const std::string headline = paper != nullptr && paper->GetHeadline() != nullptr
                                                           ? paper->GetHeadline()->GetString()
                                                           : "no newspaper";
                          Ui()->OnHideOpenStationSucceed();
                          session_.trace("open: %s opened again through its card, %zu stations, the page reads %s",
                                         Name(sold_).c_str(), P()->GetStationDataVec().size(), headline.c_str());
                      }});
    steps_.push_back({"passenger flow",
                      [this] {
                          // The management screen is opened for the current station, so this has
                          // to be set before it shows.
                          P()->SetCurSrcStationData(P()->GetStationDataByID(sold_));
                          Ui()->OnShowStationSysPanel();
                          StationSysPanel* sys = Ui()->GetStationSysPanel();
                          // A flow that is already closed fails the step, because the wait below
                          // could then be met without anything having changed.
                          if (sys == nullptr || sys->IsFlowClosed()) {
                              session_.fail("no management screen with an open flow");
                              return;
                          }
                          sys->OnToggleChg(nullptr);  // "关闭车站客流" ticked
                      },
                      [this] {
                          // Looked up by id on each test, as the station's data may have been
                          // replaced since the action.
                          StationData* s = P()->GetStationDataByID(sold_);
                          return s != nullptr && s->GetSle()->GetIsOpenCome() == 0 && P()->__fReq("SetStationCome") == nullptr;
                      },
                      [this] {
                          CloseBoxes();
                          Ui()->OnHideStationSysPanel();
                          session_.trace("flow: the passengers of %s closed in its management", Name(sold_).c_str());
                      }});
    // Sends no request of its own here and has none to wait for; the panel's existence is enough.
    // The tab is traced as -1 when the panel has no tab group.
    steps_.push_back({"event",
                      [] { Ui()->OnShowTransportPanel(); },
                      [] { return Ui()->getTransportPanel() != nullptr; },
                      [this] {
                          TransportPanel* event = Ui()->getTransportPanel();
                          session_.trace("event: the transport event shows, tab %d",
                                         event->GetTabs() != nullptr ? event->GetTabs()->GetSelected() : -1);
                          Ui()->OnHideTransportPanel();
                      }});
    // Both parts of the test are needed: the report uses the panel at once, and the request must
    // be out of the way before halls are counted.
    steps_.push_back({"museum", [] { P()->ReqMuseum(); },
                      [] { return Ui()->GetMuseumPanel() != nullptr && P()->__fReq("MuseumReq") == nullptr; },
                      [this] {
                          MuseumPanel* museum = Ui()->GetMuseumPanel();
                          // Switches to the halls first, so that the list counted next is the one
                          // on show.
                          museum->OnTab(MuseumPanel::kModeHalls);
                          session_.trace("museum: the window shows %d halls",
                                         museum->GetList(MuseumPanel::kModeHalls)->GetItemNum());
                      }});
    steps_.push_back({"museum stand",
                      [this] {
                          StaticMuseumClientBean* first = StaticMgr::GetMuseumClient(0);
                          if (first == nullptr) {
                              session_.fail("no museum hall");
                              return;
                          }
                          // Kept as an id for the later steps, which look the hall up in the
                          // player's museum map.
                          hall_ = first->HallID;
                          Ui()->OnShowMuseumTrainPanel(first);
                          // Asks the panel which stand can be opened next and looks for its cell
                          // on the current page. Without a panel the id is -1 and StandCell
                          // returns null, so the failure below covers a missing panel, a missing
                          // cell and a hidden button alike.
                          MuseumTrainPanel* hall = Ui()->GetMuseuTrainPanel();
                          MuseumTrainCellRenderer* cell =
                              StandCell(hall, hall != nullptr ? hall->GetCanOpenMsoid() : -1);
                          if (cell == nullptr || !cell->GetOpenButton()->isVisible()) {
                              session_.fail("no stand to open in the first hall");
                              return;
                          }
                          // Has to be stored before the request goes out: the test waits for the
                          // hall's element to carry this very id, and the next step finds the cell
                          // by it.
                          stand_ = cell->GetStand()->SlotID;
                          cell->DoOpenGold(nullptr);  // 金币开启
                      },
                      [this] { return HallStand(hall_) == stand_ && P()->__fReq("MuseumOpenReq") == nullptr; },
                      [this] {
                          CloseBoxes();
                          session_.trace("museum stand: stand %d opened for gold", stand_);
                      }});
    steps_.push_back({"museum put",
                      [this] {
                          // The cell is searched again, because the list may have rebuilt its
                          // cells after the stand was opened.
                          MuseumTrainCellRenderer* cell = StandCell(Ui()->GetMuseuTrainPanel(), stand_);
                          if (cell == nullptr || !cell->GetPutButton()->isVisible()) {
                              session_.fail("the opened stand takes no train");
                              return;
                          }
                          // The step is done when the request is no longer found, whether or not a
                          // train went in; the count in the report shows the outcome.
                          cell->DoPut(nullptr);  // 是, behind the accepted code
                      },
                      [] { return P()->__fReq("MuseumPutReq") == nullptr; },
                      [this] {
                          CloseBoxes();
                          // Read from the player's data after the answer; -1 means the hall has no
                          // entry in the map.
                          auto it = P()->GetMuseumElementMap().find(hall_);
                          const int num = it != P()->GetMuseumElementMap().end() ? it->second->GetNum() : -1;
                          Ui()->OnHideMuseumTrainPanel();
                          Ui()->OnHideMuseumPanel();
                          session_.trace("museum put: answered, stand %d holds %d", stand_, num);
                      }});
    // Either outcome passes: the test asks only for the panel and for the purchase request to be
    // gone, and the report tells whether the plan was bought.
    steps_.push_back({"investment",
                      [] {
                          Ui()->OnShowInvestPanel();
                          InvestPanel* invest = Ui()->GetInvestPanel();
                          if (invest != nullptr) invest->DoInvest(nullptr);  // 是
                      },
                      [] { return Ui()->GetInvestPanel() != nullptr && P()->__fReq("reqThirdBuy") == nullptr; },
                      [this] {
                          CloseBoxes();
                          // The panel supplies the tab for the trace, so hiding it has to come
                          // last.
                          InvestPanel* invest = Ui()->GetInvestPanel();
                          session_.trace("invest: plan %d, %s", invest->GetTab(),
                                         InvestPanel::IsBought(invest->GetTab()) ? "bought" : "not bought");
                          Ui()->OnHideInvestPanel();
                      }});
    steps_.push_back({"saved route",
                      [this] {
                          // From a station with a standing train to one with another.
                          for (TrainData* a : P()->GetTrainDataArray()) {
                              for (TrainData* b : P()->GetTrainDataArray()) {
                                  if (a == b || !Standing(a) || !Standing(b) || Src(a) == Src(b)) continue;
                                  captainTrain_ = a->GetInBagID();
                                  backwardTrain_ = b->GetInBagID();
                              }
                          }
                          // Both ids are set together, so testing one of them is enough.
                          if (captainTrain_ < 0) {
                              session_.fail("no two trains standing at two stations");
                              return;
                          }
                          TrainData* a = P()->GetTrainDataByID(captainTrain_);
                          // The route runs from the captain's train to the other one: in the
                          // example from 7 to 5. That leaves one standing train at each end, which
                          // both departures below rely on.
                          routeFrom_ = Src(a);
                          routeTo_ = Src(P()->GetTrainDataByID(backwardTrain_));
                          // The stations must be on the train before the request, which is handed
                          // only the route id and the train.
                          a->SetTransferStationArray({routeFrom_, routeTo_});
                          P()->ReqSetSaveWp(kRouteId, a);
                      },
                      [] {
                          // Done when the player's data holds the route with both its stations and
                          // the save request is gone.
                          WayPointData* r = P()->GetWayPointData(kRouteId);
                          return r != nullptr && r->getVec().size() == 2 && P()->__fReq("SetSaveWpReq") == nullptr;
                      },
                      [this] {
                          session_.trace("route: saved %s -> %s", Name(routeFrom_).c_str(), Name(routeTo_).c_str());
                      }});
    // This train stands at the route's last station, so starting it on the saved route makes it
    // run the other way, in the example from 5 to 7.
    steps_.push_back({"backward departure",
                      [this] {
                          // The start request takes only the route id, so the train has to be made
                          // the current one first.
                          P()->SwitchTrain(P()->GetTrainDataByID(backwardTrain_));
                          P()->ReqStartTrain(kRouteId);
                      },
                      [this] {
                          TrainData* b = P()->GetTrainDataByID(backwardTrain_);
                          return b != nullptr && b->IsRunning() && P()->__fReq("StartTrainsReq_td") == nullptr;
                      },
                      [this] {
                          TrainData* b = P()->GetTrainDataByID(backwardTrain_);
                          // The start is the route's end as saved, while the destination is read
                          // from the running train, so the trace shows where it really goes.
                          session_.trace("backward: train %d runs the saved route from %s to %s", backwardTrain_,
                                         Name(routeTo_).c_str(),
                                         Name(static_cast<unsigned short>(b->GetTrainElement()->GetDestStationID())).c_str());
                      }});
    steps_.push_back({"appointing",
                      [this] {
                          if (P()->getCapDic().empty()) {
                              session_.fail("no captain listed");
                              return;
                          }
                          // Takes the first key of the captain map; the captain must end up on the
                          // train still standing at the start of the route.
                          captain_ = P()->getCapDic().begin()->first;
                          P()->AppointCapReq(captain_, captainTrain_);
                      },
                      [this] {
                          return P()->GetCaptainDataByTrainID(captainTrain_) != nullptr &&
                                 P()->__fReq("CGAppointCapReq") == nullptr;
                      },
                      [] {}});
    // Puts the captain to work before giving out the route. The lookup takes a short, so the id is
    // narrowed for it.
    steps_.push_back({"work", [this] { P()->CapSetWorkReq(captain_, 1); },
                      [this] {
                          CaptainData* c = P()->getCaptainDataByCapID(static_cast<short>(captain_));
                          return c != nullptr && c->getIec()->GetIsWork() != 0 && P()->__fReq("CGCapSetWorkReq") == nullptr;
                      },
                      [] {}});
    steps_.push_back({"captain route",
                      [this] {
                          // As with the departure, the request names only the route, so the
                          // captain's train is made current first; otherwise the backward train
                          // would still be selected.
                          P()->SwitchTrain(P()->GetTrainDataByID(captainTrain_));
                          P()->CapSetWPReq(kRouteId);
                      },
                      [this] {
                          CaptainData* c = P()->getCaptainDataByCapID(static_cast<short>(captain_));
                          // Two way points are the least a route from one station to another can
                          // have, so fewer means it has not arrived yet.
                          return c != nullptr && c->getCwe().size() >= 2 && P()->__fReq("CGCapSetWPReq") == nullptr;
                      },
                      [this] {
                          session_.trace("captain: captain %d drives train %d on the saved route", captain_,
                                         captainTrain_);
                      }});
    // The action is empty on purpose, as the departure must come from the captain. The captain
    // flag on the running train tells it from one started by hand.
    steps_.push_back({"automatic departure", [] {},
                      [this] {
                          TrainData* a = P()->GetTrainDataByID(captainTrain_);
                          return a != nullptr && a->IsRunning() && a->GetTrainElement()->GetIsCapSend() == 1;
                      },
                      [this] {
                          TrainData* a = P()->GetTrainDataByID(captainTrain_);
                          session_.trace("auto: train %d departed by its captain to %s", captainTrain_,
                                         Name(static_cast<unsigned short>(a->GetTrainElement()->GetDestStationID())).c_str());
                      }});
}
