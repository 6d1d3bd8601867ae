// The gem purchase road and the reminders against the Java host in a real
// JVM: the order request, the host's Buy and its answer, the reports back
// to the game server, the order list, and the local notifications.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "AppTestKit.h"
#include "ScreenTest.h"
#include "app/JniTavi.h"
#include "app/MyAlns.h"
#include "app/MyIapDelegate.h"
#include "data/GamePlayer.h"
#include "data/TaviOrderData.h"
#include "data/TrainData.h"
#include "ui/MainPanel.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// All orders built here share one coid; each pair is (order id, status). i counts the filled slots
// and ends as the list length, so an empty initializer gives length 0 with a non-null, zero-length
// array.
CGTaviOrderOptRes OrderRes(int res, std::initializer_list<std::pair<double, int>> orders, int coid = 138) {
    CGTaviOrderOptRes r;
    r.SetRes(res);
    auto** list = new CGTaviOrderListElement*[orders.size()];
    int i = 0;
    for (const auto& o : orders) {
        list[i] = new CGTaviOrderListElement();
        list[i]->SetOrderID(o.first);
        list[i]->SetCoid(coid);
        list[i++]->SetStatus(o.second);
    }
    r.SetPList(list);
    r.SetListLen(i);
    return r;
}

}  // namespace

class PurchaseTest : public testkit::ScreenTest {
protected:
    // The base SetUp can skip or fail, and its return does not stop this one. Going on would use a
    // player or host that may not be ready, hence the early return.
    void SetUp() override {
        testkit::ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        REQUIRE_HOST();
        apptest::CallHost("reset");
        apptest::SetHostBool("answers", true);
        apptest::SetHostBool("buySucceeds", true);
        MyIapDelegate::shared()->init();
    }
    // gtest runs TearDown even after a skipped SetUp, so the host is called only when the test was
    // not skipped. buySucceeds goes back to true because the cancelled payment test turns it off.
    void TearDown() override {
        if (!IsSkipped()) {
            apptest::CallHost("reset");
            apptest::SetHostBool("buySucceeds", true);
        }
        testkit::ScreenTest::TearDown();
    }
    TaviOrderData* Orders() const { return player()->GetMod(); }
    void CloseBoxes() {
        // The limit of 10 keeps a box that will not close, or is always followed by another, from
        // hanging the test.
        for (int i = 0; i < 10 && !TopBoxTexts().empty(); ++i) box()->SetShow(false, true);
    }
    // The order operations sent since the last look: (tag, data).
    std::vector<std::pair<int, double>> OrderOps() {
        std::vector<std::pair<int, double>> out;
        for (auto& req : Sent<CGTaviOrderOptReq>()) out.emplace_back(req->GetOptTag(), req->GetOptData());
        return out;
    }
};

TEST_F(PurchaseTest, AGemPurchaseRunsTheOrderRoad) {
    player()->ReqBuyGem(138);
    player()->ReqBuyGem(139);  // the first order is still pending: nothing
    // The data of a NEW operation is the commodity id; the later paid report carries the order id
    // the server assigned, 777.
    EXPECT_EQ(OrderOps(), (std::vector<std::pair<int, double>>{{TAVI_ORDER_OPTTAG_NEW, 138}}));
    EXPECT_EQ(TopBoxTexts(), std::vector<std::string>{"请稍候……"});
    auto res = OrderRes(0, {{777, TAVI_ORDER_SHOWTAG_WAIT}});
    Reply(res);
    EXPECT_TRUE(TopBoxTexts().empty()) << "the wait box closed";
    // The number after # is the length of the text before it: "56baoshi" has 8 characters. The
    // order id follows so that the host's answer can be tied to the order.
    EXPECT_EQ(apptest::CallsOf("Buy"), std::vector<std::string>{"Buy|56baoshi#8|777"});
    ASSERT_EQ(Orders()->Count(), 1u);
    // The host pays and answers before the next frame.
    EXPECT_EQ(apptest::RunPending(), 1);
    EXPECT_EQ(OrderOps(), (std::vector<std::pair<int, double>>{{TAVI_ORDER_OPTTAG_CSSUCCEED, 777}}));
    std::vector<CGTaviOrderListElement*> shown;
    Orders()->GetListVec(shown);
    ASSERT_EQ(shown.size(), 1u);
    // Reporting the payment does not move the order on locally. It stays in WAIT until the
    // server's push with result 100.
    EXPECT_EQ(shown[0]->GetStatus(), TAVI_ORDER_SHOWTAG_WAIT);
    // The server's delivery push.
    auto push = OrderRes(100, {{777, TAVI_ORDER_SHOWTAG_DISPATCHED}});
    Reply(push);
    // shown was filled before the push, so this also requires the push to update the held element
    // in place. Replacing the element would leave this pointer stale.
    EXPECT_EQ(shown[0]->GetStatus(), TAVI_ORDER_SHOWTAG_DISPATCHED);
    Screenshot("order-delivered");
}

