/*
 * Pins down how labels measure, break and draw text, from plain arithmetic up to pixels. The
 * expected sizes follow one rule: a Latin letter is half the font size wide, a Chinese character
 * the full size, and each line is one font size high. Later tests read the alpha of the glyph
 * texture, once with the real font and once with plain boxes, and the last renders a whole scene.
 * They share the global font state, which the fixture's teardown puts back.
 */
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
    // A maxWidth of 0 sets no limit. The width is that of the widest line: in the fourth case 10
    // and 20 give 20. A line break at the end opens an empty line that still counts, so "a\n" is
    // 20 high.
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

TEST_F(LabelTest, AWrappedLineNeverStartsWithAClosingMark) {
    struct Case {
        const char* text;
        float maxWidth;  // at size 10: three Chinese characters a line
        std::vector<std::string> lines;
    };
    // A mark that would open a line pulls the character before it down as well, which leaves the
    // upper line one short: in the second case two characters stay and the third goes down with
    // its comma.
    const Case cases[] = {
        {"甲乙丙丁戊", 30, {"甲乙丙", "丁戊"}},
        {"甲乙丙，丁", 30, {"甲乙", "丙，丁"}},
        {"甲乙丙、丁", 30, {"甲乙", "丙、丁"}},
        {"甲乙丙”，丁", 30, {"甲乙", "丙”，", "丁"}},
        {"甲，乙丙丁。", 30, {"甲，乙", "丙丁。"}},
        {"，，，，", 30, {"，，，", "，"}},  // marks alone break where the line is full
        {"甲乙丙\n，丁", 30, {"甲乙丙", "，丁"}},  // a line break of the text itself stays
        {"甲乙丙）", 30, {"甲乙", "丙）"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Label::layoutLines(c.text, 10, c.maxWidth), c.lines);
    }
}

TEST_F(LabelTest, ContentSizeFollowsTextOrDimensions) {
    Label* l = Label::create("hello", "Default", 20);
    EXPECT_EQ(l->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(l->getContentSize(), Size(50, 20));
    l->setString("hi");
    EXPECT_EQ(l->getContentSize(), Size(20, 20));
    // Two letters at size 30 are 2 x 15 = 30 wide, and the texture must follow the new size, as
    // the check of its pixel width shows.
    l->setFontSize(30);
    EXPECT_EQ(l->getContentSize(), Size(30, 30));
    ASSERT_NE(l->getTexture(), nullptr);
    EXPECT_EQ(l->getTexture()->getPixelsWide(), 30);

    // Dimensions that are set replace the measured text size, so one letter still fills 350 x 320.
    Label* boxed = Label::create("x", "Default", 18, Size(350, 320), 0, 0);
    EXPECT_EQ(boxed->getContentSize(), Size(350, 320));
    EXPECT_EQ(boxed->getHorizontalAlignment(), TextHAlignment::Left);
    // A height of 0 keeps the width fixed and lets the text decide the height. Eleven letters of 9
    // fit in 100 and four go to the second line: 2 x 18 = 36.
    boxed->setDimensions(Size(100, 0));
    boxed->setString("aaaaaaaaaaaaaaa");  // 15 x 9 = 135 wide: two lines
    EXPECT_EQ(boxed->getContentSize(), Size(100, 36));
    boxed->enableShadow(Size(2, -2), 0.5f, 1.f);
    EXPECT_TRUE(boxed->isShadowEnabled());
    boxed->disableShadow();
    EXPECT_FALSE(boxed->isShadowEnabled());
    Label* empty = Label::create("", "Default", 20);
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
    // A label without text has no texture, so code that reads it must check for null.
    EXPECT_EQ(empty->getTexture(), nullptr);
}

TEST_F(LabelTest, Utf8CountingNeverOverruns) {
    // Counts characters, not bytes: 1 + 1 + 3 + 3 bytes make four.
    EXPECT_EQ(utf8Length("ab中文"), 4u);
    EXPECT_EQ(utf8Length(std::string("\xe4\xb8", 2)), 2u);  // cut character: two bad bytes
    EXPECT_EQ(utf8LastCharBytes("a中"), 3u);
    EXPECT_EQ(utf8LastCharBytes(""), 0u);
}

TEST_F(LabelTest, BitmapFontLabelMeasuresWithItsGlyphsOrFallsBack) {
    std::string dir = tempDir();
    {
        std::FILE* f = std::fopen((dir + "/num.fnt").c_str(), "w");
        // The page image is never written: the measures come from this text alone. The advance
        // counts, not the glyph width of 8.
        std::fputs("info face=\"num\" size=20\ncommon lineHeight=22 base=18\npage id=0 file=\"num.png\"\n"
                   "chars count=2\nchar id=49 x=0 y=0 width=8 height=16 xoffset=0 yoffset=2 xadvance=10\n"
                   "char id=50 x=8 y=0 width=8 height=16 xoffset=0 yoffset=2 xadvance=12\n",
                   f);
        // Closing writes out what is still buffered, so it must come before the label reads the
        // file.
        std::fclose(f);
    }
    LabelBMFont* l = LabelBMFont::create("121", dir + "/num.fnt");
    EXPECT_TRUE(l->hasFont());
    // Advances 10 + 12 + 10 = 32, one line of 22.
    EXPECT_EQ(l->getContentSize(), Size(32, 22));
    EXPECT_EQ(l->getFntFile(), dir + "/num.fnt");
    l->setString("2\n2");
    EXPECT_EQ(l->getContentSize(), Size(12, 44));
    // Started only now, so that it holds just the lines about the missing font.
    LogCapture capture;
    LabelBMFont* missing = LabelBMFont::create("ab", dir + "/none.fnt");
    EXPECT_FALSE(missing->hasFont());
    EXPECT_EQ(missing->getContentSize(), Label::measureText("ab", 20));
    EXPECT_TRUE(capture.contains("none.fnt"));
    // The failure is remembered: the next labels of that font neither read
    // nor log again, and measure as the first did.
    const size_t lines = capture.lines().size();
    for (int i = 0; i < 3; ++i) {
        LabelBMFont* again = LabelBMFont::create("ab", dir + "/none.fnt");
        EXPECT_FALSE(again->hasFont());
        EXPECT_EQ(again->getContentSize(), missing->getContentSize());
    }
    EXPECT_EQ(capture.lines().size(), lines) << Joined(capture);
}

namespace {

// The glyph texture's alpha, row by row.
std::vector<uint8_t> Coverage(const std::string& text, float size) {
    // An empty result means there was no glyph texture. The bytes are copied out, so they can be
    // compared after other labels are made.
    Label* l = Label::create(text, "Default", size);
    Texture2D* t = l->getGlyphTexture();
    std::vector<uint8_t> alpha;
    if (t == nullptr) return alpha;
    const uint8_t* px = t->getData();
    const size_t n = static_cast<size_t>(t->getPixelsWide()) * t->getPixelsHigh() * 4;
    // Starts at the fourth byte and goes on in steps of four, taking the alpha of each RGBA pixel.
    for (size_t i = 3; px != nullptr && i < n; i += 4) alpha.push_back(px[i]);
    return alpha;
}

}  // namespace

TEST_F(LabelTest, GlyphsComeFromTheFontInsideTheAdvanceBoxes) {
    // The checks below need real strokes, so the test stops here if no font was found.
    ASSERT_FALSE(GlyphFont::shared().fontFile().empty()) << "fonts-wqy-microhei is installed by tools/setup";
    const std::vector<uint8_t> a = Coverage("请稍候", 24);
    const std::vector<uint8_t> b = Coverage("发奖成功", 24);
    const std::vector<uint8_t> c = Coverage("成功发奖", 24);
    ASSERT_EQ(a.size(), 72u * 24u);
    EXPECT_EQ(a, Coverage("请稍候", 24)) << "the same text, the same pixels";
    EXPECT_NE(b, c) << "other characters, other pixels";
    EXPECT_NE(Coverage("请", 24), Coverage("候", 24));
    // Strokes with gaps and soft edges, not filled boxes.
    size_t full = 0, partial = 0, empty = 0;
    // The nested choice yields the counter itself, which is then raised: 255 is full, 0 is empty,
    // the rest is a soft edge.
    for (uint8_t v : a) (v == 255 ? full : v == 0 ? empty : partial) += 1;
    EXPECT_GT(empty, a.size() / 4);
    EXPECT_GT(partial, 50u);
    EXPECT_GT(full + partial, a.size() / 10);
    // Layout and metrics are those of the boxes.
    EXPECT_EQ(Label::create("请稍候", "Default", 24)->getContentSize(), Size(72, 24));
    // Each glyph stays inside its own box: the second character of "a中"
    // leaves the first half box alone.
    const std::vector<uint8_t> lone = Coverage("中", 20);
    const std::vector<uint8_t> after = Coverage(" 中", 20);  // a space, then the same glyph
    // The space takes 10 columns and the character 20, so a row here is 30 long against 20 in the
    // lone picture.
    ASSERT_EQ(after.size(), 30u * 20u);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 10; ++x) EXPECT_EQ(after[y * 30 + x], 0) << x << "," << y;
        for (int x = 0; x < 20; ++x) EXPECT_EQ(after[y * 30 + 10 + x], lone[y * 20 + x]) << x << "," << y;
    }
}

