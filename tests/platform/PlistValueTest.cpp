/*
 * Treats PlistValue as a tree of dictionaries, arrays and single values: it is read from fixture
 * files, built in memory, written out and read back, converted between kinds and fed malformed
 * input. The fixture points the shared FileUtils at the test fixtures for reading and at a
 * temporary directory for writing, and restores both paths afterwards because other tests use the
 * same object. The tests do not delete the values they create; TearDown drains the shared
 * autorelease pool.
 */
#include "platform/PlistValue.h"

#include <gtest/gtest.h>

#include <string>

#include "TempDir.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "platform/FileUtils.h"

using engine::FileUtils;
using engine::PlistValue;

namespace {

class PlistValueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both old paths must be saved before the setters below replace them.
        oldRoot_ = FileUtils::shared().getResourceRoot();
        oldWritable_ = FileUtils::shared().getWritablePath();
        FileUtils::shared().setResourceRoot(TEST_FIXTURES_DIR "/platform");
        FileUtils::shared().setWritablePath(temp_.path());
    }
    void TearDown() override {
        engine::AutoreleasePool::shared().drain();
        FileUtils::shared().setResourceRoot(oldRoot_);
        FileUtils::shared().setWritablePath(oldWritable_);
    }
    // As a member it exists before SetUp and outlives TearDown, so its directory is there for as
    // long as FileUtils points to it.
    TempDir temp_;
    std::string oldRoot_, oldWritable_;
};

}  // namespace

TEST_F(PlistValueTest, ReadsEveryKindInFileOrder) {
    PlistValue* root = PlistValue::dictionaryWithContentsOfFile("sample.plist");
    ASSERT_TRUE(root->isDictionary());
    // Compared as a sequence, and zeta comes before alpha, so a container that sorts its keys
    // would fail.
    EXPECT_EQ(root->allKeys(), (std::vector<std::string>{"zeta", "alpha", "middle", "flag", "negative", "version",
                                                         "point", "part_res", "nested"}));
    EXPECT_EQ(root->stringForKey("zeta"), "最后的字母");
    EXPECT_EQ(root->objectForKey("alpha")->getType(), PlistValue::Type::Integer);
    EXPECT_EQ(root->intForKey("alpha"), 42);
    EXPECT_EQ(root->stringForKey("alpha"), "42");
    EXPECT_DOUBLE_EQ(root->doubleForKey("middle"), 2.5);
    EXPECT_EQ(root->stringForKey("middle"), "2.5");
    // Converting a real to int drops the fraction: 2.5 gives 2.
    EXPECT_EQ(root->intForKey("middle"), 2);
    EXPECT_TRUE(root->objectForKey("flag")->asBool());
    EXPECT_EQ(root->intForKey("flag"), 1);
    EXPECT_EQ(root->intForKey("negative"), -7);
    EXPECT_EQ(root->intForKey("version"), 10260);  // decimal value of a text
    // The three lookups answer a missing key differently: null for the object, the caller's
    // default for the number and an empty text for the string.
    EXPECT_EQ(root->objectForKey("missing"), nullptr);
    EXPECT_EQ(root->intForKey("missing", -1), -1);
    EXPECT_EQ(root->stringForKey("missing"), "");

    const PlistValue* parts = root->objectForKey("part_res");
    ASSERT_NE(parts, nullptr);
    ASSERT_TRUE(parts->isArray());
    EXPECT_EQ(parts->count(), 3u);
    // The comma is part of one string; elements are not split at it.
    EXPECT_EQ(parts->objectAtIndex(0)->asString(), "1,part_a.png");
    EXPECT_EQ(parts->objectAtIndex(2)->asInt(), 7);
    EXPECT_EQ(parts->objectAtIndex(3), nullptr);
    // Lookups on the wrong kind are harmless.
    EXPECT_EQ(parts->objectForKey("x"), nullptr);
    EXPECT_EQ(root->objectAtIndex(0), nullptr);

    const PlistValue* nested = root->objectForKey("nested");
    ASSERT_EQ(nested->entries().size(), 2u);
    EXPECT_EQ(nested->entries()[0].first, "b");
    EXPECT_EQ(nested->entries()[0].second->asString(), "北京");
    EXPECT_EQ(nested->entries()[1].first, "a");
}

