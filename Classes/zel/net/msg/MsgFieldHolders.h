#pragma once
// Owning holders for the list and embedded-element fields of the catalogue's
// message classes.
//
// MsgList<E> is the array of element pointers plus its count that a list
// field is made of; MsgPtr<E> the one element of an embedded field. Both own
// what they hold: destruction deletes every non-null element (as many as the
// count says) and frees the array, also when the count is 0; copying makes
// deep copies, so a copied message owns elements of its own. The accessors of
// the message classes reach the raw pointer and the count directly, and
// their setters only store (a handler that takes elements over sets the
// count to 0, or the array to null, so that nothing is deleted twice).

template <class E>
struct MsgList {
    E** p = nullptr;
    int n = 0;

    MsgList() = default;
    MsgList(const MsgList& other) { CopyFrom(other); }
    MsgList& operator=(const MsgList& other) {
        if (this != &other) {
            MsgList copy(other);
            Clear();
            p = copy.p;
            n = copy.n;
            copy.p = nullptr;
            copy.n = 0;
        }
        return *this;
    }
    ~MsgList() { Clear(); }

    void Clear() {
        if (p != nullptr) {
            for (int i = 0; i < n; ++i) delete p[i];
            delete[] p;
        }
        p = nullptr;
        n = 0;
    }

private:
    void CopyFrom(const MsgList& other) {
        n = other.n;
        if (other.p == nullptr || other.n <= 0) return;
        p = new E*[other.n]();
        for (int i = 0; i < other.n; ++i) {
            if (other.p[i] != nullptr) p[i] = new E(*other.p[i]);
        }
    }
};

template <class E>
struct MsgPtr {
    E* p = nullptr;

    MsgPtr() = default;
    MsgPtr(const MsgPtr& other) : p(other.p != nullptr ? new E(*other.p) : nullptr) {}
    MsgPtr& operator=(const MsgPtr& other) {
        if (this != &other) {
            E* copy = other.p != nullptr ? new E(*other.p) : nullptr;
            delete p;
            p = copy;
        }
        return *this;
    }
    ~MsgPtr() { delete p; }
};
