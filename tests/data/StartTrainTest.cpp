// The main road as a player drives it: the goods at the current station
// are asked for and refreshed, batches are loaded, the train departs on a
// drawn or a saved route, and arrivals land it with the income toast; a
// running train can arrive at once for points.
#include <limits>

#include <gtest/gtest.h>

#include "TrainsFixture.h"
#include "data/GamePlayer.h"
#include "data/GoodsData.h"
#include "data/StationData.h"
#include "data/TrainData.h"
#include "scene/ChinaMap.h"
#include "scene/RunScene.h"
#include "scene/SceneStation.h"
#include "scene/SceneStationGoods.h"
#include "scene/SceneStationPlatform.h"
#include "ui/MainPanel.h"
#include "ui/shop/BuyGoldPanel.h"
#include "ui/TitleInfoEventPanel.h"
#include "ui/TitleInfoPanel.h"
#include "ui/train/TrainTipsUI.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyMsgBox.h"

using datatest::TrainsFixture;

namespace {

// Every test starts with stations 1, 2, 4 and 7 known, train 1 standing at station 1 as the
// current train, and an emptied log of sent messages. A test then calls the player, reads what was
// sent and plays the server's answer through Reply.
class StartTrainTest : public TrainsFixture {
protected:
    void SetUp() override {
        TrainsFixture::SetUp();
        SendStations({1, 2, 4, 7});
        TrainPlan_t t;
        t.id = 1;
        t.src = 1;
        SendTrains({t});
        train = player->GetTrainDataByID(1);
        ASSERT_NE(train, nullptr);
        // Departing and loading take no train argument: they act on the current train, so it has
        // to be chosen before any test runs.
        player->SwitchTrain(train);
        // The platform's own half-hourly request stays out of these tests.
        stationView->GetStationPlatform()->SetNextShowRefreshTm(std::numeric_limits<int64_t>::max());
        (void)Sent();
    }
    // The platform figure showing the batch; null when none does.
    SceneStationGoods* FigureOf(GoodsData* batch) const {
        // Compares object addresses, not goods ids, so a batch replaced by a new object with the
        // same id is not found. A hidden figure still counts, so a result other than null does not
        // mean that the batch is visible.
        for (SceneStationGoods* f : stationView->GetStationPlatform()->GetFigures())
            if (f->GetGd() == batch) return f;
        return nullptr;
    }
    StationData* Station(int id) const { return player->GetStationDataByID(id); }
    // A goods list answer with batches of type 1 from station 1.
    void AnswerGoods(const std::vector<std::pair<int, int>>& idAndEnd, int status = 1) {
        // Each pair is a goods id and its end station: {11, 2} is batch 11 from station 1 to
        // station 2. Status 1 accepts the request and 0 refuses it.
        CGGoodsListRes res;
        res.SetRefreshStatus(static_cast<short>(status));
        // An empty list leaves the array pointer and the length as the message was constructed,
        // which is how the refusal case is sent.
        if (!idAndEnd.empty()) {
            auto** list = new CGGoodsListElement*[idAndEnd.size()];
            for (size_t i = 0; i < idAndEnd.size(); ++i) {
                list[i] = new CGGoodsListElement(GoodsElement(idAndEnd[i].first, 1, 1, idAndEnd[i].second));
            }
            res.SetPGoodsList(list);
            res.SetGoodsListLen(static_cast<int>(idAndEnd.size()));
        }
        Reply(res);
    }
    // Route -1 departs on the stops drawn on the map, and another number names a saved route. The
    // log is emptied first, so sent holds what this departure sent and nothing from earlier steps.
    void Depart(int route) {
        (void)Sent();
        player->ReqStartTrain(route);
        sent = Sent();
    }
    // The pointers refer to entries in the HUD's log, so call this again after a reply that may
    // add a toast instead of keeping an old result.
    std::vector<const TitleInfoEventPanel::Short_t*> Toasts() const {
        std::vector<const TitleInfoEventPanel::Short_t*> out;
        // The arrival toasts (the HUD adds its own goods refresh toasts).
        for (const auto& s : hud->GetEventPannel()->GetShortLog())
            if (s.title != "车站已刷新一批新旅客及货物") out.push_back(&s);
        return out;
    }
    TrainData* train = nullptr;
    std::vector<Sent_t> sent;
};

TEST_F(StartTrainTest, TwoNormalRequestsInOneSlotSendOneGoodsRequest) {
    player->ReqSrcStationGoodsList(REQ_TYPE_NORMAL);
    AnswerGoods({{11, 2}, {12, 4}});
    // The clock has not moved since the first request, so this one falls in the same refresh slot.
    // It sends no second list request but still asks for the refresh times, hence one list id
    // followed by two times ids.
    player->ReqSrcStationGoodsList(REQ_TYPE_NORMAL);
    std::vector<Sent_t> out = Sent();
    EXPECT_EQ(Ids(out), (std::vector<int>{CG_GOODS_LIST_REQ, CG_GOODS_REFRESH_TIMES_REQ, CG_GOODS_REFRESH_TIMES_REQ}));
    auto req = Decode<CGGoodsListReq>(out, CG_GOODS_LIST_REQ);
    EXPECT_EQ(req->GetStationID(), 1);
    EXPECT_EQ(req->GetReqType(), 0);
    EXPECT_EQ(Station(1)->GetGoodsVec().Size(), 2u);
    EXPECT_EQ(stationView->GetStationPlatform()->GetFigures().size(), 2u) << "the answer is drawn on the platform";
    EXPECT_TRUE(box()->GetStack().empty()) << "the wait box closed with the answer";
}

TEST_F(StartTrainTest, AForcedListNeedsPointsOrAFreeRefresh) {
    struct Case {
        int points, free;
        bool sent;
    };
    // The three cases bracket the limit: 1 point with no free refresh is too little, 1 free
    // refresh is enough whatever the points, and 2 points are enough without a free one.
    for (const Case& c : {Case{1, 0, false}, Case{1, 1, true}, Case{2, 0, true}}) {
        SCOPED_TRACE(c.points * 10 + c.free);
        Info()->SetToken(c.points);
        CGGoodsRefreshTimesRes times;
        times.SetTimes(static_cast<unsigned char>(c.free));
        Reply(times);
        EXPECT_EQ(player->GetGoodsRefreshFreeTimes(), c.free);
        // The panel counts its openings over all the cases, so the check compares against the
        // count before this request and not against a fixed number.
        const int buyShows = panel->GetBuyGoldPanel()->GetShowCount();
        player->ReqSrcStationGoodsList(REQ_TYPE_FORCE);
        std::vector<Sent_t> out = Sent();
        if (c.sent) {
            EXPECT_EQ(Ids(out), (std::vector<int>{CG_GOODS_LIST_REQ, CG_GOODS_REFRESH_TIMES_REQ}));
            EXPECT_EQ(Decode<CGGoodsListReq>(out, CG_GOODS_LIST_REQ)->GetReqType(), 1);
            AnswerGoods({}, 0);  // refused
            // An answer with status 0 ends up as error 103 in a message box. The box is closed
            // below so that it does not carry over into the next case.
            EXPECT_TRUE(Shows("未定义的错误 错误ID: 103"));
            box()->SetShow(false, true);
        } else {
            // Without enough points the list request is held back, but the refresh times are still
            // asked for.
            EXPECT_EQ(Ids(out), (std::vector<int>{CG_GOODS_REFRESH_TIMES_REQ}));
            EXPECT_TRUE(panel->GetBuyGoldPanel()->GetShowCount() == buyShows + 1 &&
                        panel->GetBuyGoldPanel()->GetShownType() == BG_PANEL_TYPE_TOKEN)
                << "error 101 opens the points purchase";
        }
    }
}

TEST_F(StartTrainTest, TheListKeepsWhatIsAboardAndAsksToKeepIt) {
    player->ReqSrcStationGoodsList(REQ_TYPE_NORMAL);
    AnswerGoods({{11, 2}, {12, 2}});
    GoodsData* aboard = Station(1)->GetGoodsVec().Get(11);
    // A result of 1 means that the batch was loaded. It stays in the station's list while the
    // train stands there, which is why the refresh below has to take care of it.
    ASSERT_EQ(player->LoadGoods(aboard, true), 1);
    ASSERT_NE(FigureOf(aboard), nullptr);
    EXPECT_FALSE(FigureOf(aboard)->IsOVisible()) << "the batch left the platform";
    EXPECT_TRUE(SoundFactory::SharedSoundFactory()->IsPlaying(SND_ABOARD));
    EXPECT_TRUE(panel->getTrainTipsUI()->IsShow()) << "the load card shows the batch aboard";
    (void)Sent();
    // A whole slot plus one second, converted from milliseconds, reaches a later slot from
    // whatever point of the slot the clock started at.
    Step(FRESH_GOODS_TIME_SPACE / 1000.f + 1);
    player->ReqSrcStationGoodsList(REQ_TYPE_NORMAL);
    auto req = Decode<CGGoodsListReq>(Sent(), CG_GOODS_LIST_REQ);
    ASSERT_NE(req, nullptr) << "a new half hour";
    // Batch 11 is aboard and goes into the request as one to keep. Batch 12 was left on the
    // platform and is not listed.
    ASSERT_EQ(req->GetUnfreshGoodsListLen(), 1);
    EXPECT_EQ(req->GetPUnfreshGoodsList()[0]->GetGoodsID(), 11);
    // The answer repeats 11, leaves out 12 and adds 13, which covers a kept, a dropped and a new
    // batch in one refresh.
    AnswerGoods({{11, 2}, {13, 4}});
    // The pointer itself must survive, since the train holds this same object. A new batch with id
    // 11 would leave the train and the station with different objects for one batch.
    EXPECT_EQ(Station(1)->GetGoodsVec().Get(11), aboard);
    EXPECT_EQ(train->GetCurPerson(), 1);
    EXPECT_FALSE(Station(1)->GetGoodsVec().Has(12));
}

TEST_F(StartTrainTest, LoadingAndUnloadingAnswerWithoutTrainOrWhenFull) {
    player->ReqSrcStationGoodsList(REQ_TYPE_NORMAL);
    AnswerGoods({{11, 2}});
    GoodsData* batch = Station(1)->GetGoodsVec().Get(11);
    player->SwitchTrain(nullptr);
    // Both calls answer -1 when there is no current train. The batch was fetched beforehand, so
    // the missing train is the only reason to refuse.
    EXPECT_EQ(player->LoadGoods(batch, true), -1);
    EXPECT_EQ(player->UnloadGoods(batch, true), -1);
    player->SwitchTrain(train);
    // Setting the passenger count directly fills the seats without loading thirty batches. It goes
    // back to 0 below so that the next -2 comes from the transit lock and not from a full train.
    train->SetCurPerson(30);
    EXPECT_EQ(player->LoadGoods(batch, true), -2);
    train->SetCurPerson(0);
    batch->SetIsTransitLock(true);
    EXPECT_EQ(player->UnloadGoods(batch, true), -2);
    // Each kind of refusal also leaves a line on the HUD. The lines are searched for anywhere in
    // the list, so their order is not fixed here.
    const std::vector<std::string> lines = HudTexts();
    for (const char* text : {"[北京]木有机车!", "[和谐号]已经满载!", "客货滞留量已经达到[2]引导去升级车站!"}) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), text), lines.end()) << text;
    }
}

