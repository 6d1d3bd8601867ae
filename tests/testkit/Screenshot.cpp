/*
 * Works out a file path that belongs to the running test and has the engine write the scene, or
 * one node, to it. Both Screenshot overloads write the node tree first, so the tree does not
 * depend on pictures being on, and then stop at an empty path. A picture that cannot be written
 * fails the test but lets it run on.
 */
#include "Screenshot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "NodeTree.h"
#include "render/RenderTexture.h"

namespace testkit {
namespace {

// Works byte by byte, so a Chinese character of three UTF-8 bytes becomes three underscores, and
// "a/b" becomes "a_b" instead of a subfolder.
std::string Clean(const std::string& name) {
    std::string out;
    for (char c : name) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '_' || c == '.';
        out += keep ? c : '_';
    }
    // Keeps a name from being empty, hidden or a step up the tree: ".." becomes "_..".
    if (out.empty() || out[0] == '.') out = "_" + out;
    return out;
}

}  // namespace

engine::Color4B ScreenshotBackground() { return engine::Color4B(96, 104, 112, 255); }

std::string ScreenshotDir() {
    const char* dir = std::getenv("SCREENSHOT_DIR");
    return dir != nullptr ? dir : "";
}

std::string TestFilePath(const std::string& dir, const std::string& name, const char* extension) {
    if (dir.empty()) return std::string();
    std::string test = "test";
    // Outside a running test this is null and the folder stays "test".
    if (const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info())
        test = Clean(std::string(info->test_suite_name()) + "." + info->name());
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(dir) / test;
    // With the error code this does not throw; a folder that could not be made shows up when the
    // file is written.
    std::filesystem::create_directories(folder, ec);
    return (folder / (Clean(name) + extension)).string();
}

namespace {

// <folder>/<Suite>.<Test>/<name>.png; empty when off.
std::string ShotPath(const std::string& name) { return TestFilePath(ScreenshotDir(), name, ".png"); }

}  // namespace

bool Screenshot(const std::string& name) {
    WriteNodeTree(name);
    const std::string path = ShotPath(name);
    if (path.empty()) return false;
    const bool ok = engine::saveScreenshot(path, ScreenshotBackground());
    EXPECT_TRUE(ok) << "screenshot " << path << " not written";
    return ok;
}

bool Screenshot(engine::Node* node, const std::string& name) {
    WriteNodeTree(name, node);
    const std::string path = ShotPath(name);
    if (path.empty()) return false;
    const bool ok = engine::saveNodeShot(node, path, ScreenshotBackground());
    EXPECT_TRUE(ok) << "screenshot " << path << " not written";
    return ok;
}

}  // namespace testkit
