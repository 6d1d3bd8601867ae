#pragma once
// KeyVector<T>: the rows of one table (or a model's own items) reachable two
// ways at once: by integer key through an ordered map, and in insertion order
// through a vector.
//
// Add(key, item) replaces the map entry of an existing key (the later item
// wins) and always appends to the vector, so the vector keeps every item ever
// added, duplicates included. Get of a missing key yields null. Neither Clear
// nor the destructor deletes the items: their owner does.
#include <algorithm>
#include <cstddef>
#include <map>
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
        map_[key] = item;
        vec_.push_back(item);
    }

    // The item under the key, or null.
    T* Get(int key) const {
        auto it = map_.find(key);
        return it == map_.end() ? nullptr : it->second;
    }

    bool Has(int key) const { return map_.find(key) != map_.end(); }

    // The item at a position of the insertion order, or null outside it.
    T* At(std::size_t index) const { return index < vec_.size() ? vec_[index] : nullptr; }

    // Drops the key's item from the map and every occurrence of it from the
    // vector; returns it (not deleted), or null when the key is absent.
    T* Remove(int key) {
        auto it = map_.find(key);
        if (it == map_.end()) return nullptr;
        T* item = it->second;
        map_.erase(it);
        for (auto v = vec_.begin(); v != vec_.end();) v = *v == item ? vec_.erase(v) : v + 1;
        return item;
    }

    // Reorders the vector (the map is unchanged).
    template <class Less>
    void Sort(Less less) {
        std::sort(vec_.begin(), vec_.end(), less);
    }

    void Clear() {
        map_.clear();
        vec_.clear();
    }

    // Every item in insertion order (duplicates of a key included).
    const Vec& GetVec() const { return vec_; }
    // The key map (one item per key: the last added).
    const Map& GetMap() const { return map_; }

    std::size_t Size() const { return vec_.size(); }
    bool Empty() const { return vec_.empty(); }

    typename Vec::const_iterator begin() const { return vec_.begin(); }
    typename Vec::const_iterator end() const { return vec_.end(); }

private:
    Map map_;
    Vec vec_;
};
