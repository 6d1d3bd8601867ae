// The screen kit's additions: a box button by caption, the HUD lines, the
// server clock and a shot of one panel.
#include <gtest/gtest.h>

#include <filesystem>

#include "ShapesFixture.h"
#include "data/GamePlayer.h"
#include "util/Func.h"
#include "zel/control/MyMsgBox.h"

namespace shapestest {
namespace {

using KitTest = ShapesTest;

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
    Step();
    EXPECT_EQ(HudLines(), (std::vector<std::string>{"转化成功", "启用成功"})) << "still both, one shown";
}

TEST_F(KitTest, SetServerNowSetsTheClockTheScreensRead) {
    SetServerNow(1600000000000LL);
    EXPECT_EQ(player()->GetSvrTm(), 1600000000000LL);
    EXPECT_EQ(Func::GetServerTm(), 1600000000000LL);
    SetServerNow(1600000000000LL + ONE_DAY);
    EXPECT_EQ(player()->GetSvrTm(), 1600000000000LL + ONE_DAY);
}

TEST_F(KitTest, ShotWritesOnePanelAlone) {
    RowPanel* p = Open(RowPanel::create());
    p->FlyShow();
    StepFor(1.2f);
    if (testkit::ScreenshotDir().empty()) GTEST_SKIP() << "screenshots are off";
    ASSERT_TRUE(Shot(p, "panel-alone"));
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path file = std::filesystem::path(testkit::ScreenshotDir()) /
                                       (std::string(info->test_suite_name()) + "." + info->name()) /
                                       "panel-alone.png";
    EXPECT_TRUE(std::filesystem::exists(file)) << file;
}

}  // namespace
}  // namespace shapestest
