#pragma once
// StaticTable: one loaded data file and the container its rows live in.
//
// A table is declared as a member of StaticMgr with its file name and, where
// the container needs one, the function that forms its key from a row. The
// members register themselves in declaration order, which is the load order.
// Each kind of container is one template below:
//
//   StaticKeyedTable<T>         KeyVector<T> under a key from the row
//   StaticRowMapTable<T, K>     ordered map key -> row, the last row wins
//   StaticListTable<T>          plain list in file order
//   StaticGroupedKvTable<T>     ordered map group -> KeyVector<T>
//   StaticGroupedListTable<T>   ordered map group -> list in file order
//   StaticIntMapTable<T>        ordered map column 0 -> integer (no rows kept)
//   StaticTextMapTable<T>       ordered map column 0 -> text (no rows kept)
//   StaticSetTable<T>           distinct values of one column (no rows kept)
//
// Every table owns the rows it keeps and deletes them in Clear().
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Json.h"

#include "base/Log.h"
#include "static/KeyVector.h"
#include "static/StaticBeanReader.h"

class StaticTableBase {
public:
    StaticTableBase(std::vector<StaticTableBase*>& registry, const char* file) : file_(file) {
        registry.push_back(this);
    }
    StaticTableBase(const StaticTableBase&) = delete;
    StaticTableBase& operator=(const StaticTableBase&) = delete;
    virtual ~StaticTableBase() = default;

    // The file name under "static_data/".
    const char* File() const { return file_; }

    // Reads the parsed top level of the file (an array of rows).
    virtual void Load(const rapidjson::Value& top) = 0;
    // Deletes every kept row and empties the container.
    virtual void Clear() = 0;
    // Rows read by the last Load (kept or not).
    size_t RowsRead() const { return rowsRead_; }
    void ResetRowsRead() { rowsRead_ = 0; }

protected:
    // Calls f(row) for every element of an array top level; logs and reads
    // nothing for any other shape.
    template <class F>
    void ForEachRow(const rapidjson::Value& top, F&& f) {
        rowsRead_ = 0;
        if (!top.IsArray()) {
            engine::log("StaticMgr : %s is not an array of rows", file_);
            return;
        }
        for (const rapidjson::Value& row : top.GetArray()) {
            ++rowsRead_;
            f(row);
        }
    }

private:
    const char* file_;
    size_t rowsRead_ = 0;
};

template <class T>
using StaticKeyFn = int (*)(const T&);

// Group key of a row; false when the row has no valid group (it is dropped).
template <class T>
using StaticGroupFn = bool (*)(const T&, int& group);

template <class T>
class StaticKeyedTable : public StaticTableBase {
public:
    StaticKeyedTable(std::vector<StaticTableBase*>& reg, const char* file, StaticKeyFn<T> key)
        : StaticTableBase(reg, file), key_(key) {}
    ~StaticKeyedTable() override { Clear(); }

    void Load(const rapidjson::Value& top) override {
        ForEachRow(top, [this](const rapidjson::Value& row) {
            T* r = StaticBeanReader::Create<T>(row);
            kv_.Add(key_(*r), r);
        });
    }
    void Clear() override {
        for (T* r : kv_.GetVec()) delete r;
        kv_.Clear();
    }

    T* Get(int key) const { return kv_.Get(key); }
    KeyVector<T>* Kv() { return &kv_; }
    const KeyVector<T>& Rows() const { return kv_; }

private:
    StaticKeyFn<T> key_;
    KeyVector<T> kv_;
};

template <class T, class K = int>
class StaticRowMapTable : public StaticTableBase {
public:
    using KeyFn = K (*)(const T&);
    StaticRowMapTable(std::vector<StaticTableBase*>& reg, const char* file, KeyFn key)
        : StaticTableBase(reg, file), key_(key) {}
    ~StaticRowMapTable() override { Clear(); }

    void Load(const rapidjson::Value& top) override {
        ForEachRow(top, [this](const rapidjson::Value& row) {
            T* r = StaticBeanReader::Create<T>(row);
            T*& slot = map_[key_(*r)];
            delete slot;  // the last row with a key wins
            slot = r;
        });
    }
    void Clear() override {
        for (auto& kv : map_) delete kv.second;
        map_.clear();
    }

