#pragma once
// Hands touch events to registered delegates.
//
// Targeted handlers are offered a touch begin in ascending priority number
// (-128 before 0); among equal priorities the handlers that are nodes of
// the running scene go in reverse draw order (the one drawn on top first,
// so a pop-up above another takes the tap), the others the one registered
// last first. Each handler that is an engine object is kept alive for its
// call (a tap may close the panel that handles it). A handler that returns true claims the touch and receives its
// moves, end and cancel. When the claiming handler swallows, the handlers
// after it never see that touch; when it does not, they are offered it too.
// Then standard (multi-touch) handlers receive, in priority order, the
// touches of the event that no swallowing handler claimed.
//
// Handlers added or removed during a dispatch: a removed handler gets no
// further calls at once; an added one takes part from the next event.
#include <cstddef>
#include <vector>

namespace engine {

class Touch;
class TargetedTouchDelegate;
class StandardTouchDelegate;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class TouchDispatcher {
public:
    static TouchDispatcher& shared();

    void addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(StandardTouchDelegate* delegate, int priority);
    void removeDelegate(TargetedTouchDelegate* delegate);
    void removeDelegate(StandardTouchDelegate* delegate);
    void removeAllDelegates();
    bool isRegistered(const TargetedTouchDelegate* delegate) const;
    bool isRegistered(const StandardTouchDelegate* delegate) const;
    // Changes the priority of a registered delegate.
    void setPriority(TargetedTouchDelegate* delegate, int priority);
    size_t targetedCount() const;

    void setDispatchEvents(bool on) { enabled_ = on; }
    bool isDispatchEvents() const { return enabled_; }

    // One event of a phase for a set of touches.
    void dispatch(TouchPhase phase, const std::vector<Touch*>& touches);

private:
    struct Targeted {
        TargetedTouchDelegate* delegate;
        int priority;
        bool swallows;
        bool dead;
        std::vector<Touch*> claimed;
    };
    struct Standard {
        StandardTouchDelegate* delegate;
        int priority;
        bool dead;
    };
    void compact();
    // Indices of targeted_ in the order a touch begin is offered.
    std::vector<size_t> beganOrder() const;
    void insertTargeted(const Targeted& handler);
    void insertStandard(const Standard& handler);

    std::vector<Targeted> targeted_;
    std::vector<Standard> standard_;
    std::vector<Targeted> pendingTargeted_;
    std::vector<Standard> pendingStandard_;
    int dispatching_ = 0;
    bool dirty_ = false;
    bool enabled_ = true;
};

}  // namespace engine