TEST_F(StartTrainTest, ADrawnRouteDepartsAndTheAnswerSetsTheTrainRunning) {
    player->ReqSrcStationGoodsList(REQ_TYPE_NORMAL);
    AnswerGoods({{11, 2}, {12, 2}});
    player->LoadGoods(Station(1)->GetGoodsVec().Get(11), false);
    player->LoadGoods(Station(1)->GetGoodsVec().Get(12), false);
    Depart(-1);
    EXPECT_TRUE(sent.empty()) << "no destination chosen";
    // Puts the map into its departure use, in which a click on a station adds a stop to the route.
    // The order of the clicks is the order of the stops.
    player->WillStartTrain();
    EXPECT_EQ(map->GetUsetage(), CHINA_MAP_USETAGE_START_TRAIN);
    player->ClickStationByID(4);
    player->ClickStationByID(2);
    Depart(-1);
    auto req = Decode<CGStartTrainsReq>(sent, CG_START_TRAINS_REQ);
    ASSERT_NE(req, nullptr);
    EXPECT_EQ(req->GetTrainID(), 1);
    // The destination field stays 0: the end of the journey is sent as the last stop of the list.
    // The starting station 1 is not listed, so the route 1, 4, 2 gives the two stops 4 and 2.
    EXPECT_EQ(req->GetDestStationID(), 0);
    ASSERT_EQ(req->GetWayStationIDListLen(), 2);
    EXPECT_EQ(req->GetPWayStationIDList()[0]->GetStationID(), 4);
    EXPECT_EQ(req->GetPWayStationIDList()[1]->GetStationID(), 2);
    EXPECT_EQ(req->GetLoadedGoodsIDListLen(), 2);

    // Power 100 is more than the use: the use comes off.
    const int use = Func::GetPowerUse(train);
    CGStartTrainsRes ok;
    ok.SetTrainID(1);
    Reply(ok);
    CGItemListElementTrain* e = train->GetTrainElement();
    EXPECT_EQ(e->GetDestStationID(), 2);
    EXPECT_LE(static_cast<double>(player->GetSvrTm()) - e->GetDepartTm(), 100) << "departed at the answer";
    EXPECT_GT(e->GetArriveTm(), e->GetDepartTm());
    EXPECT_EQ(e->GetTrainPower(), 100 - use);
    EXPECT_TRUE(train->IsRunning());
    EXPECT_TRUE(Station(1)->GetTrainVec().empty());
    EXPECT_FALSE(Station(1)->GetGoodsVec().Has(11)) << "the batches travel with the train";
    EXPECT_EQ(map->GetUsetage(), CHINA_MAP_USETAGE_NORMAL);
    EXPECT_EQ(runView->GetTrainData(), train);
    EXPECT_TRUE(runView->isVisible());
    EXPECT_EQ(hud->GetCurPannel(), CUR_PANEL_RUN);
    EXPECT_TRUE(box()->GetStack().empty());
    // A second answer nobody waits for changes nothing.
    e->SetDestStationID(7);
    Reply(ok);
    EXPECT_EQ(e->GetDestStationID(), 7);
}