    T* Get(const K& key) const {
        auto it = map_.find(key);
        return it == map_.end() ? nullptr : it->second;
    }
    std::map<K, T*>* Map() { return &map_; }

private:
    KeyFn key_;
    std::map<K, T*> map_;
};

template <class T>
class StaticListTable : public StaticTableBase {
public:
    StaticListTable(std::vector<StaticTableBase*>& reg, const char* file) : StaticTableBase(reg, file) {}
    ~StaticListTable() override { Clear(); }

    void Load(const rapidjson::Value& top) override {
        ForEachRow(top, [this](const rapidjson::Value& row) {
            rows_.push_back(StaticBeanReader::Create<T>(row));
        });
    }
    void Clear() override {
        for (T* r : rows_) delete r;
        rows_.clear();
    }

    T* At(size_t index) const { return index < rows_.size() ? rows_[index] : nullptr; }
    std::vector<T*>* List() { return &rows_; }

private:
    std::vector<T*> rows_;
};

template <class T>
class StaticGroupedKvTable : public StaticTableBase {
public:
    StaticGroupedKvTable(std::vector<StaticTableBase*>& reg, const char* file, StaticGroupFn<T> group,
                         StaticKeyFn<T> key)
        : StaticTableBase(reg, file), group_(group), key_(key) {}
    ~StaticGroupedKvTable() override { Clear(); }

    void Load(const rapidjson::Value& top) override {
        ForEachRow(top, [this](const rapidjson::Value& row) {
            T* r = StaticBeanReader::Create<T>(row);
            int g = 0;
            if (!group_(*r, g)) {
                engine::log("StaticMgr : %s row %zu has no valid group key, dropped", File(), RowsRead());
                delete r;
                return;
            }
            KeyVector<T>*& kv = groups_[g];
            if (!kv) kv = new KeyVector<T>();
            kv->Add(key_(*r), r);
        });
    }
    void Clear() override {
        for (auto& g : groups_) {
            for (T* r : g.second->GetVec()) delete r;
            delete g.second;
        }
        groups_.clear();
    }

    // The group's rows, or null for an unknown group (never adds one).
    KeyVector<T>* Group(int group) const {
        auto it = groups_.find(group);
        return it == groups_.end() ? nullptr : it->second;
    }
    std::map<int, KeyVector<T>*>* Map() { return &groups_; }

private:
    StaticGroupFn<T> group_;
    StaticKeyFn<T> key_;
    std::map<int, KeyVector<T>*> groups_;
};

template <class T>
class StaticGroupedListTable : public StaticTableBase {
public:
    StaticGroupedListTable(std::vector<StaticTableBase*>& reg, const char* file, StaticGroupFn<T> group)
        : StaticTableBase(reg, file), group_(group) {}
    ~StaticGroupedListTable() override { Clear(); }

    void Load(const rapidjson::Value& top) override {
        ForEachRow(top, [this](const rapidjson::Value& row) {
            T* r = StaticBeanReader::Create<T>(row);
            int g = 0;
            if (!group_(*r, g)) {
                engine::log("StaticMgr : %s row %zu has no valid group key, dropped", File(), RowsRead());
                delete r;
                return;
            }
            groups_[g].push_back(r);
        });
    }
    void Clear() override {
        for (auto& g : groups_) {
            for (T* r : g.second) delete r;
        }
        groups_.clear();
    }

    // The group's rows in file order, or null for an unknown group.
    std::vector<T*>* Group(int group) {
        auto it = groups_.find(group);
        return it == groups_.end() ? nullptr : &it->second;
    }
    std::map<int, std::vector<T*>>* Map() { return &groups_; }

private:
    StaticGroupFn<T> group_;
    std::map<int, std::vector<T*>> groups_;
};

template <class T>
class StaticIntMapTable : public StaticTableBase {
public:
    StaticIntMapTable(std::vector<StaticTableBase*>& reg, const char* file, StaticKeyFn<T> key,
                      StaticKeyFn<T> value)
        : StaticTableBase(reg, file), key_(key), value_(value) {}

    void Load(const rapidjson::Value& top) override {
        ForEachRow(top, [this](const rapidjson::Value& row) {
            T* r = StaticBeanReader::Create<T>(row);
            map_[key_(*r)] = value_(*r);
            delete r;
        });
    }
    void Clear() override { map_.clear(); }

