/*
 * Fetches a list of resource files over HTTP on a worker thread and tells the rest of the program
 * whether a resource is read from a downloaded copy or from the package. DoWork takes the file
 * list, base URL and version out of the reply and starts the worker; ThreadRun works through a
 * queue, and FetchOne brings one file through a temporary name to its final one. The worker posts
 * its result in m_iState, and MyUpdate, polling on the main thread, then enters the files in the
 * index. State, flags and byte count cross threads under m_mutex, while the file list, base URL
 * and folder are set before the thread starts. The worker does not touch the index, so lookups
 * take no lock.
 */
#include "app/MyDownLoader.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <set>

#include <curl/curl.h>
#include <sys/stat.h>

#include "app/Main.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/OffThreadWork.h"
#include "platform/PlistValue.h"
#include "sprites/Sprite.h"
#include "zel/net/msg/CLMsgs.h"

// The extern declaration in the header gives this external linkage; a const at namespace scope
// would otherwise be private to this file.
const int g_iDefaultResourceVersion = 10260;

namespace {

// Holds one reference: the creation reference from Shared() or the one taken in SetShared().
MyDownLoader* g_sharedMdl = nullptr;
const char* const kIndexName = "/resource_version.plist";
const char* const kFileList = "file_list";
const char* const kVersionKey = "resource_version_number";
const char* const kDefaultKey = "default_resource_version_number";
// The temporary file lies beside its target, so the final rename stays within one folder and does
// not have to copy data.
const char* const kPartSuffix = ".part~";

// Settings, shared by every downloader.
std::mutex g_settingsMutex;
std::string g_defaultBaseUrl;
int g_retryPauseMs = 5000;
// Zero or a negative value switches the size check off, because pWriteCallback tests for limit >
// 0.
long long g_maxFileBytes = 64LL * 1024 * 1024;

// Folders a download thread is writing to.
std::mutex g_foldersMutex;
std::set<std::string> g_busyFolders;

// Tests and claims in one step under the lock: insert reports false when the folder is already in
// the set, so two downloaders cannot both win it.
bool ClaimFolder(const std::string& folder) {
    std::lock_guard<std::mutex> lock(g_foldersMutex);
    return g_busyFolders.insert(folder).second;
}

void FreeFolder(const std::string& folder) {
    std::lock_guard<std::mutex> lock(g_foldersMutex);
    g_busyFolders.erase(folder);
}

// Runs on the thread that calls StartThread, before the worker exists, so global libcurl setup is
// finished when the first handle is made.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The decimal text of a number-valued index entry; 0 when absent or not a
// number.
int IndexNumber(const engine::PlistValue* index, const char* key) {
    const engine::PlistValue* value = index != nullptr ? index->objectForKey(key) : nullptr;
    if (value == nullptr) return 0;
    if (value->isNumber()) return value->asInt();
    const std::string text = value->asString();
    // Nine digits at most keep the value within a 32-bit int (999999999), and the digit test
    // leaves std::stoi nothing to throw on. "10260" gives 10260; "-5", "1.2" and an empty text
    // give 0.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) {
        engine::log("MyDownLoader : %s \"%s\" is not a number", key, text.c_str());
        return 0;
    }
    return std::stoi(text);
}

// One file's transfer, as the write callback sees it.
struct Transfer {
    // Opened and closed by FetchOne; the callback just writes to it.
    FILE* file = nullptr;
    CURL* curl = nullptr;
    long long written = 0;
    // Copied from the settings when the file starts, so a changed limit applies from the next file
    // on.
    long long limit = 0;
    // Set before the callback refuses a chunk, so FetchOne can log an oversized body apart from
    // other write errors.
    bool tooLong = false;
};

// The Content-Length the server announced; -1 when none (or unreadable).
long long AnnouncedLength(CURL* curl) {
    struct curl_header* h = nullptr;
    // Request -1 selects the last response of the transfer, and index 0 the first header of that
    // name.
    if (curl_easy_header(curl, "Content-Length", 0, CURLH_HEADER, -1, &h) != CURLHE_OK || h == nullptr) {
        return -1;
    }
    const char* v = h->value;
    if (v == nullptr || *v < '0' || *v > '9') return -1;
    long long n = 0;
    for (; *v >= '0' && *v <= '9'; ++v) {
        n = n * 10 + (*v - '0');
        // The cap is tested after each digit, so n is at most 2^50 before the next multiplication
        // by ten and cannot overflow 64 bits.
        if (n > (1LL << 50)) return -1;
    }
    return n;
}