TEST_F(PurchaseTest, ACancelledPaymentIsReportedAsFailed) {
    apptest::SetHostBool("buySucceeds", false);
    // The bare OrderOps call that follows throws away the NEW request, so ops holds just the
    // failure report.
    player()->ReqBuyGem(145);
    (void)OrderOps();
    // This id is 2^53 + 1, which a double cannot hold; it rounds to 9007199254740992. The checks
    // below therefore look at the pack and the tag, not at the id.
    auto res = OrderRes(0, {{9007199254740993.0, TAVI_ORDER_SHOWTAG_WAIT}}, 145);
    Reply(res);
    ASSERT_EQ(apptest::CallsOf("Buy").size(), 1u);
    // 17 characters cover "Buy|" (4), "8725baoshi" (10) and "#10" (3), stopping just before the
    // order id.
    EXPECT_EQ(apptest::CallsOf("Buy")[0].substr(0, 17), "Buy|8725baoshi#10");
    apptest::RunPending();
    auto ops = OrderOps();
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].first, TAVI_ORDER_OPTTAG_CSFAILD);
}

TEST_F(PurchaseTest, OrderRepliesThatChangeNothing) {
    const struct {
        const char* what;
        int res;
        std::vector<std::string> box;
    } failures[] = {{"5000 through the error display", 5000, {"未定义的错误 错误ID: 5000"}},
                    {"any other failure", 7, {"系统忙，请稍候再试"}}};
    for (const auto& f : failures) {
        SCOPED_TRACE(f.what);
        player()->ReqBuyGem(138);
        (void)OrderOps();
        // The failed reply still carries an order, so a count of 0 shows that the result decides
        // and the list is ignored.
        auto res = OrderRes(f.res, {{1, 1}});
        Reply(res);
        EXPECT_EQ(Orders()->Count(), 0u);
        EXPECT_TRUE(apptest::CallsOf("Buy").empty()) << "the host is not asked to pay";
        // The expected line is searched for among the texts, so other lines in the box do not
        // matter.
        const std::vector<std::string> shown = TopBoxTexts();
        for (const std::string& line : f.box)
            EXPECT_NE(std::find(shown.begin(), shown.end(), line), shown.end()) << line;
        // A box left open would let its text satisfy the next case.
        CloseBoxes();
    }
    // A push for an order not held, and a reply nobody waits for.
    auto push = OrderRes(100, {{55, 0}});
    Reply(push);
    // Result 0 adds orders only when a request is waiting for it; here none is, so order 56 is not
    // filed.
    auto stray = OrderRes(0, {{56, 1}});
    Reply(stray);
    EXPECT_EQ(Orders()->Count(), 0u);
    // A paid report for an unknown order still goes out.
    player()->ReqTaviOrderOpt(TAVI_ORDER_OPTTAG_CSSUCCEED, 4242);
    // The loop emptied the record of sent operations, so this single entry also shows that the
    // push and the stray reply sent nothing.
    EXPECT_EQ(OrderOps(), (std::vector<std::pair<int, double>>{{TAVI_ORDER_OPTTAG_CSSUCCEED, 4242}}));
}

