/*
 * Puts a player on a loopback game connection and carries messages both ways for the tests. SetUp
 * connects, throws away the login request and installs the player as the global one. A server
 * message goes out through Reply, which also runs one frame, so its effects can be checked as soon
 * as it returns. Sent splits what the client wrote into frames and drains the peer, so a batch can
 * be read once, as frames or as ids. The mission helpers build a list or a single notice and pass
 * it to Reply.
 */
#include "QuestFixture.h"

#include "data/GamePlayer.h"
#include "data/QuestDefine.h"
#include "data/SocketGame.h"
#include "scene/ChinaMap.h"
#include "zel/net/SysMsgDefine.h"
#include "zel/net/msg/CGMsgs.h"

namespace datatest {

namespace {

// Cells are keyed by column. Text cells carry their own quotes and number cells do not, so id 4
// gives "q4" in column 3.
std::string Quest(int id, int type, int sub, int64_t target, int param) {
    return utiltest::Row({{0, std::to_string(id)}, {1, std::to_string(type)}, {2, std::to_string(sub)},
                          {3, "\"q" + std::to_string(id) + "\""}, {4, "\"d\""}, {5, std::to_string(target)},
                          {6, std::to_string(param)}, {17, "\"h\""}});
}

}  // namespace

void QuestFixture::WriteTables() {
    root.Write("static_data/StaticQuest.js",
               utiltest::Table({Quest(kQuestBuyStation, QuestType_Normal, QuestSubType_OwnStaion, 2, 0),
                                Quest(kQuestBuyTrain, QuestType_Normal, QuestSubType_GetItem, 3, 0),
                                Quest(kQuestCargo, QuestType_Daily, QuestSubType_Cargo, 5, kMissionGoods),
                                Quest(kQuestDailyOther, QuestType_Daily, QuestSubType_GetGold, 5, kMissionGoods),
                                Quest(kQuestBossAll, QuestType_Normal, QuestSubType_Boss, 100, 1),
                                Quest(kQuestBossOne, QuestType_Normal, QuestSubType_Boss, 100, 0)}));
    // Province 11 borders 12 and 13; each has a boss on the map.
    root.Write("static_data/StaticProvinceNear.js",
               utiltest::Table({utiltest::Row({{0, "11"}, {1, "\"p11\""}, {2, "1000"}, {3, "2000"}, {4, "12"}, {5, "13"}}),
                                utiltest::Row({{0, "12"}, {1, "\"p12\""}, {2, "1500"}, {3, "2000"}, {4, "11"}}),
                                utiltest::Row({{0, "13"}, {1, "\"p13\""}, {2, "2000"}, {3, "2000"}, {4, "11"}})}));
    WriteMoreTables();
}

void QuestFixture::SetUp() {
    GameConnFixture::SetUp();
    map->InitShow();
    Connect(1);
    (void)peer.ReadAvailable(100);  // the login request
    player = new GamePlayer();
    CGPlayerInfoNotice* info = new CGPlayerInfoNotice();
    info->SetIsPassGuide(1);
    info->SetLevel(12);
    info->SetGold(100000);
    player->SetPlayerInfo(info);
    player->SetSocketGame(game);
    // Set last, so code that goes through the global finds the player info and the connection
    // already in place.
    g_pGamePlayer = player;
}

void QuestFixture::Frame() {
    game->Update();
    Step();
}

void QuestFixture::Reply(MsgBean& msg) {
    Answer(msg);
    Frame();
}

std::vector<SentFrame> QuestFixture::Sent() {
    std::string bytes = peer.ReadAvailable(50);
    std::vector<SentFrame> frames;
    size_t at = 0;
    // The header is two bytes of size and two of id, high byte first, and the size counts the
    // header: 00 06 00 32 is id 50 with two bytes of payload.
    while (at + 4 <= bytes.size()) {
        size_t size = static_cast<unsigned char>(bytes[at]) << 8 | static_cast<unsigned char>(bytes[at + 1]);
        int id = static_cast<unsigned char>(bytes[at + 2]) << 8 | static_cast<unsigned char>(bytes[at + 3]);
        // A size of 0 would never advance the loop, and one past the end is a cut-off frame. The
        // test fails, but the frames read so far are still returned.
        if (size < 4 || at + size > bytes.size()) {
            ADD_FAILURE() << "broken frame";
            break;
        }
        if (id != SYS_KEEP_ALIVE_REQ) frames.push_back({id, bytes.substr(at, size)});
        at += size;
    }
    return frames;
}

std::vector<int> QuestFixture::SentIds() {
    std::vector<int> ids;
    for (const SentFrame& f : Sent()) ids.push_back(f.id);
    return ids;
}

CGMissionListNotice* QuestFixture::MissionList(const std::vector<Mission>& missions) {
    CGMissionListNotice* n = new CGMissionListNotice();
    // The spare zeroed slot gives even an empty list an array; the length set below leaves it out.
    CGMissionListElement** p = new CGMissionListElement*[missions.size() + 1]();
    for (size_t i = 0; i < missions.size(); ++i) {
        p[i] = new CGMissionListElement();
        p[i]->SetMissionTypeID(static_cast<short>(missions[i].id));
        p[i]->SetProgress(missions[i].progress);
        p[i]->SetState(static_cast<short>(missions[i].state));
    }
    n->SetPMissionList(p);
    n->SetMissionListLen(static_cast<int>(missions.size()));
    return n;
}

void QuestFixture::SendMissionList(const std::vector<Mission>& missions) {
    std::unique_ptr<CGMissionListNotice> n(MissionList(missions));
    Reply(*n);
}

void QuestFixture::SendMissionNotice(int id, double progress, int state) {
    CGMissionNotice n;
    n.SetMissionTypeID(static_cast<short>(id));
    n.SetProgress(progress);
    n.SetState(static_cast<short>(state));
    Reply(n);
}

}  // namespace datatest
