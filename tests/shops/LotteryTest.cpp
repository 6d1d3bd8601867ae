// The lottery, the black market and the discount tickets over a real player
// and the in-memory game link.
#include <algorithm>

#include "ScreenTest.h"
#include "data/GamePlayer.h"
#include "data/LotteryData.h"
#include "ui/MainPanel.h"
#include "ui/shop/BlackMarketPanel.h"
#include "ui/shop/BuyGoldPanel.h"
#include "ui/shop/LotteryPanel.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Entry i gets announcement type i + 1, so with 8 jackpots the types run from 1 to 8 in list order
// and a test can tell which entries were kept. The message carries raw pointers to the array and
// its entries; this helper keeps no pointer to them and frees none.
CGLotteryInfoRes Info(int openType, int cost, int jackpots = 0) {
    CGLotteryInfoRes info;
    info.SetOpenType(static_cast<unsigned char>(openType));
    info.SetCost(cost);
    // At least one slot is allocated, so the list pointer is never null. With no jackpots that
    // slot stays unset, and only the length of 0 keeps it from being read.
    auto** list = new CGLotteryJackpotInfoListElement*[jackpots > 0 ? jackpots : 1];
    for (int i = 0; i < jackpots; ++i) {
        list[i] = new CGLotteryJackpotInfoListElement();
        list[i]->SetSysAnnTypeID(static_cast<short>(i + 1));
    }
    info.SetPJackpotList(list);
    info.SetJackpotListLen(jackpots);
    return info;
}

}  // namespace

class LotteryTest : public testkit::ScreenTest {
protected:
    CGPlayerInfoNotice* Me() const { return player()->GetPlayerInfo(); }
    // The request goes out first, so the reply answers one that is really pending. Taking it from
    // the sent list afterwards leaves that list to the test's own requests.
    void GiveInfo(int openType, int cost, int jackpots = 0) {
        player()->reqLotteryInfo();
        (void)Sent<CGLotteryInfoReq>();
        CGLotteryInfoRes info = Info(openType, cost, jackpots);
        Reply(info);
    }
    // Returns the draw count of each run request sent since the last look. Sent hands over what it
    // returns, so a second call sees only newer requests; the tests rely on this to show that a
    // repeated draw sent nothing.
    std::vector<int> Runs() {
        std::vector<int> out;
        for (auto& r : Sent<CGLotteryRunReq>()) out.push_back(r->GetContext());
        return out;
    }
};

TEST_F(LotteryTest, ShortBalancesOpenTheirBuyPromptAndSendNothing) {
    // Points open the buy panel on points (101), crystals on its crystal
    // tab (109), gems the gem prompt (102).
    const struct {
        int openType;
        int buyTab;  // -1: the shop stays shut
        const char* box;
    } cases[] = {{1, BG_PANEL_TYPE_TOKEN, nullptr}, {2, BG_PANEL_TYPE_CAPTAIN, nullptr}, {3, -1, "gems"}};
    // With a cost of 20, ten draws need 200 and fall short of 150, while seven need 140 and fit.
    // Each currency gets the same balance, so only the open type decides which prompt appears.
    Me()->SetToken(150);
    Me()->SetCrystal(150);
    Me()->SetRmb(150);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.openType);
        GiveInfo(c.openType, 20);
        // The show count carries over from case to case, so it is compared with its value just
        // before the draw.
        const int shows = panel->GetBuyGoldPanel()->GetShowCount();
        player()->ReqLotteryRun(10);
        EXPECT_TRUE(Runs().empty());
        if (c.buyTab >= 0) {
            EXPECT_EQ(panel->GetBuyGoldPanel()->GetShowCount(), shows + 1);
            EXPECT_EQ(panel->GetBuyGoldPanel()->GetShownType(), c.buyTab);
        }
        if (c.box != nullptr) {
            EXPECT_FALSE(TopBoxTexts().empty()) << "the gem prompt";
        }
        // The prompts of the refused draw are cleared here, so the next checks see only what the
        // draw of seven does.
        panel->OnHideBuyGoldPanel();
        while (!TopBoxTexts().empty()) box()->SetShow(false, true);
        player()->ReqLotteryRun(7);  // 140 of 150: sent
        EXPECT_EQ(Runs(), std::vector<int>{7});
        // The draw of seven is still pending at this point. It has to be answered, because a
        // pending draw holds back the next one.
        CGLotteryRunRes done;
        done.SetRes(1);
        Reply(done);
        while (!TopBoxTexts().empty()) box()->SetShow(false, true);
    }
    // One draw at 20 is well within the balance, so the refusal can only come from open type 0.
    GiveInfo(0, 20);
    player()->ReqLotteryRun(1);
    EXPECT_TRUE(Runs().empty()) << "closed";
}

