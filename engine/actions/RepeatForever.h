#pragma once
// Repeats an interval action without end (never done; stop it or remove the
// node). Time left over when the inner action ends carries into the next
// round. A zero-length inner action runs once a frame.
#include "actions/Action.h"

namespace engine {

class RepeatForever : public Action {
public:
    // Null inner action: logged, null.
    static RepeatForever* create(ActionInterval* inner);
    ~RepeatForever() override;
    bool init(ActionInterval* inner);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void forgetTarget() override;
    ActionInterval* getInnerAction() const { return inner_; }

private:
    ActionInterval* inner_ = nullptr;
};

}  // namespace engine
