#pragma once
// Receivers of touches. A delegate unregisters itself from the dispatcher
// when it is destroyed.
#include <vector>

namespace engine {

class Touch;

// Single touches, one call per touch. Return true from touchBegan to claim
// the touch: a claimed touch's moves, end and cancel come to this delegate.
class TargetedTouchDelegate {
public:
    virtual ~TargetedTouchDelegate();
    virtual bool touchBegan(Touch* touch) { (void)touch; return false; }
    virtual void touchMoved(Touch* touch) { (void)touch; }
    virtual void touchEnded(Touch* touch) { (void)touch; }
    virtual void touchCancelled(Touch* touch) { (void)touch; }
};

// All touches of one event at once (pinch, drag with two fingers), minus
// those a swallowing targeted handler claimed.
class StandardTouchDelegate {
public:
    virtual ~StandardTouchDelegate();
    virtual void touchesBegan(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void touchesMoved(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void touchesEnded(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void touchesCancelled(const std::vector<Touch*>& touches) { (void)touches; }
};

}  // namespace engine
