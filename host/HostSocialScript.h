#pragma once
// The alliance, ladder and toplist part of a headless session (--social):
// once the session reached its point, the host plays a short script through
// the client's own senders, one step after the other, and traces each
// result. In settlement mode (--social settlement) it calls every alliance
// sender instead and reports that none of them sent anything.
#include <functional>
#include <string>
#include <vector>

class HostSession;

class HostSocialScript {
public:
    HostSocialScript(HostSession& session, bool settlement);

    // One frame of the script; true once it is over (reached or failed).
    bool Step(double now);

private:
    struct Step_t {
        std::string name;
        std::function<void()> start;
        std::function<bool()> done;  // the reply arrived
        std::function<void()> report;
    };
    void BuildPlay();
    void BuildSettlement();

    HostSession& session_;
    std::vector<Step_t> steps_;
    size_t at_ = 0;
    bool started_ = false;
    double startedAt_ = 0;
    bool over_ = false;
};
