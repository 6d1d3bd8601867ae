// The museum halls, investments, the fame store, the voucher balance and
// the coupon count through the real GamePlayer on a loopback link.
#include <gtest/gtest.h>

#include "MarketFixture.h"
#include "data/GamePlayer.h"
#include "static/StaticBeans.h"
#include "ui/MainPanel.h"
#include "ui/TitleInfoPanel.h"
#include "ui/train/CaptainGaragePanel.h"
#include "ui/train/MarketListUI.h"
#include "ui/train/MuseumPanel.h"
#include "ui/train/MuseumTrainPanel.h"
#include "ui/train/TrainGarageListUI.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMsgBox.h"

using datatest::MarketFixture;

namespace {

// Drives one player through request and reply pairs and through notices that come unasked, then
// checks what the player kept and what the screen shows. A request registers itself as pending;
// its reply is handled only while that entry exists, so a test calls the Req method before it
// feeds the reply. Reading the sent messages also empties them, so an empty list means that
// nothing went out since the last read. The table-driven tests keep one player for all their rows,
// so a row starts from the state the row before it left.
class MuseumFameTest : public MarketFixture {
protected:
    std::vector<int> SentIds() { return Ids(Sent()); }
    // SetShow closes one box at a time, so the loop runs until no node is shown. A box left open
    // would let the next row's text check pass on the old text.
    void CloseBoxes() {
        while (box()->GetShownNode() != nullptr) box()->SetShow(false, true);
    }
    // Returns a raw element for a reply's pointer list; the tests hand it over with the list and
    // never delete it. The count is cut to an unsigned char, so it must lie within 0 to 255.
    static CGMuseumListElement* Hall(int slotId, int num) {
        auto* e = new CGMuseumListElement();
        e->SetMsoid(slotId);
        e->SetNum(static_cast<unsigned char>(num));
        return e;
    }
    // Uses find because operator[] would insert a null entry for an absent hall and falsify the
    // size check. The pointer belongs to the player's map, so fetch it again after each reply.
    const CGMuseumListElement* Kept(int hall) const {
        auto it = player->GetMuseumElementMap().find(hall);
        return it != player->GetMuseumElementMap().end() ? it->second : nullptr;
    }
};

// A slot id is the group times 1000 plus the slot, and a group is the hall times 100 plus a page.
// For 1205017 the remainder by 1000 is 17, the quotient is 1205, and dividing by 100000 gives hall
// 12.
TEST(MuseumSlotTest, ASlotIdSplitsIntoHallGroupAndSlot) {
    struct Case {
        int slot, hall, group, inGroup;
    } cases[] = {{102003, 1, 102, 3}, {101001, 1, 101, 1}, {1205017, 12, 1205, 17}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(GamePlayer::MuseumHallOf(c.slot), c.hall) << c.slot;
        EXPECT_EQ(GamePlayer::MuseumGroupOf(c.slot), c.group) << c.slot;
        EXPECT_EQ(GamePlayer::MuseumSlotOf(c.slot), c.inGroup) << c.slot;
    }
}

TEST_F(MuseumFameTest, OpeningTheMuseumTwiceSendsOneRequestAndTheSecondTapOnlyOpensThePanel) {
    player->ReqMuseum();
    EXPECT_EQ(SentIds(), std::vector<int>{CG_MUSEUM_REQ});
    EXPECT_EQ(panel->GetMuseumPanel(), nullptr);
    // No reply has come yet, so the request is still pending: this call sends nothing and creates
    // the panel that the first call left null.
    player->ReqMuseum();
    EXPECT_TRUE(SentIds().empty());
    ASSERT_NE(panel->GetMuseumPanel(), nullptr);
    // The reply: a repeated hall keeps the later element; other halls stay.
    CGMuseumRes res;
    auto** list = new CGMuseumListElement*[3];
    // 101001 and 102003 both divide down to hall 1 and 201002 to hall 2, so three elements leave
    // two map entries.
    list[0] = Hall(101001, 1);
    list[1] = Hall(201002, 4);
    list[2] = Hall(102003, 2);
    res.SetPMle(list);
    res.SetMleLen(3);
    Reply(res);
    ASSERT_NE(Kept(1), nullptr);
    EXPECT_EQ(Kept(1)->GetMsoid(), 102003);
    EXPECT_EQ(Kept(1)->GetNum(), 2);
    EXPECT_EQ(Kept(2)->GetNum(), 4);
    EXPECT_EQ(player->GetMuseumElementMap().size(), 2u);
    // A reply nobody waits for changes nothing.
    CGMuseumRes stray;
    auto** one = new CGMuseumListElement*[1];
    // The reply above used up the pending request. Had this one been accepted, 301001 would have
    // made an entry for hall 3.
    one[0] = Hall(301001, 9);
    stray.SetPMle(one);
    stray.SetMleLen(1);
    Reply(stray);
    EXPECT_EQ(Kept(3), nullptr);
}

TEST_F(MuseumFameTest, OpeningASlotKeepsItAndEmptiesItsCount) {
    player->ReqMuseumOpen(301002, 1);
    std::vector<Sent_t> sent = Sent();
    auto req = Decode<CGMuseumOpenReq>(sent, CG_MUSEUM_OPEN_REQ);
    ASSERT_NE(req, nullptr);
    EXPECT_EQ(req->GetMsoid(), 301002);
    EXPECT_EQ(req->GetMoneyType(), 1);
    // Besides sending nothing, this call must not overwrite the slot remembered for the pending
    // request; the entry kept below still names 301002.
    player->ReqMuseumOpen(301003, 0);
    EXPECT_TRUE(SentIds().empty()) << "one at a time";
    // The reply is given no slot id, so the player has to take 301002 from its own request. Hall 3
    // had no entry before and gets one with count 0.
    CGMuseumOpenRes ok;
    Reply(ok);
    ASSERT_NE(Kept(3), nullptr);
    EXPECT_EQ(Kept(3)->GetMsoid(), 301002);
    EXPECT_EQ(Kept(3)->GetNum(), 0);

    player->ReqMuseumOpen(301003, 0);
    (void)Sent();
    CGMuseumOpenRes refused;
    // A refusal leaves the entry of the earlier success in place: 301002 stays and 301003 is not
    // stored.
    refused.SetRes(2);
    Reply(refused);
    EXPECT_TRUE(Shows("开槽失败"));
    EXPECT_EQ(Kept(3)->GetMsoid(), 301002);
}

TEST_F(MuseumFameTest, PuttingATrainCountsItRemembersTheCodeAndShowsThePoints) {
    CGMuseumRes res;
    auto** list = new CGMuseumListElement*[1];
    list[0] = Hall(102002, 1);
    res.SetPMle(list);
    res.SetMleLen(1);
    // The request has to come first, otherwise the reply with hall 1's starting count of 1 would
    // be dropped.
    player->ReqMuseum();
    (void)Sent();
    Reply(res);
    panel->OnShowGarage();
    StaticMuseumClientBean hallRow;
    hallRow.HallID = 1;
    panel->OnShowMuseumTrainPanel(&hallRow);
    MuseumTrainPanel* hall = panel->GetMuseuTrainPanel();
    ASSERT_NE(hall, nullptr);
    // The num column is hall 1's count after the row, and it accumulates: 1 becomes 2, then 3,
    // then stays at 3 for the other hall and for the refusal. Rows can't be reordered without new
    // numbers.
    struct Case {
        int slot, res;
        int num;
        const char* text;
    } cases[] = {
        {102003, 0, 2, "放入机车成功，获得7点卷"},  // type 25: its body part's value
        {102009, 0, 3, "放入机车成功，获得0点卷"},  // no stand row: 0 points
        {202001, 0, 3, "放入机车成功，获得0点卷"},  // a hall without an entry counts nothing
        {102003, 2, 3, "放入机车失败"},
    };
    for (const Case& c : cases) {
        // Hidden by hand so that being visible at the end of the row can only come from handling
        // the reply.
        hall->setVisible(false);
        player->ReqMuseumPut(c.slot);
        std::vector<Sent_t> sent = Sent();
        auto req = Decode<CGMuseumPutReq>(sent, CG_MUSEUM_PUT_REQ);
        ASSERT_NE(req, nullptr);
        EXPECT_EQ(req->GetMsoid(), c.slot);
        EXPECT_EQ(req->GetKeycode(), 20000);
        EXPECT_FALSE(panel->GetgaragePanel()->IsShow()) << "the garage list closes first";
        CGMuseumPutRes reply;
        reply.SetRes(static_cast<short>(c.res));
        Reply(reply);
        EXPECT_TRUE(Shows(c.text)) << c.slot;
        EXPECT_EQ(Kept(1)->GetNum(), c.num) << c.slot;
        EXPECT_EQ(Kept(2), nullptr);
        EXPECT_TRUE(hall->isVisible());
        // A put raises the count but leaves the entry's slot id alone, so the panel still reads
        // 102002 after trains went to 102003 and 102009.
        EXPECT_EQ(hall->GetCurMsoid(), 102002) << "the hall reads the progress again";
        CloseBoxes();
    }
}

TEST_F(MuseumFameTest, TheInvestmentNoticeReplacesTheMapAndDrivesTheHudButton) {
    TitleInfoPanel* bar = panel->GettitleInfoPannel();
    ASSERT_NE(bar, nullptr);
    // Builds a notice with one element per id. Unlike the museum replies it needs no request
    // before it.
    auto notice = [this](std::vector<int> ids) {
        CGInvestNotice n;
        auto** list = new CGInvestElement*[ids.size()];
        for (size_t i = 0; i < ids.size(); ++i) {
            list[i] = new CGInvestElement();
            list[i]->SetInvestID(static_cast<short>(ids[i]));
            list[i]->SetHasGet(1);
        }
        n.SetPInvestList(list);
        n.SetInvestListLen(static_cast<int>(ids.size()));
        Reply(n);
    };
    notice({100, 200});
    EXPECT_EQ(player->GetInvestElementMap().size(), 2u);
    notice({100, 200, 300, 400, 500});
    EXPECT_EQ(player->GetInvestElementMap().size(), 5u);
    EXPECT_EQ(player->GetInvestElementMap().at(300)->GetHasGet(), 1);
    // The button goes away only when the level has reached 200 and all five ids are held. Level
    // 199 with all five still shows it, and so does level 200 with 400 missing. The last row also
    // proves replacement, since the map shrinks from five entries to four.
    struct Case {
        int level;
        std::vector<int> held;
        bool shown;
    } cases[] = {{200, {100, 200, 300, 400, 500}, false}, {199, {100, 200, 300, 400, 500}, true},
                 {200, {100, 200, 300, 500}, true}};
    for (const Case& c : cases) {
        notice(c.held);
        Info()->SetLevel(static_cast<short>(c.level));
        // The level is set directly on the player info after the notice was handled, so the button
        // has to be refreshed by hand to see it.
        bar->FreshInvestBtn();
        MyButton* button = bar->GetButton(TitleInfoPanel::kBtnInvest);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->isVisible(), c.shown) << c.level << " " << c.held.size();
        // In the last row id 400 is absent; a lookup with operator[] would insert it and bring the
        // size back to 5.
        EXPECT_EQ(player->GetInvestElementMap().size(), c.held.size()) << "reading the map adds no entries";
    }
}

