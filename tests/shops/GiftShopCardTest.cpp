// The gift shop cards of the welfare and celebration shops: what each kind
// shows and allows from its host's counts, the celebration price, and the
// request a confirmed purchase sends.
#include "ScreenTest.h"
#include "data/GamePlayer.h"
#include "data/TopListData.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/compete/WorldCelebrationPanel.h"
#include "ui/shop/GiftShopCellRenderer.h"
#include "ui/shop/WelfareMainPanel.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

const int64_t kNow = 1798414200000LL;

// Joins the texts for a substring search, with a bar after each so that a match cannot run across
// two of them.
std::string Joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& t : texts) all += t + "|";
    return all;
}

// A card is drawn from two sources: the static row handed to it, and the counts its host panel
// holds at that moment. The order is therefore fixed. First the host gets its counts through Vip,
// Cele, World or a reply, then Card draws, and DropCards clears up before the next case.
class GiftShopCardTest : public testkit::ScreenTest {
protected:
    void SetUp() override {
        testkit::ScreenTest::SetUp();
        // A failed ASSERT in the base set-up returns only from the base method, so it is checked
        // here before the clock is touched.
        if (HasFatalFailure()) return;
        SetServerNow(kNow);
    }
    // A card of the kind for the row, drawn now and kept by the test.
    GiftShopCellRenderer* Card(int kind, void* row) {
        item.SetFlg(kind);
        item.SetData(row);
        GiftShopCellRenderer* card = GiftShopCellRenderer::create();
        card->setPosition(480.f, 320.f);
        panel->addChild(card, 200);
        // Draws the card. Counts, gold and level have to be in place before this, as the tests
        // read the texts and button states straight afterwards.
        card->SetData(0, &item);
        cards.push_back(card);
        return card;
    }
    // Removing a card from its parent can delete it, so the list is emptied as well and keeps no
    // dead pointers.
    void DropCards() {
        for (GiftShopCellRenderer* c : cards) c->removeFromParentAndCleanup(true);
        cards.clear();
    }
    // Opens the panel on the first call only. Requests and boxes caused by the opening are thrown
    // away, so that later checks see just what the test itself sets off.
    WelfareMainPanel* Welfare() {
        if (panel->GetWelfarePanel() == nullptr) {
            panel->OnShowWelfarePanel();
            StepFor(1.2f);
            (void)TakeSent();
            while (!TopBoxTexts().empty()) box()->SetShow(false, true);
        }
        return panel->GetWelfarePanel();
    }
    // Works like Welfare, for the panel that hosts both celebration shops.
    WorldCelebrationPanel* Celebration() {
        if (panel->GetWorldCelebrationPanel() == nullptr) {
            panel->ShowWorldCelebrationPanel();
            StepFor(1.2f);
            (void)TakeSent();
            while (!TopBoxTexts().empty()) box()->SetShow(false, true);
        }
        return panel->GetWorldCelebrationPanel();
    }
    // Sets the level first, then asks for the counts and answers that request with one entry.
    // Goods id and count are narrowed to short, so they must fit in 16 bits.
    void Vip(int level, int goods, int bought) {
        CGTotalNumAndVipNotice totals;
        totals.SetVipLv(static_cast<unsigned char>(level));
        Reply(totals);
        player()->reqVipGiftNum();
        CGVipGiftNumRes counts;
        counts.SetWeek(1);
        auto** list = new CGVipGiftNumListElement*[1];
        list[0] = new CGVipGiftNumListElement();
        list[0]->SetGoodsId(static_cast<short>(goods));
        list[0]->SetNum(static_cast<short>(bought));
        counts.SetPList(list);
        counts.SetListLen(1);
        Reply(counts);
    }
    // Hands the result straight to the panel instead of passing it through Reply, and opens the
    // panel if needed. The base is the figure a rate-based price is worked out from; the score is
    // what the player can spend.
    void Cele(double base, double score, int goods, int bought) {
        CGCeleScoreRes res;
        res.SetBaseScore(base);
        res.SetScore(score);
        auto** list = new CGCeleBuyNumListElement*[1];
        list[0] = new CGCeleBuyNumListElement();
        list[0]->SetGoodsId(static_cast<short>(goods));
        list[0]->SetNum(static_cast<short>(bought));
        res.SetPList(list);
        res.SetListLen(1);
        Celebration()->setCeleScore(&res);
    }
    // The counterpart for the world shop: points to spend, the ladder class, and one entry of
    // goods already bought.
    void World(double points, int ladderClass, int goods, int bought) {
        CGWorldCeleNumRes res;
        res.SetRound(1);
        res.SetData0(points);
        res.SetLadderClass(static_cast<unsigned char>(ladderClass));
        auto** list = new CGWorldCeleBuyNumListElement*[1];
        list[0] = new CGWorldCeleBuyNumListElement();
        list[0]->SetGoodsId(static_cast<short>(goods));
        list[0]->SetNum(static_cast<short>(bought));
        res.SetPList(list);
        res.SetListLen(1);
        Celebration()->setWorldCeleScore(&res);
    }
    TopListData item;
    std::vector<GiftShopCellRenderer*> cards;
};

