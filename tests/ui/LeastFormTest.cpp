// The least forms as a player meets them: a titled panel whose close button
// closes it through the UI root, and whose text input gives the keyboard
// back when the panel goes away while it is edited.
#include <functional>

#include "UiFixture.h"
#include "ui/TitleInfoEventPanel.h"
#include "text/IMEDispatcher.h"
#include "text/TextFieldTTF.h"
#include "touch/TouchInjector.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyInput.h"
#include "zel/control/MyLabelTTF.h"

namespace {

// Opens panels through the UI root, closes them by a tap or from outside, and checks what is left:
// whether the panel is still held, whether the stack is empty and whether the keyboard is still
// asked for. Two recursive searches over the node tree find the close button and the title by
// their text, so the tests depend on what a panel shows and not on its layout.
class LeastFormTest : public UiFixture {};

// Searches depth first, the node before its children. The first button with exactly this label
// wins, and null means there is none. Buttons without a label are passed over, since there is no
// text to read.
MyButton* CloseButtonOf(engine::Node* node) {
    if (auto* b = dynamic_cast<MyButton*>(node)) {
        if (b->GetLabel() != nullptr && std::string(b->GetLabel()->GetString()) == "关闭") return b;
    }
    for (engine::Node* child : node->getChildren()) {
        if (MyButton* b = CloseButtonOf(child)) return b;
    }
    return nullptr;
}

bool HasTitle(engine::Node* node, const std::string& text) {
    if (auto* l = dynamic_cast<MyLabelTTF*>(node)) {
        if (std::string(l->GetString()) == text) return true;
    }
    for (engine::Node* child : node->getChildren()) {
        if (HasTitle(child, text)) return true;
    }
    return false;
}

TEST_F(LeastFormTest, TheCloseButtonClosesThePanelItBelongsTo) {
    struct Case {
        const char* name;
        std::function<void(MainPanel*)> open;
        bool stays;
    } cases[] = {
        {"SharePanel", [](MainPanel* m) { m->ShowSharePanel(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open(panel);
        Step();
        engine::Node* p = Panel(c.name);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(HasTitle(p, c.name));
        MyButton* close = CloseButtonOf(p);
        ASSERT_NE(close, nullptr);
        Shot(std::string(c.name) + "_open");
        ASSERT_TRUE(engine::tapNode(close));
        Step();
        EXPECT_EQ(Panel(c.name) != nullptr, c.stays);
        // p is used again only when the panel is expected to stay, because otherwise the closing
        // may have destroyed it.
        if (c.stays) {
            EXPECT_FALSE(p->isVisible());
        }
        EXPECT_TRUE(panel->GetPopStack().empty());
        EXPECT_FALSE(panel->IsTopListOpenByAllianceDetail());
        Shot(std::string(c.name) + "_closed");
    }
}

TEST_F(LeastFormTest, TheHudBarHasNoCloseButton) {
    Step();
    // Its only close button is the event toast's.
    TitleInfoPanel* hud = panel->GettitleInfoPannel();
    MyButton* close = CloseButtonOf(hud);
    // Finding no button at all passes too; one that is found has to sit inside the event panel.
    if (close != nullptr) {
        EXPECT_TRUE(hud->GetEventPannel()->isAncestorOf(close));
    }
}

TEST_F(LeastFormTest, AnInputEditedWhenItsPanelGoesAwayIsDetached) {
    struct Case {
        const char* how;
        std::function<void(MainPanel*)> away;
    } cases[] = {
        {"closed", [](MainPanel* m) { m->OnHideLockPanel(); }},
        {"all pop-ups hidden", [](MainPanel* m) { m->ShowPublicButton(); }},
        {"rebuilt", [](MainPanel* m) { m->ReInit(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        panel->OnShowLockPanel();
        Step();
        LockPanel* lock = panel->GetLockPanel();
        ASSERT_NE(lock, nullptr);
        ASSERT_NE(lock->GetInput(), nullptr);
        ASSERT_TRUE(lock->GetInput()->GetTextField()->attachWithIME());
        // Checked before the panel goes away, since otherwise the later false would prove nothing.
        ASSERT_TRUE(engine::IMEDispatcher::shared().isKeyboardRequested());
        Shot(std::string("editing_") + c.how);
        c.away(panel);
        Step();
        EXPECT_FALSE(engine::IMEDispatcher::shared().isKeyboardRequested());
        // Closes the panel in case the tried way left it open, so that the next row starts anew.
        // lock is not used after c.away, because the panel may be gone.
        panel->OnHideLockPanel();
    }
}

}  // namespace
