// The card chrome: the twinkle, the empty card, the level label, the part
// picture's fallbacks and the four part counts.
#include <gtest/gtest.h>

#include "ShapesFixture.h"
#include "UtilTestSupport.h"
#include "data/DepotData.h"
#include "data/GamePlayer.h"
#include "ui/common/CardChrome.h"
#include "zel/control/MyButton.h"
#include "text/Label.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/net/msg/CGMsgs.h"

namespace shapestest {
namespace {

using CardChromeTest = ShapesTest;

// Checks the helpers that draw a card into a cell node. Begin resets the cell, and Background or
// Empty, the labels, the counts and the icon are then added to it, so Begin has to come first.
// Part counts arrive either as an array of four or as a train type, which is looked up in the
// player's depot. For the second way HeldPartsCardTest writes its own part table and fills the
// depot through notices.
TEST(CardChromeText, PartCounts) {
    EXPECT_EQ(CardChrome::PartCountText(0, 3), "车头 × 3");
    EXPECT_EQ(CardChrome::PartCountText(1, 0), "车厢 × 0");
    EXPECT_EQ(CardChrome::PartCountText(2, 12), "底盘 × 12");
    EXPECT_EQ(CardChrome::PartCountText(3, 1), "图纸 × 1");
    // The lines run from 0 to 3; an index past them gives an empty text instead of failing.
    EXPECT_EQ(CardChrome::PartCountText(4, 1), "");
}

TEST_F(CardChromeTest, AnEmptyPlaceShowsTheBackgroundAndTheText) {
    engine::Node* cell = engine::Node::create();
    cell->setPosition(480.f, 320.f);
    Open(cell);
    CardChrome::Begin(cell);
    CardChrome::Empty(cell);
    Step();
    EXPECT_EQ(VisibleTexts(cell), std::vector<std::string>{"神马都没有。。。。。。"});
    EXPECT_EQ(cell->getChildrenCount(), 3u) << "twinkle, background, text";
    Shot(cell, "empty");
    // A new Begin clears what was drawn.
    CardChrome::Begin(cell);
    // Three children shrink to the single one that Begin itself adds, so a cell can be redrawn
    // without piling up old pictures.
    EXPECT_EQ(cell->getChildrenCount(), 1u);
}

TEST_F(CardChromeTest, AFilledCardIsAButtonWithLevelAndParts) {
    // Derives from Node so that its member function can serve as the click handler; taps records
    // how often it ran.
    struct Cell : engine::Node {
        int taps = 0;
        void OnClickThis(engine::Ref*) { ++taps; }
    };
    auto* cell = engine::createObject<Cell>();
    cell->setPosition(480.f, 320.f);
    Open(cell);
    CardChrome::Begin(cell);
    // With a target and a handler the background comes back as a button, which the tap below
    // needs.
    MyButton* card = CardChrome::Background(cell, cell, &Cell::OnClickThis);
    ASSERT_NE(card, nullptr);
    MyLabelTTF* level = CardChrome::GroupLevel(cell, 3, -76.f, 58.f);
    // Index 0 is the 车头 line and index 3 the 图纸 line, so these values must show as 车头 × 1 and 图纸 ×
    // 0.
    const int counts[4] = {1, 0, 2, 0};
    CardChrome::PartCounts(cell, counts, -25.f, 60.f, true);
    CardChrome::PartIcon(cell, 999, 0.f, -25.f);  // no resource: the fallback picture
    Step();
    EXPECT_EQ(level->GetString(), std::string("3级车队"));
    ASSERT_NE(level->GetLabel(), nullptr);
    EXPECT_EQ(level->GetLabel()->getColor(), engine::Color3B(158, 9, 244));
    EXPECT_TRUE(Shows("车头 × 1", cell));
    EXPECT_TRUE(Shows("图纸 × 0", cell));
    ASSERT_TRUE(TapButton(card));
    EXPECT_EQ(cell->taps, 1);
    EXPECT_EQ(CardChrome::PartIconPath(999), "pic/part_icon/part_0.png");
    Shot(cell, "filled");
}


// A card of a train type shows the player's parts of that type.
class HeldPartsCardTest : public ShapesTest {
protected:
    void WriteTables() override {
        // The base goes first, so the part table written below is the one that stands even if the
        // base writes that file too.
        ShapesTest::WriteTables();
        // Parts of train type 10: body (class 0), engine (1), head (2) and
        // blueprint (3); a head of type 12.
        auto part = [](int id, int cls, int type) {
            // Maps column numbers to cell text. The name carries its own quotes because it is a
            // string in the table: id 101 of class 0 and type 10 gives 101, "p101", 0, 10.
            return utiltest::Row({{0, std::to_string(id)}, {1, "\"p" + std::to_string(id) + "\""}, {2, std::to_string(cls)},
                                  {3, std::to_string(type)}});
        };
        root.Write("static_data/StaticPart.js",
                   utiltest::Table({part(101, 0, 10), part(102, 1, 10), part(103, 2, 10), part(104, 3, 10), part(123, 2, 12)}));
    }
    // The player now holds number of the part under the in-bag id.
    void Hold(int inBagId, int partType, int number) {
        // The number goes into both the bag item and its part element. A notice for an in-bag id
        // already in use replaces the count and does not add to it: id 1 held with 2 and later
        // with 1 ends at 1.
        CGAddItemPartNotice notice;
        auto* item = new CGItemListElement();
        item->SetBagID(BagType_Part);
        item->SetInBagID(static_cast<short>(inBagId));
        item->SetNumber(static_cast<short>(number));
        auto* element = new CGItemListElementPart();
        element->SetPartTypeID(static_cast<short>(partType));
        element->SetPartNumber(static_cast<short>(number));
        notice.SetPItemElement(item);
        notice.SetPItemPart(element);
        // A fatal failure here leaves only this helper; the calling test runs on.
        ASSERT_NE(player()->GetDepotData()->AddPartItem(&notice), nullptr);
    }
    // The count lines under the cell: text and colour, top down.
    std::vector<std::pair<std::string, engine::Color3B>> Lines(engine::Node* cell) const {
        std::vector<std::pair<std::string, engine::Color3B>> out;
        // The cast drops the children that are not labels, such as the background, so a cell with
        // four counts gives exactly four entries.
        for (engine::Node* child : cell->getChildren())
            if (auto* l = dynamic_cast<MyLabelTTF*>(child)) out.emplace_back(l->GetString(), l->GetLabel()->getColor());
        return out;
    }
};

TEST_F(HeldPartsCardTest, TheCountsComeFromTheDepotByTrainType) {
    Hold(1, 103, 2);  // two heads
    Hold(2, 104, 5);  // five blueprints
    // Shows that the lookup filters by train type: type 10 must still read 2 heads and type 12
    // reads 7, never 9 together.
    Hold(3, 123, 7);  // another type's head
    // A count above zero is drawn green, a zero black.
    const engine::Color3B green(0, 255, 64), black = engine::Color3B::black();
    struct Case {
        const char* name;
        int trainType;
        std::vector<std::pair<std::string, engine::Color3B>> lines;
    };
    const Case cases[] = {
        {"type-10", 10, {{"车头 × 2", green}, {"车厢 × 0", black}, {"底盘 × 0", black}, {"图纸 × 5", green}}},
        {"type-12", 12, {{"车头 × 7", green}, {"车厢 × 0", black}, {"底盘 × 0", black}, {"图纸 × 0", black}}},
        {"no-parts", 11, {{"车头 × 0", black}, {"车厢 × 0", black}, {"底盘 × 0", black}, {"图纸 × 0", black}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node* cell = engine::Node::create();
        cell->setPosition(480.f, 320.f);
        Open(cell);
        CardChrome::Begin(cell);
        CardChrome::Background(cell);
        CardChrome::PartCounts(cell, c.trainType, -25.f, 60.f, true);
        Step();
        EXPECT_EQ(Lines(cell), c.lines);
        Shot(cell, c.name);
        cell->removeFromParent();
    }
    // Parts going out change the next drawing.
    Hold(1, 103, 1);
    int counts[4];
    CardChrome::HeldPartCounts(10, counts);
    // The array follows the order of the lines, not the class numbers of the table: part 103 has
    // class 2 but is counted at index 0. The blueprints keep their 5, since only in-bag id 1 was
    // changed.
    EXPECT_EQ(std::vector<int>(counts, counts + 4), (std::vector<int>{1, 0, 0, 5}));
}

TEST_F(HeldPartsCardTest, WithoutAPlayerEveryCountIsZero) {
    GamePlayer* held = g_pGamePlayer;
    // Parts are held before the player is taken away, so the zeros cannot come from an empty
    // depot.
    Hold(1, 103, 2);
    g_pGamePlayer = nullptr;
    // Starts at 9 so that a zero proves the call wrote that entry; all four must be written even
    // without a player.
    int counts[4] = {9, 9, 9, 9};
    CardChrome::HeldPartCounts(10, counts);
    // Put back before the check, because the fixture and later code reach the player through this
    // global.
    g_pGamePlayer = held;
    EXPECT_EQ(std::vector<int>(counts, counts + 4), (std::vector<int>{0, 0, 0, 0}));
}

}  // namespace
}  // namespace shapestest
