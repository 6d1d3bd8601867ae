/*
 * Keeps two lists sorted by ascending priority number and walks them for each touch event,
 * targeted handlers first and standard ones after. While a dispatch runs, neither list changes
 * size: removal only marks an entry dead and additions wait in pending lists, so indices and
 * references into the lists stay valid even when a handler adds, removes or dispatches again.
 * compact() settles both once the outermost dispatch returns. Claims are stored per targeted
 * handler as touch pointers, so later phases find their handler only if the same Touch object is
 * passed from begin to end.
 */
#include "touch/TouchDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "base/CalleeGuard.h"
#include "base/Log.h"
#include "scene/Director.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "touch/Touch.h"
#include "touch/TouchDelegate.h"

namespace engine {

// Runs when the derived part is already gone, so removeDelegate may only compare the pointer and
// must not call the delegate. A class that inherits both delegate types unregisters once through
// each destructor.
TargetedTouchDelegate::~TargetedTouchDelegate() { TouchDispatcher::shared().removeDelegate(this); }
StandardTouchDelegate::~StandardTouchDelegate() { TouchDispatcher::shared().removeDelegate(this); }

TouchDispatcher& TouchDispatcher::shared() {
    static TouchDispatcher dispatcher;
    return dispatcher;
}

// Inserting before equals is what makes the handler registered last go first: with priorities
// -128, 0, 5, a new 0 lands at index 1, ahead of the older 0.
void TouchDispatcher::insertTargeted(const Targeted& handler) {
    // Before the first handler of equal or higher priority number.
    auto it = std::find_if(targeted_.begin(), targeted_.end(),
                           [&](const Targeted& t) { return t.priority >= handler.priority; });
    targeted_.insert(it, handler);
}

void TouchDispatcher::insertStandard(const Standard& handler) {
    auto it = std::find_if(standard_.begin(), standard_.end(),
                           [&](const Standard& s) { return s.priority >= handler.priority; });
    standard_.insert(it, handler);
}

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallows) {
    if (!delegate) return;
    // Dead entries do not count as registered, so a delegate removed and added again within one
    // dispatch gets a fresh pending entry instead of being refused.
    if (isRegistered(delegate)) {
        log("TouchDispatcher: delegate already registered; ignored");
        return;
    }
    Targeted handler{delegate, priority, swallows, false, {}};
    // Inserting now would shift the indices that the running dispatch holds, so the handler waits
    // for compact().
    if (dispatching_) pendingTargeted_.push_back(handler);
    else insertTargeted(handler);
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* delegate, int priority) {
    if (!delegate) return;
    if (isRegistered(delegate)) {
        log("TouchDispatcher: delegate already registered; ignored");
        return;
    }
    Standard handler{delegate, priority, false};
    if (dispatching_) pendingStandard_.push_back(handler);
    else insertStandard(handler);
}

// Searches the pending list too, since a handler may be added and removed within the same
// dispatch. An unknown delegate changes nothing.
void TouchDispatcher::removeDelegate(TargetedTouchDelegate* delegate) {
    for (auto* list : {&targeted_, &pendingTargeted_})
        for (auto& t : *list)
            if (t.delegate == delegate && !t.dead) {
                t.dead = true;
                dirty_ = true;
            }
    if (!dispatching_) compact();
}

void TouchDispatcher::removeDelegate(StandardTouchDelegate* delegate) {
    for (auto* list : {&standard_, &pendingStandard_})
        for (auto& s : *list)
            if (s.delegate == delegate && !s.dead) {
                s.dead = true;
                dirty_ = true;
            }
    if (!dispatching_) compact();
}

void TouchDispatcher::removeAllDelegates() {
    for (auto* list : {&targeted_, &pendingTargeted_})
        for (auto& t : *list) t.dead = true;
    for (auto* list : {&standard_, &pendingStandard_})
        for (auto& s : *list) s.dead = true;
    dirty_ = true;
    if (!dispatching_) compact();
}

