// The honour shop as a member uses it in the team window's shop tab: what
// each card offers, sold-out goods, paging, a purchase, the team's grade;
// and the award pages of the ranking.
#include <gtest/gtest.h>

#include "CompeteFixture.h"
#include "data/FightGroupMgr.h"
#include "data/GamePlayer.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/common/PageBar.h"
#include "ui/common/PropPopup.h"
#include "ui/compete/FightGroupAwardPanel.h"
#include "ui/compete/FightGroupPanel.h"
#include "ui/compete/FightGroupShopCellReneerer.h"
#include "ui/compete/FightGroupShopListUI.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyPageList.h"

namespace competetest {
namespace {

// Opens the team window on its shop tab with a known purchase log and checks the cards, the paging
// and a purchase against small tables. The path is fixed: team notice, info reply, tap on the tab,
// log request, log reply; the cards show what is left once the log is in. Goods lead to award
// groups and those to trains, so the names on screen are the trains' names. The last test uses the
// ranking's award window instead and needs no team.
class FightGroupShopTest : public CompeteTest {
protected:
    void WriteTables() override {
        // id, name, grade score, price, award group, limit. Group 600 names
        // two trains (the card keeps the last), 601 none.
        root.Write("static_data/StaticFightGroupShop.js",
                   "[[1,\"g1\",0,30,502,2],[2,\"g2\",18,50,600,3],[3,\"g3\",36,70,601,1],"
                   "[4,\"g4\",60,10,502,1],[5,\"g5\",5,20,502,4]]");
        // In these rows a 1 in the second column marks a train and the third column is its id.
        // Group 502 gives train 5 and group 600 trains 5 and 10, while group 601 has no such row.
        root.Write("static_data/StaticAward.js",
                   "[[502,1,5,0,0,0,1,1,100],[600,1,5,0,0,0,1,1,100],[600,3,1051,0,0,0,1,1,100],"
                   "[600,1,10,0,0,0,1,1,100],[601,7,0,0,0,0,100,100,100]]");
        root.Write("static_data/StaticTrain.js",
                   utiltest::Table({utiltest::Row({{0, "5"}, {1, "\"东风型内燃机车\""}, {36, "5"}}),
                                    utiltest::Row({{0, "10"}, {1, "\"韶山1型电力机车\""}, {36, "5"}})}));
    }
    // The own team (leader 42 with 7), 100 personal points; the shop tab
    // opened with goods 1 bought twice and 2 once.
    FightGroupPanel* ShopTab(int fgScore = 40) {
        CGFightGroupInfoNotice notice;
        notice.SetFname("铁军");
        notice.SetLeaderID(42);
        notice.SetPlayerID1(42);
        notice.SetPlayerID2(7);
        notice.SetFgScore(static_cast<short>(fgScore));
        notice.SetMyScore(100);
        Reply(notice);
        player()->reqFightGroupInfo();
        CGFightGroupInfoRes res;
        Reply(res);
        FightGroupPanel* p = panel->getFightGroupPanel();
        EXPECT_NE(p, nullptr);
        // The tap below needs the window, and a fatal assertion cannot be used in a function that
        // returns a value, so the helper gives up by hand.
        if (p == nullptr) return nullptr;
        (void)TakeSent();
        // The tap sends the log request, so the log is answered after it. With limits of 2 and 3,
        // the logged purchases leave 0 of good 1 and 2 of good 2.
        EXPECT_TRUE(Tap("荣誉商店", p));
        EXPECT_EQ(Sent<CGFightGroupBuyLogReq>().size(), 1u);
        CGFightGroupBuyLogRes log;
        auto** list = new CGFightGroupBuyLogElement*[2];
        list[0] = new CGFightGroupBuyLogElement();
        list[0]->SetGoodsID(1);
        list[0]->SetNum(2);
        list[1] = new CGFightGroupBuyLogElement();
        list[1]->SetGoodsID(2);
        list[1]->SetNum(1);
        log.SetPList(list);
        log.SetListLen(2);
        Reply(log);
        return p;
    }
    // Searches the cells of the page on show, so a good on another page gives null; good 5 is
    // found after turning to page 2. Cells without a row are passed over.
    FightGroupShopCellReneerer* Card(FightGroupShopListUI* shop, int good) {
        for (ICellRenderer* c : shop->getList()->GetCells()) {
            auto* cell = dynamic_cast<FightGroupShopCellReneerer*>(c);
            if (cell != nullptr && cell->GetRow() != nullptr && cell->GetRow()->ID == good) return cell;
        }
        return nullptr;
    }
};

TEST_F(FightGroupShopTest, CardsOfferWhatIsLeftOfEachGood) {
    FightGroupPanel* p = ShopTab();
    ASSERT_NE(p, nullptr);
    FightGroupShopListUI* shop = p->GetShopList();
    EXPECT_EQ(Text(shop->GetScoreLabel()), "我的积分：100");
    EXPECT_EQ(Text(shop->GetGradeLabel()), "钻石级");
    // What is left is the limit less the logged number, and a good missing from the log keeps its
    // full limit, as 3 and 4 do. Good 4 has a grade score of 60 against the team's 40 and its
    // button is still enabled: in these cases the button follows the number left.
    struct Case {
        int good;
        const char* left;
        bool canBuy;
        const char* train;  // null: none
    } cases[] = {
        {1, "剩余：0/2", false, "东风型内燃机车"},
        {2, "剩余：2/3", true, "韶山1型电力机车"},
        {3, "剩余：1/1", true, nullptr},
        {4, "剩余：1/1", true, "东风型内燃机车"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.good);
        FightGroupShopCellReneerer* cell = Card(shop, c.good);
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(Shows(c.left, cell));
        ASSERT_NE(cell->GetBuyButton(), nullptr);
        EXPECT_EQ(cell->GetBuyButton()->isEnabled(), c.canBuy);
        EXPECT_EQ(cell->GetSoldOut() != nullptr, !c.canBuy) << "the sold-out stamp";
        if (c.train == nullptr) {
            EXPECT_EQ(cell->GetTrain(), nullptr);
        } else {
            ASSERT_NE(cell->GetTrain(), nullptr);
            EXPECT_EQ(cell->GetTrain()->Name, c.train);
        }
    }
    Screenshot("honour-shop");

    // A card's tap shows its train's properties; one without a train shows nothing.

    FightGroupShopCellReneerer* withTrain = Card(shop, 2);
    withTrain->OnClickThis(nullptr);
    EXPECT_TRUE(p->GetPropPopup()->IsShown());
    Screenshot("honour-shop-properties");
    // Hidden first, since a popup still open from card 2 would fail the next check whatever card 3
    // does.
    p->HideTrainPropInfo();
    Card(shop, 3)->OnClickThis(nullptr);
    EXPECT_FALSE(p->GetPropPopup()->IsShown());
}

TEST_F(FightGroupShopTest, PagesAndAPurchaseThatKeepsThePage) {
    FightGroupPanel* p = ShopTab();
    ASSERT_NE(p, nullptr);
    FightGroupShopListUI* shop = p->GetShopList();
    // Five goods at four to a page make two pages.
    EXPECT_EQ(Text(shop->GetPageLabel()), "1/2");
    EXPECT_FALSE(shop->GetLeftArrow()->isEnabled());
    ASSERT_TRUE(TapButton(shop->GetRightArrow()));
    EXPECT_EQ(Text(shop->GetPageLabel()), "2/2");
    // Page 2 holds good 5 and three fillers, which share this text.
    int empty = 0;
    for (const std::string& t : VisibleTexts(shop->getList()))
        if (t == "神马都没有。。。。。。") ++empty;
    EXPECT_EQ(empty, 3);
    Screenshot("honour-shop-page-2");

    // Good 5 is alone on this page, so the button's caption is enough to find it. The question
    // names the train of group 502, not the good's own name g5.
    ASSERT_TRUE(Tap("购买", shop));
    EXPECT_TRUE(Shows("你确认要购买东风型内燃机车吗?\n花费：20积分"));
    ASSERT_TRUE(TapBox("是"));
    auto sent = Sent<CGFightGroupBuyReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetGoodID(), 5);
    // No field of the reply is set, so the new figures must come from the purchase just made: 100
    // - 20 = 80 points, and 4 - 2 + 1 would be wrong, as one bought of four leaves 3.
    CGFightGroupBuyRes ok;
    Reply(ok);
    EXPECT_EQ(Text(shop->GetPageLabel()), "2/2") << "the shop keeps its page";
    EXPECT_EQ(Text(shop->GetScoreLabel()), "我的积分：80");
    ASSERT_NE(Card(shop, 5), nullptr);
    EXPECT_TRUE(Shows("剩余：3/4", Card(shop, 5)));
    Screenshot("honour-shop-bought");
}

// The scores sit on both sides of each step: silver runs from 6 to 17, gold from 18 to 35, diamond
// from 36 to 59. The 6 matches no grade score in the goods table, so that table is not where the
// steps come from.
TEST_F(FightGroupShopTest, TheTeamsGradeByItsScore) {
    const struct {
        int score;
        const char* grade;
    } cases[] = {{5, "青铜级"},  {6, "白银级"},  {17, "白银级"}, {18, "黄金级"},
                 {35, "黄金级"}, {36, "钻石级"}, {59, "钻石级"}, {60, "王者级"}};
    for (const auto& c : cases) {
        FightGroupPanel* p = ShopTab(c.score);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(Text(p->GetShopList()->GetGradeLabel()), c.grade) << c.score;
        // Each score needs a newly opened window, so the old one is hidden before the next notice.
        panel->OnHideFightGroupPanel();
        Step();
    }
}

// The pages do not wrap: the back button is dead on page 1 and the next button on page 3.
TEST_F(FightGroupShopTest, AwardPagesRunFromOneToThree) {
    panel->OnShowFightGroupAwardPanel();
    Step();
    FightGroupAwardPanel* award = panel->GetFightGroupAwardPanel();
    ASSERT_NE(award, nullptr);
    PageBar* bar = award->GetBar();
    EXPECT_EQ(bar->GetText(), "01/03");
    EXPECT_FALSE(bar->GetPre()->isEnabled());
    EXPECT_TRUE(bar->GetNext()->isEnabled());
    Screenshot("award-page-1");
    ASSERT_TRUE(TapButton(bar->GetNext()));
    EXPECT_EQ(bar->GetText(), "02/03");
    ASSERT_TRUE(TapButton(bar->GetNext()));
    EXPECT_EQ(bar->GetText(), "03/03");
    EXPECT_FALSE(bar->GetNext()->isEnabled());
    EXPECT_TRUE(bar->GetPre()->isEnabled());
    Screenshot("award-page-3");
    ASSERT_TRUE(TapButton(CloseOf(award)));
    EXPECT_EQ(panel->GetFightGroupAwardPanel(), nullptr);
    // The window was closed on page 3, so page 1 here shows that closing does not carry the page
    // over.
    panel->OnShowFightGroupAwardPanel();
    Step();
    EXPECT_EQ(panel->GetFightGroupAwardPanel()->GetPage(), 1) << "every opening starts on page 1";
}

}  // namespace
}  // namespace competetest
