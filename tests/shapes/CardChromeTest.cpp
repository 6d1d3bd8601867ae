// The card chrome: the twinkle, the empty card, the level label, the part
// picture's fallbacks and the four part counts.
#include <gtest/gtest.h>

#include "ShapesFixture.h"
#include "ui/common/CardChrome.h"
#include "zel/control/MyButton.h"
#include "text/Label.h"
#include "zel/control/MyLabelTTF.h"

namespace shapestest {
namespace {

using CardChromeTest = ShapesTest;

TEST(CardChromeText, PartCounts) {
    EXPECT_EQ(CardChrome::PartCountText(0, 3), "车头 × 3");
    EXPECT_EQ(CardChrome::PartCountText(1, 0), "车厢 × 0");
    EXPECT_EQ(CardChrome::PartCountText(2, 12), "底盘 × 12");
    EXPECT_EQ(CardChrome::PartCountText(3, 1), "图纸 × 1");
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
    EXPECT_EQ(cell->getChildrenCount(), 1u);
}

TEST_F(CardChromeTest, AFilledCardIsAButtonWithLevelAndParts) {
    struct Cell : engine::Node {
        int taps = 0;
        void OnClickThis(engine::Ref*) { ++taps; }
    };
    auto* cell = engine::createObject<Cell>();
    cell->setPosition(480.f, 320.f);
    Open(cell);
    CardChrome::Begin(cell);
    MyButton* card = CardChrome::Background(cell, cell, &Cell::OnClickThis);
    ASSERT_NE(card, nullptr);
    MyLabelTTF* level = CardChrome::GroupLevel(cell, 3, -76.f, 58.f);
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

}  // namespace
}  // namespace shapestest
