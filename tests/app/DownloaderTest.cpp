// The resource downloader: its index and lookups, and downloads over libcurl
// against the local content service with its faults (404, a dropped
// connection, a body longer than announced, a slow file).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <thread>

#include "AppSupport.h"
#include "LocalServers.h"
#include "UtilTestSupport.h"
#include "app/MyDownLoader.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/OffThreadWork.h"
#include "platform/PlistValue.h"
#include "zel/net/msg/CLMsgs.h"

using apptest::ContentLog;
using apptest::Paths;
using apptest::ReadFile;
using apptest::Reply;
using apptest::WaitUntil;

namespace {

// Builds an index file in which each key is recorded at the same version. Keys go in as they are,
// with no XML escaping, so a key holding & or < would make the plist unreadable. With no keys the
// file_list is an empty dictionary.
std::string IndexText(const std::string& version, const std::string& deflt,
                      const std::vector<std::string>& keys) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
        "<key>resource_version_number</key><string>" + version + "</string>"
        "<key>default_resource_version_number</key><string>" + deflt + "</string><key>file_list</key><dict>";
    for (const auto& k : keys) out += "<key>" + k + "</key><string>" + version + "</string>";
    return out + "</dict></dict></plist>\n";
}

// A downloader over a fresh writable folder, released at the end.
class Downloader : public ::testing::Test {
protected:
    // The pause, like the size ceiling, is static and shared by the downloaders, so TearDown puts
    // both back for the tests that follow. With 300 ms a test that needs a retry stays short.
    void SetUp() override { MyDownLoader::SetRetryPauseMs(300); }
    void TearDown() override {
        // This release pairs with the retain in Make. The pool is drained last, after the fixture
        // has let go of its own references and of the shared downloader.
        for (MyDownLoader* m : made_) m->release();
        MyDownLoader::SetShared(nullptr);
        MyDownLoader::SetRetryPauseMs(5000);
        MyDownLoader::SetMaxFileBytes(64LL * 1024 * 1024);
        engine::AutoreleasePool::shared().drain();
    }
    MyDownLoader* Make() {
        MyDownLoader* m = MyDownLoader::create();
        // The fixture takes its own reference, so the downloader outlives a drain of the
        // autorelease pool in the middle of a test.
        m->retain();
        made_.push_back(m);
        return m;
    }
    // The argument must start with a slash, as the index keys do: "/pic/a.png" becomes
    // "<root>/MyResource/pic/a.png". The root folder itself lies one level above the downloads.
    std::string Dl(const std::string& rel) const { return root.Dir() + "/MyResource" + rel; }

    utiltest::TempResourceRoot root;
    std::vector<MyDownLoader*> made_;
};

}  // namespace

TEST_F(Downloader, FirstStartCreatesTheIndexAtTheShippedVersion) {
    MyDownLoader* mdl = Make();
    EXPECT_EQ(mdl->GetLocalResVersionNumber(), 10260);
    // Read back from disk, so the test covers the file that was written and not just the numbers
    // the downloader holds in memory.
    engine::PlistValue* index = engine::PlistValue::dictionaryWithContentsOfFile(Dl("/resource_version.plist"));
    EXPECT_EQ(index->stringForKey("resource_version_number"), "10260");
    EXPECT_EQ(index->stringForKey("default_resource_version_number"), "10260");
    ASSERT_NE(index->objectForKey("file_list"), nullptr);
    EXPECT_EQ(index->objectForKey("file_list")->count(), 0u);
    EXPECT_EQ(mdl->GetDlRemainSec(), -1.f) << "no data yet";
    EXPECT_EQ(mdl->GetState(), MyDownLoader::DL_IDLE);
}

