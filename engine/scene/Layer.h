#pragma once
// A full-screen node that can take touches. Anchor (0, 0), position places
// the lower-left corner, content size = the design size.
//
// setTouchEnabled(true) registers the layer with the touch dispatcher while
// it is in the running scene, through the overridable
// registerWithTouchDispatcher(): by default all touches at once (standard
// delegate) at its priority; in one-by-one mode a targeted handler with its
// priority and swallow flag (swallowing by default).
#include "scene/Node.h"
#include "touch/TouchDelegate.h"

namespace engine {

enum class TouchMode { AllAtOnce, OneByOne };

class Layer : public Node, public TargetedTouchDelegate, public StandardTouchDelegate {
public:
    static Layer* create();
    Layer();
    bool init() override;

    void onEnter() override;
    void onExit() override;

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode_; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return swallowsTouches_; }
    // Registers this layer's handler; override to register differently.
    virtual void registerWithTouchDispatcher();
    virtual void unregisterWithTouchDispatcher();

protected:
    void reregister();

    bool touchEnabled_ = false;
    TouchMode touchMode_ = TouchMode::AllAtOnce;
    int touchPriority_ = 0;
    bool swallowsTouches_ = true;
    bool registered_ = false;
};

}  // namespace engine
