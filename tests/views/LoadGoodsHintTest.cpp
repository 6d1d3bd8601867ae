// The load-goods hint a newbie sees in the station: an arrow over the first
// batch of each kind that can still go aboard, and "点我上车" under the first
// arrow; the arrows follow the row as batches are loaded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ViewsFixture.h"
#include "data/GamePlayer.h"
#include "data/GoodsData.h"
#include "data/NewbieGuideMgr.h"
#include "data/TrainData.h"
#include "scene/SceneStationGoods.h"
#include "sprites/Sprite.h"
#include "touch/TouchInjector.h"
#include "ui/TitleInfoPanel.h"
#include "zel/control/MyLabelTTF.h"

namespace {

using viewstest::ViewsFixture;

class LoadGoodsHintTest : public ViewsFixture {
protected:
    engine::Node* Hint() const { return player()->GetNewbieGuideMgr()->GetHintNode(NewbieGuideMgr::HINT_LOAD_GOODS); }
    // Where the arrows stand, in the hint's order (cargo first).
    std::vector<engine::Vec2> Arrows() const {
        std::vector<engine::Vec2> out;
        if (Hint() == nullptr) return out;
        for (engine::Node* child : Hint()->getChildren())
            if (auto* s = dynamic_cast<engine::Sprite*>(child)) {
                if (dynamic_cast<MyLabelTTF*>(child) == nullptr) out.push_back(s->getPosition());
            }
        return out;
    }
    // The hint's label, null when none.
    MyLabelTTF* Label() const {
        if (Hint() == nullptr) return nullptr;
        for (engine::Node* child : Hint()->getChildren())
            if (auto* l = dynamic_cast<MyLabelTTF*>(child)) return l;
        return nullptr;
    }
    // Where an arrow over the figure stands once the row is still.
    static engine::Vec2 Over(SceneStationGoods* figure) { return engine::Vec2(figure->getPositionX() + 80.f, 80.f); }
    void Tap(int goodsId) {
        ASSERT_NE(Figure(goodsId), nullptr) << goodsId;
        engine::tapAt(TapPoint(Figure(goodsId)));
        StepFor(1.f);  // the row walks into place
    }
};

TEST_F(LoadGoodsHintTest, ArrowsPointAtTheFirstCargoAndPassengerBatches) {
    SetLevel(3);
    TrainData* train = AddTrain(1, 10, 1);
    Enter(1, train, {{101, 1, 2}, {102, 2, 2}, {103, 1, 3}, {104, 2, 3}});
    ASSERT_NE(Hint(), nullptr);
    EXPECT_EQ(Hint()->getParent(), g_pTitleInfoPanel->GetNodeNewbieGuide());
    EXPECT_EQ(Arrows(), (std::vector<engine::Vec2>{Over(Figure(102)), Over(Figure(101))}));
    ASSERT_NE(Label(), nullptr);
    EXPECT_EQ(std::string(Label()->GetString()), "点我上车");
    EXPECT_EQ(Label()->getPosition(), engine::Vec2(Over(Figure(102)).x, 39)) << "under the cargo arrow";
    for (engine::Node* child : Hint()->getChildren()) {
        if (dynamic_cast<MyLabelTTF*>(child) == nullptr) {
            EXPECT_GT(child->getNumberOfRunningActions(), 0u) << "animated";
        }
    }
    testkit::Screenshot("cargo-and-passengers");
}

TEST_F(LoadGoodsHintTest, LoadingMovesTheArrowsAndAFullHoldDropsTheCargoArrow) {
    SetLevel(3);
    TrainData* train = AddTrain(1, 10, 1);  // 3 seats, 2 cargo places
    // The row: cargo 102, 104, 105 and passenger 101 for 天津, then 103.
    Enter(1, train, {{101, 1, 2}, {102, 2, 2}, {104, 2, 2}, {105, 2, 2}, {103, 1, 3}});
    // The first cargo goes aboard: the arrow moves on to the next one.
    engine::tapAt(TapPoint(Figure(102)));
    ASSERT_TRUE(Figure(104)->IsFlying());
    EXPECT_EQ(Arrows()[0], engine::Vec2(Figure(104)->GetFlyToX() + 80.f, 80.f)) << "where the figure walks to";
    StepFor(1.f);
    EXPECT_EQ(train->GetCurCargo(), 1);
    EXPECT_EQ(Arrows(), (std::vector<engine::Vec2>{Over(Figure(104)), Over(Figure(101))}));
    testkit::Screenshot("one-cargo-aboard");
    // The hold is full: only the passenger arrow stays, and the label with it.
    Tap(104);
    ASSERT_EQ(train->GetCurCargo(), 2);
    EXPECT_EQ(Arrows(), (std::vector<engine::Vec2>{Over(Figure(101))}));
    ASSERT_NE(Label(), nullptr);
    EXPECT_EQ(Label()->getPosition(), engine::Vec2(Over(Figure(101)).x, 39));
    testkit::Screenshot("hold-full");
}

TEST_F(LoadGoodsHintTest, NothingToLoadLeavesTheHintEmpty) {
    struct Case {
        const char* name;
        std::vector<Batch_t> batches;
        int level;
        bool hint;
    };
    const Case cases[] = {
        {"no-batches", {}, 3, true},
        {"level-6", {{101, 1, 2}, {102, 2, 2}}, 6, false},
    };
    int bagId = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLevel(c.level);
        TrainData* train = AddTrain(++bagId, 10, 1);
        Enter(1, train, c.batches);
        EXPECT_EQ(Hint() != nullptr, c.hint);
        EXPECT_TRUE(Arrows().empty());
        EXPECT_EQ(Label(), nullptr);
        testkit::Screenshot(c.name);
    }
}