TEST_F(LotteryTest, ResultThreeIsASuccessAndTheHeldChangesWaitForTheScreen) {
    Me()->SetCrystal(1000);
    Me()->SetGold(100);
    GiveInfo(2, 20);
    // The lottery screen is opened before the draw, so the result has a screen to show it. The
    // failed draw in the next test runs without one.
    panel->OnShowLotteryPanel();
    LotteryPanel* lottery = panel->GetLotteryPanel();
    ASSERT_NE(lottery, nullptr);
    player()->ReqLotteryRun(1);
    ASSERT_EQ(Runs(), std::vector<int>{1});
    player()->ReqLotteryRun(1);
    EXPECT_TRUE(Runs().empty()) << "one draw at a time";
    // The notice carries a change, not a new total: 500 on top of 100 gives the 600 expected once
    // it is applied.
    CGGoldChangeNotice gold;
    gold.SetGold(500);
    Reply(gold);
    EXPECT_EQ(Me()->GetGold(), 100) << "held while the draw shows";
    CGLotteryRunRes res;
    res.SetRes(3);
    res.SetAwardGroupId(12);
    Reply(res);
    ASSERT_NE(player()->GetLotteryData()->GetCurLrr(), nullptr);
    EXPECT_EQ(player()->GetLotteryData()->GetLir()->GetLastAwardGroupID(), 12);
    EXPECT_FALSE(lottery->IsRunning()) << "the screen took the draw";
    EXPECT_EQ(Me()->GetGold(), 600) << "the screen showed the draw, then the held gold moved";
    // The held gold has already been applied, so ending the draw again must add nothing. A second
    // application would give 1100.
    player()->OnRunLotteryOver();
    EXPECT_EQ(Me()->GetGold(), 600) << "nothing is held twice";
}

TEST_F(LotteryTest, AFailedDrawAppliesTheHeldChangesAtOnce) {
    Me()->SetToken(1000);
    Me()->SetGold(100);
    GiveInfo(1, 10);
    // A request for zero draws must not count as pending either, or the request for two that
    // follows would be held back.
    player()->ReqLotteryRun(0);
    EXPECT_TRUE(Runs().empty()) << "no draws asked";
    player()->ReqLotteryRun(2);
    ASSERT_EQ(Runs(), std::vector<int>{2});
    CGTokenChangeNotice points;
    points.SetToken(30);
    Reply(points);
    CGGoldChangeNotice gold;
    gold.SetGold(50);
    Reply(gold);
    // Both notices are queued whatever their currency, while the balances stay as they were until
    // the draw is answered.
    EXPECT_EQ(player()->HeldLotteryNoticeCount(), 2u);
    CGLotteryRunRes res;
    // Result 4 is a failure, unlike 3. The queue is emptied within the reply itself: points go
    // from 1000 to 1030 and gold from 100 to 150, with no call to OnRunLotteryOver.
    res.SetRes(4);
    Reply(res);
    EXPECT_EQ(player()->HeldLotteryNoticeCount(), 0u);
    EXPECT_EQ(Me()->GetToken(), 1030);
    EXPECT_EQ(Me()->GetGold(), 150);
}

