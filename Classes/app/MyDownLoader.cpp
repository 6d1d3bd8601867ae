#include "app/MyDownLoader.h"

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/PlistValue.h"
#include "zel/net/msg/CLMsgs.h"

namespace {
MyDownLoader* g_sharedMdl = nullptr;
const char* const kIndexName = "/resource_version.plist";
const char* const kFileList = "file_list";
}  // namespace

MyDownLoader* MyDownLoader::create() { return engine::createObject<MyDownLoader>(); }

MyDownLoader* MyDownLoader::Shared() {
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
    if (g_sharedMdl) g_sharedMdl->release();
    g_sharedMdl = mdl;
}

MyDownLoader::MyDownLoader() = default;

MyDownLoader::~MyDownLoader() {
    if (g_sharedMdl == this) g_sharedMdl = nullptr;
    if (index_) index_->release();
}

bool MyDownLoader::init() {
    InitInfo();
    return true;
}

void MyDownLoader::GetMyResourceDir(std::string& out) {
    std::string writable = engine::FileUtils::shared().getWritablePath();
    const std::string docs = "/Documents/";
    if (writable.size() >= docs.size() && writable.compare(writable.size() - docs.size(), docs.size(), docs) == 0) {
        out += writable.substr(0, writable.size() - std::string("Documents/").size()) + "Library/Caches/MyResource";
        return;
    }
    out += writable + "MyResource";
}

void MyDownLoader::InitInfo() {
    folder_.clear();
    GetMyResourceDir(folder_);
    engine::PlistValue* index = nullptr;
    const std::string path = folder_ + kIndexName;
    if (engine::FileUtils::shared().isFileExist(path)) {
        index = engine::PlistValue::dictionaryWithContentsOfFile(path);
    }
    if (!index) index = engine::PlistValue::createDictionary();
    index->retain();
    if (index_) index_->release();
    index_ = index;
}

bool MyDownLoader::HasNewVersionFile(const std::string& key) const {
    if (!index_) return false;
    const engine::PlistValue* list = index_->objectForKey(kFileList);
    return list && list->isDictionary() && list->objectForKey(key) != nullptr;
}

bool MyDownLoader::GetAbsolutePath(const std::string& name, std::string& out) const {
    if (!HasNewVersionFile("/" + name)) return false;
    std::string path;
    if (!engine::FileUtils::joinUnder(folder_, name, path)) {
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

int MyDownLoader::GetLocalResVersionNumber() const {
    const engine::PlistValue* value = index_ ? index_->objectForKey("resource_version_number") : nullptr;
    if (value == nullptr) return 0;
    if (value->isNumber()) return value->asInt();
    const std::string text = value->asString();
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) {
        engine::log("MyDownLoader : resource_version_number \"%s\" is not a number", text.c_str());
        return 0;
    }
    return std::stoi(text);
}

void MyDownLoader::DoWork(CLResourceVerRes* reply) {
    if (reply == nullptr) return;
    ++m_iWork;
    m_sWorkBaseUrl = reply->GetBaseUrl();
    m_iWorkFiles = reply->GetFileListLen();
    engine::log("MyDownLoader : %d files to download from %s", m_iWorkFiles, m_sWorkBaseUrl.c_str());
}