TEST_F(LoadGoodsHintTest, AFullTrainGetsNoArrowsAndUnloadingBringsThemBack) {
    SetLevel(3);
    TrainData* train = AddTrain(1, 10, 1);
    Enter(1, train, {{101, 1, 2}, {102, 1, 2}, {103, 1, 2}, {104, 1, 3}, {105, 2, 2}, {106, 2, 2}});
    for (int id : {101, 102, 103, 105, 106}) Tap(id);
    ASSERT_TRUE(train->IsFullLoad());
    ASSERT_NE(Hint(), nullptr);
    EXPECT_TRUE(Arrows().empty()) << "no room aboard";
    EXPECT_EQ(Label(), nullptr);
    testkit::Screenshot("full-train");
    // One passenger off: the arrow points at the first passenger waiting.
    ASSERT_EQ(player()->UnloadGoods(Batch(101), true), 1);
    StepFor(1.f);
    EXPECT_EQ(Arrows(), (std::vector<engine::Vec2>{Over(Figure(101))}));
    testkit::Screenshot("one-seat-free");
}

TEST_F(LoadGoodsHintTest, AFigurePutBackOnThePlatformIsPointedAtWhereItStands) {
    SetLevel(3);
    TrainData* train = AddTrain(1, 10, 1);
    Enter(1, train, {{101, 2, 2}, {102, 1, 2}, {103, 1, 2}});
    // The cargo goes aboard and the passenger behind it is taken while it
    // still walks up: it stops walking.
    engine::tapAt(TapPoint(Figure(101)));
    ASSERT_TRUE(Figure(102)->IsFlying());
    engine::tapAt(TapPoint(Figure(102)));
    ASSERT_EQ(train->GetCurPerson(), 1);
    EXPECT_FALSE(Figure(102)->IsFlying());
    StepFor(1.f);
    // Both come off again, the cargo first: the passenger is moved along
    // while aboard, then put back in the second place.
    ASSERT_EQ(player()->UnloadGoods(Batch(101), true), 1);
    StepFor(1.f);
    ASSERT_EQ(player()->UnloadGoods(Batch(102), true), 1);
    StepFor(1.f);
    ASSERT_EQ(train->GetCurCargo() + train->GetCurPerson(), 0);
    EXPECT_FALSE(Figure(102)->IsFlying());
    EXPECT_GT(Figure(102)->getPositionX(), Figure(101)->getPositionX());
    EXPECT_EQ(Figure(102)->GetCurFlyDestX(), Figure(102)->getPositionX());
    EXPECT_EQ(Arrows(), (std::vector<engine::Vec2>{Over(Figure(101)), Over(Figure(102))}));
    ASSERT_NE(Label(), nullptr);
    EXPECT_EQ(Label()->getPosition(), engine::Vec2(Over(Figure(101)).x, 39));
    testkit::Screenshot("both-back");
}

}  // namespace