bool TouchDispatcher::isRegistered(const TargetedTouchDelegate* delegate) const {
    for (auto* list : {&targeted_, &pendingTargeted_})
        for (auto& t : *list)
            if (t.delegate == delegate && !t.dead) return true;
    return false;
}

bool TouchDispatcher::isRegistered(const StandardTouchDelegate* delegate) const {
    for (auto* list : {&standard_, &pendingStandard_})
        for (auto& s : *list)
            if (s.delegate == delegate && !s.dead) return true;
    return false;
}

// Moves a handler by marking its entry dead and inserting a copy at the new place, because the
// list must stay sorted. The copy takes the claimed touches along, so a touch in progress still
// reaches the delegate in later events. Among equal priorities the moved handler then counts as
// the newest.
void TouchDispatcher::setPriority(TargetedTouchDelegate* delegate, int priority) {
    // Pending entries can be edited in place, as they are sorted in only when compact() inserts
    // them.
    for (auto& t : pendingTargeted_)
        if (t.delegate == delegate && !t.dead) t.priority = priority;
    for (auto& t : targeted_) {
        if (t.delegate == delegate && !t.dead) {
            Targeted copy = t;
            copy.priority = priority;
            t.dead = true;
            dirty_ = true;
            if (dispatching_) pendingTargeted_.push_back(copy);
            else {
                // From here on t may refer to an erased or shifted element; only the copy is
                // usable, and the loop has to be left.
                compact();
                insertTargeted(copy);
            }
            return;
        }
    }
}

// Counts live handlers including those still pending, so an addition or removal made during a
// dispatch shows at once. Standard handlers are not counted.
size_t TouchDispatcher::targetedCount() const {
    size_t n = 0;
    for (auto* list : {&targeted_, &pendingTargeted_})
        for (auto& t : *list) n += t.dead ? 0 : 1;
    return n;
}

// Erases dead entries first, then inserts the pending ones in the order they were added, which
// gives equal priorities the same order as direct registration would. Pending entries that died
// while waiting are dropped here.
void TouchDispatcher::compact() {
    if (dirty_) {
        targeted_.erase(std::remove_if(targeted_.begin(), targeted_.end(), [](const Targeted& t) { return t.dead; }),
                        targeted_.end());
        standard_.erase(std::remove_if(standard_.begin(), standard_.end(), [](const Standard& s) { return s.dead; }),
                        standard_.end());
        dirty_ = false;
    }
    if (dispatching_) return;
    std::vector<Targeted> pt;
    pt.swap(pendingTargeted_);
    for (auto& t : pt)
        if (!t.dead) insertTargeted(t);
    std::vector<Standard> ps;
    ps.swap(pendingStandard_);
    for (auto& s : ps)
        if (!s.dead) insertStandard(s);
}

namespace {

// Numbers the nodes of a tree in the order they are drawn.
void numberDrawOrder(const Node* node, std::unordered_map<const Node*, size_t>& order) {
    // Children with negative z are numbered before their parent and the rest after it, which
    // relies on the negative ones standing first in the list. A node with children at z -1 and 2
    // gives the child at -1 number 0, itself 1 and the other child 2.
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) numberDrawOrder(children[i], order);
    order.emplace(node, order.size());
    for (; i < children.size(); ++i) numberDrawOrder(children[i], order);
}

}  // namespace

