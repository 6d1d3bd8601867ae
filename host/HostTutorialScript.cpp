/*
 * Walks a new player through the forced guide steps and then checks that the server has taken
 * over. Build turns the guide table's chain into script steps, and each of these has Play perform
 * one operation and waits for the guide to move on. Play taps the real control where it can find
 * one, or uses Depart for the map departure, and reports the operation to the guide if the step
 * has not changed. The player object seen at the start is kept in tutorial_; the last forced step
 * is done when a different one has replaced it.
 */
#include "HostTutorialScript.h"

#include "HostSession.h"
#include "app/Main.h"
#include "data/GamePlayer.h"
#include "data/GoodsData.h"
#include "data/StationData.h"
#include "data/TrainData.h"
#include "data/TrainGuide.h"
#include "render/RenderTexture.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "static/StaticMgr.h"
#include "touch/TouchInjector.h"
#include "ui/GuidePanel.h"
#include "ui/MainPanel.h"
#include "ui/TitleInfoPanel.h"
#include "util/FuncDefine.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

const double kStepSeconds = 20.0;

// Reads the global at each call, since the player object is replaced during the script.
GamePlayer* P() { return g_pGamePlayer; }
TrainGuide* Guide() { return P() != nullptr ? P()->GetGuide() : nullptr; }
// 0 stands for no current step, which covers a missing player or guide as well.
int CurStep() {
    StaticGuideBean* step = Guide() != nullptr ? Guide()->GetCurGuide() : nullptr;
    return step != nullptr ? step->GuideID : 0;
}
GuidePanel* Overlay() {
    MainPanel* panel = g_pMain != nullptr ? g_pMain->GetMainPanel() : nullptr;
    return panel != nullptr ? panel->GetguidePanel() : nullptr;
}

// A visible, enabled button under the node (with that caption, when given).
MyButton* Button(engine::Node* node, const char* caption) {
    // Searches depth first and returns the first match. An invisible node cuts off its whole
    // subtree, while a button that is disabled or has another caption is passed over and its
    // children are still searched.
    if (node == nullptr || !node->isVisible()) return nullptr;
    if (auto* b = dynamic_cast<MyButton*>(node)) {
        // A null caption accepts any button; with a caption given, a button without a label cannot
        // match.
        const bool named = caption == nullptr ||
                           (b->GetLabel() != nullptr && std::string(b->GetLabel()->GetString()) == caption);
        if (named && b->isEnabled()) return b;
    }
    for (engine::Node* child : node->getChildren()) {
        if (MyButton* found = Button(child, caption)) return found;
    }
    return nullptr;
}

// The forced chain of the guide table, from its first step.
std::vector<StaticGuideBean*> Chain() {
    std::vector<StaticGuideBean*> out;
    // The walk ends at a missing row, at a step that is not forced, or after 64 steps, which keeps
    // a table whose steps lead back to each other from looping forever.
    for (StaticGuideBean* step = StaticMgr::GetGuide(TrainGuide::kFirstForceGuide);
         step != nullptr && step->GuideType == GuideType_Force && out.size() < 64;
         step = StaticMgr::GetGuide(step->NextGuideID)) {
        out.push_back(step);
        // The closing step has been added by now; leaving here avoids looking up ID 0.
        if (step->NextGuideID == 0) break;
    }
    return out;
}

bool Tap(MyButton* button) {
    // Visibility is checked up through the parents here, as Button looks only from its start node
    // down. True means that a tap was sent, not that the control did its work, which is why Play
    // compares the step afterwards.
    if (button == nullptr || !button->isVisibleInTree() || !button->isEnabled()) return false;
    engine::tapNode(button);
    return true;
}

}  // namespace

HostTutorialScript::HostTutorialScript(HostSession& session)
    : HostScript(session, "tutorial", "no player for the tutorial", kStepSeconds) {
    // Build reads the guide table at once, so the table must be loaded before the script is
    // constructed.
    Build();
}

