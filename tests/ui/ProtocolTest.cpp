// The three protocols, told on the train list (made at start), the lottery
// (made on first opening) and the task rules (a sub-panel in place of the
// task event).
#include <functional>

#include "UiFixture.h"
#include "ui/LeastPanel.h"

namespace {

class ProtocolTest : public UiFixture {};

struct State {
    bool exists;
    bool visible;
    bool child;
    bool stacked;
};

struct ProtocolCase {
    const char* name;
    std::function<void(MainPanel*)> before;  // sets the scene up
    std::function<void(MainPanel*)> open;
    std::function<void(MainPanel*)> close;
    State opened;
    State closed;
};

TEST_F(ProtocolTest, OpenAndCloseByKind) {
    const ProtocolCase cases[] = {
        {"TrainListUI", nullptr, [](MainPanel* m) { m->OnShowTrainList(); }, [](MainPanel* m) { m->OnHideTrainList(); },
         {true, true, true, true}, {true, false, true, false}},
        {"LotteryPanel", nullptr, [](MainPanel* m) { m->OnShowLotteryPanel(); },
         [](MainPanel* m) { m->OnHideLotteryPanel(); }, {true, true, true, true}, {false, false, false, false}},
        {"TaskRulePanel", [](MainPanel* m) { m->OnShowTaskPanel(); }, [](MainPanel* m) { m->OnShowTaskRulePanel(); },
         [](MainPanel* m) { m->OnHideTaskRulePanel(); }, {true, true, true, false}, {false, false, false, false}},
    };
    for (const ProtocolCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.before) c.before(panel);
        c.open(panel);
        engine::Node* p = Panel(c.name);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->isVisible());
        EXPECT_EQ(p->getParent(), panel->GetPopFunctionLayer());
        EXPECT_EQ(Stacked(p), c.opened.stacked);
        Shot(std::string(c.name) + "_open");
        p->retain();
        c.close(panel);
        // A built fly-in screen hides at the end of its one-second fly-out.
        if (dynamic_cast<FlyPanel*>(p) != nullptr && dynamic_cast<LeastForm*>(p) == nullptr) StepFor(1.2f);
        EXPECT_EQ(Panel(c.name) != nullptr, c.closed.exists);
        EXPECT_EQ(p->isVisible(), c.closed.visible);
        EXPECT_EQ(p->getParent() == panel->GetPopFunctionLayer(), c.closed.child);
        EXPECT_EQ(Stacked(p), c.closed.stacked);
        Shot(std::string(c.name) + "_closed");
        p->release();
        // A second closing does nothing.
        const std::vector<engine::Node*> stack = panel->GetPopStack();
        const int mask = MaskZ();
        c.close(panel);
        EXPECT_EQ(panel->GetPopStack(), stack);
        EXPECT_EQ(MaskZ(), mask);
        panel->ShowPublicButton();
    }
}

TEST_F(ProtocolTest, SubPanelReplacesItsPanelWhichStaysStacked) {
    panel->OnShowTaskPanel();
    TaskPanel* task = panel->getTaskPanel();
    ASSERT_NE(task, nullptr);
    panel->OnShowTaskRulePanel();
    EXPECT_FALSE(task->isVisible());
    EXPECT_TRUE(Stacked(task));
    EXPECT_EQ(MaskZ(), 29) << "the mask stays below the covered panel; the rule page draws above it";
    // Opened again while it exists: the rule page is left as it is.
    engine::Node* rule = panel->GetTaskRulePanel();
    rule->setVisible(false);
    panel->OnShowTaskRulePanel();
    EXPECT_EQ(panel->GetTaskRulePanel(), rule);
    EXPECT_FALSE(rule->isVisible());
    panel->OnHideTaskRulePanel();
    EXPECT_TRUE(task->isVisible());
    EXPECT_EQ(panel->GetTaskRulePanel(), nullptr);
    EXPECT_EQ(MaskZ(), 29);
}

TEST_F(ProtocolTest, EagerCloserActsOnlyWhileShown) {
    // The list's own hide resets its open type: it shows whether it ran.
    TrainListUI* trains = panel->GettrainList();
    trains->setOpenType(TrainListOpenType_Compose);
    panel->OnHideTrainList();  // never opened
    EXPECT_EQ(trains->getOpenType(), TrainListOpenType_Compose);
    panel->OnShowTrainList();
    panel->OnHideTrainList();
    EXPECT_EQ(trains->getOpenType(), TrainListOpenType_Unknow);
    trains->setOpenType(TrainListOpenType_Compose);
    panel->OnHideTrainList();
    EXPECT_EQ(trains->getOpenType(), TrainListOpenType_Compose);
}

