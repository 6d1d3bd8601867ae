// Marks the screens lay over other art, drawn from the placeholder art the
// game runs with: a seat over a train's picture (the market's, the garage's
// and the welfare's train icons show their seats) and the claimed stamp
// over a sign-in day or a plan leave what they lie on readable.
#include <gtest/gtest.h>

#include <string>

#include "AppTestKit.h"
#include "Screenshot.h"
#include "TestGlobals.h"
#include "scene/Director.h"
#include "platform/FileUtils.h"
#include "sprites/Image.h"
#include "render/RenderTexture.h"
#include "scene/Node.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteFrameCache.h"
#include "util/ScreenGlobals.h"

namespace {

class ArtMarks : public ::testing::Test {
protected:
    void SetUp() override {
        testkit::ResetGlobals();
        engine::FileUtils::shared().setResourceRoot(apptest::ArtDir());
        SetScreenSize(960, 640);
    }
    void TearDown() override {
        testkit::ResetGlobals();
        engine::FileUtils::shared().setResourceRoot("");
    }
    // The share of the mark's box whose pixels the mark left as they were.
    static double LeftAsItWas(engine::Node* under, engine::Sprite* mark) {
        engine::Node* holder = engine::Node::create();
        holder->addChild(under);
        engine::Image* before = engine::renderNodeOnScreen(holder);
        holder->addChild(mark, 1);
        engine::Image* after = engine::renderNodeOnScreen(holder);
        const engine::Rect box = mark->getWorldBoundingBox();
        const int h = before->getHeight(), w = before->getWidth();
        int same = 0, all = 0;
        for (int y = static_cast<int>(box.getMinY()); y < static_cast<int>(box.getMaxY()); ++y)
            for (int x = static_cast<int>(box.getMinX()); x < static_cast<int>(box.getMaxX()); ++x) {
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                const size_t i = (static_cast<size_t>(h - 1 - y) * w + x) * 4;  // rows from the top
                ++all;
                bool eq = true;
                for (int c = 0; c < 3; ++c) eq = eq && before->getData()[i + c] == after->getData()[i + c];
                same += eq ? 1 : 0;
            }
        const std::string name = mark->getFrameName();
        testkit::Screenshot(holder, name.substr(0, name.find('.')));
        before->release();
        after->release();
        return all > 0 ? static_cast<double>(same) / all : 0.0;
    }
};

TEST_F(ArtMarks, SeatsAndStampsLeaveWhatTheyLieOnShowing) {
    struct Case {
        const char* sheet;
        const char* mark;
        const char* under;  // a picture file
        engine::Vec2 at;    // the mark's place over it
    } cases[] = {
        {"ui/rgba8888_004.plist", "seat.png", "pic/train/train_1", {0.f, 10.f}},
        {"ui/rgba4444_002.plist", "invest_get.png", "pic/sign_bg.png", {-20.f, 0.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark);
        ASSERT_GT(engine::SpriteFrameCache::shared().addSpriteFramesWithFile(c.sheet), 0u);
        engine::Sprite* under = engine::Sprite::create(c.under);
        ASSERT_NE(under, nullptr);
        ASSERT_FALSE(under->isPlaceholder()) << c.under;
        under->setPosition(480.f, 320.f);
        engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName(c.mark);
        ASSERT_NE(mark, nullptr);
        ASSERT_FALSE(mark->isPlaceholder()) << c.mark;
        mark->setPosition(480.f + c.at.x, 320.f + c.at.y);
        EXPECT_GE(LeftAsItWas(under, mark), 0.5) << "the mark hides what it lies on";
    }
}

}  // namespace
