#pragma once
// A script the headless host plays once the session reached its point: steps
// one after the other through the client's own senders, each with a start,
// a test that its answer arrived and a report traced then. A step that gets
// no answer within its time fails the session.
#include <functional>
#include <string>
#include <vector>

class HostSession;
class Main;

class HostScript {
public:
    // label names the script in the trace ("<label>: REACHED"); noPlayer is
    // the failure when the game state is gone.
    HostScript(HostSession& session, std::string label, std::string noPlayer, double stepSeconds);
    virtual ~HostScript() = default;

    // One frame of the script; true once it is over (reached or failed).
    bool Step(double now);

    // The client's message boxes as a player meets them. Quiet: no wait box,
    // so every request sent so far was answered. Yes: the question on top
    // answered with its first button ("是", "确定", "使用"). CloseBoxes: the
    // notices and errors the answers left, closed; true when there was one.
    static bool Quiet();
    static void Yes();
    static bool CloseBoxes();
    // Until the game screens are built by Main, the host gives the client
    // its map, station and running views and the UI root.
    static void GiveScreens(HostSession& session, Main* main);

protected:
    struct Step_t {
        std::string name;
        std::function<void()> start;
        std::function<bool()> done;  // the reply arrived
        std::function<void()> report;
    };
    void EnsureScreens(Main* main) { GiveScreens(session_, main); }
    // The first step of a script that needs the screens.
    Step_t ScreensStep(Main* main);

    HostSession& session_;
    std::vector<Step_t> steps_;

private:
    std::string label_;
    std::string noPlayer_;
    double stepSeconds_;
    size_t at_ = 0;
    bool started_ = false;
    double startedAt_ = 0;     // the frames' clock
    double startedWall_ = 0;   // the wall clock
    bool over_ = false;
};