TEST_F(PlistValueTest, WritesAndReadsBackADictionary) {
    PlistValue* index = PlistValue::createDictionary();
    index->setString("resource_version_number", "10260");
    index->setString("default_resource_version_number", "10260");
    PlistValue* files = PlistValue::createDictionary();
    files->setString("/ui/pos.plist", "10261");
    files->setString("/static_data/中文.js", "10262");
    // &, < and > have a meaning in XML, so this key survives the round trip only if it is escaped
    // on writing and decoded on reading.
    files->setString("/a&b<c>.png", "1");
    index->setObject("file_list", files);
    index->setObject("count", PlistValue::createInteger(-12));
    index->setObject("big", PlistValue::createInteger(5000000000LL));
    index->setObject("ratio", PlistValue::createReal(0.1));
    index->setObject("off", PlistValue::createBool(false));
    PlistValue* list = PlistValue::createArray();
    list->addObject(PlistValue::createString("甲"));
    list->addObject(PlistValue::createString("乙"));
    index->setObject("list", list);
    // Replacing keeps the key's position.
    index->setString("resource_version_number", "10263");

    ASSERT_TRUE(FileUtils::shared().createDirectories("MyResource"));
    // The name is relative and the file is read back below from the writable path plus the same
    // name, so relative writes must land under the writable path.
    ASSERT_TRUE(index->writeToFile("MyResource/resource_version.plist"));

    PlistValue* back = PlistValue::dictionaryWithContentsOfFile(FileUtils::shared().getWritablePath() +
                                                                "MyResource/resource_version.plist");
    // index had its first key replaced, so this checks both the kept position and the order in the
    // file.
    EXPECT_EQ(back->allKeys(), index->allKeys());
    EXPECT_EQ(back->stringForKey("resource_version_number"), "10263");
    const PlistValue* backFiles = back->objectForKey("file_list");
    ASSERT_NE(backFiles, nullptr);
    EXPECT_EQ(backFiles->allKeys(), (std::vector<std::string>{"/ui/pos.plist", "/static_data/中文.js", "/a&b<c>.png"}));
    EXPECT_EQ(backFiles->stringForKey("/static_data/中文.js"), "10262");
    EXPECT_EQ(back->objectForKey("count")->asInt64(), -12);
    EXPECT_EQ(back->objectForKey("big")->asInt64(), 5000000000LL);
    EXPECT_EQ(back->intForKey("big"), 2147483647);  // clamped to int
    EXPECT_DOUBLE_EQ(back->doubleForKey("ratio"), 0.1);
    // The shortest text that reads back as the same number is expected, not 0.10000000000000001.
    EXPECT_EQ(back->stringForKey("ratio"), "0.1");
    EXPECT_FALSE(back->objectForKey("off")->asBool());
    EXPECT_EQ(back->objectForKey("list")->objectAtIndex(1)->asString(), "乙");
}

TEST_F(PlistValueTest, RemovingKeysKeepsLookupsRight) {
    PlistValue* d = PlistValue::createDictionary();
    for (const char* k : {"a", "b", "c", "d"}) d->setString(k, k);
    // Removing from the middle moves the later entries up; the lookup of "d" below checks that
    // keys still lead to their own values after the shift.
    d->removeObjectForKey("b");
    // Setting null removes the key, just like removeObjectForKey.
    d->setObject("c", nullptr);
    // Removing a key that is not there changes nothing.
    d->removeObjectForKey("zz");
    EXPECT_EQ(d->allKeys(), (std::vector<std::string>{"a", "d"}));
    EXPECT_EQ(d->stringForKey("d"), "d");
    EXPECT_EQ(d->objectForKey("b"), nullptr);
    // A removed key has lost its old place and comes back at the end, unlike a replaced one.
    d->setString("b", "again");
    EXPECT_EQ(d->allKeys(), (std::vector<std::string>{"a", "d", "b"}));
    PlistValue* copy = d->clone();
    // The clone was taken before this change and must still hold "a".
    d->setString("a", "changed");
    EXPECT_EQ(copy->stringForKey("a"), "a");
    EXPECT_EQ(copy->count(), 3u);
}

