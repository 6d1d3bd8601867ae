#include <gtest/gtest.h>

#include <climits>

#include "static/KeyVector.h"

namespace {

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
    kv.Add(7, &c);
    EXPECT_EQ(kv.Get(7), &c);
    EXPECT_EQ(kv.Get(8), &b);
    EXPECT_EQ(kv.Get(9), nullptr);
    ASSERT_EQ(kv.GetVec().size(), 3u);
    EXPECT_EQ(kv.GetVec()[0], &a);
    EXPECT_EQ(kv.GetVec()[2], &c);
    EXPECT_EQ(kv.GetMap().size(), 2u);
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
    EXPECT_EQ(kv.GetMap().begin()->first, INT_MIN);
}

}  // namespace