TEST_F(StartTrainTest, PowerBelowTheUseStartsFromTheFullPower) {
    struct Case {
        int power, full, expected;
    };
    // The type's power is 120; the drawn route 1 -> 7 (600 km at 200) uses 5.
    Func::sm_mapStationDistance["7_1"] = 3.4;  // ~60 s at 200 km/h: a use of 1
    player->WillStartTrain();
    player->ClickStationByID(7);
    // Needs the route, so it comes after the click on station 7.
    const int use = Func::GetPowerUse(train);
    // Power equal to the use is not enough to depart on. With a use of 1, power 1 is replaced by
    // the full 120 and leaves 119, while power 2 is kept and leaves 1.
    for (const Case& c : {Case{use, 120, 120 - use}, Case{use + 1, 120, 1}}) {
        train->GetTrainElement()->SetTrainPower(static_cast<short>(c.power));
        // The first pass leaves the train bound for station 7. Clearing the destination lets the
        // second pass depart from the same place.
        train->GetTrainElement()->SetDestStationID(0);
        Depart(-1);
        // No train id is filled in: the answer is applied to the train whose departure was asked
        // for.
        CGStartTrainsRes ok;
        Reply(ok);
        EXPECT_EQ(train->GetTrainElement()->GetTrainPower(), c.expected) << c.power;
    }
}

