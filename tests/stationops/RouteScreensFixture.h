#pragma once
// The saved-route and idle-run screens on the station fixture: train type
// 10 whose range is that of its level-1 row, the map's markers built, and
// helpers that file saved routes, fix leg lengths and give a train a
// driver who departs on his own.
#include <vector>

#include "OpsFixture.h"

namespace opstest {

class RouteScreensFixture : public OpsFixture {
protected:
    void SetUp() override;
    // Files the saved routes as the routes answer does.
    void Routes(const std::vector<std::pair<int, std::vector<short>>>& routes);
    // The leg between two stations is this long.
    static void Leg(int a, int b, double length);
    // A working dream driver with a deadline a minute away.
    void AutoDriver(TrainData* train, int captainId = 40);
};

}  // namespace opstest
