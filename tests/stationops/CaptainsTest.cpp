// Captains: skills and their bonus, the lists, appointing, routes and the
// automatic departure, the stop notice and the half prices.
#include "OpsFixture.h"
#include "UtilTestSupport.h"
#include "data/CaptainData.h"
#include "data/StationData.h"
#include "data/TrainData.h"
#include "util/FuncDefine.h"

namespace opstest {
namespace {

// Feeds server packets to the player object and checks both the captain state that results and the
// requests the player sends. SetUp writes small skill and captain tables and loads them, and
// SendCaptains then builds the captain list packet from short Cap_t rows. Tests of a request
// follow the order call, Sent, Answer, then a look at the state, because the change is expected
// once the server has answered. Notices such as an arrival are passed in with Reply and need no
// request before them.
class CaptainsTest : public OpsFixture {
protected:
    // The base fixture is prepared first, and LoadStatic() comes last so that it reads both files
    // written here. A row key such as 2001 means skill 2 at level 1, with 250 as its value.
    void SetUp() override {
        OpsFixture::SetUp();
        // Skill levels: skill * 1000 + level -> column 2.
        root.Write("static_data/StaticCaptainSkillLevel.js",
                   utiltest::Table({utiltest::Row({{0, "2001"}, {1, "\"d1\""}, {2, "250"}}),
                                    utiltest::Row({{0, "2002"}, {1, "\"d2\""}, {2, "900"}}),
                                    utiltest::Row({{0, "3001"}, {1, "\"p1\""}, {2, "100"}})}));
        root.Write("static_data/StaticCaptain.js", utiltest::Table({utiltest::Row({{0, "1"}, {1, "\"司机\""}})}));
        root.LoadStatic();
    }
    // slots and levels run in parallel: levels[i] is the level of the skill in slots[i], and a
    // slot of 0 is empty. The numbers are cast to short when sent, so they must fit that range.
    struct Cap_t {
        int id;
        int train;
        int work;
        int slots[5];
        int levels[5];
        std::string name;
    };
    // The server's captain list (bag 4).
    void SendCaptains(const std::vector<Cap_t>& caps) {
        // The packet carries two arrays, general items and captain records. The captain's id is
        // set just on the item, as its in-bag id, so the two belong together by index alone and
        // must be filled in the same order and length.
        CGItemListRes res;
        res.SetPacketType(4);
        auto** items = new CGItemListElement*[caps.size()];
        auto** recs = new CGItemListElementCaptain*[caps.size()];
        for (size_t i = 0; i < caps.size(); ++i) {
            items[i] = new CGItemListElement();
            items[i]->SetBagID(4);
            items[i]->SetInBagID(static_cast<short>(caps[i].id));
            recs[i] = new CGItemListElementCaptain();
            // Type 1 is the one captain row that SetUp writes.
            recs[i]->SetCaptainTypeID(1);
            recs[i]->SetTrainID(static_cast<short>(caps[i].train));
            recs[i]->SetIsWork(static_cast<short>(caps[i].work));
            recs[i]->SetName(caps[i].name);
            const int* s = caps[i].slots;
            const int* l = caps[i].levels;
            recs[i]->SetSlot0(static_cast<short>(s[0]));
            recs[i]->SetSlot1(static_cast<short>(s[1]));
            recs[i]->SetSlot2(static_cast<short>(s[2]));
            recs[i]->SetSlot3(static_cast<short>(s[3]));
            recs[i]->SetSlot4(static_cast<short>(s[4]));
            recs[i]->SetLevle0(static_cast<short>(l[0]));
            recs[i]->SetLevle1(static_cast<short>(l[1]));
            recs[i]->SetLevle2(static_cast<short>(l[2]));
            recs[i]->SetLevle3(static_cast<short>(l[3]));
            recs[i]->SetLevle4(static_cast<short>(l[4]));
        }
        res.SetPItemList(items);
        res.SetItemListLen(static_cast<int>(caps.size()));
        res.SetPItemListCaptain(recs);
        res.SetItemListCaptainLen(static_cast<int>(caps.size()));
        Reply(res);
    }
};

// Covers the way from slots to skills to bonus, then a second list for a captain that is already
// known.
TEST_F(CaptainsTest, SkillsOfTheSlotsAndTheirBonus) {
    SendCaptains({{7, 32767, 1, {2, 0, 0, 3, 0}, {1, 0, 0, 1, 0}, "甲"},
                  {8, 32767, 0, {0, 2, 2, 0, 0}, {0, 2, 1, 0, 0}, "乙"}});
    CaptainData* a = player()->getCaptainDataByCapID(7);
    ASSERT_NE(a, nullptr);
    const std::vector<SkillData*>& skills = a->getSkillVec();
    // Empty slots produce no skill, so the position in this list is not the slot number: the
    // second entry comes from slot 3.
    ASSERT_EQ(skills.size(), 2u);
    EXPECT_EQ(skills[0]->GetSlotIndex(), 0);
    EXPECT_EQ(skills[1]->GetSlotIndex(), 3);
    EXPECT_EQ(skills[1]->GetSkillID(), CaptainSkillIndex_Power);
    EXPECT_EQ(skills[0]->GetCaptainData(), a);
    // The division is a whole-number one, so 250 gives 2 and the rest is lost.
    EXPECT_EQ(a->getMut(CaptainSkillIndex_Distance), 2) << "250 / 100";
    EXPECT_EQ(a->getMut(CaptainSkillIndex_RunTime), 0);
    CaptainData* b = player()->getCaptainDataByCapID(8);
    ASSERT_NE(b, nullptr);
    // Captain 8 has skill 2 twice, level 2 in slot 1 and level 1 in slot 2. The first match
    // counts: 900 / 100 = 9. The other slot would give 2, and a sum 11.
    EXPECT_EQ(b->getMut(CaptainSkillIndex_Distance), 9) << "the lower slot's level 2";
    EXPECT_EQ(player()->getCapWorkVec(), (std::vector<CaptainData*>{a}));
    EXPECT_EQ(player()->getCapWorkFree(), (std::vector<CaptainData*>{b}));
    // A second list rebuilds the known driver in place.
    SendCaptains({{7, 1, 1, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, "甲"}});
    // The address must stay the same, because other code may hold the pointer; the skills are
    // rebuilt, so the old ones are gone.
    EXPECT_EQ(player()->getCaptainDataByCapID(7), a);
    EXPECT_TRUE(a->getSkillVec().empty());
    EXPECT_EQ(player()->GetCaptainDataByTrainID(1), a);
    // Captain 8 is missing from the second list and still counts: a list updates the captains it
    // names and does not remove the others.
    EXPECT_EQ(player()->getCaptainNum(), 2);
}

// One status byte carries both offers: 3 means both, 1 the upgrade, 2 and 4 the slot, 0 none. The
// cases share one player, so a status must also switch an offer off again, as 2 does with the
// upgrade after 3.
TEST_F(CaptainsTest, HalfPriceStatuses) {
    struct Case {
        int status;
        bool upgrade, slot;
    } cases[] = {{3, true, true}, {2, false, true}, {4, false, true}, {1, true, false}, {0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        CGGetCaptainHalfPriceRes res;
        res.SetStatus(static_cast<unsigned char>(c.status));
        Reply(res);
        EXPECT_EQ(player()->IsCapSkillUpgradeHalf(), c.upgrade);
        EXPECT_EQ(player()->IsCapAddSkillHalf(), c.slot);
    }
}

// The train stands at 12, the last station of the saved route 5, 9, 12. The route is therefore run
// in reverse and the station it stands at is left out, which leaves 9 and then 5, with 5 as the
// destination.
TEST_F(CaptainsTest, ASavedRouteRunsBackwardFromItsLastStation) {
    OwnStations({12, 5, 9});
    TrainData* train = AddTrain(1, 12);
    player()->SetTrainData(train);
    SendCaptains({{7, 1, 1, {1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, "甲"}});
    WayPointData& route = player()->GetWayPoints()[3];
    route.setWpid(3);
    route.getVec() = {5, 9, 12};
    // An unknown route id must send nothing, or the count of one request below would be wrong.
    player()->CapSetWPReq(4);
    EXPECT_TRUE(Sent<CGCapSetWPReq>().empty()) << "no such route";
    player()->CapSetWPReq(3);
    auto sent = Sent<CGCapSetWPReq>();
    ASSERT_EQ(sent.size(), 1u);
    // The call names just the route; the captain comes from the selected train, which SendCaptains
    // gave to captain 7.
    EXPECT_EQ(sent[0]->GetCaptainID(), 7);
    ASSERT_EQ(sent[0]->GetListLen(), 2);
    EXPECT_EQ(sent[0]->GetPList()[0]->GetStationID(), 9);
    EXPECT_EQ(sent[0]->GetPList()[1]->GetStationID(), 5);
    ASSERT_NE(player()->GetCurDestStationData(), nullptr);
    EXPECT_EQ(player()->GetCurDestStationData()->GetStationID(), 5);
    EXPECT_EQ(train->GetTransferStationArray(), (std::vector<int>{9, 5}));
    Answer<CGCapSetWPRes>(0);
}

TEST_F(CaptainsTest, TheStopNoticeClearsTheRoute) {
    SendCaptains({{7, 32767, 1, {1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, "甲"}});
    CaptainData* c = player()->getCaptainDataByCapID(7);
    // Gives the captain a route first, since the notice could not be seen to clear an empty one.
    c->getCwe() = {1, 2};
    CGCapStopAutoSendNotice stop;
    stop.SetCapID(7);
    Reply(stop);
    EXPECT_TRUE(c->getCwe().empty());
    // The send time moves to the same far value that the next test calls kFar, and not to 0.
    EXPECT_DOUBLE_EQ(c->getIec()->GetSendDt(), 253402271999000.0);
    CGCapStopAutoSendNotice unknown;
    unknown.SetCapID(99);
    Reply(unknown);  // changes nothing
}

// The first case meets every condition: at work, at least two stops, work time not yet over, and
// the auto-send skill. The others each take one of these away, and the last has a dream type of 3
// that does not match the train's 10.
TEST_F(CaptainsTest, AnArrivalThatMayAutoSendSetsTheSendTime) {
    struct Case {
        const char* name;
        int work;
        int slot0;
        int dream;  // the dream train type (the train is a 10)
        std::vector<int> route;
        double workEnd;
        bool sets;
    };
    const double kFar = 253402271999000.0;
    const Case cases[] = {
        {"auto-send skill", 1, CaptainSkillIndex_AutoSend, 0, {1, 2}, kFar, true},
        {"off work", 0, CaptainSkillIndex_AutoSend, 0, {1, 2}, kFar, false},
        {"one stop", 1, CaptainSkillIndex_AutoSend, 0, {1}, kFar, false},
        {"work time over", 1, CaptainSkillIndex_AutoSend, 0, {1, 2}, 1.0, false},
        {"neither skill nor dream", 1, 0, 3, {1, 2}, kFar, false},
    };
    OwnStations({1, 2});
    TrainData* train = AddTrain(1, 1);
    // The notice names the train, not the captain, so the train has to carry the captain's id.
    train->GetTrainElement()->SetCaptainID(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SendCaptains({{7, 1, c.work, {c.slot0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, "甲"}});
        CaptainData* captain = player()->getCaptainDataByCapID(7);
        ASSERT_NE(captain, nullptr);
        captain->getIec()->SetDream(static_cast<unsigned short>(c.dream));
        captain->getIec()->SetWorkdt(c.workEnd);
        // A marker no arrival would set, so an untouched send time can be told from a new one.
        captain->getIec()->SetSendDt(-1);
        captain->getCwe() = c.route;
        // Sets the train running again for each case, so that no case depends on what the arrival
        // before it left behind.
        train->GetTrainElement()->SetDestStationID(2);
        ASSERT_TRUE(train->IsRunning());
        // The clock may move on during the call, so the server time is read before and after it.
        // The send time is the arrival time plus 1 and must lie between before + 1 and after + 1.
        const int64_t before = player()->GetSvrTm();
        CGArrivalNotice arrival;
        arrival.SetTrainID(1);
        arrival.SetStationIndex(0);  // no way stations: the destination
        Reply(arrival);
        const int64_t after = player()->GetSvrTm();
        const double sendDt = captain->getIec()->GetSendDt();
        if (c.sets) {
            EXPECT_GE(sendDt, static_cast<double>(before + 1));
            EXPECT_LE(sendDt, static_cast<double>(after + 1));
        } else {
            EXPECT_DOUBLE_EQ(sendDt, -1.0);
        }
    }
}

TEST_F(CaptainsTest, AppointSellAndRename) {
    SendCaptains({{7, 32767, 0, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, "甲"},
                  {8, 32767, 0, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, "乙"}});
    player()->AppointCapReq(7, 3);
    ASSERT_EQ(Sent<CGAppointCapReq>().size(), 1u);
    Answer<CGAppointCapRes>(0);
    // The link between captain and train is checked after the answer with status 0, and the
    // dismissal below removes it in the same way.
    EXPECT_EQ(player()->GetCaptainDataByTrainID(3), player()->getCaptainDataByCapID(7));
    player()->DispointCapReq(7);
    Answer<CGDispointCapRes>(0);
    EXPECT_EQ(player()->GetCaptainDataByTrainID(3), nullptr);
    (void)player()->getCapWorkFree();
    // Captain 8 already has this name, so the rename returns 0; the unused name returns 1 and goes
    // on to the server's answer.
    EXPECT_EQ(player()->ReqCaptainRename("乙", 7), 0);
    EXPECT_EQ(player()->ReqCaptainRename("丙", 7), 1);
    Answer<CGCaptainRenameRes>(0);
    EXPECT_EQ(player()->getCaptainDataByCapID(7)->getIec()->GetName(), "丙");
    CloseBox();
    player()->CapSoldReq(8);
    auto sold = Sent<CGCapSoldReq>();
    ASSERT_EQ(sold.size(), 1u);
    EXPECT_EQ(sold[0]->GetKeyCode(), 20000);
    Answer<CGCapSoldRes>(0);
    // A sold captain is removed from the player, so pointers to captain 8 must not be used past
    // the answer.
    EXPECT_EQ(player()->getCaptainDataByCapID(8), nullptr);
}

}  // namespace
}  // namespace opstest
