/*
 * Sells one part, assembles one train and buys two parts through the game's own number input and
 * message boxes. Confirmed turns each deal into three steps: open the input, type the count and
 * tap, then answer the box. The callback that opens the input also stores the ids and counts from
 * before the deal, which the later condition and report compare with the depot. The bag must have
 * filled the depot first, since the deals choose their part or train type from it.
 */
#include "HostMarketScript.h"

#include <string>

#include "HostSession.h"
#include "app/Main.h"
#include "data/DepotData.h"
#include "data/GamePlayer.h"
#include "data/PartData.h"
#include "data/TrainInstallData.h"
#include "touch/TouchInjector.h"
#include "ui/InputNumPanel.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/train/AssemblePanel.h"
#include "ui/train/MarketListUI.h"
#include "ui/train/TrainGarageListUI.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyInput.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

const double kStepSeconds = 10.0;
const char* const kPrompt = "请输入机车密码，1~4个数字";

GamePlayer* P() { return g_pGamePlayer; }
DepotData* Depot() { return P() != nullptr ? P()->GetDepotData() : nullptr; }
MainPanel* UI() { return g_pMain != nullptr ? g_pMain->GetMainPanel() : nullptr; }

// Searches the node and then its children depth first, and returns the first button whose caption
// matches exactly. A button with another caption does not end the search; its own children are
// still looked at.
MyButton* Button(engine::Node* node, const std::string& caption) {
    if (node == nullptr) return nullptr;
    if (auto* button = dynamic_cast<MyButton*>(node)) {
        if (button->GetLabel() != nullptr && button->GetLabel()->GetString() == caption) return button;
    }
    for (engine::Node* child : node->getChildren()) {
        if (MyButton* found = Button(child, caption)) return found;
    }
    return nullptr;
}

bool HasText(engine::Node* node, const std::string& text) {
    if (node == nullptr) return false;
    if (auto* label = dynamic_cast<MyLabelTTF*>(node)) {
        if (label->GetString() == text) return true;
    }
    for (engine::Node* child : node->getChildren()) {
        if (HasText(child, text)) return true;
    }
    return false;
}

// Gives null when the box exists but is not shown, so the searches for captions and texts find
// nothing in a hidden box.
engine::Node* TopBox() {
    MyMsgBox* box = g_pMain != nullptr ? g_pMain->GetMbx() : nullptr;
    return box != nullptr && box->GetShow() ? box->GetShownNode() : nullptr;
}

// Types the count into the open number input and taps its "确定"; what
// was missing, or empty.
std::string TypeAndConfirm(int count) {
    InputNumPanel* input = UI() != nullptr ? UI()->GetInputNumPanel() : nullptr;
    if (input == nullptr || input->GetInput() == nullptr) return "the number input";
    input->GetInput()->setContentStr(std::to_string(count).c_str());
    MyButton* ok = Button(input, "确定");
    if (ok == nullptr || !engine::tapNode(ok)) return "its 确定";
    return std::string();
}

// The box on top has the button: taps it.
bool TapBox(const std::string& caption) {
    MyButton* button = Button(TopBox(), caption);
    return button != nullptr && engine::tapNode(button);
}

// Answers a lock prompt when one shows; true when none is up any more.
bool PassLockPrompt() {
    // A prompt that was just tapped still gives false. The caller's condition therefore holds only
    // on a later call that finds the prompt gone.
    if (!HasText(TopBox(), kPrompt)) return true;
    TapBox("确定");
    return false;
}

// A part that is no longer in the depot counts as 0, so selling the last piece still fits the
// expected count of 1 - 1.
int Held(int inBagId) {
    PartData* part = Depot() != nullptr ? Depot()->GetPartDataByItemInBagID(inBagId) : nullptr;
    return part != nullptr ? part->GetNumber() : 0;
}

// Adds up the bag entries of one part type, as the same type can lie in several: entries of 3 and
// 4 give 7. Parts without a static row are left out.
int HeldOfType(int partType) {
    int n = 0;
    if (Depot() == nullptr) return 0;
    for (PartData* part : Depot()->GetPartDataVec()) {
        if (part->GetSpb() != nullptr && part->GetSpb()->PartID == partType) n += part->GetNumber();
    }
    return n;
}

int TotalParts() {
    int n = 0;
    if (Depot() == nullptr) return 0;
    for (PartData* part : Depot()->GetPartDataVec()) n += part->GetNumber();
    return n;
}

}  // namespace

HostMarketScript::HostMarketScript(HostSession& session)
    : HostScript(session, "market", "no player for the market script", kStepSeconds) {
    Build();
}

