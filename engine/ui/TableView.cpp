/*
 * Shows a window onto a tall container and keeps cells only for the rows that overlap it. A reload
 * sizes the container from the data source, and each scroll moves it and lays the cells out again:
 * cells that left go to a free pool, from which the data source can take them for the rows coming
 * in. The touch handlers follow one finger at a time and decide between a scroll and a tap. Cells
 * are first requested on a reload, so one is needed after the source is set.
 */
#include "ui/TableView.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "render/Canvas.h"
#include "touch/Touch.h"
#include "touch/TouchDispatcher.h"

namespace engine {

TableViewCell* TableViewCell::create() { return createObject<TableViewCell>(); }
TableViewCell::TableViewCell() = default;

TableView* TableView::create(TableViewDataSource* source, const Size& viewSize) {
    return createObject<TableView>(source, viewSize);
}

TableView::~TableView() {
    // Only the pool holds references of the view's own; cells in use belong to the container as
    // its children.
    for (TableViewCell* c : freed_) c->release();
}

bool TableView::init(TableViewDataSource* source, const Size& viewSize) {
    Layer::init();
    source_ = source;
    viewSize_ = viewSize;
    setContentSize(viewSize);
    container_ = Node::create();
    addChild(container_);
    touchEnabled_ = true;
    touchMode_ = TouchMode::OneByOne;
    touchPriority_ = 0;
    swallowsTouches_ = false;
    return true;
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (order_ == order) return;
    order_ = order;
    reloadData();
}

void TableView::setViewSize(const Size& size) {
    viewSize_ = size;
    setContentSize(size);
    layoutCells();
}

// Gives a cell's bottom edge in the container. With 4 cells of height 50 and content height 200,
// TopDown puts cell 0 at 150 and cell 3 at 0, while BottomUp puts them at 0 and 150.
float TableView::cellY(unsigned idx, float cellH, float contentH) const {
    return order_ == VerticalFillOrder::BottomUp ? cellH * idx : contentH - cellH * (idx + 1);
}

Vec2 TableView::getContentOffset() const { return container_->getPosition(); }

Vec2 TableView::minContainerOffset() const {
    // A view of height 100 over content of 200 gives -100, which shows the top. Content no taller
    // than the view gives 0, so nothing scrolls.
    return Vec2(0.f, std::min(0.f, viewSize_.height - container_->getContentSize().height));
}

Vec2 TableView::maxContainerOffset() const { return Vec2(0.f, 0.f); }

void TableView::setContentOffset(const Vec2& offset) {
    float y = std::max(minContainerOffset().y, std::min(maxContainerOffset().y, offset.y));
    container_->setPosition(0.f, y);
    layoutCells();
    // Called after the layout, so the delegate sees the new cells, and also when clamping left the
    // offset as it was.
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

void TableView::reloadData() {
    for (TableViewCell* c : used_) {
        // The pool's reference has to be taken before removal, which may drop the last other one.
        c->retain();
        container_->removeChild(c, true);
        c->reset();
        freed_.push_back(c);
    }
    used_.clear();
    if (!source_) return;
    const unsigned n = source_->numberOfCellsInTableView(this);
    const Size cell = source_->cellSizeForTable(this);
    // At least the view's height, so that a short TopDown list sits at the top of the view instead
    // of the bottom.
    const float contentH = std::max(viewSize_.height, cell.height * n);
    container_->setContentSize(Size(viewSize_.width, contentH));
    // TopDown starts at the top (first cells visible), BottomUp at the bottom.
    container_->setPosition(0.f, order_ == VerticalFillOrder::TopDown ? minContainerOffset().y : 0.f);
    layoutCells();
}

TableViewCell* TableView::dequeueCell() {
    if (freed_.empty()) return nullptr;
    TableViewCell* c = freed_.back();
    freed_.pop_back();
    c->autorelease();  // hands the pool's reference back to the caller
    return c;
}

TableViewCell* TableView::cellAtIndex(unsigned idx) const {
    for (TableViewCell* c : used_)
        if (c->getIdx() == static_cast<int>(idx)) return c;
    return nullptr;
}

// Freeing runs before filling, so a cell that just scrolled out can be dequeued for a row that
// comes in during the same pass.
void TableView::layoutCells() {
    if (!source_) return;
    const unsigned n = source_->numberOfCellsInTableView(this);
    const Size cell = source_->cellSizeForTable(this);
    if (cell.height <= 0.f) {
        log("TableView: cell height %g; nothing shown", cell.height);
        return;
    }
    const float contentH = container_->getContentSize().height;
    // The visible span in container coordinates: at offset -100 with a view height of 100 it runs
    // from 100 to 200.
    const float viewBottom = -container_->getPositionY(), viewTop = viewBottom + viewSize_.height;
    // Free cells that left the view (or the data).
    for (auto it = used_.begin(); it != used_.end();) {
        TableViewCell* c = *it;
        const unsigned idx = static_cast<unsigned>(c->getIdx());
        const float y = cellY(idx, cell.height, contentH);
        // A cell that merely touches an edge counts as outside. An index of -1 turns into a huge
        // unsigned value and is freed as well.
        if (idx >= n || y + cell.height <= viewBottom || y >= viewTop) {
            c->retain();
            container_->removeChild(c, true);
            c->reset();
            freed_.push_back(c);
            it = used_.erase(it);
        } else {
            ++it;
        }
    }
    for (unsigned i = 0; i < n; ++i) {
        const float y = cellY(i, cell.height, contentH);
        if (y + cell.height <= viewBottom || y >= viewTop || cellAtIndex(i)) continue;
        TableViewCell* c = source_->tableCellAtIndex(this, i);
        // A null cell leaves its row empty; the source is asked again at the next layout.
        if (!c) continue;
        c->setIdx(static_cast<int>(i));
        c->setAnchorPoint(Vec2(0, 0));
        c->setPosition(0.f, y);
        if (c->getParent() != container_) {
            if (c->getParent()) c->removeFromParentAndCleanup(false);
            container_->addChild(c);
        }
        used_.push_back(c);
    }
}

bool TableView::touchBegan(Touch* touch) {
    // A second finger is refused while one is tracked, so two drags cannot pull the content at
    // once.
    if (tracked_ || !isVisibleInTree()) return false;
    Vec2 p = convertToNodeSpace(touch->getLocation());
    if (!Rect(0, 0, viewSize_.width, viewSize_.height).containsPoint(p)) return false;
    tracked_ = touch;
    dragging_ = false;
    return true;
}

void TableView::touchMoved(Touch* touch) {
    if (touch != tracked_) return;
    // Measured from the start point, and once set it holds even if the finger comes back, so a
    // drag never ends as a tap.
    if (!dragging_ && touch->getLocation().distance(touch->getStartLocation()) >= 10.f) dragging_ = true;
    if (!dragging_) return;
    // Both points go through the view's own space rather than the container's, which moves with
    // the scroll. The difference therefore follows the finger even when the view is scaled.
    Vec2 now = convertToNodeSpace(touch->getLocation());
    Vec2 before = convertToNodeSpace(touch->getPreviousLocation());
    setContentOffset(getContentOffset() + Vec2(0.f, now.y - before.y));
}

void TableView::touchEnded(Touch* touch) {
    if (touch != tracked_) return;
    tracked_ = nullptr;
    if (dragging_ || !delegate_) return;
    // Cell bounding boxes are in container coordinates, so the point must be too.
    Vec2 p = container_->convertToNodeSpace(touch->getLocation());
    for (TableViewCell* c : used_) {
        if (c->getBoundingBox().containsPoint(p)) {
            delegate_->tableCellTouched(this, c);
            // Leaving at once matters, as the delegate may reload the table and change the list
            // being walked.
            return;
        }
    }
}

void TableView::touchCancelled(Touch* touch) {
    if (touch == tracked_) tracked_ = nullptr;
}

void TableView::onExit() {
    tracked_ = nullptr;
    dragging_ = false;
    Layer::onExit();
}

void TableView::visit(Canvas& canvas, const AffineTransform& parentToWorld) {
    // Returning before the clip is pushed keeps pushes and pops paired.
    if (!visible_) return;
    const AffineTransform world = nodeToParentTransform().then(parentToWorld);
    canvas.pushClipRect(world.applyToRect(Rect(0, 0, viewSize_.width, viewSize_.height)));
    Node::visit(canvas, parentToWorld);
    canvas.popClip();
}

}  // namespace engine
