#pragma once
// Runs actions one after another. When one ends within a frame, the next
// starts in the same frame with the rest of that frame's time, so a
// callback after a move runs in the frame the move reaches its end.
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "actions/Action.h"

namespace engine {

class Sequence : public ActionInterval {
public:
    // Null entries are skipped (a trailing null terminator is harmless).
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    template <class... More>
    static Sequence* create(FiniteTimeAction* first, More... more) {
        return createWithVector(std::vector<FiniteTimeAction*>{first, more...});
    }
    ~Sequence() override;
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void forgetTarget() override;
    FiniteTimeAction* reverse() const override;
    size_t size() const { return actions_.size(); }

private:
    std::vector<FiniteTimeAction*> actions_;
    std::vector<float> starts_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

}  // namespace engine
