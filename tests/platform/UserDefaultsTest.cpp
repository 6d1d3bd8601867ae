/*
 * Checks how UserDefaults moves values between memory and its file: setters change memory, flush()
 * writes the file, and reload() drops what is in memory so that the next read comes from the file.
 * The file belongs to the current writable path, so the fixture gives a test its own temporary
 * directory and puts the old path back at the end.
 */
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include "TempDir.h"
#include "base/AutoreleasePool.h"
#include "platform/FileUtils.h"

using engine::FileUtils;
using engine::UserDefaults;

namespace {

class UserDefaultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldWritable_ = FileUtils::shared().getWritablePath();
        FileUtils::shared().setWritablePath(temp_.path());
        UserDefaults::shared().reload();
    }
    void TearDown() override {
        // Drops values that the test left unflushed before the old path comes back.
        UserDefaults::shared().reload();
        FileUtils::shared().setWritablePath(oldWritable_);
        engine::AutoreleasePool::shared().drain();
    }
    TempDir temp_;
    std::string oldWritable_;
};

}  // namespace

TEST_F(UserDefaultsTest, DefaultsWhenUnset) {
    UserDefaults& d = UserDefaults::shared();
    EXPECT_EQ(d.getIntegerForKey("CurrLadderMatchRoundID"), 0);
    EXPECT_EQ(d.getIntegerForKey("CurrLadderMatchRoundID", -1), -1);
    EXPECT_EQ(d.getStringForKey("name", "无"), "无");
    EXPECT_FALSE(d.hasKey("name"));
}

TEST_F(UserDefaultsTest, FlushedValuesSurviveARestart) {
    UserDefaults& d = UserDefaults::shared();
    d.setIntegerForKey("CurrLadderMatchRoundID", 1207);
    d.setStringForKey("name", "张三 & <李四>");
    d.setIntegerForKey("negative", -5);
    ASSERT_TRUE(d.flush());
    // Set after the flush, so the reload must lose it.
    d.setIntegerForKey("unsaved", 9);

    d.reload();  // a new start of the program
    EXPECT_EQ(d.getIntegerForKey("CurrLadderMatchRoundID"), 1207);
    EXPECT_EQ(d.getStringForKey("name"), "张三 & <李四>");
    EXPECT_EQ(d.getIntegerForKey("negative"), -5);
    EXPECT_FALSE(d.hasKey("unsaved"));
    // Reading a key of the other kind converts.
    EXPECT_EQ(d.getStringForKey("CurrLadderMatchRoundID"), "1207");
    d.setStringForKey("digits", "42");
    EXPECT_EQ(d.getIntegerForKey("digits"), 42);

    d.setIntegerForKey("CurrLadderMatchRoundID", 1208);
    d.removeKey("name");
    ASSERT_TRUE(d.flush());
    d.reload();
    EXPECT_EQ(d.getIntegerForKey("CurrLadderMatchRoundID"), 1208);
    EXPECT_FALSE(d.hasKey("name"));
}

TEST_F(UserDefaultsTest, AnotherWritablePathHasItsOwnValues) {
    UserDefaults::shared().setIntegerForKey("k", 1);
    ASSERT_TRUE(UserDefaults::shared().flush());
    TempDir other;
    // No reload() is called here: the change of path alone must switch to the other set of values.
    // Going back finds k again because it was flushed first.
    FileUtils::shared().setWritablePath(other.path());
    EXPECT_FALSE(UserDefaults::shared().hasKey("k"));
    FileUtils::shared().setWritablePath(temp_.path());
    EXPECT_EQ(UserDefaults::shared().getIntegerForKey("k"), 1);
}

TEST_F(UserDefaultsTest, BrokenFileStartsEmptyAndIsRepaired) {
    // The text breaks off inside a key, so it cannot be parsed.
    ASSERT_TRUE(FileUtils::shared().writeString(UserDefaults::shared().filePath(), "<plist><dict><key>"));
    UserDefaults& d = UserDefaults::shared();
    // The default 3 differs from the 4 stored next, so the last check can pass only with the value
    // read from the rewritten file.
    EXPECT_EQ(d.getIntegerForKey("CurrLadderMatchRoundID", 3), 3);
    d.setIntegerForKey("CurrLadderMatchRoundID", 4);
    ASSERT_TRUE(d.flush());
    d.reload();
    EXPECT_EQ(d.getIntegerForKey("CurrLadderMatchRoundID"), 4);
}
