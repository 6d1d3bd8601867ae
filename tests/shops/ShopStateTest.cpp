// The welfare and shop state over a real player: half-price uses, the
// recharge tab at login, the task event's ranking and counts, and the
// daily recharge gift refused as refreshed.
#include "ScreenTest.h"
#include "data/GamePlayer.h"
#include "data/HalfPriceNoticeData.h"
#include "ui/MainPanel.h"
#include "ui/shop/BuyGoldPanel.h"
#include "ui/shop/WelfareMainPanel.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"

using utiltest::Row;
using utiltest::Table;

// Fixture whose tables hold the limits and prices the tests count with, so the expected numbers
// follow from the rows below and the server replies.
class ShopStateTest : public testkit::ScreenTest {
protected:
    void WriteTables() override {
        // Half price: commodity 50 limited to 3, commodity 51 to 2.
        root.Write("static_data/StaticHalfPrice.js",
                   Table({Row({{0, "1"}, {1, "50"}, {4, "3"}}), Row({{0, "2"}, {1, "51"}, {4, "2"}}),
                          Row({{0, "3"}, {1, "138"}, {4, "1"}})}));
        // Goods 4 costs 30 points of score and adds 7 to the gift score.
        root.Write("static_data/StaticTaskShop.js", Table({Row({{0, "4"}, {1, "\"礼包\""}, {3, "30"}, {4, "7"}})}));
    }
    // Each pair is a commodity and how often it has been used, not how many uses are left.
    static CGHalfPriceNotice HalfPrice(std::initializer_list<std::pair<int, int>> used) {
        CGHalfPriceNotice n;
        auto** list = new CGHalfPriceElement*[used.size()];
        int i = 0;
        for (const auto& u : used) {
            list[i] = new CGHalfPriceElement();
            list[i]->SetCoidHalf(u.first);
            list[i++]->SetCount(static_cast<short>(u.second));
        }
        n.SetPList(list);
        n.SetListLen(i);
        return n;
    }
};

TEST_F(ShopStateTest, HalfPriceUsesLeft) {
    // Commodity 50 was used 5 times with a limit of 3, which must give 0 and not -2. For 51, 2 - 1
    // leaves 1. Commodity 52 has no row in the table and so has no uses.
    CGHalfPriceNotice first = HalfPrice({{50, 5}, {51, 1}, {138, 0}});
    Reply(first);
    HalfPriceNoticeData* half = player()->GetHalfPriceNoticeData();
    const struct {
        int coid;
        int left;
    } cases[] = {{50, 0}, {51, 1}, {52, 0}};
    for (const auto& c : cases) EXPECT_EQ(half->getRemainTimes(c.coid), c.left) << c.coid;
    // The new count of 1 stands alone: 3 - 1 = 2. Added to the earlier 5, it would still give 0.
    CGHalfPriceNotice later = HalfPrice({{50, 1}});
    Reply(later);
    EXPECT_EQ(half->getRemainTimes(50), 2) << "a later notice replaces the count";
    EXPECT_TRUE(panel->GetBuyGoldPanel()->IsHalfPriceShown(138)) << "the gem card's badge";
    // Commodity 138 is limited to 1, so the single use takes the badge away.
    CGHalfPriceNotice used = HalfPrice({{138, 1}});
    Reply(used);
    EXPECT_FALSE(panel->GetBuyGoldPanel()->IsHalfPriceShown(138)) << "no use left";
}

TEST_F(ShopStateTest, TheRechargeTabOpensOnceInsideItsPeriod) {
    // The period is set around the server's time, from a minute ago to an hour ahead, so the test
    // does not depend on the machine's clock.
    const double now = static_cast<double>(player()->GetSvrTm());
    player()->GetPlayerInfo()->SetRechargeShopStartTm(now - 60000);
    player()->GetPlayerInfo()->SetRechargeShopEndTm(now + 3600000);
    // The welfare panel is opened and closed twice, but the recharge tab must follow only once.
    // The total show count of 1 proves it.
    for (int i = 0; i < 2; ++i) {
        panel->OnShowWelfarePanel();
        panel->OnHideWelfarePanel();
        Step();
    }
    EXPECT_EQ(panel->GetBuyGoldPanel()->GetShowCount(), 1);
    EXPECT_EQ(panel->GetBuyGoldPanel()->GetShownType(), BG_PANEL_TYPE_RechargeShop);
    EXPECT_TRUE(player()->IsRechargeShopShown());
}

TEST_F(ShopStateTest, TheTaskEventRankingAndShop) {
    player()->reqTaskTls();
    auto first = Sent<CGTaskTlsReq>();
    ASSERT_EQ(first.size(), 1u);
    // The request names the round already held, with -100 standing for none; after the first reply
    // it names 6.
    EXPECT_EQ(first[0]->GetRound(), -100) << "no ranking held yet";
    CGTaskTlsRes ranking;
    ranking.SetRound(6);
    ranking.SetScore(100);
    ranking.SetGiftscore(1);
    Reply(ranking);
    player()->reqTaskTls();
    EXPECT_EQ(Sent<CGTaskTlsReq>()[0]->GetRound(), 6);
    // Answers the second request with the same ranking, which leaves the score at 100 for the
    // purchase.
    CGTaskTlsRes again = ranking;
    Reply(again);
    player()->reqTaskBuy(4);
    player()->reqTaskBuy(4);  // pending: nothing
    ASSERT_EQ(Sent<CGTaskBuyReq>().size(), 1u);
    CGTaskBuyRes bought;
    Reply(bought);
    // The reply brings no new totals, so the client works them out from the goods row: 100 - 30 =
    // 70 and 1 + 7 = 8.
    EXPECT_EQ(player()->getTaskTls()->GetScore(), 70);
    EXPECT_EQ(player()->getTaskTls()->GetGiftscore(), 8);
    EXPECT_EQ(player()->GetTaskBuyNumByGoodsID(4), 1);
    // Goods never bought count as 0.
    EXPECT_EQ(player()->GetTaskBuyNumByGoodsID(5), 0);
}

TEST_F(ShopStateTest, ADailyGiftRefusedAsRefreshedAsksForTheCountsAgain) {
    player()->reqRechargeDailyGiftBuy(9, 0);
    ASSERT_EQ(Sent<CGRechargeDailyGiftBuyReq>().size(), 1u);
    CGRechargeDailyGiftBuyRes refused;
    // This result means the goods have changed, so besides the message the client asks for the
    // purchase counts without being told to.
    refused.SetRes(1183);
    Reply(refused);
    EXPECT_EQ(Sent<CGRechargeDailyBuyNumReq>().size(), 1u);
    CGRechargeDailyBuyNumRes counts;
    // The counts are answered before the boxes are read, so the failure message is what remains on
    // top.
    Reply(counts);  // closes its wait box
    std::string shown;
    for (const std::string& t : TopBoxTexts()) shown += t + "|";
    EXPECT_NE(shown.find("购买失败！\n商品信息已刷新。"), std::string::npos) << shown;
    Screenshot("daily-gift-refreshed");
}
