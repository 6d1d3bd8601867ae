/*
 * Drives the paged list, flying nodes, HUD texts, animated labels and text input through the
 * running scene that ControlFixture builds. Fixture helpers create a control and put it under
 * main, then the tests tap, type or step frames and read the control's state back. Time moves only
 * as a test asks: StepFor runs whole frames, while the number and countdown tests pass clock
 * values or deltas straight to the text objects. Cell, Creator, Ends and Flyer are small recorders
 * that note what a control hands out or calls back. Where a picture matters, Snap renders the node
 * and the test probes single pixels.
 */
#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "menu/MenuItem.h"
#include "text/GlyphFont.h"
#include "text/IMEDispatcher.h"
#include "zel/control/CellData.h"
#include "zel/control/FlyPanel.h"
#include "zel/control/FlyXObj.h"
#include "zel/control/HeadUpDisplay.h"
#include "zel/control/HudText.h"
#include "zel/control/ICellCreator.h"
#include "zel/control/ICellRenderer.h"
#include "zel/control/MyInput.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMaskLayer.h"
#include "zel/control/MyPageList.h"
#include "zel/control/ScrollNumText.h"
#include "zel/control/TimeShowText.h"

namespace {

// ---- paged list -------------------------------------------------------------

class Cell : public ICellRenderer {
public:
    static Cell* create() { return engine::createObject<Cell>(); }
    // Keeps what the list passed in, so a test can compare it with the items it supplied. The
    // index is absolute over all pages: with six cells a page, the first cell of page 2 receives
    // 6.
    void SetData(int index, void* item) override {
        dataIndex = index;
        this->item = item;
    }
    // The parameter hides the member of the same name, so the right side compares the list's
    // selected index with this cell's own index and this-> stores the result.
    void RefreshSelect(int selected) override { this->selected = selected == GetIndex(); }
    // -2 is neither a cell index nor the -1 the list reports for no selection, so a cell that was
    // never given data stands out.
    int dataIndex = -2;
    void* item = nullptr;
    bool selected = false;
};

// Supplies the list's cells and can fail on purpose, to show that the list copes with null.
class Creator : public ICellCreator {
public:
    ICellRenderer* Create() override {
        ++made;
        // The count runs over the creator's whole life, not per page. It is raised before the
        // test, so failEvery = 2 makes calls 2, 4, 6 and so on return null, and 0 turns failures
        // off.
        if (failEvery > 0 && made % failEvery == 0) return nullptr;
        return Cell::create();
    }
    int made = 0;
    int failEvery = 0;
};

class PageListTest : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        pre = engine::MenuItem::create();
        next = engine::MenuItem::create();
        // The arrows are never given a parent here, so the fixture holds its own reference to each
        // until TearDown. The tests read them long after creation.
        pre->retain();
        next->retain();
    }
    void TearDown() override {
        pre->release();
        next->release();
        ControlFixture::TearDown();
    }
    // Three rows of two 100 x 50 cells, six to a page in a 200 x 150 grid. With fill, slots beyond
    // the data still get blank cells. Passing bothArrows = false leaves the list without a next
    // arrow.
    MyPageList* Make(bool fill, bool bothArrows = true) {
        MyPageList* list = MyPageList::Create(3, 2, engine::Size(100, 50), &creator, fill, pre,
                                              bothArrows ? next : nullptr);
        main->addChild(list);
        return list;
    }
    // The pointers are only numbers from 1000 upwards, to be compared and never followed. None is
    // null, so a real item differs from the null that a blank cell gets.
    static std::vector<void*> Items(int n) {
        std::vector<void*> v;
        for (int i = 0; i < n; ++i) v.push_back(reinterpret_cast<void*>(static_cast<intptr_t>(1000 + i)));
        return v;
    }
    // The downcast holds because every cell in these lists comes from Creator, which makes nothing
    // but Cell.
    static Cell* At(MyPageList* list, size_t i) { return static_cast<Cell*>(list->GetCells().at(i)); }

    // Lists are handed this object's address and call it again whenever they need cells, so it
    // lives in the fixture and not inside Make.
    Creator creator;
    engine::MenuItem* pre = nullptr;
    engine::MenuItem* next = nullptr;
};

