/*
 * Turns touch ids and points into Touch objects and passes them to the dispatcher one event at a
 * time. The map of active touches owns one reference to each touch from begin until its end or
 * cancel has been dispatched. The free functions below are shorthands that build on inject()
 * through the shared instance.
 */
#include "touch/TouchInjector.h"

#include "base/Log.h"
#include "scene/Node.h"
#include "touch/Touch.h"

namespace engine {

TouchInjector& TouchInjector::shared() {
    static TouchInjector injector;
    return injector;
}

TouchInjector::~TouchInjector() {
    for (auto& kv : active_) kv.second->release();
}

void TouchInjector::inject(TouchPhase phase, const std::vector<std::pair<int, Vec2>>& touches) {
    std::vector<Touch*> event;
    std::vector<Touch*> finished;
    for (const auto& tp : touches) {
        auto it = active_.find(tp.first);
        if (phase == TouchPhase::Began) {
            if (it != active_.end()) {
                // A begin for an id still down: the old touch is cancelled first.
                Touch* old = it->second;
                // Taken out of the map before the cancel goes out, so a handler that looks at the
                // injector already finds this id up.
                active_.erase(it);
                TouchDispatcher::shared().dispatch(TouchPhase::Cancelled, {old});
                old->release();
            }
            Touch* touch = new Touch(tp.first, tp.second);
            active_[tp.first] = touch;
            event.push_back(touch);
            continue;
        }
        // Moves, ends and cancels need an earlier begin. The unknown id is skipped while the other
        // touches of the event still go through.
        if (it == active_.end()) {
            log("TouchInjector: touch %d is not down; event ignored", tp.first);
            continue;
        }
        Touch* touch = it->second;
        // Done for ends and cancels too, so handlers read the final point as the location and the
        // last one before it as the previous.
        touch->moveTo(tp.second);
        event.push_back(touch);
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
            active_.erase(it);
            finished.push_back(touch);
        }
    }
    if (!event.empty()) TouchDispatcher::shared().dispatch(phase, event);
    // Released only after the dispatch, as the handlers still use the touch.
    for (Touch* t : finished) t->release();
}

void TouchInjector::cancelAll() {
    // Copied first, because inject() erases from the map. Each touch is cancelled where it last
    // was, so its delta is zero.
    std::vector<std::pair<int, Vec2>> all;
    for (auto& kv : active_) all.emplace_back(kv.first, kv.second->getLocation());
    if (!all.empty()) inject(TouchPhase::Cancelled, all);
}

void touchBegan(int id, const Vec2& p) { TouchInjector::shared().inject(TouchPhase::Began, {{id, p}}); }
void touchMoved(int id, const Vec2& p) { TouchInjector::shared().inject(TouchPhase::Moved, {{id, p}}); }
void touchEnded(int id, const Vec2& p) { TouchInjector::shared().inject(TouchPhase::Ended, {{id, p}}); }
void touchCancelled(int id, const Vec2& p) { TouchInjector::shared().inject(TouchPhase::Cancelled, {{id, p}}); }

Vec2 worldCenterOf(const Node* node) {
    if (!node) return {};
    Size s = node->getContentSize();
    return node->convertToWorldSpace(Vec2(s.width * 0.5f, s.height * 0.5f));
}

void tapAt(const Vec2& point, int id) {
    touchBegan(id, point);
    touchEnded(id, point);
}

bool tapNode(const Node* node, int id) {
    if (!node) {
        log("tapNode: null node");
        return false;
    }
    tapAt(worldCenterOf(node), id);
    return true;
}

void drag(const Vec2& from, const Vec2& to, int steps, int id) {
    touchBegan(id, from);
    if (steps < 1) steps = 1;
    // From (0, 0) to (100, 0) in 4 steps the moves land at x = 25, 50, 75 and 100, so the end adds
    // no further distance.
    for (int i = 1; i <= steps; ++i) touchMoved(id, from + (to - from) * (static_cast<float>(i) / steps));
    touchEnded(id, to);
}

}  // namespace engine
