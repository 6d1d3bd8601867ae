#pragma once
// Test environment of the static data tests: points the resource root at a
// data folder, gives every test its own writable folder, and makes sure no
// manager or downloader survives from one test to the next.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/MyDownLoader.h"
#include "base/AutoreleasePool.h"
#include "platform/FileUtils.h"
#include "static/StaticMgr.h"

class StaticDataEnv : public ::testing::Test {
protected:
    void SetUp() override {
        auto& fu = engine::FileUtils::shared();
        oldRoot_ = fu.getResourceRoot();
        oldWritable_ = fu.getWritablePath();
        char tmpl[] = "/tmp/static_test_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        writable_ = tmpl;
        fu.setResourceRoot(TEST_FIXTURES_DIR);
        fu.setWritablePath(writable_);
        MyDownLoader::SetShared(nullptr);
        StaticMgr::Shutdown();
    }

    void TearDown() override {
        StaticMgr::Shutdown();
        MyDownLoader::SetShared(nullptr);
        engine::AutoreleasePool::shared().drain();
        auto& fu = engine::FileUtils::shared();
        fu.setResourceRoot(oldRoot_);
        fu.setWritablePath(oldWritable_);
        std::error_code ec;
        std::filesystem::remove_all(writable_, ec);
    }

    // Copies the fixture download folder into the writable folder, so the
    // update index lists the downloaded files.
    void InstallDownloads() {
        std::filesystem::copy(std::string(TEST_FIXTURES_DIR) + "/static_data/download/MyResource",
                              writable_ + "/MyResource",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        MyDownLoader::SetShared(nullptr);
    }

    std::string DownloadedPath(const std::string& name) const { return writable_ + "/MyResource/" + name; }

    std::string writable_;

private:
    std::string oldRoot_;
    std::string oldWritable_;
};