// Empty data counts as one page in total, yet the current page is 0 and no cells exist unless fill
// is on. A filled list makes six cells that have indexes but no items, and a jump to page 5 ends
// on page 1.
TEST_F(PageListTest, NoItems) {
    MyPageList* plain = Make(false);
    plain->SetData({});
    EXPECT_EQ(plain->GetTotalPage(), 1);
    EXPECT_EQ(plain->GetCurPage(), 0);
    EXPECT_TRUE(plain->GetCells().empty());
    EXPECT_FALSE(pre->isEnabled());
    EXPECT_FALSE(next->isEnabled());
    MyPageList* filled = Make(true);
    filled->SetData({});
    ASSERT_EQ(filled->GetCells().size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(At(filled, i)->GetIndex(), static_cast<int>(i));
        EXPECT_EQ(At(filled, i)->item, nullptr);
    }
    filled->GotoPage(5);
    EXPECT_EQ(filled->GetCurPage(), 1);
}

// Seven items at six a page make two pages. Cell 0 sits at x = 100 / 2 and y = 150 - 50 / 2 = 125,
// and cell 5 is the right cell of the bottom row.
TEST_F(PageListTest, SevenItemsInThreeByTwoPlacementAndPaging) {
    MyPageList* list = Make(true);
    list->SetData(Items(7));
    EXPECT_EQ(list->GetTotalPage(), 2);
    ASSERT_EQ(list->GetCells().size(), 6u);
    // Row 0 is the top row; positions are cell centres.
    EXPECT_EQ(At(list, 0)->getPosition(), engine::Vec2(50, 125));
    EXPECT_EQ(At(list, 1)->getPosition(), engine::Vec2(150, 125));
    EXPECT_EQ(At(list, 5)->getPosition(), engine::Vec2(150, 25));
    EXPECT_FALSE(pre->isEnabled());
    EXPECT_TRUE(next->isEnabled());
    // Going back from the first page is ignored and does not wrap round to the last.
    list->PrePage();
    EXPECT_EQ(list->GetCurPage(), 1);
    list->NextPage();
    ASSERT_EQ(list->GetCells().size(), 6u);
    EXPECT_EQ(At(list, 0)->dataIndex, 6);
    EXPECT_EQ(At(list, 0)->item, Items(7)[6]);
    // Page 2 holds one item, so the other five cells are blanks. They still carry the absolute
    // indexes 7 to 11, which have no data behind them.
    for (size_t i = 1; i < 6; ++i) {
        EXPECT_EQ(At(list, i)->item, nullptr);
        EXPECT_EQ(At(list, i)->GetIndex(), static_cast<int>(6 + i));
    }
    EXPECT_TRUE(pre->isEnabled());
    EXPECT_FALSE(next->isEnabled());
    // Centred grid with an anchor of (0.5, 0.5).
    list->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    list->RefreshList();
    // The anchor moves the grid by half its size, 100 across and 75 down, so (50, 125) becomes
    // (-50, 50).
    EXPECT_EQ(At(list, 0)->getPosition(), engine::Vec2(-50, 50));
}

// Paging replaces the cells, so the selection has to live in the list as an absolute index. Index
// 1 is off screen on page 2, whose only cell has index 6, and is marked again after the return to
// page 1.
TEST_F(PageListTest, SelectionFollowsTheAbsoluteIndexAcrossPages) {
    MyPageList* list = Make(false);
    list->SetData(Items(7));
    At(list, 1)->SetSelected(true);
    EXPECT_TRUE(At(list, 1)->selected);
    EXPECT_FALSE(At(list, 0)->selected);
    list->NextPage();
    EXPECT_EQ(list->GetCells().size(), 1u);
    EXPECT_FALSE(At(list, 0)->selected);
    list->PrePage();
    EXPECT_TRUE(At(list, 1)->selected);
    // Deselecting a cell clears the list's single selection even when another cell held it: cell 3
    // was never selected, yet cell 1 loses its mark.
    At(list, 3)->SetSelected(false);
    EXPECT_FALSE(At(list, 1)->selected);
    EXPECT_EQ(list->GetSelectIndex(), -1);
}

