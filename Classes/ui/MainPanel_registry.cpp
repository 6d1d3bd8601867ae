// MainPanel: the panel registry. The rows of MainPanelPanels.def become the
// getters, the openers and the closers; the three protocols are written
// once below (BeginOpen / EndOpen, BeginClose / EndClose), and a row's own
// code is in the hooks it names (MainPanelHooks).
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
const MainPanel::Row kRows[] = {
#define FIXED(Class, Getter) \
    {#Class, MainPanel::FIXED_PANEL, 30, MainPanel::kSlot_None, MainPanel::kSlot_None, 0, &MakeOne<Class>},
#define ROW(Class, Getter, Proto, Z, C1, C2, Flags, ...) \
    {#Class, MainPanel::Proto, Z, MainPanel::kSlot_##C1, MainPanel::kSlot_##C2, Flags, &MakeOne<Class>},
#define HAND(Class, Getter, Proto, Z, C1, C2, Flags) \
    {#Class, MainPanel::Proto, Z, MainPanel::kSlot_##C1, MainPanel::kSlot_##C2, Flags, &MakeOne<Class>},
#include "ui/MainPanelPanels.def"
};
static_assert(sizeof(kRows) / sizeof(kRows[0]) == MainPanel::kSlotCount, "one row per slot");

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

// The closer's first half: a sub-panel's covered panel comes back first;
// the panel is returned when the closer is to act on it.
engine::Node* MainPanel::BeginClose(int slot) {
    const Row& row = kRows[slot];
    if (row.proto == SUB) ShowCovers(slot, true);
    engine::Node* panel = m_aPanels[slot];
    bool act = panel != nullptr;
    const bool whileShown = (row.flags & PF_WHILESHOWN) || ((row.proto == EAGER || row.proto == KEPT) &&
                                                             !(row.flags & PF_WHILEVISIBLE));
    if (act && whileShown) act = IsShown(panel);
    if (act && (row.flags & PF_WHILEVISIBLE)) act = panel->isVisible();
    if (!act) {
        if (panel != nullptr && (row.flags & PF_POPBGALWAYS)) HidePopBg(panel);
        if (row.proto != SUB && (row.flags & PF_COVERALWAYS)) ShowCovers(slot, true);
        return nullptr;
    }
    return panel;
}

void MainPanel::EndClose(int slot, engine::Node* panel) {
    const Row& row = kRows[slot];
    if (!(row.flags & PF_NOPOPBG) && !(row.flags & PF_NOSTACK)) HidePopBg(panel);
    if (row.proto == TRANSIENT || row.proto == SUB) RemovePanel(slot);
    if (row.proto != SUB) ShowCovers(slot, true);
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