TEST_F(StartTrainTest, PowerAboveTheFullPowerNeverWraps) {
    Func::sm_mapStationDistance["7_1"] = 6000;
    player->WillStartTrain();
    // Set as it is: the map refuses a stop beyond the train's range.
    train->SetTransferStationArray({1, 7});
    // Clicks would set the stops and the destination together, so both have to be set when the map
    // is bypassed.
    player->SetCurDestStationData(player->GetStationDataByID(7));
    const int use = Func::GetPowerUse(train);
    // Without this the test would prove nothing. Power 3 is below the use, so the departure counts
    // from 120, and a use of 121 would already give -1 if the result were not held at 0.
    ASSERT_GT(use, 120) << "the use outgrows the full power";
    train->GetTrainElement()->SetTrainPower(3);
    Depart(-1);
    CGStartTrainsRes ok;
    Reply(ok);
    EXPECT_EQ(train->GetTrainElement()->GetTrainPower(), 0);
}

TEST_F(StartTrainTest, ASavedRouteRunsForwardOrBackward) {
    WayPointData& wp = player->GetWayPoints()[3];
    wp.setWpid(3);
    wp.getVec() = {7, 4, 1};  // ends at the train's station: runs backward
    Depart(3);
    auto req = Decode<CGStartTrainsReq>(sent, CG_START_TRAINS_REQ);
    ASSERT_NE(req, nullptr);
    ASSERT_EQ(req->GetWayStationIDListLen(), 2);
    EXPECT_EQ(req->GetPWayStationIDList()[0]->GetStationID(), 4);
    EXPECT_EQ(req->GetPWayStationIDList()[1]->GetStationID(), 7);
    // The saved stops 7, 4, 1 are turned round so that the train's own station comes first, and
    // the destination becomes the far end, 7.
    EXPECT_EQ(train->GetTransferStationArray(), (std::vector<int>{1, 4, 7}));
    EXPECT_EQ(player->GetCurDestStationData(), Station(7));
    CGStartTrainsRes refused;
    // A result code other than success. The train must keep its place at station 1, because the
    // forward route below starts from there.
    refused.SetRes(777);
    Reply(refused);
    EXPECT_FALSE(train->IsRunning()) << "an error leaves the train standing";
    EXPECT_EQ(hud->GetCurPannel(), CUR_PANEL_STATION);
    box()->SetShow(false, true);

    // The same saved route now begins at the train's station, so its stops are used in the order
    // they are stored.
    wp.getVec() = {1, 2, 4};
    Depart(3);
    req = Decode<CGStartTrainsReq>(sent, CG_START_TRAINS_REQ);
    ASSERT_EQ(req->GetWayStationIDListLen(), 2);
    EXPECT_EQ(req->GetPWayStationIDList()[1]->GetStationID(), 4);
    EXPECT_EQ(player->GetCurDestStationData(), Station(4));
    CGStartTrainsRes ok;
    Reply(ok);
    // A saved route that does not exist sends nothing and opens no box.
    const size_t boxes = box()->GetStack().size();
    Depart(9);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(box()->GetStack().size(), boxes);
}