// SetDataCurPage keeps the page while it exists, whereas SetData starts over at page 1. At six a
// page, 20 items make 4 pages, 18 make 3 so page 3 survives, and 7 make 2 so page 3 becomes 2.
TEST_F(PageListTest, InPlaceRefreshKeepsAnExistingPage) {
    MyPageList* list = Make(false);
    list->SetData(Items(20));
    list->GotoPage(3);
    list->SetDataCurPage(Items(18));
    EXPECT_EQ(list->GetCurPage(), 3);
    list->SetDataCurPage(Items(7));
    EXPECT_EQ(list->GetCurPage(), 2) << "the page is pulled back within the new count";
    EXPECT_FALSE(next->isEnabled());
    list->SetData(Items(20));
    EXPECT_EQ(list->GetCurPage(), 1);
}

TEST_F(PageListTest, OneItemAndANullCellFromTheCreator) {
    MyPageList* list = Make(false, false);
    // A single item leaves no page to go back to, so a list that managed this arrow would disable
    // it. Enabling it first makes such a change visible.
    pre->setEnabled(true);
    list->SetData(Items(1));
    EXPECT_EQ(list->GetCells().size(), 1u);
    EXPECT_TRUE(pre->isEnabled()) << "with one arrow the list never touches it";
    creator.failEvery = 2;
    // Six calls in a row always include three even counts, so three cells come back null however
    // many the creator had made before.
    list->SetData(Items(6));
    EXPECT_EQ(list->GetCells().size(), 3u) << "null cells are skipped";
}

TEST(CellDataFlag, StoredFlag) {
    CellData d;
    // Reading through the interface checks that its getter follows the stored field, including a
    // value written directly to the object.
    ICellData& base = d;
    EXPECT_EQ(base.GetFlag(), 0);
    d.m_flag = 2;
    EXPECT_EQ(base.GetFlag(), 2);
}

// ---- fly-in panels and flying nodes ----------------------------------------------

class Ends : public engine::Node {
public:
    static Ends* create() { return engine::createObject<Ends>(); }
    // Receivers for the end-of-flight handlers. The counts show both that a handler ran and that
    // it did not run twice.
    void In(engine::Node*) { ++ins; }
    void Out(engine::Node*) { ++outs; }
    int ins = 0, outs = 0;
};

class FlyTest : public ControlFixture {};

// The panel remembers its resting place (80, 70) through every flight. It enters from x = -810,
// its width of 800 plus 10, and leaves to x = 970, 10 beyond the 960-wide screen. A finished
// fly-out also hides it.
TEST_F(FlyTest, FlyInFromTheLeftAndOutToTheRight) {
    FlyPanel* p = FlyPanel::create();
    p->setContentSize(engine::Size(800, 500));
    p->setPosition(80, 70);
    main->addChild(p);
    Ends* ends = Ends::create();
    main->addChild(ends);
    p->SetFlyInEndHandler(ends, &Ends::In);
    p->SetFlyOutEndHandler(ends, &Ends::Out);
    p->FlyIn(1, FlyPanel::kSideLeft);
    EXPECT_EQ(p->getPosition(), engine::Vec2(-810, 70));
    StepFor(1.1f);
    EXPECT_EQ(p->getPosition(), engine::Vec2(80, 70));
    EXPECT_EQ(ends->ins, 1);
    p->FlyOut(1, FlyPanel::kSideRight);
    StepFor(1.1f);
    EXPECT_EQ(p->getPosition(), engine::Vec2(970, 70));
    EXPECT_EQ(ends->outs, 1);
    EXPECT_FALSE(p->isVisible());
    // A fly-in stops a running fly-out.
    p->FlyOut(1, FlyPanel::kSideRight);
    StepFor(0.3f);
    p->FlyIn(1, 0);
    StepFor(1.1f);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->getPosition(), engine::Vec2(80, 70));
    // The interrupted fly-out never reports its end, so outs keeps the 1 from the first flight
    // while ins rises to 2.
    EXPECT_EQ(ends->outs, 1);
    EXPECT_EQ(ends->ins, 2);
    p->SetShow(true);
    EXPECT_TRUE(p->IsShow());
}

