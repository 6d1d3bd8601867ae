/*
 * Calls observers by name in the order they registered, and records each posted name. Removal only
 * marks an entry dead, so indexes stay valid during a post, nested ones included; the outermost
 * post erases the marked entries. Targets are not retained, so an observer must be removed before
 * its target is destroyed.
 */
#include "scene/NotificationCenter.h"

#include <algorithm>

#include "base/CalleeGuard.h"

namespace engine {

NotificationCenter& NotificationCenter::shared() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(Ref* target, MenuHandler handler, const std::string& name) {
    if (!target || !handler) return;
    // One live registration per target and name: a second one is ignored, even with another
    // handler.
    for (auto& o : observers_)
        if (o.target == target && o.name == name && !o.dead) return;
    observers_.push_back(Observer{target, handler, name, false});
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    for (auto& o : observers_)
        if (o.target == target && o.name == name) o.dead = true;
}

void NotificationCenter::removeAllObservers(Ref* target) {
    for (auto& o : observers_)
        if (o.target == target) o.dead = true;
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    posted_.push_back(name);
    ++posting_;
    // Observers added by a handler wait for the next post.
    const size_t count = observers_.size();
    for (size_t i = 0; i < count; ++i) {
        if (observers_[i].dead || observers_[i].name != name) continue;
        // Copied out first, as a handler that adds an observer may reallocate the list.
        Ref* target = observers_[i].target;
        MenuHandler handler = observers_[i].handler;
        callGuarded(target, handler, object);
    }
    if (--posting_ > 0) return;
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(), [](const Observer& o) { return o.dead; }),
                     observers_.end());
}

bool NotificationCenter::wasPosted(const std::string& name) const {
    return std::find(posted_.begin(), posted_.end(), name) != posted_.end();
}

void NotificationCenter::reset() {
    // A running post still indexes the list, so the entries are only marked.
    if (posting_ > 0) {
        for (auto& o : observers_) o.dead = true;
        posted_.clear();
        return;
    }
    observers_.clear();
    posted_.clear();
}

}  // namespace engine