void HostTutorialScript::Shot(const std::string& name) {
    // Without a shots folder this does nothing. With the folder "out", the name "step-3" gives
    // out/tutorial-step-3.png, and a path is traced only if the save succeeded.
    const std::string& dir = session_.options().shotsDir;
    if (dir.empty()) return;
    const std::string path = dir + "/tutorial-" + name + ".png";
    if (engine::saveNodeShot(engine::Director::shared().getRunningScene(), path, engine::Color4B(96, 104, 112, 255))) {
        session_.trace("tutorial: screenshot %s", path.c_str());
    }
}

// Returns a phrase for Play's trace, on failure too; a failed departure leaves the step unchanged,
// and Play then reports the operation itself.
std::string HostTutorialScript::Depart() {
    // A standing train at one of the tutorial's cities, to another one.
    TrainData* train = P()->GetTrainData();
    // The current train is preferred; if there is none or it is running, the first standing train
    // with an element takes its place.
    if (train == nullptr || train->IsRunning()) {
        train = nullptr;
        for (TrainData* t : P()->GetTrainDataArray()) {
            if (t->GetTrainElement() != nullptr && !t->IsRunning()) {
                train = t;
                break;
            }
        }
    }
    if (train == nullptr) return "no standing train";
    const int src = static_cast<unsigned short>(train->GetTrainElement()->GetSrcStationID());
    StationData* from = P()->GetStationDataByID(src);
    StationData* to = nullptr;
    // Takes the first of the guide's three cities that is not the source and that the player has a
    // station for. With the train at city 0, city 1 is tried first, then city 2.
    for (int i = 0; i < 3 && to == nullptr; ++i) {
        const int city = Guide()->GetCity(i);
        if (city != src) to = P()->GetStationDataByID(city);
    }
    if (from == nullptr || to == nullptr) return "no second city";
    // Train and source station must be set before the route is begun, because neither
    // WillStartTrain nor ReqStartTrain is told which they are.
    P()->SetTrainData(train);
    P()->SetCurSrcStationData(from);
    P()->WillStartTrain();
    P()->ClickStationByID(to->GetStationID());
    if (P()->GetCurDestStationData() != to) {
        // Without the map's route planning, the route the player would draw.
        P()->SetCurDestStationData(to);
        train->SetTransferStationArray({src, to->GetStationID()});
    }
    session_.trace("tutorial: train %d departs from %d to %d", train->GetInBagID(), src, to->GetStationID());
    P()->ReqStartTrain(-1);
    return "the departure";
}

std::string HostTutorialScript::Play(int stepId, int op) {
    // Remembered so that the end of the method can tell whether the tap alone moved the guide on.
    const int before = CurStep();
    std::string how;
    TitleInfoPanel* hud = g_pTitleInfoPanel;
    auto hudButton = [hud](TitleInfoPanel::Btn role) { return hud != nullptr ? hud->GetButton(role) : nullptr; };
    switch (op) {
        case GuideOp_ButtonNext: {
            GuidePanel* overlay = Overlay();
            // Missing controls need no check of their own: Button gives null for a null node and
            // Tap refuses a null button, so how stays empty.
            if (overlay != nullptr && Tap(Button(overlay->GetDlgBox(), overlay->GetButtonCaption().c_str())))
                how = "the dialogue button \"" + overlay->GetButtonCaption() + "\"";
            break;
        }
        case GuideOp_MapDepartButton:
            how = Depart();
            break;
        case GuideOp_StationDepartButton:
            // The depart button counts only while the HUD is on the station panel; on another
            // panel the operation is reported instead.
            if (hud != nullptr && hud->GetCurPannel() == CUR_PANEL_STATION && Tap(hud->GetMbStartTrainUiABCD()))
                how = "the depart button";
            break;
        case GuideOp_DirectArriveButton:
            if (Tap(hudButton(TitleInfoPanel::kBtnSpeedUp))) how = "the speed-up button";
            break;
        case GuideOp_DirectArrive: {
            GuidePanel* overlay = Overlay();
            if (overlay != nullptr && Tap(Button(overlay->PeekMbx(), "是"))) how = "the box's \"是\"";
            break;
        }
        case GuideOp_TrainListButton:
            if (Tap(hudButton(TitleInfoPanel::kBtnTrainList))) how = "the train list button";
            break;
        case GuideOp_StoreButton:
            if (Tap(hudButton(TitleInfoPanel::kBtnMarket))) how = "the market button";
            break;
        default:
            break;
    }
    // Reports only if the step did not move, so that one operation is not counted twice. The
    // comparison with tutorial_ matters at the last step: once the player has been replaced, the
    // new player's guide must not receive an operation meant for the old one.
    if (P() != nullptr && P() == tutorial_ && CurStep() == before && Guide() != nullptr) {
        // The control is not there (or did not report): as its screen would.
        Guide()->TryDoGuide(op);
        how = how.empty() ? "reported as its screen would" : how + ", then reported as its screen would";
    }
    session_.trace("tutorial: step %d (operation %d) by %s", stepId, op, how.c_str());
    // Taken after the operation, so the picture shows the screen as the step left it.
    Shot("step-" + std::to_string(stepId));
    return how;
}