// Adapts libcurl's integer progress signature to DownProgresss, which takes doubles; the upload
// counts are dropped.
int XferInfo(void* self, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    return MyDownLoader::DownProgresss(self, static_cast<double>(total), static_cast<double>(now), 0, 0);
}

}  // namespace

// ---- singleton and settings ------------------------------------------------------

MyDownLoader* MyDownLoader::create() { return engine::createObject<MyDownLoader>(); }

MyDownLoader* MyDownLoader::Shared() {
    // A failed init leaves the global null, so the next call tries again.
    if (!g_sharedMdl) {
        MyDownLoader* mdl = new MyDownLoader();
        if (!mdl->init()) {
            delete mdl;
            return nullptr;
        }
        g_sharedMdl = mdl;  // holds the creation reference
    }
    return g_sharedMdl;
}

void MyDownLoader::SetShared(MyDownLoader* mdl) {
    if (mdl == g_sharedMdl) return;
    if (mdl) mdl->retain();
    MyDownLoader* old = g_sharedMdl;
    // The new downloader is retained and in place before the old one is released, so anything run
    // by the old one's destruction already finds the new one through Shared().
    g_sharedMdl = mdl;
    if (old) old->release();
}

void MyDownLoader::SetDefaultBaseUrl(const std::string& url) {
    std::lock_guard<std::mutex> lock(g_settingsMutex);
    g_defaultBaseUrl = url;
}

std::string MyDownLoader::GetDefaultBaseUrl() {
    std::lock_guard<std::mutex> lock(g_settingsMutex);
    return g_defaultBaseUrl;
}

void MyDownLoader::SetRetryPauseMs(int ms) {
    std::lock_guard<std::mutex> lock(g_settingsMutex);
    // A pause of 0 still goes through WaitPause, whose condition is checked even without sleeping,
    // so an abort is noticed between passes.
    g_retryPauseMs = ms < 0 ? 0 : ms;
}

void MyDownLoader::SetMaxFileBytes(long long bytes) {
    std::lock_guard<std::mutex> lock(g_settingsMutex);
    g_maxFileBytes = bytes;
}

// ---- life cycle ------------------------------------------------------------------

MyDownLoader::MyDownLoader() = default;

MyDownLoader::~MyDownLoader() {
    // Keeps Shared() from handing out a destroyed object.
    if (g_sharedMdl == this) g_sharedMdl = nullptr;
    if (m_thread.joinable()) {
        // Only at program end or in tests: Main keeps an aborted downloader
        // until its thread has ended. Cut the current transfer short.
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // m_bQuit makes DownProgresss return 1, which stops libcurl in mid-file; DL_ABORT on
            // its own takes effect between files or during a pause.
            m_bQuit = true;
            if (m_iState == DL_RUNNING) m_iState = DL_ABORT;
        }
        m_wake.notify_all();
        // The join must happen outside the lock, since ThreadRun takes m_mutex to post its result.
        // The members it uses are freed after this point.
        m_thread.join();
    }
    if (index_) index_->release();
    delete m_pReply;
}

bool MyDownLoader::init() {
    InitInfo();
    return true;
}

// ---- folder and index ------------------------------------------------------------

void MyDownLoader::GetMyResourceDir(std::string& out) {
    std::string writable = engine::FileUtils::shared().getWritablePath();
    const std::string docs = "/Documents/";
    // A writable path ending in "/Documents/" keeps its front part: "/x/Documents/" becomes
    // "/x/Library/Caches/MyResource". Another path, say "/data/files/", becomes
    // "/data/files/MyResource". An empty path yields a relative name, which InitInfo and DoWork
    // detect with isAbsolutePath.
    if (writable.size() >= docs.size() && writable.compare(writable.size() - docs.size(), docs.size(), docs) == 0) {
        out += writable.substr(0, writable.size() - std::string("Documents/").size()) + "Library/Caches/MyResource";
        return;
    }
    out += writable + "MyResource";
}

