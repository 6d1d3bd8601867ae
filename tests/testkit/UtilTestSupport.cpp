/*
 * Points the engine's file lookup at a fresh folder that a test fills with tables, fixtures and
 * downloaded copies, and builds the JSON text of such tables. The constructor swaps the roots and
 * the destructor puts the saved ones back, so two of these objects must end in the reverse order
 * of their making. Files are written first and LoadStatic is called after them.
 */
#include "UtilTestSupport.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

#include "app/MyDownLoader.h"
#include "platform/FileUtils.h"
#include "static/StaticMgr.h"

namespace utiltest {

TempResourceRoot::TempResourceRoot() {
    // A writable array, because mkdtemp puts the real name over the X's.
    char pattern[] = "/tmp/util-test-XXXXXX";
    // Throws before any global is changed, so there is nothing to undo when the destructor does
    // not run.
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    engine::FileUtils& fu = engine::FileUtils::shared();
    savedRoot_ = fu.getResourceRoot();
    savedWritable_ = fu.getWritablePath();
    fu.setResourceRoot(dir_);
    fu.setWritablePath(dir_ + "/");
    MyDownLoader::SetShared(nullptr);
}

TempResourceRoot::~TempResourceRoot() {
    // Tables and downloader are dropped while the roots still point at this folder.
    StaticMgr::Shutdown();
    MyDownLoader::SetShared(nullptr);
    engine::FileUtils& fu = engine::FileUtils::shared();
    fu.setResourceRoot(savedRoot_);
    fu.setWritablePath(savedWritable_);
    // The error code keeps remove_all from throwing out of a destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void TempResourceRoot::Write(const std::string& relative, const std::string& text) const {
    std::filesystem::path p = std::filesystem::path(dir_) / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

void TempResourceRoot::CopyFixture(const std::string& fixture, const std::string& relative) const {
    std::ifstream in(std::string(TEST_FIXTURES_DIR) + "/" + fixture, std::ios::binary);
    if (!in) throw std::runtime_error("missing fixture " + fixture);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Write(relative, text);
}

void TempResourceRoot::WriteDownloaded(const std::string& relative, const std::string& text) const {
    Write("MyResource/" + relative, text);
    // The index is written anew with this one file, so after a second call it lists only the
    // second. Its key has a leading slash: "a/b.plist" is listed as "/a/b.plist".
    Write("MyResource/resource_version.plist",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          "<plist version=\"1.0\"><dict>"
          "<key>resource_version_number</key><string>2</string>"
          "<key>default_resource_version_number</key><string>10260</string>"
          "<key>file_list</key><dict><key>/" +
              relative +
              "</key><string>1</string></dict>"
              "</dict></plist>\n");
    // Made after the index is on disk, so it starts with the new one there.
    MyDownLoader::SetShared(MyDownLoader::create());
}

void TempResourceRoot::LoadStatic() const {
    StaticMgr::Shutdown();
    StaticMgr::init();
}

// Cells go in as they are, so a string brings its own quotes: columns 0 = 7 and 3 = "a" give
// [7,0,0,"a"]. Order does not matter, the first of two cells for one column wins, and no cells
// give [].
std::string Row(std::initializer_list<std::pair<int, std::string>> cells) {
    std::map<int, std::string> byCol(cells.begin(), cells.end());
    int last = byCol.empty() ? -1 : byCol.rbegin()->first;
    std::string out = "[";
    for (int c = 0; c <= last; ++c) {
        if (c > 0) out += ",";
        auto it = byCol.find(c);
        out += it == byCol.end() ? "0" : it->second;
    }
    return out + "]";
}

std::string Table(std::initializer_list<std::string> rows) {
    std::string out = "[";
    bool first = true;
    for (const std::string& r : rows) {
        if (!first) out += ",";
        out += r;
        first = false;
    }
    return out + "]";
}

}  // namespace utiltest
