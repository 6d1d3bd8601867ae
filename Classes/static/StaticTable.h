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
// Every table owns the rows it keeps and deletes them in Clear(). The rows
// live in one array per table (StaticRowStore), sized to the file's row
// count before reading, so a row costs its own bytes and no allocation.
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
    // The number of rows of a top level (0 for anything but an array).
    static size_t RowCount(const rapidjson::Value& top) { return top.IsArray() ? top.Size() : 0; }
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

// The rows one table keeps, in one array. Reset() sizes it to the number of
// rows the file has, so that it never grows while rows are read and the row
// pointers handed out stay valid until the next Reset() or Clear().
template <class T>
class StaticRowStore {
public:
    void Reset(size_t rows) {
        std::vector<T>().swap(rows_);
        rows_.reserve(rows);
    }
    // A new row read from the cells; null (logged) past the size given to
    // Reset, which ForEachRow never reaches.
    T* Read(const rapidjson::Value& row, const char* file) {
        if (rows_.size() == rows_.capacity()) {
            engine::log("StaticMgr : %s has more rows than counted, row dropped", file);
            return nullptr;
        }
        rows_.emplace_back();
        StaticBeanReader::Read(row, rows_.back());
        return &rows_.back();
    }
    // Gives back the row read last (a row the table drops).
    void DropLast() { rows_.pop_back(); }
    void Clear() { std::vector<T>().swap(rows_); }

private:
    std::vector<T> rows_;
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
        store_.Reset(RowCount(top));
        kv_.Reserve(RowCount(top));
        ForEachRow(top, [this](const rapidjson::Value& row) {
            if (T* r = store_.Read(row, File())) kv_.Add(key_(*r), r);
        });
    }
    void Clear() override {
        kv_ = KeyVector<T>();
        store_.Clear();
    }

    T* Get(int key) const { return kv_.Get(key); }
    KeyVector<T>* Kv() { return &kv_; }
    const KeyVector<T>& Rows() const { return kv_; }

private:
    StaticKeyFn<T> key_;
    StaticRowStore<T> store_;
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
        store_.Reset(RowCount(top));
        ForEachRow(top, [this](const rapidjson::Value& row) {
            if (T* r = store_.Read(row, File())) map_[key_(*r)] = r;  // the last row with a key wins
        });
    }
    void Clear() override {
        map_.clear();
        store_.Clear();
    }

    T* Get(const K& key) const {
        auto it = map_.find(key);
        return it == map_.end() ? nullptr : it->second;
    }
    std::map<K, T*>* Map() { return &map_; }

private:
    KeyFn key_;
    StaticRowStore<T> store_;
    std::map<K, T*> map_;
};

template <class T>
class StaticListTable : public StaticTableBase {
public:
    StaticListTable(std::vector<StaticTableBase*>& reg, const char* file) : StaticTableBase(reg, file) {}
    ~StaticListTable() override { Clear(); }

    void Load(const rapidjson::Value& top) override {
        store_.Reset(RowCount(top));
        rows_.reserve(RowCount(top));
        ForEachRow(top, [this](const rapidjson::Value& row) {
            if (T* r = store_.Read(row, File())) rows_.push_back(r);
        });
    }
    void Clear() override {
        std::vector<T*>().swap(rows_);
        store_.Clear();
    }

    T* At(size_t index) const { return index < rows_.size() ? rows_[index] : nullptr; }
    std::vector<T*>* List() { return &rows_; }

private:
    StaticRowStore<T> store_;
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
        store_.Reset(RowCount(top));
        ForEachRow(top, [this](const rapidjson::Value& row) {
            T* r = store_.Read(row, File());
            if (r == nullptr) return;
            int g = 0;
            if (!group_(*r, g)) {
                engine::log("StaticMgr : %s row %zu has no valid group key, dropped", File(), RowsRead());
                store_.DropLast();
                return;
            }
            KeyVector<T>*& kv = groups_[g];
            if (!kv) kv = new KeyVector<T>();
            kv->Add(key_(*r), r);
        });
    }
    void Clear() override {
        for (auto& g : groups_) delete g.second;
        groups_.clear();
        store_.Clear();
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
    StaticRowStore<T> store_;
    std::map<int, KeyVector<T>*> groups_;
};

template <class T>
class StaticGroupedListTable : public StaticTableBase {
public:
    StaticGroupedListTable(std::vector<StaticTableBase*>& reg, const char* file, StaticGroupFn<T> group)
        : StaticTableBase(reg, file), group_(group) {}
    ~StaticGroupedListTable() override { Clear(); }

    void Load(const rapidjson::Value& top) override {
        store_.Reset(RowCount(top));
        ForEachRow(top, [this](const rapidjson::Value& row) {
            T* r = store_.Read(row, File());
            if (r == nullptr) return;
            int g = 0;
            if (!group_(*r, g)) {
                engine::log("StaticMgr : %s row %zu has no valid group key, dropped", File(), RowsRead());
                store_.DropLast();
                return;
            }
            groups_[g].push_back(r);
        });
    }
    void Clear() override {
        groups_.clear();
        store_.Clear();
    }

    // The group's rows in file order, or null for an unknown group.
    std::vector<T*>* Group(int group) {
        auto it = groups_.find(group);
        return it == groups_.end() ? nullptr : &it->second;
    }
    std::map<int, std::vector<T*>>* Map() { return &groups_; }

private:
    StaticGroupFn<T> group_;
    StaticRowStore<T> store_;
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
            T r;
            StaticBeanReader::Read(row, r);
            map_[key_(r)] = value_(r);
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
            T r;
            StaticBeanReader::Read(row, r);
            map_[key_(r)] = value_(r);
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
            T r;
            StaticBeanReader::Read(row, r);
            const int v = value_(r);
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
        size_t total = 0;
        for (size_t i = 0; i < RowCount(top) && i < static_cast<size_t>(kLists); ++i) {
            total += RowCount(top[static_cast<rapidjson::SizeType>(i)]);
        }
        store_.Reset(total);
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
                    if (StaticPosBean* r = store_.Read(p, File())) lists_[list].push_back(r);
                }
            }
            ++list;
        });
    }
    void Clear() override {
        for (auto& l : lists_) std::vector<StaticPosBean*>().swap(l);
        store_.Clear();
    }

    std::vector<StaticPosBean*>* List(int index) { return &lists_[index]; }

private:
    StaticRowStore<StaticPosBean> store_;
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