bool MyDownLoader::IsSafeFilePath(const std::string& path) {
    if (path.size() < 2 || path[0] != '/') return false;
    // A NUL would cut the path short once it is passed on as a C string, and a backslash separates
    // folders on some systems.
    if (path.find('\0') != std::string::npos || path.find('\\') != std::string::npos) return false;
    size_t start = 1;
    // The test is <= so that a trailing slash is caught: for "/a/" start reaches 3, equal to the
    // size, and yields an empty last segment. "/a/b.js" gives "a" and "b.js" and passes.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

void MyDownLoader::CheckDir(const std::string& path) {
    // The last segment is taken as a file name and is not created. The recursion climbs to the
    // nearest existing folder, then creates the missing ones on the way back down: for
    // "/a/b/c.txt" first "/a", then "/a/b".
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0) return;  // an empty parent counts as existing
    const std::string parent = path.substr(0, slash);
    struct stat st;
    if (::stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return;
    CheckDir(parent);
    // EEXIST counts as success because another thread may create the folder between stat and
    // mkdir. A failure is just logged here; in FetchOne it shows up when the file cannot be
    // opened.
    if (::mkdir(parent.c_str(), 0755) == 0 || errno == EEXIST) {
        engine::log("mkdir %s OK", parent.c_str());
    } else {
        engine::log("mkdir %s ERR", parent.c_str());
    }
}

void MyDownLoader::InitInfo() {
    folder_.clear();
    GetMyResourceDir(folder_);
    const std::string path = folder_ + kIndexName;
    engine::FileUtils& fu = engine::FileUtils::shared();
    engine::PlistValue* index = nullptr;
    // Without a writable path there is no folder to keep downloads in: the
    // index lives in memory only and nothing is written.
    const bool writable = engine::FileUtils::isAbsolutePath(folder_);
    if (!writable) engine::log("MyDownLoader : no writable path, downloads are not kept");
    if (writable) CheckDir(path);
    if (writable && fu.isFileExist(path)) {
        index = engine::PlistValue::dictionaryWithContentsOfFile(path);
        engine::PlistValue* list = index->objectForKey(kFileList);
        if (list == nullptr || !list->isDictionary()) {
            // An index without a usable list gets an empty one, so the code below can walk it
            // without further checks.
            index->setObject(kFileList, engine::PlistValue::createDictionary());
            list = index->objectForKey(kFileList);
        }
        // A missing or unreadable number reads as 0 and so counts as older. An index made for
        // 10250 is dropped by a client shipping 10260; one made for 10260 is kept.
        if (IndexNumber(index, kDefaultKey) < g_iDefaultResourceVersion) {
            // The client now ships newer resources than these downloads were
            // made for: drop them. The index says so at once, so the client
            // never claims a version whose files are gone.
            for (const std::string& key : list->allKeys()) {
                // The keys come from a file on disk, and one containing ".." would delete
                // something outside the folder. A refused key still leaves the index, since the
                // whole list is replaced below.
                if (!IsSafeFilePath(key)) {
                    engine::log("MyDownLoader : refused listed path \"%s\"", key.c_str());
                    continue;
                }
                fu.removeFile(folder_ + key);
            }
            fu.removeFile(path);
            index->setObject(kFileList, engine::PlistValue::createDictionary());
            index->setString(kVersionKey, std::to_string(g_iDefaultResourceVersion));
            index->setString(kDefaultKey, std::to_string(g_iDefaultResourceVersion));
            index->writeToFile(path);
            // setObject has replaced the dictionary that list pointed to, so it must be looked up
            // again before the loop below.
            list = index->objectForKey(kFileList);
        }
        for (const auto& entry : list->entries()) {
            engine::log("file: %s%s", folder_.c_str(), entry.first.c_str());
        }
    } else {
        index = engine::PlistValue::createDictionary();
        index->setString(kVersionKey, std::to_string(g_iDefaultResourceVersion));
        index->setString(kDefaultKey, std::to_string(g_iDefaultResourceVersion));
        index->setObject(kFileList, engine::PlistValue::createDictionary());
        if (writable) index->writeToFile(path);
    }
    // The new index is retained before the old one is released, since InitInfo may run again on
    // the same object. The destructor gives this reference back.
    index->retain();
    if (index_) index_->release();
    index_ = index;
}

bool MyDownLoader::HasNewVersionFile(const std::string& key) const {
    if (!index_) return false;
    const engine::PlistValue* list = index_->objectForKey(kFileList);
    // Presence of the key decides; neither its version value nor the disk is consulted.
    return list && list->isDictionary() && list->objectForKey(key) != nullptr;
}

bool MyDownLoader::GetAbsolutePath(const std::string& name, std::string& out) const {
    // The index is asked first, so a name that is simply not listed returns quietly and just
    // listed but unacceptable names are logged.
    if (!HasNewVersionFile("/" + name)) return false;
    std::string path;
    // The path is built in a local string, which keeps out unchanged when the join is refused.
    if (!IsSafeFilePath("/" + name) || !engine::FileUtils::joinUnder(folder_, name, path)) {
        engine::log("MyDownLoader : refused file name \"%s\"", name.c_str());
        return false;
    }
    out += path;
    return true;
}

std::string MyDownLoader::ResolvePath(const std::string& name) {
    engine::FileUtils& fu = engine::FileUtils::shared();
    std::string full;
    MyDownLoader* mdl = Shared();
    if (mdl != nullptr && mdl->GetAbsolutePath(name, full)) {
        if (fu.isFileExist(full)) return full;
        // Listed in the update index but gone from the download folder: the
        // packaged copy is better than nothing.
        engine::log("MyDownLoader : downloaded %s is missing, using the packaged file", full.c_str());
    }
    return fu.fullPathForFilename(name);
}

engine::Sprite* MyDownLoader::CreateMdlSprite(const std::string& name) const {
    std::string full;
    if (GetAbsolutePath(name, full)) return engine::Sprite::create(full);
    return engine::Sprite::create(name);
}

void MyDownLoader::GetReloadResList(std::vector<std::string>& out) const {
    const engine::PlistValue* list = index_ ? index_->objectForKey(kFileList) : nullptr;
    if (list == nullptr) return;
    for (const auto& entry : list->entries()) out.push_back(entry.first);
}

int MyDownLoader::GetLocalResVersionNumber() const { return IndexNumber(index_, kVersionKey); }

// ---- the download ------------------------------------------------------------------

int MyDownLoader::GetState() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_iState;
}

