#pragma once
// A player (id 42, past the tutorial) on a game connection to a loopback
// server, for the alliance, fight-group, ladder, toplist and daily-city
// state: requests are read off the server side as frames, replies are sent
// from it and handled on the next frame. The static tables hold commodities
// 1..99 (price = id * 10), fight-group shop goods 5 (price 30) and 6
// (price 50) and daily-city steps of kind 1 (100 -> 10, 300 -> 20,
// 600 -> 50) with award stages 200 and 500.
#include <string>
#include <vector>

#include "GameConnFixture.h"
#include "ui/LeastPanel.h"
#include "ui/MainPanel.h"

class GamePlayer;
class MyButton;
class RunScene;

namespace datatest {

class SocialFixture : public GameConnFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The frame a request encodes to, to compare with Sent().
    static std::string Frame(MsgBean& msg);
    // The frames the client sent since the last call, keep-alives left out.
    std::vector<std::string> Sent();
    // One frame: the connection is pumped, then the scene steps.
    void Frame();
    // The server answers; the reply is handled on the next frame.
    void Reply(MsgBean& res);
    // Sets the clock (the server's as the client sees it) to a time of day
    // in UTC+8.
    void SetClockCst(int hours, int minutes, int seconds);
    // Taps the button of the shown box with that caption.
    void Tap(const std::string& caption);
    bool Shows(const std::string& text) const;
    // Closes every box.
    void CloseBoxes();

    // The panel the UI root's getter gives; null while it does not exist.
    template <class P>
    P* Ui(P* (MainPanel::*getter)() const) const {
        return (panel->*getter)();
    }
    // The panel exists and is visible.
    template <class P>
    bool Open(P* (MainPanel::*getter)() const) const {
        P* p = Ui(getter);
        return p != nullptr && p->isVisible() && p->getParent() != nullptr;
    }
    // What a least form recorded; empty for none.
    static std::vector<std::string> CallsOf(const LeastForm* form) {
        return form != nullptr ? form->GetCalls() : std::vector<std::string>{};
    }

    // Its last call; empty for none.
    static std::string LastCall(const LeastForm* form) {
        return form != nullptr && !form->GetCalls().empty() ? form->GetCalls().back() : std::string();
    }

    GamePlayer* player = nullptr;
    RunScene* run = nullptr;  // the running view
};

}  // namespace datatest
