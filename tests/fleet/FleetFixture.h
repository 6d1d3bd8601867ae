#pragma once
// The screen kit with stations 1 北京, 2 天津, 3 上海, train types 10 和谐号
// (carriages allowed) and 12 复兴号 (none), and trains filed on the player.
#include <memory>
#include <vector>

#include "ScreenTest.h"
#include "data/GoodsData.h"


class TrainData;

namespace fleettest {

struct Plan {
    int id = 1;
    int type = 10;
    int src = 1;
    int dest = 0;      // not 0: running
    int place = 0;     // 1: idle-run garage
    int power = 100;
    double arrive = 0;
    bool goods = false;
    int gjWp = 0;
};

class FleetTest : public testkit::ScreenTest {
protected:
    void WriteTables() override;
    void SetUp() override;
    // Files the train on the player (the player owns it).
    TrainData* Add(const Plan& plan);
    // The saved routes answer: route id -> station ids.
    void ReplyRoutes(const std::vector<std::pair<int, std::vector<int>>>& routes);
    void SetCapacity(int n);
    // Loaded batches: the trains hold them, the test owns them.
    std::vector<std::unique_ptr<GoodsData>> batches;
};

}  // namespace fleettest
