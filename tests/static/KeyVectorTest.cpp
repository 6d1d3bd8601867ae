/*
 * Checks the keyed container first on small hand-worked cases, then against a std::map and a
 * std::vector put through the same operations. Items go in as raw pointers, and an instance
 * counter shows that the container leaves their deletion to the caller. The last test compares
 * lookups and contents after every single step, so a failure points at the operation that caused
 * it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <vector>

#include "static/KeyVector.h"

namespace {

// Only the int constructor raises alive while every destructor lowers it, so copying an Item would
// upset the count.
struct Item {
    explicit Item(int v) : value(v) { ++alive; }
    ~Item() { --alive; }
    int value;
    static int alive;
};
int Item::alive = 0;

TEST(KeyVector, DuplicateKeyReplacesTheMapEntryAndKeepsBothInTheVector) {
    Item a(1), b(2), c(3);
    KeyVector<Item> kv;
    kv.Add(7, &a);
    kv.Add(8, &b);
    // Key 7 now finds c, but a keeps its place in the vector: three items, two keys.
    kv.Add(7, &c);
    EXPECT_EQ(kv.Get(7), &c);
    EXPECT_EQ(kv.Get(8), &b);
    EXPECT_EQ(kv.Get(9), nullptr);
    ASSERT_EQ(kv.GetVec().size(), 3u);
    EXPECT_EQ(kv.GetVec()[0], &a);
    EXPECT_EQ(kv.GetVec()[2], &c);
    EXPECT_EQ(kv.GetMap().size(), 2u);
    // At() goes by position, not by key, and gives null past the end.
    EXPECT_EQ(kv.At(1), &b);
    EXPECT_EQ(kv.At(3), nullptr);
}

TEST(KeyVector, NeitherClearNorDestructorDeletesItems) {
    Item* a = new Item(1);
    {
        KeyVector<Item> kv;
        kv.Add(1, a);
        kv.Clear();
        EXPECT_TRUE(kv.Empty());
        EXPECT_EQ(kv.Get(1), nullptr);
        // Added again so that the destructor runs on a container that still holds an item.
        kv.Add(1, a);
    }
    EXPECT_EQ(Item::alive, 1);
    delete a;
    EXPECT_EQ(Item::alive, 0);
}

TEST(KeyVector, CopyIsIndependentAndSharesItems) {
    Item a(1), b(2);
    KeyVector<Item> kv;
    kv.Add(1, &a);
    KeyVector<Item> copy(kv);
    copy.Add(2, &b);
    EXPECT_EQ(copy.Get(1), &a);
    EXPECT_EQ(copy.Size(), 2u);
    EXPECT_EQ(kv.Size(), 1u);
    EXPECT_EQ(kv.Get(2), nullptr);
    int sum = 0;
    for (Item* i : copy) sum += i->value;
    EXPECT_EQ(sum, 3);
}

TEST(KeyVector, NegativeAndExtremeKeys) {
    Item a(1), b(2);
    KeyVector<Item> kv;
    kv.Add(-1, &a);
    kv.Add(INT_MIN, &b);
    EXPECT_EQ(kv.Get(-1), &a);
    EXPECT_EQ(kv.Get(INT_MIN), &b);
    // The map's first key is its smallest, so this shows that keys are ordered as signed numbers.
    EXPECT_EQ(kv.GetMap().begin()->first, INT_MIN);
}

// Every operation checked against a plain map and vector, from the first
// key on (the rising-key case) through each change that breaks it: a key
// out of order, a key again, a removal and a reordering of the vector.
TEST(KeyVector, LooksUpLikeAMapThroughEveryKindOfChange) {
    struct Op {
        char what;  // 'a' add, 'r' remove, 's' sort the vector by value, falling
        int key;
    };
    const std::vector<std::vector<Op>> scripts = {
        {{'a', 1}, {'a', 2}, {'a', 5}, {'a', 9}},
        {{'a', 1}, {'a', 5}, {'a', 3}, {'a', 7}, {'a', 0}},
        {{'a', 1}, {'a', 2}, {'a', 2}, {'a', 4}},
        {{'a', 1}, {'a', 2}, {'a', 3}, {'r', 2}, {'a', 8}, {'r', 1}, {'r', 6}},
        {{'a', 4}, {'a', 6}, {'a', 8}, {'s', 0}, {'a', 9}, {'a', 5}},
        {{'a', 3}, {'r', 3}, {'a', 3}, {'a', 2}},
    };
    std::vector<Item> items;
    items.reserve(16);  // never moved: each Item is counted once
    for (int i = 0; i < 16; ++i) items.emplace_back(i);
    for (size_t n = 0; n < scripts.size(); ++n) {
        SCOPED_TRACE(n);
        KeyVector<Item> kv;
        std::map<int, Item*> keys;
        std::vector<Item*> vec;
        int next = 0;
        for (const Op& op : scripts[n]) {
            if (op.what == 'a') {
                // Each add takes a fresh item, so a repeated key brings a different pointer and
                // values rise in the order of adding.
                Item* item = &items[static_cast<size_t>(next++)];
                kv.Add(op.key, item);
                keys[op.key] = item;
                vec.push_back(item);
            } else if (op.what == 'r') {
                auto it = keys.find(op.key);
                Item* gone = it == keys.end() ? nullptr : it->second;
                // Removing an absent key, such as 6 in the fourth script, must return null and
                // change nothing.
                EXPECT_EQ(kv.Remove(op.key), gone);
                if (gone != nullptr) {
                    keys.erase(it);
                    vec.erase(std::remove(vec.begin(), vec.end(), gone), vec.end());
                }
            } else {
                auto falling = [](const Item* a, const Item* b) { return a->value > b->value; };
                // Reverses the order of adding, so keys 4, 6, 8 stand as 8, 6, 4, yet lookups by
                // key must still work.
                kv.Sort(falling);
                std::sort(vec.begin(), vec.end(), falling);
            }
            // The scripts use keys 0 to 9, so the range also probes one absent key on either side.
            for (int key = -1; key <= 10; ++key) {
                auto it = keys.find(key);
                EXPECT_EQ(kv.Get(key), it == keys.end() ? nullptr : it->second) << "key " << key;
                EXPECT_EQ(kv.Has(key), it != keys.end()) << "key " << key;
            }
            EXPECT_EQ(kv.GetVec(), vec);
            EXPECT_EQ(kv.GetMap(), keys);
        }
    }
}

}  // namespace