TEST_F(PurchaseTest, TheOrderListNewestFirstWithoutHiddenOnes) {
    EXPECT_TRUE(Orders()->IsNeedQueryList());
    player()->ReqTaviOrderOpt(TAVI_ORDER_OPTTAG_LIST, Orders()->GetLastOrderID());
    // With no orders held the last order id is 0, and the query goes out with that.
    EXPECT_EQ(OrderOps(), (std::vector<std::pair<int, double>>{{TAVI_ORDER_OPTTAG_LIST, 0}}));
    // Order 2 has status 3 and is hidden: GetListVec gives 3, then 1. Count still includes it,
    // which is why 3 orders are held at the end.
    auto list = OrderRes(0, {{1, 0}, {2, 3}, {3, 2}});
    Reply(list);
    EXPECT_FALSE(Orders()->IsNeedQueryList());
    EXPECT_NE(panel->GetTaviOrderListUI(), nullptr) << "the list opens";
    std::vector<CGTaviOrderListElement*> shown;
    Orders()->GetListVec(shown);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->GetOrderID(), 3);
    EXPECT_EQ(shown[1]->GetOrderID(), 1);
    EXPECT_EQ(Orders()->GetLastOrderID(), 3);
    Screenshot("order-list");
    // An empty answer keeps the orders held.
    player()->ReqTaviOrderOpt(TAVI_ORDER_OPTTAG_LIST, 3);
    auto empty = OrderRes(0, {});
    Reply(empty);
    EXPECT_EQ(Orders()->Count(), 3u);
}

TEST_F(PurchaseTest, AResultThatCannotGoOutWaitsInOrder) {
    // No player: kept.
    GamePlayer::ReleaseCurrent();
    // The two results differ in kind and id, so the final check can tell both their order and
    // their tags apart.
    MyIapDelegate::shared()->OnBuyOk(11);
    MyIapDelegate::shared()->OnBuyCancel(12);
    EXPECT_EQ(MyIapDelegate::shared()->GetKeptResults().size(), 2u);
    // A player during the forced tutorial: still kept.
    CGPlayerInfoNotice tutorial;
    tutorial.SetPlayerID(42);
    // A player now exists, but with the guide not passed the reports must stay back through the
    // reply and a whole frame.
    tutorial.SetIsPassGuide(0);
    Reply(tutorial);
    Step();
    EXPECT_EQ(MyIapDelegate::shared()->GetKeptResults().size(), 2u);
    CGPlayerInfoNotice passed;
    passed.SetPlayerID(42);
    passed.SetIsPassGuide(1);
    Reply(passed);
    Step();
    EXPECT_TRUE(MyIapDelegate::shared()->GetKeptResults().empty());
    // The list covers everything sent since the test began, so a report sent too early or twice
    // would show up as an extra entry.
    EXPECT_EQ(OrderOps(), (std::vector<std::pair<int, double>>{{TAVI_ORDER_OPTTAG_CSSUCCEED, 11},
                                                               {TAVI_ORDER_OPTTAG_CSFAILD, 12}}));
}

TEST_F(PurchaseTest, PacksAndTheUnknownCommodity) {
    const ProductInfo_t* first = MyIapDelegate::shared()->GetProductInfoByCoid(138);
    EXPECT_EQ(first->name, "56宝石");
    EXPECT_EQ(first->description, "获得56个宝石，可用于游戏内购买各种稀有机车及点卷。");
    EXPECT_EQ(first->price, "￥\u00a06.00");
    // An unknown commodity gives a placeholder record rather than null, so its fields can be read
    // without a check.
    const ProductInfo_t* unknown = MyIapDelegate::shared()->GetProductInfoByCoid(137);
    EXPECT_EQ(unknown->name, "未知");
    EXPECT_EQ(unknown->description, "未知");
    EXPECT_EQ(unknown->price, "未知");
    EXPECT_FALSE(MyIapDelegate::shared()->Buy(137, 5));
    EXPECT_TRUE(apptest::CallsOf("Buy").empty());
    EXPECT_TRUE(MyIapDelegate::shared()->IsQueryProductFromAppStoreOk());
}

