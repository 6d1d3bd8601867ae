#pragma once
// Reference counting for engine objects (main thread only).
//
// The create pattern: allocate, construct, init() returning bool,
// autorelease(); a failed init deletes the object and yields null:
//
//   template <class T, class... A> T* T::create(A... a) via createObject<T>().
namespace engine {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Deletes the object when the count reaches zero.
    void release();
    // Hands one reference to the current autorelease pool, which releases it
    // when the pool drains (once per frame).
    Ref* autorelease();

    unsigned getReferenceCount() const { return referenceCount_; }

private:
    unsigned referenceCount_ = 1;
};

// Allocates T, calls init(args...), autoreleases it. Null when init fails.
template <class T, class... Args>
T* createObject(Args&&... args) {
    T* object = new T();
    if (!object->init(static_cast<Args&&>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine
