// The train card as a player uses it: what it shows, the upgrade box and
// its price, renaming, the driver buttons, automatic recharging, retiring
// and the card of a train that is not the current one.
#include <gtest/gtest.h>

#include "FleetFixture.h"
#include "UtilTestSupport.h"
#include "data/GamePlayer.h"
#include "data/TrainData.h"
#include "ui/common/TabGroup.h"
#include "ui/MainPanel.h"
#include "ui/train/CaptainGaragePanel.h"
#include "zel/control/MyPageList.h"
#include "ui/train/TrainDetailPanel.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyInput.h"
#include "zel/net/msg/CGMsgs.h"

namespace fleettest {
namespace {

class TrainDetailTest : public FleetTest {
protected:
    void WriteTables() override {
        FleetTest::WriteTables();
        // Level 1 costs 7 points, level 2 8, level 3 1.
        auto level = [](int lv, int cost) {
            return utiltest::Row({{0, std::to_string(lv)}, {1, "1000"}, {2, "1000"}, {3, "1000"}, {4, "1000"},
                                  {5, std::to_string(cost)}, {8, "0"}});
        };
        root.Write("static_data/StaticTrainLevel.js", "[" + level(1, 7) + "," + level(2, 8) + "," + level(3, 1) + "]");
    }
    TrainDetailPanel* OpenCard(TrainData* t) {
        player()->SetTrainData(t);
        panel->OnShowTrainDetailPanel(t);
        StepFor(1.2f);
        return panel->GettrainDetailPanel();
    }
    bool BoxSays(const std::string& text) {
        for (const std::string& t : TopBoxTexts())
            if (t == text) return true;
        ADD_FAILURE() << "the box does not say " << text;
        return false;
    }
};

TEST(TrainDetailPrice, HalfPriceRoundsUp) {
    const struct {
        int price;
        bool half;
        int shown;
    } cases[] = {{7, true, 4}, {8, true, 4}, {1, true, 1}, {7, false, 7}, {0, true, 0}};
    for (const auto& c : cases) EXPECT_EQ(TrainDetailPanel::UpgradePrice(c.price, c.half), c.shown) << c.price;
}

TEST_F(TrainDetailTest, TheCardShowsTheTrainAndUpgradesIt) {
    TrainData* t = Add({1, 10, 1, 0, 0, 50});
    TakeSent();
    TrainDetailPanel* card = OpenCard(t);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(Sent<CGGetTrainUpgradeHalfPriceReq>().size(), 1u) << "the half price is asked on every opening";
    EXPECT_TRUE(Shows("型号：和谐号"));
    EXPECT_TRUE(Shows("机车名：车1"));
    EXPECT_TRUE(Shows("车队：2级"));
    EXPECT_TRUE(Shows("车厢：3级"));
    EXPECT_TRUE(Shows("1级"));
    // Weight is a reduction: both parts carry a minus sign.
    int minus = 0;
    for (const std::string& s : VisibleTexts(card))
        if (!s.empty() && s[0] == '-') ++minus;
    EXPECT_GE(minus, 2);
    EXPECT_FALSE(card->GetAchieveButton()->isVisible()) << "no achievements for the type";
    EXPECT_TRUE(card->GetChooseButton()->isVisible());
    EXPECT_FALSE(card->GetDismissButton()->isVisible());
    Screenshot("card");

    // "改进" on speed: level 1 costs 7.
    ASSERT_TRUE(TapButton(card->GetUpgradeButton(0)));
    EXPECT_TRUE(BoxSays("升级机车速度需要消耗7点卷"));
    ASSERT_TRUE(TapBox("是"));
    auto up = Sent<CGTrainUpgradeReq>();
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0]->GetTrainID(), 1);
    EXPECT_EQ(up[0]->GetUpgradeType(), 0);
    CGTrainUpgradeRes upgraded;
    Reply(upgraded);
    if (!TopBoxTexts().empty()) TapBox("确定");
    EXPECT_TRUE(Shows("2级")) << "the card refreshed with the new level";

    // A cancelled retire sends nothing; "是" sends the remembered code
    // (20000 without a lock) and hides the card.
    ASSERT_TRUE(Tap("退 役"));
    EXPECT_TRUE(BoxSays("您确定将机车[车1]放入封存仓库么？"));
    ASSERT_TRUE(TapBox("否"));
    EXPECT_TRUE(Sent<CGDisableTrainReq>().empty());
    ASSERT_TRUE(Tap("退 役"));
    ASSERT_TRUE(TapBox("是"));
    auto retire = Sent<CGDisableTrainReq>();
    ASSERT_EQ(retire.size(), 1u);
    EXPECT_EQ(retire[0]->GetInBagID(), 1);
    EXPECT_EQ(retire[0]->GetKeyCode(), 20000);
    StepFor(1.2f);
    EXPECT_FALSE(card->isVisible());
}