class Flyer : public FlyXObj {
public:
    static Flyer* create() { return engine::createObject<Flyer>(); }
    // Overrides the flight's end hook to count completed flights.
    void FlyEndHandler(engine::Node*) override { ++ends; }
    int ends = 0;
};

TEST_F(FlyTest, SecondFlightReplacesTheFirst) {
    Flyer* f = Flyer::create();
    main->addChild(f);
    // Before any flight the target reads as this marker value, far away from any place a node
    // would fly to.
    EXPECT_EQ(f->GetWillFlyX(), -1000000.f);
    f->StartFlyX(100, 1.f);
    StepFor(0.5f);
    // Starts halfway through the first flight. Only the second may finish: the node ends at 300,
    // not 100, and the end hook runs once. Two flights running together would fight over x and
    // report twice.
    f->StartFlyX(300, 1.f);
    EXPECT_TRUE(f->IsFlying());
    StepFor(1.2f);
    EXPECT_EQ(f->getPositionX(), 300.f);
    EXPECT_EQ(f->ends, 1);
    EXPECT_FALSE(f->IsFlying());
}

TEST_F(FlyTest, FlightStoppedByARemovalCanStillBeStopped) {
    Flyer* f = Flyer::create();
    // Removing the node gives up the parent's reference, so the test needs its own to keep using
    // it until the release at the end.
    f->retain();
    main->addChild(f);
    f->StartFlyX(200, 1.f);
    StepFor(0.3f);
    main->removeChild(f, true);  // the clean-up stops the flight
    f->SetEndX(50);              // stops the remembered flight once more
    EXPECT_EQ(f->GetEndX(), 50.f);
    main->addChild(f);
    // A fresh flight still works after the removal and the extra stop, and it alone reports an
    // end. The flight to 200 was cut off and does not count.
    f->StartFlyX(120, 0.5f);
    StepFor(0.7f);
    EXPECT_EQ(f->getPositionX(), 120.f);
    EXPECT_EQ(f->ends, 1);
    f->release();
}

// ---- HUD texts -------------------------------------------------------------------

class HudTest : public ControlFixture {};

// The checks follow the first text through its life. By 0.35 s it stands fully opaque, at 1.35 s
// it still holds the others back, and by 1.65 s it rises and lets the second start. The third has
// started by 3.15 s, and by 6.15 s the first has faded out at a height of about 60 and is free.
TEST_F(HudTest, TextsStartOneAfterAnother) {
    HeadUpDisplay* hud = main->GetHud();
    ASSERT_NE(hud, nullptr);
    main->ShowHudTxt("一");
    main->ShowHudTxt("二");
    main->ShowHudTxt("三");
    EXPECT_TRUE(hud->GetLines().empty()) << "nothing before the next frame";
    Step(0.05f);
    ASSERT_EQ(hud->GetLines().size(), 1u);
    HudText* first = hud->GetLines()[0];
    StepFor(0.3f);
    EXPECT_EQ(first->GetStep(), HudText::kStepStand);
    EXPECT_EQ(first->getOpacity(), 255);
    StepFor(1.0f);
    EXPECT_EQ(hud->GetLines().size(), 1u) << "the second waits while the first stands";
    StepFor(0.3f);
    EXPECT_EQ(first->GetStep(), HudText::kStepRise);
    EXPECT_EQ(hud->GetLines().size(), 2u);
    StepFor(1.5f);
    EXPECT_EQ(hud->GetLines().size(), 3u);
    EXPECT_EQ(hud->GetQueueSize(), 0u);
    EXPECT_GT(first->getPositionY(), hud->GetLines()[1]->getPositionY());
    StepFor(3.f);
    EXPECT_EQ(first->GetStep(), HudText::kStepFree);
    EXPECT_EQ(first->getOpacity(), 0);
    EXPECT_NEAR(first->getPositionY(), 60.f, 0.5f);
    // Reused once free.
    for (int i = 0; i < 5; ++i) main->ShowHudTxt("x");
    // One text follows another after roughly a second and a half, so ten seconds are enough for
    // all five to leave the queue. The line count staying at three shows that no new lines were
    // made for them.
    StepFor(10.f);
    EXPECT_EQ(hud->GetLines().size(), 3u);
    EXPECT_EQ(hud->GetQueueSize(), 0u);
}