TEST_F(LotteryTest, TheJackpotQueueKeepsTheLastFive) {
    // Eight entries of types 1 to 8 go into a queue of five, so 1, 2 and 3 drop out and 4 to 8
    // remain, oldest in front.
    GiveInfo(1, 10, 8);
    // Held by reference, so the checks after the announcement read the live queue and not a copy.
    const auto& queue = player()->GetLotteryData()->GetJackpots();
    ASSERT_EQ(queue.size(), 5u);
    EXPECT_EQ(queue.front()->GetSysAnnTypeID(), 4);
    EXPECT_EQ(queue.back()->GetSysAnnTypeID(), 8);
    EXPECT_EQ(player()->GetLotteryData()->GetLir()->GetJackpotListLen(), 0);
    // A jackpot announcement pushes out the oldest.
    CGSystemAnnounceNotice ann;
    ann.SetAnnid(9);
    // Type 100 lies outside 1 to 8, so the new entry is easy to recognise at the back. Type 4
    // leaves and 5 moves to the front.
    ann.SetSysAnnTypeID(100);
    Reply(ann);
    ASSERT_EQ(queue.size(), 5u);
    EXPECT_EQ(queue.front()->GetSysAnnTypeID(), 5);
    EXPECT_EQ(queue.back()->GetSysAnnTypeID(), 100);
}

TEST_F(LotteryTest, BlackMarketAndDiscountTickets) {
    player()->ReqBlackmarket();
    player()->ReqBlackmarket();  // pending: nothing
    EXPECT_EQ(Sent<CGBlackmarketReq>().size(), 1u);
    CGBlackmarketRes market;
    // Both entries have the same train type and count, so the test can tell whether a purchase
    // lowers one entry or every entry of that type.
    auto** list = new CGBlackmarketListElement*[2];
    for (int i = 0; i < 2; ++i) {
        list[i] = new CGBlackmarketListElement();
        list[i]->SetTrainTypeID(10);
        list[i]->SetNum(3);
    }
    market.SetPList(list);
    market.SetListLen(2);
    Reply(market);
    BlackMarketPanel* shop = panel->GetBlackMarketPanel();
    ASSERT_NE(shop, nullptr) << "the reply opens the black market";
    CGDiscountInfoRes info;  // the panel asks for the discount event on opening
    Reply(info);
    player()->ReqBlackmarketBuy(10);
    ASSERT_EQ(Sent<CGBlackmarketBuyReq>().size(), 1u);
    CGBlackmarketBuyRes bought;
    Reply(bought);
    CGBlackmarketRes* held = player()->GetBlackmarketData();
    EXPECT_EQ(held->GetPList()[0]->GetNum(), 2) << "the first entry of the type";
    EXPECT_EQ(held->GetPList()[1]->GetNum(), 3);
    EXPECT_TRUE(Shows("购买成功！！！"));
    Screenshot("black-market-bought");
    while (!TopBoxTexts().empty()) box()->SetShow(false, true);
    // Ticket notices: a gain shows, a loss does not.
    CGDiscountTicketMyNotice mine;
    mine.SetDtype(3);
    // The notice holds the number of tickets owned. From none to 2 is a gain of 2 and is shown;
    // the later 1 is a drop from 2 and stays silent.
    mine.SetNum(2);
    Reply(mine);
    EXPECT_TRUE(Shows("获得3折券x2"));
    while (!TopBoxTexts().empty()) box()->SetShow(false, true);
    mine.SetNum(1);
    Reply(mine);
    EXPECT_TRUE(TopBoxTexts().empty());
    // A discount type without a name gives the fallback text instead of an empty string.
    EXPECT_EQ(GamePlayer::DiscountTicketName(9), "未知");
}
