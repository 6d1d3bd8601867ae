// The payment order list as the player opens it: the rows and their states,
// the nine newest orders, dates in UTC+8 whatever the machine's zone, and
// order ids far above 32 bits; the receipt delivery and its answers.
#include <algorithm>
#include <cstdlib>

#include "ScreenTest.h"
#include "ShopsSupport.h"
#include "Sounds.h"
#include "platform/SimpleAudioEngine.h"
#include "util/SoundFactory.h"
#include "ui/common/ScreenFrame.h"
#include "app/MyIapDelegate.h"
#include "data/GamePlayer.h"
#include "data/StationData.h"
#include "data/TaviOrderData.h"
#include "ui/MainPanel.h"
#include "ui/PageTitle.h"
#include "ui/shop/TaviOrderCellRenderer.h"
#include "ui/shop/TaviOrderListUI.h"
#include "zel/control/MyPageList.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// 2026-12-27 23:30 UTC.
const double kLateEvening = 1798414200000.0;

// The id and the time are doubles because both outgrow 32 bits; the time is in milliseconds since
// 1970.
CGTaviOrderListElement Order(double id, int coid, int status, double added = kLateEvening) {
    CGTaviOrderListElement e;
    e.SetOrderID(id);
    e.SetCoid(coid);
    e.SetStatus(status);
    e.SetAdded(added);
    return e;
}

}  // namespace

class OrderListTest : public testkit::ScreenTest {
protected:
    // A fatal assertion in the base set-up only returns from that function, so the check is needed
    // to stop here before the store delegate is started on a half-built screen.
    void SetUp() override {
        testkit::ScreenTest::SetUp();
        if (HasFatalFailure()) return;
        MyIapDelegate::shared()->init();
    }
    TaviOrderListUI* List() const { return panel->GetTaviOrderListUI(); }
    // Each visible text is followed by a bar and each row by a line break, so a row begins with
    // its order id, as in "5|". The list must be open, since List() is used without a null check.
    std::string RowTexts() {
        std::string all;
        for (ICellRenderer* cell : List()->GetList()->GetCells()) {
            for (const std::string& t : VisibleTexts(cell)) all += t + "|";
            all += "\n";
        }
        return all;
    }
};

TEST_F(OrderListTest, StatesOfTheOrders) {
    const struct {
        // Status 7 has no text of its own and reads as in progress, the same as 1. Status 3 is the
        // one that keeps an order out of the list.
        int status;
        const char* text;  // null: not listed
    } cases[] = {{0, "发货完成"}, {1, "交易进行中……"}, {2, "发货失败请联系客服"}, {3, nullptr}, {7, "交易进行中……"}};
    int id = 1;
    // Ids count up from 1 in table order, so the hidden status 3 belongs to order 4 and status 7
    // to order 5, the newest.
    for (const auto& c : cases) player()->GetMod()->PushNewOrder(Order(id++, 138, c.status));
    panel->OnShowTaviOrderListUI();
    Step();
    ASSERT_NE(List(), nullptr);
    EXPECT_TRUE(Shows("账单查询"));
    const std::string rows = RowTexts();
    for (const auto& c : cases) {
        if (c.text != nullptr) {
            EXPECT_NE(rows.find(c.text), std::string::npos) << c.status << "\n" << rows;
        }
    }
    // Newest first; the hidden order 4 is left out.
    EXPECT_EQ(rows.substr(0, 2), "5|") << rows;
    // The two searches cover both places where the id could stand: after another text within a
    // row, and at the start of a row.
    EXPECT_EQ(rows.find("|4|"), std::string::npos) << rows;
    EXPECT_EQ(rows.find("\n4|"), std::string::npos) << rows;
    EXPECT_NE(rows.find("56宝石"), std::string::npos) << rows;
    Screenshot("orders-states");
    ScreenFrame* frame = shopstest::FindUnder<ScreenFrame>(List());
    ASSERT_NE(frame, nullptr);
    StepFor(2.f);  // the last sounds over
    // The record is cleared right before the tap, so each sound counted below comes from closing
    // the list.
    engine::SimpleAudioEngine::shared().clearCalls();
    TapButton(frame->GetClose());
    EXPECT_EQ(testkit::EffectsPlayed(SND_BTN_CLICK), 1) << "the close clicks";
    EXPECT_EQ(testkit::EffectsPlayed(SND_PAGE_CLOSE), 1);
    Step();
    EXPECT_EQ(List(), nullptr) << "closing removes the list";
}

