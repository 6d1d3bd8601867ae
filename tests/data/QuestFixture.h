#pragma once
// A player past the tutorial on a game connection to a loopback peer, with
// static quest, train and station rows for the quest, award, achievement
// and hint tests.
#include <string>
#include <vector>

#include "GameConnFixture.h"

class CGMissionListNotice;
class GamePlayer;

namespace datatest {

// Quest rows of the fixture.
enum {
    kQuestBuyStation = 4,    // normal, target 2
    kQuestBuyTrain = 29,     // normal, target 3
    kQuestCargo = 50,        // daily cargo of goods type kMissionGoods
    kQuestDailyOther = 51,   // daily, another sub type
    kQuestBossAll = 90,      // boss whose completion opens all stations
    kQuestBossOne = 91,      // boss of one province
    kQuestNoRow = 77,        // no static row
    kMissionGoods = 1001,
};

struct SentFrame {
    int id;
    std::string bytes;
};

class QuestFixture : public GameConnFixture {
protected:
    void SetUp() override;
    // The quest rows; a test's own tables go in WriteMoreTables.
    void WriteTables() override;
    virtual void WriteMoreTables() {}

    // One frame: the connection is pumped, then the scene steps.
    void Frame();
    // The server sends msg; it is handled on the next frame.
    void Reply(MsgBean& msg);
    // The frames the client sent since the last call, keep-alives left out.
    std::vector<SentFrame> Sent();
    std::vector<int> SentIds();

    // (id, progress, state) of a mission list.
    struct Mission {
        int id;
        double progress;
        int state;
    };
    static CGMissionListNotice* MissionList(const std::vector<Mission>& missions);
    void SendMissionList(const std::vector<Mission>& missions);
    void SendMissionNotice(int id, double progress, int state);

    GamePlayer* player = nullptr;
};

}  // namespace datatest
