/*
 * Asks a yes/no question for an asker node and calls the matching handler, with an optional unlock
 * check before yes. Start hangs an invisible step under the asker and makes it the target of the
 * message box; the answer comes to OnYes or OnNo, and Finish removes the step and runs the asker's
 * handler. RunGuarded leaves out the question and goes straight to the check.
 */
#include "ui/common/ConfirmStep.h"

#include <vector>

#include "app/Globals.h"
#include "app/Main.h"
#include "data/GamePlayer.h"
#include "zel/control/MyMsgBox.h"

bool ConfirmStep::init(engine::Node* asker, engine::MenuHandler yes, engine::MenuHandler no, bool guarded) {
    if (!engine::Node::init()) return false;
    m_pAsker = asker;
    m_pYes = yes;
    m_pNo = no;
    m_bGuarded = guarded;
    setVisible(false);
    setName("ConfirmStep");
    return true;
}

ConfirmStep* ConfirmStep::Start(engine::Node* asker, const std::string& text, engine::MenuHandler yes,
                                engine::MenuHandler no, const char* yesCaption, const char* noCaption, bool guarded,
                                engine::Node* body) {
    MyMsgBox* box = MsgBox();
    if (asker == nullptr || box == nullptr) return nullptr;
    // Has to run before the new step is added: no box waits on that one yet, so it would be
    // dropped as stale.
    DropClosed(asker, box);
    ConfirmStep* step = engine::createObject<ConfirmStep>(asker, yes, no, guarded);
    if (step == nullptr) return nullptr;
    asker->addChild(step);
    box->YesOrNo(step, text.c_str(), engine::handler(&ConfirmStep::OnYes), engine::handler(&ConfirmStep::OnNo),
                 yesCaption, noCaption, body);
    return step;
}

void ConfirmStep::DropClosed(engine::Node* asker, MyMsgBox* box) {
    // A box closed by its close button answers nothing: its step stays
    // behind. Steps no box on the stack waits on go.
    std::vector<ConfirmStep*> stale;
    for (engine::Node* child : asker->getChildren()) {
        auto* step = dynamic_cast<ConfirmStep*>(child);
        if (step == nullptr) continue;
        bool waited = false;
        for (MyMsgBox::BoxInfo_t* entry : box->GetStack())
            if (entry != nullptr && entry->GetTarget() == step) waited = true;
        if (!waited) stale.push_back(step);
    }
    // Removed after the walk, since removal changes the asker's list of children.
    for (ConfirmStep* step : stale) step->removeFromParent();
}

void ConfirmStep::RunGuarded(engine::Node* asker, engine::MenuHandler action) {
    if (asker == nullptr || action == nullptr) return;
    ConfirmStep* step = engine::createObject<ConfirmStep>(asker, action, nullptr, true);
    if (step == nullptr) return;
    asker->addChild(step);
    // No box exists here, so an action that runs without an unlock prompt gets a null sender.
    step->OnYes(nullptr);
}

void ConfirmStep::OnYes(engine::Ref* box) {
    // Finish takes this step off its parent, which may drop the last reference, and still writes
    // m_pAsker afterwards; the guard holds the step until the call ends.
    engine::CalleeGuard keep(this);
    // When the prompt takes over, the step stays under the asker, because OnUnlocked will be
    // called on it. Without a player the check is passed over and yes runs at once.
    if (m_bGuarded && g_pGamePlayer != nullptr &&
        g_pGamePlayer->tryDoUnlock(engine::handler(&ConfirmStep::OnUnlocked), this))
        return;  // the prompt's "确定" goes on
    Finish(m_pYes, box);
}

void ConfirmStep::OnNo(engine::Ref* box) {
    engine::CalleeGuard keep(this);
    Finish(m_pNo, box);
}

void ConfirmStep::OnUnlocked(engine::Ref* box) {
    engine::CalleeGuard keep(this);
    Finish(m_pYes, box);
}

void ConfirmStep::Finish(engine::MenuHandler action, engine::Ref* box) {
    // The asker is copied first and the step is gone before the handler runs, so the handler may
    // start another question. A null handler just ends the step.
    engine::Node* asker = m_pAsker;
    removeFromParent();
    m_pAsker = nullptr;
    if (asker != nullptr && action != nullptr) engine::callGuarded(asker, action, box);
}
