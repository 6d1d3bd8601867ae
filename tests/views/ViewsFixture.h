#pragma once
// The station and running views on the screen test kit: a player past the
// tutorial with stations of every class, train types with positions for
// their pictures, goods of every kind, pictures for the bodies and
// carriages, and a few figure animations. Frames are 1/33 s; the clock
// moves with them; the random source is seeded per test.
#include <string>
#include <vector>

#include "ScreenTest.h"

class GameSceneLayer;
class GoodsData;
class RunScene;
class SceneStation;
class SceneStationGoods;
class SceneStationPlatform;
class StationData;
class TrainData;

namespace viewstest {

// Stations: 1 北京 class 1, 2 天津 class 2, 3 上海 class 3, 4 广州 class 4,
// 5 东京 class 1 foreign (flag "jp"), 7 首尔 class 4 foreign (flag "kr"),
// 9 无级 class 7 (no dressing), 11..14 more class-2 destinations.
// Train types: 10 (3 seats, 2 cargo places, carriages of 1 + 1 places,
// speed 160, picture 400 x 100), 11 (speed 80, gem price 5), 12 (driver
// seat hidden), 13 (picture 1400 x 100, carriages 300 x 100), 58, 100.
// Goods: 1 passengers, 2 cargo, 3 green passengers, 4 event passengers
// (alliance goods), 5 award box, 6 award prestige, 7 award passengers,
// 8 event cargo.
class ViewsFixture : public testkit::ScreenTest {
protected:
    void WriteTables() override;
    void SetUp() override;
    void TearDown() override;

    GameSceneLayer* Scenes() const;
    SceneStation* StationView() const;
    SceneStationPlatform* Platform() const;
    RunScene* RunView() const;

    // Owned stations (a station list notice).
    void Own(const std::vector<int>& stations);
    // A train of the type standing at the station, in service.
    TrainData* AddTrain(int bagId, int type, int station, int carriages = 0);
    // The goods list of the current station as the server answers it:
    // (goods id, goods type, end station) from the current station.
    struct Batch_t {
        int id;
        int type;
        int end;
        int begin = 0;  // 0: the current station
    };
    void AnswerGoods(const std::vector<Batch_t>& batches);
    // Enters the station with the train at the platform and answers the
    // goods request the platform sends.
    void Enter(int station, TrainData* train, const std::vector<Batch_t>& batches);
    int Level() const;
    void SetLevel(int level);

    // The platform figure of the goods id; null when none.
    SceneStationGoods* Figure(int goodsId) const;
    GoodsData* Batch(int goodsId) const;
    // Screen x of the figure's place.
    float ScreenX(engine::Node* item) const;
    // Screen point inside the figure's hit box.
    engine::Vec2 TapPoint(SceneStationGoods* figure) const;
    // Own-visible figures' goods ids in row order.
    std::vector<int> ShownGoods() const;
    // A running train (departed now, arriving in 10 minutes).
    TrainData* Run(TrainData* train, int dest);
};

}  // namespace viewstest
