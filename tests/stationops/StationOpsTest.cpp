// Station operations: opening for gold or points, upgrading and speeding
// up, advertising and its events, selling, visitors and the provinces.
#include <climits>

#include "OpsFixture.h"
#include "data/EventData.h"
#include "data/StationData.h"
#include "scene/ChinaMap.h"
#include "ui/MainPanel.h"
#include "ui/shop/BuyGoldPanel.h"
#include "ui/TitleInfoEventPanel.h"
#include "ui/TitleInfoPanel.h"
#include "util/Func.h"
#include "zel/control/MyMsgBox.h"

namespace opstest {
namespace {

// Each test makes the player object send a request, looks at what went out with Sent, and plays
// the server's side with Answer (a result code) or Reply (a whole message). Sent also takes the
// messages away: a test that sends twice finds exactly one message each time it asks. The helpers
// below play the notices that the server sends unasked.
class StationOpsTest : public OpsFixture {
protected:
    void Event(int type, int station, int64_t end) {
        CGEventNotice e;
        // The counter goes up before use, so the first event of a test has id 1 and no two events
        // share an id. With a repeated id, a test could not tell a replaced event from an updated
        // one.
        e.SetEventID(++m_eventId);
        e.SetEventTypeID(static_cast<short>(type));
        e.SetStationID(static_cast<short>(station));
        // The message carries the end time as a double, which holds whole numbers exactly up to
        // 2^53, so a time stamp loses nothing in the cast.
        e.SetEndTime(static_cast<double>(end));
        Reply(e);
    }
    // Lists the event classes in the order in which the player keeps them. A station for which the
    // player returns no list gives an empty vector, so callers can compare the result without a
    // null check.
    std::vector<int> FiledClasses(int station) {
        std::vector<int> out;
        if (const auto* events = player()->GetStationEvents(station))
            for (EventData* e : *events) out.push_back(e->GetEventClass());
        return out;
    }
    // Plays an open-list notice from pairs of province id and status. Status 1 is an opened
    // province and status 0 the one waiting to be opened.
    void Provinces(std::initializer_list<std::pair<int, int>> list) {
        CGProvinceOpenListNotice n;
        // The notice wants an array of element pointers, so there is one slot for each pair, and
        // the loop fills them all before the length is set from the same counter.
        auto** items = new CGProvinceOpenListElement*[list.size()];
        int i = 0;
        for (const auto& p : list) {
            items[i] = new CGProvinceOpenListElement();
            items[i]->SetProvinceID(static_cast<short>(p.first));
            items[i]->SetStatus(static_cast<unsigned char>(p.second));
            ++i;
        }
        n.SetPList(items);
        n.SetListLen(i);
        Reply(n);
    }
    int m_eventId = 0;
};

// The player knows its own stations and answers from that knowledge: the box appears although no
// server answer has been played.
TEST_F(StationOpsTest, OpeningAnOwnedStationOnlySaysSo) {
    OwnStations({1});
    player()->ReqOpenNewStation(1, 0);
    EXPECT_TRUE(BoxShows("[北京]车站已经开通!"));
    EXPECT_TRUE(Sent<CGOpenNewStationReq>().empty());
}

TEST_F(StationOpsTest, ARefusedOpeningCanBePaidWithPoints) {
    OwnStations({1});
    player()->ReqOpenNewStation(3, 0);
    auto sent = Sent<CGOpenNewStationReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetStationID(), 3);
    EXPECT_EQ(sent[0]->GetReqType(), 0);
    // Any result other than 0 is a refusal here. The station must not be filed, but the request
    // has to be remembered, because the points purchase below is given no station id.
    Answer<CGOpenNewStationRes>(777);
    EXPECT_EQ(player()->GetStationDataByID(3), nullptr);
    // The refusal's box is closed first, so that the next check sees the confirmation and not a
    // box left from before.
    box()->SetShow(false, true);
    // The gold-shortage box's points purchase reuses the refused request.
    player()->TipsOpenNewStationByToken(INT_MIN);
    char text[160];
    // The price in points is the gold price divided by 500 in whole numbers, so the remainder is
    // dropped: 7400 gold gives 14 points, not 14.8.
    std::snprintf(text, sizeof text, "开通[上海]站将消耗[%d]点卷，确实要开通么?", Func::GetBuyStationGold(3) / 500);
    EXPECT_TRUE(BoxShows(text));
    Screenshot("points-confirmation");
    // The points request leaves only after this confirmation. It names the same station 3, and its
    // request type is 1 where the gold request had 0.
    Tap("是");
    sent = Sent<CGOpenNewStationReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetStationID(), 3);
    EXPECT_EQ(sent[0]->GetReqType(), 1);
    Answer<CGOpenNewStationRes>(0);
    // The accepted answer alone files the station. It starts at level 1 with visitors let in,
    // without a further notice.
    StationData* opened = player()->GetStationDataByID(3);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetSle()->GetLevel(), 1);
    EXPECT_EQ(opened->GetSle()->GetIsOpenCome(), 1);
}