TEST_F(PlistValueTest, TextValuesTable) {
    struct Case {
        const char* text;
        int asInt;
        double asDouble;
    };
    // Leading blanks and a sign are accepted, reading stops at the first character that does not
    // fit ("12abc" gives 12), and a text without digits gives 0. 99999999999 is clamped as an int
    // but kept in full as a double.
    const Case cases[] = {
        {"10260", 10260, 10260.0}, {"  -15", -15, -15.0}, {"+3", 3, 3.0},       {"12abc", 12, 12.0},
        {"abc", 0, 0.0},          {"", 0, 0.0},          {"3.75", 3, 3.75},    {"99999999999", 2147483647, 99999999999.0},
    };
    for (const Case& c : cases) {
        PlistValue* v = PlistValue::createString(c.text);
        EXPECT_EQ(v->asInt(), c.asInt) << c.text;
        EXPECT_DOUBLE_EQ(v->asDouble(), c.asDouble) << c.text;
        // The text itself is not normalised: "  -15" keeps its blanks.
        EXPECT_EQ(v->asString(), c.text);
    }
    // Rounds toward zero; rounding down would give -3.
    EXPECT_EQ(PlistValue::createReal(-2.9)->asInt(), -2);
    // In C++ the conversion of an out-of-range double to int is undefined, so the clamping has to
    // come before the cast.
    EXPECT_EQ(PlistValue::createReal(1e300)->asInt(), 2147483647);
    EXPECT_EQ(PlistValue::createDictionary()->asString(), "");
    EXPECT_EQ(PlistValue::createArray()->asInt(), 0);
}

TEST_F(PlistValueTest, BadInputGivesLoggedEmptyResult) {
    engine::LogCapture capture;
    struct Case {
        const char* name;
        const char* file;
    };
    const Case cases[] = {
        {"missing file", "no_such.plist"},
        {"truncated XML", "truncated.plist"},
        {"not a plist", "hello.txt"},
        {"array root", "array_root.plist"},
    };
    for (const Case& c : cases) {
        // Forgets the lines of the previous case, so that the check below needs a message from
        // this one.
        capture.clear();
        PlistValue* d = PlistValue::dictionaryWithContentsOfFile(c.file);
        // Loading a file yields an empty dictionary on failure, while createWithData below returns
        // null.
        ASSERT_NE(d, nullptr) << c.name;
        EXPECT_TRUE(d->isDictionary()) << c.name;
        EXPECT_EQ(d->count(), 0u) << c.name;
        EXPECT_FALSE(capture.lines().empty()) << c.name;
    }
    EXPECT_EQ(PlistValue::createWithData(nullptr, 0), nullptr);
    // The length 13 is 8 header characters plus 5 bytes; it has to be given because one of them is
    // a NUL.
    const std::string binaryJunk("bplist00\xff\xff\xff\x00\x01", 13);
    EXPECT_EQ(PlistValue::createWithData(binaryJunk.data(), binaryJunk.size()), nullptr);
    // Every prefix of a good document parses or fails cleanly.
    std::string good = FileUtils::shared().getString("sample.plist");
    // Starts with the empty prefix and cuts the document at every seventh byte, so the cuts fall
    // inside tags as well as between them.
    for (size_t n = 0; n < good.size(); n += 7) {
        PlistValue* v = PlistValue::createWithData(good.data(), n);
        if (v) {
            EXPECT_TRUE(v->isDictionary() || v->count() == 0);
        }
    }
    // The loop may have made many trees; they are released here and not left for TearDown.
    engine::AutoreleasePool::shared().drain();
}

TEST_F(PlistValueTest, DeepNestingIsRefused) {
    std::string xml = "<?xml version=\"1.0\"?><plist version=\"1.0\">";
    // The document is well formed, so its depth is the reason for the refusal, and the log must
    // say so.
    const int depth = 400;
    for (int i = 0; i < depth; ++i) xml += "<array>";
    for (int i = 0; i < depth; ++i) xml += "</array>";
    xml += "</plist>";
    engine::LogCapture capture;
    EXPECT_EQ(PlistValue::createWithData(xml.data(), xml.size()), nullptr);
    EXPECT_TRUE(capture.contains("nesting"));
}
