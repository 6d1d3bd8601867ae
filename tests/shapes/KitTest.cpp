// The screen kit's additions: a box button by caption, the HUD lines, the
// server clock, a shot of one panel and the node-tree dump.
#include <gtest/gtest.h>

#include <filesystem>

#include "NodeTree.h"
#include "ShapesFixture.h"
#include "data/GamePlayer.h"
#include "util/Func.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMsgBox.h"

namespace shapestest {
namespace {

using KitTest = ShapesTest;

// Tests the helpers that the other screen tests lean on: tapping a box button by caption, reading
// the HUD lines, setting the server clock, taking a picture of one panel and dumping a node tree
// as text. Target merely counts presses of the box button. The dump is checked twice, first for
// its exact format and then for its sensitivity, since tests that compare two dumps as strings
// depend on both.
struct Target : engine::Node {
    int ok = 0;
    void OnOk(engine::Ref*) { ++ok; }
};

TEST_F(KitTest, TapBoxPressesTheTopBoxButtonByItsCaption) {
    auto* target = engine::createObject<Target>();
    Open(target);
    box()->Ok(target, "购买成功", engine::handler(&Target::OnOk), "确定", nullptr, 24);
    Step();
    ASSERT_TRUE(TapBox("确定"));
    EXPECT_EQ(target->ok, 1);
    EXPECT_TRUE(TopBoxTexts().empty());
}

TEST_F(KitTest, HudLinesReadWhatTheHudShowsAndQueues) {
    main->ShowHudTxt("转化成功");
    main->ShowHudTxt("启用成功");
    EXPECT_EQ(HudLines(), (std::vector<std::string>{"转化成功", "启用成功"}));
    // After one frame a line has moved from the queue to the screen. The list must stay the same,
    // as it joins what is shown with what waits, oldest first.
    Step();
    EXPECT_EQ(HudLines(), (std::vector<std::string>{"转化成功", "启用成功"})) << "still both, one shown";
}

TEST_F(KitTest, SetServerNowSetsTheClockTheScreensRead) {
    SetServerNow(1600000000000LL);
    EXPECT_EQ(player()->GetSvrTm(), 1600000000000LL);
    // The player and Func must agree, because screens may read the time through either.
    EXPECT_EQ(Func::GetServerTm(), 1600000000000LL);
    SetServerNow(1600000000000LL + ONE_DAY);
    EXPECT_EQ(player()->GetSvrTm(), 1600000000000LL + ONE_DAY);
}

TEST_F(KitTest, ShotWritesOnePanelAlone) {
    RowPanel* p = Open(RowPanel::create());
    p->FlyShow();
    // Gives the movement started by FlyShow time to run before the picture is taken.
    StepFor(1.2f);
    // Without a directory no file is written, so the rest of the test has nothing to check.
    if (testkit::ScreenshotDir().empty()) GTEST_SKIP() << "screenshots are off";
    ASSERT_TRUE(Shot(p, "panel-alone"));
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Pictures are stored by test: the directory, then suite and test name joined by a dot, here
    // KitTest.ShotWritesOnePanelAlone, then the name given to Shot.
    const std::filesystem::path file = std::filesystem::path(testkit::ScreenshotDir()) /
                                       (std::string(info->test_suite_name()) + "." + info->name()) /
                                       "panel-alone.png";
    EXPECT_TRUE(std::filesystem::exists(file)) << file;
}

// A panel at (100, 50) holding a label at (10, 20) and a hidden sprite box.
engine::Node* TwoChildPanel(MyLabelTTF** label) {
    engine::Node* panel = engine::Node::create();
    panel->setPosition(100.f, 50.f);
    panel->setName("panel");
    *label = MyLabelTTF::create("车站", "", 20.f);
    (*label)->setAnchorPoint(engine::Vec2(0.f, 0.f));
    (*label)->setPosition(10.f, 20.f);
    // Added first but with the higher z, 3 against -1, so that the order of adding differs from
    // the drawing order the dump has to follow.
    panel->addChild(*label, 3, 7);
    engine::Node* hidden = engine::Node::create();
    hidden->setContentSize(engine::Size(40.f, 30.f));
    hidden->setVisible(false);
    panel->addChild(hidden, -1);
    return panel;
}

TEST_F(KitTest, NodeTreeWritesEachNodesWorldBoxZVisibilityAndText) {
    MyLabelTTF* label = nullptr;
    engine::Node* panel = TwoChildPanel(&label);
    Open(panel);
    const std::string tree = testkit::NodeTree(panel);
    const engine::Rect box = label->getWorldBoundingBox();
    // The label's anchor is its lower left corner, so its box starts at the panel's position plus
    // its own: 100 + 10 and 50 + 20.
    EXPECT_FLOAT_EQ(box.origin.x, 110.f);
    EXPECT_FLOAT_EQ(box.origin.y, 70.f);
    // The z of 100 comes from opening the panel, as TwoChildPanel sets none.
    EXPECT_EQ(tree.substr(0, tree.find('\n')), "engine::Node #panel z=100 (100,50 0x0)");
    // A hidden node is still listed, with a mark at the end of its line; each level is indented by
    // two spaces.
    EXPECT_NE(tree.find("\n  engine::Node z=-1 (100,50 40x30) hidden\n"), std::string::npos) << tree;
    EXPECT_NE(tree.find("\n  MyLabelTTF #车站 tag=7 z=3 (110,70 40x20) \"车站\"\n"), std::string::npos) << tree;
    EXPECT_LT(tree.find("z=-1"), tree.find("z=3")) << "children in drawing order";
}

TEST_F(KitTest, NodeTreeChangesWhenANodeMovesTurnsHiddenOrChangesItsText) {
    MyLabelTTF* label = nullptr;
    engine::Node* panel = TwoChildPanel(&label);
    Open(panel);
    const std::string before = testkit::NodeTree(panel);
    EXPECT_EQ(testkit::NodeTree(panel), before) << "the same tree dumps the same";
    // One visible difference and the way back from it. The lambdas capture nothing, which lets
    // them convert to plain function pointers.
    struct Change {
        const char* what;
        void (*apply)(MyLabelTTF*);
        void (*undo)(MyLabelTTF*);
    };
    const Change changes[] = {
        {"moved by one point", [](MyLabelTTF* l) { l->setPosition(11.f, 20.f); },
         [](MyLabelTTF* l) { l->setPosition(10.f, 20.f); }},
        {"parent moved", [](MyLabelTTF* l) { l->getParent()->setPosition(100.f, 51.f); },
         [](MyLabelTTF* l) { l->getParent()->setPosition(100.f, 50.f); }},
        {"z changed", [](MyLabelTTF* l) { l->getParent()->reorderChild(l, 4); },
         [](MyLabelTTF* l) { l->getParent()->reorderChild(l, 3); }},
        {"hidden", [](MyLabelTTF* l) { l->setVisible(false); }, [](MyLabelTTF* l) { l->setVisible(true); }},
        {"text changed", [](MyLabelTTF* l) { l->SetString("站台"); }, [](MyLabelTTF* l) { l->SetString("车站"); }},
    };
    for (const Change& c : changes) {
        c.apply(label);
        // Moving the label by one point, for instance, turns its box origin from (110,70) into
        // (111,70).
        EXPECT_NE(testkit::NodeTree(panel), before) << c.what;
        c.undo(label);
        // All rows share one panel, so each undo must restore the first dump exactly; a leftover
        // change would make the next row differ for the wrong reason.
        EXPECT_EQ(testkit::NodeTree(panel), before) << c.what << ", undone";
    }
}

}  // namespace
}  // namespace shapestest