// The counterpart of the test above: no opening was refused before, so there is no station to ask
// about, and neither a box nor a request may appear.
TEST_F(StationOpsTest, PointsOpeningWithNothingKeptDoesNothing) {
    player()->TipsOpenNewStationByToken(INT_MIN);
    EXPECT_TRUE(TopBoxTexts().empty());
    EXPECT_TRUE(Sent<CGOpenNewStationReq>().empty());
}

TEST_F(StationOpsTest, AnUpgradeRaisesTheLevelAndTheTransitRoom) {
    OwnStations({1});
    StationData* station = player()->GetStationDataByID(1);
    // Read before the request, because the answer changes this same StationData object in place
    // and the old room could not be read afterwards.
    const int before = station->GetMaxTransit();
    player()->reqUpgradeStation(1);
    ASSERT_EQ(Sent<CGStationUpgradeReq>().size(), 1u);
    Answer<CGStationUpgradeRes>(0);
    EXPECT_EQ(station->GetSle()->GetLevel(), 2);
    // Going from level 1 to level 2 trebles the transit room.
    EXPECT_EQ(station->GetMaxTransit(), before * 3);
    EXPECT_TRUE(BoxShows("[北京]车站升级成功!"));
    // An answer nobody waits for changes nothing.
    box()->SetShow(false, true);
    // The first answer has used up the pending request. If a stray answer were applied as well,
    // the level would now be 3.
    Answer<CGStationUpgradeRes>(0);
    EXPECT_EQ(station->GetSle()->GetLevel(), 2);
}

TEST_F(StationOpsTest, SpeedingUpNeedsPointsAndEndsTheUpgradeNow) {
    OwnStations({1});
    // With 0 points the request is stopped on the client: nothing is sent, and the points shop
    // opens in its place.
    Info()->SetToken(0);
    player()->ReqDirectStationUpgrade(1);
    EXPECT_TRUE(Sent<CGDirectStationUpgradeReq>().empty());
    ASSERT_NE(panel->GetBuyGoldPanel(), nullptr);
    EXPECT_TRUE(panel->GetBuyGoldPanel()->isVisible()) << "error 101 opens the points shop";
    panel->OnHideBuyGoldPanel();
    Info()->SetToken(5);
    const int64_t now = player()->GetSvrTm();
    // An event of type 2 is filed as the station's running upgrade. Its end lies 300000 after now,
    // so it cannot run out by itself during the test.
    Event(2, 1, now + 300000);
    StationData* station = player()->GetStationDataByID(1);
    ASSERT_NE(station->GetEdUpgrade(), nullptr);
    player()->ReqDirectStationUpgrade(1);
    ASSERT_EQ(Sent<CGDirectStationUpgradeReq>().size(), 1u);
    Answer<CGDirectStationUpgradeRes>(0);
    EXPECT_TRUE(BoxShows("加速成功！"));
    // The answer ends the event but keeps the object: GetEdUpgrade() still returns it, only it is
    // no longer valid at the current server time.
    EXPECT_FALSE(station->GetEdUpgrade()->IsValid(player()->GetSvrTm()));
    std::vector<EventData*> ended;
    // The shortened event must also turn up among the ended ones. That can only happen if its end
    // time was moved, since it was due 300000 later.
    player()->GetEndEvent(player()->GetSvrTm(), ended);
    EXPECT_EQ(ended.size(), 1u);
}