// ---- animated texts --------------------------------------------------------------

class TextTest : public ControlFixture {};

// A roll lasts 1000 ms and is linear. The clock is passed in, and the first update after a change
// only marks the start: from 0 to 1000 beginning at 10000, the label reads 500 at 10500 and 1000
// at 11000.
TEST_F(TextTest, RollingNumbers) {
    MyLabelTTF* label = MyLabelTTF::create("", FN_HEITI, 20);
    main->addChild(label);
    ScrollNumText roll;
    roll.init(label, 0);
    EXPECT_STREQ(label->GetString(), "0");
    roll.ChgedNum(1000);
    roll.OnUpdate(10000);
    roll.OnUpdate(10500);
    EXPECT_STREQ(label->GetString(), "500");
    roll.OnUpdate(11000);
    EXPECT_STREQ(label->GetString(), "1000");
    roll.ChgedNum(1000);
    roll.OnUpdate(12000);
    EXPECT_EQ(roll.GetShownNum(), 1000);
    roll.AddNum(100);
    roll.AddNum(100);
    roll.OnUpdate(20000);  // the first change starts a segment
    roll.OnUpdate(20500);  // the second one starts a new segment from here
    // The second AddNum restarts the roll at 20500 from the shown 1000, now towards 1200. Hence
    // 1100 halfway at 21000 and 1200 at 21500.
    EXPECT_EQ(roll.GetShownNum(), 1000);
    roll.OnUpdate(21000);
    EXPECT_EQ(roll.GetShownNum(), 1100);
    roll.OnUpdate(21500);
    EXPECT_EQ(roll.GetShownNum(), 1200);
}

// No frame is stepped here, so the countdown advances by the deltas given to MyUpdate. After the
// first 0.1 s, 9.9 s remain and the label drops the fraction to show 9.
TEST_F(TextTest, CountdownWithASteppedClock) {
    MyLabelTTF* label = MyLabelTTF::create("", FN_HEITI, 20);
    main->addChild(label);
    TimeShowText t;
    t.init(1.f, Func::GetServerTm() + 10000, label);
    EXPECT_TRUE(t.MyUpdate(0.1f));
    EXPECT_STREQ(label->GetString(), "00分09秒");
    bool alive = true;
    int frames = 0;
    // About a hundred calls are expected. The cap turns a countdown that never ends into a failed
    // check instead of a hang.
    while (alive && frames < 1000) {
        alive = t.MyUpdate(0.1f);
        ++frames;
    }
    // The end is noticed on a whole 0.1 s call, so the elapsed time may be off by one such step.
    EXPECT_NEAR(t.GetElapsed(), 10.f, 0.11f);
    TimeShowText past;
    past.init(1.f, Func::GetServerTm() - 5000, label);
    // An end time already past finishes on the first update and shows zero, not a negative time.
    EXPECT_FALSE(past.MyUpdate(0.1f));
    EXPECT_STREQ(label->GetString(), "00分00秒");
    // Once stopped, the countdown no longer writes to the label, so its owner can put other text
    // there.
    past.stop();
    label->SetString("kept");
    EXPECT_FALSE(past.MyUpdate(5.f));
    EXPECT_STREQ(label->GetString(), "kept");
}

