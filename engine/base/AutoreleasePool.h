#pragma once
#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Holds autoreleased objects until the next drain, which the frame step runs
// once per frame. The drain can be paused (while a long load runs over
// several frames, say) and resumed; a paused pool keeps its objects.
class AutoreleasePool {
public:
    static AutoreleasePool& shared();

    void add(Ref* object);
    // Releases every object added so far (objects autoreleased during the
    // drain wait for the next one). Does nothing while paused.
    void drain();

    void setPaused(bool paused) { paused_ = paused; }
    bool isPaused() const { return paused_; }
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
    bool paused_ = false;
};

}  // namespace engine