class RemindersTest : public testkit::ScreenTest {
protected:
    void SetUp() override {
        testkit::ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        REQUIRE_HOST();
        apptest::CallHost("reset");
    }
    void TearDown() override {
        if (!IsSkipped()) apptest::CallHost("reset");
        testkit::ScreenTest::TearDown();
    }
    // The arrival is stored as server time plus the offset, in milliseconds; a negative offset
    // means the train is already in. The order of the calls is the fleet order, and the name is
    // "T" plus the id.
    void AddRunning(int id, int64_t arriveInMs) {
        auto* item = new CGItemListElement();
        item->SetInBagID(static_cast<short>(id));
        auto* element = new CGItemListElementTrain();
        element->SetTrainTypeID(10);
        element->SetSrcStationID(1);
        element->SetDestStationID(2);
        element->SetInService(1);
        element->SetTrainName("T" + std::to_string(id));
        element->SetArriveTm(static_cast<double>(player()->GetSvrTm() + arriveInMs));
        player()->AddTrainData(new TrainData(item, element));
    }
    // The texts of the added reminders, then the commit's op.
    std::vector<std::string> Pushes() { return apptest::CallsOf("OptLocalPush"); }
};

TEST_F(RemindersTest, FixedRemindersFireAtSetTimesOfLaterDays) {
    // Each reminder's time of a later UTC day (seconds after the start of
    // today) and text, in the order they are added.
    const std::string two = "火车停靠车站两天了！是不是去管理下它们？";
    const std::string three = "火车停靠车站三天了！乘客都等急了！是不是管理下它们？";
    const std::string five = "火车停靠五天了！方便面都卖五十一碗了！还不去发车？";
    const std::string where = "司机你在哪里？乘客叫你回来发车";
    const std::string riot = "司机你在哪里？再不回来，车队就要玩完了！旅客要暴动了！";
    // Two a day, at 12:00 and 20:00: 216000 is 2 * 86400 + 43200, and 244800 is 2 * 86400 + 72000.
    // These six cover days 2 to 4.
    std::vector<std::pair<int, std::string>> table = {{216000, two}, {244800, two}, {302400, three},
                                                      {331200, three}, {388800, three}, {417600, three}};
    for (int k = 0; k <= 4; ++k) {
        // 475200 is day 5 at 12:00 and 28800 adds eight hours, so k runs through days 5 to 9.
        table.emplace_back(475200 + 86400 * k, five);
        table.emplace_back(475200 + 86400 * k + 28800, five);
    }
    // From day 10 there is one a day at 20:00, up to day 30; the text changes after day 20.
    for (int k = 0; k <= 20; ++k) table.emplace_back(936000 + 86400 * k, k <= 10 ? where : riot);
    // 6 + 10 + 21 = 37.
    ASSERT_EQ(table.size(), 37u);
    // Going to the background at 10:00 UTC of some day.
    const int64_t tenUtc = 20000LL * 86400 + 36000;
    MyAlns::Shared()->AddLocalNotificationAt(tenUtc);
    std::vector<std::string> pushes = Pushes();
    ASSERT_EQ(pushes.size(), 38u) << "37 reminders and the commit";
    EXPECT_EQ(pushes[0].substr(0, 22), "OptLocalPush|1|180000|") << "day 2 at 12:00";
    for (size_t i = 0; i < table.size(); ++i) {
        const std::string& text = table[i].second;
        // The host gets a delay from now, so the 36000 seconds already gone today come off each
        // time: 216000 becomes 180000. The length after # is the string's size in bytes, not in
        // characters.
        EXPECT_EQ(pushes[i], "OptLocalPush|1|" + std::to_string(table[i].first - 36000) + "|" + text + "#" +
                                 std::to_string(text.size()))
            << i;
    }
    EXPECT_EQ(pushes.back(), "OptLocalPush|10|0|NONE#4");
    apptest::CallHost("reset");
    MyAlns::Shared()->ClearAllLocalNotifications();
    EXPECT_EQ(Pushes(), std::vector<std::string>{"OptLocalPush|100|0|NONE#4"});
}

