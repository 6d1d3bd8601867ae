// The tour's check that a stop which changed the screen changed its picture
// visibly (com.pelmor.host.Png.changedShare), on pictures made here: a tab
// whose highlight moved passes, a picture that differs by a shade or not at
// all does not.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "JvmHarness.h"
#include "TempDir.h"
#include "platform/JniHelper.h"
#include "sprites/Image.h"

#include "UnderTsan.h"

namespace {

const int kW = 1136, kH = 640;

// A screen-sized picture: a light window with a tab bar, one tab raised.
void WriteScreen(const std::string& path, int raisedTab, uint32_t windowRgb = 0xF3EAD6) {
    std::vector<uint8_t> px(static_cast<size_t>(kW) * kH * 4);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            uint32_t c = windowRgb;
            const int tab = (x - 300) / 100;
            if (y >= 140 && y < 180 && x >= 300 && tab < 5 && (x - 300) % 100 < 88)
                c = tab == raisedTab ? 0xF5A623 : 0xC8D6E5;
            uint8_t* p = &px[(static_cast<size_t>(y) * kW + x) * 4];
            p[0] = static_cast<uint8_t>(c >> 16);
            p[1] = static_cast<uint8_t>(c >> 8);
            p[2] = static_cast<uint8_t>(c);
            p[3] = 255;
        }
    engine::Image* image = engine::Image::create();
    ASSERT_TRUE(image->initWithRawData(px.data(), kW, kH));
    ASSERT_TRUE(image->saveToFile(path));
}

double ChangedShare(const std::string& a, const std::string& b) {
    using engine::JniHelper;
    if (JvmHarness::vm() == nullptr) return -2;
    engine::JniMethodInfo t;
    if (!JniHelper::getStaticMethodInfo(t, "com/pelmor/host/Png", "changedShare",
                                        "(Ljava/lang/String;Ljava/lang/String;)D"))
        return -2;
    jstring ja = t.env->NewStringUTF(a.c_str()), jb = t.env->NewStringUTF(b.c_str());
    double share = t.env->CallStaticDoubleMethod(t.classID, t.methodID, ja, jb);
    if (JniHelper::clearException(t.env)) share = -2;
    t.env->DeleteLocalRef(ja);
    t.env->DeleteLocalRef(jb);
    t.env->DeleteLocalRef(t.classID);
    return share;
}

TEST(PictureCheck, AMovedTabChangesThePictureVisiblyAShadeOrNothingDoesNot) {
#ifdef UNDER_TSAN
    GTEST_SKIP() << "the JVM does not run under the thread sanitizer";
#endif
    TempDir dir("picture-check");
    const std::string first = dir.path() + "/tab0.png", second = dir.path() + "/tab1.png",
                      same = dir.path() + "/tab0-again.png", shade = dir.path() + "/tab0-shade.png";
    WriteScreen(first, 0);
    WriteScreen(second, 1);
    WriteScreen(same, 0);
    WriteScreen(shade, 0, 0xEEE5D1);  // the whole window a few steps darker: no change a player sees

    // Two tabs of 88 × 40 changed colour: about 1 % of the screen.
    const double moved = ChangedShare(second, first);
    EXPECT_NEAR(moved, 2.0 * 88 * 40 / (kW * kH), 1e-9);
    EXPECT_GT(moved, 0.001);  // the tour's least visible change
    EXPECT_EQ(ChangedShare(same, first), 0.0);
    EXPECT_EQ(ChangedShare(shade, first), 0.0);
    // A picture that cannot be read is no answer.
    EXPECT_EQ(ChangedShare(dir.path() + "/none.png", first), -1.0);
}

}  // namespace
