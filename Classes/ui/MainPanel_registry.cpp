// MainPanel: the panel registry. The rows of MainPanelPanels.def become the
// getters, the openers and the closers; the protocols are written once below
// (BeginOpen / EndOpen, BeginClose / EndClose), the closer's from one
// decision table, and a row's own code is in its named hooks
// (MainPanelHooks).
#include <algorithm>
#include <tuple>

#include "zel/net/msg/CGMsgs.h"
#include "ui/AllPanels.h"
#include "ui/MainPanel.h"
#include "ui/MainPanelHooks.h"
#include "static/StaticBeans.h"
#include "util/ScreenGlobals.h"
#include "zel/control/FlyPanel.h"

namespace {

template <class T>
engine::Node* MakeOne() {
    return T::create();
}

}  // namespace

// ---- the rows -------------------------------------------------------------------------------

namespace {
constexpr MainPanel::Row kRows[] = {
#define FIXED(Class, Getter) \
    {#Class, MainPanel::FIXED_PANEL, 30, MainPanel::kSlot_None, MainPanel::kSlot_None, 0, &MakeOne<Class>},
#define ROW(Class, Getter, Proto, Z, C1, C2, Flags, ...) \
    {#Class, MainPanel::Proto, Z, MainPanel::kSlot_##C1, MainPanel::kSlot_##C2, Flags, &MakeOne<Class>},
#define HAND(Class, Getter, Proto, Z, C1, C2, Flags) \
    {#Class, MainPanel::Proto, Z, MainPanel::kSlot_##C1, MainPanel::kSlot_##C2, Flags, &MakeOne<Class>},
#include "ui/MainPanelPanels.def"
};
static_assert(sizeof(kRows) / sizeof(kRows[0]) == MainPanel::kSlotCount, "one row per slot");

constexpr bool NoRowHasBoth(int flagA, int flagB) {
    for (const MainPanel::Row& row : kRows) {
        if ((row.flags & flagA) && (row.flags & flagB)) return false;
    }
    return true;
}

// ---- the closer's rule ------------------------------------------------------------------------
//
// Every closer (the generated ones and those written by hand that use
// BeginClose / EndClose) takes the same steps, each decided by the row's
// kind and flags alone: the covered panels back first; the gate (the panel
// must exist, and be shown or visible when the rule says so); when the gate
// is shut, the idle steps and nothing else; when open, the row's Hide hook,
// then off the stack (the mask laid below the new top pop-up), removed, the
// covered panels back last, and the row's AfterClose hook.
struct CloseRule {
    // kShown: a fly-in screen's own shown state (false from the moment it
    // starts flying out), else the node's visibility.
    enum Gate { kThere, kShown, kVisible };
    bool coversFirst;  // the covered panels are shown again before anything else
    Gate gate;         // what the panel must be, besides there, for the closer to act
    bool idleUnstack;  // a panel there but not acted on still leaves the stack
    bool idleCovers;   // the covered panels come back even when the closer does not act
    bool unstack;      // an acting closer takes the panel off the stack
    bool remove;       // an acting closer removes the panel and clears its slot
    bool coversLast;   // an acting closer shows the covered panels again last
};

// clang-format off
// The rule of each kind, in the order of MainPanel::Proto.
//                  covers  gate               idle:            acting:
//                  first                      unstack  covers  unstack  remove  covers last
constexpr CloseRule kCloseByKind[] = {
    /* EAGER     */ {false, CloseRule::kShown, false,   false,  true,    false,  true},
    /* KEPT      */ {false, CloseRule::kShown, false,   false,  true,    false,  true},
    /* TRANSIENT */ {false, CloseRule::kThere, false,   false,  true,    true,   true},
    /* SUB       */ {true,  CloseRule::kThere, false,   false,  true,    true,   false},
    /* FIXED     */ {false, CloseRule::kShown, false,   false,  true,    false,  true},  // never closed
};
// clang-format on
static_assert(sizeof(kCloseByKind) / sizeof(kCloseByKind[0]) == MainPanel::FIXED_PANEL + 1, "one rule per kind");

// The flags a row sets to change its kind's rule, one line each.
constexpr CloseRule CloseRuleOf(const MainPanel::Row& row) {
    CloseRule rule = kCloseByKind[row.proto];
    // PF_WHILESHOWN: acts only while the panel is shown, whatever its kind
    // (a fly-in screen already flying out is not closed again).
    if (row.flags & PF_WHILESHOWN) rule.gate = CloseRule::kShown;
    // PF_WHILEVISIBLE: acts only while the node is visible, in place of the
    // kind's gate.
    if (row.flags & PF_WHILEVISIBLE) rule.gate = CloseRule::kVisible;
    // PF_POPBGALWAYS: leaves the stack even when the gate is shut (a panel
    // that hid itself keeps no mask).
    if (row.flags & PF_POPBGALWAYS) rule.idleUnstack = true;
    // PF_COVERALWAYS: shows the covered panels even when the gate is shut (a
    // sub-panel's came back first anyway).
    if ((row.flags & PF_COVERALWAYS) && row.proto != MainPanel::SUB) rule.idleCovers = true;
    // PF_NOPOPBG: the mask stays where it is; PF_NOSTACK: the panel never
    // was on the stack.
    if (row.flags & (PF_NOPOPBG | PF_NOSTACK)) rule.unstack = false;
    return rule;
}
// A gate is one of the two, never both.
static_assert(NoRowHasBoth(PF_WHILESHOWN, PF_WHILEVISIBLE), "PF_WHILESHOWN or PF_WHILEVISIBLE, not both");

}  // namespace

const MainPanel::Row& MainPanel::GetRow(int slot) { return kRows[slot]; }

engine::Node* MainPanel::GetPanel(int slot) const {
    return slot >= 0 && slot < kSlotCount ? m_aPanels[slot] : nullptr;
}

#define FIXED(Class, Getter) \
    Class* MainPanel::Getter() const { return static_cast<Class*>(m_aPanels[kSlot_##Class]); }
#define ROW(Class, Getter, ...) FIXED(Class, Getter)
#define HAND(Class, Getter, ...) FIXED(Class, Getter)
#include "ui/MainPanelPanels.def"

// ---- the protocols ----------------------------------------------------------------------------

// Makes the panel of a slot at its row's z in the pop-function layer,
// hidden. A panel whose init fails leaves the reference null.
engine::Node* MainPanel::MakePanel(int slot) {
    const Row& row = kRows[slot];
    if (row.make == nullptr || m_pPopFunctionLayer == nullptr) return nullptr;
    engine::Node* panel = row.make();
    if (panel == nullptr) return nullptr;
    // Named after its class, so a panel can be found in the scene.
    if (panel->getName().empty()) panel->setName(row.name);
    if (row.flags & PF_CENTRE) panel->setPosition(SCR_W2, SCR_H2);
    InitPopPanel(panel, row.z);
    m_aPanels[slot] = panel;
    return panel;
}

engine::Node* MainPanel::Ensure(int slot) {
    if (m_aPanels[slot] != nullptr) return m_aPanels[slot];
    return kRows[slot].proto == EAGER ? nullptr : MakePanel(slot);
}

void MainPanel::Dismiss(int slot, bool hidePopBg) {
    engine::Node* panel = m_aPanels[slot];
    if (panel == nullptr) return;
    panel->setVisible(false);
    if (hidePopBg) HidePopBg(panel);
    RemovePanel(slot);
}

bool MainPanel::IsShown(engine::Node* panel) const {
    if (panel == nullptr) return false;
    if (panel->getUserData() == static_cast<void*>(const_cast<char*>(FlyPanel::GetClassID()))) {
        return static_cast<FlyPanel*>(panel)->IsShow();
    }
    return panel->isVisible();
}

void MainPanel::ShowIfExists(int slot, bool show) {
    if (engine::Node* panel = GetPanel(slot)) panel->setVisible(show);
}

void MainPanel::ShowCovers(int slot, bool show) {
    const Row& row = kRows[slot];
    if ((row.flags & PF_COVERFIRST) && GetPanel(row.cover1) != nullptr) {
        ShowIfExists(row.cover1, show);
        return;
    }
    if (!(row.flags & PF_COVERFIRST)) ShowIfExists(row.cover1, show);
    ShowIfExists(row.cover2, show);
}

bool MainPanel::SetZOver(engine::Node* panel, int other, int add, When when) {
    engine::Node* base = GetPanel(other);
    if (panel == nullptr || base == nullptr || (when == kIfVisible && !base->isVisible())) return false;
    if (panel->getParent() == m_pPopFunctionLayer) m_pPopFunctionLayer->reorderChild(panel, base->getZOrder() + add);
    return true;
}

// The opener's first half: the panel made when needed (a panel that cannot
// be made opens nothing and hides nothing), covered panels hidden, the
// panel made visible.
engine::Node* MainPanel::BeginOpen(int slot, bool& created) {
    const Row& row = kRows[slot];
    created = m_aPanels[slot] == nullptr;
    engine::Node* panel = Ensure(slot);
    if (panel == nullptr) return nullptr;
    ShowCovers(slot, false);
    if (!created && row.proto == SUB && (row.flags & PF_ONLYNEW)) return nullptr;
    if (!(row.flags & PF_SELF) && (!(row.flags & PF_VISIBLENEW) || created)) panel->setVisible(true);
    return panel;
}

void MainPanel::EndOpen(int slot) {
    const Row& row = kRows[slot];
    if (row.proto != SUB && !(row.flags & PF_NOSTACK)) ShowPopBg(m_aPanels[slot]);
}

// The closer's first half: the steps of the table up to the Hide hook; the
// panel is returned when the closer is to act on it.
engine::Node* MainPanel::BeginClose(int slot) {
    const CloseRule rule = CloseRuleOf(kRows[slot]);
    if (rule.coversFirst) ShowCovers(slot, true);
    engine::Node* panel = m_aPanels[slot];
    bool act = panel != nullptr;
    if (act && rule.gate == CloseRule::kShown) act = IsShown(panel);
    if (act && rule.gate == CloseRule::kVisible) act = panel->isVisible();
    if (!act) {
        if (panel != nullptr && rule.idleUnstack) HidePopBg(panel);
        if (rule.idleCovers) ShowCovers(slot, true);
        return nullptr;
    }
    return panel;
}

// The closer's second half: the steps after the Hide hook.
void MainPanel::EndClose(int slot, engine::Node* panel) {
    const CloseRule rule = CloseRuleOf(kRows[slot]);
    if (rule.unstack) HidePopBg(panel);
    if (rule.remove) RemovePanel(slot);
    if (rule.coversLast) ShowCovers(slot, true);
}

void MainPanel::RemovePanel(int slot) {
    engine::Node* panel = m_aPanels[slot];
    if (panel == nullptr) return;
    m_aPanels[slot] = nullptr;
    // The stack never holds a removed node.
    m_vPopStack.erase(std::remove(m_vPopStack.begin(), m_vPopStack.end(), panel), m_vPopStack.end());
    DetachEditedInput(panel);
    if (panel->getParent() != nullptr) panel->removeFromParentAndCleanup(true);
}

// ---- generated openers and closers ---------------------------------------------------------------

// A row's hooks are called with the UI root, the panel, whether this opening
// made it, then the opener's arguments (the row's Args).
#define OVER(Other, add, when) Over<kSlot_##Other, add, when>
#define ROW(Class, Getter, Proto, Z, C1, C2, Flags, Opener, Params, Args, Before, After, Closer, Hide, \
            AfterClose)                                                                                \
    void MainPanel::Opener Params {                                                                    \
        bool created = false;                                                                          \
        Class* p = static_cast<Class*>(BeginOpen(kSlot_##Class, created));                             \
        if (p == nullptr) return;                                                                      \
        const auto args = std::forward_as_tuple Args;                                                  \
        std::apply([&](auto&... a) { MainPanelHooks::Before(*this, p, created, a...); }, args);       \
        EndOpen(kSlot_##Class);                                                                        \
        std::apply([&](auto&... a) { MainPanelHooks::After(*this, p, created, a...); }, args);        \
    }                                                                                                  \
    void MainPanel::Closer() {                                                                         \
        Class* p = static_cast<Class*>(BeginClose(kSlot_##Class));                                     \
        if (p == nullptr) return;                                                                      \
        const bool follow = MainPanelHooks::Hide(*this, p);                                            \
        EndClose(kSlot_##Class, p);                                                                    \
        if (follow) MainPanelHooks::AfterClose(*this);                                                 \
    }
#include "ui/MainPanelPanels.def"
#undef OVER