TEST_F(RemindersTest, TrainArrivalsByLevelAndCount) {
    const struct {
        int level;
        int trains;
        int reminders;
    } cases[] = {{21, 0, 0}, {21, 2, 1}, {21, 3, 2}, {21, 5, 3}, {20, 5, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " with " + std::to_string(c.trains));
        // The loop walks a copy because DelTrain changes the player's own array.
        for (TrainData* t : std::vector<TrainData*>(player()->GetTrainDataArray())) {
            std::string name;
            player()->DelTrain(t->GetInBagID(), name);
        }
        player()->GetPlayerInfo()->SetLevel(static_cast<short>(c.level));
        // Arrivals out of fleet order: the earliest is the last filed.
        for (int i = 0; i < c.trains; ++i) AddRunning(i + 1, 600000 - 100000 * i);
        apptest::CallHost("reset");
        // Train delays come from the server clock, not from this argument, so 0 will do.
        MyAlns::Shared()->AddLocalNotificationAt(0);
        std::vector<std::string> pushes = Pushes();
        ASSERT_EQ(pushes.size(), 38u + static_cast<size_t>(c.reminders));
        if (c.reminders > 0) {
            // Indexes 0 to 36 are the fixed reminders, so train reminders start at 37 and the
            // commit stays last.
            const std::string first = pushes[37];
            EXPECT_NE(first.find("T" + std::to_string(c.trains) + "号机车已经到站"), std::string::npos) << first;
        }
        if (c.reminders == 3) {
            EXPECT_NE(pushes[38].find("有三辆机车已经到站"), std::string::npos);
            EXPECT_NE(pushes[39].find("车队所有机车都已到站"), std::string::npos);
            // "OptLocalPush|1|" is 15 characters long; atoi reads the delay from there and stops
            // at the next bar.
            const int seconds = std::atoi(pushes[39].c_str() + 15);
            // T1 arrives last, 600 seconds out; the clock may move on before the delay is taken,
            // and the cut to whole seconds then gives 599.
            EXPECT_TRUE(seconds == 599 || seconds == 600) << "the last arrival, in whole seconds: " << pushes[39];
        }
        EXPECT_EQ(pushes.back(), "OptLocalPush|10|0|NONE#4");
    }
}

TEST_F(RemindersTest, EqualArrivalsKeepFleetOrderAndAPastOneGoesOutNegative) {
    for (TrainData* t : std::vector<TrainData*>(player()->GetTrainDataArray())) {
        std::string name;
        player()->DelTrain(t->GetInBagID(), name);
    }
    // A set clock makes the delays exact: -5000 ms becomes -5 and 20000 ms becomes 20.
    SetServerNow(1700000000000LL);
    player()->GetPlayerInfo()->SetLevel(21);
    AddRunning(1, -5000);
    AddRunning(2, -5000);
    AddRunning(3, 20000);
    apptest::CallHost("reset");
    MyAlns::Shared()->AddLocalNotificationAt(0);
    std::vector<std::string> pushes = Pushes();
    ASSERT_EQ(pushes.size(), 40u);
    // T1 and T2 tie, and the one filed first is named. rfind with position 0 tests for a prefix.
    EXPECT_EQ(pushes[37].rfind("OptLocalPush|1|-5|T1号机车已经到站", 0), 0u) << pushes[37];
    EXPECT_EQ(pushes[38].rfind("OptLocalPush|1|20|车队所有机车都已到站", 0), 0u) << pushes[38];
}
