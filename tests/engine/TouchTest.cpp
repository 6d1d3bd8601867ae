/*
 * Injects touches and checks who receives them, first for plain handlers registered with the touch
 * dispatcher, then for menus that turn touches into clicks. Handlers append lines such as
 * "a.began" to a log shared through a global pointer, so most dispatcher tests compare the whole
 * sequence of calls at once. The menu tests extend the same fixture with two items in a scene and
 * an object that records click senders. The later ones change the tree during a touch, or stack
 * and clip menus, and check object lifetime as well as the clicks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"

using namespace engine;

namespace {

// Set by TouchTest::SetUp to that test's own vector. Handler dereferences it without a check, so
// handlers may receive touches only inside such a test.
std::vector<std::string>* g_log = nullptr;

// The begin is logged before the claim is returned, so the log shows an offer even when the
// handler refuses it.
struct Handler : TargetedTouchDelegate {
    std::string name;
    bool claims;
    Handler(std::string n, bool c) : name(std::move(n)), claims(c) {}
    bool touchBegan(Touch*) override {
        g_log->push_back(name + ".began");
        return claims;
    }
    void touchMoved(Touch*) override { g_log->push_back(name + ".moved"); }
    void touchEnded(Touch*) override { g_log->push_back(name + ".ended"); }
    void touchCancelled(Touch*) override { g_log->push_back(name + ".cancelled"); }
};

// Stores the size of each batch, so two touches delivered together count as one entry of 2. Ended
// batches add nothing, because only began and moved are overridden.
struct Multi : StandardTouchDelegate {
    std::vector<size_t> counts;
    Vec2 previous;
    void touchesBegan(const std::vector<Touch*>& t) override { counts.push_back(t.size()); }
    void touchesMoved(const std::vector<Touch*>& t) override {
        counts.push_back(t.size());
        // Looks at the first touch only, so the batch must not be empty.
        previous = t[0]->getPreviousLocation();
    }
};

// Keeps bare pointers to compare senders by identity. It holds no reference to them, so a recorded
// sender may be gone later.
struct Clicks : Ref {
    bool init() { return true; }
    std::vector<Ref*> senders;
    void onClick(Ref* sender) { senders.push_back(sender); }
};

// Gives menu items an image of a known size without loading a picture; an item takes its content
// size from its normal image.
Sprite* box(float w, float h) {
    Sprite* s = Sprite::create();
    s->setDisplayFrame(SpriteFrame::createPlaceholder(Size(w, h)));
    return s;
}

}  // namespace

class TouchTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_log = &log;
    }
    std::vector<std::string> log;
};

// Handler b registers first at priority 0 and a second at -128, yet a is offered the touch first:
// the lower number wins. In the third row a is set to swallow but refuses, so b still gets the
// touch; swallowing counts only together with a claim.
TEST_F(TouchTest, PrioritySwallowAndClaimTable) {
    struct Row {
        const char* title;
        bool firstClaims, firstSwallows;
        std::vector<std::string> expected;
    };
    const std::vector<Row> rows = {
        {"claim+swallow hides the begin from later handlers", true, true, {"a.began", "a.ended"}},
        {"claim without swallowing lets the next one see it", true, false,
         {"a.began", "b.began", "a.ended", "b.ended"}},
        {"no claim: the next one is offered the touch", false, true, {"a.began", "b.began", "b.ended"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        // The rows share one fixture, so entries of the previous row would otherwise stay in the
        // comparison.
        log.clear();
        Handler a("a", row.firstClaims), b("b", true);
        TouchDispatcher::shared().addTargetedDelegate(&b, 0, true);
        TouchDispatcher::shared().addTargetedDelegate(&a, -128, row.firstSwallows);
        tapAt(Vec2(1, 1));
        EXPECT_EQ(log, row.expected);
        // Leaves the dispatcher empty, so that the next row's a and b are the only handlers in
        // play.
        TouchDispatcher::shared().removeAllDelegates();
    }
}

// Handler b claims and swallows, so a must not appear in the log at all, although it registered
// earlier.
TEST_F(TouchTest, EqualPrioritiesOfferTheLastRegisteredFirst) {
    Handler a("a", true), b("b", true);
    TouchDispatcher::shared().addTargetedDelegate(&a, 0, true);
    TouchDispatcher::shared().addTargetedDelegate(&b, 0, true);
    tapAt(Vec2(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"b.began", "b.ended"}));
}

// Handler a claims without swallowing, so b is offered the begin too. Having refused it, b gets
// neither the move nor the cancel.
TEST_F(TouchTest, ClaimedTouchGetsMovesAndCancelOnly) {
    Handler a("a", true), b("b", false);
    TouchDispatcher::shared().addTargetedDelegate(&a, 0, false);
    TouchDispatcher::shared().addTargetedDelegate(&b, 1, false);
    touchBegan(3, Vec2(1, 1));
    touchMoved(3, Vec2(2, 2));
    touchCancelled(3, Vec2(2, 2));
    EXPECT_EQ(log, (std::vector<std::string>{"a.began", "b.began", "a.moved", "a.cancelled"}));
    // The cancel has already finished touch 3, so a later end for the same id is reported in the
    // log instead of being treated as a normal end.
    LogCapture capture;
    touchEnded(3, Vec2(2, 2));  // no longer down
    EXPECT_TRUE(capture.contains("not down"));
}

// Changes the handler list from inside a begin callback. The refusal by r would pass the touch on
// to v, but v has just been removed; the handler added at -1000 must wait for the next touch,
// despite its priority.
TEST_F(TouchTest, HandlerRemovedDuringDispatchGetsNothingMore) {
    struct Remover : Handler {
        TargetedTouchDelegate* victim = nullptr;
        using Handler::Handler;
        bool touchBegan(Touch* t) override {
            TouchDispatcher::shared().removeDelegate(victim);
            Handler* added = new Handler("late", true);
            TouchDispatcher::shared().addTargetedDelegate(added, -1000, true);
            // Remembered because the test owns this heap object and deletes it at the end.
            lateOne = added;
            return Handler::touchBegan(t);
        }
        Handler* lateOne = nullptr;
    };
    Remover r("r", false);
    Handler v("v", true);
    r.victim = &v;
    TouchDispatcher::shared().addTargetedDelegate(&r, 0, true);
    TouchDispatcher::shared().addTargetedDelegate(&v, 1, true);
    tapAt(Vec2(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"r.began"}));
    log.clear();
    Handler* late = r.lateOne;
    // Unregisters r, since the final count of 0 would otherwise still include it; v was already
    // removed during the first tap.
    TouchDispatcher::shared().removeDelegate(&r);
    tapAt(Vec2(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"late.began", "late.ended"}));
    delete late;  // unregisters itself
    EXPECT_EQ(TouchDispatcher::shared().targetedCount(), 0u);
}

TEST_F(TouchTest, StandardHandlersGetAllUnswallowedTouchesWithPreviousLocation) {
    Multi multi;
    Handler claimer("c", true);
    TouchDispatcher::shared().addStandardDelegate(&multi, -128);
    // Both touches go into one injection, so the handler gets them as a single batch: the counts
    // are 2 and 2, not four ones.
    TouchInjector::shared().inject(TouchPhase::Began, {{1, Vec2(10, 10)}, {2, Vec2(50, 50)}});
    TouchInjector::shared().inject(TouchPhase::Moved, {{1, Vec2(12, 10)}, {2, Vec2(48, 50)}});
    EXPECT_EQ(multi.counts, (std::vector<size_t>{2, 2}));
    EXPECT_EQ(multi.previous, Vec2(10, 10));
    // Ends both touches before the claimer registers, so that id 1 can begin afresh and be offered
    // to it.
    TouchInjector::shared().inject(TouchPhase::Ended, {{1, Vec2(12, 10)}, {2, Vec2(48, 50)}});
    // The claimer stands at 0 and the standard handler at -128, yet the claimer is served first:
    // targeted handlers precede standard ones whatever the numbers. An empty batch would have
    // added a 0 to the counts, so the empty list proves that no call was made.
    TouchDispatcher::shared().addTargetedDelegate(&claimer, 0, true);
    multi.counts.clear();
    touchBegan(1, Vec2(1, 1));
    EXPECT_TRUE(multi.counts.empty());  // swallowed by the targeted claim
    touchEnded(1, Vec2(1, 1));
}

// Two items of 100 x 40 stand 200 apart vertically, so a touch at the centre of one cannot hit the
// other. Only itemA has a disabled image.
class MenuTest : public TouchTest {
protected:
    void SetUp() override {
        TouchTest::SetUp();
        clicks = createObject<Clicks>();
        // The fixture's own reference, given back in TearDown, keeps the recorder alive across
        // steps that drain the pool.
        clicks->retain();
        itemA = MenuItemSprite::create(box(100, 40), box(100, 40), box(100, 40), clicks, &Clicks::onClick);
        itemB = MenuItemSprite::create(box(100, 40), box(100, 40), nullptr, clicks, &Clicks::onClick);
        itemA->setPosition(200, 100);
        itemB->setPosition(200, 300);
        menu = Menu::create(itemA, itemB, nullptr);
        scene->addChild(menu);
    }
    void TearDown() override {
        clicks->release();
        TouchTest::TearDown();
    }
    Clicks* clicks = nullptr;
    MenuItemSprite* itemA = nullptr;
    MenuItemSprite* itemB = nullptr;
    Menu* menu = nullptr;
};

// Follows one press through the menu's states, from Waiting to TrackingTouch and back. The click
// comes with the release, and exactly once.
TEST_F(MenuTest, PressShowsSelectedImageReleaseClicks) {
    EXPECT_EQ(itemA->getContentSize(), Size(100, 40));
    EXPECT_EQ(itemA->getNormalImage()->getAnchorPoint(), Vec2(0, 0));
    touchBegan(0, worldCenterOf(itemA));
    EXPECT_EQ(menu->getState(), Menu::State::TrackingTouch);
    EXPECT_TRUE(itemA->isSelected());
    EXPECT_TRUE(itemA->getSelectedImage()->isVisible());
    EXPECT_FALSE(itemA->getNormalImage()->isVisible());
    touchEnded(0, worldCenterOf(itemA));
    EXPECT_FALSE(itemA->isSelected());
    EXPECT_EQ(menu->getState(), Menu::State::Waiting);
    EXPECT_EQ(clicks->senders, (std::vector<Ref*>{itemA}));
}

// A cancel over an item clears the selection without a click. During a drag the selection follows
// the finger, and a release away from both items clicks nothing.
TEST_F(MenuTest, CancelUnselectsWithoutClickAndDragMovesThePress) {
    touchBegan(0, worldCenterOf(itemA));
    touchCancelled(0, worldCenterOf(itemA));
    EXPECT_FALSE(itemA->isSelected());
    EXPECT_TRUE(clicks->senders.empty());
    touchBegan(0, worldCenterOf(itemA));
    touchMoved(0, worldCenterOf(itemB));
    EXPECT_FALSE(itemA->isSelected());
    EXPECT_TRUE(itemB->isSelected());
    touchMoved(0, Vec2(900, 600));
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    touchEnded(0, Vec2(900, 600));
    EXPECT_TRUE(clicks->senders.empty());
}

TEST_F(MenuTest, HiddenDisabledOrMissedMenusDoNotTakeTheTouch) {
    Handler below("below", true);
    TouchDispatcher::shared().addTargetedDelegate(&below, 0, true);
    tapAt(Vec2(900, 600));  // no item there
    EXPECT_EQ(log, (std::vector<std::string>{"below.began", "below.ended"}));
    log.clear();
    itemA->setEnabled(false);
    EXPECT_TRUE(itemA->getDisabledImage()->isVisible());
    tapNode(itemA);
    EXPECT_TRUE(clicks->senders.empty());
    itemA->setEnabled(true);
    Node* holder = Node::create();
    // Removal drops the scene's reference, so this one keeps the menu alive until the holder has
    // taken it.
    menu->retain();
    menu->removeFromParentAndCleanup(false);
    holder->addChild(menu);
    menu->release();
    scene->addChild(holder);
    // The menu itself stays visible and only its parent is hidden, so the menu must look at its
    // ancestors before taking a touch.
    holder->setVisible(false);
    tapNode(itemA);
    EXPECT_TRUE(clicks->senders.empty());
    holder->setVisible(true);
    tapNode(itemA);
    EXPECT_EQ(clicks->senders.size(), 1u);
}

// tapNode aims at the item where it stands now, so the hit test must apply the menu's position and
// scale too. The tap at the old spot must leave the count at 1.
TEST_F(MenuTest, TapFollowsTheMenuTransform) {
    menu->setPosition(100, 50);
    menu->setScale(2.f);
    tapNode(itemB);
    EXPECT_EQ(clicks->senders, (std::vector<Ref*>{itemB}));
    tapAt(Vec2(200, 300));  // the old, untransformed spot
    EXPECT_EQ(clicks->senders.size(), 1u);
}

// The two inner items have no callback; the toggle itself is the sender. Only the selected item is
// its child, so changing the index swaps the parent. With two items, index 7 is refused and the
// selection stays at 0.
TEST_F(MenuTest, ToggleCyclesAndHonoursSetSelectedIndex) {
    auto* off = MenuItemSprite::create(box(60, 30), nullptr);
    auto* on = MenuItemSprite::create(box(60, 30), nullptr);
    auto* toggle = MenuItemToggle::create(clicks, &Clicks::onClick, {off, on});
    toggle->setPosition(500, 500);
    menu->addChild(toggle);
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    tapNode(toggle);
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    EXPECT_EQ(toggle->selectedItem(), on);
    EXPECT_EQ(clicks->senders.back(), toggle);
    toggle->setSelectedIndex(0);
    EXPECT_EQ(on->getParent(), nullptr);
    EXPECT_EQ(off->getParent(), toggle);
    LogCapture capture;
    toggle->setSelectedIndex(7);
    EXPECT_TRUE(capture.contains("out of range"));
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
}

TEST_F(MenuTest, ItemRemovedByItsOwnClickIsSafe) {
    struct Remover : Ref {
        bool init() { return true; }
        void onClick(Ref* sender) { static_cast<Node*>(sender)->removeFromParent(); }
    };
    auto* remover = createObject<Remover>();
    remover->retain();
    itemA->setCallback(MenuCallback(remover, &Remover::onClick));
    // Drains the pool first, so that it no longer keeps itemA alive when the click removes the
    // item from the menu.
    step();
    tapNode(itemA);
    EXPECT_EQ(menu->getChildrenCount(), 1u);
    remover->release();
}

TEST_F(MenuTest, ItemsTakenAwayWhilePressedAreNotClicked) {
    struct Row {
        const char* title;
        void (*takeAway)(Menu* menu, MenuItem* pressed);
    };
    const Row rows[] = {
        {"removeChild", [](Menu* m, MenuItem* item) { m->removeChild(item, true); }},
        {"removeAllChildren", [](Menu* m, MenuItem*) { m->removeAllChildren(); }},
    };
    // Each row presses an item of its own, since removeAllChildren also takes itemA and itemB out
    // of the menu.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        auto* item = MenuItemSprite::create(box(100, 40), box(100, 40), nullptr, clicks, &Clicks::onClick);
        item->setPosition(600, 100);
        menu->addChild(item);
        // Worked out before the removal, because the item can no longer be asked for its place
        // once it is freed.
        const Vec2 at = worldCenterOf(item);
        touchBegan(0, at);
        ASSERT_EQ(menu->getSelectedItem(), item);
        row.takeAway(menu, item);
        step();  // the item is freed
        EXPECT_EQ(menu->getSelectedItem(), nullptr);
        touchMoved(0, at + Vec2(1, 0));
        touchEnded(0, at);
        EXPECT_EQ(menu->getState(), Menu::State::Waiting);
        EXPECT_TRUE(clicks->senders.empty());
    }
}

// With the holder as sole owner, the image survives only if the item takes its reference before
// the holder drops its own. The item then resizes from 100 x 40 to 120 x 60.
TEST_F(MenuTest, ImageTakenFromAnotherParentStaysAlive) {
    Node* holder = Node::create();
    scene->addChild(holder);
    Sprite* image = box(120, 60);
    holder->addChild(image);
    step();  // the holder now owns the image alone
    itemA->setNormalImage(image);
    EXPECT_EQ(image->getParent(), itemA);
    EXPECT_EQ(holder->getChildrenCount(), 0u);
    EXPECT_EQ(itemA->getContentSize(), Size(120, 60));
}

// ---- pop-ups above one another, clipped menus ------------------------------------

namespace {

struct Panel : Layer {
    // Goes up in the constructor and down in the destructor, so 0 shows that the panel was really
    // destroyed.
    static int alive;
    Panel() { ++alive; }
    ~Panel() override { --alive; }
    void onClose(Ref*) {
        removeFromParent();
        closedFlag = true;  // after the removal: the panel must still be there
    }
    bool closedFlag = false;
};
int Panel::alive = 0;

}  // namespace

TEST_F(MenuTest, AmongEqualPrioritiesTheMenuDrawnOnTopTakesTheTap) {
    // A second menu over the first at the same spot: whatever the order of
    // registration, the one drawn last (higher z, or later among equal z)
    // takes the tap.
    struct Case {
        int zFirst, zSecond;
        bool secondOnTop;
    };
    // The lower layer's menu registers last, so going by registration alone a would win each time.
    // Three of the cases expect b, and only z 5 against 1 leaves a on top.
    const Case cases[] = {{0, 0, true}, {5, 1, false}, {1, 5, true}, {-1, 0, true}};
    for (const Case& c : cases) {
        Layer* lower = Layer::create();
        Layer* upper = Layer::create();
        MenuItemSprite* a = MenuItemSprite::create(box(80, 80), box(80, 80), nullptr, clicks, &Clicks::onClick);
        MenuItemSprite* b = MenuItemSprite::create(box(80, 80), box(80, 80), nullptr, clicks, &Clicks::onClick);
        a->setPosition(600, 400);
        b->setPosition(600, 400);
        // The upper pop-up's menu is registered first.
        upper->addChild(Menu::create(b, nullptr));
        scene->addChild(upper, c.zSecond);
        lower->addChild(Menu::create(a, nullptr));
        scene->addChild(lower, c.zFirst);
        // Re-add lower first so that, among equal z, upper arrives last.
        if (c.zFirst == c.zSecond) {
            scene->reorderChild(lower, c.zFirst);
            scene->reorderChild(upper, c.zSecond);
        }
        clicks->senders.clear();
        tapAt(Vec2(600, 400));
        EXPECT_EQ(clicks->senders, (std::vector<Ref*>{c.secondOnTop ? b : a})) << c.zFirst << "/" << c.zSecond;
        // Both layers must go, or their items would still lie at (600, 400) in the next case.
        scene->removeChild(lower);
        scene->removeChild(upper);
    }
}

// Neither item is hidden by its own flag, so the menu has to test the touch point against the
// stencil of the node above it.
TEST_F(MenuTest, AnItemOutsideItsClippingStencilDoesNotFire) {
    // A list scrolled so that item b sits outside the visible window.
    DrawNode* window = DrawNode::create();
    window->drawPolygon(std::vector<Vec2>{{100, 50}, {300, 50}, {300, 150}, {100, 150}}, Color4F(1, 1, 1, 1), 0.f,
                        Color4F(0, 0, 0, 0));
    ClippingNode* clip = ClippingNode::create(window);
    scene->removeChild(menu, false);
    menu->retain();
    clip->addChild(menu);
    menu->release();
    scene->addChild(clip);
    tapNode(itemA);  // (200, 100): inside the window
    tapNode(itemB);  // (200, 300): clipped away
    EXPECT_EQ(clicks->senders, (std::vector<Ref*>{itemA}));
    // Inverted: only outside the window shows, and only b fires.
    clip->setInverted(true);
    clicks->senders.clear();
    tapNode(itemA);
    tapNode(itemB);
    EXPECT_EQ(clicks->senders, (std::vector<Ref*>{itemB}));
}

TEST_F(MenuTest, AHandlerRemovingItsOwnMenuAndTargetIsKeptForTheCall) {
    // The layer that handles the click is removed (and its last reference
    // dropped) from inside its own handler.
    Panel* p = createObject<Panel>();
    MenuItemSprite* close = MenuItemSprite::create(box(60, 60), box(60, 60), nullptr, p, &Panel::onClose);
    close->setPosition(800, 500);
    p->addChild(Menu::create(close, nullptr));
    scene->addChild(p);
    step();  // the pool lets go of the panel: the scene holds the only reference
    ASSERT_EQ(Panel::alive, 1);
    // onClose writes a member after removing the panel, so the caller must hold the panel until
    // the handler returns. The count of 0 that follows shows that this hold is also released.
    tapNode(close);
    EXPECT_EQ(Panel::alive, 0);
}