// Appends the three steps of one deal; for "sale" they are named "sale: the number input", "sale:
// the confirmation" and "sale". The lambdas copy what, count, answer and done, because they run
// long after the references given here have ended.
void HostMarketScript::Confirmed(const std::string& what, std::function<void()> open, int count,
                                 const std::string& answer, std::function<bool()> done,
                                 std::function<void()> report) {
    steps_.push_back({what + ": the number input", open,
                      [] { return UI()->GetInputNumPanel() != nullptr && UI()->GetInputNumPanel()->isVisible(); },
                      [] {}});
    steps_.push_back({what + ": the confirmation",
                      [this, what, count] {
                          const std::string missing = TypeAndConfirm(count);
                          if (!missing.empty()) session_.trace("market: %s: no %s to tap", what.c_str(), missing.c_str());
                      },
                      [answer] { return Button(TopBox(), answer) != nullptr; }, [] {}});
    steps_.push_back({what,
                      [this, what, answer] {
                          if (!TapBox(answer)) session_.trace("market: %s: no %s to tap", what.c_str(), answer.c_str());
                      },
                      [done] { return PassLockPrompt() && done(); }, report});
}

void HostMarketScript::Build() {
    // The local server sends no end-of-train-data notice: the host shows
    // the game screens itself, as that notice would, and puts away the
    // boxes the login brought (an alliance invitation).
    steps_.push_back({"parts bag", [] {
                          if (g_pMain != nullptr && UI() != nullptr && !UI()->isVisible()) g_pMain->ShowUI();
                          MyMsgBox* box = g_pMain != nullptr ? g_pMain->GetMbx() : nullptr;
                          // Each round hides the box on top, which may bring up another one. The
                          // limit of ten keeps a box that stays shown from holding the loop
                          // forever.
                          for (int i = 0; box != nullptr && TopBox() != nullptr && i < 10; ++i) box->SetShow(false, true);
                      }, [] { return Depot() != nullptr && !Depot()->GetPartDataVec().empty(); },
                      [this] {
                          session_.trace("market: the bag filled the depot: %zu parts (%d in all), %zu assembly states",
                                         Depot()->GetPartDataVec().size(), TotalParts(),
                                         Depot()->GetTrainInstallDataVec().size());
                      }});
    Confirmed(
        "sale",
        [this] {
            PartData* part = Depot()->GetPartDataVec().front();
            soldBag_ = part->GetInBagID();
            soldBefore_ = part->GetNumber();
            UI()->OnShowGarage();
            UI()->OnShowInputNumPanel(InputNumPanel::InputNum_Type_SellPart, UI()->GetgaragePanel(), soldBag_, 0);
        },
        1, "是", [this] { return P()->__fReq("SalePartReq") == nullptr && Held(soldBag_) == soldBefore_ - 1; },
        [this] {
            session_.trace("market: sold 1 of part %d through the number input, %d left", soldBag_, Held(soldBag_));
        });
    Confirmed(
        "assembly",
        [this] {
            // Takes the first train type with at least one complete set of parts, as the assembly
            // needs a full set.
            for (TrainInstallData* state : Depot()->GetTrainInstallDataVec()) {
                if (state->GetStb() != nullptr && state->GetCanCompleteNum() > 0) {
                    assembledType_ = state->GetStb()->TrainTypeID;
                    break;
                }
            }
            UI()->OnShowAssemblePanel();
            UI()->OnShowInputNumPanel(InputNumPanel::InputNum_Type_Part_Compose, UI()->GetassemblePanel(),
                                      assembledType_, 0);
        },
        1, "是", [] { return P()->__fReq("TrainInstallReq") == nullptr; },
        [this] {
            TrainInstallData* state = Depot()->GetTrainInstallDataByTrainTypeID(assembledType_);
            session_.trace("market: assembled 1 train of type %d, %d sets left", assembledType_,
                           state != nullptr ? state->GetCanCompleteNum() : 0);
        });
    Confirmed(
        "purchase",
        [this] {
            PartData* part = Depot()->GetPartDataVec().front();
            boughtPart_ = part->GetSpb() != nullptr ? part->GetSpb()->PartID : 0;
            // The purchase is measured by type over the whole depot and not by bag entry, since
            // the new parts may land in another entry: from 7 held, the step waits for 9.
            boughtBefore_ = HeldOfType(boughtPart_);
            UI()->OnShowMarketList();
            UI()->OnShowInputNumPanel(InputNumPanel::InputNum_Type_BuyPart, UI()->GetmarketListUI(), boughtPart_, 0);
        },
        2, "是", [this] { return HeldOfType(boughtPart_) == boughtBefore_ + 2; },
        [this] {
            session_.trace("market: bought 2 of part %d, the depot holds %d of it, %d parts in all", boughtPart_,
                           HeldOfType(boughtPart_), TotalParts());
        });
}
