// The celebration contests as a player uses them: the period's dates, the
// two shops' pages, the purchases' counts and a late reply after a tab
// switch.
#include <gtest/gtest.h>

#include <algorithm>

#include "CompeteFixture.h"
#include "data/GamePlayer.h"
#include "ui/MainPanel.h"
#include "ui/RulePanel.h"
#include "ui/common/TabGroup.h"
#include "ui/compete/WorldCelebrationPanel.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyPageList.h"

namespace competetest {
namespace {

class WorldCelebrationTest : public CompeteTest {
protected:
    // The base tables go out first, then both shop files are written with small fixed ones: six
    // ladder-points goods (ids 1 to 6) and two performance goods (ids 1 and 2). The page and item
    // counts expected below follow from these rows, so adding one here changes them.
    void WriteTables() override {
        CompeteTest::WriteTables();
        std::string world = "[";
        // The comma goes in front of each row but the first, which keeps the text a valid JSON
        // array.
        for (int id = 1; id <= 6; ++id)
            world += std::string(id > 1 ? "," : "") + "[" + std::to_string(id) + ",100,1,502,3,\"a\",\"b\"]";
        root.Write("static_data/StaticWorldCelebrationShop.js", world + "]");
        root.Write("static_data/StaticCelebrationShop.js", "[[1,1,100,502,1,\"a\",\"b\"],[2,1,200,502,1,\"a\",\"b\"]]");
    }
    WorldCelebrationPanel* Open() {
        panel->ShowWorldCelebrationPanel();
        Settle();
        return panel->GetWorldCelebrationPanel();
    }
    // Each pair in bought is a goods id and its purchase count. The ladder class is fixed at 4,
    // which the first test reads back.
    void WorldNum(int round, double points, const std::vector<std::pair<int, int>>& bought) {
        CGWorldCeleNumRes res;
        res.SetRound(round);
        res.SetData0(points);
        res.SetLadderClass(4);
        // One slot more than needed is allocated and left unset, so the length passed below must
        // be the number of pairs and not the size of the array.
        auto** list = new CGWorldCeleBuyNumListElement*[bought.size() + 1];
        for (size_t i = 0; i < bought.size(); ++i) {
            list[i] = new CGWorldCeleBuyNumListElement();
            list[i]->SetGoodsId(static_cast<short>(bought[i].first));
            list[i]->SetNum(static_cast<short>(bought[i].second));
        }
        res.SetPList(list);
        res.SetListLen(static_cast<int>(bought.size()));
        Reply(res);
    }
};

TEST_F(WorldCelebrationTest, ThePeriodAndThePointsOfTheLadderContest) {
    WorldCelebrationPanel* p = Open();
    ASSERT_NE(p, nullptr);
    auto asked = SentRequests();
    EXPECT_NE(std::find(asked.begin(), asked.end(), CG_WORLD_CELE_NUM_REQ), asked.end());
    EXPECT_NE(std::find(asked.begin(), asked.end(), CG_GET_WORLD_CELEBRATION_POINT_REQ), asked.end());
    WorldNum(0, 321.9, {{1, 2}});
    // A period lasts 30 days and the next follows at once: round 0 starts on 22 May 2018, and
    // round 12 starts 12 * 30 = 360 days later, on 17 May 2019.
    EXPECT_EQ(Text(p->GetPeriodLabel()), "本期时间：2018年05月22日~2018年06月21日0点");
    // The points arrive as a double and lose their fraction without rounding, so 321.9 shows as
    // 321.
    EXPECT_EQ(Text(p->GetWorldScoreLabel()), "天梯分：321");
    EXPECT_EQ(p->getMyLadderClass(), 4);
    EXPECT_EQ(p->getWorldCeleBuyNum(1), 2);
    EXPECT_EQ(WorldCelebrationPanel::PeriodText(12), "本期时间：2019年05月17日~2019年06月16日0点");
    // Six goods: two pages.
    EXPECT_EQ(Text(p->GetPageLabel()), "01/02");
    EXPECT_FALSE(p->GetArrow(0, false)->isEnabled());
    Screenshot("celebration-ladder");
    ASSERT_TRUE(TapButton(p->GetArrow(0, true)));
    EXPECT_EQ(Text(p->GetPageLabel()), "02/02");
    // Points beyond an int stop at its end.
    player()->reqWorldCeleNum();
    WorldNum(0, 1e12, {});
    EXPECT_EQ(p->getWorldCeleScore(), 2147483647);
}

TEST_F(WorldCelebrationTest, PurchasesCountAndANewPeriodStartsAfresh) {
    WorldCelebrationPanel* p = Open();
    ASSERT_NE(p, nullptr);
    WorldNum(3, 500, {{1, 2}, {2, 1}});
    (void)TakeSent();
    // The rows build on each other. In round 3 good 2 goes from 1 to 2 while good 1 keeps its 2.
    // The reply for round 4 differs from the stored round, so both counts drop to 0 before good 1
    // gets its 1.
    const struct {
        int round, good;
        int count1, count2;
    } cases[] = {{3, 2, 2, 2}, {4, 1, 1, 0}};
    for (const auto& c : cases) {
        // The reply carries no goods id, so the count that goes up is that of the good named in
        // this request. It has to be sent before each reply.
        player()->reqBuyWorldCeleGoods(c.good);
        CGBuyWorldCeleGoodsRes ok;
        ok.SetRound(c.round);
        ok.SetData0(400);
        ok.SetNum(9);  // not used: the count goes up by one
        Reply(ok);
        EXPECT_EQ(p->getWorldCeleBuyNum(1), c.count1) << c.round;
        EXPECT_EQ(p->getWorldCeleBuyNum(2), c.count2) << c.round;
        EXPECT_EQ(Text(p->GetWorldScoreLabel()), "天梯分：400");
    }
    // The performance shop keeps its own counts: good 2 stands at 0 in the ladder shop by now, yet
    // becomes 1 here. Its score also drops the fraction.
    player()->reqBuyCeleGoods(2);
    CGBuyCeleGoodsRes bought;
    bought.SetScore(12345.6);
    Reply(bought);
    EXPECT_EQ(p->getCeleScore(), 12345);
    EXPECT_EQ(p->getCeleBuyNum(2), 1);
}

TEST_F(WorldCelebrationTest, TabsRulesAndALateReply) {
    WorldCelebrationPanel* p = Open();
    ASSERT_NE(p, nullptr);
    WorldNum(1, 100, {});
    (void)TakeSent();
    ASSERT_TRUE(Tap("规则", p));
    ASSERT_NE(panel->GetRulePanel(), nullptr);
    // The rules button follows the chosen tab: 32 for the ladder-points contest, 31 for the
    // performance contest further down.
    EXPECT_EQ(panel->GetRulePanel()->GetRuleId(), 32);
    panel->OnHideRulePanel(32);
    Step();
    StepFor(2.f);  // no earlier sound still playing
    (void)TabSounds();
    ASSERT_TRUE(Tap("业绩赛", p));
    EXPECT_EQ(TabSounds(), 0) << "the contests' tabs switch silently";
    auto asked = SentRequests();
    // Sent requests were emptied after the opening, so exactly one may be here. The assert also
    // guards the index on the following line.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], CG_CELE_SCORE_REQ);
    CGCeleScoreRes score;
    score.SetBaseScore(1000);
    score.SetScore(2500);
    Reply(score);
    EXPECT_EQ(p->GetCeleList()->GetItemNum(), 2);
    EXPECT_EQ(Text(p->GetPageLabel()), "01/01");
    EXPECT_EQ(Text(p->GetCeleScoreLabel()), "业绩分：2500");
    EXPECT_EQ(p->getCeleBaseScore(), 1000);
    Screenshot("celebration-performance");
    ASSERT_TRUE(Tap("规则", p));
    ASSERT_NE(panel->GetRulePanel(), nullptr);
    EXPECT_EQ(panel->GetRulePanel()->GetRuleId(), 31);
    panel->OnHideRulePanel(31);
    Step();

    // A ladder-points reply still out when the performance tab is chosen
    // (the toggle's handler, under the wait box) fills its own list only.
    ASSERT_TRUE(Tap("积分赛", p));
    (void)TakeSent();
    // Calls the handler directly, as a tap would land on the wait box that the tab switch before
    // it put up.
    p->OnChgCele(nullptr);
    (void)TakeSent();
    // Six goods would make the label read 01/02, so the unchanged 01/01 further down shows that
    // the late reply left the visible page count alone.
    WorldNum(2, 100, {{3, 1}});
    EXPECT_EQ(p->GetCurrentList(), p->GetCeleList());
    EXPECT_EQ(p->GetWorldList()->GetItemNum(), 6) << "the ladder-points goods in their own list";
    EXPECT_EQ(p->GetCeleList()->GetItemNum(), 2);
    EXPECT_EQ(Text(p->GetPageLabel()), "01/01") << "the shown list's pages";
    // Boxes still open would lie over the panel, so they go before its close button is tapped.
    CloseBoxes();
    ASSERT_TRUE(TapButton(CloseOf(p)));
    Settle();
    EXPECT_EQ(panel->GetWorldCelebrationPanel(), nullptr);
}

}  // namespace
}  // namespace competetest
