/*
 * Drives a 300 x 200 table of 50-high cells with taps, drags and reloads. One Source object is
 * both data source and delegate: it supplies the cells and records what the table reports back.
 * The table stands at (100, 100) in the scene, and touches are given as world points inside that
 * frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"

using namespace engine;

namespace {

struct Source : TableViewDataSource, TableViewDelegate {
    unsigned count = 20;
    // A touched value of -1 means that no cell has been tapped yet.
    int created = 0, touched = -1, scrolled = 0;
    Size cellSizeForTable(TableView*) override { return Size(300, 50); }
    unsigned numberOfCellsInTableView(TableView*) override { return count; }
    TableViewCell* tableCellAtIndex(TableView* t, unsigned) override {
        // Recycled cells are used first, so the created counter rises only when none is free; the
        // reuse check relies on this.
        TableViewCell* c = t->dequeueCell();
        if (!c) {
            c = TableViewCell::create();
            c->setContentSize(Size(300, 50));
            ++created;
        }
        return c;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched = cell->getIdx(); }
    void scrollViewDidScroll(TableView*) override { ++scrolled; }
};

}  // namespace

class TableViewTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        table = TableView::create(&source, Size(300, 200));
        table->setDelegate(&source);
        table->setPosition(100, 100);
        scene->addChild(table);
    }
    Source source;
    TableView* table = nullptr;
};

TEST_F(TableViewTest, TopDownShowsFirstCellsAndTapReportsTheCell) {
    table->reloadData();
    // A view 200 high holds 200 / 50 = 4 cells.
    EXPECT_EQ(table->visibleCells().size(), 4u);
    ASSERT_NE(table->cellAtIndex(0), nullptr);
    EXPECT_EQ(table->cellAtIndex(10), nullptr);
    tapNode(table->cellAtIndex(1));
    EXPECT_EQ(source.touched, 1);
}

TEST_F(TableViewTest, BottomUpFillPutsCellZeroAtTheBottomAndDragReusesCells) {
    table->setVerticalFillOrder(VerticalFillOrder::BottomUp);
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 0));
    TableViewCell* first = table->cellAtIndex(0);
    ASSERT_NE(first, nullptr);
    // The table's bottom edge at 100 plus half a cell, 25.
    EXPECT_NEAR(worldCenterOf(first).y, 125.f, 1e-3f);
    int createdBefore = source.created;
    drag(Vec2(200, 280), Vec2(200, 130), 6);  // content moves down: later cells come in
    EXPECT_GT(source.scrolled, 0);
    EXPECT_LT(table->getContentOffset().y, 0.f);
    EXPECT_EQ(source.touched, -1);  // a drag is not a tap
    // At an uneven offset up to five cells show, one more than at rest, so few new ones are
    // needed.
    EXPECT_LE(source.created - createdBefore, 2);  // the rest were reused
    table->setContentOffset(Vec2(0, -100000));
    // Twenty cells are 1000 high, so the huge offset is held at the limit, where the last cell,
    // 19, is in view.
    EXPECT_EQ(table->getContentOffset(), table->minContainerOffset());
    ASSERT_NE(table->cellAtIndex(19), nullptr);
}

TEST_F(TableViewTest, ReloadWithFewerCells) {
    table->reloadData();
    source.count = 1;
    table->reloadData();
    EXPECT_EQ(table->visibleCells().size(), 1u);
    source.count = 0;
    table->reloadData();
    EXPECT_TRUE(table->visibleCells().empty());
    tapAt(Vec2(150, 150));
    EXPECT_EQ(source.touched, -1);
}

TEST_F(TableViewTest, TouchCutOffByLeavingTheSceneDoesNotBlockLaterTaps) {
    table->reloadData();
    // Measured while the table is in the scene; it returns to the same place, so the point still
    // hits cell 1.
    const Vec2 cell1 = worldCenterOf(table->cellAtIndex(1));
    touchBegan(0, cell1);
    // The panel holding the list is taken down and shown again while the
    // finger is still down; the end of that touch reaches nobody.
    table->retain();
    // The retain above keeps the table alive while it has no parent, and its release waits until
    // the scene holds it again.
    table->removeFromParentAndCleanup(false);
    touchEnded(0, cell1);
    scene->addChild(table);
    table->release();
    EXPECT_EQ(source.touched, -1);
    tapAt(cell1);
    EXPECT_EQ(source.touched, 1);
}
