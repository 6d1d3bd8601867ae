// Screenshots a person can read: the wait box's text is drawn from the
// font, and the PNG written by the kit is that picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenTest.h"
#include "render/RenderTexture.h"
#include "sprites/Image.h"
#include "text/GlyphFont.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMsgBox.h"

namespace {

// Renders the running scene to raw bytes with the font's glyphs, again with its box mode on, then
// with glyphs once more, and compares the results. A depth-first search from the box's shown node
// finds the label whose text is reset between renders. With a screenshot directory set, the saved
// PNG is decoded and compared with the first render too.
MyLabelTTF* LabelWith(engine::Node* node, const std::string& text) {
    if (node == nullptr) return nullptr;
    if (auto* l = dynamic_cast<MyLabelTTF*>(node))
        if (l->GetString() != nullptr && text == l->GetString()) return l;
    for (engine::Node* child : node->getChildren())
        if (MyLabelTTF* found = LabelWith(child, text)) return found;
    return nullptr;
}

// The running scene's picture, as the kit writes it.
std::vector<uint8_t> Picture() {
    std::vector<uint8_t> out;
    engine::Image* shot = engine::renderRunningScene(testkit::ScreenshotBackground());
    // A failed render gives an empty vector; two of them pass the size check but fail the
    // inequality check.
    if (shot == nullptr) return out;
    out = shot->getData();
    shot->release();
    return out;
}

class ScreenshotTest : public testkit::ScreenTest {};

TEST_F(ScreenshotTest, TheWaitBoxTextCanBeReadInItsPicture) {
    box()->NonClose("请稍候……");
    Step();
    EXPECT_EQ(TopBoxTexts(), std::vector<std::string>{"请稍候……"});
    MyLabelTTF* label = LabelWith(box()->GetShownNode(), "请稍候……");
    ASSERT_NE(label, nullptr);
    const std::vector<uint8_t> drawn = Picture();
    engine::GlyphFont::shared().setBoxes(true);
    // A different string goes in between, so the second call is a real change of text.
    label->SetString("x");
    label->SetString("请稍候……");  // rebuilt with boxes
    const std::vector<uint8_t> boxes = Picture();
    // The font is shared, so box mode ends before a fatal assertion can leave the test.
    engine::GlyphFont::shared().setBoxes(false);
    label->SetString("x");
    label->SetString("请稍候……");
    ASSERT_EQ(drawn.size(), boxes.size());
    EXPECT_TRUE(drawn != boxes) << "glyphs, not boxes";
    EXPECT_EQ(Picture(), drawn) << "the same text draws the same pixels";

    // The in-memory comparisons have already run by this point, with or without a directory.
    if (testkit::ScreenshotDir().empty()) GTEST_SKIP() << "SCREENSHOT_DIR not set";
    ASSERT_TRUE(Screenshot("wait-box"));
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string path = testkit::ScreenshotDir() + "/" + info->test_suite_name() + "." + info->name() +
                             "/wait-box.png";
    engine::Image* back = engine::Image::create();
    ASSERT_TRUE(back->initWithImageFile(path)) << path;
    EXPECT_EQ(back->getData(), drawn) << "the file holds the picture";
}

}  // namespace