void MyDownLoader::SetState(int state) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_iState = state;
}

bool MyDownLoader::IsThreadFree() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bThreadFree;
}

double MyDownLoader::GetDownloadedBytes() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_fDownloaded;
}

void MyDownLoader::DoWork(CLResourceVerRes* reply) {
    if (reply == nullptr) return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Returning here leaves the reply's delete flag untouched, so ownership stays with the
        // caller.
        if (m_iState != DL_IDLE || !m_bThreadFree) return;
    }
    if (!engine::FileUtils::isAbsolutePath(folder_)) {
        engine::log("MyDownLoader : no download folder, the update is not fetched");
        SetState(DL_FAILED);  // MyUpdate lets the login go on
        return;
    }
    delete m_pReply;
    // From here on this object owns the reply and deletes it in the destructor.
    reply->deleteAfterDispatch = false;
    m_pReply = reply;
    m_sBaseUrl = reply->GetBaseUrl().empty() ? GetDefaultBaseUrl() : reply->GetBaseUrl();
    m_iVersion = reply->GetVersion();
    m_iBytes = reply->GetBytes();
    m_vFiles.clear();
    CLResourceFileListElement* const* files = reply->GetPFileList();
    for (int i = 0; files != nullptr && i < reply->GetFileListLen(); ++i) {
        if (files[i] == nullptr) continue;
        const std::string& path = files[i]->GetFilePath();
        // A refused path is skipped without failing the update. If no path remains, the worker
        // finds an empty queue and ends as DL_DONE at once, so the new version is still recorded.
        if (!IsSafeFilePath(path)) {
            engine::log("MyDownLoader : refused file path \"%s\"", path.c_str());
            continue;
        }
        m_vFiles.push_back(path);
    }
    engine::log("MyDownLoader : %d files to download from %s", static_cast<int>(m_vFiles.size()),
                m_sBaseUrl.c_str());
    // Time zero for the speed estimate in GetDlRemainSec.
    m_fWorkStart = m_fElapsed;
    // Must come before StartThread: ThreadRun gives up at once when it finds any state other than
    // DL_RUNNING.
    SetState(DL_RUNNING);
    // An aborted download may still be writing to this folder: start once it
    // has ended (MyUpdate looks again).
    m_bStartPending = !StartThread();
    if (m_bStartPending) engine::log("MyDownLoader : waiting for the previous download to end");
}

