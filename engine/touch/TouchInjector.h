#pragma once
// Feeds touches into the dispatcher, as the host does with real fingers and
// as tests do to press buttons. Points are design points (world space of
// the running scene). Each touch id keeps one Touch object from its begin
// to its end or cancel, so handlers see the previous location on moves.
//
//   engine::tapNode(button);                 // began + ended at its centre
//   engine::touchBegan(1, {100, 200});
//   engine::touchMoved(1, {140, 200});
//   engine::touchEnded(1, {140, 200});
#include <map>
#include <utility>
#include <vector>

#include "scene/Geometry.h"
#include "touch/TouchDispatcher.h"

namespace engine {

class Node;
class Touch;

class TouchInjector {
public:
    static TouchInjector& shared();
    ~TouchInjector();

    // One event with several touches (id, point), e.g. a pinch.
    void inject(TouchPhase phase, const std::vector<std::pair<int, Vec2>>& touches);
    // Cancels every touch still down (tests' tear-down, app going away).
    void cancelAll();
    size_t activeCount() const { return active_.size(); }

private:
    std::map<int, Touch*> active_;
};

void touchBegan(int id, const Vec2& point);
void touchMoved(int id, const Vec2& point);
void touchEnded(int id, const Vec2& point);
void touchCancelled(int id, const Vec2& point);

// The centre of a node's content rectangle in world space.
Vec2 worldCenterOf(const Node* node);
// Touch began and ended at one point.
void tapAt(const Vec2& point, int id = 0);
// Taps the world centre of the node; false (logged) for a null node.
bool tapNode(const Node* node, int id = 0);
// Began at `from`, `steps` moves to `to`, ended at `to`.
void drag(const Vec2& from, const Vec2& to, int steps = 4, int id = 0);

}  // namespace engine
