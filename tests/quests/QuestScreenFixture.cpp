/*
 * Fills the shared test world with static rows, then hands the quest, event and welfare tests
 * small helpers that play the server: each builds a notice from plain values and feeds it in
 * through Reply. The tables are linked by number, so award groups, trains and parts must keep
 * their ids across the rows. The screen kit's own set-up runs before the player data is touched,
 * and the messages sent until then are dropped.
 */
#include "QuestScreenFixture.h"

#include "data/GamePlayer.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMsgBox.h"

using utiltest::Row;
using utiltest::Table;

namespace queststest {

// A row maps column numbers to literal text, so strings carry their own quotes and unlisted
// columns are left out. An award group is the set of rows sharing column 0: group 400 has two
// rows, for trains 7 and 8, which the event shop turns into two entries. Subclasses call this
// first and then add their own tables.
void QuestScreenTest::WriteTables() {
    root.Write("static_data/StaticQuest.js",
               Table({Row({{0, "4"}, {1, "4"}, {2, "3"}, {3, "\"开车站\""}, {4, "\"开五个车站\""}, {5, "5"}, {16, "100"}}),
                      Row({{0, "5"}, {1, "4"}, {2, "4"}, {3, "\"赚钱\""}, {4, "\"赚一笔\""}, {5, "1234567"}, {16, "100"}}),
                      Row({{0, "1001"}, {1, "1"}, {2, "6"}, {3, "\"运煤\""}, {4, "\"运两次煤\""}, {5, "2"}, {16, "200"}}),
                      Row({{0, "1002"}, {1, "1"}, {2, "0"}, {3, "\"拜访\""}, {4, "\"拜访三次\""}, {5, "3"}, {16, "200"}}),
                      Row({{0, "6001"}, {1, "4"}, {2, "8"}, {3, "\"打Boss\""}, {4, "\"战胜Boss\""}, {5, "100"}, {16, "100"}})}));
    root.Write("static_data/StaticAward.js",
               Table({Row({{0, "100"}, {1, "7"}, {2, "0"}, {6, "500"}}), Row({{0, "100"}, {1, "8"}, {2, "0"}, {6, "5"}}),
                      Row({{0, "200"}, {1, "8"}, {2, "0"}, {6, "20"}}), Row({{0, "300"}, {1, "9"}, {2, "0"}, {6, "30"}}),
                      Row({{0, "400"}, {1, "1"}, {2, "7"}, {6, "1"}}), Row({{0, "400"}, {1, "1"}, {2, "8"}, {6, "1"}}),
                      Row({{0, "401"}, {1, "3"}, {2, "11"}, {6, "1"}}), Row({{0, "402"}, {1, "7"}, {2, "0"}, {6, "9"}})}));
    root.Write("static_data/StaticTrain.js",
               Table({Row({{0, "7"}, {1, "\"和谐号\""}, {3, "2"}, {4, "1"}, {6, "300"}, {7, "200"}, {8, "50"}, {9, "80"},
                           {10, "2"}, {11, "3"}, {12, "\"h\""}, {13, "\"c\""}, {38, "0"}}),
                      Row({{0, "8"}, {1, "\"东风号\""}, {3, "2"}, {4, "1"}, {6, "200"}, {7, "150"}, {8, "40"}, {9, "60"},
                           {10, "1"}, {11, "1"}, {12, "\"h\""}, {13, "\"c\""}, {38, "0"}})}));
    root.Write("static_data/StaticPart.js", Table({Row({{0, "11"}, {1, "\"和谐车头\""}, {2, "1"}, {3, "7"}})}));
    root.Write("static_data/StaticCaptain.js", Table({Row({{0, "3"}, {1, "\"老司机\""}})}));
    root.Write("static_data/StaticProvinceNear.js",
               Table({Row({{0, "12"}, {1, "\"河北\""}, {2, "640"}, {3, "480"}, {13, "0"}}),
                      Row({{0, "13"}, {1, "\"山西\""}, {2, "500"}, {3, "400"}, {13, "1"}})}));
}

void QuestScreenTest::SetUp() {
    testkit::ScreenTest::SetUp();
    if (CGPlayerInfoNotice* info = player()->GetPlayerInfo()) info->SetDailyQuestAward(kRoundGroup);
    (void)TakeSent();
}

void QuestScreenTest::Missions(const std::vector<Mission_t>& missions) {
    CGMissionListNotice n;
    // One slot more than needed, all null at first: an empty vector still gives a valid array, and
    // the last slot stays null.
    auto** list = new CGMissionListElement*[missions.size() + 1]();
    for (size_t i = 0; i < missions.size(); ++i) {
        list[i] = new CGMissionListElement();
        list[i]->SetMissionTypeID(static_cast<short>(missions[i].id));
        list[i]->SetProgress(missions[i].progress);
        list[i]->SetState(static_cast<short>(missions[i].state));
    }
    n.SetPMissionList(list);
    n.SetMissionListLen(static_cast<int>(missions.size()));
    Reply(n);
}

void QuestScreenTest::MissionNotice(int id, double progress, int state) {
    CGMissionNotice n;
    n.SetMissionTypeID(static_cast<short>(id));
    n.SetProgress(progress);
    n.SetState(static_cast<short>(state));
    Reply(n);
}

void QuestScreenTest::CloseBoxes() {
    // Closing one box may bring up the next, so it repeats; the limit of 20 keeps a box that
    // reopens itself from hanging the run.
    for (int i = 0; i < 20 && box()->GetShow(); ++i) box()->SetShow(false, true);
    Step();
}

// A null node, a node of another kind and a label without text all give "", so a wrong label fails
// a comparison instead of crashing.
std::string QuestScreenTest::Text(engine::Node* label) {
    auto* l = dynamic_cast<MyLabelTTF*>(label);
    return l != nullptr && l->GetString() != nullptr ? l->GetString() : "";
}

CGAwardGettedListElement* QuestScreenTest::Award(int bag, int item, int amount, int data0, int source) {
    auto* e = new CGAwardGettedListElement();
    e->SetBagId(static_cast<short>(bag));
    e->SetItemTypeId(static_cast<short>(item));
    e->SetGetNumber(amount);
    e->SetData0(data0);
    e->SetSource(static_cast<short>(source));
    return e;
}

}  // namespace queststest
