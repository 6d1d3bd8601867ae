#pragma once
// The driver screens on the screen test kit: driver classes 1 普通司机
// (wage 10, one skill slot of its own), 2 高级司机 (25) and 3 特级司机 (50);
// skills 1 自动发车 .. 4 运行时间 with re-roll prices 20 + 10 × slot + id;
// skill levels 1..20 whose upgrade price is 100 × level + 1; extra skill
// slots 0 and 1 at -400 and -800 points; train types 10 东风 and 11 和谐.
// Drivers are filed as the server lists them; trains as in service.
#include <string>
#include <vector>

#include "ScreenTest.h"
#include "data/GamePlayer.h"
#include "zel/net/msg/CGMsgs.h"

class CaptainData;
class CaptainGaragePanel;
class MyInput;
class TrainData;

namespace drivertest {

// A server time on 2027-01-01 (UTC+8), and a wage deadline a week after.
const int64_t kNow = 1798732800000LL;
const double kPaid = 1799337600000.0;

struct Driver_t {
    int id;
    int cls = 1;
    int work = 0;
    int train = 32767;
    std::string name = "";
    double workdt = kPaid;
    int dream = 10;
    std::vector<int> skills = {1};  // slot k holds skills[k]
    std::vector<int> levels = {1};
};

class DriversFixture : public testkit::ScreenTest {
protected:
    void SetUp() override;
    void WriteTables() override;

    CGPlayerInfoNotice* Info() const { return player()->GetPlayerInfo(); }
    // The server's captain list (bag 4).
    void SendDrivers(const std::vector<Driver_t>& drivers);
    // A train of type 10 standing at station 1 (running with a destination).
    TrainData* AddTrain(int id, bool running = false, int type = 10);
    // Opens the depot as the HUD does and lets it fly in.
    CaptainGaragePanel* OpenDepot();
    CaptainGaragePanel* Depot() const;
    // Texts of the cells of the depot's current list, page by page as shown.
    std::vector<std::string> CellTexts(int cell);
    // The box on top shows this text (its message line).
    bool BoxShows(const std::string& text) const;
    static void Type(MyInput* input, const std::string& text);
};

}  // namespace drivertest
