#pragma once
// KeyVector<T>: the rows of one table (or a model's own items) reachable two
// ways at once: by integer key, and in insertion order through a vector.
//
// Add(key, item) replaces the key's entry of an existing key (the later item
// wins) and always appends to the vector, so the vector keeps every item ever
// added, duplicates included. Get of a missing key yields null. Neither Clear
// nor the destructor deletes the items: their owner does.
//
// The keys are held compactly, as one array of (key, item) sorted by key
// (appending is the cheap case: tables list their rows by rising key). The
// ordered map GetMap() returns is built from it on first use after a change,
// so a table nobody asks for a map costs no map nodes; a reference to it is
// good until the next change.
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
        if (keys_.empty() || keys_.back().first < key) {
            keys_.emplace_back(key, item);
        } else {
            auto it = Find(key);
            if (it != keys_.end() && it->first == key) {
                it->second = item;
            } else {
                keys_.insert(it, Entry(key, item));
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
        auto it = Find(key);
        return it != keys_.end() && it->first == key ? it->second : nullptr;
    }

    bool Has(int key) const {
        auto it = Find(key);
        return it != keys_.end() && it->first == key;
    }

    // The item at a position of the insertion order, or null outside it.
    T* At(std::size_t index) const { return index < vec_.size() ? vec_[index] : nullptr; }

    // Drops the key's item from the keys and every occurrence of it from the
    // vector; returns it (not deleted), or null when the key is absent.
    T* Remove(int key) {
        auto it = Find(key);
        if (it == keys_.end() || it->first != key) return nullptr;
        T* item = it->second;
        keys_.erase(it);
        for (auto v = vec_.begin(); v != vec_.end();) v = *v == item ? vec_.erase(v) : v + 1;
        mapStale_ = true;
        return item;
    }

    // Reorders the vector (the keys are unchanged).
    template <class Less>
    void Sort(Less less) {
        std::sort(vec_.begin(), vec_.end(), less);
    }

    void Clear() {
        keys_.clear();
        vec_.clear();
        map_.clear();
        mapStale_ = false;
    }

    // Every item in insertion order (duplicates of a key included).
    const Vec& GetVec() const { return vec_; }
    // The key map (one item per key: the last added).
    const Map& GetMap() const {
        if (mapStale_) {
            map_ = Map(keys_.begin(), keys_.end());
            mapStale_ = false;
        }
        return map_;
    }

    std::size_t Size() const { return vec_.size(); }
    bool Empty() const { return vec_.empty(); }

    typename Vec::const_iterator begin() const { return vec_.begin(); }
    typename Vec::const_iterator end() const { return vec_.end(); }

private:
    using Entry = std::pair<int, T*>;
    using Keys = std::vector<Entry>;

    typename Keys::const_iterator Find(int key) const {
        return std::lower_bound(keys_.begin(), keys_.end(), key,
                                [](const Entry& e, int k) { return e.first < k; });
    }
    typename Keys::iterator Find(int key) {
        return std::lower_bound(keys_.begin(), keys_.end(), key,
                                [](const Entry& e, int k) { return e.first < k; });
    }

    Keys keys_;  // sorted by key, one entry per key
    Vec vec_;
    mutable Map map_;
    mutable bool mapStale_ = false;
};
