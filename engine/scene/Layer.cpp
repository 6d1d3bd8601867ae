/*
 * Touch registration follows the layer's life in the running scene: entering registers it if
 * touches are enabled, and exiting removes it. registered_ records whether a handler is in place,
 * so setters called outside a running scene only store their value for the next onEnter().
 */
#include "scene/Layer.h"

#include "scene/Director.h"
#include "touch/TouchDispatcher.h"

namespace engine {

Layer* Layer::create() { return createObject<Layer>(); }

Layer::Layer() { ignoreAnchor_ = true; }

bool Layer::init() {
    setContentSize(Director::shared().getWinSize());
    return true;
}

void Layer::onEnter() {
    if (touchEnabled_) {
        registerWithTouchDispatcher();
        registered_ = true;
    }
    Node::onEnter();
}

void Layer::onExit() {
    if (registered_) {
        unregisterWithTouchDispatcher();
        registered_ = false;
    }
    Node::onExit();
}

void Layer::registerWithTouchDispatcher() {
    if (touchMode_ == TouchMode::AllAtOnce)
        TouchDispatcher::shared().addStandardDelegate(this, touchPriority_);
    else
        TouchDispatcher::shared().addTargetedDelegate(this, touchPriority_, swallowsTouches_);
}

void Layer::unregisterWithTouchDispatcher() {
    // Both roles are removed whatever the mode, because setTouchMode() has already stored the new
    // mode when this runs. The casts pick the base each removal refers to.
    TouchDispatcher::shared().removeDelegate(static_cast<TargetedTouchDelegate*>(this));
    TouchDispatcher::shared().removeDelegate(static_cast<StandardTouchDelegate*>(this));
}

void Layer::reregister() {
    // Priority, mode and swallowing are passed at registration, so a change needs a fresh one.
    if (!registered_) return;
    unregisterWithTouchDispatcher();
    registerWithTouchDispatcher();
}

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    // When not running, onEnter() does the registering later.
    if (!running_) return;
    if (enabled) {
        registerWithTouchDispatcher();
        registered_ = true;
    } else if (registered_) {
        unregisterWithTouchDispatcher();
        registered_ = false;
    }
}

void Layer::setTouchMode(TouchMode mode) {
    if (touchMode_ == mode) return;
    touchMode_ = mode;
    reregister();
}

void Layer::setTouchPriority(int priority) {
    if (touchPriority_ == priority) return;
    touchPriority_ = priority;
    reregister();
}

void Layer::setSwallowsTouches(bool swallows) {
    if (swallowsTouches_ == swallows) return;
    swallowsTouches_ = swallows;
    reregister();
}

}  // namespace engine