    // The value under the key, or 0.
    int Get(int key) const {
        auto it = map_.find(key);
        return it == map_.end() ? 0 : it->second;
    }
    std::map<int, int>* Map() { return &map_; }

private:
    StaticKeyFn<T> key_;
    StaticKeyFn<T> value_;
    std::map<int, int> map_;
};

template <class T>
class StaticTextMapTable : public StaticTableBase {
public:
    using TextFn = const std::string& (*)(const T&);
    StaticTextMapTable(std::vector<StaticTableBase*>& reg, const char* file, StaticKeyFn<T> key, TextFn value)
        : StaticTableBase(reg, file), key_(key), value_(value) {}

    void Load(const rapidjson::Value& top) override {
        ForEachRow(top, [this](const rapidjson::Value& row) {
            T* r = StaticBeanReader::Create<T>(row);
            map_[key_(*r)] = value_(*r);
            delete r;
        });
    }
    void Clear() override { map_.clear(); }

    // The text under the key, or null.
    const std::string* Get(int key) const {
        auto it = map_.find(key);
        return it == map_.end() ? nullptr : &it->second;
    }
    std::map<int, std::string>* Map() { return &map_; }

private:
    StaticKeyFn<T> key_;
    TextFn value_;
    std::map<int, std::string> map_;
};

template <class T>
class StaticSetTable : public StaticTableBase {
public:
    StaticSetTable(std::vector<StaticTableBase*>& reg, const char* file, StaticKeyFn<T> value)
        : StaticTableBase(reg, file), value_(value) {}

    void Load(const rapidjson::Value& top) override {
        ForEachRow(top, [this](const rapidjson::Value& row) {
            T* r = StaticBeanReader::Create<T>(row);
            const int v = value_(*r);
            delete r;
            if (set_.insert(v).second) ordered_.push_back(v);
        });
    }
    void Clear() override {
        set_.clear();
        ordered_.clear();
    }

    bool Contains(int v) const { return set_.count(v) != 0; }
    // The distinct values in first-seen order.
    std::vector<int>* Values() { return &ordered_; }
    std::set<int>* Set() { return &set_; }

private:
    StaticKeyFn<T> value_;
    std::set<int> set_;
    std::vector<int> ordered_;
};

// StaticPos.js: an array of exactly four arrays of (x, y) pairs, read into
// four plain lists.
class StaticPosTable : public StaticTableBase {
public:
    static const int kLists = 4;
    StaticPosTable(std::vector<StaticTableBase*>& reg, const char* file) : StaticTableBase(reg, file) {}
    ~StaticPosTable() override { Clear(); }

    void Load(const rapidjson::Value& top) override {
        int list = 0;
        ForEachRow(top, [this, &list](const rapidjson::Value& pairs) {
            if (list >= kLists) {
                if (list == kLists) engine::log("StaticMgr : %s has more than %d lists, rest ignored", File(), kLists);
                ++list;
                return;
            }
            if (!pairs.IsArray()) {
                engine::log("StaticMgr : %s list %d is not an array", File(), list);
            } else {
                for (const rapidjson::Value& p : pairs.GetArray()) {
                    lists_[list].push_back(StaticBeanReader::Create<StaticPosBean>(p));
                }
            }
            ++list;
        });
    }
    void Clear() override {
        for (auto& l : lists_) {
            for (StaticPosBean* p : l) delete p;
            l.clear();
        }
    }

    std::vector<StaticPosBean*>* List(int index) { return &lists_[index]; }

private:
    std::vector<StaticPosBean*> lists_[kLists];
};

// Key and group functions shared by many tables.
template <class T, int32_t T::*F>
int StaticFieldKey(const T& r) {
    return r.*F;
}

template <class T, int32_t T::*F>
bool StaticFieldGroup(const T& r, int& group) {
    group = r.*F;
    return true;
}

// group = field / D, for non-negative fields only.
template <class T, int32_t T::*F, int D>
bool StaticDivGroup(const T& r, int& group) {
    if (r.*F < 0) return false;
    group = r.*F / D;
    return true;
}

template <class T, int32_t T::*F, int D>
int StaticModKey(const T& r) {
    return r.*F < 0 ? r.*F : r.*F % D;
}

template <class T, std::string T::*F>
const std::string& StaticFieldText(const T& r) {
    return r.*F;
}
