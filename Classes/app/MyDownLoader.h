#pragma once
// MyDownLoader: the resource update downloader. Downloaded files lie in the
// download folder (the writable path followed by "MyResource") under their
// path relative to the resource root, and are listed in the update index
// "resource_version.plist" of that folder: its "file_list" dictionary has
// one key "/" + relative path per downloaded file, valued with the decimal
// version that brought it.
//
// Everything that opens a data file, a property list or a picture asks the
// current downloader first whether a downloaded copy exists.
//
// A download (DoWork, with the files of a resource-version reply) runs on a
// thread of its own over libcurl: the files in order, each failed one put
// back at the end of the queue, a pause between passes, until all are there
// or the download is aborted (Abort, seen between files). Every file goes to
// a temporary name first and replaces the old copy only after a complete
// transfer with status 200. MyUpdate (main thread, every frame) records a
// finished download in the index every 0.5 s and lets Main reload what
// changed and log in.
//
// States (GetState): 0 idle, 1 running, 2 abort asked, 3 all files there,
// 4 failed (no transfer handle: nothing was fetched, the index is left as it
// is and the login goes on), 5 aborted, 100 applied. A downloader does one
// download; Main puts a fresh one in place on every relogin. Only one
// download thread writes to a folder at a time: a downloader whose folder is
// still written by an aborted one waits (without blocking) until it is free.
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/Ref.h"

namespace engine {
class PlistValue;
class Sprite;
}  // namespace engine
class CLResourceVerRes;

// The resource version the client ships with.
extern const int g_iDefaultResourceVersion;

class MyDownLoader : public engine::Ref {
public:
    enum {
        DL_IDLE = 0,
        DL_RUNNING = 1,
        DL_ABORT = 2,
        DL_DONE = 3,
        DL_FAILED = 4,
        DL_ABORTED = 5,
        DL_APPLIED = 100,
    };

    static MyDownLoader* create();

    // The downloader in use: the one last given to SetShared, else one made
    // on first use (reading the index of the current writable path).
    static MyDownLoader* Shared();
    // Puts a downloader in use (retained; the previous one is released).
    // Null drops the current one, so the next Shared() makes a fresh one.
    static void SetShared(MyDownLoader* mdl);

    // ---- settings ---------------------------------------------------------
    // The content server's base address, used when a reply names none.
    static void SetDefaultBaseUrl(const std::string& url);
    static std::string GetDefaultBaseUrl();
    // The pause between two passes over the failed files (5000 ms).
    static void SetRetryPauseMs(int ms);
    // The largest file accepted (bytes); a longer body fails.
    static void SetMaxFileBytes(long long bytes);

    MyDownLoader();
    ~MyDownLoader() override;
    virtual bool init();

    // (Re)reads the update index from the download folder; creates it
    // (10260 / 10260, no files) when absent, and drops the listed files when
    // they were made for older shipped resources.
    void InitInfo();

    // True when "file_list" holds the key (e.g. "/static_data/StaticGoods.js").
    bool HasNewVersionFile(const std::string& key) const;

    // When the index lists "/" + name: appends folder + "/" + name to out and
    // returns true. Otherwise (or for a name that would leave the folder)
    // returns false and leaves out unchanged.
    bool GetAbsolutePath(const std::string& name, std::string& out) const;

    // Where to read a resource file: the downloaded copy when the update
    // index lists it and it is there, else the packaged file's full path.
    // A listed copy that is gone from the download folder is logged and the
    // packaged file used instead.
    static std::string ResolvePath(const std::string& name);

    // A sprite of a picture: the downloaded copy when listed, else the
    // packaged picture.
    engine::Sprite* CreateMdlSprite(const std::string& name) const;
    // Appends every key of "file_list" ("/" + relative path), in index order.
    void GetReloadResList(std::vector<std::string>& out) const;

    // Appends the download folder (no trailing "/") to out.
    static void GetMyResourceDir(std::string& out);
    const std::string& GetFolder() const { return folder_; }
    // Creates the missing folders above a file path (0755).
    static void CheckDir(const std::string& path);
    // Whether a listed path is "/" followed by a plain relative path: no
    // empty or ".." segment, no backslash, no NUL.
    static bool IsSafeFilePath(const std::string& path);

    // The decimal value of the index's "resource_version_number"; 0 when
    // missing or not a number.
    int GetLocalResVersionNumber() const;

    // Starts downloading the files of a resource-version reply (kept: its
    // delete-after-dispatch flag is cleared). Ignored unless idle.
    void DoWork(CLResourceVerRes* reply);
    // Asks a running download to stop after the current file.
    void Abort();
    // Main thread, every frame: applies a finished download (every 0.5 s).
    virtual void MyUpdate(float dt);

    // Estimated seconds left, -1 while unknown.
    float GetDlRemainSec() const;
    // Bytes downloaded as a percentage of the announced total, within 0 to
    // 100; 100 once every file is there (an announced total that differs
    // from what was served neither passes nor falls short of it).
    float GetProgressPer() const;
    // Every file of the update is there (DL_DONE or DL_APPLIED).
    bool IsComplete() const;
    int GetState() const;
    // True while no download thread of this downloader runs.
    bool IsThreadFree() const;
    // Downloaded bytes so far: the files fetched whole and the one under way
    // (a failed attempt's bytes are taken back, its retry counts afresh).
    double GetDownloadedBytes() const;
    const CLResourceVerRes* GetReply() const { return m_pReply; }

    // libcurl callbacks (download thread).
    static size_t pWriteCallback(char* data, size_t size, size_t count, void* file);
    static int DownProgresss(void* self, double total, double now, double uploadTotal, double uploadNow);
    static void ThreadFunc(MyDownLoader* self);

private:
    void ThreadRun();
    bool StartThread();
    bool WaitPause();
    bool FetchOne(void* curl, const std::string& filePath);
    void SetState(int state);

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    int m_iState = DL_IDLE;
    std::thread m_thread;
    bool m_bThreadFree = true;
    bool m_bStartPending = false;
    bool m_bFailReported = false;
    bool m_bQuit = false;  // destruction: cut the transfer short
    double m_fDownloaded = 0;

    engine::PlistValue* index_ = nullptr;  // one reference held
    std::string folder_;

    CLResourceVerRes* m_pReply = nullptr;  // owned
    std::string m_sBaseUrl;                 // written before the thread starts
    std::vector<std::string> m_vFiles;      // the reply's safe file paths
    int m_iVersion = 0;
    int m_iBytes = 0;

    float m_fNextCheck = 0;
    float m_fElapsed = 0;
    float m_fWorkStart = 0;
    // Progress of the current file last seen by DownProgresss (download
    // thread, under the mutex). Kept per downloader rather than in one
    // global: a relogin replaces the downloader while the old one's thread
    // may still report.
    double m_fLastSeen = 0;
};
