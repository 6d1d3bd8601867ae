// The investment screen as a player uses it: the five plan tabs, the marks
// of the reward rows the player's level reached on a bought plan, and
// buying a plan through its confirmation.
#include <string>
#include <vector>

#include "OpsFixture.h"
#include "sprites/Sprite.h"
#include "ui/MainPanel.h"
#include "ui/common/TabGroup.h"
#include "ui/train/InvestPanel.h"
#include "zel/control/MyButton.h"

namespace opstest {
namespace {

// The tests tell the client which plans the player holds, open the investment panel and compare
// its marks, button and requests with a small plan table. A mark needs two things, a held plan and
// a level that reaches the row, so the cases vary one while the other is fixed. Held plays the
// server's notice and Show opens the panel and waits for it. Purchases run from the button through
// a confirmation to the request and back through the reply.
class InvestScreenTest : public OpsFixture {
protected:
    void SetUp() override {
        OpsFixture::SetUp();
        // Plan 1 pays at levels 10, 30 and 50; plan 2 at 20; plan 3 has no rows.
        root.Write("static_data/StaticInvest.js",
                   "[[101,1000,10,100],[102,1000,30,200],[103,1000,50,300],[201,2000,20,100]]");
        // Commodity 226 sells plan 1 for 500 and 227 sells plan 2 for 1000; the confirmation texts
        // and the request's id are checked against these rows.
        root.Write("static_data/StaticCommodity.js",
                   "[[226,\"点卷投资\",\"\",500,0,0,40,0,0],[227,\"火车投资\",\"\",1000,0,0,40,0,0]]");
        root.LoadStatic();
        Step();
    }
    // A held plan is named by its hundred: 100 covers rows 101 to 103 and 200 covers row 201.
    void Held(std::vector<int> ids) {
        CGInvestNotice n;
        auto** list = new CGInvestElement*[ids.size()];
        for (size_t i = 0; i < ids.size(); ++i) {
            list[i] = new CGInvestElement();
            list[i]->SetInvestID(static_cast<short>(ids[i]));
        }
        n.SetPInvestList(list);
        n.SetInvestListLen(static_cast<int>(ids.size()));
        Reply(n);
    }
    InvestPanel* Show() {
        panel->OnShowInvestPanel();
        StepFor(1.2f);
        return panel->GetInvestPanel();
    }
    // Gives one flag per reward row in table order, and an empty list for a plan without rows.
    static std::vector<bool> Marks(InvestPanel* p, int tab) {
        std::vector<bool> out;
        for (engine::Sprite* m : p->GetMarks(tab)) out.push_back(m->isVisible());
        return out;
    }
};

TEST_F(InvestScreenTest, ABoughtPlanMarksTheRowsTheLevelReached) {
    Held({100});
    // The limit is inclusive: 29 reaches the row at 10 alone, while 30 also reaches the row at 30.
    // Level 1 marks nothing even though the plan is held.
    const struct {
        int level;
        std::vector<bool> marks;
    } cases[] = {{29, {true, false, false}}, {30, {true, true, false}}, {50, {true, true, true}}, {1, {false, false, false}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        Info()->SetLevel(static_cast<short>(c.level));
        InvestPanel* p = Show();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetTab(), 1) << "every opening starts on the first plan";
        EXPECT_EQ(Marks(p, 1), c.marks);
        EXPECT_FALSE(p->GetInvestButton()->isEnabled());
        EXPECT_EQ(p->GetPicture()->getName(), "pic/invest_1.png");
        Screenshot("bought-level-" + std::to_string(c.level));
        panel->OnHideInvestPanel();
        // The old panel has to be gone before the next level is tried, or the next opening would
        // prove nothing about the starting tab.
        StepFor(1.2f);
        EXPECT_EQ(panel->GetInvestPanel(), nullptr);
    }
}

TEST_F(InvestScreenTest, TheButtonFollowsTheVisiblePlanAcrossTabs) {
    Held({100});
    // Level 60 is above every row, so an unmarked row on plan 2 can only mean that the plan is not
    // held.
    Info()->SetLevel(60);
    InvestPanel* p = Show();
    ASSERT_NE(p, nullptr);
    Tap("火车投资");
    EXPECT_EQ(p->GetTab(), 2);
    EXPECT_TRUE(p->GetInvestButton()->isEnabled());
    EXPECT_EQ(Marks(p, 2), std::vector<bool>{false}) << "an unbought plan marks nothing";
    EXPECT_EQ(p->GetPicture()->getName(), "pic/invest_2.png");
    Screenshot("train-plan-open");
    Tap("高级点卷");
    EXPECT_TRUE(p->GetMarks(3).empty()) << "a plan without rows has no marks";
    Tap("点卷投资");
    EXPECT_FALSE(p->GetInvestButton()->isEnabled()) << "the bought plan stays bought";
    EXPECT_EQ(Marks(p, 1), (std::vector<bool>{true, true, true}));
    // The selected tab tapped again changes nothing.
    EXPECT_EQ(FindButton("点卷投资"), p->GetTabs()->GetDown(0));
    Screenshot("cash-plan-bought");
}

TEST_F(InvestScreenTest, InvestingAsksThenBuysTheVisiblePlan) {
    // Level 25 is past plan 2's row at 20, so that row gets its mark as soon as the plan is held.
    Info()->SetLevel(25);
    InvestPanel* p = Show();
    ASSERT_NE(p, nullptr);
    Tap("火车投资");
    Tap("投资");
    EXPECT_TRUE(BoxShows("你确定花费1000宝石，进行机车投资吗？"));
    EXPECT_TRUE(BoxShows("是") && BoxShows("否"));
    Screenshot("confirm");
    TapBox("否");
    EXPECT_TRUE(Sent<CGThirdBuyReq>().empty());
    Tap("投资");
    TapBox("是");
    auto sent = Sent<CGThirdBuyReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetCoid(), 227);
    EXPECT_EQ(sent[0]->GetNum(), 1);
    // A second purchase while the first waits goes nowhere.
    p->DoInvest(nullptr);
    EXPECT_TRUE(Sent<CGThirdBuyReq>().empty());
    // The notice of the held plan comes before the purchase's answer, so the plan already counts
    // as bought when success is reported.
    Held({200});
    CGThirdBuyRes ok;
    Reply(ok);
    EXPECT_TRUE(Shows("[火车投资]购买成功！"));
    EXPECT_FALSE(p->GetInvestButton()->isEnabled());
    EXPECT_EQ(Marks(p, 2), std::vector<bool>{true});
    Screenshot("bought");
}

TEST_F(InvestScreenTest, ARefusedPurchaseChangesNothing) {
    InvestPanel* p = Show();
    ASSERT_NE(p, nullptr);
    Tap("投资");
    EXPECT_TRUE(BoxShows("你确定花费500宝石，进行点卷投资吗？"));
    TapBox("是");
    ASSERT_EQ(Sent<CGThirdBuyReq>().size(), 1u);
    CGThirdBuyRes refused;
    // A nonzero result is a refusal, and no notice comes with it, so button and marks keep their
    // state.
    refused.SetRes(102);
    Reply(refused);
    EXPECT_FALSE(Shows("[点卷投资]购买成功！"));
    EXPECT_TRUE(p->GetInvestButton()->isEnabled());
    EXPECT_EQ(Marks(p, 1), (std::vector<bool>{false, false, false}));
    Screenshot("refused");
}

}  // namespace
}  // namespace opstest