// The two kinds of advert exclude each other at a station. Type 5 is filed as the target station
// advert and type 1 as the plain advert, and filing the second has to take the first out of both
// the player's list and the title bar.
TEST_F(StationOpsTest, AnAdvertReplacesTheTargetStationAdvert) {
    OwnStations({1});
    panel->GettitleInfoPannel()->OnShowStationPanel();
    const int64_t now = player()->GetSvrTm();
    Event(5, 1, now + 600000);
    TitleInfoEventPanel* bar = panel->GettitleInfoPannel()->GetEventPannel();
    // The bar picks the event it shows during its update, not when the event is filed, so a test
    // has to run the update before it looks.
    bar->OnMyUpdate(now);
    ASSERT_NE(bar->GetShownEvent(), nullptr);
    EXPECT_EQ(bar->GetShownEvent()->GetEventClass(), EVENT_CLASS_TARGET_STATION_AD);
    Event(1, 1, now + 600000);
    EXPECT_EQ(FiledClasses(1), (std::vector<int>{EVENT_CLASS_AD}));
    // The bar must let go of the old event at once, before its next update, as it would otherwise
    // go on pointing to an event that the player no longer files.
    EXPECT_EQ(bar->GetShownEvent(), nullptr) << "the replaced advert left the bar";
    bar->OnMyUpdate(now + 1000);
    StationData* station = player()->GetStationDataByID(1);
    ASSERT_NE(station->GetCurEd(), nullptr);
    EXPECT_EQ(station->GetCurEd()->GetEventClass(), EVENT_CLASS_AD);
    ASSERT_NE(bar->GetShownEvent(), nullptr);
    EXPECT_EQ(bar->GetShownEvent()->GetEventClass(), EVENT_CLASS_AD);
    Screenshot("advert");
    // A friend's event and an unknown type are not filed.
    Event(4, 1, now + 600000);
    Event(99, 1, now + 600000);
    EXPECT_EQ(FiledClasses(1), (std::vector<int>{EVENT_CLASS_AD}));
}

// The request takes no station id: it works on the current station. With none it sends nothing,
// and after OwnStations({2}) station 2 is the current one, so its name stands in the answer's box.
TEST_F(StationOpsTest, AdvertisingAnswersNameTheStation) {
    player()->ReqPostAdCurStation();
    EXPECT_TRUE(Sent<CGPostADReq>().empty()) << "no current station";
    OwnStations({2});
    player()->ReqPostAdCurStation();
    ASSERT_EQ(Sent<CGPostADReq>().size(), 1u);
    Answer<CGPostADRes>(0);
    EXPECT_TRUE(BoxShows("车站[天津]广告拉客成功"));
    box()->SetShow(false, true);
    player()->ReqPostDirectAdCurStation();
    auto sent = Sent<CGPostDirectADReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetStationID(), 2);
}

TEST_F(StationOpsTest, SellingTheCurrentStationMakesTheFirstLeftCurrent) {
    // The first station in the list becomes the current one, so selling 2 takes away exactly the
    // station the player is at.
    OwnStations({2, 1, 3});
    player()->ReqSaleStation(2);
    auto sent = Sent<CGCloseStationReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetKeyCode(), 20000);
    Answer<CGCloseStationRes>(0);
    EXPECT_EQ(player()->GetStationDataByID(2), nullptr);
    ASSERT_NE(player()->GetCurSrcStationData(), nullptr);
    // A current station must exist as long as one is owned, so station 1 takes the place of the
    // sold one.
    EXPECT_EQ(player()->GetCurSrcStationData()->GetStationID(), 1);
    EXPECT_TRUE(BoxShows("车站[天津]已关闭!"));
    // The title panel goes back to the map, since the station it could have shown is gone.
    EXPECT_EQ(panel->GettitleInfoPannel()->GetCurPannel(), CUR_PANEL_MAP);
    // Taking away the last two directly, without a request, shows the other end of the rule: with
    // no station left the current one is null and not a stale pointer.
    player()->InactiveStation(1);
    player()->InactiveStation(3);
    EXPECT_EQ(player()->GetCurSrcStationData(), nullptr);
}

// The target of a visitors request: its callback counts the refusals.
class ComeTarget : public engine::Ref {
public:
    void OnRefused(engine::Ref*) { ++refused; }
    // Goes up for refusals only. The test below expects it to stay at 1 after an accepted answer.
    int refused = 0;
};

