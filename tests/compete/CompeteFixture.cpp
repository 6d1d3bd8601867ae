/*
 * Prepares a client for the compete tests by writing a sound table, placing the server clock
 * inside a round and feeding in ladder replies. Rounds are consecutive 24-hour slots, so changing
 * round only means moving the clock. SetUp drops what was sent during startup, so tests see their
 * own requests.
 */
#include "CompeteFixture.h"

#include "UtilTestSupport.h"
#include "data/GamePlayer.h"
#include "platform/SimpleAudioEngine.h"
#include "ui/common/ScreenFrame.h"
#include "util/SoundFactory.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMsgBox.h"

namespace competetest {

// Round 1 starts at the base time and round 3 two days later. The product is 64-bit because 25
// days in milliseconds already overflow an int.
int64_t RoundStart(int round) { return 1355846400000LL + static_cast<int64_t>(round - 1) * 86400000LL; }

void CompeteTest::WriteTables() {
    std::string sounds = "[";
    // Each id gets its own file name, such as "snd3" for 3, which lets TabSounds recognise one
    // sound by its path.
    for (int id = 0; id <= SND_VICTORY; ++id)
        sounds += std::string(id > 0 ? "," : "") +
                  utiltest::Row({{0, std::to_string(id)}, {1, "\"t\""}, {2, "\"snd" + std::to_string(id) + "\""}});
    root.Write("static_data/StaticSound.js", sounds + "]");
}

void CompeteTest::SetUp() {
    testkit::ScreenTest::SetUp();
    AtRound(round);
    (void)TakeSent();
}

void CompeteTest::AtRound(int r) {
    round = r;
    SetServerNow(RoundStart(r) + 3600000LL);
}

void CompeteTest::Info(int playerId, int matchClass, int isJoin, int isJoinNext, int autoSign, int win, int lose,
                       int draw) {
    CGFGUserLadderMatchInfoRes info;
    info.SetCheckUserID(playerId);
    info.SetMatchClass(static_cast<short>(matchClass));
    info.SetIsJoin(static_cast<short>(isJoin));
    info.SetIsJoinNext(static_cast<short>(isJoinNext));
    info.SetIsAutoSign(static_cast<short>(autoSign));
    info.SetWinCount(static_cast<short>(win));
    info.SetLoseCount(static_cast<short>(lose));
    info.SetDrawCount(static_cast<short>(draw));
    Reply(info);
}

void CompeteTest::Log(const std::vector<LogRow_t>& rows) {
    CGFGUserLadderMatchInfoLogRes res;
    // The spare slot keeps the array non-empty for zero rows; it is never filled, and the length
    // sent leaves it out.
    auto** list = new CGMatchInfoListElement*[rows.size() + 1];
    for (size_t i = 0; i < rows.size(); ++i) {
        list[i] = new CGMatchInfoListElement();
        list[i]->SetCheckUserID(rows[i].user);
        list[i]->SetIncome(rows[i].income);
        list[i]->SetRoundID(rows[i].round);
    }
    res.SetPMatchInfoList(list);
    res.SetMatchInfoListLen(static_cast<int>(rows.size()));
    Reply(res);
}

void CompeteTest::SetLevel(int level) {
    if (player() != nullptr && player()->GetPlayerInfo() != nullptr)
        player()->GetPlayerInfo()->SetLevel(static_cast<short>(level));
}

void CompeteTest::CloseBoxes() {
    for (int i = 0; i < 20 && box()->GetShow(); ++i) box()->SetShow(false, true);
    Step();
}

std::string CompeteTest::Text(engine::Node* label) const {
    auto* l = dynamic_cast<MyLabelTTF*>(label);
    return l != nullptr && l->GetString() != nullptr ? l->GetString() : "";
}

std::vector<int> CompeteTest::SentRequests() {
    std::vector<int> ids;
    // Head info requests are left out so that tests can compare the rest exactly.
    for (int id : SentIds())
        if (id != CG_PLAYER_HEAD_INFO_LIST_REQ) ids.push_back(id);
    return ids;
}

// Searches depth first and returns the first close button found; a frame without one does not end
// the search among its siblings.
MyButton* CompeteTest::CloseOf(engine::Node* panel) const {
    if (panel == nullptr) return nullptr;
    if (auto* frame = dynamic_cast<ScreenFrame*>(panel)) return frame->GetClose();
    for (engine::Node* child : panel->getChildren())
        if (MyButton* b = CloseOf(child)) return b;
    return nullptr;
}

// Returns -1 if the tab sound has no file. Otherwise the recorded calls are cleared, so each
// result counts plays since the previous look.
int CompeteTest::TabSounds() {
    std::string tab;
    if (!SoundFactory::SharedSoundFactory()->GetFileStr(tab, SND_TAB_SELECT)) return -1;
    auto& audio = engine::SimpleAudioEngine::shared();
    int n = 0;
    for (const auto& c : audio.calls())
        if (c.op == "playEffect" && c.path == tab) ++n;
    audio.clearCalls();
    return n;
}

}  // namespace competetest
