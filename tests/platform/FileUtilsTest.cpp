#include "platform/FileUtils.h"

#include <gtest/gtest.h>

#include "TempDir.h"
#include "base/Log.h"

using engine::FileUtils;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldRoot_ = FileUtils::shared().getResourceRoot();
        oldWritable_ = FileUtils::shared().getWritablePath();
        FileUtils::shared().setResourceRoot(TEST_FIXTURES_DIR "/platform");
        FileUtils::shared().setWritablePath(temp_.path());
    }
    void TearDown() override {
        FileUtils::shared().setResourceRoot(oldRoot_);
        FileUtils::shared().setWritablePath(oldWritable_);
    }
    TempDir temp_;
    std::string oldRoot_, oldWritable_;
};

struct JoinCase {
    const char* root;
    const char* relative;
    bool ok;
    const char* expected;
};

}  // namespace

TEST(FileUtilsJoin, AcceptsPlainNamesAndRefusesEscapes) {
    const JoinCase cases[] = {
        {"/r", "a.txt", true, "/r/a.txt"},
        {"/r/", "ui/pos.plist", true, "/r/ui/pos.plist"},
        {"/r", "a/./b", true, "/r/a/./b"},
        {"/r", "a..b/c..", true, "/r/a..b/c.."},
        {"/r", "", false, ""},
        {"/r", "/etc/passwd", false, ""},
        {"/r", "..", false, ""},
        {"/r", "../x", false, ""},
        {"/r", "a/../../x", false, ""},
        {"/r", "a/..", false, ""},
        {"/r", ".", false, ""},
        {"/r", "./", false, ""},
    };
    for (const JoinCase& c : cases) {
        std::string out = "unchanged";
        EXPECT_EQ(FileUtils::joinUnder(c.root, c.relative, out), c.ok) << c.relative;
        EXPECT_EQ(out, c.ok ? std::string(c.expected) : std::string("unchanged")) << c.relative;
    }
    std::string withNul("a\0b", 3), out;
    EXPECT_FALSE(FileUtils::joinUnder("/r", withNul, out));
}

TEST_F(FileUtilsTest, ResolvesAndReadsPackagedFiles) {
    EXPECT_EQ(FileUtils::shared().fullPathForFilename("hello.txt"), TEST_FIXTURES_DIR "/platform/hello.txt");
    EXPECT_EQ(FileUtils::shared().fullPathForFilename("/abs/x"), "/abs/x");
    EXPECT_TRUE(FileUtils::shared().isFileExist("hello.txt"));
    EXPECT_FALSE(FileUtils::shared().isFileExist("missing.txt"));
    EXPECT_EQ(FileUtils::shared().getString("hello.txt"), "hello 世界\n");
    EXPECT_EQ(FileUtils::shared().getData("hello.txt").size(), std::string("hello 世界\n").size());
}

TEST_F(FileUtilsTest, MissingOrRefusedFilesGiveEmptyResultAndLog) {
    engine::LogCapture capture;
    EXPECT_TRUE(FileUtils::shared().getData("missing.txt").empty());
    EXPECT_TRUE(capture.contains("missing.txt"));
    capture.clear();
    EXPECT_EQ(FileUtils::shared().fullPathForFilename("../platform/hello.txt"), "");
    EXPECT_TRUE(FileUtils::shared().getString("../platform/hello.txt").empty());
    EXPECT_TRUE(capture.contains("refused"));
    EXPECT_TRUE(FileUtils::shared().getData("").empty());
    // A folder is not a file.
    EXPECT_TRUE(FileUtils::shared().getData(TEST_FIXTURES_DIR).empty());
}

TEST_F(FileUtilsTest, WritesUnderWritablePath) {
    const std::string w = FileUtils::shared().getWritablePath();
    ASSERT_EQ(w, temp_.path() + "/");
    EXPECT_TRUE(FileUtils::shared().createDirectories("MyResource/ui"));
    EXPECT_TRUE(FileUtils::shared().writeString("MyResource/ui/a.txt", "abc"));
    EXPECT_EQ(FileUtils::shared().getString(w + "MyResource/ui/a.txt"), "abc");
    EXPECT_TRUE(FileUtils::shared().writeString(w + "MyResource/ui/a.txt", ""));
    EXPECT_EQ(FileUtils::shared().getString(w + "MyResource/ui/a.txt"), "");
    EXPECT_TRUE(FileUtils::shared().isDirectoryExist(w + "MyResource"));
    EXPECT_TRUE(FileUtils::shared().removeFile("MyResource/ui/a.txt"));
    EXPECT_FALSE(FileUtils::shared().isFileExist(w + "MyResource/ui/a.txt"));

    engine::LogCapture capture;
    EXPECT_FALSE(FileUtils::shared().writeString("../escape.txt", "x"));
    EXPECT_FALSE(FileUtils::shared().writeString(w + "no/such/dir/f.txt", "x"));
    EXPECT_TRUE(capture.contains("cannot write"));
}

// Sizes around the first read's end and the growth steps: every byte comes
// back, in order, as bytes and as text.
TEST_F(FileUtilsTest, ReadsWholeFilesOfEverySizeByteForByte) {
    const std::string w = FileUtils::shared().getWritablePath();
    for (size_t size : {size_t(0), size_t(1), size_t(4095), size_t(65536), size_t(65537), size_t(1) << 20}) {
        SCOPED_TRACE(size);
        std::string bytes(size, '\0');
        for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + size) & 0xFF);
        ASSERT_TRUE(FileUtils::shared().writeString("sized.bin", bytes));
        EXPECT_EQ(FileUtils::shared().getString(w + "sized.bin"), bytes);
        const std::vector<unsigned char> data = FileUtils::shared().getData(w + "sized.bin");
        EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
    }
}

// A file whose size is not known beforehand (a kernel file reports 0) is
// still read to its end.
TEST_F(FileUtilsTest, ReadsAFileThatReportsNoSize) {
    const std::string text = FileUtils::shared().getString("/proc/self/status");
    EXPECT_NE(text.find("Name:"), std::string::npos);
    EXPECT_EQ(text.back(), '\n');
}