TEST_F(TextTest, OutlineFollowsTheText) {
    MyLabelTTF* label = MyLabelTTF::create("AB", FN_HEITI, 20);
    main->addChild(label);
    label->SetStoke(engine::Color3B::black(), 2, 255);
    ASSERT_NE(label->GetSprite(), nullptr);
    engine::Size text = label->getContentSize();
    // The outline sprite is the text size plus the outline width of 2 on both sides, hence 4 more
    // each way. Changing the text must rebuild it, or it would keep the size of the old string.
    EXPECT_EQ(label->GetSprite()->getContentSize(), engine::Size(text.width + 4, text.height + 4));
    label->SetBk(engine::Color4F(1, 1, 1, 1), 1, engine::Color4F(0, 0, 0, 1));
    label->SetString("ABCD");
    EXPECT_EQ(label->GetSprite()->getContentSize().width, label->getContentSize().width + 4);
    // The background box grew with the text: 40 x 20 around the centre,
    // x 10..50 and y 5..25 of the picture, opaque inside, clear outside.
    Picture pic = Snap(label, 60, 30);
    // One probe lies just inside and one just outside each edge of the box. The outer ones also
    // clear the 2-point outline, which covers x 8..52 and y 3..27, so a box or outline that is too
    // large fails too.
    struct Probe {
        int x, y, alpha;
    } probes[] = {{12, 15, 255}, {48, 15, 255}, {30, 7, 255}, {30, 23, 255},
                  {7, 15, 0},    {53, 15, 0},   {30, 2, 0},   {30, 28, 0}};
    for (const Probe& p : probes) EXPECT_EQ(pic.At(p.x, p.y).a, p.alpha) << p.x << "," << p.y;
    // Small text gets a pixel-exact outline, larger text a smooth one.
    label->SetFontSize(12);
    EXPECT_EQ(label->GetSprite()->getTexture()->getFilter(), engine::TextureFilter::Nearest);
    label->SetFontSize(13);
    EXPECT_EQ(label->GetSprite()->getTexture()->getFilter(), engine::TextureFilter::Linear);
    label->SetFontSize(20);
    // Width 0 removes the outline sprite, and a later text change must not bring it back.
    label->SetStoke(engine::Color3B::black(), 0, 255);
    EXPECT_EQ(label->GetSprite(), nullptr);
    label->SetString("x");
    EXPECT_EQ(label->GetSprite(), nullptr);
}

