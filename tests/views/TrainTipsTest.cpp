// The load card of the train at the platform as a player fills and empties
// the train: it flies in on the first batch, counts prestige, points and
// transit batches, and flies out with the last one, when the player
// leaves for the map, or when the platform shows no train.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ViewsFixture.h"
#include "data/GamePlayer.h"
#include "data/GoodsData.h"
#include "data/TrainData.h"
#include "scene/SceneStation.h"
#include "scene/SceneStationGoods.h"
#include "scene/SceneTrain.h"
#include "touch/TouchInjector.h"
#include "ui/MainPanel.h"
#include "ui/train/TrainTipsUI.h"
#include "zel/control/MyLabelTTF.h"

namespace viewstest {
namespace {

class TrainTipsTest : public ViewsFixture {
protected:
    TrainTipsUI* Card() const { return panel->getTrainTipsUI(); }
    // The figures of the batches on the train.
    std::vector<SceneStationGoods*> Aboard() const {
        std::vector<SceneStationGoods*> out;
        for (engine::Node* child : StationView()->GetSceneTrain()->GetGoodsNode()->getChildren())
            if (auto* f = dynamic_cast<SceneStationGoods*>(child)) out.push_back(f);
        return out;
    }
    std::vector<std::string> Figures() const {
        TrainTipsUI* c = Card();
        return {c->GetPersonLabel()->GetString(), c->GetCargoLabel()->GetString(), c->GetPrestigeLabel()->GetString(),
                c->GetTokenLabel()->GetString(), c->GetTransitLabel()->GetString()};
    }
};

TEST_F(TrainTipsTest, FliesInOnTheFirstBatchCountsKindsAndFliesOutWithTheLast) {
    SetLevel(5);
    TrainData* train = AddTrain(1, 10, 1);
    // 101 passengers, 102 prestige (cargo), 103 points passengers, 104
    // passengers in transit from 天津, 105 an award box (cargo).
    Enter(1, train, {{101, 1, 2}, {102, 6, 2}, {103, 7, 2}, {104, 1, 3, 2}, {105, 5, 2}});
    ASSERT_NE(Card(), nullptr);
    EXPECT_EQ(Card()->GetTrain(), train);
    EXPECT_FALSE(Card()->IsShow()) << "an empty train shows no card";

    engine::tapAt(TapPoint(Figure(101)));
    ASSERT_TRUE(train->HasLoadedGoodsID(101));
    EXPECT_TRUE(Card()->IsShow());
    EXPECT_TRUE(Card()->isVisible());
    StepFor(1.2f);
    EXPECT_EQ(Figures(), (std::vector<std::string>{"1/3", "0/2", "0", "0", "0"}));
    Screenshot("load-card-first");

    for (int id : {102, 103, 104, 105}) {
        SCOPED_TRACE(id);
        engine::tapAt(TapPoint(Figure(id)));
        ASSERT_TRUE(train->HasLoadedGoodsID(id));
    }
    StepFor(1.2f);
    EXPECT_EQ(Figures(), (std::vector<std::string>{"3/3", "2/2", "1", "1", "1"}));
    Screenshot("load-card-full");

    // Unloading all but one keeps it; the last one flies it out.
    ASSERT_EQ(Aboard().size(), 5u);
    for (size_t left = 5; left > 1; --left) {
        Aboard().front()->OnClickThis();  // each unload makes the train's figures anew
        ASSERT_EQ(Aboard().size(), left - 1);
        EXPECT_TRUE(Card()->IsShow());
    }
    EXPECT_EQ(Figures()[0], "0/3");
    Aboard().front()->OnClickThis();
    EXPECT_FALSE(Card()->IsShow());
    StepFor(1.2f);
    EXPECT_FALSE(Card()->isVisible());
    Screenshot("load-card-gone");
}

TEST_F(TrainTipsTest, LeavingOrNoTrainHidesIt) {
    SetLevel(5);
    TrainData* train = AddTrain(1, 10, 1);
    Enter(1, train, {{101, 1, 2}});
    engine::tapAt(TapPoint(Figure(101)));
    ASSERT_TRUE(Card()->IsShow());
    StationView()->ShowTrain(nullptr);
    EXPECT_EQ(Card()->GetTrain(), nullptr);
    EXPECT_FALSE(Card()->IsShow());

    StationView()->ShowTrain(train);
    EXPECT_TRUE(Card()->IsShow()) << "bound again to the loaded train";
    panel->GotoMap();
    EXPECT_FALSE(Card()->IsShow());
}

TEST_F(TrainTipsTest, ALoadThatWrapsSixteenBitsIsStillALoad) {
    TrainData* train = AddTrain(1, 10, 1);
    Enter(1, train, {{101, 1, 2}});
    GoodsData* batch = Batch(101);
    ASSERT_NE(batch, nullptr);
    for (int i = 0; i < 65536; ++i) train->DoLoadGoods(batch);
    ASSERT_EQ(train->GetCurPerson(), 65536);
    Card()->refresh();
    EXPECT_TRUE(Card()->IsShow());
    EXPECT_EQ(Card()->GetPersonLabel()->GetString(), std::string("65536/3"));
    // The copies were never boarded: the station keeps its batch.
    train->GetVecLoadGoodsData().clear();
}

}  // namespace
}  // namespace viewstest