TEST_F(GiftShopCardTest, TheVipGiftCard) {
    StaticVipGiftBean row;
    // Has to equal the goods id passed to Vip below, or the bought count would belong to other
    // goods.
    row.ID = 2;
    row.VipLevel = 1;
    row.Limit = 3;
    row.Currency = 1;
    row.Price = 50;
    row.Text7 = "VIP礼包";
    Welfare();
    // With a limit of 3, one bought leaves 2 and three bought leave 0. Level 0 is below the
    // required 1, so the second row is blocked although goods remain. The third row has a high
    // enough level and is blocked by the limit alone. Buying and giving follow the same rule.
    const struct {
        int level;
        int bought;
        const char* remain;
        bool can;
    } cases[] = {{1, 1, "剩余：2个", true}, {0, 1, "剩余：2个", false}, {2, 3, "剩余：0个", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.bought));
        Vip(c.level, 2, c.bought);
        GiftShopCellRenderer* card = Card(TLDFLAG_VIPGIFT_SHOP, &row);
        EXPECT_EQ(card->GetRemainText(), c.remain);
        EXPECT_EQ(card->GetConditionText(), "VIP1");
        EXPECT_EQ(card->GetPriceText(), "50红宝石");
        ASSERT_NE(card->GetBuyButton(), nullptr);
        ASSERT_NE(card->GetSendButton(), nullptr);
        EXPECT_EQ(card->GetBuyButton()->isEnabled(), c.can);
        EXPECT_EQ(card->GetSendButton()->isEnabled(), c.can);
        if (c.can) Screenshot("vip-card");
        DropCards();
    }
    // The currencies' price lines.
    const struct {
        int currency;
        const char* price;
    } prices[] = {{0, "50点券"}, {1, "50红宝石"}, {2, "50宝石"}};
    for (const auto& p : prices) {
        row.Currency = p.currency;
        // The limit is still used up from the last case, which does not matter here: the price
        // text is shown whether or not the card can be bought.
        EXPECT_EQ(Card(TLDFLAG_VIPGIFT_SHOP, &row)->GetPriceText(), p.price);
        DropCards();
    }
    // Buying asks, and "是" sends for oneself.
    row.Currency = 2;
    // Sets the bought count back to 0, since the last case left the card sold out with its buttons
    // disabled.
    Vip(1, 2, 0);
    GiftShopCellRenderer* card = Card(TLDFLAG_VIPGIFT_SHOP, &row);
    ASSERT_TRUE(TapButton(card->GetBuyButton()));
    EXPECT_NE(Joined(TopBoxTexts()).find("你确认要购买VIP礼包吗？\n花费：50宝石"), std::string::npos)
        << Joined(TopBoxTexts());
    TapBox("否");
    // Looked at before the second tap, so the single request found later can only come from the
    // "是".
    EXPECT_TRUE(Sent<CGVipGiftBuyReq>().empty());
    ASSERT_TRUE(TapButton(card->GetBuyButton()));
    TapBox("是");
    auto sent = Sent<CGVipGiftBuyReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetGoodsId(), 2);
    // A purchase made on the card sends 0 as the receiver, which stands for oneself.
    EXPECT_EQ(sent[0]->GetToPlayer(), 0);
    while (!TopBoxTexts().empty()) box()->SetShow(false, true);  // the wait box of the purchase
    // "赠送" opens the send pop-up for the goods.
    ASSERT_TRUE(TapButton(card->GetSendButton()));
    EXPECT_NE(panel->GetGiftSendPanel(), nullptr);
}

