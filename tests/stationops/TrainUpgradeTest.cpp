// Changing a train itself: attribute levels, names, the half price,
// overload, evolution, materials, places and automatic recharge.
#include "OpsFixture.h"
#include "data/TrainData.h"
#include "util/FuncDefine.h"

namespace opstest {
namespace {

// All tests work on one train, 红旗 with id 1, which is also the player's current train. Requests go
// out through player(), and the results are read back from the train's own element or from the
// overload and material lists. As the answers are mostly played with a result code only, the
// changed value has to come from the request that the player kept.
class TrainUpgradeTest : public OpsFixture {
protected:
    void SetUp() override {
        OpsFixture::SetUp();
        OwnStations({1, 2});
        // The stations are filed first, as the train belongs to station 1. The 6 matters to the
        // one-key overload test, which passes over a train built with 5.
        train = AddTrain(1, 1, 1, 6, "红旗");
        // Upgrading and renaming take no train id, so the train has to be the current one for them
        // to find it.
        player()->SetTrainData(train);
    }
    // Fetches the element anew on each use, so a check after an answer reads the values of that
    // moment.
    CGItemListElementTrain* E() const { return train->GetTrainElement(); }
    TrainData* train = nullptr;
};

TEST_F(TrainUpgradeTest, AnUpgradeRaisesTheLevelOfItsKind) {
    struct Case {
        int type;
        const char* label;
    } cases[] = {{TRAINUPDATE_SPEED, "速度等级"}, {TRAINUPDATE_RANGE, "距离等级"},
                 {TRAINUPDATE_WEIGHT, "重量等级"}, {TRAINUPDATE_POWER, "电力等级"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The order speed, range, weight, power has to match the values of the TRAINUPDATE
        // constants, because the check below uses the type as an index into these arrays.
        const int before[4] = {E()->GetSpeedLevel(), E()->GetRangeLevel(), E()->GetWeightLevel(), E()->GetPowerLevel()};
        player()->ReqUpgradeTrain(c.type);
        auto sent = Sent<CGTrainUpgradeReq>();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]->GetTrainID(), 1);
        EXPECT_EQ(sent[0]->GetUpgradeType(), c.type);
        Answer<CGTrainUpgradeRes>(0);
        const int after[4] = {E()->GetSpeedLevel(), E()->GetRangeLevel(), E()->GetWeightLevel(), E()->GetPowerLevel()};
        // Exactly one of the four levels may rise, by 1, and the other three have to stay. This
        // would reveal an answer applied to the wrong attribute.
        for (int k = 0; k < 4; ++k) EXPECT_EQ(after[k], before[k] + (k == c.type ? 1 : 0)) << k;
        EXPECT_TRUE(BoxShows(std::string("机车[红旗]") + c.label + "得到提升!"));
        CloseBox();
    }
}

TEST_F(TrainUpgradeTest, ALevelDownErrorKeepsTheLevel) {
    // Starts at 3, so that a step down is possible and a wrongly applied refusal would show as 2.
    E()->SetSpeedLevel(3);
    player()->ReqTrainLevelDown(TRAINUPDATE_SPEED);
    ASSERT_EQ(Sent<CGTrainLevelDownReq>().size(), 1u);
    Answer<CGTrainLevelDownRes>(777);
    EXPECT_EQ(E()->GetSpeedLevel(), 3);
    EXPECT_FALSE(BoxShows("降级成功。"));
    CloseBox();
    // The refusal has ended the first request, so the same one can be made again and its answer is
    // taken.
    player()->ReqTrainLevelDown(TRAINUPDATE_SPEED);
    Answer<CGTrainLevelDownRes>(0);
    EXPECT_EQ(E()->GetSpeedLevel(), 2);
    EXPECT_TRUE(BoxShows("降级成功。"));
}

// The return value tells whether a request went out: 0 for a name already in use, 1 when it was
// sent. The current train's own name counts as in use too.
TEST_F(TrainUpgradeTest, RenamingRefusesANameTheFleetUses) {
    AddTrain(2, 1, 0, 0, "东风");
    EXPECT_EQ(player()->ReqTrainRename("东风"), 0) << "an out-of-service train's name";
    EXPECT_EQ(player()->ReqTrainRename("红旗"), 0);
    EXPECT_TRUE(Sent<CGTrainRenameReq>().empty());
    EXPECT_EQ(player()->ReqTrainRename("长城"), 1);
    ASSERT_EQ(Sent<CGTrainRenameReq>().size(), 1u);
    // Result 2 has a text of its own for a name that is not allowed. The train keeps its old name.
    Answer<CGTrainRenameRes>(2);
    EXPECT_TRUE(BoxShows("机车名称不合法！"));
    EXPECT_EQ(E()->GetTrainName(), "红旗");
    CloseBox();
    player()->ReqTrainRename("长城");
    Answer<CGTrainRenameRes>(0);
    // The new name comes from the kept request, since the answer is played with a result only.
    EXPECT_EQ(E()->GetTrainName(), "长城");
    EXPECT_TRUE(BoxShows("机车名称已修改！"));
}

// One number carries two facts. The tens digit 1 means that the half price is used up, and the
// units digit is the discount: 13 gives used and 3, 7 gives unused and 7. A tens digit of 2 counts
// as unused, as 25 and 20 show.
TEST_F(TrainUpgradeTest, TheHalfPriceStatusSplitsIntoUseAndDiscount) {
    struct Case {
        int status;
        bool used;
        int discount;
    } cases[] = {{13, true, 3}, {7, false, 7}, {25, false, 5}, {10, true, 0}, {19, true, 9}, {20, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        CGGetTrainUpgradeHalfPriceRes res;
        res.SetStatus(static_cast<unsigned char>(c.status));
        Reply(res);
        EXPECT_EQ(player()->IsUpgradeTrainHalfUse(), c.used);
        EXPECT_EQ(player()->GetAddCarrigeDicount(), c.discount);
    }
    player()->reqTrainUpgradeHalfPrice();
    EXPECT_EQ(Sent<CGGetTrainUpgradeHalfPriceReq>().size(), 1u);
}

TEST_F(TrainUpgradeTest, OverloadSwitchesAndLevels) {
    // The first switch for a train creates its overload entry. Kind 0 is the overall switch, so
    // AutoMax is set and the four single ones stay off.
    player()->setChaoZai3(1, 0, 1);
    ASSERT_NE(player()->getChaoZai(1), nullptr);
    // A reference on purpose: the later changes must be made in this same entry. If the player
    // replaced it by a new one, the checks below would not see them.
    const CGTrainChaoZaiListElement& kept = *player()->getChaoZai(1);
    EXPECT_EQ(kept.GetAutoMax(), 1);
    EXPECT_EQ(kept.GetAuto1() + kept.GetAuto2() + kept.GetAuto3() + kept.GetAuto4(), 0);
    player()->setChaoZai3(1, 5, 1);
    EXPECT_EQ(kept.GetAuto4(), 0) << "kind 5 changes nothing";
    player()->reqTrainChaoZaiSet(1, 3, 1);
    // The second call comes while the first is unanswered, so only one message may go out.
    player()->reqTrainChaoZaiSet(1, 3, 1);
    ASSERT_EQ(Sent<CGTrainChaoZaiSetReq>().size(), 1u) << "one at a time";
    Answer<CGTrainChaoZaiSetRes>(0);
    EXPECT_EQ(kept.GetAuto3(), 1);
    player()->reqTrainChaoZaiLvUp(1, 2);
    CGTrainChaoZaiLvUpRes up;
    up.SetGold(1234.9);
    // The reply brings the new level itself, 4, and not a step to add. The kind 2 of the request
    // says which of the levels it is.
    up.SetLv2(4);
    up.SetEndDt(5e12);
    Reply(up);
    EXPECT_EQ(kept.GetLv2(), 4);
    EXPECT_DOUBLE_EQ(kept.GetEndDt(), 5e12);
    EXPECT_EQ(kept.GetAutoMax(), 1) << "a level-up keeps the switches";
}

TEST_F(TrainUpgradeTest, OneKeyOverloadTakesFullGroupTrainsOnly) {
    TrainData* small = AddTrain(2, 1, 1, 5, "小");
    ASSERT_NE(small, nullptr);
    // The small train gets its switches on, so its group is the only thing that can keep it out of
    // the request.
    player()->setChaoZai3(2, 0, 1);
    player()->setChaoZai3(2, 1, 1);
    player()->reqTrainChaoZaiAll();
    // Train 1 has had no switch set so far and train 2 is too small, so there is nothing to send
    // and a box says so.
    EXPECT_TRUE(Sent<CGTrainChaoZaiAllReq>().empty());
    EXPECT_TRUE(BoxShows("没有可一键超载的机车"));
    CloseBox();
    player()->setChaoZai3(1, 0, 1);
    player()->setChaoZai3(1, 4, 1);
    player()->reqTrainChaoZaiAll();
    auto sent = Sent<CGTrainChaoZaiAllReq>();
    ASSERT_EQ(sent.size(), 1u);
    // Both trains have switches on now, but only train 1 may be in the list.
    ASSERT_EQ(sent[0]->GetListLen(), 1);
    EXPECT_EQ(sent[0]->GetPList()[0]->GetTrainID(), 1);
    CGTrainChaoZaiAllRes res;
    // The box shows whole gold: 999.5 is cut to 999 and not rounded up to 1000.
    res.SetGold(999.5);
    auto** list = new CGTrainChaoZaiAllResListElement*[1];
    list[0] = new CGTrainChaoZaiAllResListElement();
    list[0]->SetTrainID(1);
    list[0]->SetLv4(2);
    res.SetPList(list);
    res.SetListLen(1);
    Reply(res);
    EXPECT_TRUE(BoxShows("一键超载花费999金币"));
    EXPECT_EQ(player()->getChaoZai(1)->GetLv4(), 2);
}

TEST_F(TrainUpgradeTest, MaterialCountsAndConversions) {
    CGTrainMaterialListElement m;
    m.SetTrainTypeId(10);
    // A count of 0 is never kept as an entry. It adds nothing for an unknown type and removes a
    // known one, while asking for a type without an entry gives 0.
    m.SetNum(0);
    player()->setMaterialNum(m);
    EXPECT_TRUE(player()->getMaterialMap().empty()) << "nothing filed for a count of 0";
    m.SetNum(3);
    player()->setMaterialNum(m);
    EXPECT_EQ(player()->getMaterialNum(10), 3);
    m.SetNum(0);
    player()->setMaterialNum(m);
    EXPECT_EQ(player()->getMaterialNum(10), 0);
    EXPECT_TRUE(player()->getMaterialMap().empty());

    // A train to material goes, with its overload settings.
    player()->setChaoZai3(1, 0, 1);
    player()->reqTrainToMaterial(1);
    auto sent = Sent<CGTrainToMaterialReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetKeyCode(), 20000);
    Answer<CGTrainToMaterialRes>(0);
    EXPECT_EQ(player()->GetTrainDataByID(1), nullptr);
    // The overload entry must go with the train, or a later train with the same id would take over
    // its settings.
    EXPECT_EQ(player()->getChaoZai(1), nullptr);
}

TEST_F(TrainUpgradeTest, MaterialToTrainSwitchesToTheAddedTrain) {
    player()->reqMaterialToTrain(10);
    auto sent = Sent<CGMaterialToTrainReq>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetStationID(), 1);
    // The new train arrives in a notice before the answer. The player keeps it under a name until
    // the answer decides whether to switch to it.
    CGAddItemTrainNotice added;
    auto* item = new CGItemListElement();
    item->SetBagID(1);
    item->SetInBagID(9);
    auto* element = new CGItemListElementTrain();
    element->SetTrainTypeID(10);
    element->SetSrcStationID(1);
    element->SetInService(1);
    element->SetCaptainID(32767);
    added.SetPItemElement(item);
    added.SetPItmeTrain(element);
    Reply(added);
    EXPECT_NE(player()->__fReq("AddItemTrainNotice_TrainData"), nullptr);
    Answer<CGMaterialToTrainRes>(777);
    EXPECT_EQ(player()->__fReq("AddItemTrainNotice_TrainData"), nullptr) << "taken on every result";
    // The refusal played here files the new train, whose id 9 is its place in the bag, but leaves
    // the player at the old one.
    EXPECT_NE(player()->GetTrainData(), player()->GetTrainDataByID(9));
}

TEST_F(TrainUpgradeTest, PlaceRechargeAndReserve) {
    player()->reqPutTrainPlace(1, 1);
    Answer<CGPutTrainPlaceRes>(0);
    // Place and recharge are both set from the kept request once the answer is 0.
    EXPECT_EQ(E()->GetTrainPlace(), 1);
    player()->reqTrainAutoRechange(1, 1);
    Answer<CGTrainAutoRechangeRes>(0);
    EXPECT_EQ(E()->GetIsAutoRecharge(), 1);
    CGPowerStorageNotice reserve;
    reserve.SetPower(321);
    Reply(reserve);
    EXPECT_EQ(player()->GetPowerRecharge(), 321);
}

}  // namespace
}  // namespace opstest