TEST_F(StartTrainTest, ArrivalsLandTheTrainWithTheIncomeToast) {
    // Sets the pay of batch 11: 1000 km plus 50 makes 1050 gold, for which a green batch brings 3
    // points.
    Func::sm_mapStationDistance["2_1"] = 1000;
    // The request has to come first, since outside the tutorial a goods answer that nobody waits
    // for is ignored.
    player->ReqSrcStationGoodsList(REQ_TYPE_NORMAL);
    CGGoodsListRes res;
    res.SetRefreshStatus(1);
    auto** list = new CGGoodsListElement*[2];
    list[0] = new CGGoodsListElement(GoodsElement(11, 3, 1, 2));  // green, 1050 gold: 3 points
    list[1] = new CGGoodsListElement(GoodsElement(12, 1, 1, 4));  // delivered on the way
    res.SetPGoodsList(list);
    res.SetGoodsListLen(2);
    Reply(res);
    for (int id : {11, 12}) player->LoadGoods(Station(1)->GetGoodsVec().Get(id), false);
    player->WillStartTrain();
    player->ClickStationByID(4);
    player->ClickStationByID(2);
    Depart(-1);
    CGStartTrainsRes ok;
    Reply(ok);

    CGArrivalNotice way;
    way.SetTrainID(1);
    // The index counts places on the route from 1, with the start included. On the route 1, 4, 2
    // index 2 is the way station 4 and index 3 is the terminus 2.
    way.SetStationIndex(2);
    // Silences what the departure may have started, so that the checks on the arrival sound
    // reflect the notices alone.
    SoundFactory::SharedSoundFactory()->Stop();
    Reply(way);
    EXPECT_TRUE(train->IsRunning()) << "a way station lands nothing";
    EXPECT_FALSE(SoundFactory::SharedSoundFactory()->IsPlaying(SND_ARRIVE));
    // Batch 12 ended at station 4 and got off, and batch 11 rides on to station 2.
    EXPECT_EQ(train->GetCurPerson(), 1);
    CGArrivalNotice last;
    last.SetTrainID(1);
    last.SetStationIndex(3);
    // The fraction is dropped in the toast, which says 120 gold. The 3 points are not in the
    // notice: they come from the green batch delivered at the terminus.
    last.SetGold(120.7);
    Reply(last);
    EXPECT_FALSE(train->IsRunning());
    EXPECT_EQ(Station(2)->GetCurTd(), train);
    EXPECT_TRUE(SoundFactory::SharedSoundFactory()->IsPlaying(SND_ARRIVE));
    std::vector<const TitleInfoEventPanel::Short_t*> toasts = Toasts();
    // The way station has its own toast even though nothing lands there. Its notice carried no
    // gold, so the body says that there was no income.
    ASSERT_EQ(toasts.size(), 2u);
    EXPECT_EQ(toasts[0]->title, "和谐号火车已经到达南京车站");
    EXPECT_EQ(toasts[0]->body, "没有收入");
    EXPECT_EQ(toasts[1]->title, "和谐号火车已经到达天津车站");
    EXPECT_EQ(toasts[1]->body, "收入120金币3点卷");
    EXPECT_EQ(toasts[1]->ms, 8000);
    // Unknown trains and stops are ignored.
    CGArrivalNotice stray;
    stray.SetTrainID(55);
    Reply(stray);
    EXPECT_EQ(Toasts().size(), 2u);
}

