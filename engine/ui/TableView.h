#pragma once
// A vertical list that shows only the cells in its view rectangle, asks a
// data source for them and reuses the cells that scroll out.
//
// The view's rectangle is (0, 0, view size) in its own space; the cells live
// in a container moved by the content offset (y in [view height − content
// height, 0]). Fill order TopDown puts cell 0 at the top, BottomUp at the
// bottom. Touches: a targeted handler at priority 0, not swallowing; a drag
// scrolls, a tap (moved less than 10 points) reports the cell touched.
#include <vector>

#include "scene/Layer.h"

namespace engine {

class TableView;

class TableViewCell : public Node {
public:
    static TableViewCell* create();
    TableViewCell();
    bool init() override { return true; }
    int getIdx() const { return idx_; }
    void setIdx(int idx) { idx_ = idx; }
    void reset() { idx_ = -1; }

private:
    int idx_ = -1;
};

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual Size cellSizeForTable(TableView* table) = 0;
    // A cell for the index: TableView::dequeueCell() or a new one.
    virtual TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) = 0;
    virtual unsigned numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) { (void)table; (void)cell; }
    virtual void scrollViewDidScroll(TableView* table) { (void)table; }
    virtual void scrollViewDidZoom(TableView* table) { (void)table; }
};

enum class VerticalFillOrder { TopDown, BottomUp };

class TableView : public Layer {
public:
    static TableView* create(TableViewDataSource* source, const Size& viewSize);
    ~TableView() override;
    using Layer::init;
    bool init(TableViewDataSource* source, const Size& viewSize);

    void setDataSource(TableViewDataSource* source) { source_ = source; }
    void setDelegate(TableViewDelegate* delegate) { delegate_ = delegate; }
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return order_; }

    // Asks the data source again; the offset goes back to the start (the
    // top for TopDown, the bottom for BottomUp).
    void reloadData();
    // A free cell for reuse, or null.
    TableViewCell* dequeueCell();
    // The visible cell of an index, or null.
    TableViewCell* cellAtIndex(unsigned idx) const;
    const std::vector<TableViewCell*>& visibleCells() const { return used_; }

    const Size& getViewSize() const { return viewSize_; }
    void setViewSize(const Size& size);
    Vec2 getContentOffset() const;
    // Clamped into range; calls the delegate's scrollViewDidScroll.
    void setContentOffset(const Vec2& offset);
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    Node* getContainer() const { return container_; }

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    // Forgets a touch in progress: its end goes to nobody once the view has
    // left the dispatcher.
    void onExit() override;

    void visit(Canvas& canvas, const AffineTransform& parentToWorld) override;

private:
    void layoutCells();
    float cellY(unsigned idx, float cellH, float contentH) const;

    TableViewDataSource* source_ = nullptr;
    TableViewDelegate* delegate_ = nullptr;
    VerticalFillOrder order_ = VerticalFillOrder::TopDown;
    Size viewSize_;
    Node* container_ = nullptr;
    std::vector<TableViewCell*> used_;   // children of the container
    std::vector<TableViewCell*> freed_;  // retained, detached
    Touch* tracked_ = nullptr;
    bool dragging_ = false;
};

}  // namespace engine