TEST_F(Downloader, DownloadsForOlderShippedResourcesAreWipedAndTheIndexReset) {
    apptest::WriteFile(Dl("/pic/a.png"), "old picture");
    apptest::WriteFile(Dl("/static_data/StaticGoods.js"), "[]");
    apptest::WriteFile(root.Dir() + "/outside.txt", "keep");
    // The index says its files were made for shipped version 10259, while the client ships 10260,
    // and this mismatch triggers the wipe. The newer 10265 does not save them. From MyResource,
    // the third key would lead to outside.txt in the root folder.
    apptest::WriteFile(Dl("/resource_version.plist"),
                       IndexText("10265", "10259", {"/pic/a.png", "/static_data/StaticGoods.js", "/../outside.txt"}));
    MyDownLoader* mdl = Make();
    EXPECT_FALSE(apptest::Exists(Dl("/pic/a.png")));
    EXPECT_FALSE(apptest::Exists(Dl("/static_data/StaticGoods.js")));
    EXPECT_EQ(ReadFile(root.Dir() + "/outside.txt"), "keep") << "a hostile key deletes nothing outside";
    EXPECT_FALSE(mdl->HasNewVersionFile("/pic/a.png"));
    EXPECT_EQ(mdl->GetLocalResVersionNumber(), 10260) << "never a version whose files are gone";
    engine::PlistValue* index = engine::PlistValue::dictionaryWithContentsOfFile(Dl("/resource_version.plist"));
    EXPECT_EQ(index->stringForKey("resource_version_number"), "10260");
    EXPECT_EQ(index->stringForKey("default_resource_version_number"), "10260");
    EXPECT_EQ(index->objectForKey("file_list")->count(), 0u);

    // A current index keeps its files.
    apptest::WriteFile(Dl("/pic/a.png"), "new picture");
    // Here the default version equals the shipped 10260, so nothing is wiped and the downloaded
    // version 10270 stands.
    apptest::WriteFile(Dl("/resource_version.plist"), IndexText("10270", "10260", {"/pic/a.png"}));
    MyDownLoader* kept = Make();
    EXPECT_EQ(kept->GetLocalResVersionNumber(), 10270);
    EXPECT_EQ(ReadFile(Dl("/pic/a.png")), "new picture");
}

TEST_F(Downloader, PathsOnlyForListedSafeNames) {
    apptest::WriteFile(Dl("/resource_version.plist"),
                       IndexText("10270", "10260", {"/pic/a.png", "/../up.png", "/pic//b.png"}));
    MyDownLoader* mdl = Make();
    // A found path is appended to what the string already holds. The "x" makes that visible, and
    // below it shows that a refused name leaves the string untouched.
    std::string out = "x";
    EXPECT_TRUE(mdl->GetAbsolutePath("pic/a.png", out));
    EXPECT_EQ(out, "x" + Dl("/pic/a.png"));
    // The first two names are missing from the index. The next two are listed there but break the
    // path rules, so being listed is not enough. The last is the empty name.
    const char* refused[] = {"pic/b.png", "pic/c.png", "../up.png", "pic//b.png", ""};
    for (const char* name : refused) {
        std::string none = "x";
        EXPECT_FALSE(mdl->GetAbsolutePath(name, none)) << name;
        EXPECT_EQ(none, "x") << name;
    }
    std::vector<std::string> list;
    mdl->GetReloadResList(list);
    // The reload list gives the raw keys in the order of the index file, including those
    // GetAbsolutePath refuses. A caller must not take an entry for a usable path.
    EXPECT_EQ(list, (std::vector<std::string>{"/pic/a.png", "/../up.png", "/pic//b.png"}));
}

TEST(DownloaderPaths, SafeFilePathTable) {
    struct Case {
        std::string path;
        bool safe;
    };
    // A path must start with a slash and have no empty, "." or ".." part, no backslash and no NUL.
    // A name that merely starts with a dot is fine. The last row passes its length of 4, because a
    // plain literal would end at the NUL and test "/u" instead.
    const Case cases[] = {
        {"/a.txt", true},          {"/ui/a.plist", true},   {"/ui/.hidden", true},
        {"", false},               {"/", false},            {"a/b.txt", false},
        {"/../a", false},          {"/ui/../a", false},     {"/ui/..", false},
        {"/ui//a", false},         {"/ui/a/", false},       {"/ui/./a", false},
        {"/ui\\a", false},         {std::string("/u\0i", 4), false},
    };
    for (const Case& c : cases) EXPECT_EQ(MyDownLoader::IsSafeFilePath(c.path), c.safe) << c.path;
}

// ---- against the content service -------------------------------------------------

