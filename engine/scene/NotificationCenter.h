#pragma once
// Named notifications between parts of the program. Every posted name is
// recorded (tests and the host read them back); observers registered for a
// name are called with the posted object.
#include <string>
#include <vector>

#include "scene/Callbacks.h"

namespace engine {

class NotificationCenter {
public:
    static NotificationCenter& shared();

    void addObserver(Ref* target, MenuHandler handler, const std::string& name);
    void removeObserver(Ref* target, const std::string& name);
    void removeAllObservers(Ref* target);
    void postNotification(const std::string& name, Ref* object = nullptr);

    const std::vector<std::string>& postedNames() const { return posted_; }
    bool wasPosted(const std::string& name) const;
    void clearPosted() { posted_.clear(); }
    void reset();

private:
    struct Observer {
        Ref* target;
        MenuHandler handler;
        std::string name;
        bool dead;
    };
    std::vector<Observer> observers_;
    std::vector<std::string> posted_;
    // Posts in progress (an observer may post in turn); removed observers
    // are dropped from the list only when the outermost post ends.
    int posting_ = 0;
};

}  // namespace engine