void HostTutorialScript::Build() {
    const std::vector<StaticGuideBean*> chain = Chain();
    steps_.push_back({"forced tutorial",
                      [this, chain] {
                          // Stored when the step starts rather than in the constructor, so it is
                          // the player the session has by then. A player already past the tutorial
                          // fails the session.
                          tutorial_ = P();
                          session_.trace("tutorial: %zu forced steps, the player %s", chain.size(),
                                         P()->IsPassGuide() == 0 ? "in the tutorial" : "past the tutorial");
                          if (P()->IsPassGuide() != 0) session_.fail("the player is past the tutorial");
                      },
                      [] { return true; }, [] {}});
    for (StaticGuideBean* step : chain) {
        const int id = step->GuideID;
        const int op = step->Op1;
        // The last step has no following one to wait for, so it is done when the player object
        // differs from tutorial_; the others are done when the current step is no longer theirs.
        const bool last = step->NextGuideID == 0;
        steps_.push_back({"step " + std::to_string(id),
                          [this, id, op] {
                              // Guards against guide and table drifting apart: if the guide shows
                              // another step, the operation would complete the wrong one, so the
                              // session fails before Play is called.
                              if (CurStep() != id) {
                                  session_.fail("the tutorial shows step " + std::to_string(CurStep()) +
                                                ", not " + std::to_string(id));
                                  return;
                              }
                              Play(id, op);
                          },
                          [this, id, last] { return last ? P() != tutorial_ : CurStep() != id; }, [] {}});
    }
    steps_.push_back({"hand-over",
                      [] {},
                      [] { return P()->IsPassGuide() == 1 && !P()->GetTrainDataArray().empty(); },
                      [this] {
                          session_.trace("tutorial: handed over: player %d rebuilt, tutorial passed, %zu trains "
                                         "from the server",
                                         P()->GetPlayerInfo()->GetPlayerID(), P()->GetTrainDataArray().size());
                      }});
    steps_.push_back({"goods from the server",
                      [] {
                          // The player's first station becomes the source before the request,
                          // which carries no station of its own.
                          StationData* home = P()->GetStationDataVec().empty() ? nullptr : P()->GetStationDataVec()[0];
                          P()->SetCurSrcStationData(home);
                          P()->ReqSrcStationGoodsList(REQ_TYPE_NORMAL);
                      },
                      [] {
                          StationData* s = P()->GetCurSrcStationData();
                          // The request must be gone and the list filled; an answer with no goods
                          // does not complete the step.
                          return s != nullptr && P()->__fReq("GoodsListReq") == nullptr && s->GetGoodsVec().Size() > 0;
                      },
                      [this] {
                          StationData* s = P()->GetCurSrcStationData();
                          session_.trace("tutorial: the server answered: %zu batches at station %d",
                                         s->GetGoodsVec().Size(), s->GetStationID());
                          Shot("handed-over");
                      }});
}