namespace {

// The files the content service holds for these tests, and their faults.
const std::map<std::string, std::string> kContent = {
    {"/g/a.txt", "good a"},          {"/g/b.txt", "good b, a little longer"},
    {"/g/c.txt", "good c"},          {"/n/a.txt", "404 a"},
    {"/n/b.txt", "404 b"},           {"/n/c.txt", "404 c"},
    {"/d/a.txt", "dropped then too long, then whole: 0123456789abcdefghij"},
    {"/s/slow.txt", std::string(2000, 's')},
    {"/s/after.txt", "after the slow one"},
    {"/h/ok.txt", "the one safe name"},
    {"/r/one.txt", "relogin one"},   {"/r/two.txt", "relogin two"},
};
// Each path has a queue of faults, one used up per request, and once it is empty the file is
// served normally. So "/d/a.txt" is dropped on the first request, too long on the second and whole
// on the third.
const char* const kFaults =
    R"({"/n/b.txt": ["404"], "/d/a.txt": ["drop", "long"], "/s/slow.txt": ["slow"], "/r/one.txt": ["slow"]})";

// One server process serves the whole suite, and its log and fault queues are reset before each
// test. Tests can therefore count requests from zero and meet the same faults again.
class ContentService : public Downloader {
protected:
    static void SetUpTestSuite() {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/content-test-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        contentDir_ = tmpl;
        for (const auto& f : kContent) apptest::WriteFile(contentDir_ + f.first, f.second);
        servers_ = new e2e::LocalServers();
        ASSERT_TRUE(servers_->start({"--content-root", contentDir_, "--content-faults", kFaults,
                                     "--content-slow-ms", "1500"}))
            << servers_->error();
    }
    static void TearDownTestSuite() {
        // The server goes first, so its content folder is not removed while it could still be
        // serving from it. The error_code form of remove_all reports a failure without throwing.
        delete servers_;
        servers_ = nullptr;
        std::error_code ec;
        std::filesystem::remove_all(contentDir_, ec);
    }
    void SetUp() override {
        Downloader::SetUp();
        // Port() reads through this pointer, so the check has to come before the reset request.
        ASSERT_NE(servers_, nullptr);
        apptest::HttpGet(Port(), "__reset");
    }
    static int Port() { return servers_->contentPort(); }
    static std::string Base() { return "http://127.0.0.1:" + std::to_string(Port()); }
    static int Size(const std::vector<std::string>& paths) {
        int n = 0;
        // The keys must be in kContent, as at() throws for an unknown path. For the three "/g"
        // files the sum is 6 + 23 + 6 = 35 bytes.
        for (const auto& p : paths) n += static_cast<int>(kContent.at(p).size());
        return n;
    }
    // Starts a download of the paths and waits for its end.
    MyDownLoader* Download(const std::vector<std::string>& paths, int expectState = MyDownLoader::DL_DONE) {
        MyDownLoader* mdl = Make();
        mdl->DoWork(Reply(10270, Base(), paths, Size(paths)));
        // The wait asks for both an idle thread and a state other than running, so the callers
        // look at files and counters that no longer change.
        EXPECT_TRUE(WaitUntil([&] { return mdl->IsThreadFree() && mdl->GetState() != MyDownLoader::DL_RUNNING; }));
        EXPECT_EQ(mdl->GetState(), expectState);
        return mdl;
    }
    // MyUpdate until the download is applied.
    static void Apply(MyDownLoader* mdl) {
        // A finished download is applied from the frame update, not by its thread. Ten frames of
        // 0.3 s give it up to 3 s of game time, and the check after the loop catches one that
        // never gets there.
        for (int i = 0; i < 10 && mdl->GetState() != MyDownLoader::DL_APPLIED; ++i) mdl->MyUpdate(0.3f);
        EXPECT_EQ(mdl->GetState(), MyDownLoader::DL_APPLIED);
    }
    void ExpectDownloaded(const std::vector<std::string>& paths) {
        for (const auto& p : paths) {
            EXPECT_EQ(ReadFile(Dl(p)), kContent.at(p)) << p;
            // A body is collected under the ".part~" name first, so a leftover there would mean an
            // attempt was not cleaned up.
            EXPECT_FALSE(apptest::Exists(Dl(p) + ".part~")) << p;
        }
    }

    static e2e::LocalServers* servers_;
    static std::string contentDir_;
};

e2e::LocalServers* ContentService::servers_ = nullptr;
std::string ContentService::contentDir_;

}  // namespace