TEST_F(OrderListTest, OnlyTheNineNewestAndUnknownProducts) {
    // Order 12 alone has the unknown commodity 999. It is also the newest, so it is sure to be
    // among the nine shown, which are 12 down to 4.
    for (int i = 1; i <= 12; ++i) player()->GetMod()->PushNewOrder(Order(i, i == 12 ? 999 : 139, 0));
    panel->OnShowTaviOrderListUI();
    Step();
    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(List()->GetList()->GetItemNum(), 9);
    const std::string rows = RowTexts();
    EXPECT_EQ(rows.substr(0, 3), "12|") << rows;
    EXPECT_NE(rows.find("未知"), std::string::npos) << "a commodity without a platform product";
    EXPECT_EQ(rows.find("\n3|"), std::string::npos) << "the three oldest are not shown";
    Screenshot("orders-nine");
}

TEST_F(OrderListTest, DatesAreChinaTimeAndIdsStayWhole) {
    const char* old = std::getenv("TZ");
    // The value is copied because setenv may invalidate the pointer from getenv. The pointer is
    // later only compared with null, to tell an unset zone from an empty one.
    const std::string saved = old != nullptr ? old : "";
    // In this zone 23:30 UTC is 15:30 on 12/27. A date formatted in local time would therefore
    // differ from the expected 12/28 07:30 in both day and hour.
    setenv("TZ", "America/Los_Angeles", 1);
    // Makes the C library read the changed TZ; the same call is needed after the old value is put
    // back.
    tzset();
    // Doubles hold every whole number up to 2^53 exactly, so the id must come out with all 16
    // digits. A detour through 32 bits or a rounded format would change them.
    const double bigId = 9007199254740000.0;  // just below 2^53
    player()->GetMod()->PushNewOrder(Order(bigId, 140, 1));
    panel->OnShowTaviOrderListUI();
    Step();
    const std::string rows = RowTexts();
    EXPECT_NE(rows.find("9007199254740000|"), std::string::npos) << rows;
    EXPECT_NE(rows.find("12/28 07:30"), std::string::npos) << "23:30 UTC is the next morning in China\n" << rows;
    EXPECT_EQ(TaviOrderCellRenderer::DateText(kLateEvening), "12/28 07:30");
    Screenshot("orders-date");
    // The zone belongs to the whole process, so it is restored for the tests that follow, and
    // removed again if it was not set before.
    if (old != nullptr)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

// The receipt road of the other store: the receipt and the station of a
// train bought there go to the server, and its answer closes the wait box
// or says why the purchase has to be made again.
TEST_F(OrderListTest, TheReceiptDeliveryAnswersByResult) {
    // A null receipt is still sent, with a fixed text in its place, and the station is 0 because
    // none is held.
    player()->ReqIosDelivery(nullptr);
    auto sent = Sent<CGIosDeliveryReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetReceiptData(), "A null receipt!");
    EXPECT_EQ(sent[0]->GetCoext(), 0);

    CGStationListElement where;
    where.SetStationID(12);
    StationData station(&where);
    // The delivery request looks the station up under this name and sends its id, 12, along with
    // the receipt.
    player()->__sReq("BuyTrainReq_StationData", &station);
    player()->ReqIosDelivery("receipt-1");
    sent = Sent<CGIosDeliveryReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetReceiptData(), "receipt-1");
    EXPECT_EQ(sent[0]->GetCoext(), 12);

    // Delivered while the train's station is held: the train's own answer
    // closes the wait box, this one leaves it and forgets the station.
    box()->NonClose("请稍候……");
    CGIosDeliveryRes ok;
    Reply(ok);
    EXPECT_EQ(TopBoxTexts(), std::vector<std::string>{"请稍候……"});
    EXPECT_EQ(player()->__fReq("BuyTrainReq_StationData"), nullptr);
    // The same answer has a different effect now: the first one dropped the held station, so
    // nothing else is expected to close the wait box.
    Reply(ok);
    EXPECT_TRUE(TopBoxTexts().empty()) << "without a station the wait box closes";

    const struct {
        int res;
        std::string text;
    } failures[] = {{5, "网络不稳定，请重新进游戏后重新购买，如有其他疑问，请联系客服"},
                    {7, "购买失败！请重新进游戏后重新购买，如有其他疑问，请联系客服"}};
    for (const auto& f : failures) {
        SCOPED_TRACE(f.res);
        // The station is held again in each round because the refusal forgets it. Unlike a
        // success, a refusal closes the wait box even while a station is held.
        player()->__sReq("BuyTrainReq_StationData", &station);
        box()->NonClose("请稍候……");
        CGIosDeliveryRes refused;
        refused.SetRes(f.res);
        Reply(refused);
        const std::vector<std::string> shown = TopBoxTexts();
        EXPECT_NE(std::find(shown.begin(), shown.end(), f.text + PageTitle::ServiceContact()), shown.end());
        EXPECT_EQ(std::find(shown.begin(), shown.end(), "请稍候……"), shown.end()) << "the wait box closed";
        EXPECT_EQ(player()->__fReq("BuyTrainReq_StationData"), nullptr);
        Screenshot("receipt-refused-" + std::to_string(f.res));
        // Closes the failure message so that the next round reads only its own boxes.
        box()->SetShow(false, true);
    }
}
