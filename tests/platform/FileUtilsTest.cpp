/*
 * Checks how FileUtils turns names into paths, which names it refuses, and that reads and writes
 * through those paths keep every byte. Apart from the join table, which calls a static function,
 * the tests work on the one shared FileUtils object. The fixture therefore points it at the
 * packaged test files and a temporary folder before each test and puts the earlier settings back
 * afterwards. Failures are checked twice where it matters: by the empty or false result and by the
 * text captured from the log.
 */
#include "platform/FileUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "base/Log.h"

using engine::FileUtils;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    // The old settings are saved before anything is changed. Search paths start out empty, so a
    // relative name is looked up under the resource root alone unless a test adds folders.
    void SetUp() override {
        oldRoot_ = FileUtils::shared().getResourceRoot();
        oldWritable_ = FileUtils::shared().getWritablePath();
        oldSearch_ = FileUtils::shared().getSearchPaths();
        FileUtils::shared().setSearchPaths({});
        FileUtils::shared().setResourceRoot(TEST_FIXTURES_DIR "/platform");
        FileUtils::shared().setWritablePath(temp_.path());
    }
    void TearDown() override {
        FileUtils::shared().setResourceRoot(oldRoot_);
        FileUtils::shared().setWritablePath(oldWritable_);
        FileUtils::shared().setSearchPaths(oldSearch_);
    }
    // Destroyed with the fixture object, which happens after TearDown has already pointed
    // FileUtils back at the old writable path.
    TempDir temp_;
    std::string oldRoot_, oldWritable_;
    std::vector<std::string> oldSearch_;
};

// One row of the join table; expected counts only when ok is true.
struct JoinCase {
    const char* root;
    const char* relative;
    bool ok;
    const char* expected;
};

}  // namespace

TEST(FileUtilsJoin, AcceptsPlainNamesAndRefusesEscapes) {
    // The rules work on whole segments: "a..b" and "c.." are ordinary names, while ".." as a
    // segment is refused even in "a/..", which would only lead back to the root. Names that mean
    // the root itself, such as "." and "./", are refused as well. Accepted names are not tidied,
    // so "a/./b" keeps its dot, and a root ending in a slash does not get a second one.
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
        // The marker text shows that a refusal leaves the output argument untouched.
        std::string out = "unchanged";
        EXPECT_EQ(FileUtils::joinUnder(c.root, c.relative, out), c.ok) << c.relative;
        EXPECT_EQ(out, c.ok ? std::string(c.expected) : std::string("unchanged")) << c.relative;
    }
    // The explicit length of 3 keeps the NUL and the "b"; built from the literal alone, the string
    // would end after "a".
    std::string withNul("a\0b", 3), out;
    EXPECT_FALSE(FileUtils::joinUnder("/r", withNul, out));
}

TEST_F(FileUtilsTest, ResolvesAndReadsPackagedFiles) {
    EXPECT_EQ(FileUtils::shared().fullPathForFilename("hello.txt"), TEST_FIXTURES_DIR "/platform/hello.txt");
    // An absolute name comes back as it is, with no check that such a file exists.
    EXPECT_EQ(FileUtils::shared().fullPathForFilename("/abs/x"), "/abs/x");
    EXPECT_TRUE(FileUtils::shared().isFileExist("hello.txt"));
    EXPECT_FALSE(FileUtils::shared().isFileExist("missing.txt"));
    EXPECT_EQ(FileUtils::shared().getString("hello.txt"), "hello 世界\n");
    // Sizes are in bytes: 6 for "hello ", 3 for each of the two Chinese characters and 1 for the
    // newline make 13, with no terminator added.
    EXPECT_EQ(FileUtils::shared().getData("hello.txt").size(), std::string("hello 世界\n").size());
}

