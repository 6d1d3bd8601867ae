/*
 * Checks the brace notation for points, sizes and rects in both directions, and which bad input is
 * logged. The parse functions report failure by returning false, while the FromString ones give
 * zeros.
 */
#include "platform/GeometryText.h"

#include <gtest/gtest.h>

#include "base/Log.h"

using namespace engine;

TEST(GeometryText, ParsesPointsAndSizes) {
    struct Case {
        const char* text;
        bool ok;
        float a, b;
    };
    // Spaces and exponents are accepted, but "nan" is refused although strtof would read it.
    // Refused rows carry 0, 0 because that is what the FromString calls below must return.
    const Case cases[] = {
        {"{12,34}", true, 12, 34},       {"{ -1.5 , 2e2 }", true, -1.5f, 200},
        {"  {0,640}  ", true, 0, 640},   {"{1,2,3}", false, 0, 0},
        {"{1 2}", false, 0, 0},          {"1,2", false, 0, 0},
        {"{1,2", false, 0, 0},           {"{,2}", false, 0, 0},
        {"{a,b}", false, 0, 0},          {"", false, 0, 0},
        {"{{1,2},{3,4}}", false, 0, 0},  {"{1,nan}", false, 0, 0},
    };
    for (const Case& c : cases) {
        Vec2 p(9, 9);
        EXPECT_EQ(parsePoint(c.text, p), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(p, Vec2(c.a, c.b)) << c.text;
        }
        EXPECT_EQ(pointFromString(c.text), Vec2(c.a, c.b)) << c.text;
        EXPECT_EQ(sizeFromString(c.text), Size(c.a, c.b)) << c.text;
    }
}

TEST(GeometryText, ParsesRectsAndFormats) {
    EXPECT_EQ(rectFromString("{{2,4},{64,32}}"), Rect(2, 4, 64, 32));
    EXPECT_EQ(rectFromString("{ {2, 4} , {64, 32} }"), Rect(2, 4, 64, 32));
    Rect r(1, 1, 1, 1);
    EXPECT_FALSE(parseRect("{{2,4}}", r));
    EXPECT_FALSE(parseRect("{2,4,6,8}", r));
    // Neither failed parse may have changed the caller's rect.
    EXPECT_EQ(r, Rect(1, 1, 1, 1));
    EXPECT_EQ(stringFromPoint(Vec2(1.5f, -2)), "{1.5,-2}");
    EXPECT_EQ(stringFromSize(Size(1136, 640)), "{1136,640}");
    // 983.04 has no exact float form, so equality here needs enough digits in the text.
    EXPECT_EQ(sizeFromString(stringFromSize(Size(983.04f, 768))), Size(983.04f, 768));
}

TEST(GeometryText, MalformedTextIsLoggedButEmptyIsNot) {
    LogCapture capture;
    pointFromString("");
    EXPECT_TRUE(capture.lines().empty());
    // Unlike empty text, this is logged, with the offending text in the message.
    pointFromString("{oops}");
    EXPECT_TRUE(capture.contains("{oops}"));
}
