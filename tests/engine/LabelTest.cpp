#include <gtest/gtest.h>

#include "EngineFixture.h"

using namespace engine;

class LabelTest : public EngineTest {};

TEST_F(LabelTest, MetricsAreDeterministicAndExposed) {
    struct Case {
        const char* text;
        float size, maxWidth;
        Size expected;
    };
    const Case cases[] = {
        {"", 20, 0, Size(0, 0)},
        {"abc", 20, 0, Size(30, 20)},
        {"发奖成功", 24, 0, Size(96, 24)},
        {"ab\n中文", 10, 0, Size(20, 20)},
        {"a\n", 10, 0, Size(5, 20)},
        {"abcdef", 10, 12, Size(10, 30)},  // wraps after two characters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Label::measureText(c.text, c.size, c.maxWidth), c.expected);
    }
    EXPECT_EQ(Label::advanceOf('A', 36), 18.f);
    EXPECT_EQ(Label::advanceOf(0x4E00, 36), 36.f);
}

TEST_F(LabelTest, ContentSizeFollowsTextOrDimensions) {
    Label* l = Label::create("hello", "Default", 20);
    EXPECT_EQ(l->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(l->getContentSize(), Size(50, 20));
    l->setString("hi");
    EXPECT_EQ(l->getContentSize(), Size(20, 20));
    l->setFontSize(30);
    EXPECT_EQ(l->getContentSize(), Size(30, 30));
    ASSERT_NE(l->getTexture(), nullptr);
    EXPECT_EQ(l->getTexture()->getPixelsWide(), 30);

    Label* boxed = Label::create("x", "Default", 18, Size(350, 320), 0, 0);
    EXPECT_EQ(boxed->getContentSize(), Size(350, 320));
    EXPECT_EQ(boxed->getHorizontalAlignment(), TextHAlignment::Left);
    boxed->setDimensions(Size(100, 0));
    boxed->setString("aaaaaaaaaaaaaaa");  // 15 x 9 = 135 wide: two lines
    EXPECT_EQ(boxed->getContentSize(), Size(100, 36));
    boxed->enableShadow(Size(2, -2), 0.5f, 1.f);
    EXPECT_TRUE(boxed->isShadowEnabled());
    boxed->disableShadow();
    EXPECT_FALSE(boxed->isShadowEnabled());
    Label* empty = Label::create("", "Default", 20);
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
    EXPECT_EQ(empty->getTexture(), nullptr);
}

TEST_F(LabelTest, Utf8CountingNeverOverruns) {
    EXPECT_EQ(utf8Length("ab中文"), 4u);
    EXPECT_EQ(utf8Length(std::string("\xe4\xb8", 2)), 2u);  // cut character: two bad bytes
    EXPECT_EQ(utf8LastCharBytes("a中"), 3u);
    EXPECT_EQ(utf8LastCharBytes(""), 0u);
}

TEST_F(LabelTest, BitmapFontLabelMeasuresWithItsGlyphsOrFallsBack) {
    std::string dir = tempDir();
    {
        std::FILE* f = std::fopen((dir + "/num.fnt").c_str(), "w");
        std::fputs("info face=\"num\" size=20\ncommon lineHeight=22 base=18\npage id=0 file=\"num.png\"\n"
                   "chars count=2\nchar id=49 x=0 y=0 width=8 height=16 xoffset=0 yoffset=2 xadvance=10\n"
                   "char id=50 x=8 y=0 width=8 height=16 xoffset=0 yoffset=2 xadvance=12\n",
                   f);
        std::fclose(f);
    }
    LabelBMFont* l = LabelBMFont::create("121", dir + "/num.fnt");
    EXPECT_TRUE(l->hasFont());
    EXPECT_EQ(l->getContentSize(), Size(32, 22));
    EXPECT_EQ(l->getFntFile(), dir + "/num.fnt");
    l->setString("2\n2");
    EXPECT_EQ(l->getContentSize(), Size(12, 44));
    LogCapture capture;
    LabelBMFont* missing = LabelBMFont::create("ab", dir + "/none.fnt");
    EXPECT_FALSE(missing->hasFont());
    EXPECT_EQ(missing->getContentSize(), Label::measureText("ab", 20));
    EXPECT_TRUE(capture.contains("none.fnt"));
}
