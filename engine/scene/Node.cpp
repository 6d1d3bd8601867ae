/*
 * Keeps the scene tree and walks it: links children, passes life-cycle calls down, builds
 * transforms and draws. A parent holds one reference per child while the child points back without
 * one, so each removal path clears that pointer before releasing. Insertions and z changes keep
 * the child list sorted, which lets visit draw it in a single pass. Actions and timers live in
 * ActionManager and Scheduler; counters on the node tell whether there is anything there to
 * remove.
 */
#include "scene/Node.h"

#include <algorithm>
#include <cmath>

#include "actions/Action.h"
#include "actions/ActionManager.h"
#include "base/Log.h"
#include "scene/Scheduler.h"
#include "touch/Touch.h"

namespace engine {

namespace {
// Starts above the 0 that new nodes carry. All parents share the counter, so the numbers within
// one child list may have gaps.
uint64_t g_orderOfArrival = 1;

// Strict ordering used by the binary searches below. Of (z 0, arrival 7) and (z 0, arrival 9) the
// first is drawn earlier and so lies underneath.
bool drawsBefore(const Node* a, const Node* b) {
    if (a->getZOrder() != b->getZOrder()) return a->getZOrder() < b->getZOrder();
    return a->getOrderOfArrival() < b->getOrderOfArrival();
}
}  // namespace

uint64_t Node::getGlobalOrderOfArrival() { return g_orderOfArrival; }

Node* Node::create() { return createObject<Node>(); }

Node::Node() = default;

Node::~Node() {
    // Most nodes never ran an action nor were scheduled: nothing to ask.
    if (actionEntries_ != 0) ActionManager::shared().forgetTarget(this);
    if (schedulerEntries_ != 0) Scheduler::shared().unscheduleAllForTarget(this);
    // A child may outlive this node if someone else holds a reference, so it must not keep a
    // pointer to a dead parent.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    if (userObject_) userObject_->release();
}

// ---- tree -------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : kInvalidTag); }

void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag_ : kInvalidTag); }

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        log("Node::addChild: null child ignored");
        return;
    }
    // A node has at most one parent; to move it, remove it from the old one first.
    if (child->parent_) {
        log("Node::addChild: child already has a parent; ignored");
        return;
    }
    // A node without children is no one's ancestor.
    if (child == this || (!child->children_.empty() && child->isAncestorOf(this))) {
        log("Node::addChild: a node cannot contain itself; ignored");
        return;
    }
    // The list stores raw pointers, so this reference is what keeps the child alive; detachChild,
    // removeAllChildrenWithCleanup or the destructor gives it back.
    child->retain();
    child->tag_ = tag;
    insertChild(child, zOrder);
    child->parent_ = this;
    // parent_ is set by now, so the handlers can reach the tree above. Under a parent that is not
    // running, the child waits for the parent's own onEnter.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// Only places the child in the list; the reference and parent_ are up to addChild.
void Node::insertChild(Node* child, int zOrder) {
    child->zOrder_ = zOrder;
    child->orderOfArrival_ = g_orderOfArrival++;
    // Room for a few children at once rather than one at a time.
    if (children_.capacity() == 0) children_.reserve(4);
    // Newest arrival: goes after every child of lower or equal z (at the
    // end when none has a higher z, the usual case).
    if (children_.empty() || children_.back()->zOrder_ <= zOrder) {
        children_.push_back(child);
        return;
    }
    // With children of z 0, 0, 5 and a new one of z 0, the search stops at the 5 and the newcomer
    // lands at index 2.
    auto it = std::upper_bound(children_.begin(), children_.end(), child, drawsBefore);
    children_.insert(it, child);
}

// Expects the new z order and arrival number to be set already. The child is taken out first,
// because its changed key could leave the list unsorted and the binary search needs sorted input.
void Node::sortChild(Node* child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    auto pos = std::upper_bound(children_.begin(), children_.end(), child, drawsBefore);
    children_.insert(pos, child);
}

// Tags need not be unique: the first match in draw order wins. kInvalidTag finds the first
// untagged child.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

Node* Node::findNodeByName(const std::string& name) {
    if (name_ == name) return this;
    for (Node* child : children_)
        if (Node* found = child->findNodeByName(name)) return found;
    return nullptr;
}

Node* Node::findChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
        if (Node* found = child->findChildByTag(tag)) return found;
    }
    return nullptr;
}

