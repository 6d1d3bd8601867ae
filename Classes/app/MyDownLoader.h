#pragma once
// MyDownLoader: the resource update downloader. Downloaded files lie in the
// download folder (the writable path followed by "MyResource") under their
// path relative to the resource root, and are listed in the update index
// "resource_version.plist" of that folder: its "file_list" dictionary has
// one key "/" + relative path per downloaded file.
//
// Everything that opens a data file, a property list or a picture asks the
// current downloader first whether a downloaded copy exists.
//
// This form holds the index lookups; the download itself is added by the
// update work.
#include <string>

#include "base/Ref.h"

namespace engine {
class PlistValue;
}
class CLResourceVerRes;

class MyDownLoader : public engine::Ref {
public:
    static MyDownLoader* create();

    // The downloader in use: the one last given to SetShared, else one made
    // on first use (reading the index of the current writable path).
    static MyDownLoader* Shared();
    // Puts a downloader in use (retained; the previous one is released).
    // Null drops the current one, so the next Shared() makes a fresh one.
    static void SetShared(MyDownLoader* mdl);

    MyDownLoader();
    ~MyDownLoader() override;
    bool init();

    // (Re)reads the update index from the download folder. A missing or
    // malformed index means no downloaded files.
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

    // Appends the download folder (no trailing "/") to out.
    static void GetMyResourceDir(std::string& out);

    // The decimal value of the index's "resource_version_number"; 0 when
    // missing or not a number.
    int GetLocalResVersionNumber() const;
    // Takes the file list of a resource-version reply to download. This
    // form keeps the base address and the number of files only.
    void DoWork(CLResourceVerRes* reply);
    int GetWorkCount() const { return m_iWork; }
    const std::string& GetWorkBaseUrl() const { return m_sWorkBaseUrl; }
    int GetWorkFileCount() const { return m_iWorkFiles; }

private:
    engine::PlistValue* index_ = nullptr;  // one reference held
    std::string folder_;
    int m_iWork = 0;
    std::string m_sWorkBaseUrl;
    int m_iWorkFiles = 0;
};
