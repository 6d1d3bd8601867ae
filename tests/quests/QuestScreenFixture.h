#pragma once
// The screen kit with the static rows of the quest, award, event,
// achievement and welfare screens: a few quests of each kind, award groups,
// named trains, parts and captains, a boss province.
#include <string>
#include <vector>

#include "ScreenTest.h"
#include "zel/net/msg/CGMsgs.h"

namespace queststest {

enum {
    kQuestStations = 4,     // main line, target 5, award group 100
    kQuestMoney = 5,        // main line, target 1,234,567
    kQuestBoss = 6001,      // main line boss, target 100
    kQuestCargo = 1001,     // daily, target 2, award group 200
    kQuestVisit = 1002,     // daily, target 3
    kRoundGroup = 300,      // the player info's daily round award
    kTrainHexie = 7,        // "和谐号"
    kTrainDongfeng = 8,     // "东风号"
    kPartHead = 11,         // "和谐车头", of train 7
    kCaptainOld = 3,        // "老司机"
    kBossProvince = 12,     // neighbour row, boss at (640, 480)
    kOtherProvince = 13,    // neighbour row, second group
};

struct Mission_t {
    int id;
    double progress;
    int state;
};

class QuestScreenTest : public testkit::ScreenTest {
protected:
    void WriteTables() override;
    void SetUp() override;
    void Missions(const std::vector<Mission_t>& missions);
    void MissionNotice(int id, double progress, int state);
    // Steps past a fly-in or fly-out.
    void Settle() { StepFor(1.2f); }
    void CloseBoxes();
    static std::string Text(engine::Node* label);
    // An award element as a notice carries it.
    static CGAwardGettedListElement* Award(int bag, int item, int amount, int data0 = 0, int source = 2);
};

}  // namespace queststest