// "A" over "BBBB": the narrow line on top tells an upright picture from a
// flipped one. Glyph boxes of a 20-point label: line 0 rows 3..16 with "A"
// at x 16..23, line 1 rows 23..36 with "B" at x 1..8, 11..18, 21..28, 31..38.
TEST_F(TextTest, OutlineAndTitlePicturesShowUpright) {
    engine::GlyphFont::shared().setBoxes(true);  // the layout, box by box
    MyLabelTTF* label = MyLabelTTF::create("A\nBBBB", FN_HEITI, 20);
    main->addChild(label);
    ASSERT_EQ(label->getContentSize(), engine::Size(40, 40));
    label->SetStoke(engine::Color3B(255, 0, 0), 1, 255);
    Picture pic = Snap(label, 60, 60);  // the text's texture starts at (10, 10)
    // Subtract the offset of 10 to get text pixels: (45, 40) is (35, 30), inside the last "B". The
    // probe at (45, 20) is (35, 10), which is empty when upright but would land in a "B" if the
    // picture were flipped.
    EXPECT_EQ(pic.At(45, 40), engine::Color4B(255, 255, 255, 255));  // a "B": the text on top
    EXPECT_EQ(pic.At(45, 32), engine::Color4B(255, 0, 0, 255));      // the ring just above it
    EXPECT_EQ(pic.At(45, 20).a, 0);                                 // right of the "A"
    EXPECT_EQ(pic.At(30, 20), engine::Color4B(255, 255, 255, 255));  // the "A"

    // The title picture: a ring of 3, then one of 6 around it.
    engine::Sprite* title = MyLabelTTF::GreateTitleSp("A\nBBBB", FN_HEITI, 20);
    ASSERT_NE(title, nullptr);
    // Both rings add up to 9 on each side, so 40 + 2 x 9 = 58.
    EXPECT_EQ(title->getContentSize(), engine::Size(58, 58));
    EXPECT_EQ(title->getTexture()->getFilter(), engine::TextureFilter::Nearest);
    Picture t = Snap(title, 58, 58);  // the text's texture starts at (9, 9)
    EXPECT_EQ(t.At(44, 39), engine::Color4B(255, 255, 255, 255));
    EXPECT_EQ(t.At(44, 19).a, 0);
    // This is text pixel (35, 16), seven rows above the "B" that starts at row 23. The inner ring
    // covers rows 20..22 and the outer one rows 14..19, so the colour read here belongs to the
    // outer ring alone.
    engine::Color4B outer = t.At(44, 25);  // only the outer ring reaches row 16 of the text
    EXPECT_EQ(outer.a, 255);
    EXPECT_GT(outer.b, outer.r);
}


// ---- text input ------------------------------------------------------------------

class InputTest : public ControlFixture {
protected:
    MyInput* Make() {
        MyInput* in = MyInput::MyCreate("Arial", engine::Color3B::black(), 36, nullptr, nullptr, false);
        in->setPosition(480, 100);
        main->addChild(in);
        return in;
    }
    static std::string Text(MyInput* in) {
        std::string s;
        in->GetContentStr(s);
        return s;
    }
    // Text goes to the shared dispatcher and not to a given input, so a test has to tap its field
    // before typing.
    static void Type(const std::string& t) { engine::IMEDispatcher::shared().typeText(t); }
};

// The limit is 12 characters, not bytes, as the ten Chinese characters alone take 30 bytes. Each
// typed piece is taken or refused whole: 11 + 2 is too many and adds nothing, while 11 + 1 just
// fits.
TEST_F(InputTest, TapOpensTheKeyboardAndLimitsApply) {
    MyInput* in = Make();
    engine::tapAt(engine::Vec2(480, 100));
    EXPECT_TRUE(in->IsActive());
    EXPECT_TRUE(in->GetTextField()->isAttached());
    EXPECT_TRUE(in->IsBlinking());
    Type("一二三四五六七八九十a");  // 11 characters
    Type("bc");                    // two more: refused as a whole
    EXPECT_EQ(Text(in), "一二三四五六七八九十a");
    Type("b");
    EXPECT_EQ(Text(in), "一二三四五六七八九十ab");
    // 25 points above the field closes it; 15 points above would not.
    engine::tapAt(engine::Vec2(480, 100 + 26 + 25));
    EXPECT_FALSE(in->GetTextField()->isAttached());
    EXPECT_FALSE(in->IsActive());
    // The touch area reaches beyond the field for opening as well: 15 points above its top edge
    // still attaches the keyboard.
    engine::tapAt(engine::Vec2(480, 100 + 26 + 15));
    EXPECT_TRUE(in->GetTextField()->isAttached());
}

// Digits only for numbers; Chinese characters, letters and digits for names; no Chinese for the
// code filter. One bad character refuses the whole piece. U+9FA6 lies one past the accepted range,
// and with two filters on the text has to pass both.
TEST_F(InputTest, Filters) {
    struct Case {
        bool number, name, code;
        const char* text;
        bool accepted;
    } cases[] = {
        {true, false, false, "12a", false}, {true, false, false, "123", true},
        {false, true, false, "中国abc1", true}, {false, true, false, "中_", false},
        {false, true, false, "a b", false}, {false, true, false, "\xe9\xbe\xa6", false},  // U+9FA6
        {true, true, false, "中", false},   {false, false, true, "ab12", true},
        {false, false, true, "中", false},
    };
    for (const Case& c : cases) {
        MyInput* in = Make();
        in->SetIsNumber(c.number);
        in->SetIsName(c.name);
        in->SetIsSafeCode(c.code);
        engine::tapAt(engine::Vec2(480, 100));
        Type(c.text);
        EXPECT_EQ(Text(in) == c.text, c.accepted) << c.text;
        // The next case puts its field in the same place, so this one must be gone before the next
        // tap.
        in->Reset();
        main->removeChild(in, true);
    }
}