TEST_F(MuseumFameTest, TheFameStoreKeepsItsNoticeAndRefusesASecondRefreshWhilePending) {
    CGFameStoreNotice first;
    Reply(first);
    CGFameStoreNotice* kept = player->GetFameNotice();
    ASSERT_NE(kept, nullptr);
    CGFameStoreNotice second;
    auto** list = new CGFameElement*[1];
    list[0] = new CGFameElement();
    list[0]->SetProductID(4);
    second.SetPFameList(list);
    second.SetFameListLen(1);
    Reply(second);
    ASSERT_NE(player->GetFameNotice(), nullptr);
    // The first notice had no list, so a length of 1 shows that the second took its place. The
    // notice is fetched again because the earlier pointer may no longer be the one kept.
    EXPECT_EQ(player->GetFameNotice()->GetFameListLen(), 1);

    MarketListUI* market = panel->GetmarketListUI();
    ASSERT_NE(market, nullptr);
    market->SelectTab(MarketListUI::TAB_FAME);
    player->ReqRandomFameProduct();
    EXPECT_EQ(SentIds(), std::vector<int>{CG_RANDOM_FAME_PRODUCT_REQ});
    player->ReqRandomFameProduct();
    EXPECT_TRUE(SentIds().empty());
    CGRandomFameProductRes ok;
    Reply(ok);
    EXPECT_EQ(Info()->GetFameStoreFreshNum(), 1);
    ASSERT_NE(market->GetFreshLabel(), nullptr);
    // One refresh used and four left: the label counts down from five while the player info counts
    // up.
    EXPECT_STREQ(market->GetFreshLabel()->GetString(), "剩余刷新次数：4") << "the market was refreshed";

    player->ReqBuyFameProduct(4);
    std::vector<Sent_t> sent = Sent();
    ASSERT_NE(Decode<CGBuyFameProductReq>(sent, CG_BUY_FAME_PRODUCT_REQ), nullptr);
    EXPECT_EQ(Decode<CGBuyFameProductReq>(sent, CG_BUY_FAME_PRODUCT_REQ)->GetProductID(), 4);
    CGBuyFameProductRes refused;
    // This code is looked up in the error table, whose three texts for 777 are joined by line
    // breaks in the box.
    refused.SetRes(777);
    Reply(refused);
    EXPECT_TRUE(Shows("777 a\n777 b\n777 c"));
}

