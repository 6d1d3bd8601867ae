/*
 * Walks the running game through giving a driver to a train: it looks at the depot, opens the card
 * of a standing train that has no driver, goes from that card to the depot in board mode and
 * appoints someone there. Build queues the steps in that order, with conditions that read the
 * outcome from the live panels and the player's data. The order matters: the train card step
 * stores its choice in train_, and the later steps read it.
 */
#include "HostDriversScript.h"

#include "HostSession.h"
#include "app/Main.h"
#include "data/CaptainData.h"
#include "data/GamePlayer.h"
#include "data/TrainData.h"
#include "ui/MainPanel.h"
#include "ui/TitleInfoPanel.h"
#include "ui/common/TabGroup.h"
#include "ui/train/CaptainGaragePanel.h"
#include "ui/train/TrainDetailPanel.h"
#include "ui/train/CaptainWorkCellRenderer.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMsgBox.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

const double kStepSeconds = 20.0;

// These read the globals at each call because the lambdas run after Build has returned. Ui and
// Depot give null while a panel is missing, so a condition can be asked before the depot exists.
GamePlayer* P() { return g_pGamePlayer; }
MainPanel* Ui() { return g_pMain != nullptr ? g_pMain->GetMainPanel() : nullptr; }
CaptainGaragePanel* Depot() { return Ui() != nullptr ? Ui()->GetCaptainGaragePanel() : nullptr; }

// The first shown button with this caption under the node.
MyButton* ButtonUnder(engine::Node* node, const std::string& caption) {
    // A hidden node rules out everything below it, so a button on a closed panel is not found even
    // if its own flag says visible.
    if (node == nullptr || !node->isVisible()) return nullptr;
    if (auto* b = dynamic_cast<MyButton*>(node)) {
        // The caption must match in full. A disabled match does not end the search, which goes on
        // through its children and then its siblings.
        if (b->GetLabel() != nullptr && b->GetLabel()->GetString() == caption && b->isEnabled()) return b;
    }
    for (engine::Node* child : node->getChildren())
        if (MyButton* b = ButtonUnder(child, caption)) return b;
    return nullptr;
}

// Counts only the cells the page list holds, so the result can be smaller than the player's number
// of drivers. Without a depot or a list it is 0.
int PostCards(int flag) {
    int n = 0;
    if (Depot() == nullptr || Depot()->GetPostList() == nullptr) return 0;
    for (ICellRenderer* cell : Depot()->GetPostList()->GetCells()) {
        auto* card = dynamic_cast<CaptainWorkCellRenderer*>(cell);
        // An empty post is counted this way too, provided its card holds a captain object with
        // that flag.
        if (card != nullptr && card->GetCaptain() != nullptr && card->GetCaptain()->GetFlag() == flag) ++n;
    }
    return n;
}

}  // namespace

HostDriversScript::HostDriversScript(HostSession& session, Main* main)
    : HostScript(session, "drivers", "no player for the drivers", kStepSeconds), main_(main) {
    // Called from the body because ScreensStep takes main_ at once. Several steps capture this, so
    // the script has to outlive them and stay at the same address.
    Build();
}

void HostDriversScript::Build() {
    steps_.push_back(ScreensStep(main_));
    steps_.push_back({"depot", [] { g_pTitleInfoPanel->OnClickCaptainGarage(nullptr); },
                      [] { return Depot() != nullptr && Depot()->IsShow() && !P()->getCapDic().empty(); },
                      [this] {
                          // The post tab, as its toggle shows it.
                          Depot()->GetTabs()->Select(CaptainGaragePanel::kTabWork, true);
                          session_.trace(
                              "depot: %zu on standby, %zu at work, %d posts; the first page shows %d "
                              "drivers and %d empty posts",
                              P()->getCapWorkFree().size(), P()->getCapWorkVec().size(),
                              P()->GetPlayerInfo()->GetCapMaxNum(), PostCards(CaptainWorkCellRenderer::kFlagDriver),
                              PostCards(CaptainWorkCellRenderer::kFlagEmpty));
                          // Closed again so that the depot the choosing step waits for is one
                          // opened from the train card.
                          Depot()->OnClickClose(nullptr);
                      }});
    steps_.push_back({"train card",
                      [this] {
                          // There is no break, so the last match wins: if trains 3 and 8 both
                          // qualify, in that order, train_ ends as 8.
                          for (TrainData* t : P()->GetTrainDataArray()) {
                              if (t->GetTrainElement() != nullptr && !t->IsRunning() &&
                                  P()->GetCaptainDataByTrainID(t->GetInBagID()) == nullptr)
                                  train_ = t->GetInBagID();
                          }
                          // A negative train_ means that nothing matched; returning here avoids
                          // opening a card for an invalid id.
                          if (train_ < 0) {
                              session_.fail("no standing train without a driver");
                              return;
                          }
                          Ui()->OnShowTrainDetailPanel(P()->GetTrainDataByID(train_));
                      },
                      [] { return ButtonUnder(Ui()->GettrainDetailPanel(), "选司机") != nullptr; },
                      [this] { session_.trace("card: train %d has no driver", train_); }});
    // Relies on the train card step, whose condition looks for the same button that is pressed
    // here without a null test.
    steps_.push_back({"choosing",
                      // The card's "选司机": the card goes, the depot comes in board mode.
                      [] { ButtonUnder(Ui()->GettrainDetailPanel(), "选司机")->activate(); },
                      [] {
                          // A visible depot is not enough: the board flag tells this use from the
                          // ordinary one, and the button shows that there is a driver to pick.
                          return Depot() != nullptr && Depot()->IsShow() && Depot()->GetUseForCaptainBoard() &&
                                 ButtonUnder(Depot(), "上班") != nullptr;
                      },
                      [this] {
                          session_.trace("board: the depot offers %d drivers without a train for train %d",
                                         PostCards(CaptainWorkCellRenderer::kFlagDriver), train_);
                      }});
    // Presses the first enabled match in tree order, so the script does not choose a particular
    // driver.
    steps_.push_back({"appointing", [] { ButtonUnder(Depot(), "上班")->activate(); },
                      [this] {
                          // Waits for both signs: the player's data links a driver to the train,
                          // and __fReq no longer finds the appoint request.
                          return P()->GetCaptainDataByTrainID(train_) != nullptr &&
                                 P()->__fReq("CGAppointCapReq") == nullptr;
                      },
                      [this] {
                          CaptainData* c = P()->GetCaptainDataByTrainID(train_);
                          // The cast prints a 16-bit id as unsigned: a stored -1 would show as
                          // 65535.
                          session_.trace("appointed: driver %d drives train %d, the depot %s",
                                         static_cast<unsigned short>(c->getIle()->GetInBagID()), train_,
                                         Depot()->IsShow() ? "still shown" : "closed");
                      }});
}
