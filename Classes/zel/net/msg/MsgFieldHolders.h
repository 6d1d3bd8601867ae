#pragma once
// Owning holders for the list and embedded-element fields of the catalogue's
// message classes.
//
// MsgList<E> is a list field: an array of element pointers plus its count,
// which is what the accessors hand out (GetP<F>() as E* const*, Get<F>Len()).
// Its elements live one of two ways:
//  - decoded from a frame: in one block with the pointer array, allocated
//    once for the whole list (Build). They belong to the list and go with
//    it; they are never deleted one by one.
//  - built by the client for a request (SetP<F> with an array from new[] of
//    elements from new): the array and each element are owned and deleted.
// The rule for a handler that keeps an element after the message is gone:
// it copies the element, or takes it with Take<F>(i), which moves it into a
// new heap object the handler owns. The accessors give no writable slot, so
// an element cannot be pulled out of the list behind its back; Erase<F>(i)
// removes one from a list that is kept.
//
// Copying makes deep copies (heap elements), so a copied message owns
// elements of its own; moving hands the elements over.
// MsgPtr<E> is the one element of an embedded field, always on the heap: a
// handler may take it with SetP<F>(nullptr) after reading the pointer.
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

template <class E>
struct MsgList {
    E** p = nullptr;
    int n = 0;

    MsgList() = default;
    MsgList(const MsgList& other) { CopyFrom(other); }
    MsgList(MsgList&& other) noexcept { Steal(other); }
    MsgList& operator=(const MsgList& other) {
        if (this != &other) {
            MsgList copy(other);
            Clear();
            Steal(copy);
        }
        return *this;
    }
    MsgList& operator=(MsgList&& other) noexcept {
        if (this != &other) {
            Clear();
            Steal(other);
        }
        return *this;
    }
    ~MsgList() { Clear(); }

    // Replaces the contents with room for `count` elements in one block: the
    // pointer array and the element storage. Elements are then added in order
    // with Emplace; the count grows with each.
    void Build(int count) {
        Clear();
        if (count <= 0) return;
        block_ = ::operator new(ElementsOffset(count) + sizeof(E) * static_cast<size_t>(count));
        p = static_cast<E**>(block_);
        cap_ = count;
    }
    // The next element of a list made by Build, default-constructed in the
    // block (null when the block is full).
    E* Emplace() {
        if (block_ == nullptr || built_ >= cap_) return nullptr;
        E* e = new (Elements() + built_) E;
        p[built_] = e;
        ++built_;
        n = built_;
        return e;
    }

    // The element at `index` moved into a new heap object the caller owns
    // (the list keeps a moved-from one in its place); null outside the list.
    std::unique_ptr<E> Take(int index) {
        if (p == nullptr || index < 0 || index >= n || p[index] == nullptr) return nullptr;
        return std::unique_ptr<E>(new E(std::move(*p[index])));
    }
    // Removes the element at `index`; the later ones move up one place.
    void Erase(int index) {
        if (p == nullptr || index < 0 || index >= n) return;
        if (!InBlock(p[index])) delete p[index];
        for (int j = index; j + 1 < n; ++j) p[j] = p[j + 1];
        p[n - 1] = nullptr;
        --n;
    }

    void Clear() {
        if (block_ != nullptr) {
            // A handler may have put an array of its own in place of the block's.
            if (p != static_cast<E**>(block_)) DeleteHeapArray();
            E* elements = Elements();
            for (int i = 0; i < built_; ++i) elements[i].E::~E();
            ::operator delete(block_);
        } else {
            DeleteHeapArray();
        }
        p = nullptr;
        n = 0;
        block_ = nullptr;
        built_ = 0;
        cap_ = 0;
    }

private:
    static size_t ElementsOffset(int count) {
        const size_t a = alignof(E) > alignof(E*) ? alignof(E) : alignof(E*);
        return (sizeof(E*) * static_cast<size_t>(count) + a - 1) / a * a;
    }
    E* Elements() const {
        return reinterpret_cast<E*>(static_cast<char*>(block_) + ElementsOffset(cap_));
    }
    bool InBlock(const E* e) const {
        if (block_ == nullptr || e == nullptr) return false;
        const E* first = Elements();
        return e >= first && e < first + cap_;
    }
    void DeleteHeapArray() {
        if (p == nullptr) return;
        for (int i = 0; i < n; ++i) {
            if (!InBlock(p[i])) delete p[i];
        }
        delete[] p;
    }
    void CopyFrom(const MsgList& other) {
        n = other.n;
        if (other.p == nullptr || other.n <= 0) return;
        p = new E*[other.n]();
        for (int i = 0; i < other.n; ++i) {
            if (other.p[i] != nullptr) p[i] = new E(*other.p[i]);
        }
    }
    void Steal(MsgList& other) {
        p = other.p;
        n = other.n;
        block_ = other.block_;
        built_ = other.built_;
        cap_ = other.cap_;
        other.p = nullptr;
        other.n = 0;
        other.block_ = nullptr;
        other.built_ = 0;
        other.cap_ = 0;
    }

    void* block_ = nullptr;  // the one allocation of a decoded list, else null
    int built_ = 0;          // elements constructed in the block
    int cap_ = 0;            // elements the block has room for
};

template <class E>
struct MsgPtr {
    E* p = nullptr;

    MsgPtr() = default;
    MsgPtr(const MsgPtr& other) : p(other.p != nullptr ? new E(*other.p) : nullptr) {}
    MsgPtr(MsgPtr&& other) noexcept : p(other.p) { other.p = nullptr; }
    MsgPtr& operator=(const MsgPtr& other) {
        if (this != &other) {
            E* copy = other.p != nullptr ? new E(*other.p) : nullptr;
            delete p;
            p = copy;
        }
        return *this;
    }
    MsgPtr& operator=(MsgPtr&& other) noexcept {
        if (this != &other) {
            delete p;
            p = other.p;
            other.p = nullptr;
        }
        return *this;
    }
    ~MsgPtr() { delete p; }
};