TEST_F(InputTest, WidthLimitAndTheMask) {
    MyInput* in = MyInput::MyCreate("Arial", engine::Color3B::black(), 36, nullptr, nullptr, false);
    in->SetWidthLimit(100);
    in->setPosition(480, 100);
    main->addChild(in);
    // The field is 6 points wider than the text limit it was given.
    EXPECT_EQ(in->getContentSize().width, 106.f);
    engine::tapAt(engine::Vec2(480, 100));
    Type("abcde");  // 5 x 18 = 90 points
    Type("f");      // 108 points: wider than the limit
    EXPECT_EQ(Text(in), "abcde");
    engine::tapAt(engine::Vec2(10, 600));
    MyMaskLayer* mask = MyMaskLayer::create(engine::Color4B(0, 0, 0, 128), 960, 640);
    // The mask lies above the field and takes the tap. The hole spans x 430..530 and y 50..150, so
    // the same tap then falls through to the field.
    main->addChild(mask, 100);
    engine::tapAt(engine::Vec2(480, 100));
    EXPECT_FALSE(in->GetTextField()->isAttached());
    mask->SetHole(430, 50, 100, 100);
    engine::tapAt(engine::Vec2(480, 100));
    EXPECT_TRUE(in->GetTextField()->isAttached());
}

// Blinking must start again however the last round ended: round 0 detaches by a tap outside, later
// rounds take the field out of the scene in mid-blink. Each end has to restore full opacity, or
// the text would stay half faded.
TEST_F(InputTest, BlinkRunsAgainAfterADetachAndAReEnter) {
    MyInput* in = Make();
    in->retain();
    for (int round = 0; round < 3; ++round) {
        engine::tapAt(engine::Vec2(480, 100));
        ASSERT_TRUE(in->IsBlinking()) << round;
        bool faded = false;
        for (int i = 0; i < 6; ++i) {
            Step(0.05f);
            faded = faded || in->GetTextField()->getOpacity() < 255;
        }
        EXPECT_TRUE(faded) << round;
        if (round == 0) {
            engine::tapAt(engine::Vec2(10, 600));  // outside: detached
        } else {
            main->removeChild(in, true);  // leaves the scene while blinking
            main->addChild(in);
            engine::tapAt(engine::Vec2(10, 600));
        }
        EXPECT_FALSE(in->IsBlinking()) << round;
        EXPECT_EQ(in->GetTextField()->getOpacity(), 255) << round;
    }
    in->release();
}

TEST_F(InputTest, KeyboardLiftsACoveredField) {
    MyInput* in = Make();
    engine::tapAt(engine::Vec2(480, 100));
    float bottom = 100 - in->getContentSize().height / 2;
    // The rectangle starts at y = 0, so its height is the keyboard's top edge, 50 points above the
    // bottom of the field. The inner text field rises by just that overlap, and hiding the
    // keyboard puts it back and detaches it.
    engine::IMEDispatcher::shared().showKeyboard(engine::Rect(0, 0, 960, bottom + 50));
    EXPECT_NEAR(in->GetTextField()->getPositionY(), 50.f, 0.01f);
    engine::IMEDispatcher::shared().hideKeyboard();
    EXPECT_EQ(in->GetTextField()->getPositionY(), 0.f);
    EXPECT_FALSE(in->GetTextField()->isAttached());
}

}  // namespace