// Each row: the files, and the order the content service sees them in.
TEST_F(ContentService, RetryQueueTable) {
    struct Case {
        const char* name;
        std::vector<std::string> files;
        std::vector<std::string> served;
    };
    // A failed file goes to the back of the queue and is asked for again after the rest of the
    // pass. With b failing once the order is a, b, c, b and not a, b, b, c.
    const Case cases[] = {
        {"all good", {"/g/a.txt", "/g/b.txt", "/g/c.txt"}, {"/g/a.txt", "/g/b.txt", "/g/c.txt"}},
        {"B 404 once", {"/n/a.txt", "/n/b.txt", "/n/c.txt"}, {"/n/a.txt", "/n/b.txt", "/n/c.txt", "/n/b.txt"}},
        {"dropped, then too long", {"/d/a.txt"}, {"/d/a.txt", "/d/a.txt", "/d/a.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp resets the server just once per test, but each row compares the full log. The
        // folder is not reset: from the second row on, the downloader opens with the index applied
        // by the row before.
        apptest::HttpGet(Port(), "__reset");
        MyDownLoader* mdl = Download(c.files);
        EXPECT_EQ(Paths(ContentLog(Port())), c.served);
        ExpectDownloaded(c.files);
        // A failed attempt's bytes leave the count; its retry counts the
        // file once more: the total ends at the files' size, the progress
        // at 100 %.
        EXPECT_EQ(mdl->GetDownloadedBytes(), static_cast<double>(Size(c.files)));
        EXPECT_EQ(mdl->GetProgressPer(), 100.f);
        Apply(mdl);
        // The index is checked after Apply because that is the step which records the files and
        // the new version.
        engine::PlistValue* index =
            engine::PlistValue::dictionaryWithContentsOfFile(Dl("/resource_version.plist"));
        EXPECT_EQ(index->stringForKey("resource_version_number"), "10270");
        for (const auto& p : c.files) EXPECT_EQ(index->objectForKey("file_list")->stringForKey(p), "10270") << p;
        EXPECT_EQ(mdl->GetLocalResVersionNumber(), 10270);
        EXPECT_TRUE(mdl->HasNewVersionFile(c.files[0]));
    }
}

TEST_F(ContentService, AFailedFileWaitsTheFullPauseBeforeItsRetry) {
    // Replaces the 300 ms from SetUp by the full pause, so that it can be told apart from ordinary
    // delays in the server's log.
    MyDownLoader::SetRetryPauseMs(5000);
    EXPECT_FALSE(engine::OffThreadWork::any());
    MyDownLoader* mdl = Make();
    mdl->DoWork(Reply(10270, Base(), {"/n/a.txt", "/n/b.txt", "/n/c.txt"}, Size({"/n/a.txt", "/n/b.txt", "/n/c.txt"})));
    // The pause takes real time: the hosts are told, so that their frames
    // keep to it instead of spending the step's budget at eight times speed.
    EXPECT_TRUE(WaitUntil([] { return ContentLog(Port()).size() >= 3; }));
    EXPECT_TRUE(engine::OffThreadWork::any()) << "paused between the passes";
    EXPECT_TRUE(WaitUntil([&] { return mdl->IsThreadFree() && mdl->GetState() != MyDownLoader::DL_RUNNING; }));
    EXPECT_EQ(mdl->GetState(), MyDownLoader::DL_DONE);
    EXPECT_FALSE(engine::OffThreadWork::any()) << "the download is over";
    const auto log = ContentLog(Port());
    ASSERT_EQ(Paths(log), (std::vector<std::string>{"/n/a.txt", "/n/b.txt", "/n/c.txt", "/n/b.txt"}));
    EXPECT_EQ(log[1].fault, "404");
    // The pause is measured from the end of c, the last file of the pass, to the retry of b, and
    // not from b's own failure. The limit is 100 ms below the 5000 to leave some tolerance.
    EXPECT_GE(log[3].start - log[2].end, 4900) << "a 5 s pause between the passes";
    // The request for c follows the failed b without a pause, so one bad file does not hold up the
    // others.
    EXPECT_LT(log[2].start - log[1].end, 1000) << "no pause inside a pass";
    ExpectDownloaded({"/n/b.txt"});
}

TEST_F(ContentService, ACutOrOverlongBodyNeverReplacesTheGoodFile) {
    // The longer pause leaves a window between the second bad answer and the third request, in
    // which the old copy can be read.
    MyDownLoader::SetRetryPauseMs(3000);
    apptest::WriteFile(Dl("/d/a.txt"), "the old copy");
    MyDownLoader* mdl = Make();
    // The 60 is just the announced total. The file has 55 bytes, and the difference does not stop
    // the download from finishing.
    mdl->DoWork(Reply(10270, Base(), {"/d/a.txt"}, 60));
    // Both bad answers have been served and the download's thread has put
    // the second one away (the server's log says only that it was sent);
    // the retry is still ahead.
    const std::string part = Dl("/d/a.txt") + ".part~";
    ASSERT_TRUE(WaitUntil([&] { return ContentLog(Port()).size() >= 2 && !apptest::Exists(part); }));
    EXPECT_EQ(ReadFile(Dl("/d/a.txt")), "the old copy");
    EXPECT_EQ(mdl->GetState(), MyDownLoader::DL_RUNNING);
    ASSERT_TRUE(WaitUntil([&] { return mdl->GetState() == MyDownLoader::DL_DONE; }));
    ExpectDownloaded({"/d/a.txt"});
}

// The announced total is the server's word: a total below or above the
// bytes served still ends the progress at 100 %, never past it.
TEST_F(ContentService, TheProgressEndsAtAHundredWhateverTotalWasAnnounced) {
    const std::vector<std::string> files = {"/g/a.txt", "/g/b.txt"};
    // The two files have 29 bytes, so the announced totals are 14 and 87. Taken as a plain ratio,
    // the progress would end at about 207 % or 33 %.
    for (int announced : {Size(files) / 2, Size(files) * 3}) {
        SCOPED_TRACE(announced);
        apptest::HttpGet(Port(), "__reset");
        MyDownLoader* mdl = Make();
        mdl->DoWork(Reply(10270, Base(), files, announced));
        EXPECT_TRUE(WaitUntil([&] { return mdl->IsThreadFree() && mdl->GetState() != MyDownLoader::DL_RUNNING; }));
        ASSERT_EQ(mdl->GetState(), MyDownLoader::DL_DONE);
        EXPECT_TRUE(mdl->IsComplete());
        EXPECT_EQ(mdl->GetProgressPer(), 100.f);
    }
}

TEST_F(ContentService, AnAbortIsSeenAfterTheCurrentFile) {
    MyDownLoader* mdl = Make();
    mdl->DoWork(Reply(10270, Base(), {"/s/slow.txt", "/s/after.txt"}, 2020));
    // Bytes have arrived, so the slow file is under way and the abort falls in the middle of it.
    // An earlier abort could stop the download before its first file.
    ASSERT_TRUE(WaitUntil([&] { return mdl->GetDownloadedBytes() > 0; }));
    mdl->Abort();
    // An abort is a request first: the state changes at once, but becomes DL_ABORTED when the
    // thread has finished its current file and stopped.
    EXPECT_EQ(mdl->GetState(), MyDownLoader::DL_ABORT);
    ASSERT_TRUE(WaitUntil([&] { return mdl->IsThreadFree(); }));
    EXPECT_EQ(mdl->GetState(), MyDownLoader::DL_ABORTED);
    EXPECT_EQ(Paths(ContentLog(Port())), std::vector<std::string>{"/s/slow.txt"});
    EXPECT_EQ(ReadFile(Dl("/s/slow.txt")), kContent.at("/s/slow.txt")) << "the current file was finished";
    EXPECT_FALSE(apptest::Exists(Dl("/s/after.txt")));
    // A frame update is what applies a finished download, so this one shows that an aborted
    // download is not applied later.
    mdl->MyUpdate(1.f);
    EXPECT_EQ(mdl->GetState(), MyDownLoader::DL_ABORTED) << "nothing leaves 5";
    EXPECT_FALSE(mdl->HasNewVersionFile("/s/slow.txt")) << "an aborted download is not recorded";
}

TEST_F(ContentService, HostileNamesAreRefusedAndTheRestDownloads) {
    // The capture has to exist before DoWork, or the refusals would be logged unseen.
    engine::LogCapture logs;
    // Each refused name breaks one path rule: a step upwards, a backslash, an empty part, no
    // leading slash, a "." part, a NUL (kept by the explicit length of 6) and a bare slash.
    const std::vector<std::string> listed = {"/../evil.txt", "/h/..\\x.txt", "/h//x.txt", "h/x.txt",
                                             "/h/./x.txt", std::string("/h/a\0b", 6), "/", "/h/ok.txt"};
    MyDownLoader* mdl = Make();
    mdl->DoWork(Reply(10270, Base(), listed, 100));
    ASSERT_TRUE(WaitUntil([&] { return mdl->GetState() == MyDownLoader::DL_DONE; }));
    EXPECT_EQ(Paths(ContentLog(Port())), std::vector<std::string>{"/h/ok.txt"});
    EXPECT_TRUE(logs.contains("refused file path"));
    EXPECT_FALSE(apptest::Exists(root.Dir() + "/evil.txt"));
    Apply(mdl);
    std::vector<std::string> recorded;
    mdl->GetReloadResList(recorded);
    // The reload list returns index keys unfiltered, so this proves that the refused names were
    // not recorded at all.
    EXPECT_EQ(recorded, std::vector<std::string>{"/h/ok.txt"});
}

TEST_F(ContentService, OneDownloadPerDownloader) {
    MyDownLoader* mdl = Make();
    mdl->DoWork(Reply(10270, Base(), {"/s/slow.txt"}, 2000));
    // While running, and after 100: ignored (the reply stays its reader's).
    std::unique_ptr<CLResourceVerRes> during(Reply(10271, Base(), {"/g/a.txt"}, 6));
    std::unique_ptr<CLResourceVerRes> after(Reply(10272, Base(), {"/g/b.txt"}, 6));
    mdl->DoWork(during.get());
    // The flag is still set, which shows that the downloader did not take the reply over.
    EXPECT_TRUE(during->deleteAfterDispatch);
    ASSERT_TRUE(WaitUntil([&] { return mdl->GetState() == MyDownLoader::DL_DONE; }));
    Apply(mdl);
    mdl->DoWork(after.get());
    EXPECT_TRUE(after->deleteAfterDispatch);
    // Gives a wrongly started download time to show up in the server's log before it is compared.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(Paths(ContentLog(Port())), std::vector<std::string>{"/s/slow.txt"});
    EXPECT_EQ(mdl->GetLocalResVersionNumber(), 10270);
    ASSERT_NE(mdl->GetReply(), nullptr);
    EXPECT_EQ(mdl->GetReply()->GetVersion(), 10270);
}

TEST_F(ContentService, ABodyAboveTheCeilingFails) {
    // The ceiling applies to each file and not to the sum: 18 and 23 bytes pass under 100, while
    // the 2000 bytes of the slow file do not.
    MyDownLoader::SetMaxFileBytes(100);
    MyDownLoader* mdl = Make();
    mdl->DoWork(Reply(10270, Base(), {"/s/after.txt", "/g/b.txt"}, 40));
    // Small files pass; the slow one is above the ceiling and keeps failing.
    ASSERT_TRUE(WaitUntil([&] { return mdl->GetState() == MyDownLoader::DL_DONE; }));
    MyDownLoader* big = Make();
    apptest::HttpGet(Port(), "__reset");
    big->DoWork(Reply(10270, Base(), {"/s/slow.txt"}, 2000));
    // The log was cleared after the small files, so a second entry means that the big file failed
    // once and was asked for again.
    ASSERT_TRUE(WaitUntil([&] { return ContentLog(Port()).size() >= 2; }));
    EXPECT_EQ(big->GetState(), MyDownLoader::DL_RUNNING) << "never gives up by itself";
    EXPECT_FALSE(apptest::Exists(Dl("/s/slow.txt")));
    // This download would go on retrying, so it is stopped and its thread awaited before TearDown
    // releases it.
    big->Abort();
    ASSERT_TRUE(WaitUntil([&] { return big->IsThreadFree(); }));
}

TEST_F(ContentService, AFreshDownloaderWaitsForTheAbortedOneOnItsFolder) {
    MyDownLoader* first = Make();
    // This file is served slowly, so the first downloader is still writing when the second one is
    // started on the same folder.
    first->DoWork(Reply(10270, Base(), {"/r/one.txt"}, 11));
    ASSERT_TRUE(WaitUntil([&] { return first->GetDownloadedBytes() > 0; }));
    first->Abort();
    MyDownLoader* second = Make();
    second->DoWork(Reply(10271, Base(), {"/r/two.txt"}, 11));
    // The second downloader counts as running from DoWork on, even though it has sent no request
    // yet.
    EXPECT_EQ(second->GetState(), MyDownLoader::DL_RUNNING);
    // The frame goes on while it waits; it starts once the folder is free.
    float frames = 0;
    ASSERT_TRUE(WaitUntil([&] {
        second->MyUpdate(0.03f);
        frames += 1;
        // Both states end the wait, because the MyUpdate in this same step may already have moved
        // a finished download on to applied.
        return second->GetState() == MyDownLoader::DL_DONE || second->GetState() == MyDownLoader::DL_APPLIED;
    }));
    EXPECT_EQ(first->GetState(), MyDownLoader::DL_ABORTED);
    const auto log = ContentLog(Port());
    ASSERT_EQ(Paths(log), (std::vector<std::string>{"/r/one.txt", "/r/two.txt"}));
    EXPECT_GE(log[1].start, log[0].end) << "one writer at a time";
    // Had DoWork or MyUpdate waited for the folder itself, hardly a frame would have been counted
    // by the time the first download ended.
    EXPECT_GT(frames, 10) << "the waiting never blocked a frame";
}
