#pragma once
// The resource root of a fuzz program: a fresh folder under /tmp, made the
// engine's resource root and writable path, optionally filled with the
// generated static data (tools/gen_static_data.py) and loaded, and removed
// when the program exits.
//
//   static FuzzRoot& root = FuzzRoot::Get(true);   // with the static data
//   root.Write("ui/pos.plist", text);
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "static/StaticMgr.h"

class FuzzRoot {
public:
    static FuzzRoot& Get(bool staticData) {
        static FuzzRoot* root = new FuzzRoot(staticData);
        return *root;
    }
    const std::string& Dir() const { return dir_; }
    void Write(const std::string& relative, const void* data, size_t size) const {
        const std::filesystem::path p = std::filesystem::path(dir_) / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary | std::ios::trunc).write(static_cast<const char*>(data),
                                                                     static_cast<std::streamsize>(size));
    }
    void Remove(const std::string& relative) const {
        std::error_code ec;
        std::filesystem::remove(std::filesystem::path(dir_) / relative, ec);
    }

private:
    explicit FuzzRoot(bool staticData) {
        engine::setLogSink([](const std::string&) {});
        char tmpl[] = "/tmp/fuzz-root-XXXXXX";
        if (mkdtemp(tmpl) == nullptr) abort();
        dir_ = tmpl;
        static std::string removeAtExit;
        removeAtExit = dir_;
        atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(removeAtExit, ec);
        });
        if (staticData) {
            const std::string cmd =
                std::string("python3 ") + SOURCE_ROOT_DIR + "/tools/gen_static_data.py " + dir_ + " >/dev/null";
            if (std::system(cmd.c_str()) != 0) {
                fprintf(stderr, "fuzz: %s failed\n", cmd.c_str());
                abort();
            }
        }
        engine::FileUtils& fu = engine::FileUtils::shared();
        fu.setResourceRoot(dir_);
        fu.setWritablePath(dir_ + "/");
        if (staticData) StaticMgr::init();
    }
    std::string dir_;
};
