// Arbitrary bytes as the downloader's update index
// (MyResource/resource_version.plist, written after every update): read as
// the downloader reads it at start-up (a fresh one; listed files made for
// older shipped resources are dropped), then asked what a frame asks of it:
// its version, the files to reload, and for each listed name whether it is
// new and where to read it. Nothing may crash, leak, read out of bounds or
// name a path outside the download folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzRoot.h"
#include "base/AutoreleasePool.h"
#include "app/MyDownLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzRoot& root = FuzzRoot::Get(false);
    root.Write("MyResource/resource_version.plist", data, size);
    // A listed file that is there, for the lookups that find one.
    static const char kPicture[] = "x";
    root.Write("MyResource/ui/a.png", kPicture, 1);
    MyDownLoader::SetShared(nullptr);
    MyDownLoader* mdl = MyDownLoader::create();
    MyDownLoader::SetShared(mdl);
    volatile int sink = mdl->GetLocalResVersionNumber();
    std::vector<std::string> names;
    mdl->GetReloadResList(names);
    std::string folder;
    MyDownLoader::GetMyResourceDir(folder);
    names.push_back("/ui/a.png");
    for (const std::string& key : names) {
        sink = sink + mdl->HasNewVersionFile(key);
        const std::string name = key.empty() ? key : key.substr(1);
        std::string path;
        if (mdl->GetAbsolutePath(name, path) && path.compare(0, folder.size() + 1, folder + "/") != 0) abort();
        sink = sink + static_cast<int>(MyDownLoader::ResolvePath(name).size());
    }
    MyDownLoader::SetShared(nullptr);
    engine::AutoreleasePool::shared().drain();
    return 0;
}