TEST_F(StartTrainTest, ArrivalAtAStationNotOwned) {
    player->WillStartTrain();
    player->ClickStationByID(2);
    Depart(-1);
    CGStartTrainsRes ok;
    Reply(ok);
    // Station 12 is not among the stations sent in SetUp, so no station data is found for it. The
    // train must still be announced, with the station's name left out and the income kept.
    train->GetTrainElement()->SetDestStationID(12);
    CGArrivalNotice last;
    last.SetTrainID(1);
    last.SetStationIndex(2);
    last.SetGold(5);
    Reply(last);
    ASSERT_EQ(Toasts().size(), 1u);
    EXPECT_EQ(Toasts()[0]->title, "和谐号火车已经到达车站");
    EXPECT_EQ(Toasts()[0]->body, "收入5金币");
}

TEST_F(StartTrainTest, ArriveAtOnceCostsPointsAboveLevel40) {
    TrainPlan_t running;
    running.id = 2;
    running.src = 1;
    running.dest = 2;
    SendTrains({running});
    TrainData* other = player->GetTrainDataByID(2);
    other->SetTransferStationArray({1, 2});
    // The price depends on the journey, so the route and an hour of travel are filled in before it
    // is worked out.
    other->GetTrainElement()->SetDepartTm(static_cast<double>(player->GetSvrTm()));
    other->GetTrainElement()->SetArriveTm(static_cast<double>(player->GetSvrTm() + 3600000));
    const int64_t price = Func::GetTrainAccToken(other);
    ASSERT_GT(price, 0);
    ASSERT_EQ(Func::GetTrainAccToken(train), 0) << "the current train stands: free";
    struct Case {
        int level, points;
        bool sent;
    };
    // At level 41 one point short of the price fails and the exact price passes. At level 40 the
    // same train arrives at once with no points at all.
    for (const Case& c : {Case{41, static_cast<int>(price) - 1, false}, Case{41, static_cast<int>(price), true},
                          Case{40, 0, true}}) {
        SCOPED_TRACE(c.level * 1000 + c.points);
        Info()->SetLevel(static_cast<short>(c.level));
        Info()->SetToken(c.points);
        const int buyShows = panel->GetBuyGoldPanel()->GetShowCount();
        player->ReqDirectArrival(2);
        std::vector<Sent_t> out = Sent();
        if (!c.sent) {
            EXPECT_TRUE(out.empty());
            EXPECT_TRUE(panel->GetBuyGoldPanel()->GetShowCount() == buyShows + 1 &&
                        panel->GetBuyGoldPanel()->GetShownType() == BG_PANEL_TYPE_TOKEN);
            continue;
        }
        auto req = Decode<CGDirectArrivalReq>(out, CG_DIRECT_ARRIVAL_REQ);
        ASSERT_NE(req, nullptr);
        EXPECT_EQ(req->GetTrainID(), 2);
        CGDirectArrivalRes done;
        Reply(done);
        EXPECT_TRUE(Shows("加速成功！"));
        // A successful answer also makes the train that was hurried along the current one,
        // although train 1 was current before.
        EXPECT_EQ(player->GetTrainData(), other);
        box()->SetShow(false, true);
    }
}

