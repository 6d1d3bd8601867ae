#pragma once
// The screen kit with the ladder's clock set to a chosen round, and the
// server's ladder answers built from a few numbers.
#include <memory>
#include <string>
#include <vector>

#include "ScreenTest.h"
#include "zel/net/msg/CGMsgs.h"

class MyButton;

namespace competetest {

// Round r starts at 1355846400000 + (r - 1) days (a Wednesday for r = 1).
int64_t RoundStart(int round);

struct LogRow_t {
    int user;
    double income;
    int round;
};

class CompeteTest : public testkit::ScreenTest {
protected:
    void SetUp() override;
    // A sound table with every sound id (the kit's stops at the error
    // sound), so that the tab sound can be heard; tests that write tables
    // of their own call it first.
    void WriteTables() override;
    // The server clock an hour into the round.
    void AtRound(int round);
    // A ladder information answer for the player.
    void Info(int playerId, int matchClass, int isJoin = 1, int isJoinNext = 0, int autoSign = 0, int win = 0,
              int lose = 0, int draw = 0);
    // The match log answer.
    void Log(const std::vector<LogRow_t>& rows);
    void SetLevel(int level);
    void CloseBoxes();
    // Steps past a fly-in.
    void Settle() { StepFor(1.2f); }
    std::string Text(engine::Node* label) const;
    // Ids sent since the last call, head-info requests left out (cells ask
    // for heads as they are drawn).
    std::vector<int> SentRequests();
    // How many times the tab sound played since the last call.
    static int TabSounds();
    // The close button of the screen frame under the node.
    MyButton* CloseOf(engine::Node* panel) const;
    int round = 100;
};

}  // namespace competetest