TEST_F(GiftShopCardTest, TheDailyRechargeGiftCard) {
    StaticRechargeDailyShopBean row;
    row.ID = 1001;
    row.Col1 = 100;  // recharge needed today
    row.Col2 = 2;    // limit
    row.Col3 = 0;    // points
    row.Col4 = 30;
    row.Text7 = "每日礼包";
    WelfareMainPanel* w = Welfare();
    // The recharge needed is 100, and reaching it exactly is enough while 99 is not. The third row
    // meets it too but has used both of its 2 purchases.
    const struct {
        int score;
        int bought;
        const char* remain;
        bool can;
    } cases[] = {{100, 0, "剩余：2个", true}, {99, 0, "剩余：2个", false}, {100, 2, "剩余：0个", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.score) + "/" + std::to_string(c.bought));
        // Asked and answered anew in each case, so the score and the bought counts do not carry
        // over from the case before.
        player()->reqRechargeDailyBuyNum();
        CGRechargeDailyBuyNumRes res;
        res.SetScore(c.score);
        // The buying period ends 3600000 ms after the server time set in SetUp, so it is still
        // open for an hour.
        res.SetBuyEndTm(static_cast<double>(kNow + 3600000));
        res.SetWeek(1);
        Reply(res);
        // The reply holds no purchases. They are counted up one at a time through the panel's own
        // handler, so two calls take the remainder from 2 down to 0.
        for (int i = 0; i < c.bought; ++i) w->onBuyRechargeDailyGift(1001);
        GiftShopCellRenderer* card = Card(TLDFLAG_RECHARGEDAILYGIFT_SHOP, &row);
        EXPECT_EQ(card->GetRemainText(), c.remain);
        EXPECT_EQ(card->GetConditionText(), "今日充值：100");
        EXPECT_EQ(card->GetPriceText(), "30点券");
        // The extra line for the confirmation is the price text with a line break and a label in
        // front.
        EXPECT_EQ(card->GetConfirmExtra(), "\n花费：30点券");
        EXPECT_EQ(card->GetBuyButton()->isEnabled(), c.can);
        EXPECT_EQ(card->GetSendButton()->isEnabled(), c.can);
        if (c.can) {
            Screenshot("daily-card");
            ASSERT_TRUE(TapButton(card->GetBuyButton()));
            TapBox("是");
            auto sent = Sent<CGRechargeDailyGiftBuyReq>();
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0]->GetGoodsId(), 1001);
            EXPECT_EQ(sent[0]->GetToPlayer(), 0);
        }
        DropCards();
    }
}

TEST_F(GiftShopCardTest, TheCelebrationPrice) {
    // A factor other than 0 is in ten-thousandths of the base, and the fixed price is then
    // ignored: 300 times 5000 over 10000 gives 150, not 90000. With factor 0 the fixed price
    // counts in units of 10000 and the base has no say, so 7 gives 70000. The last row yields
    // 20000000000000, far beyond 32 bits, which is why prices are int64_t.
    const struct {
        int factor;
        int fixed;
        int64_t base;
        int64_t price;
    } cases[] = {{5000, 9, 300, 150},
                 {1, 9, 1000000, 100},
                 {0, 7, 12345, 70000},
                 {0, 0, 500, 0},
                 {2000000000, 0, 4000000000000LL, 40000000000000LL},
                 {0, 2000000000, 0, 20000000000000LL}};
    for (const auto& c : cases)
        EXPECT_EQ(GiftShopCellRenderer::CelePrice(c.factor, c.fixed, c.base), c.price)
            << c.factor << " " << c.fixed << " " << c.base;
}

