#pragma once
// Runs actions at the same time; lasts as long as the longest.
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "actions/Action.h"

namespace engine {

class Spawn : public ActionInterval {
public:
    // Null entries are skipped.
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    template <class... More>
    static Spawn* create(FiniteTimeAction* first, More... more) {
        return createWithVector(std::vector<FiniteTimeAction*>{first, more...});
    }
    ~Spawn() override;
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void forgetTarget() override;

private:
    std::vector<FiniteTimeAction*> actions_;
    std::vector<bool> finished_;
};

}  // namespace engine
