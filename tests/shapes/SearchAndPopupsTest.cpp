// The search field, the properties pop-up, the rule and settings pop-ups
// and the screen frame, used as a player uses them.
#include <gtest/gtest.h>

#include "ShapesFixture.h"
#include "static/StaticMgr.h"
#include "text/Label.h"
#include "ui/common/PropPopup.h"
#include "ui/common/RulePopup.h"
#include "ui/common/ScreenFrame.h"
#include "ui/common/SearchBox.h"
#include "ui/common/SettingsPopup.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "sprites/Sprite.h"

namespace shapestest {
namespace {

// One row of the table below: listed is what Matches must return for name once text is typed and
// the box is switched to active.
struct MatchCase {
    const char* text;
    const char* name;
    bool active;
    bool listed;
};

using SearchAndPopupsTest = ShapesTest;

// The table fixes the matching rule. Empty text lists every name, and an inactive box lists even a
// name without the text, as the 复兴 row with active false shows. While active, case counts: "CRH"
// is not found in "crh380" but "crh" is. A text longer than the name ("crh380a") and a non-empty
// text against an empty name both fail.
TEST_F(SearchAndPopupsTest, CaseSensitiveByteSubstringOnlyWhileActive) {
    const MatchCase cases[] = {
        {"", "和谐号", true, true},        {"和谐", "和谐号", true, true},     {"号", "和谐号", true, true},
        {"复兴", "和谐号", true, false},   {"复兴", "和谐号", false, true},    {"CRH", "crh380", true, false},
        {"crh", "crh380", true, true},     {"crh380a", "crh380", true, false}, {"北京", "", true, false},
    };
    for (const MatchCase& c : cases) {
        SearchBox* box = Open(SearchBox::create("请输入", 8, engine::Vec2(300, 100), engine::Vec2(420, 100)));
        box->SetText(c.text);
        box->SetActive(c.active);
        EXPECT_EQ(box->Matches(c.name), c.listed) << "\"" << c.text << "\" in \"" << c.name << "\" active "
                                                  << c.active;
        // Each case works on a box of its own, so neither the text nor the active flag of one row
        // can leak into the next.
        box->removeFromParent();
    }
}

// Follows one search through its three states: text typed but not applied, applied by the find
// button, and switched off again. Off clears only the active state; the typed text stays in the
// field, ready for the next search.
TEST_F(SearchAndPopupsTest, FindSwitchesTheSearchOnAndShowingSwitchesItOffKeepingTheText) {
    struct Host : engine::Node {
        SearchBox* search = nullptr;
        int refreshes = 0;
        void OnSearch() { ++refreshes; }
    };
    auto* host = engine::createObject<Host>();
    host->search = SearchBox::create("请输入机车名称", 8, engine::Vec2(300, 100), engine::Vec2(420, 100));
    // The host only counts the calls, so the test can tell that one tap asks for exactly one
    // refresh.
    host->search->SetOnSearch(host, &Host::OnSearch);
    host->addChild(host->search);
    Open(host);
    host->search->SetText("和谐");
    EXPECT_TRUE(host->search->Matches("复兴号")) << "typing alone filters nothing";
    ASSERT_TRUE(Tap("查找", host));
    EXPECT_EQ(host->refreshes, 1);
    EXPECT_TRUE(host->search->IsActive());
    EXPECT_FALSE(host->search->Matches("复兴号"));
    EXPECT_TRUE(host->search->Matches("和谐号"));
    Shot(host, "searching");
    host->search->Off();  // the screen shows again or switches tabs
    EXPECT_TRUE(host->search->Matches("复兴号"));
    EXPECT_EQ(host->search->GetText(), "和谐");
}

// cardX and cardY go in; x, y and fromTop must come out. y is compared only when fromTop is true,
// so the 0 in the other rows is a filler.
struct PlaceCase {
    float cardX, cardY;
    float x, y;
    bool fromTop;
};

// The expected x lies 134 from the card, towards the right for a negative cardX and towards the
// left otherwise: -134 gives 0, -300 gives -166, and 0 gives -134. With cardY at 0 or above the
// pop-up hangs from its top, 73.5 over the card: 73.5 gives 147 and 10 gives 83.5. A card exactly
// on the centre therefore counts as right and upper.
TEST(PropPlace, TheFourQuadrants) {
    const PlaceCase cases[] = {
        {-134.f, 73.5f, 0.f, 147.f, true},     // upper left card: to its right, top above it
        {134.f, 73.5f, 0.f, 147.f, true},      // upper right: to its left
        {-134.f, -73.5f, 0.f, 0.f, false},     // lower left: on the bottom edge
        {134.f, -73.5f, 0.f, 0.f, false},      // lower right
        {0.f, 0.f, -134.f, 73.5f, true},       // on the centre: to the left, hanging from its top
        {-300.f, 10.f, -166.f, 83.5f, true},
    };
    for (const PlaceCase& c : cases) {
        const PropPopup::Place_t p = PropPopup::Place(c.cardX, c.cardY);
        EXPECT_FLOAT_EQ(p.x, c.x) << c.cardX << "," << c.cardY;
        EXPECT_EQ(p.fromTop, c.fromTop) << c.cardX << "," << c.cardY;
        if (c.fromTop) {
            EXPECT_FLOAT_EQ(p.y, c.y) << c.cardX << "," << c.cardY;
        }
    }
}

// Takes one pop-up through hidden, shown for an upper card, shown again for a lower card without
// hiding in between, and hidden by a menu touch.
TEST_F(SearchAndPopupsTest, ThePropertiesPopUpShowsBesideTheCardAndHidesOnAMenuTouch) {
    struct Screen : engine::Node {
        PropPopup* prop = nullptr;
        MyMenu* menu = nullptr;
        int other = 0;
        void OnOther(engine::Ref*) { ++other; }
    };
    auto* screen = engine::createObject<Screen>();
    screen->prop = PropPopup::create();
    // The card positions passed to ShowTrainPropInfo are relative to this centre, so it has to be
    // set before the first show.
    screen->prop->SetListCentre(engine::Vec2(480.f, 300.f));
    screen->addChild(screen->prop, 50);
    screen->menu = MyMenu::create({MyButton::CIBRect(screen, engine::handler(&Screen::OnOther), "刷新", 20)});
    screen->menu->setPosition(480.f, 600.f);
    screen->addChild(screen->menu);
    // Ties the pop-up to a menu that is not its own. The menu's handler must still run on the same
    // touch, which the counter checks after the tap.
    screen->prop->HideOnTouchOf(screen->menu);
    Open(screen);
    EXPECT_FALSE(screen->prop->IsShown()) << "hidden at first";

    // The card at (-134, 73.5) gives the place (0, 147) from the top; added to the centre (480,
    // 300) that is (480, 447). The last argument picks the caption: false for a plain train, true
    // for one that can be assembled.
    screen->prop->ShowTrainPropInfo(StaticMgr::GetTrain(10), -134.f, 73.5f, false);
    Step();
    ASSERT_TRUE(screen->prop->IsShown());
    // This pointer is read again after the second show, so the test relies on the pop-up moving
    // the same sprite instead of building a new one.
    engine::Sprite* sprite = screen->prop->GetSprite();
    EXPECT_FLOAT_EQ(sprite->getPositionX(), 480.f);
    EXPECT_FLOAT_EQ(sprite->getPositionY(), 300.f + 147.f);
    EXPECT_TRUE(Shows("机车性能说明", screen));
    Shot(screen, "upper-left-card");

    // For a lower card the height is not taken from the list centre: the sprite sits at 0, not at
    // 300.
    screen->prop->ShowTrainPropInfo(StaticMgr::GetTrain(10), 134.f, -73.5f, true);
    Step();
    EXPECT_FLOAT_EQ(sprite->getPositionY(), 0.f) << "on the screen's bottom edge";
    EXPECT_TRUE(Shows("可组装机车性能说明", screen));

    ASSERT_TRUE(Tap("刷新", screen));
    EXPECT_EQ(screen->other, 1);
    EXPECT_FALSE(screen->prop->IsShown()) << "a touch on the screen's menu hides it";

    // The pop-up is already hidden here, so this checks that a null train does not bring it back.
    screen->prop->ShowTrainPropInfo(nullptr, 0.f, 0.f, false);  // a type without a row
    EXPECT_FALSE(screen->prop->IsShown());
}

// The pages are added after the pop-up is open, one text and then two pictures, so the arrows have
// to follow the growing page count while page one stays on show.
TEST_F(SearchAndPopupsTest, ARulePopUpPagesThroughItsPagesFromPageOne) {
    struct Owner : engine::Node {
        int closes = 0;
        void OnClose(engine::Ref*) { ++closes; }
    };
    auto* owner = engine::createObject<Owner>();
    RulePopup* rule = RulePopup::create("博物馆规则", engine::Vec2(793.f, 535.f), true);
    rule->SetOnClose(owner, &Owner::OnClose);
    owner->addChild(rule);
    Open(owner);
    // The rule table of the fixture has two rows for 28. The page shows the text of the first, and
    // the hidden arrows prove that the call adds a single page.
    rule->AddRuleText(28, engine::Size(554.f, 422.f), engine::Vec2(485.f, 270.f));
    Step();
    EXPECT_TRUE(Shows("放入机车可以获得点卷。", owner));
    EXPECT_FALSE(rule->GetPre()->isVisible()) << "one page: no arrows";
    EXPECT_FALSE(rule->GetNext()->isVisible());
    Shot(owner, "one-page");

    rule->AddPicture("pic/award_1.png", engine::Vec2(480.f, 300.f));
    rule->AddPicture("pic/award_2.png", engine::Vec2(480.f, 300.f));
    struct PageState {
        int page;
        bool pre, next;
    };
    // With several pages the arrows are judged by being enabled, not by being visible. The rule
    // text must show on page 1 alone, which proves that turning the page hides the page before it.
    auto expect = [&](const PageState& s) {
        EXPECT_EQ(rule->GetPage(), s.page);
        EXPECT_EQ(rule->GetPre()->isEnabled(), s.pre) << "page " << s.page;
        EXPECT_EQ(rule->GetNext()->isEnabled(), s.next) << "page " << s.page;
        EXPECT_EQ(Shows("放入机车可以获得点卷。", owner), s.page == 1);
    };
    expect({1, false, true});
    ASSERT_TRUE(TapButton(rule->GetNext()));
    expect({2, true, true});
    ASSERT_TRUE(TapButton(rule->GetNext()));
    expect({3, true, false});
    Shot(owner, "last-page");
    // Stepping back to page 2 also leaves the pop-up away from page one, without which the
    // ShowFirst check would prove nothing.
    ASSERT_TRUE(TapButton(rule->GetPre()));
    expect({2, true, true});
    rule->ShowFirst();  // opened again
    expect({1, false, true});

    (void)Sounds();
    // Reading the sounds just before this tap drops those of the page arrows, so the list compared
    // below holds the close sound alone.
    ASSERT_TRUE(TapButton(rule->GetFrame()->GetClose()));
    EXPECT_EQ(owner->closes, 1);
    EXPECT_EQ(Sounds(), std::vector<int>{SND_PAGE_CLOSE});
    EXPECT_EQ(RulePopup::RuleText(99), "") << "a rule missing from the data";
}

// The two layers are found by their order among the holder's children, the coloured one first and
// the other over it. The count is asserted first because both are then fetched by index.
TEST_F(SearchAndPopupsTest, TheFrameDrawsTheTitleTwiceAndItsCloseButtonCloses) {
    engine::Node* holder = ScreenFrame::TwoLayerTitle(nullptr, "超载进化", engine::Vec2(478.f, 539.f), 48.f);
    ASSERT_EQ(holder->getChildrenCount(), 2u);
    // A child of another type makes the cast null, and the asserts stop the test before it is
    // used.
    auto* under = dynamic_cast<MyLabelTTF*>(holder->getChildren()[0]);
    auto* over = dynamic_cast<MyLabelTTF*>(holder->getChildren()[1]);
    ASSERT_NE(under, nullptr);
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(under->GetString(), std::string("超载进化"));
    EXPECT_EQ(over->GetString(), std::string("超载进化"));
    EXPECT_EQ(under->GetLabel()->getColor(), engine::Color3B(23, 208, 243));
    EXPECT_FLOAT_EQ(holder->getPositionX(), 478.f);
    EXPECT_FLOAT_EQ(holder->getPositionY(), 539.f);

    ScreenFrame* frame = ScreenFrame::create("司机规则", engine::Vec2(793.f, 515.f));
    Open(frame);
    EXPECT_FLOAT_EQ(frame->GetClose()->getScale(), 1.2f);
    // The title is changed on a frame already open, so the new text has to reach the label on
    // show.
    frame->SetTitle("车队");
    Step();
    EXPECT_TRUE(Shows("车队", frame));
    Shot(frame, "frame");
}

// Two rows start in opposite states and are tapped in reverse order, so a flip that touched the
// wrong row or both rows would show at once.
TEST_F(SearchAndPopupsTest, SettingsRowsFlipOnTheirOwn) {
    struct Owner : engine::Node {
        std::vector<int> changes;
        int closes = 0;
        void OnChange(int row) { changes.push_back(row); }
        void OnClose(engine::Ref*) { ++closes; }
    };
    auto* owner = engine::createObject<Owner>();
    SettingsPopup* set = SettingsPopup::create(engine::Vec2(-60.f, 128.f), engine::Vec2(22.f, 128.f),
                                               engine::Vec2(176.f, 123.f));
    set->setPosition(480.f, 320.f);
    // Rows are numbered in the order they are added: this one is row 0 and starts on, the next is
    // row 1 and starts off.
    set->AddRow("显示空闲司机！", engine::Vec2(-113.f, -7.f), true);
    set->AddRow("显示车上司机！", engine::Vec2(-113.f, 62.f), false);
    set->SetOnChange(owner, &Owner::OnChange);
    set->SetOnClose(owner, &Owner::OnClose);
    owner->addChild(set);
    Open(owner);
    EXPECT_TRUE(set->IsOn(0));
    EXPECT_FALSE(set->IsOn(1));
    ASSERT_TRUE(TapButton(set->GetBox(1)));
    ASSERT_TRUE(TapButton(set->GetBox(0)));
    EXPECT_FALSE(set->IsOn(0));
    EXPECT_TRUE(set->IsOn(1));
    // One entry per tap, in tap order. A flip must not report the other row as well.
    EXPECT_EQ(owner->changes, (std::vector<int>{1, 0}));
    Shot(set, "second-on-first-off");
    // A second tap on the same box turns it off again, so a tap toggles the row and does not
    // merely set it.
    ASSERT_TRUE(TapButton(set->GetBox(1)));
    EXPECT_FALSE(set->IsOn(1));
}

}  // namespace
}  // namespace shapestest
