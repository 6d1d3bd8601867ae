#pragma once
// The screen test kit: the data fixture (root layer, boxes, HUD, UI root,
// error and sound tables) plus a player past the tutorial on an in-memory
// game connection. Tests use a screen as a player does: open it, tap
// buttons by caption, step frames, read what shows, check the requests
// that went out and answer them through the real handlers.
//
//   class TrainListTest : public testkit::ScreenTest {};
//   TEST_F(TrainListTest, BuyingSendsTheRequest) {
//       auto* p = Open(TrainListPanel::create());
//       Tap("购买");
//       auto sent = Sent<CGBuyTrainReq>();
//       ASSERT_EQ(sent.size(), 1u);
//       Reply(res);                       // handled on this frame
//       EXPECT_EQ(TopBoxTexts(), ...);
//       Screenshot("after-buying");
//   }
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DataFixture.h"
#include "Frames.h"
#include "NodeQueries.h"
#include "Screenshot.h"

class GamePlayer;
class MyButton;
class SocketGame;

namespace testkit {

class ScreenTest : public datatest::DataFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // ---- screen ----------------------------------------------------------
    // The screen size for the screen globals and the engine together.
    void SetScreenSize(float width, float height);
    // Adds a panel to the UI root on top of what is there and steps once.
    template <class P>
    P* Open(P* panel, int z = 100) {
        OpenNode(panel, z);
        return panel;
    }
    void OpenNode(engine::Node* panel, int z = 100);
    // One frame: the root layer pumps the connections (as the frame tick
    // does in the game), then the engine steps.
    void Step(float dt = 1.f / 33.f) override;
    // Frames of dt seconds for the given time.
    void StepFor(float seconds, float dt = 0.05f);

    // ---- finding and tapping ------------------------------------------------
    // The visible button with this caption under the node (the whole scene
    // by default); a test failure listing the captions shown when none.
    MyButton* FindButton(const std::string& caption, engine::Node* under = nullptr);
    // Taps it (it must be visible, enabled and not under a mask) and steps.
    // False, with a test failure, when it cannot be tapped.
    bool Tap(const std::string& caption, engine::Node* under = nullptr);
    bool TapButton(MyButton* button);
    // Texts of the visible labels under the node (the whole scene by default).
    std::vector<std::string> VisibleTexts(engine::Node* under = nullptr);
    // Texts of the message box on top; empty when no box shows.
    std::vector<std::string> TopBoxTexts() const { return ShownTexts(); }
    bool Shows(const std::string& text, engine::Node* under = nullptr);
    // Presses the button with this caption on the message box on top ("是",
    // "确定", ...) and steps; a test failure when no box shows or it has no
    // such button.
    bool TapBox(const std::string& caption);
    // The HUD's lines now, without running it: the lines on screen, then
    // the queued ones, in order.
    std::vector<std::string> HudLines();

    // ---- clock ---------------------------------------------------------------
    // Sets the server clock the screens read (GamePlayer::GetSvrTm,
    // Func::GetServerTm) to ms since 1970; it stays until the next call or
    // the end of the test.
    void SetServerNow(int64_t ms);

    // ---- requests and replies -----------------------------------------------
    // The frames the client sent since the last TakeSent (keep-alives and
    // time probes left out).
    std::vector<Frame> TakeSent();
    // The requests of class M among the frames sent since the last call.
    template <class M>
    std::vector<std::unique_ptr<M>> Sent() {
        return Decode<M>(TakeSent());
    }
    // Ids of the frames sent since the last call.
    std::vector<int> SentIds();
    // The server's answer: queued on the connection and handled on the next
    // frame, which this steps.
    void Reply(MsgBean& msg);
    // The answer to the next request, handled through the real handlers
    // inside that request's send (as the tutorial answers); `then` runs
    // right after it, still inside the send (a screen refreshing on it).
    void ReplyInsideNextSend(MsgBean& msg, std::function<void()> then = {});

    // Writes the running scene as <name>.png (see Screenshot.h).
    bool Screenshot(const std::string& name) { return testkit::Screenshot(name); }
    // Writes one panel alone as <name>.png.
    bool Shot(engine::Node* node, const std::string& name) { return testkit::Screenshot(node, name); }

    GamePlayer* player() const;
    SocketGame* game = nullptr;
};

}  // namespace testkit