TEST_F(MuseumFameTest, TheVoucherBalanceFollowsItsRepliesAndPurchases) {
    player->reqMoneyScore();
    EXPECT_EQ(SentIds(), std::vector<int>{CG_MONEY_SCORE_REQ});
    CGMoneyScoreRes balance;
    balance.SetScore(100);
    Reply(balance);
    EXPECT_EQ(player->GetMoneyScore(), 100);
    ASSERT_NE(panel->GetmarketListUI()->GetCouponLabel(), nullptr);
    EXPECT_STREQ(panel->GetmarketListUI()->GetCouponLabel()->GetString(), "购物券：100");
    // The purchase reply carries just a result, so the price comes from the voucher row of the
    // index asked for. Row 7 takes 100 to 70; index 8 has no row and takes nothing; the refused
    // third purchase would have left 40 if it were charged.
    struct Case {
        int idx;
        int res;
        int after;
    } cases[] = {{7, 0, 70}, {8, 0, 70}, {7, 777, 70}};
    for (const Case& c : cases) {
        player->reqMoneyScoreBuy(c.idx);
        std::vector<Sent_t> sent = Sent();
        auto req = Decode<CGMoneyScoreBuyReq>(sent, CG_MONEY_SCORE_BUY_REQ);
        ASSERT_NE(req, nullptr);
        EXPECT_EQ(req->GetIdx(), c.idx);
        CGMoneyScoreBuyRes reply;
        reply.SetRes(static_cast<short>(c.res));
        Reply(reply);
        EXPECT_EQ(player->GetMoneyScore(), c.after) << "row " << c.idx << " result " << c.res;
        CloseBoxes();
    }
}

TEST_F(MuseumFameTest, ACouponNoticeStoresTheCountAndShowsOnlyAGain) {
    panel->OnShowCaptainGaragePanel(true);
    CaptainGaragePanel* groups = panel->GetCaptainGaragePanel();
    ASSERT_NE(groups, nullptr);
    Info()->SetLotteryCoupon(5);
    // The gain is measured against the count stored last, not the one at the start: after 5 and 3
    // are stored silently, 8 announces 8 - 3 = 5. A null box means that no text at all may be
    // shown.
    struct Case {
        int coupon;
        const char* box;
    } cases[] = {{5, nullptr}, {3, nullptr}, {8, "获得5个代金券"}};
    for (const Case& c : cases) {
        CGCouponNotice notice;
        notice.SetCoupon(c.coupon);
        Reply(notice);
        EXPECT_EQ(Info()->GetLotteryCoupon(), c.coupon);
        if (c.box != nullptr) {
            EXPECT_TRUE(Shows(c.box));
        } else {
            EXPECT_TRUE(ShownTexts().empty()) << c.coupon;
        }
        CloseBoxes();
    }
}

}  // namespace
