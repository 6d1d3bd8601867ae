/*
 * Checks how a frame size becomes a design size and how a design size becomes the global screen
 * values. The fixture points the resource root at the test fixtures, so Choose() consults the
 * table there, while ChooseByAspect() is called directly to get the result of the rule alone.
 * Comparing the two shows which path decided a size. The ScreenGlobals test needs no fixture, but
 * it writes process-wide globals and so ends by setting them for 960x640 again.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "scene/Geometry.h"
#include "util/ResolutionAdapter.h"
#include "util/ScreenGlobals.h"

namespace {

class Resolution : public ::testing::Test {
protected:
    void SetUp() override {
        // The resource root is shared by the whole process, so it is saved first; TearDown then
        // restores it even after a test that changes it again itself.
        savedRoot_ = engine::FileUtils::shared().getResourceRoot();
        engine::FileUtils::shared().setResourceRoot(TEST_FIXTURES_DIR);
    }
    void TearDown() override { engine::FileUtils::shared().setResourceRoot(savedRoot_); }

    engine::Size Choose(float w, float h) {
        engine::Size design;
        ResolutionAdapter adapter;
        adapter.GetResolution(design, engine::Size(w, h));
        return design;
    }

    std::string savedRoot_;
};

TEST_F(Resolution, AspectRatioRuleForCommonFrames) {
    // In the 16:9 row, a height of 640 would need a width of 640 / 720 * 1280 = 1137.8, which is
    // over 1136. The width is therefore 1136 and the height 1136 / 1280 * 720 = 639.
    struct Case {
        float fw, fh;
        float dw, dh;
    } const cases[] = {
        {1280, 720, 1136, 639},        // 16:9
        {2048, 1536, 1024, 768},       // 4:3, width recomputed
        {1024, 768, 1024, 768},        // 4:3 exactly
        {1280, 1000, 983.04f, 768},    // 1.28
        {800, 800, 960, 768},          // square: raised to 960
        {2400, 1080, 1136, 511.2f},    // 20:9, no cap
        {960, 640, 960, 640},          // the base design
        {1136, 640, 1136, 640},
        {1200, 780, 984.6154f, 640},   // 1.538: wider than 3:2, width 640/780*1200
        {1000, 700, 960, 672},         // 1.4286: taller than 3:2
        {1000, 625, 1024, 640},        // 1.6: wider than 3:2
        {1500, 999.9f, 960, 640},      // within the 3:2 tolerance
    };
    for (const Case& c : cases) {
        engine::Size d = ResolutionAdapter::ChooseByAspect(engine::Size(c.fw, c.fh));
        EXPECT_NEAR(d.width, c.dw, 0.01) << c.fw << "x" << c.fh;
        EXPECT_NEAR(d.height, c.dh, 0.01) << c.fw << "x" << c.fh;
    }
}

TEST_F(Resolution, StretchedSideIsComputedInSinglePrecision) {
    // 1136 / 1280 * 720 in floats, exactly as the launch code sees it.
    engine::Size d = ResolutionAdapter::ChooseByAspect(engine::Size(1280, 720));
    // Equality is exact here, unlike the 0.01 tolerance above, so a result that was rounded
    // differently fails.
    EXPECT_EQ(d.width, 1136.0f);
    EXPECT_EQ(d.height, 1136.0f / 1280.0f * 720.0f);
    d = ResolutionAdapter::ChooseByAspect(engine::Size(1280, 1000));
    EXPECT_EQ(d.width, 768.0f / 1000.0f * 1280.0f);
}

TEST_F(Resolution, ListedFrameUsesTheTableWhateverTheAspect) {
    engine::LogCapture capture;
    // The aspect rule would give 1024x640 for this frame (640 / 800 * 1280 = 1024), so 1000x700
    // shows that the table decided.
    engine::Size d = Choose(1280, 800);
    EXPECT_EQ(d, engine::Size(1000, 700));
    EXPECT_TRUE(capture.contains("resolution 1000.000000x700.000000"));
    EXPECT_EQ(Choose(2960, 1440), engine::Size(1136, 640));
    // Fractional frame sizes are looked up by their whole points.
    EXPECT_EQ(Choose(1280.7f, 800.2f), engine::Size(1000, 700));
}

TEST_F(Resolution, MalformedTableEntryFallsBackToTheAspectRule) {
    const engine::Size frames[] = {{1600, 900}, {1440, 900}, {1920, 1200}};
    for (const engine::Size& f : frames) {
        // A new capture for each frame makes every entry report its own bad size; one shared
        // capture would pass after the first message.
        engine::LogCapture capture;
        engine::Size d = Choose(f.width, f.height);
        EXPECT_EQ(d, ResolutionAdapter::ChooseByAspect(f)) << f.width;
        EXPECT_TRUE(capture.contains("bad size")) << f.width;
    }
}

TEST_F(Resolution, MissingTableUsesTheAspectRule) {
    engine::FileUtils::shared().setResourceRoot(std::string(TEST_FIXTURES_DIR) + "/no-such-root");
    engine::LogCapture capture;
    EXPECT_EQ(Choose(1280, 720), engine::Size(1136, 639));
    EXPECT_TRUE(capture.contains("resolution 1136.000000x639.000000"));
}

TEST_F(Resolution, DegenerateFramesGiveADesignWithoutCrashing) {
    const engine::Size frames[] = {{0, 0}, {1280, 0}, {0, 720}, {-5, 10}, {1e30f, 1e30f}};
    for (const engine::Size& f : frames) {
        engine::Size d = Choose(f.width, f.height);
        // A greater-than check also fails for NaN, which a division by a zero side could produce.
        EXPECT_GT(d.width, 0) << f.width << "x" << f.height;
        EXPECT_GT(d.height, 0) << f.width << "x" << f.height;
    }
}

TEST(ScreenGlobals, HalvesAndWideScreenScale) {
    SetScreenGlobals(960, 640);
    EXPECT_EQ(SCR_W2, 480.0f);
    EXPECT_EQ(SCR_H2, 320.0f);
    EXPECT_EQ(SCR_SCALE, 1.0f);
    // Very wide designs: the ratio and the quotient are floats, the rest is
    // worked out in double and stored as a float.
    struct Case {
        float w, h;
        float scale;
    } const wide[] = {
        {1136, 511.2f, 0.771650732f},
        {1136, 540, 0.832165539f},
        {1136, 600, 0.939579606f},
        {1136, 640, 1.0f},  // 1.775 exactly is not wider than 1.775
        {960, 640, 1.0f},
        {1280, 720, 0.998581648f},
        {1280, 640, 0.88511616f},
    };
    for (const Case& c : wide) {
        // The scale drops as the design gets wider than 1.775: 1280x640 (ratio 2) gives about
        // 0.885, and 1136x511.2 (ratio 2.22) about 0.772.
        SetScreenGlobals(c.w, c.h);
        EXPECT_EQ(SCR_SCALE, c.scale) << c.w << "x" << c.h;
        EXPECT_EQ(SCR_W2, c.w * 0.5f);
        EXPECT_EQ(SCR_H2, c.h * 0.5f);
    }
    // Going back to a narrow design must bring the scale back to 1, not leave the last wide value
    // in place.
    SetScreenGlobals(960, 640);
    EXPECT_EQ(SCR_SCALE, 1.0f);
}

}  // namespace
