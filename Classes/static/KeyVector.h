#pragma once
// KeyVector<T>: the rows of one table (or a model's own items) reachable two
// ways at once: by integer key, and in insertion order through a vector.
//
// Add(key, item) replaces the key's entry of an existing key (the later item
// wins) and always appends to the vector, so the vector keeps every item ever
// added, duplicates included. Get of a missing key yields null. Neither Clear
// nor the destructor deletes the items: their owner does.
//
// The keys are held compactly, as one sorted array of keys. While every
// key came in rising order and none was replaced or removed, and the vector
// was not reordered (the case of a table, which lists its rows by rising
// key), the item of the i-th key is the vector's i-th item and no second
// array is kept; otherwise the items of the keys are held in an array beside
// the keys. The ordered map GetMap() returns is built from them on first use
// after a change, so a table nobody asks for a map costs no map nodes; a
// reference to it is good until the next change.
#include <algorithm>
#include <cstddef>
#include <map>
#include <utility>
#include <vector>

template <class T>
class KeyVector {
public:
    using Map = std::map<int, T*>;
    using Vec = std::vector<T*>;

    KeyVector() = default;
    KeyVector(const KeyVector& other) = default;
    KeyVector& operator=(const KeyVector& other) = default;
    virtual ~KeyVector() = default;

    void Add(int key, T* item) {
        if (keys_.empty() || keys_.back() < key) {
            keys_.push_back(key);
            if (!aligned_) items_.push_back(item);
        } else {
            Unalign();
            const std::size_t i = Find(key);
            if (i < keys_.size() && keys_[i] == key) {
                items_[i] = item;
            } else {
                keys_.insert(keys_.begin() + static_cast<std::ptrdiff_t>(i), key);
                items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(i), item);
            }
        }
        vec_.push_back(item);
        mapStale_ = true;
    }

    // Room for n items without growing (a table knows its row count).
    void Reserve(std::size_t n) {
        keys_.reserve(n);
        vec_.reserve(n);
    }

    // The item under the key, or null.
    T* Get(int key) const {
        const std::size_t i = Find(key);
        return i < keys_.size() && keys_[i] == key ? ItemOf(i) : nullptr;
    }

    bool Has(int key) const {
        const std::size_t i = Find(key);
        return i < keys_.size() && keys_[i] == key;
    }

    // The item at a position of the insertion order, or null outside it.
    T* At(std::size_t index) const { return index < vec_.size() ? vec_[index] : nullptr; }

    // Drops the key's item from the keys and every occurrence of it from the
    // vector; returns it (not deleted), or null when the key is absent.
    T* Remove(int key) {
        const std::size_t i = Find(key);
        if (i >= keys_.size() || keys_[i] != key) return nullptr;
        Unalign();
        T* item = items_[i];
        keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(i));
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
        for (auto v = vec_.begin(); v != vec_.end();) v = *v == item ? vec_.erase(v) : v + 1;
        mapStale_ = true;
        return item;
    }

    // Reorders the vector (the keys are unchanged).
    template <class Less>
    void Sort(Less less) {
        Unalign();
        std::sort(vec_.begin(), vec_.end(), less);
    }

    void Clear() {
        keys_.clear();
        items_.clear();
        aligned_ = true;
        vec_.clear();
        map_.clear();
        mapStale_ = false;
    }

    // Every item in insertion order (duplicates of a key included).
    const Vec& GetVec() const { return vec_; }
    // The key map (one item per key: the last added).
    const Map& GetMap() const {
        if (mapStale_) {
            map_.clear();
            for (std::size_t i = 0; i < keys_.size(); ++i) map_.emplace_hint(map_.end(), keys_[i], ItemOf(i));
            mapStale_ = false;
        }
        return map_;
    }

    std::size_t Size() const { return vec_.size(); }
    bool Empty() const { return vec_.empty(); }

    typename Vec::const_iterator begin() const { return vec_.begin(); }
    typename Vec::const_iterator end() const { return vec_.end(); }

private:
    // The position of the first key not below `key`.
    std::size_t Find(int key) const {
        return static_cast<std::size_t>(std::lower_bound(keys_.begin(), keys_.end(), key) - keys_.begin());
    }
    T* ItemOf(std::size_t i) const { return aligned_ ? vec_[i] : items_[i]; }
    // From here on the keys' items are held beside the keys.
    void Unalign() {
        if (!aligned_) return;
        items_ = vec_;
        aligned_ = false;
    }

    std::vector<int> keys_;  // sorted, one per key
    Vec items_;              // the item of each key, while !aligned_
    bool aligned_ = true;    // keys_[i]'s item is vec_[i]; items_ is empty
    Vec vec_;
    mutable Map map_;
    mutable bool mapStale_ = false;
};