// A name the root lacks comes from the first search path holding it; the
// root's own file wins; a name nobody holds, or one leaving the folders,
// stays under the root; writes never go to a search path.
TEST_F(FileUtilsTest, SearchPathsFillInWhatTheRootLacks) {
    FileUtils& fu = FileUtils::shared();
    TempDir first, second;
    const std::string root = fu.getResourceRoot();
    // The writable path is moved to each folder in turn so that FileUtils itself can fill them. It
    // has to be back on temp_ before the lookups, or the later write would land in the second
    // folder.
    fu.setWritablePath(first.path());
    ASSERT_TRUE(fu.createDirectories("ui"));
    ASSERT_TRUE(fu.writeString("ui/shared.png", "first"));
    // A decoy with the name of a packaged file; the root's own copy has to win over it.
    ASSERT_TRUE(fu.writeString("hello.txt", "shadowed"));
    fu.setWritablePath(second.path());
    ASSERT_TRUE(fu.createDirectories("ui"));
    ASSERT_TRUE(fu.writeString("ui/shared.png", "second"));
    ASSERT_TRUE(fu.writeString("ui/only2.png", "only second"));
    ASSERT_TRUE(fu.createDirectories("pic"));
    fu.setWritablePath(temp_.path());
    fu.setSearchPaths({first.path(), second.path()});

    EXPECT_EQ(fu.fullPathForFilename("hello.txt"), root + "/hello.txt");
    EXPECT_EQ(fu.getString("hello.txt"), "hello 世界\n");
    // Both folders hold this name, so the order given to setSearchPaths decides.
    EXPECT_EQ(fu.getString("ui/shared.png"), "first");
    EXPECT_EQ(fu.getString("ui/only2.png"), "only second");
    EXPECT_TRUE(fu.isDirectoryExist("pic"));
    // A name found nowhere still gets a path, so a non-empty result is no proof that the file
    // exists; isFileExist has to be asked.
    EXPECT_EQ(fu.fullPathForFilename("ui/none.png"), root + "/ui/none.png");
    EXPECT_FALSE(fu.isFileExist("ui/none.png"));
    engine::LogCapture capture;
    EXPECT_EQ(fu.fullPathForFilename("../ui/shared.png"), "");
    EXPECT_TRUE(capture.contains("refused"));
    ASSERT_TRUE(fu.createDirectories("ui"));
    EXPECT_TRUE(fu.writeString("ui/shared.png", "written"));
    // Read by its absolute path, because the relative name would still find the copy in the first
    // folder.
    EXPECT_EQ(fu.getString(temp_.path() + "/ui/shared.png"), "written");
    fu.setSearchPaths({});
    // The file just written still lies in the writable folder, so this also shows that a relative
    // name is not looked up there.
    EXPECT_FALSE(fu.isFileExist("ui/shared.png"));
}

TEST_F(FileUtilsTest, MissingOrRefusedFilesGiveEmptyResultAndLog) {
    engine::LogCapture capture;
    EXPECT_TRUE(FileUtils::shared().getData("missing.txt").empty());
    EXPECT_TRUE(capture.contains("missing.txt"));
    capture.clear();
    // This path leads out of the root and back to a file that exists, so the empty result comes
    // from the refusal and not from a missing file.
    EXPECT_EQ(FileUtils::shared().fullPathForFilename("../platform/hello.txt"), "");
    EXPECT_TRUE(FileUtils::shared().getString("../platform/hello.txt").empty());
    EXPECT_TRUE(capture.contains("refused"));
    EXPECT_TRUE(FileUtils::shared().getData("").empty());
    // A folder is not a file.
    EXPECT_TRUE(FileUtils::shared().getData(TEST_FIXTURES_DIR).empty());
}

TEST_F(FileUtilsTest, WritesUnderWritablePath) {
    const std::string w = FileUtils::shared().getWritablePath();
    // The getter's path ends in a slash, and the names built with w + below depend on it, hence an
    // ASSERT.
    ASSERT_EQ(w, temp_.path() + "/");
    EXPECT_TRUE(FileUtils::shared().createDirectories("MyResource/ui"));
    EXPECT_TRUE(FileUtils::shared().writeString("MyResource/ui/a.txt", "abc"));
    EXPECT_EQ(FileUtils::shared().getString(w + "MyResource/ui/a.txt"), "abc");
    // Writing an empty string replaces the earlier "abc" and does not append to it. The absolute
    // path, lying inside the writable folder, is accepted like the relative one.
    EXPECT_TRUE(FileUtils::shared().writeString(w + "MyResource/ui/a.txt", ""));
    EXPECT_EQ(FileUtils::shared().getString(w + "MyResource/ui/a.txt"), "");
    EXPECT_TRUE(FileUtils::shared().isDirectoryExist(w + "MyResource"));
    EXPECT_TRUE(FileUtils::shared().removeFile("MyResource/ui/a.txt"));
    EXPECT_FALSE(FileUtils::shared().isFileExist(w + "MyResource/ui/a.txt"));

    engine::LogCapture capture;
    EXPECT_FALSE(FileUtils::shared().writeString("../escape.txt", "x"));
    // The parent folder does not exist: writeString does not create folders, so createDirectories
    // has to come first.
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
        // As 131 is odd, every run of 256 bytes holds each byte value once, NUL and the high ones
        // included. Adding the size shifts the start: a file of 4095 bytes begins with 255, one of
        // 65536 with 0.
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
    // Lines of this file end in a newline, so a final one speaks against a read that stopped in
    // the middle of a line.
    EXPECT_EQ(text.back(), '\n');
}
