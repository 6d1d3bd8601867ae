// Owned item vectors (PageItems): the old items go before each rebuild,
// after the list let go of their cells, and all of them with the owner.
#include <gtest/gtest.h>

#include "ShapesFixture.h"
#include "data/TopListData.h"

namespace shapestest {
namespace {

struct Counted {
    static int live;
    Counted() { ++live; }
    ~Counted() { --live; }
};
int Counted::live = 0;

struct CountedItem : TopListData {
    static int live;
    CountedItem() { ++live; }
    ~CountedItem() override { --live; }
};
int CountedItem::live = 0;

// Cells that draw nothing of their item.
struct BlankCreator : ICellCreator {
    ICellRenderer* Create() override { return engine::createObject<ICellRenderer>(); }
};

using OwnedItemsTest = ShapesTest;

TEST_F(OwnedItemsTest, FreedBeforeEachRebuildAndWithTheOwner) {
    BlankCreator creator;
    MyPageList* list = MyPageList::Create(2, 2, engine::Size(268.f, 147.f), &creator, false, nullptr, nullptr);
    Open(list);
    {
        PageItems<Counted> items;
        std::vector<std::unique_ptr<Counted>> v;
        for (int i = 0; i < 3; ++i) v.emplace_back(new Counted());
        items.Show(list, std::move(v));
        EXPECT_EQ(Counted::live, 3);
        std::vector<std::unique_ptr<Counted>> w;
        w.emplace_back(new Counted());
        items.Show(list, std::move(w), true);
        EXPECT_EQ(Counted::live, 1) << "the old three are gone";
        EXPECT_EQ(list->GetItemNum(), 1);
        items.Clear(list);
        EXPECT_EQ(Counted::live, 0);
        std::vector<std::unique_ptr<Counted>> x;
        x.emplace_back(new Counted());
        x.emplace_back(new Counted());
        items.Show(nullptr, std::move(x));
    }
    EXPECT_EQ(Counted::live, 0) << "the owner's end frees the rest";

    {
        // List items of the engine's kind (TopListData) are released, not deleted twice.
        PageItems<CountedItem> refs;
        std::vector<std::unique_ptr<CountedItem>> v;
        for (int i = 0; i < 4; ++i) {
            v.emplace_back(new CountedItem());
            v.back()->SetFlg(TLDFLAG_GARAGE_PART);
        }
        refs.Show(list, std::move(v));
        EXPECT_EQ(CountedItem::live, 4);
        EXPECT_EQ(refs.at(0)->GetFlag(), TLDFLAG_GARAGE_PART);
        refs.Show(list, {});
        EXPECT_EQ(CountedItem::live, 0);
    }
}

}  // namespace
}  // namespace shapestest
