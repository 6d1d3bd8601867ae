/*
 * Builds a ready-to-play scene and gives the tests a way to talk to it from both ends. SetUp
 * writes the static tables before loading them, shows the map, connects, and then installs a
 * player bound to that connection as the global one. A test then acts on the player or taps a
 * button, reads the resulting requests with Sent, and answers with Reply, which queues the message
 * and runs one frame. Box helpers work on the node that the message box currently shows.
 */
#include "SocialFixture.h"

#include <algorithm>

#include "TestPeer.h"
#include "data/GamePlayer.h"
#include "data/SocketGame.h"
#include "touch/TouchInjector.h"
#include "scene/ChinaMap.h"
#include "scene/GameSceneLayer.h"
#include "scene/RunScene.h"
#include "util/Func.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/SysMsgDefine.h"
#include "zel/net/msg/CGMsgs.h"

namespace datatest {

namespace {

// Makes one JSON array of rows, pairing a column index with a ready JSON literal, which is why the
// texts carry their own quotes. Id 7 becomes a row with 7 in column 0 and 70 in column 3.
std::string Commodities() {
    std::string out = "[";
    for (int id = 1; id < 100; ++id) {
        if (id > 1) out += ",";
        out += utiltest::Row({{0, std::to_string(id)}, {1, "\"c\""}, {2, "\"d\""}, {3, std::to_string(id * 10)}});
    }
    return out + "]";
}

// Searches depth first, the node itself before its children, and returns the first button whose
// whole caption matches, or null. A button without a label is passed over, but its children are
// still searched. The node must not be null.
MyButton* FindButton(engine::Node* node, const std::string& caption) {
    if (auto* b = dynamic_cast<MyButton*>(node)) {
        if (b->GetLabel() != nullptr && b->GetLabel()->GetString() == caption) return b;
    }
    for (engine::Node* child : node->getChildren())
        if (MyButton* b = FindButton(child, caption)) return b;
    return nullptr;
}

}  // namespace

void SocialFixture::SetUp() {
    GameConnFixture::SetUp();
    root.Write("static_data/StaticCommodity.js", Commodities());
    root.Write("static_data/StaticFightGroupShop.js",
               utiltest::Table({utiltest::Row({{0, "5"}, {1, "\"g5\""}, {3, "30"}, {5, "0"}}),
                                utiltest::Row({{0, "6"}, {1, "\"g6\""}, {3, "50"}, {5, "0"}})}));
    root.Write("static_data/StaticDailyCityScore.js", "[[1,100,10],[1,300,20],[1,600,50],[2,50,5]]");
    root.Write("static_data/StaticDailyCityAward.js", "[[1,200,0],[1,500,0],[2,1000,0]]");
    // The cities of the station fights, as markers on the map.
    root.Write("static_data/StaticStation.js",
               utiltest::Table({utiltest::Row({{0, "20"}, {1, "\"s20\""}, {4, "2"}, {5, "1000"}, {6, "2000"}}),
                                utiltest::Row({{0, "21"}, {1, "\"s21\""}, {4, "3"}, {5, "1500"}, {6, "2200"}})}));
    root.LoadStatic();
    main->GetSceneLayer()->GetMapLayer()->InitShow();
    run = main->GetSceneLayer()->GetRunScene();
    Connect(1);
    (void)peer.ReadAvailable(100);  // the login request
    player = new GamePlayer();
    CGPlayerInfoNotice* info = new CGPlayerInfoNotice();
    info->SetPlayerID(42);
    info->SetIsPassGuide(1);
    player->SetPlayerInfo(info);
    player->SetSocketGame(game);
    g_pGamePlayer = player;
    SetClockCst(12, 0, 0);
}

void SocialFixture::TearDown() { GameConnFixture::TearDown(); }

std::string SocialFixture::Frame(MsgBean& msg) { return Bytes(GameFrame(msg)); }

std::vector<std::string> SocialFixture::Sent() {
    std::string bytes = peer.ReadAvailable(50);
    std::vector<std::string> frames;
    size_t at = 0;
    while (at + 4 <= bytes.size()) {
        // The length is big-endian and includes the four header bytes, so 00 06 means two bytes of
        // payload. The casts keep a byte such as 0x90 from being sign-extended where char is
        // signed.
        size_t size = static_cast<unsigned char>(bytes[at]) << 8 | static_cast<unsigned char>(bytes[at + 1]);
        int id = static_cast<unsigned char>(bytes[at + 2]) << 8 | static_cast<unsigned char>(bytes[at + 3]);
        // A size below 4 cannot hold its own header, and a size of 0 would keep the loop in place
        // for ever.
        if (size < 4 || at + size > bytes.size()) {
            ADD_FAILURE() << "broken frame in " << Hex(bytes);
            break;
        }
        if (id != SYS_KEEP_ALIVE_REQ) frames.push_back(bytes.substr(at, size));
        at += size;
    }
    return frames;
}

void SocialFixture::Frame() {
    game->Update();
    Step();
}

void SocialFixture::Reply(MsgBean& res) {
    Answer(res);
    Frame();
}

void SocialFixture::SetClockCst(int hours, int minutes, int seconds) {
    // Midnight UTC+8 of a day in 2001.
    const int64_t midnight = ((1000000000LL + 28800) / 86400 * 86400 - 28800) * 1000;
    // The midnight above works out to 999964800 seconds, so 12:00:00 adds 43200 and sets the clock
    // to 1000008000000 milliseconds.
    Func::SetTestNow(midnight + ((hours * 60LL + minutes) * 60 + seconds) * 1000);
}

// A failed ASSERT leaves just this helper; the calling test runs on.
void SocialFixture::Tap(const std::string& caption) {
    engine::Node* shown = box()->GetShownNode();
    ASSERT_NE(shown, nullptr) << "no box to tap " << caption << " on";
    MyButton* button = FindButton(shown, caption);
    ASSERT_NE(button, nullptr) << caption;
    ASSERT_TRUE(engine::tapNode(button));
    Step();
}

// Matches a whole text, not a part of one.
bool SocialFixture::Shows(const std::string& text) const {
    std::vector<std::string> texts = ShownTexts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

void SocialFixture::CloseBoxes() {
    while (!box()->GetStack().empty()) box()->SetShow(false, true);
    Step();
}

}  // namespace datatest