bool MyDownLoader::StartThread() {
    // A false return has changed nothing, so MyUpdate can simply call again on a later frame.
    if (!ClaimFolder(folder_)) return false;
    InitCurlOnce();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Cleared before the thread is created; otherwise an Abort arriving in between would
        // conclude that no thread runs and report DL_ABORTED too early.
        m_bThreadFree = false;
    }
    // Assigning to a std::thread that is still joinable terminates the program, so a finished one
    // has to be joined first.
    if (m_thread.joinable()) m_thread.join();  // an ended thread
    m_thread = std::thread(&MyDownLoader::ThreadFunc, this);
    return true;
}

void MyDownLoader::Abort() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Finished states stay as they are. With a worker running the state remains DL_ABORT until
    // ThreadRun posts DL_ABORTED; without one, the block below settles it immediately.
    if (m_iState == DL_IDLE || m_iState == DL_RUNNING) m_iState = DL_ABORT;
    if (m_iState == DL_ABORT && m_bThreadFree) {
        // No thread runs (none started, or still waiting for the folder).
        m_iState = DL_ABORTED;
        m_bStartPending = false;
    }
    // Ends a retry pause at once instead of letting it run out.
    m_wake.notify_all();
}

void MyDownLoader::ThreadFunc(MyDownLoader* self) { self->ThreadRun(); }