TEST_F(GiftShopCardTest, TheCelebrationShopCards) {
    StaticCelebrationShopBean cele;
    cele.ID = 7;
    // A rate of 0 selects the fixed price, so the base score of 1000 passed to Cele below has no
    // effect on it.
    cele.BaseRate = 0;
    cele.Price = 2;  // 20000
    cele.Limit = 1;
    cele.Text6 = "庆典礼包";
    player()->GetPlayerInfo()->SetGold(20000.0);
    // The price of 20000 is due twice, once in score and once in gold, so being one short in
    // either blocks the purchase. The last row has plenty of both and is stopped by the limit of
    // 1.
    const struct {
        double score;
        double gold;
        int bought;
        bool can;
    } celeCases[] = {{20000, 20000, 0, true}, {19999, 20000, 0, false}, {20000, 19999, 0, false},
                     {50000, 50000, 1, false}};
    for (const auto& c : celeCases) {
        SCOPED_TRACE(std::to_string(c.score) + "/" + std::to_string(c.gold));
        Cele(1000, c.score, 7, c.bought);
        // Has to come before the card is drawn, because the gold decides whether its button is
        // enabled.
        player()->GetPlayerInfo()->SetGold(c.gold);
        GiftShopCellRenderer* card = Card(TLDFLAG_CELE_SHOP, &cele);
        EXPECT_TRUE(card->GetConditionText().empty());
        EXPECT_NE(card->GetPriceText().find("业绩分"), std::string::npos);
        EXPECT_NE(card->GetPrice2Text().find("金币"), std::string::npos);
        ASSERT_NE(card->GetBuyButton(), nullptr);
        EXPECT_EQ(card->GetSendButton(), nullptr) << "bought for oneself only";
        EXPECT_EQ(card->GetBuyButton()->isEnabled(), c.can);
        if (c.can) {
            Screenshot("cele-card");
            ASSERT_TRUE(TapButton(card->GetBuyButton()));
            // The question names both parts of the price, each on its own line and worded as on
            // the card.
            EXPECT_NE(Joined(TopBoxTexts()).find("你确认要购买庆典礼包吗？\n花费：" + card->GetPriceText() + "\n" +
                                                 card->GetPrice2Text()),
                      std::string::npos)
                << Joined(TopBoxTexts());
            TapBox("是");
            auto sent = Sent<CGBuyCeleGoodsReq>();
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0]->GetGoodsId(), 7);
            while (!TopBoxTexts().empty()) box()->SetShow(false, true);  // the purchase's wait box
        }
        DropCards();
    }
    StaticWorldCelebrationShopBean world;
    world.ID = 9;
    world.Price = 500;
    world.LadderClass = 3;
    world.Limit = 2;
    world.Text6 = "天梯礼包";
    // Needs 500 points and ladder class 3, and exactly these values are enough. One point less
    // blocks the second row and one class less the third. The last row exceeds both but has used
    // up its limit of 2.
    const struct {
        double points;
        int ladder;
        int bought;
        const char* remain;
        bool can;
    } worldCases[] = {{500, 3, 1, "剩余：1个", true},
                      {499, 3, 0, "剩余：2个", false},
                      {500, 2, 0, "剩余：2个", false},
                      {900, 5, 2, "剩余：0个", false}};
    for (const auto& c : worldCases) {
        SCOPED_TRACE(std::to_string(c.points) + "/" + std::to_string(c.ladder));
        // The goods id 9 matches the row above, so the bought count is taken off its limit: 2 less
        // 1 leaves 1.
        World(c.points, c.ladder, 9, c.bought);
        GiftShopCellRenderer* card = Card(TLDFLAG_WORLDCELE_SHOP, &world);
        EXPECT_EQ(card->GetRemainText(), c.remain);
        EXPECT_EQ(card->GetConditionText(), "天梯：3级");
        EXPECT_EQ(card->GetPriceText(), "500积分");
        // Like the other celebration card, this one has no button for giving.
        EXPECT_EQ(card->GetSendButton(), nullptr);
        EXPECT_EQ(card->GetBuyButton()->isEnabled(), c.can);
        if (c.can) {
            Screenshot("world-cele-card");
            ASSERT_TRUE(TapButton(card->GetBuyButton()));
            EXPECT_NE(Joined(TopBoxTexts()).find("你确认要购买天梯礼包吗？\n花费：500积分"), std::string::npos);
            TapBox("是");
            auto sent = Sent<CGBuyWorldCeleGoodsReq>();
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0]->GetGoodsId(), 9);
        }
        DropCards();
    }
}

}  // namespace
