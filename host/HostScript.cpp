#include "HostScript.h"

#include "HostSession.h"
#include "data/GamePlayer.h"

HostScript::HostScript(HostSession& session, std::string label, std::string noPlayer, double stepSeconds)
    : session_(session), label_(std::move(label)), noPlayer_(std::move(noPlayer)), stepSeconds_(stepSeconds) {}

bool HostScript::Step(double now) {
    if (over_) return true;
    if (g_pGamePlayer == nullptr) {
        session_.fail(noPlayer_);
        return over_ = true;
    }
    if (at_ >= steps_.size()) {
        session_.trace("%s: REACHED", label_.c_str());
        return over_ = true;
    }
    Step_t& step = steps_[at_];
    if (!started_) {
        started_ = true;
        startedAt_ = now;
        step.start();
        return false;
    }
    if (step.done()) {
        step.report();
        ++at_;
        started_ = false;
        return false;
    }
    if (now - startedAt_ > stepSeconds_) {
        session_.fail("no answer to the step: " + step.name);
        return over_ = true;
    }
    return false;
}