TEST_F(StartTrainTest, DuringTheTutorialRepliesCloseTheSendersWaitBox) {
    // The tutorial answers inside the send, before a goods-list or
    // direct-arrival sender registers: such a reply closes the wait box only.
    Info()->SetIsPassGuide(0);
    for (int kind = 0; kind < 2; ++kind) {
        box()->NonClose("请稍候……");
        ASSERT_EQ(box()->GetStack().size(), 1u);
        if (kind == 0) {
            CGGoodsListRes res;
            res.SetRefreshStatus(1);
            // The handler is called directly, with no request before it, to play an answer that
            // arrives before its sender is registered.
            player->SetGoodsList(&res);
        } else {
            CGDirectArrivalRes res;
            player->OnMsgDirectArrivalRes(&res);
        }
        EXPECT_TRUE(box()->GetStack().empty()) << kind;
    }
    // The departure answer departs the current train from the current station.
    box()->NonClose("请稍候……");
    // The departure answer takes the destination from the player, so it is set by hand where a
    // drawn route would have done it.
    player->SetCurDestStationData(Station(2));
    CGStartTrainsRes ok;
    player->ResStartTrain(&ok);
    EXPECT_TRUE(box()->GetStack().empty());
    EXPECT_EQ(train->GetTrainElement()->GetDestStationID(), 2);
    EXPECT_TRUE(Station(1)->GetTrainVec().empty());
    // After the tutorial a reply nobody waits for leaves the boxes alone.
    Info()->SetIsPassGuide(1);
    box()->NonClose("请稍候……");
    CGGoodsListRes late;
    player->SetGoodsList(&late);
    player->ResStartTrain(&ok);
    // The one box left is the wait box opened just above. It belongs to some other request, so
    // neither late answer may close it.
    EXPECT_EQ(box()->GetStack().size(), 1u);
}

TEST_F(StartTrainTest, PowerNoticesSetThePower) {
    CGPowerChangeNotice notice;
    notice.SetTrainID(1);
    notice.SetPower(77);
    Reply(notice);
    EXPECT_EQ(train->GetTrainElement()->GetTrainPower(), 77);
    EXPECT_TRUE(hud->WasCalled("ShowCurTrain(1)"));
    // No train has id 99. Nothing is checked afterwards: the handler only has to come back without
    // using a train it did not find.
    notice.SetTrainID(99);
    Reply(notice);
}

}  // namespace