TEST_F(TrainDetailTest, RenameDriverAndRecharge) {
    TrainData* t = Add({1, 10, 1, 0, 0, 50});
    Add({2, 12, 1, 0, 0, 50});
    TrainDetailPanel* card = OpenCard(t);
    TakeSent();
    card->GetRenameInput()->setContentStr("ab");
    ASSERT_TRUE(Tap("改名"));
    EXPECT_TRUE(Sent<CGTrainRenameReq>().empty());
    EXPECT_EQ(HudLines().back(), "机车名称至少两个字符");
    card->GetRenameInput()->setContentStr("车2");
    ASSERT_TRUE(Tap("改名"));
    EXPECT_TRUE(Sent<CGTrainRenameReq>().empty());
    EXPECT_EQ(HudLines().back(), "火车名称“车2”已存在，请重新输入!");
    card->GetRenameInput()->setContentStr("龙");
    ASSERT_TRUE(Tap("改名"));
    auto rename = Sent<CGTrainRenameReq>();
    ASSERT_EQ(rename.size(), 1u);
    EXPECT_EQ(rename[0]->GetNewName(), "龙");
    CGTrainRenameRes renamed;
    Reply(renamed);
    if (!TopBoxTexts().empty()) TapBox("确定");

    // Automatic recharging follows the box.
    ASSERT_TRUE(TapButton(card->GetAutoToggle()));
    auto autoReq = Sent<CGTrainAutoRechangeReq>();
    ASSERT_EQ(autoReq.size(), 1u);
    EXPECT_EQ(autoReq[0]->GetIsAuto(), 1);
    Screenshot("card-auto-on");
    CGTrainAutoRechangeRes recharged;
    Reply(recharged);
    if (!TopBoxTexts().empty()) TapBox("确定");

    // No driver: "选司机" opens the depot in assignment mode.
    ASSERT_TRUE(Tap("选司机"));
    CaptainGaragePanel* garage = panel->GetCaptainGaragePanel();
    ASSERT_NE(garage, nullptr);
    EXPECT_TRUE(garage->GetUseForCaptainBoard());
    EXPECT_TRUE(garage->GetPostList()->isVisible()) << "the post tab, alone";
    EXPECT_FALSE(garage->GetTabs()->isVisible());
}

TEST_F(TrainDetailTest, ACardOfAnotherTrainThanTheCurrentSendsNothing) {
    TrainData* shown = Add({1, 10, 1, 0, 0, 50});
    TrainData* other = Add({2, 10, 1, 0, 0, 50});
    TrainDetailPanel* card = OpenCard(shown);
    player()->SetTrainData(other);
    TakeSent();
    ASSERT_TRUE(TapButton(card->GetUpgradeButton(1)));
    EXPECT_TRUE(TopBoxTexts().empty());
    card->GetRenameInput()->setContentStr("新名字");
    ASSERT_TRUE(Tap("改名"));
    EXPECT_TRUE(Sent<CGTrainUpgradeReq>().empty());
    EXPECT_TRUE(Sent<CGTrainRenameReq>().empty());
}

// On a screen wider than the design canvas the card is moved to the screen
// once after building: its buttons stand where the 960 x 640 layout puts
// them, shifted by half the extra width, around the train picture at the
// screen's centre.
TEST_F(TrainDetailTest, AWideScreenCentresTheCardsLayout) {
    SetScreenSize(1136.f, 640.f);
    TrainData* t = Add({1, 10, 1, 0, 0, 50});
    player()->SetTrainData(t);
    TrainDetailPanel* card = Open(TrainDetailPanel::create());
    card->OnShow(t);
    StepFor(1.2f);
    MyButton* chaoZai = FindButton("超载进化", card);
    ASSERT_NE(chaoZai, nullptr);
    const engine::Vec2 at = chaoZai->convertToWorldSpaceAR(engine::Vec2(0.f, 0.f));
    EXPECT_FLOAT_EQ(at.x, 460.f + 88.f);
    EXPECT_FLOAT_EQ(at.y, 40.f);
    const engine::Vec2 close = card->GetClose()->convertToWorldSpaceAR(engine::Vec2(0.f, 0.f));
    EXPECT_FLOAT_EQ(close.x, 860.f + 88.f);
    Screenshot("card-wide");
}

}  // namespace
}  // namespace fleettest