// Returns true when the pause ran its full time and false when it was cut short by an abort or by
// destruction. The setting is copied first, so the two mutexes are not held together.
bool MyDownLoader::WaitPause() {
    int pauseMs;
    {
        std::lock_guard<std::mutex> lock(g_settingsMutex);
        pauseMs = g_retryPauseMs;
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    // The condition is checked before sleeping as well, so a notification sent before the wait
    // began is not lost.
    return !m_wake.wait_for(lock, std::chrono::milliseconds(pauseMs),
                            [this] { return m_bQuit || m_iState == DL_ABORT; });
}

void MyDownLoader::ThreadRun() {
    // The transfers and the pauses take real time: the hosts' frames keep
    // to it meanwhile.
    engine::OffThreadWork busy;
    int result = DL_FAILED;
    CURL* curl = nullptr;
    if (GetState() != DL_RUNNING) {
        // Abort may have been called between StartThread and this point.
        result = GetState() == DL_ABORT ? DL_ABORTED : GetState();
    } else if ((curl = curl_easy_init()) == nullptr) {
        engine::log("MyDownLoader : no transfer handle, nothing downloaded");
        result = DL_FAILED;
    } else {
        // Works on a copy, because MyUpdate needs the complete m_vFiles for the index afterwards.
        std::deque<std::string> queue(m_vFiles.begin(), m_vFiles.end());
        size_t passSize = queue.size();
        size_t counter = 0;
        for (;;) {
            if (queue.empty()) {
                result = DL_DONE;
                break;
            }
            // A pass ends after passSize attempts. With 5 files of which 2 fail, the counter
            // reaches 5, the thread pauses, and the next pass has passSize 2 and counts from 0.
            // The empty-queue test comes first, so a fully successful pass ends without a pause.
            if (counter > 0 && passSize > 0 && counter % passSize == 0) {
                if (!WaitPause()) {
                    result = DL_ABORTED;
                    break;
                }
                passSize = queue.size();
                counter = 0;
            }
            const std::string path = queue.front();
            queue.pop_front();
            if (FetchOne(curl, path)) {
                engine::log("DownLoad Success");
            } else {
                queue.push_back(path);
            }
            ++counter;
            // Checked after the last file too: an abort seen here wins over DL_DONE even if the
            // queue is now empty, and the update is not entered in the index.
            if (GetState() == DL_ABORT) {
                result = DL_ABORTED;
                break;
            }
        }
        curl_easy_cleanup(curl);
    }
    // Releases the folder on each way out of the branches above, so a downloader waiting for it
    // can start.
    FreeFolder(folder_);
    std::lock_guard<std::mutex> lock(m_mutex);
    // State and flag change under one lock, so another thread cannot see the final state while the
    // worker still counts as running.
    m_iState = result;
    m_bThreadFree = true;
}

size_t MyDownLoader::pWriteCallback(char* data, size_t size, size_t count, void* file) {
    Transfer* t = static_cast<Transfer*>(file);
    const size_t n = size * count;
    // The chunk is tested before it is written: with a limit of 100 and 90 bytes written, a chunk
    // of 20 is refused whole.
    if (t->limit > 0 && t->written + static_cast<long long>(n) > t->limit) {
        t->tooLong = true;
        return 0;  // fails the transfer
    }
    // libcurl is told to ignore Content-Length, so an overlong body has to be caught here. Without
    // an announced length (-1) this test is skipped.
    const long long announced = AnnouncedLength(t->curl);
    if (announced >= 0 && t->written + static_cast<long long>(n) > announced) {
        t->tooLong = true;
        return 0;
    }
    // A short write, as on a full disk, returns less than n, which libcurl treats as an error.
    const size_t put = std::fwrite(data, 1, n, t->file);
    t->written += static_cast<long long>(put);
    return put;
}

int MyDownLoader::DownProgresss(void* self, double total, double now, double, double) {
    MyDownLoader* mdl = static_cast<MyDownLoader*>(self);
    if (now < 0 || total == 0) return 0;
    std::lock_guard<std::mutex> lock(mdl->m_mutex);
    // libcurl reports a running total per file, so just the growth is added: reports of 1000 and
    // then 2500 add 1000 and 1500.
    mdl->m_fDownloaded += now - mdl->m_fLastSeen;
    mdl->m_fLastSeen = now;
    // A nonzero return makes libcurl abort the transfer.
    return mdl->m_bQuit ? 1 : 0;
}

namespace {

// The progress of the current file: with the body read to the end of the
// connection, libcurl reports no total; the announced length stands in.
struct ProgressCtx {
    MyDownLoader* mdl;
    CURL* curl;
};

int XferInfoWithLength(void* p, curl_off_t total, curl_off_t now, curl_off_t ut, curl_off_t un) {
    ProgressCtx* ctx = static_cast<ProgressCtx*>(p);
    if (total <= 0 && now > 0) {
        const long long announced = AnnouncedLength(ctx->curl);
        // With no announced length the current count serves as the total; a total of 0 would make
        // DownProgresss ignore the report.
        total = announced > 0 ? static_cast<curl_off_t>(announced) : now;
    }
    return XferInfo(ctx->mdl, total, now, ut, un);
}

}  // namespace

bool MyDownLoader::FetchOne(void* handle, const std::string& filePath) {
    CURL* curl = static_cast<CURL*>(handle);
    // The listed path starts with "/", so it is appended to the base address without a separator.
    const std::string url = m_sBaseUrl + filePath;
    const std::string local = folder_ + filePath;
    const std::string part = local + kPartSuffix;
    CheckDir(local);
    Transfer t;
    t.curl = curl;
    {
        std::lock_guard<std::mutex> lock(g_settingsMutex);
        t.limit = g_maxFileBytes;
    }
    t.file = std::fopen(part.c_str(), "wb");
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The last file's final count must go before this one reports, or the first growth would
        // be computed against it and could be negative.
        m_fLastSeen = 0;
    }
    if (t.file == nullptr) {
        engine::log("MyDownLoader : cannot write %s", part.c_str());
        return false;
    }
    ProgressCtx ctx{this, curl};
    // Asks the server to close the connection after the body, since that close marks the end of
    // the body here.
    struct curl_slist* headers = curl_slist_append(nullptr, "Connection: close");
    // Clears the options left from the previous file while the handle keeps its caches.
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Stops libcurl from using signals for timeouts, which do not mix with threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 0L);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // The body is read to the end of the connection and checked against the
    // announced length here, so a longer or a cut body fails alike.
    curl_easy_setopt(curl, CURLOPT_IGNORE_CONTENT_LENGTH, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &MyDownLoader::pWriteCallback);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    // Limits the whole transfer to 100 seconds, of which connecting may take 10.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 100L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
    // Progress reports are off by default; without this neither the byte count nor the early stop
    // on destruction would work.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &XferInfoWithLength);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &ctx);
    CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // Read while the handle still holds this response; the next reset or transfer discards it.
    const long long announced = AnnouncedLength(curl);
    curl_slist_free_all(headers);
    // fclose flushes buffered data and can fail doing so, so its result counts towards success.
    const bool closed = std::fclose(t.file) == 0;
    // Redirects are not followed, so a 3xx status fails here like other statuses besides 200. A
    // body of 4200 bytes with 5000 announced fails on the length comparison, while an unannounced
    // length is accepted.
    bool ok = code == CURLE_OK && status == 200 && closed && !t.tooLong &&
              (announced < 0 || announced == t.written);
    if (!ok) {
        {
            // The attempt's bytes leave the count: the retry counts the file
            // again, and the progress stays within the announced total.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_fDownloaded -= m_fLastSeen;
            m_fLastSeen = 0;
        }
        engine::log("CODE: %d", static_cast<int>(code));
        engine::log("MyDownLoader : %s failed (status %ld, %lld of %lld bytes%s)", filePath.c_str(), status,
                    t.written, announced, t.tooLong ? ", too long" : "");
        std::remove(part.c_str());
        return false;
    }
    // On POSIX systems the rename replaces an old copy in one step, so a reader finds either the
    // old or the new file. A failure sends the path back to the queue.
    if (std::rename(part.c_str(), local.c_str()) != 0) {
        engine::log("MyDownLoader : cannot put %s in place", local.c_str());
        std::remove(part.c_str());
        return false;
    }
    return true;
}