TEST_F(LabelTest, WithoutAFontGlyphsAreBoxes) {
    // This switch is global and is turned off again by the fixture's teardown, not here.
    GlyphFont::shared().setBoxes(true);
    const std::vector<uint8_t> a = Coverage("请稍候", 24);
    EXPECT_EQ(a, Coverage("发奖成", 24)) << "boxes look alike";
    // Row 12, column 12 is the middle of the first box.
    EXPECT_EQ(a[12 * 72 + 12], 255);
}

TEST_F(LabelTest, AMissingFrameShowsItsNameAndScreenshotsAreOpaque) {
    Sprite* missing = Sprite::createWithSpriteFrameName("icon_gold.png");
    missing->setScale(3.f);
    missing->setPosition(480, 320);
    scene->addChild(missing);
    // The black mask lets 135 of 255 through, so a pixel needs a red of about 114 before dimming
    // to pass the limit of 60 below.
    LayerColor* dim = LayerColor::create(Color4B(0, 0, 0, 120), 960, 640);  // a dimming mask
    scene->addChild(dim, 5);
    Image* shot = renderRunningScene();
    ASSERT_NE(shot, nullptr);
    const uint8_t* px = shot->getData().data();
    size_t grey = 0, dark = 0;
    for (int y = 320 - 50; y < 320 + 50; ++y)
        for (int x = 480 - 50; x < 480 + 50; ++x) {
            // Image rows run from the top while the scene's y runs from the bottom, so y = 0 is
            // row 639.
            const uint8_t* p = &px[(static_cast<size_t>(639 - y) * 960 + x) * 4];
            (p[0] > 60 ? grey : dark) += 1;
        }
    EXPECT_GT(grey, 5000u) << "the box";
    EXPECT_GT(dark, 100u) << "its name written in it";
    bool opaque = true;
    // Gathered into one flag, so a failure gives one message and not one for each of 614400
    // pixels.
    for (size_t i = 3; i < static_cast<size_t>(960 * 640 * 4); i += 4) opaque = opaque && px[i] == 255;
    EXPECT_TRUE(opaque);
    shot->release();
}