// Returns a permutation of the list's indices and leaves the list itself untouched. Without a
// running scene, or with fewer than two handlers, list order stands.
std::vector<size_t> TouchDispatcher::beganOrder() const {
    std::vector<size_t> order(targeted_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    Scene* scene = Director::shared().getRunningScene();
    if (!scene || targeted_.size() < 2) return order;
    std::unordered_map<const Node*, size_t> drawn;
    numberDrawOrder(scene, drawn);
    // Within each run of equal priority, the handlers found in the scene
    // trade places among themselves: drawn last goes first.
    for (size_t begin = 0; begin < targeted_.size();) {
        size_t end = begin;
        while (end < targeted_.size() && targeted_[end].priority == targeted_[begin].priority) ++end;
        std::vector<size_t> slots;
        std::vector<std::pair<size_t, size_t>> nodes;  // (draw number, index)
        for (size_t i = begin; i < end; ++i) {
            const Node* node = dynamic_cast<const Node*>(targeted_[i].delegate);
            auto it = node ? drawn.find(node) : drawn.end();
            // A handler that is no node, or is not in the running scene, keeps its own place in
            // the order.
            if (it == drawn.end()) continue;
            slots.push_back(i);
            nodes.emplace_back(it->second, i);
        }
        // Suppose indices 0, 1, 2 share a priority, 0 and 2 are nodes drawn as number 3 and 7, and
        // 1 is not a node. Slots are 0 and 2, the sorted nodes are (7, 2) and (3, 0), and the
        // order becomes 2, 1, 0.
        std::sort(nodes.begin(), nodes.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (size_t k = 0; k < slots.size(); ++k) order[slots[k]] = nodes[k].second;
        begin = end;
    }
    return order;
}

void TouchDispatcher::dispatch(TouchPhase phase, const std::vector<Touch*>& touches) {
    if (!enabled_ || touches.empty()) return;
    // A counter rather than a flag, because a handler may cause a nested dispatch; only the
    // outermost one may compact.
    ++dispatching_;
    // A handler can end a touch from inside its call and so drop the owner's reference; this one
    // keeps the object valid until the loops are done.
    for (Touch* t : touches) t->retain();
    std::vector<Touch*> unclaimed(touches);

    std::vector<size_t> order;
    // Computed once per event, so every touch in it sees the same order even if a handler changes
    // the scene meanwhile.
    if (phase == TouchPhase::Began) order = beganOrder();
    for (Touch* touch : touches) {
        for (size_t k = 0; k < targeted_.size(); ++k) {
            const size_t i = phase == TouchPhase::Began ? order[k] : k;
            if (targeted_[i].dead) continue;
            TargetedTouchDelegate* delegate = targeted_[i].delegate;
            CalleeGuard keep(dynamic_cast<Ref*>(delegate));
            bool claimed = false;
            if (phase == TouchPhase::Began) {
                claimed = delegate->touchBegan(touch);
                // A handler removed during its own touchBegan records no claim.
                if (claimed && !targeted_[i].dead) targeted_[i].claimed.push_back(touch);
            } else {
                auto& list = targeted_[i].claimed;
                auto it = std::find(list.begin(), list.end(), touch);
                if (it == list.end()) continue;
                claimed = true;
                // The claim is erased before the delegate is called, so a nested dispatch from the
                // handler cannot deliver the same end twice.
                if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) list.erase(it);
                if (phase == TouchPhase::Moved) delegate->touchMoved(touch);
                else if (phase == TouchPhase::Ended) delegate->touchEnded(touch);
                else delegate->touchCancelled(touch);
            }
            // Reading the entry after the call is fine even if the delegate removed itself, since
            // dead entries stay in place. With touches A and B and A swallowed, standard handlers
            // receive only B.
            if (claimed && targeted_[i].swallows) {
                unclaimed.erase(std::remove(unclaimed.begin(), unclaimed.end(), touch), unclaimed.end());
                break;
            }
        }
    }

    if (!unclaimed.empty()) {
        for (size_t i = 0; i < standard_.size(); ++i) {
            if (standard_[i].dead) continue;
            StandardTouchDelegate* delegate = standard_[i].delegate;
            CalleeGuard keep(dynamic_cast<Ref*>(delegate));
            switch (phase) {
                case TouchPhase::Began: delegate->touchesBegan(unclaimed); break;
                case TouchPhase::Moved: delegate->touchesMoved(unclaimed); break;
                case TouchPhase::Ended: delegate->touchesEnded(unclaimed); break;
                case TouchPhase::Cancelled: delegate->touchesCancelled(unclaimed); break;
            }
        }
    }

    --dispatching_;
    for (Touch* t : touches) t->release();
    if (!dispatching_) compact();
}

}  // namespace engine