// A node is not its own ancestor, which is why addChild tests that case separately. Null gives
// false.
bool Node::isAncestorOf(const Node* node) const {
    for (const Node* p = node ? node->parent_ : nullptr; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

// The exit and cleanup handlers run while the child is still linked, so they can reach the parent.
// The release comes last, as it may destroy the child.
void Node::detachChild(Node* child, bool cleanup) {
    if (running_ || child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // Searched for only after the handlers, which may have added or removed siblings and shifted
    // the positions.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

// Does nothing without a parent. The parent's release may destroy this node, so a caller that goes
// on using it needs its own reference.
void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

// The list is swapped out before any handler runs, so the node already looks childless to them and
// a handler that adds a child does not disturb the loop. Each child keeps its parent pointer until
// its own handlers are done.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> children;
    children.swap(children_);
    for (Node* child : children) {
        if (running_ || child->running_) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
        child->release();
    }
    // The list keeps its room for the children that follow (a list laid out
    // again), unless a release added children meanwhile.
    if (children_.empty()) {
        // Drops the old pointers, whose references are gone, but not the capacity.
        children.clear();
        children_.swap(children);
    }
}

// The arrival number is renewed even when z stays the same, so the call also brings the child in
// front of siblings of equal z.
void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    child->zOrder_ = zOrder;
    child->orderOfArrival_ = g_orderOfArrival++;
    sortChild(child);
}

// An attached node goes through its parent so that the sorted list follows. A detached one just
// stores the value, which the one-argument addChild uses later.
void Node::setZOrder(int zOrder) {
    if (parent_) {
        parent_->reorderChild(this, zOrder);
    } else {
        zOrder_ = zOrder;
        orderOfArrival_ = g_orderOfArrival++;
    }
}

// Retaining before releasing matters when the same object is set again: the other order could
// destroy it in between.
void Node::setUserObject(Ref* object) {
    if (object) object->retain();
    if (userObject_) userObject_->release();
    userObject_ = object;
}

// ---- geometry -----------------------------------------------------------------

void Node::setPosition(const Vec2& position) { position_ = position; }

void Node::setAnchorPoint(const Vec2& anchor) { anchorPoint_ = anchor; }

// Uses the virtual getContentSize, so a subclass that reports another size moves its anchor with
// it.
Vec2 Node::getAnchorPointInPoints() const {
    Size s = getContentSize();
    return {anchorPoint_.x * s.width, anchorPoint_.y * s.height};
}

void Node::setContentSize(const Size& size) { contentSize_ = size; }

bool Node::hasHiddenAncestor() const {
    for (const Node* p = parent_; p; p = p->parent_)
        if (!p->isVisible()) return true;
    return false;
}

// The walk stops at the first ancestor that does not cascade, even if others above it do. Each
// step rounds down: opacity 200 under a cascading parent of 128 gives 200 * 128 / 255 = 100.
uint8_t Node::getDisplayedOpacity() const {
    unsigned value = getOpacity();
    for (const Node* p = parent_; p && p->cascadeOpacity_; p = p->parent_) value = value * p->getOpacity() / 255;
    return static_cast<uint8_t>(value);
}

// The same walk per channel, governed by cascadeColor_ alone. A channel of 100 under a parent's 51
// becomes 20, while a parent's 255 leaves it unchanged.
Color3B Node::getDisplayedColor() const {
    Color3B c = getColor();
    for (const Node* p = parent_; p && p->cascadeColor_; p = p->parent_) {
        const Color3B& pc = p->getColor();
        c = Color3B(static_cast<uint8_t>(c.r * pc.r / 255), static_cast<uint8_t>(c.g * pc.g / 255),
                    static_cast<uint8_t>(c.b * pc.b / 255));
    }
    return c;
}

// ---- transforms ---------------------------------------------------------------

AffineTransform Node::nodeToParentTransform() const {
    const Vec2 anchor = getAnchorPointInPoints();
    float x = position_.x;
    float y = position_.y;
    // At scale 1 without rotation this cancels the subtraction further down, which puts the
    // lower-left corner exactly at position_.
    if (ignoreAnchor_) {
        x += anchor.x;
        y += anchor.y;
    }
    float c = 1.f, s = 0.f;
    // Unrotated nodes skip the trigonometry and keep an exact 1 and 0.
    if (rotation_ != 0.f) {
        // Negated because rotation_ counts clockwise, while a positive angle in the matrix turns
        // counter-clockwise with y pointing up.
        const float radians = -rotation_ * 3.14159265358979f / 180.f;
        c = std::cos(radians);
        s = std::sin(radians);
    }
    // Scale and rotate about the anchor, then move the anchor to (x, y).
    const float a = c * scaleX_, b = s * scaleX_, cc = -s * scaleY_, d = c * scaleY_;
    // With anchor (50, 20), scale 2, no rotation and position (100, 100), the translation becomes
    // (100 - 100, 100 - 40) = (0, 60). The anchor then maps to (2 * 50 + 0, 2 * 20 + 60) = (100,
    // 100), the position asked for.
    x -= a * anchor.x + cc * anchor.y;
    y -= b * anchor.x + d * anchor.y;
    return AffineTransform::make(a, b, cc, d, x, y);
}

// Applies this node's transform first and then each parent's up to the root; the order cannot be
// swapped. Nothing is cached, so each call walks the whole chain, whereas visit carries the
// product down as it goes.
AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = t.then(p->nodeToParentTransform());
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return worldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

// The anchor offset is in this node's own units, so it is subtracted after the conversion, and
// added before it in the opposite direction.
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Vec2();
}

Rect Node::getBoundingBox() const {
    Size s = getContentSize();
    return nodeToParentTransform().applyToRect(Rect(0, 0, s.width, s.height));
}

Rect Node::getWorldBoundingBox() const {
    Size s = getContentSize();
    return nodeToWorldTransform().applyToRect(Rect(0, 0, s.width, s.height));
}

// ---- life cycle -----------------------------------------------------------------

namespace {
// Calls fn on a retained snapshot of the children that are still children.
// A few children (the usual case) are copied on the stack.
template <class Fn>
void forEachChildSafely(Node* parent, const std::vector<Node*>& children, Fn fn) {
    // Fixed for the whole pass: children that a handler adds are not visited by it.
    const size_t n = children.size();
    if (n == 0) return;
    constexpr size_t kLocal = 8;
    Node* local[kLocal];
    std::vector<Node*> heap;
    Node** snapshot = local;
    if (n > kLocal) {
        heap.assign(children.begin(), children.end());
        snapshot = heap.data();
    } else {
        std::copy(children.begin(), children.end(), local);
    }
    // All are retained before the first call, since one handler may remove any of the siblings.
    for (size_t i = 0; i < n; ++i) snapshot[i]->retain();
    // A child that an earlier handler took away fails the parent test and is passed over, but
    // still gets its release below.
    for (size_t i = 0; i < n; ++i)
        if (snapshot[i]->getParent() == parent) fn(snapshot[i]);
    for (size_t i = 0; i < n; ++i) snapshot[i]->release();
}
}  // namespace

// running_ is set before the children are told, so a child added by one of their handlers gets its
// enter calls from addChild, although the snapshot lacks it.
void Node::onEnter() {
    running_ = true;
    forEachChildSafely(this, children_, [](Node* c) { c->onEnter(); });
}

void Node::onEnterTransitionDidFinish() {
    forEachChildSafely(this, children_, [](Node* c) { c->onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart() {
    forEachChildSafely(this, children_, [](Node* c) { c->onExitTransitionDidStart(); });
}

// running_ drops first, so a child added by a handler during this pass is not entered.
void Node::onExit() {
    running_ = false;
    forEachChildSafely(this, children_, [](Node* c) { c->onExit(); });
}

// Separate from onExit: a node removed without cleanup keeps its timers, which Scheduler passes
// over until the node runs again.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    forEachChildSafely(this, children_, [](Node* c) { c->cleanup(); });
}

// ---- scheduling -----------------------------------------------------------------

void Node::scheduleUpdateWithPriority(int priority) { Scheduler::shared().scheduleUpdate(this, priority); }
void Node::unscheduleUpdate() { Scheduler::shared().unscheduleUpdate(this); }
bool Node::isUpdateScheduled() const { return Scheduler::shared().isUpdateScheduled(this); }
void Node::schedule(ScheduleHandler selector, float interval, unsigned repeat, float delay) {
    Scheduler::shared().schedule(this, selector, interval, repeat, delay);
}
void Node::unschedule(ScheduleHandler selector) { Scheduler::shared().unschedule(this, selector); }
bool Node::isScheduled(ScheduleHandler selector) const { return Scheduler::shared().isScheduled(this, selector); }
// The counter spares a search through the scheduler's lists when this node has nothing there.
void Node::unscheduleAllSelectors() {
    if (schedulerEntries_ != 0) Scheduler::shared().unscheduleAllForTarget(this);
}

// ---- actions ------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        log("Node::runAction: null action ignored");
        return nullptr;
    }
    ActionManager::shared().addAction(action, this);
    return action;
}

void Node::stopAllActions() {
    if (actionEntries_ != 0) ActionManager::shared().removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) { ActionManager::shared().removeAction(action); }
void Node::stopActionByTag(int tag) { ActionManager::shared().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return ActionManager::shared().getActionByTag(tag, this); }
unsigned Node::getNumberOfRunningActions() const { return actionEntries_; }

// ---- drawing ------------------------------------------------------------------

void Node::visit(Canvas& canvas, const AffineTransform& parentToWorld) {
    // Leaves out the children too, whatever their own flags say.
    if (!visible_) return;
    const AffineTransform world = nodeToParentTransform().then(parentToWorld);
    // The index carries over from the first loop to the second, which works because the list is
    // sorted. With children of z -1, 0 and 3, the first is drawn behind this node and the other
    // two in front.
    size_t i = 0;
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit(canvas, world);
    draw(canvas, world);
    for (; i < children_.size(); ++i) children_[i]->visit(canvas, world);
}

// A plain node shows nothing itself; subclasses such as LayerColor override this.
void Node::draw(Canvas& canvas, const AffineTransform& nodeToWorld) {
    (void)canvas;
    (void)nodeToWorld;
}

}  // namespace engine
