// Trains, stations and goods batches as models: seats, mileage, income,
// loading and the same-city rule, station refresh timing, values, transit
// room and sorting, refreshed lists and arrivals.
#include <gtest/gtest.h>

#include "TrainsFixture.h"
#include "data/GamePlayer.h"
#include "data/EventData.h"
#include "data/GoodsData.h"
#include "data/StationData.h"
#include "data/TrainData.h"
#include "util/Func.h"

using datatest::TrainsFixture;

namespace {

// Builds trains and stations by hand, apart from those the player holds, so that a test can call
// their methods without any messages being exchanged.
class TrainModelTest : public TrainsFixture {
protected:
    // A train as planned, not filed.
    TrainData* MakeTrain(const TrainPlan_t& plan) {
        TrainData* t = new TrainData(Item(plan.id), Element(plan));
        // Filed at once for TearDown, which gives up the reference through release() instead of
        // deleting the train.
        owned.push_back(t);
        return t;
    }
    // Unlike MakeTrain, this does not file the result: the caller has to add the station to
    // stations, or TearDown will not delete it.
    StationData* MakeStation(int id, int level = 1) {
        CGStationListElement e;
        e.SetStationID(static_cast<short>(id));
        e.SetLevel(static_cast<short>(level));
        return new StationData(&e);
    }
    void TearDown() override {
        for (StationData* s : stations) delete s;
        for (TrainData* t : owned) t->release();
        TrainsFixture::TearDown();
    }
    std::vector<TrainData*> owned;
    std::vector<StationData*> stations;
};

TEST_F(TrainModelTest, SeatsCountCarriagesAndFullness) {
    struct Case {
        int type, carriages, persons, cargo;
    };
    // Carriages add to the seats the train starts with: type 10 goes from 30 to 90 passengers with
    // two carriages, and type 11 from 1 passenger and 2 cargo to 2 and 4 with one.
    for (const Case& c : {Case{10, 0, 30, 0}, Case{10, 2, 90, 0}, Case{11, 0, 1, 2}, Case{11, 1, 2, 4}}) {
        SCOPED_TRACE(c.type * 10 + c.carriages);
        TrainPlan_t plan;
        plan.type = c.type;
        TrainData* t = MakeTrain(plan);
        t->GetTrainElement()->SetCarriageNum(static_cast<unsigned char>(c.carriages));
        EXPECT_EQ(t->getPersonSit(), c.persons);
        EXPECT_EQ(t->getCargoSit(), c.cargo);
        // With no cargo seats at all the cargo side counts as full even when nothing is loaded.
        // The train as a whole is not full, because its passenger seats are free.
        EXPECT_EQ(t->IsCargoFullLoad(), c.cargo == 0);
        EXPECT_FALSE(t->IsFullLoad());
    }
}

TEST_F(TrainModelTest, MileageTruncatesAfterEachLeg) {
    // The leg from 1 to 2 is looked up under "2_1", with the larger station id first.
    Func::sm_mapStationDistance["2_1"] = 100.6;
    Func::sm_mapStationDistance["3_2"] = 100.6;
    Func::sm_mapStationDistance["4_3"] = 100.6;
    TrainData* t = MakeTrain({});
    t->SetTransferStationArray({1, 2, 3, 4});
    // Each leg of 100.6 counts as 100, which makes 300. Adding first and truncating once would
    // give 301.
    EXPECT_EQ(t->GetTotalMil(), 300);
    t->SetTransferStationArray({1});
    EXPECT_EQ(t->GetTotalMil(), 0);
}

TEST_F(TrainModelTest, AMissingTypeOrLevelRowGivesZeroEverywhere) {
    TrainPlan_t plan;
    // No row exists for type 99, so every value taken from the type has to fall back to 0 instead
    // of reading through a null row.
    plan.type = 99;
    TrainData* t = MakeTrain(plan);
    t->SetTransferStationArray({1, 2});
    EXPECT_EQ(t->GetTrainSpeed(), 0);
    EXPECT_EQ(t->GetTrainRange(), 0);
    EXPECT_EQ(t->GetTrainPower(), 0);
    EXPECT_EQ(t->getPersonSit(), 0);
    EXPECT_EQ(t->getTrainComfort(), 0);
    EXPECT_EQ(t->RunCost(), 0);
    EXPECT_EQ(t->IncomeThisDepartToStation(2), 0);
    TrainData* noLevel = MakeTrain({});
    noLevel->GetTrainElement()->SetSpeedLevel(9);
    noLevel->SetStlbS(nullptr);
    EXPECT_EQ(noLevel->GetTrainSpeedLv(), 0);
    // A train with neither item nor element must also answer with zeros, and loading a null batch
    // is refused with 0.
    TrainData* bare = new TrainData(nullptr, nullptr);
    owned.push_back(bare);
    EXPECT_EQ(bare->GetTrainWeight(), 0);
    EXPECT_EQ(bare->GetIncomeThisDepart(), 0);
    EXPECT_FALSE(bare->IsRunning());
    EXPECT_EQ(bare->LoadGoods(nullptr), 0);
}

TEST_F(TrainModelTest, IncomeOfADeparture) {
    // Two batches 1 -> 2 (500 + 50 each) and one 1 -> 3 not on the route.
    TrainData* t = MakeTrain({});
    t->SetTransferStationArray({1, 2});
    GoodsData* a = Batch(1, 1, 1, 2);
    GoodsData* b = Batch(2, 1, 1, 2);
    GoodsData* c = Batch(3, 1, 1, 3);
    GoodsData* award = Batch(4, 5, 1, 2);  // an award batch pays nothing
    // Loading does not look at the route: the batch for station 3 gets a seat although the train
    // does not go there. It is simply left out of the income at station 2.
    for (GoodsData* g : {a, b, c, award}) ASSERT_EQ(t->LoadGoods(g), 1);
    // Two batches at 550 each make 1100. The award batch goes to station 2 as well but adds
    // nothing.
    EXPECT_EQ(t->IncomeThisDepartToStation(2), 1100) << "without evolution the comfort is ignored";
    t->GetTrainElement()->SetGroupNum(1);
    EXPECT_EQ(t->IncomeThisDepartToStation(2), 2200);
    // The group is taken away again so that the next figure shows the effect of evolution alone,
    // about 1100 x 1.06 = 1166.
    t->GetTrainElement()->SetGroupNum(0);
    t->GetTrainElement()->SetJinHuaLv(1);
    // m = 1^1.02 / 100 + 1 + 500 / 10000
    EXPECT_EQ(t->IncomeThisDepartToStation(2), static_cast<int64_t>(1100 * (0.01 + 1 + 0.05)));
    // A captain run over a short distance loses money.
    t->GetTrainElement()->SetCaptainID(5);
    t->GetTrainElement()->SetIsCapSend(1);
    // The distance of the captain run is measured from the source station. No batch aboard goes to
    // station 4, so the sign of the result comes from the run itself: 200 km gains and 10 km
    // loses.
    t->GetTrainElement()->SetSrcStationID(1);
    EXPECT_GT(t->IncomeThisDepartToStation(4), 0) << "200 km pays";
    Func::sm_mapStationDistance["4_1"] = 10;
    EXPECT_LT(t->IncomeThisDepartToStation(4), 0);
}

TEST_F(TrainModelTest, LoadingRefusesWhatIsAboardOrHasNoSeat) {
    TrainPlan_t plan;
    plan.type = 11;  // 1 passenger, 2 cargo
    TrainData* t = MakeTrain(plan);
    GoodsData* p1 = Batch(1, 1, 1, 2);
    GoodsData* again = Batch(1, 1, 1, 2);  // another object with the same id
    GoodsData* p2 = Batch(2, 1, 1, 2);
    GoodsData* c1 = Batch(3, 2, 1, 2);
    EXPECT_EQ(t->LoadGoods(p1), 1);
    EXPECT_EQ(t->LoadGoods(p1), 0) << "already loaded";
    EXPECT_EQ(t->LoadGoods(again), 0) << "its id is aboard";
    // A cargo seat is still free, but passengers and cargo are counted apart and neither can use
    // the other's seats.
    EXPECT_EQ(t->LoadGoods(p2), 0) << "no passenger seat left";
    EXPECT_EQ(t->LoadGoods(c1), 1);
    EXPECT_EQ(t->GetCurPerson(), 1);
    EXPECT_EQ(t->GetCurCargo(), 1);
    EXPECT_FALSE(again->GetLoaded());
    // Loading refuses by id, but unloading needs the very object: this one shares id 1 with the
    // batch aboard and still takes nothing off.
    t->UnloadGoods(again);
    EXPECT_EQ(t->GetCurPerson(), 1) << "a batch that is not aboard unloads nothing";
    t->UnloadGoods(p1);
    EXPECT_EQ(t->GetCurPerson(), 0);
    EXPECT_FALSE(p1->GetLoaded());
    EXPECT_EQ(p1->GetCurTrainData(), nullptr);
    // These three are not aboard, so the test deletes them. The cargo batch still is and stays
    // with the train.
    for (GoodsData* g : {p1, again, p2}) delete g;
}

TEST_F(TrainModelTest, SameCityNeedsAFullTrainAndTwoBatchesToOneStation) {
    TrainPlan_t plan;
    plan.type = 11;  // 1 passenger, 2 cargo
    TrainData* t = MakeTrain(plan);
    GoodsData* p = Batch(1, 1, 1, 2);
    GoodsData* c1 = Batch(2, 2, 1, 2);
    GoodsData* c2 = Batch(3, 2, 1, 2);
    t->LoadGoods(p);
    t->LoadGoods(c1);
    EXPECT_FALSE(t->IsSameCity()) << "not full";
    t->LoadGoods(c2);
    EXPECT_TRUE(t->IsFullLoad());
    EXPECT_TRUE(t->IsSameCity());
    // The mark is kept on the batches as well as on the train, so each load or unload has to bring
    // both up to date.
    EXPECT_TRUE(c1->GetIsSameCity());
    t->UnloadGoods(c2);
    EXPECT_FALSE(t->IsSameCity());
    EXPECT_FALSE(c1->GetIsSameCity());
    EXPECT_FALSE(c2->GetIsSameCity()) << "the unloaded batch is cleared too";
    delete c2;
    // Full, but to two stations.
    GoodsData* other = Batch(4, 2, 1, 3);
    // Two batches still go to station 2, but the one for station 3 is enough to end the same-city
    // state for the whole train.
    t->LoadGoods(other);
    EXPECT_TRUE(t->IsFullLoad());
    EXPECT_FALSE(t->IsSameCity());
}

TEST_F(TrainModelTest, StationRefreshTimingAndBatchValues) {
    StationData* s = MakeStation(1);
    stations.push_back(s);
    // Seven minutes into slot 1000. Slots start at multiples of the slot length, so the wait runs
    // to the next multiple and not for a full slot after the last refresh.
    const int64_t ten07 = 1000LL * FRESH_GOODS_TIME_SPACE + 7 * 60000;
    EXPECT_TRUE(s->CanRefresh(ten07)) << "never refreshed";
    s->Refreshed(ten07);
    const int64_t next = 1001LL * FRESH_GOODS_TIME_SPACE;
    // The boundary itself still belongs to the old slot, and a refresh is allowed one millisecond
    // later. The remaining time already starts again at a full slot there.
    EXPECT_FALSE(s->CanRefresh(next));
    EXPECT_TRUE(s->CanRefresh(next + 1));
    EXPECT_EQ(s->GetRefresRemainMs(next), FRESH_GOODS_TIME_SPACE);
    EXPECT_EQ(s->GetRefresRemainMs(ten07), FRESH_GOODS_TIME_SPACE - 7 * 60000);

    struct Case {
        double distance;
        int gold, points;
    };
    // Gold is the distance plus 50. The points round up: 1000 gold gives 2, a single gold more
    // gives 3, and even 50 gold gives 1.
    for (const Case& c : {Case{950, 1000, 2}, Case{951, 1001, 3}, Case{0, 50, 1}}) {
        Func::sm_mapStationDistance["3_1"] = c.distance;
        // The zero distance comes from a batch that starts and ends at station 1, not from the
        // table entry set above.
        GoodsData* g = Batch(1, 1, 1, c.distance == 0 ? 1 : 3);
        EXPECT_EQ(g->GetGold(), c.gold);
        EXPECT_EQ(g->GetToken(), c.points);
        delete g;
    }
}

TEST_F(TrainModelTest, TransitRoomGrowsWithTheLevel) {
    for (auto c : {std::pair<int, int>{1, 2}, {3, 12}}) {
        StationData* s = MakeStation(1, c.first);  // size value 250
        stations.push_back(s);
        EXPECT_EQ(s->GetMaxTransit(), c.second) << "level " << c.first;
    }
    // Station 55 has no row, and the answer is -1 so that it can be told apart from a station with
    // no room.
    StationData* unknown = MakeStation(55);
    stations.push_back(unknown);
    EXPECT_EQ(unknown->GetMaxTransit(), -1);
}

TEST_F(TrainModelTest, GoodsSortByStationWeightThenStationThenCargoFirst) {
    StationData* s = MakeStation(1);
    stations.push_back(s);
    CGGoodsListRes res;
    // The numbers are goods id, type, source and end station. Two batches go to station 7 and
    // three to station 12, one of them an event batch of type 4.
    std::vector<CGGoodsListElement> rows = {GoodsElement(1, 1, 1, 7),  GoodsElement(2, 1, 1, 12),
                                            GoodsElement(3, 2, 1, 12), GoodsElement(4, 2, 1, 7),
                                            GoodsElement(5, 4, 1, 12)};
    auto** list = new CGGoodsListElement*[rows.size()];
    for (size_t i = 0; i < rows.size(); ++i) list[i] = new CGGoodsListElement(rows[i]);
    res.SetPGoodsList(list);
    res.SetGoodsListLen(static_cast<int>(rows.size()));
    res.SetRefreshStatus(1);
    s->SetGoodsDataList(&res);
    std::vector<int> order;
    for (GoodsData* g : s->GetGoodsVec().GetVec()) order.push_back(g->GetGoodsID());
    ASSERT_EQ(order.size(), 5u);
    // Station 12 weighs 103 (one event batch), station 7 weighs 2.
    EXPECT_EQ(s->GetGoodsVec().GetVec()[0]->GetSameCityNum(), 103);
    EXPECT_EQ(std::vector<int>(order.begin() + 3, order.end()), (std::vector<int>{4, 1}));
    // Only the passenger batch's place is fixed within station 12. The order of the two batches
    // ahead of it is not checked.
    EXPECT_EQ(s->GetGoodsVec().GetVec()[2]->GetGoodsID(), 2) << "cargo before passengers";
}

// Batches the sort ranks equal keep one order whatever order the answer
// lists them in, so the platform does not reshuffle them on each refresh.
TEST_F(TrainModelTest, EqualBatchesKeepOneOrderAcrossRefreshes) {
    StationData* s = MakeStation(1);
    stations.push_back(s);
    // The same five ids in three orders, all of one type and bound for station 7, so weight,
    // station and kind cannot tell them apart.
    const std::vector<std::vector<int>> answers = {{5, 3, 9, 1, 7}, {1, 9, 7, 3, 5}, {9, 7, 5, 3, 1}};
    for (const std::vector<int>& ids : answers) {
        CGGoodsListRes res;
        auto** list = new CGGoodsListElement*[ids.size()];
        for (size_t i = 0; i < ids.size(); ++i) list[i] = new CGGoodsListElement(GoodsElement(ids[i], 1, 1, 7));
        res.SetPGoodsList(list);
        res.SetGoodsListLen(static_cast<int>(ids.size()));
        res.SetRefreshStatus(1);
        s->SetGoodsDataList(&res);
        std::vector<int> order;
        for (GoodsData* g : s->GetGoodsVec().GetVec()) order.push_back(g->GetGoodsID());
        // The goods id settles the tie in ascending order. A comparison that left equal batches
        // undecided could let the order of the answer show through.
        EXPECT_EQ(order, (std::vector<int>{1, 3, 5, 7, 9}));
    }
}

TEST_F(TrainModelTest, ARefreshedListReusesTheBatchesAboard) {
    StationData* s = MakeStation(1);
    stations.push_back(s);
    TrainData* t = MakeTrain({});
    // The train has to stand at the station, since a refresh looks for the batches to keep among
    // those aboard the trains there.
    s->TrainArrival(t);
    CGGoodsListRes res;
    auto** list = new CGGoodsListElement*[3];
    list[0] = new CGGoodsListElement(GoodsElement(1, 1, 1, 2));
    list[1] = new CGGoodsListElement(GoodsElement(2, 1, 4, 2));  // from another station: transit
    list[2] = new CGGoodsListElement(GoodsElement(1, 1, 1, 2));  // repeated: dropped
    res.SetPGoodsList(list);
    res.SetGoodsListLen(3);
    s->SetGoodsDataList(&res);
    // Three rows make two batches, because the second row with id 1 is dropped. Batch 2 comes from
    // station 4 and is the one counted as transit.
    ASSERT_EQ(s->GetGoodsVec().Size(), 2u);
    EXPECT_EQ(s->GetCurTransitGoodsNum(), 1);
    GoodsData* aboard = s->GetGoodsVec().Get(1);
    ASSERT_EQ(t->LoadGoods(aboard), 1);
    // The same answer is applied again with batch 1 aboard. Had a new object been made, the train
    // would still be holding the old one.
    s->SetGoodsDataList(&res);
    EXPECT_EQ(s->GetGoodsVec().Get(1), aboard) << "the same object";
    EXPECT_EQ(t->GetCurPerson(), 1);
    std::vector<GoodsData*> shown;
    s->GetShowGoodsVec(shown);
    // Being aboard does not take a batch out of the list to show while the train is still in the
    // station.
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(TrainModelTest, ArrivalLandsFinishesAndKeepsTransitBatchesAboard) {
    Func::sm_mapStationDistance["2_1"] = 1000;
    StationData* s2 = MakeStation(2);
    stations.push_back(s2);
    TrainPlan_t plan;
    plan.type = 11;
    plan.dest = 2;
    TrainData* t = MakeTrain(plan);
    t->SetTransferStationArray({1, 2});
    GoodsData* green = Batch(1, 3, 1, 2);   // ends here, green: 1050 gold = 3 points
    GoodsData* onward = Batch(2, 2, 1, 12);  // goes on
    t->LoadGoods(green);
    t->LoadGoods(onward);
    // The result is the points earned by the batches that end here, 3 for the green one. It is not
    // the gold.
    EXPECT_EQ(s2->TrainArrival(t), 3);
    EXPECT_EQ(t->GetTrainElement()->GetSrcStationID(), 2);
    EXPECT_EQ(t->GetTrainElement()->GetDestStationID(), 0);
    // The finished batch has left the train, while the cargo for station 12 stays aboard and is
    // also filed at the station as transit. One object is thus in both lists.
    ASSERT_EQ(t->GetVecLoadGoodsData().size(), 1u);
    EXPECT_EQ(t->GetVecLoadGoodsData()[0], onward);
    EXPECT_TRUE(onward->GetIsTransit());
    EXPECT_EQ(s2->GetGoodsVec().Get(2), onward);
    EXPECT_EQ(s2->GetCurTransitGoodsNum(), 1);
    EXPECT_EQ(s2->GetCurTd(), t);
    // It leaves again with the transit batch aboard.
    s2->TrainStart(t, true);
    // On departure the station gives up the batch and its transit count, but the train keeps its
    // load.
    EXPECT_FALSE(s2->GetGoodsVec().Has(2));
    EXPECT_EQ(s2->GetCurTransitGoodsNum(), 0);
    EXPECT_EQ(t->GetCurCargo(), 1);
    // A way station delivers what ends there.
    StationData* s12 = MakeStation(12);
    stations.push_back(s12);
    // Delivering the plain cargo batch frees its seat and earns no points.
    EXPECT_EQ(t->ArrivedWp(s12), 0);
    EXPECT_EQ(t->GetCurCargo(), 0);
    EXPECT_EQ(t->GetTrainElement()->GetSrcStationID(), 2) << "a way station lands nothing";
}

TEST_F(TrainModelTest, TheNextCurrentTrainHasNoSpecialPlace) {
    StationData* s = MakeStation(1);
    stations.push_back(s);
    TrainPlan_t a, b, c;
    a.id = 1;
    b.id = 2;
    b.place = 1;
    c.id = 3;
    TrainData* ta = MakeTrain(a);
    TrainData* tb = MakeTrain(b);
    TrainData* tc = MakeTrain(c);
    for (TrainData* t : {ta, tb, tc}) s->TrainArrival(t);
    // The first train to arrive becomes the current one, and later arrivals do not displace it.
    EXPECT_EQ(s->GetCurTd(), ta);
    // A null train stands for the current one, so train 1 leaves. The search for the next passes
    // over train 2, which has a place set, and takes train 3.
    s->TrainStart(nullptr, true);
    EXPECT_EQ(s->GetCurTd(), tc);
    EXPECT_EQ(s->GetTrainVec().size(), 2u);
    s->TrainStart(tc, true);
    EXPECT_EQ(s->GetCurTd(), nullptr) << "the train at a special place is not shown";
}

TEST_F(TrainModelTest, TheStationShowsItsUpgradeFirstThenItsAdvertising) {
    StationData* s = MakeStation(1);
    stations.push_back(s);
    const int64_t now = player->GetSvrTm();
    // Makes an event of the given type that ends the given number of milliseconds from now, so a
    // negative value has already ended. The test keeps ownership and gives the station a bare
    // pointer.
    auto event = [now](int type, int64_t endIn) {
        CGEventNotice* n = new CGEventNotice();
        n->SetEventTypeID(static_cast<short>(type));
        n->SetEndTime(static_cast<double>(now + endIn));
        return std::unique_ptr<EventData>(new EventData(n));
    };
    auto ad = event(1, 60000);
    auto upgrade = event(2, 60000);
    auto target = event(5, 60000);
    auto ended = event(2, -1);
    EXPECT_EQ(s->GetCurEd(), nullptr);
    s->SetCurEd(ad.get());
    EXPECT_EQ(s->GetCurEd(), ad.get());
    // Types 1 and 5 exclude each other: filing the second clears the first. An upgrade has its own
    // slot and is shown ahead of either.
    s->SetCurEd(target.get());
    EXPECT_EQ(s->GetEdAd(), nullptr) << "one advertising kind at a time";
    EXPECT_EQ(s->GetCurEd(), target.get());
    s->SetCurEd(upgrade.get());
    EXPECT_EQ(s->GetCurEd(), upgrade.get());
    // The ended event takes the place of the running upgrade in its slot. The end time is looked
    // at when the current event is asked for, so the advertising shows again.
    s->SetCurEd(ended.get());
    EXPECT_EQ(s->GetCurEd(), target.get()) << "an ended upgrade gives way";
    auto other = event(9, 60000);  // no row: not filed
    s->SetCurEd(other.get());
    // The event without a row changed nothing. The ended upgrade is still in its slot, although
    // GetCurEd no longer returns it.
    EXPECT_EQ(s->GetEdUpgrade(), ended.get());
}

}  // namespace
