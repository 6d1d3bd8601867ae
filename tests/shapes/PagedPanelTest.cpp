// The paged fly-in screen: page labels, arrows (one pair shared by two
// lists), the fly-in and fly-out, and the cells freed only while hidden.
#include <gtest/gtest.h>

#include "ShapesFixture.h"
#include "zel/control/MyButton.h"

namespace shapestest {
namespace {

// One label case: the inputs of PageText and the exact text expected back, where digits is the
// width of each side.
struct PageCase {
    int cur, total, digits;
    const char* text;
};

// A number shorter than the width gets leading zeros, and one too long for it keeps its lowest
// digits: 105 at two digits reads 05, at three it stays 105. A current page above the total is not
// clamped.
TEST(PageText, PadsEachSideToTheWidth) {
    const PageCase cases[] = {
        {1, 3, 2, "01/03"}, {1, 3, 3, "001/003"}, {0, 0, 2, "00/00"},  {12, 12, 2, "12/12"},
        {0, 1, 3, "000/001"}, {105, 7, 2, "05/07"}, {105, 107, 3, "105/107"},
    };
    for (const PageCase& c : cases)
        EXPECT_EQ(PageBar::PageText(c.cur, c.total, c.digits), c.text) << c.cur << "/" << c.total << " w" << c.digits;
}

using PagedPanelTest = ShapesTest;

TEST_F(PagedPanelTest, TheLabelReadsZerosBeforeAnyData) {
    PageBar* bar = PageBar::create(3, engine::Vec2(100, 100), engine::Vec2(300, 100), engine::Vec2(200, 100));
    Open(bar);
    EXPECT_EQ(bar->GetText(), "00/00");
    // Next is turned by half a circle and previous is left as it is, so the two point opposite
    // ways.
    EXPECT_FLOAT_EQ(bar->GetNext()->getRotation(), 180.f);
    EXPECT_FLOAT_EQ(bar->GetPre()->getRotation(), 0.f);
    bar->Refresh();  // nothing bound yet: still the zeros
    EXPECT_EQ(bar->GetText(), "00/00");
    Shot(bar, "zeros");
}

// Four cards fit a page, so rows 1 to 4, 5 to 8 and then 9 and 10 make three pages. An arrow is
// disabled where it has no page to go to, which leaves both enabled only on page two.
TEST_F(PagedPanelTest, ArrowsTurnThePagesOfTheBoundList) {
    RowPanel* p = Open(RowPanel::create());
    p->FlyShow();
    StepFor(1.2f);
    EXPECT_EQ(p->bar->GetText(), "01/03");
    EXPECT_FALSE(p->bar->GetPre()->isEnabled());
    EXPECT_TRUE(p->bar->GetNext()->isEnabled());
    EXPECT_TRUE(Shows("行1"));
    EXPECT_TRUE(Shows("行4"));
    EXPECT_FALSE(Shows("行5"));
    Screenshot("page-1");

    ASSERT_TRUE(TapButton(p->bar->GetNext()));
    EXPECT_EQ(p->bar->GetText(), "02/03");
    EXPECT_TRUE(Shows("行5"));
    EXPECT_TRUE(p->bar->GetPre()->isEnabled());
    ASSERT_TRUE(TapButton(p->bar->GetNext()));
    EXPECT_EQ(p->bar->GetText(), "03/03");
    EXPECT_TRUE(Shows("行9"));
    EXPECT_TRUE(Shows("行10"));
    EXPECT_FALSE(p->bar->GetNext()->isEnabled());
    Screenshot("page-3");

    ASSERT_TRUE(TapButton(p->bar->GetPre()));
    EXPECT_EQ(p->bar->GetText(), "02/03");
}

// The bar takes its numbers from the list bound last, and each list remembers its own page. That
// is why going back to the first list reads 01/03 although the other one was turned to 2. Every
// Bind is followed by Refresh before the label is read.
TEST_F(PagedPanelTest, OnePairOfArrowsServesTwoLists) {
    RowPanel* p = Open(RowPanel::create());
    p->FlyShow();
    StepFor(1.2f);
    // A second list of one card per page, five rows, under the same bar.
    MyPageList* other = MyPageList::Create(1, 1, engine::Size(268.f, 147.f), p, false, nullptr, nullptr);
    other->setPosition(480.f, 500.f);
    p->addChild(other);
    PageItems<Row> rows;
    std::vector<std::unique_ptr<Row>> v;
    for (int i = 0; i < 5; ++i) v.emplace_back(new Row{100 + i});
    rows.Show(other, std::move(v));

    p->bar->Bind(other);
    p->bar->Refresh();
    EXPECT_EQ(p->bar->GetText(), "01/05");
    ASSERT_TRUE(TapButton(p->bar->GetNext()));
    EXPECT_EQ(other->GetCurPage(), 2);
    EXPECT_EQ(p->list->GetCurPage(), 1) << "the list not bound keeps its page";
    EXPECT_EQ(p->bar->GetText(), "02/05");

    p->bar->Bind(p->list);
    p->bar->Refresh();
    EXPECT_EQ(p->bar->GetText(), "01/03");
    // rows is a local and ends with this test while the list still hangs in the panel, so the list
    // gives up its cells here, before the rows they were built from are freed.
    rows.Clear(other);
}

// With no list bound, SetPages supplies the numbers and the arrows only call the given handlers;
// turning the page is then the screen's work. At 2 of 4 both arrows can be tapped, at 1 of 1
// neither.
TEST_F(PagedPanelTest, ServerPagesGoThroughTheScreensHandlers) {
    struct Pager : engine::Node {
        int pre = 0, next = 0;
        void OnPre(engine::Ref*) { ++pre; }
        void OnNext(engine::Ref*) { ++next; }
    };
    auto* pager = engine::createObject<Pager>();
    PageBar* bar = PageBar::create(2, engine::Vec2(100, 100), engine::Vec2(300, 100), engine::Vec2(200, 100));
    pager->addChild(bar);
    Open(pager);
    bar->SetArrowHandlers(pager, &Pager::OnPre, &Pager::OnNext);
    bar->SetPages(2, 4);
    EXPECT_EQ(bar->GetText(), "02/04");
    ASSERT_TRUE(TapButton(bar->GetNext()));
    ASSERT_TRUE(TapButton(bar->GetPre()));
    EXPECT_EQ(pager->next, 1);
    EXPECT_EQ(pager->pre, 1);
    bar->SetPages(1, 1);
    EXPECT_FALSE(bar->GetPre()->isEnabled());
    EXPECT_FALSE(bar->GetNext()->isEnabled());
}

TEST_F(PagedPanelTest, RefreshesFirstThenFliesInFromTheLeftAndOutToTheRight) {
    RowPanel* p = Open(RowPanel::create());
    p->setVisible(false);
    p->FlyShow();
    EXPECT_EQ(p->refreshes, 1);
    EXPECT_TRUE(p->IsShow());
    EXPECT_TRUE(p->isVisible());
    // One frame is enough to see the starting place, before the flight has brought the panel near
    // 0.
    Step();
    EXPECT_LT(p->getPositionX(), -100.f) << "it starts beyond the left edge";
    StepFor(1.2f);
    EXPECT_FLOAT_EQ(p->getPositionX(), 0.f);

    p->FlyShow();  // shown already: refreshed, no second flight
    EXPECT_EQ(p->refreshes, 2);
    Step();
    EXPECT_FLOAT_EQ(p->getPositionX(), 0.f);

    p->FlyHide();
    StepFor(0.3f);
    EXPECT_GT(p->getPositionX(), 100.f) << "it leaves to the right";
    EXPECT_EQ(p->frees, 0);
    StepFor(1.f);
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(p->frees, 1);
    EXPECT_EQ(RowCell::s_iLive, 0) << "the cells are freed after the fly-out";
    EXPECT_EQ(p->items.size(), 0u);
}

// The fly-out's end frees the cells only if the panel is still meant to be hidden at that moment.
// Both ways of changing that in mid-flight are tried, and the four cells of page one must survive
// each.
TEST_F(PagedPanelTest, CellsAreFreedOnlyWhileStillHidden) {
    RowPanel* p = Open(RowPanel::create());
    p->FlyShow();
    StepFor(1.2f);
    // Opened again halfway through the fly-out: it flies back, keeps its cells.
    p->FlyHide();
    StepFor(0.4f);
    p->FlyShow();
    StepFor(1.5f);
    EXPECT_EQ(p->frees, 0);
    EXPECT_EQ(RowCell::s_iLive, 4);
    EXPECT_TRUE(p->isVisible());
    EXPECT_FLOAT_EQ(p->getPositionX(), 0.f);

    // The shown flag set again before the fly-out ends: the end handler
    // hides the panel but leaves the cells.
    p->FlyHide();
    StepFor(0.4f);
    // Only the flag changes here: no flight back is started, so the fly-out runs on to its end.
    p->SetShow(true);
    StepFor(1.f);
    EXPECT_EQ(p->frees, 0);
    EXPECT_EQ(RowCell::s_iLive, 4);
}

}  // namespace
}  // namespace shapestest
