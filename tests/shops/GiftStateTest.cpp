// The gift shops' state over a real player: VIP and recharge gift purchases
// with their lock code, the gift logs handed to an open log panel, the
// commodities paid in gems and the transport button's state.
#include "ScreenTest.h"
#include "data/GamePlayer.h"
#include "ui/MainPanel.h"
#include "ui/shop/BuyGoldPanel.h"
#include "ui/shop/GiftLogPanel.h"
#include "ui/shop/WelfareMainPanel.h"
#include "zel/net/msg/CGMsgs.h"

using utiltest::Row;
using utiltest::Table;

namespace {

// Every text gets a trailing "|", so a search for a phrase without that sign cannot match across
// two neighbouring texts. An empty list gives an empty string.
std::string Joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& t : texts) all += t + "|";
    return all;
}

}  // namespace

class GiftStateTest : public testkit::ScreenTest {
protected:
    // Row 101 supplies the name that the gem purchase test looks for in brackets in the success
    // box.
    void WriteTables() override {
        root.Write("static_data/StaticCommodity.js",
                   Table({Row({{0, "101"}, {1, "\"点券礼包1\""}, {3, "10"}}),
                          Row({{0, "212"}, {1, "\"司机卡\""}, {3, "30"}})}));
    }
};

TEST_F(GiftStateTest, AVipGiftBoughtRemembersTheCodeAndTellsTheWelfareWindow) {
    // The window has to be open before the purchase, because the count and the week are read back
    // from it.
    panel->OnShowWelfarePanel();
    Step();
    player()->reqVipGiftBuy(7, 0);
    player()->reqVipGiftBuy(7, 0);  // pending: nothing
    auto sent = Sent<CGVipGiftBuyReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetGoodsId(), 7);
    EXPECT_EQ(sent[0]->GetToPlayer(), 0);
    // The reply sets a week but no goods id, so the count for goods 7 must come from the id kept
    // since the request.
    CGVipGiftBuyRes ok;
    ok.SetWeek(3);
    Reply(ok);
    EXPECT_EQ(panel->GetWelfarePanel()->getVipGiftNum(7), 1);
    EXPECT_EQ(panel->GetWelfarePanel()->GetVipGiftWeek(), 3);
    // The first reply used up the waiting purchase. A second success for the same week would show
    // as a count of 2 if it were still applied.
    CGVipGiftBuyRes stray;
    stray.SetWeek(3);
    Reply(stray);  // nobody waits: ignored
    EXPECT_EQ(panel->GetWelfarePanel()->getVipGiftNum(7), 1);
}

TEST_F(GiftStateTest, RechargeGiftResults) {
    BuyGoldPanel* shop = panel->GetBuyGoldPanel();
    // The rows build on each other in one shop, so their order matters. Two successes in round 2
    // count 1, then 2; result 2 moves the round to 3 but leaves the 2; the success in round 4
    // starts again at 1, and result 7 leaves that 1.
    const struct {
        int res;
        int round;      // the reply's round
        int bought;     // goods 2001 bought in the shop's round afterwards
        const char* text;  // in the box on top or the HUD
    } cases[] = {
        {0, 2, 1, "购买成功"},
        {0, 2, 2, "购买成功"},
        {2, 3, 2, "购买失败，商品已刷新"},
        {0, 4, 1, "购买成功"},  // a new round starts the counts again
        {7, 5, 1, ""},
    };
    for (const auto& c : cases) {
        player()->reqRechargeGiftBuy(2001, 10002);
        auto sent = Sent<CGRechargeGiftBuyReq>();
        // Reading the sent requests also empties them, which is why one is expected on each pass.
        ASSERT_EQ(sent.size(), 1u) << c.res;
        EXPECT_EQ(sent[0]->GetToPlayer(), 10002);
        CGRechargeGiftBuyRes res;
        res.SetRes(static_cast<short>(c.res));
        res.SetScore(600);
        res.SetRound(c.round);
        res.SetCurRoundEndTm(5000);
        Reply(res);
        EXPECT_EQ(shop->getRechargeGoodsBuyNum(2001), c.bought) << c.res << " round " << c.round;
        if (c.res != 7) {
            EXPECT_EQ(shop->GetRechargeRound(), c.round);
            EXPECT_EQ(shop->GetRechargeScore(), 600);
        }
        const std::string shown = Joined(TopBoxTexts()) + Joined(HudLines());
        if (*c.text != 0) {
            EXPECT_NE(shown.find(c.text), std::string::npos) << c.res << " " << shown;
        }
        Screenshot("recharge-gift-" + std::to_string(c.res) + "-" + std::to_string(c.round));
        // Ends when no box is left or the top one has no such button, so old texts do not leak
        // into the next row.
        while (!TopBoxTexts().empty() && TapBox("确定")) {
        }
    }
}

TEST_F(GiftStateTest, GiftLogsReachAnOpenLogPanelOnly) {
    player()->reqVipGiftGiveInfo();
    ASSERT_EQ(Sent<CGVipGiftGiveInfoReq>().size(), 1u);
    CGVipGiftGiveInfoRes early;
    Reply(early);  // no log panel: dropped, the wait box closed
    EXPECT_TRUE(TopBoxTexts().empty());
    panel->OnShowGiftLogPanel(GIFTLOG_TYPE_TASK);
    Step();
    ASSERT_NE(panel->GetGiftLogPanel(), nullptr);
    player()->reqTaskGiftGetInfo(2);
    auto asked = Sent<CGTaskGiftGetInfoReq>();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]->GetPage(), 2);
    CGTaskGiftGetInfoRes page;
    page.SetPage(2);
    page.SetAllPage(3);
    Reply(page);
    EXPECT_EQ(panel->GetGiftLogPanel()->GetReceivePage(), 2);
}

TEST_F(GiftStateTest, ACommodityPaidInGems) {
    player()->ReqThirdBuy(101, 1);
    player()->ReqThirdBuy(101, 1);  // pending: nothing
    auto sent = Sent<CGThirdBuyReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetCoid(), 101);
    EXPECT_EQ(sent[0]->GetNum(), 1);
    CGThirdBuyRes ok;
    Reply(ok);
    EXPECT_NE(Joined(TopBoxTexts()).find("[点券礼包1]购买成功！"), std::string::npos) << Joined(TopBoxTexts());
    Screenshot("third-buy-ok");
    // The success box must go first, or the last check of this test would pass on its leftover
    // text.
    TapBox("确定");
    // A train bought with gems answers here too; only a failure shows.
    player()->KeepReq("BuyTrainReq", new CGBuyTrainReq());
    CGThirdBuyRes refused;
    refused.SetRes(102);
    Reply(refused);
    // The refusal also clears the kept train request, though no commodity request is waiting.
    EXPECT_EQ(player()->__fReq("BuyTrainReq"), nullptr);
    EXPECT_FALSE(TopBoxTexts().empty());
}

TEST_F(GiftStateTest, TheTransportButton) {
    // The rows fit one rule: a 1 in either decimal digit opens the button. 19 opens by its tens
    // and 21 by its ones, while 9 and 20 have no 1.
    const struct {
        int state;
        bool open;
    } cases[] = {{0, false}, {9, false}, {10, true}, {19, true}, {20, false}, {21, true}, {1, true}, {31, true}};
    for (const auto& c : cases) {
        player()->GetPlayerInfo()->SetTransportAndWord(c.state);
        EXPECT_EQ(player()->GetIsTransportBtnOpen(), c.open) << c.state;
    }
}
