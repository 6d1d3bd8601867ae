/*
 * Builds resource-version replies, reads back what a local content service has served, waits on
 * conditions in real time and writes small files. The service's log travels over HTTP: HttpGet
 * fetches the text, ContentLog parses it into entries and Paths reduces these to what a test
 * compares. A failed fetch or an unreadable log shows as an empty result, so an empty log alone
 * does not prove that nothing was served.
 */
#include "AppSupport.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <curl/curl.h>

#include "platform/Json.h"
#include "sprites/Image.h"
#include "zel/net/msg/CLMsgs.h"

namespace apptest {

// The reply, the pointer array and its elements all come from new, and none is freed here. The
// length is set separately because the bare array does not carry it.
CLResourceVerRes* Reply(int version, const std::string& baseUrl, const std::vector<std::string>& paths,
                        int bytes) {
    auto* reply = new CLResourceVerRes();
    reply->SetVersion(version);
    reply->SetBaseUrl(baseUrl);
    reply->SetBytes(bytes);
    auto** files = new CLResourceFileListElement*[paths.size()];
    for (size_t i = 0; i < paths.size(); ++i) {
        files[i] = new CLResourceFileListElement();
        files[i]->SetFilePath(paths[i]);
    }
    reply->SetPFileList(files);
    reply->SetFileListLen(static_cast<int>(paths.size()));
    return reply;
}

namespace {

// libcurl may call this several times for one body, so the pieces are appended. Returning any
// other number than the bytes received would make it abort the transfer.
size_t Collect(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

}  // namespace

std::string HttpGet(int port, const std::string& what) {
    std::string body;
    CURL* curl = curl_easy_init();
    if (curl == nullptr) return body;
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/" + what;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Keeps libcurl from using signals for its timeouts, which matters in a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 10L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    return body;
}

std::vector<Served> ContentLog(int port) {
    std::vector<Served> out;
    const std::string text = HttpGet(port, "__log");
    rapidjson::Document doc;
    doc.Parse(text.c_str());
    // Text that is no JSON array, such as the empty body of a failed request, gives an empty list.
    if (doc.HasParseError() || !doc.IsArray()) return out;
    for (const auto& e : doc.GetArray()) {
        if (!e.IsObject()) continue;
        Served s;
        s.path = e["path"].GetString();
        s.fault = e["fault"].GetString();
        s.start = e["start"].GetInt64();
        s.end = e["end"].GetInt64();
        out.push_back(s);
    }
    return out;
}

std::vector<std::string> Paths(const std::vector<Served>& log) {
    std::vector<std::string> out;
    for (const Served& s : log) out.push_back(s.path);
    return out;
}

// The condition is checked before the deadline, so it runs at least once even with a timeout of 0.
bool WaitUntil(const std::function<bool()>& pred, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// A missing file reads as an empty string, the same as an empty one.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFile(const std::string& path, const std::string& data) {
    // Opening a stream for writing does not create folders, so they are made first.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << data;
}

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

void WritePng(const std::string& path, unsigned char r, unsigned char g, unsigned char b) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    unsigned char rgba[4 * 4 * 4];
    // Sixteen pixels of four bytes each, with full alpha: pixel 3 fills bytes 12 to 15.
    for (int i = 0; i < 16; ++i) {
        rgba[i * 4] = r;
        rgba[i * 4 + 1] = g;
        rgba[i * 4 + 2] = b;
        rgba[i * 4 + 3] = 255;
    }
    engine::Image* image = engine::Image::create();
    image->initWithRawData(rgba, 4, 4);
    image->saveToFile(path);
}

}  // namespace apptest