void MyDownLoader::MyUpdate(float dt) {
    m_fElapsed += dt;
    // Tried on each frame, ahead of the half-second gate below, so a waiting download starts soon
    // after the folder is free. An abort during the wait drops the request.
    if (m_bStartPending) {
        if (GetState() == DL_RUNNING) {
            m_bStartPending = !StartThread();
        } else {
            m_bStartPending = false;
        }
    }
    if (m_fElapsed <= m_fNextCheck) return;
    m_fNextCheck = m_fElapsed + 0.5f;
    const int state = GetState();
    if (state == DL_FAILED && !m_bFailReported) {
        // Nothing was fetched: the index stays as it is and the login goes
        // on with the resources at hand.
        m_bFailReported = true;
        if (g_pMain != nullptr) g_pMain->DoReplaceLoadRes(false);
        return;
    }
    if (state != DL_DONE) return;
    // Leaving DL_DONE first ensures that the finished download is applied once.
    SetState(DL_APPLIED);
    if (index_ == nullptr) return;
    engine::PlistValue* list = index_->objectForKey(kFileList);
    if (list == nullptr || !list->isDictionary()) {
        index_->setObject(kFileList, engine::PlistValue::createDictionary());
        list = index_->objectForKey(kFileList);
    }
    const std::string version = std::to_string(m_iVersion);
    // Adds new paths and overwrites the version of those already listed; entries from earlier
    // updates stay.
    for (const std::string& path : m_vFiles) list->setString(path, version);
    index_->setString(kVersionKey, version);
    // Memory and disk are both updated before Main is called, because the reload finds the new
    // copies through this index.
    index_->writeToFile(folder_ + kIndexName);
    if (g_pMain != nullptr) g_pMain->DoReplaceLoadRes(true);
}

float MyDownLoader::GetProgressPer() const {
    if (IsComplete()) return 100.f;
    // Without an announced total there is nothing to divide by, so the display stays at 0 until
    // the download completes.
    if (m_iBytes <= 0) return 0.f;
    const double per = GetDownloadedBytes() * 100.0 / m_iBytes;
    return static_cast<float>(std::min(100.0, std::max(0.0, per)));
}

bool MyDownLoader::IsComplete() const {
    const int state = GetState();
    return state == DL_DONE || state == DL_APPLIED;
}

float MyDownLoader::GetDlRemainSec() const {
    const double d = GetDownloadedBytes();
    const double t = static_cast<double>(m_fElapsed) - m_fWorkStart;
    // Remaining bytes divided by the average speed since DoWork: with 250 of 1000 bytes after 5
    // seconds the speed is 50 per second, leaving 15 seconds. The test above avoids dividing by
    // zero at the start.
    if (d > 0 && t > 0.01) return static_cast<float>((m_iBytes - d) / (d / t));
    return -1.f;
}
