// The train card's driver corner as a player meets it: a train with its
// driver shows the face and "下班", the corner opens nothing, "下班" sends
// the driver off and is greyed while the train runs; "退 役" greys while
// the running view shows; the card's own ways out ("超载进化", "成就",
// the rules) open their screens.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DriversFixture.h"
#include "UtilTestSupport.h"
#include "data/PlayerScreens.h"
#include "data/TrainData.h"
#include "scene/RunScene.h"
#include "sprites/Sprite.h"
#include "ui/MainPanel.h"
#include "ui/shop/AchieveUpgradePanel.h"
#include "ui/train/CaptainGaragePanel.h"
#include "ui/train/TrainDetailPanel.h"
#include "ui/train/TrainUpgradePanel.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyInput.h"

namespace drivertest {
namespace {

class TrainCardDriverTest : public DriversFixture {
protected:
    void WriteTables() override {
        DriversFixture::WriteTables();
        // Train type 10 has achievements, 11 has none.
        root.Write("static_data/StaticAchieve.js",
                   utiltest::Table({utiltest::Row({{0, "1"}, {1, "10"}, {2, "2"}, {3, "70"}})}));
    }
    TrainDetailPanel* OpenCard(TrainData* train) {
        player()->SetTrainData(train);
        panel->OnShowTrainDetailPanel(train);
        StepFor(1.2f);
        (void)TakeSent();
        return panel->GettrainDetailPanel();
    }
    // The sprite under the node whose frame is this name, shown or not.
    static engine::Sprite* FindFrame(engine::Node* node, const std::string& frame) {
        if (auto* s = dynamic_cast<engine::Sprite*>(node))
            if (s->getFrameName() == frame) return s;
        for (engine::Node* child : node->getChildren())
            if (engine::Sprite* found = FindFrame(child, frame)) return found;
        return nullptr;
    }
};

TEST_F(TrainCardDriverTest, ADriversTrainShowsHisFaceAndSendsHimOff) {
    TrainData* train = AddTrain(7);
    SendDrivers({{2, 1, 1, 7, "乙"}});  // looks 2 % 3 + 1 = 3
    TrainDetailPanel* card = OpenCard(train);
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->GetChooseButton()->isVisible());
    ASSERT_TRUE(card->GetDismissButton()->isVisible());
    EXPECT_TRUE(card->GetDismissButton()->isEnabled()) << "the train stands";
    EXPECT_NE(FindFrame(card, "captain_3.png"), nullptr) << "the driver's face on the corner";
    EXPECT_TRUE(card->GetAchieveButton()->isVisible()) << "type 10 has achievements";
    Screenshot("card-with-driver");

    // The corner opens nothing while the train has a driver.
    card->OnClickCaptain(nullptr);
    Step();
    CaptainGaragePanel* depot = panel->GetCaptainGaragePanel();
    EXPECT_TRUE(depot == nullptr || !depot->isVisible());
    EXPECT_TRUE(card->IsShow());

    ASSERT_TRUE(Tap("下班"));
    auto off = Sent<CGDispointCapReq>();
    ASSERT_EQ(off.size(), 1u);
    EXPECT_EQ(off[0]->GetCaptainID(), 2);
    CGDispointCapRes done;
    Reply(done);
    EXPECT_TRUE(card->GetChooseButton()->isVisible()) << "the card refreshed without the driver";
    EXPECT_FALSE(card->GetDismissButton()->isVisible());
    EXPECT_EQ(FindFrame(card, "captain_3.png"), nullptr);
    Screenshot("card-driver-off");
}

TEST_F(TrainCardDriverTest, RunningGreysTheDismissAndTheRunViewGreysTheRetire) {
    TrainData* train = AddTrain(7, true, 11);
    SendDrivers({{2, 1, 1, 7, "乙"}});
    RunScene* run = screens::RunView();
    ASSERT_NE(run, nullptr);
    run->setVisible(true);
    TrainDetailPanel* card = OpenCard(train);
    ASSERT_TRUE(card->GetDismissButton()->isVisible());
    EXPECT_FALSE(card->GetDismissButton()->isEnabled()) << "the train runs";
    EXPECT_FALSE(card->GetRetireButton()->isEnabled()) << "the running view shows";
    EXPECT_FALSE(card->GetAchieveButton()->isVisible()) << "type 11 has no achievements";
    Screenshot("card-running");
    run->setVisible(false);
    panel->OnHideTrainDetailPanel();
    StepFor(1.2f);
    card = OpenCard(train);
    EXPECT_TRUE(card->GetRetireButton()->isEnabled());
}

TEST_F(TrainCardDriverTest, TheCardsWaysOutOpenTheirScreens) {
    TrainData* train = AddTrain(7);
    TrainDetailPanel* card = OpenCard(train);
    ASSERT_TRUE(Tap("超载进化"));
    TrainUpgradePanel* upgrade = panel->GetTrainUpgradePanel();
    ASSERT_NE(upgrade, nullptr);
    EXPECT_TRUE(upgrade->isVisible());
    EXPECT_FALSE(card->isVisible()) << "the card is hidden under the overload screen";
    panel->OnHideTrainUpgradePanel();
    StepFor(1.2f);
    EXPECT_TRUE(card->isVisible()) << "and shown again when it closes";

    ASSERT_TRUE(Tap("成就"));
    AchieveUpgradePanel* achieve = panel->GetAchieveUpgradePanel();
    ASSERT_NE(achieve, nullptr);
    EXPECT_TRUE(achieve->isVisible());
}

// With a lock code set and none entered yet, "是" on the retire box asks
// for the code first; the retire goes out from the prompt's "确定" with the
// code typed, and the card closes.
TEST_F(TrainCardDriverTest, RetiringBehindTheLockCode) {
    TrainData* train = AddTrain(7);
    Info()->SetHasLock(1);
    player()->SetRememberedLockCode(20000);
    TrainDetailPanel* card = OpenCard(train);
    ASSERT_TRUE(Tap("退 役"));
    ASSERT_TRUE(TapBox("是"));
    EXPECT_TRUE(player()->IsLockPromptShown());
    EXPECT_TRUE(Shows("请输入机车密码，1~4个数字"));
    EXPECT_TRUE(Sent<CGDisableTrainReq>().empty()) << "nothing before the code";
    Screenshot("retire-lock-prompt");
    MyInput* input = nullptr;
    std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
        if (auto* i = dynamic_cast<MyInput*>(n)) input = i;
        for (engine::Node* c : n->getChildren()) walk(c);
    };
    walk(engine::Director::shared().getRunningScene());
    ASSERT_NE(input, nullptr);
    Type(input, "12");
    ASSERT_TRUE(TapBox("确定"));
    auto retire = Sent<CGDisableTrainReq>();
    ASSERT_EQ(retire.size(), 1u);
    EXPECT_EQ(retire[0]->GetInBagID(), 7);
    EXPECT_EQ(retire[0]->GetKeyCode(), 12);
    StepFor(1.2f);
    EXPECT_FALSE(card->isVisible());
}

}  // namespace
}  // namespace drivertest
