// The running view: the landscape's speed, the passing train every 300 s
// of watching, its way across and its made-up owner.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ViewsFixture.h"
#include "data/AllianceMgr.h"
#include "data/GamePlayer.h"
#include "data/TrainData.h"
#include "scene/GameSceneLayer.h"
#include "scene/RunScene.h"
#include "scene/RunSceneBg.h"
#include "scene/SceneNames.h"
#include "scene/SceneTrain.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/TscAni.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

using viewstest::ViewsFixture;

// Drives the running view by a stepped clock and reads back what it shows. A test puts a train on
// its run, makes it current with Show, lets time pass, then asks RunView for its speed factor, its
// own train picture and the passing one.
class RunSceneTest : public ViewsFixture {
protected:
    void Show(TrainData* train) {
        player()->SwitchTrain(train);
        Step();
    }
    // Steps whole seconds of the view clock.
    void Seconds(float s) {
        // A length between two half seconds is rounded up: 0.7 takes two steps, which is 1 s. Sums
        // of several calls are exact only for multiples of 0.5.
        for (float t = 0; t < s - 1e-3f; t += 0.5f) Step(0.5f);
    }
};

TEST_F(RunSceneTest, TheLandscapeFollowsTheSpeedUpTo100) {
    struct Case {
        int type;
        float factor;
    };
    // Type 10 runs 160 (as 100), type 11 runs 80.
    for (const Case& c : {Case{10, 1.f}, Case{11, (80.f - 100.f) / 350.f + 1.f}}) {
        // Type 11 gives (80 - 100) / 350 + 1 = 0.943. Type 10 would give 1.171 from its raw 160,
        // so a factor of 1 proves the limit is applied before the division.
        SCOPED_TRACE(c.type);
        TrainData* train = Run(AddTrain(c.type, c.type, 1), 2);
        Show(train);
        EXPECT_TRUE(RunView()->isVisible());
        EXPECT_FLOAT_EQ(RunView()->GetBg()->GetSpeedFactor(), c.factor);
        EXPECT_FLOAT_EQ(RunView()->GetSpeed(), c.type == 10 ? 100.f : 80.f);
        ASSERT_NE(RunView()->GetSceneTrain(), nullptr);
        EXPECT_EQ(RunView()->GetSceneTrain()->GetAction(), ACT_RUN);
    }
}

TEST_F(RunSceneTest, ARobotPassesEvery300SecondsPerOwnTrain) {
    TrainData* a = Run(AddTrain(1, 10, 1), 2);
    TrainData* b = Run(AddTrain(2, 11, 1), 2);
    // The clock reads 0 here, 150 when b comes, 250 when a returns, then 295 and 301. A count of
    // a's own viewing time would stand at only 201 s at the end, and b never reaches 300.
    Show(a);
    Seconds(150);
    Show(b);
    Seconds(100);
    Show(a);
    Seconds(45);
    EXPECT_EQ(RunView()->GetPassingTrain(), nullptr) << "295 s after a was first shown";
    Seconds(6);
    SceneTrain* passing = RunView()->GetPassingTrain();
    ASSERT_NE(passing, nullptr) << "300 s after a was first shown, not restarted by the switch";
    EXPECT_EQ(passing->GetTrainNamePlayerId(), RobotID);
    const std::string plate = passing->GetInfoLabel()->GetString();
    ASSERT_EQ(plate.rfind("昵称：\n编号：", 0), 0u) << plate;
    // The prefix has to be asserted first, because substr throws when the plate is shorter than
    // the prefix. atoi then reads the digits up to the first other character.
    const int number = std::atoi(plate.substr(std::string("昵称：\n编号：").size()).c_str());
    EXPECT_GE(number, 9003);
    EXPECT_LE(number, 9903);
    Seconds(15);  // on its way across
    Screenshot("running-with-a-passing-train");
    // Hidden: both pictures go.
    Scenes()->ShowMap();
    Step();
    EXPECT_EQ(RunView()->GetPassingTrain(), nullptr);
    EXPECT_EQ(RunView()->GetSceneTrain(), nullptr);
}

TEST_F(RunSceneTest, APassingTrainCrossesAt70PointsASecond) {
    TrainData* train = Run(AddTrain(1, 11, 1), 2);  // speed 80
    Show(train);
    RunView()->ShowOtherPlayerTrain(RobotID);
    const OtherPlayerTrainInfo_t* info = RunView()->GetCurInfo();
    ASSERT_NE(info, nullptr);
    ASSERT_NE(info->trainType, 0);
    const float dir = info->direction;
    Step(0.f);
    SceneTrain* passing = RunView()->GetPassingTrain();
    ASSERT_NE(passing, nullptr);
    const float start = RunView()->GetClock() - info->startTime;
    // The picture runs 0.01 s ahead of the clock. With start at 0, t0 is 0.7, so x is -699.3 going
    // right or 1699.3 going left.
    const float t0 = (start + 0.01f) * 70.f;
    EXPECT_NEAR(passing->getPositionX(), dir > 0 ? t0 - 700.f : 1700.f - t0, 0.01f);
    EXPECT_EQ(passing->getParent(), dir > 0 ? RunView()->GetBg()->GetLowLevelTrainLayer()
                                            : RunView()->GetBg()->GetHightLevelTrainLayer());
    // 2400 points later (34.29 s from the start) the pass is over.
    const float startTime = info->startTime;
    // The 5000 steps make 50 s, well beyond the 34.29 s of a pass, so a train that never leaves
    // fails the next check instead of hanging the test.
    for (int i = 0; i < 5000 && RunView()->GetPassingTrain() != nullptr; ++i) Step(0.01f);
    EXPECT_EQ(RunView()->GetPassingTrain(), nullptr);
    EXPECT_NEAR(RunView()->GetClock() - startTime, 2400.f / 70.f - 0.01f, 0.02f);
    // The info record outlives the pass; a train type of 0 marks it as free. That is why the start
    // time was copied before the loop.
    EXPECT_EQ(RunView()->GetCurInfo()->trainType, 0);
}

TEST_F(RunSceneTest, AnAllianceOfNoMembersSendsARobot) {
    TrainData* train = Run(AddTrain(1, 10, 1), 2);
    CGAlliedInfoNotice* notice = new CGAlliedInfoNotice();
    notice->SetCurMember(0);
    player()->GetAllianceMgr()->SetAin(notice);
    Show(train);
    (void)TakeSent();
    Seconds(301);
    EXPECT_TRUE(Sent<CGAlliedMemberListReq>().empty()) << "no page of an empty alliance is asked for";
    ASSERT_NE(RunView()->GetPassingTrain(), nullptr);
    EXPECT_EQ(RunView()->GetPassingTrain()->GetTrainNamePlayerId(), RobotID);
    // With members a random page is asked for.
    notice->SetCurMember(13);
    Seconds(300);
    auto pages = Sent<CGAlliedMemberListReq>();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_GE(pages[0]->GetPage(), 1);
    EXPECT_LE(pages[0]->GetPage(), 3);
}

}  // namespace