TEST_F(ProtocolTest, APanelThatCannotBeMadeOpensNothing) {
    LeastForm::SetFailingInit({"LotteryPanel", "TaskRulePanel", "InputNumPanel", "MuseumTrainSetPanel"});
    panel->OnShowTrainList();
    const std::vector<engine::Node*> stack = panel->GetPopStack();
    panel->OnShowLotteryPanel();
    panel->OnShowMuseumTrainSetPanel();
    EXPECT_EQ(panel->GetLotteryPanel(), nullptr);
    EXPECT_EQ(panel->GetMuseumTrainSetPanel(), nullptr);
    EXPECT_EQ(panel->GetPopStack(), stack);
    EXPECT_EQ(MaskZ(), 29);
    // The number input's caller stays on screen when there is no input.
    engine::Node* caller = panel->GetmarketListUI();
    caller->setVisible(true);
    panel->OnShowInputNumPanel(2, caller, 5, 0);
    EXPECT_TRUE(caller->isVisible());
    EXPECT_EQ(panel->GetInputNumPanel(), nullptr);
    // Closers of what was never made do nothing.
    panel->OnHideLotteryPanel();
    panel->OnHideMuseumTrainSetPanel();
    panel->OnHideInputNumPanel(caller);
    EXPECT_EQ(panel->GetPopStack(), stack);
}

// Each closer flag against its kind's rule: the state that makes the two
// differ, the closing, and what the flag decided.
TEST_F(ProtocolTest, CloserFlagsChangeTheirKindsRule) {
    struct FlagCase {
        const char* name;
        std::function<void(MainPanel*)> open;  // opens, then puts the panel in the state that matters
        std::function<void(MainPanel*)> close;
        std::function<void(MainPanel*)> check;
    };
    const FlagCase cases[] = {
        // An eager panel flying out is closed by its own hide only; with
        // PF_POPBGALWAYS the quest panel still leaves the stack.
        {"PF_POPBGALWAYS",
         [](MainPanel* m) {
             m->OnShowMission(0);
             m->GetquestPanel()->OnHide();
         },
         [](MainPanel* m) { m->OnHideMission(); },
         [this](MainPanel* m) { EXPECT_FALSE(Stacked(m->GetquestPanel())); }},
        {"no flag: the market flying out stays stacked",
         [](MainPanel* m) {
             m->OnShowMarketList();
             m->GetmarketListUI()->OnHide();
         },
         [](MainPanel* m) { m->OnHideTrainMarketList(); },
         [this](MainPanel* m) { EXPECT_TRUE(Stacked(m->GetmarketListUI())); }},
        // PF_WHILEVISIBLE: the chat hidden some other way counts as closed,
        // though its own shown state says open.
        {"PF_WHILEVISIBLE",
         [](MainPanel* m) {
             m->onShowChat();
             m->getChatPanel()->setVisible(false);
         },
         [](MainPanel* m) { m->onHideChat(); },
         [this](MainPanel* m) {
             EXPECT_TRUE(m->getChatPanel()->IsShow());
             EXPECT_TRUE(Stacked(m->getChatPanel()));
         }},
        // PF_WHILESHOWN: a transient toplist already flying out is not
        // removed under its fly-out.
        {"PF_WHILESHOWN",
         [](MainPanel* m) {
             m->OnShowTopList(0);
             m->GettoplistPanel()->OnHide();
         },
         [](MainPanel* m) { m->OnHideTopList(); },
         [](MainPanel* m) { EXPECT_NE(m->GettoplistPanel(), nullptr); }},
        // PF_COVERALWAYS: the train list comes back though the panel over
        // it is gone.
        {"PF_COVERALWAYS",
         [](MainPanel* m) {
             m->OnShowTrainList();
             m->GettrainList()->setVisible(false);
         },
         [](MainPanel* m) { m->OnHideGjBuyTimePanel(); },
         [](MainPanel* m) { EXPECT_TRUE(m->GettrainList()->isVisible()); }},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.open(panel);
        c.close(panel);
        c.check(panel);
        Shot(std::string("flag_") + (c.name[0] == 'P' ? c.name : "none"));
        panel->ShowPublicButton();
        StepFor(1.2f);
    }
}

}  // namespace
