#pragma once
// The scene-graph node: a reference-counted object with a position,
// transform, colour, children, actions and scheduled updates.
//
// Children are kept sorted by (z order, order of arrival) and are drawn and
// hit-tested in that order; every add and every z change takes a fresh
// number from the global order-of-arrival counter, so among equal z the
// child added (or re-z'd) last comes last. Removing a child releases it.
//
// Life cycle: onEnter() runs when the node joins the running scene (parent
// first, then children), onExit() when it leaves. Actions and scheduled
// updates only advance while isRunning() is true.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/Ref.h"
#include "scene/Callbacks.h"
#include "scene/Color.h"
#include "scene/Geometry.h"

namespace engine {

class Action;
class Canvas;
class Touch;

class Node : public Ref {
public:
    static const int kInvalidTag = -1;
    static const unsigned kRepeatForever = 0xfffffffe;

    static Node* create();
    Node();
    ~Node() override;
    virtual bool init() { return true; }

    // ---- tree -------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Depth-first search of the whole subtree (this node included).
    Node* findNodeByName(const std::string& name);
    // The first node of the subtree below this one (depth first, children
    // in order) with the tag; null when none. getChildByTag looks at the
    // first level only.
    Node* findChildByTag(int tag) const;
    // Sorted by (z order, order of arrival); iterate either way.
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    bool isAncestorOf(const Node* node) const;

    // cleanup: also stop actions and scheduled selectors of the subtree.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    // Changes a child's z order (and renews its order of arrival).
    virtual void reorderChild(Node* child, int zOrder);

    int getZOrder() const { return zOrder_; }
    // Renews the order of arrival; re-sorts the parent's children.
    virtual void setZOrder(int zOrder);
    uint64_t getOrderOfArrival() const { return orderOfArrival_; }
    void setOrderOfArrival(uint64_t order) { orderOfArrival_ = order; }
    // The next value the counter will hand out.
    static uint64_t getGlobalOrderOfArrival();

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    void setName(std::string&& name) { name_ = std::move(name); }
    void* getUserData() const { return userData_; }
    void setUserData(void* data) { userData_ = data; }
    // Retained while set.
    Ref* getUserObject() const { return userObject_; }
    void setUserObject(Ref* object);

    // ---- geometry ---------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    // Anchor × content size.
    Vec2 getAnchorPointInPoints() const;
    // When set, the position places the lower-left corner (the anchor still
    // centres scale and rotation).
    virtual void ignoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    virtual void setContentSize(const Size& size);
    virtual Size getContentSize() const { return contentSize_; }

    virtual void setScale(float scale) { scaleX_ = scaleY_ = scale; }
    virtual void setScaleX(float s) { scaleX_ = s; }
    virtual void setScaleY(float s) { scaleY_ = s; }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    virtual void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }

    // ---- visibility, opacity, colour ---------------------------------------
    virtual void setVisible(bool visible) { visible_ = visible; }
    virtual bool isVisible() const { return visible_; }
    // True when some ancestor (not this node) is hidden.
    bool hasHiddenAncestor() const;
    // This node and all its ancestors are visible.
    bool isVisibleInTree() const { return visible_ && !hasHiddenAncestor(); }

    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    virtual uint8_t getOpacity() const { return opacity_; }
    // Own opacity × the displayed opacity of a parent that cascades.
    uint8_t getDisplayedOpacity() const;
    virtual void setColor(const Color3B& color) { color_ = color; }
    virtual const Color3B& getColor() const { return color_; }
    Color3B getDisplayedColor() const;
    // A cascading node passes its opacity / colour on to its children.
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // ---- transforms ---------------------------------------------------------
    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverse(); }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, relative to the anchor point instead of the lower-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;
    // (0, 0, content size) in the parent's space / in world space.
    Rect getBoundingBox() const;
    Rect getWorldBoundingBox() const;

    // ---- life cycle -------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops actions and scheduled selectors of this node and its subtree.
    virtual void cleanup();

    // ---- scheduling -------------------------------------------------------
    // Calls update(dt) every frame while running; lower priority runs first.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    bool isUpdateScheduled() const;
    virtual void update(float dt) { (void)dt; }
    // Custom selector: called with the time since its last call, every
    // `interval` seconds (every frame for 0), `repeat` + 1 times (forever by
    // default), the first time after `delay`. Scheduling it again updates it.
    void schedule(ScheduleHandler selector, float interval = 0.f, unsigned repeat = kRepeatForever,
                  float delay = 0.f);
    void scheduleOnce(ScheduleHandler selector, float delay) { schedule(selector, 0.f, 0, delay); }
    void unschedule(ScheduleHandler selector);
    bool isScheduled(ScheduleHandler selector) const;
    void unscheduleAllSelectors();

    // ---- actions ------------------------------------------------------------
    // Starts an action on this node (null: logged, ignored). Returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    unsigned getNumberOfRunningActions() const;

    // ---- drawing ------------------------------------------------------------
    // Draws this subtree: children with z < 0, this node, the other children.
    virtual void visit(Canvas& canvas, const AffineTransform& parentToWorld);
    // Draws this node alone; `nodeToWorld` is its full transform.
    virtual void draw(Canvas& canvas, const AffineTransform& nodeToWorld);

    // Bookkeeping for the action manager (count of its entries on this node).
    unsigned actionEntries_ = 0;
    // Bookkeeping for the scheduler.
    unsigned schedulerEntries_ = 0;

protected:
    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, bool cleanup);
    void sortChild(Node* child);

    std::vector<Node*> children_;
    Node* parent_ = nullptr;
    int zOrder_ = 0;
    uint64_t orderOfArrival_ = 0;
    int tag_ = kInvalidTag;
    std::string name_;
    void* userData_ = nullptr;
    Ref* userObject_ = nullptr;

    Vec2 position_;
    Vec2 anchorPoint_;
    bool ignoreAnchor_ = false;
    Size contentSize_;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    float rotation_ = 0.f;

    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    bool running_ = false;
};

}  // namespace engine