TEST_F(StationOpsTest, VisitorsSwitchAndARefusalCallsTheTargetBack) {
    OwnStations({1});
    // The test holds its own reference until the release() at the end, so the counter can still be
    // read after both answers.
    ComeTarget* target = new ComeTarget();
    player()->reqSetStationCome(0, target, engine::handler(&ComeTarget::OnRefused));
    // Sent while the first request is unanswered, so it is dropped. This one has no target, and
    // the refusal below still reaches the target of the first.
    player()->reqSetStationCome(0);
    auto sent = Sent<CGSetStationComeReq>();
    ASSERT_EQ(sent.size(), 1u) << "one at a time";
    EXPECT_EQ(sent[0]->GetIsOpenCome(), 0);
    Answer<CGSetStationComeRes>(777);
    EXPECT_EQ(target->refused, 1);
    // A refusal leaves the station's flag at its old value, 1, which means that visitors are let
    // in.
    EXPECT_EQ(player()->GetStationDataByID(1)->GetSle()->GetIsOpenCome(), 1);
    box()->SetShow(false, true);
    // The refusal has closed the first request, so the same one can go out again. This time it
    // succeeds: the flag changes to 0 and the target is not called.
    player()->reqSetStationCome(0, target, engine::handler(&ComeTarget::OnRefused));
    Answer<CGSetStationComeRes>(0);
    EXPECT_EQ(target->refused, 1);
    EXPECT_EQ(player()->GetStationDataByID(1)->GetSle()->GetIsOpenCome(), 0);
    target->release();
}

TEST_F(StationOpsTest, ProvincesAndTheirNeighbours) {
    Provinces({{3, 1}, {5, 0}});
    // Only the opened province enters the status map. The pair {5, 0} goes to the waiting province
    // instead.
    EXPECT_EQ(player()->GetProvinceStatuses(), (std::map<int, int>{{3, 1}}));
    EXPECT_EQ(player()->GetWaitOpenProvince(), 5);
    Provinces({{4, 1}});
    // Notices add up: 3 from the first one still counts beside 4. Both getters must give the same
    // list.
    EXPECT_EQ(player()->GetNearProvinceVec(), (std::vector<int>{5, 6}));
    EXPECT_EQ(player()->getVecNearProvince(), (std::vector<int>{5, 6}));
    // Province 5 opens: nothing waits any more, and 3 is a neighbour too.
    Provinces({{5, 1}});
    EXPECT_EQ(player()->GetWaitOpenProvince(), 0);
    // The list holds the neighbours of opened provinces whether or not they are open themselves,
    // so 5 stays in it after opening.
    EXPECT_EQ(player()->GetNearProvinceVec(), (std::vector<int>{3, 5, 6}));
}

// The provinces handed over by a rebuild are filed, status 0 included, and
// the neighbours are worked out again from them.
TEST_F(StationOpsTest, HandedOverProvincesRenewTheNeighbours) {
    Provinces({{3, 1}});
    ASSERT_EQ(player()->GetNearProvinceVec(), (std::vector<int>{5, 6}));
    // Unlike the notice, this call files status 0 in the map too, as 7 shows. Province 3 was not
    // handed over and has to survive.
    player()->SetProvinceOpenListNotice({{5, 1}, {7, 0}});
    EXPECT_EQ(player()->GetProvinceStatuses(), (std::map<int, int>{{3, 1}, {5, 1}, {7, 0}}));
    EXPECT_EQ(player()->GetNearProvinceVec(), (std::vector<int>{3, 5, 6}));
}

TEST_F(StationOpsTest, PickingTheNextProvinceMakesItWait) {
    player()->ReqSetWaitOpenProvince(6);
    // Repeated before the answer, so it must not lead to a second message.
    player()->ReqSetWaitOpenProvince(6);
    auto sent = Sent<CGSetWaitOpenProvinceReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetPorvinceID(), 6);
    Answer<CGSetWaitOpenProvinceRes>(0);
    // The answer is played with nothing but a result code, so the 6 must come from the kept
    // request. The province is also filed in the element list.
    EXPECT_EQ(player()->GetWaitOpenProvince(), 6);
    EXPECT_EQ(player()->GetProvinceOpentListElement().count(6), 1u);
}

}  // namespace
}  // namespace opstest
