/*
 * Checks the Json helpers on top of rapidjson: parse and parseInsitu fill a Document, and the
 * getters read from it, giving the caller's default or null where a member is missing or has
 * another type. A failed parse is observed through its return value, the error text and a
 * LogCapture created before the parse runs. The in-place parser is held to the results of the
 * copying one.
 */
#include "platform/Json.h"

#include <gtest/gtest.h>

#include <string>

#include "base/Log.h"

using engine::Json;

TEST(Json, ReadsTypedMembers) {
    rapidjson::Document doc;
    std::string error;
    const std::string text = R"({"svrs":[{"name":"一区","domain":"127.0.0.1","port":8001,"isProtect":1,
        "ptDate":"明天"},{"name":"二区","port":8002.9}],"showQQ":0,"ok":true,"big":5000000000,"neg":-3})";
    ASSERT_TRUE(Json::parse(text, doc, &error)) << error;
    const rapidjson::Value* svrs = Json::getArray(doc, "svrs");
    ASSERT_NE(svrs, nullptr);
    ASSERT_EQ(svrs->Size(), 2u);
    const rapidjson::Value& first = (*svrs)[0];
    EXPECT_EQ(Json::getString(first, "name"), "一区");
    EXPECT_EQ(Json::getInt(first, "port"), 8001);
    EXPECT_EQ(Json::getString(first, "ptDate"), "明天");
    EXPECT_EQ(Json::getInt(*Json::at(*svrs, 1), "port"), 8002);  // truncated
    EXPECT_EQ(Json::getString(*Json::at(*svrs, 1), "domain", "none"), "none");
    EXPECT_EQ(Json::at(*svrs, 2), nullptr);
    // The default 1 differs from the stored 0, so this shows that a present zero is not taken for
    // a missing member.
    EXPECT_EQ(Json::getInt(doc, "showQQ", 1), 0);
    EXPECT_EQ(Json::getInt(doc, "showSafeCode", 0), 0);
    EXPECT_TRUE(Json::getBool(doc, "ok"));
    EXPECT_EQ(Json::getInt64(doc, "big"), 5000000000LL);
    // Clamped to the largest int; a plain narrowing of 5000000000 to 32 bits would give 705032704.
    EXPECT_EQ(Json::getInt(doc, "big"), 2147483647);
    EXPECT_EQ(Json::getInt(doc, "neg"), -3);
    EXPECT_DOUBLE_EQ(Json::getDouble(doc, "neg"), -3.0);
}

TEST(Json, TypeMismatchesGiveDefaults) {
    rapidjson::Document doc;
    ASSERT_TRUE(Json::parse(R"({"s":"12","n":5,"b":true,"a":[1],"o":{},"z":null})", doc));
    EXPECT_EQ(Json::getInt(doc, "s", -1), -1);        // a text is not a number
    EXPECT_EQ(Json::getString(doc, "n", "d"), "d");   // a number is not a text
    EXPECT_EQ(Json::getInt(doc, "b", -1), -1);        // nor is a boolean
    EXPECT_FALSE(Json::getBool(doc, "n", false));
    EXPECT_EQ(Json::getArray(doc, "o"), nullptr);
    EXPECT_EQ(Json::getObject(doc, "a"), nullptr);
    EXPECT_NE(Json::getObject(doc, "o"), nullptr);
    // A JSON null counts as missing, so the default is returned.
    EXPECT_EQ(Json::getInt(doc, "z", 7), 7);
    EXPECT_EQ(Json::getInt(doc, "missing", 7), 7);
    // Member lookups on a non-object and index lookups on a non-array.
    const rapidjson::Value* arr = Json::getArray(doc, "a");
    EXPECT_EQ(Json::member(*arr, "x"), nullptr);
    EXPECT_EQ(Json::at(doc, 0), nullptr);
    EXPECT_EQ(Json::toInt(*Json::at(*arr, 0)), 1);
}

TEST(Json, BrokenTextIsAnErrorNotACrash) {
    const char* cases[] = {
        "", "   ", "{", "[1,2", "{\"a\":}", "{\"a\":1} trailing", "nul", "{\"a\":\"unterminated}",
        "\xff\xfe", "[1,]",
    };
    for (const char* text : cases) {
        // Created anew for each text, so the label found below was logged for this text and not
        // for an earlier one.
        engine::LogCapture capture;
        rapidjson::Document doc;
        std::string error;
        EXPECT_FALSE(Json::parse(text, doc, &error, "gate answer")) << text;
        EXPECT_FALSE(error.empty()) << text;
        // A failed parse leaves a null document, not a half-built one, and the getters can still
        // be called on it.
        EXPECT_TRUE(doc.IsNull()) << text;
        EXPECT_TRUE(capture.contains("gate answer")) << text;
        EXPECT_EQ(Json::getArray(doc, "svrs"), nullptr);
    }
    rapidjson::Document doc;
    EXPECT_FALSE(Json::parse(nullptr, 0, doc));
}

TEST(Json, DeepNestingDoesNotOverflowTheStack) {
    // A parser that recurses once per bracket would need 200000 nested stack frames here.
    std::string deep(200000, '[');
    deep += std::string(200000, ']');
    rapidjson::Document doc;
    EXPECT_TRUE(Json::parse(deep, doc));
    // Without the closing brackets the error comes at the end of the text, when 200000 arrays are
    // still open.
    std::string open(200000, '[');
    engine::LogCapture capture;
    EXPECT_FALSE(Json::parse(open, doc));
}

// Parsing in place gives the same answers as the copying parser, for good
// and broken texts alike, and a NUL inside the text is not an early end.
TEST(Json, InPlaceParseAgreesWithTheCopyingParse) {
    // The two texts with a NUL need their length of 7 spelled out, because a string built from the
    // bare literal would stop at the NUL.
    const std::string cases[] = {
        R"([[1,"一区",2.5],[2,"二\"区",-3]])", "[]", "", "   ", "[1,2", "{\"a\":1} trailing", "\xff\xfe",
        std::string("[1]\0[2]", 7), std::string("[\"a\0b\"]", 7),
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        engine::LogCapture capture;
        rapidjson::Document copied, inPlace;
        std::string copyError, inPlaceError;
        const bool copyOk = Json::parse(text, copied, &copyError);
        // Parsing in place overwrites its input, for example when it shortens an escaped quote to
        // one byte, and the parsed strings may point into it. So it gets its own copy, which must
        // live until the documents have been compared.
        std::string buffer = text;
        const bool inPlaceOk = Json::parseInsitu(&buffer[0], buffer.size(), inPlace, &inPlaceError, "table");
        EXPECT_EQ(inPlaceOk, copyOk);
        // The wording of the two errors may differ; what must agree is whether there is one.
        EXPECT_EQ(inPlaceError.empty(), copyError.empty());
        EXPECT_TRUE(inPlace == copied);
        if (!inPlaceOk) {
            EXPECT_TRUE(capture.contains("table"));
        }
    }
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    std::string buffer = deep;
    rapidjson::Document doc;
    EXPECT_TRUE(Json::parseInsitu(&buffer[0], buffer.size(), doc));
}
