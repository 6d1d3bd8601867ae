#pragma once
// Helpers of the application-shell tests: resource-version replies, the
// content service's request log, waiting on a downloader, small files.
#include <functional>
#include <string>
#include <vector>

class CLResourceVerRes;
class MyDownLoader;

namespace apptest {

// A heap reply (DoWork keeps it) listing the paths.
CLResourceVerRes* Reply(int version, const std::string& baseUrl, const std::vector<std::string>& paths,
                        int bytes);

// One request the content service answered.
struct Served {
    std::string path;
    std::string fault;
    long long start = 0;
    long long end = 0;
};
// GET http://127.0.0.1:port/<what> (the content service's /__log, /__reset).
std::string HttpGet(int port, const std::string& what);
std::vector<Served> ContentLog(int port);
// The paths of the log, in order.
std::vector<std::string> Paths(const std::vector<Served>& log);

// Polls until pred holds (real time); false when timeoutMs ran out.
bool WaitUntil(const std::function<bool()>& pred, int timeoutMs = 20000);

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& data);
bool Exists(const std::string& path);
// A 4 x 4 PNG of one colour.
void WritePng(const std::string& path, unsigned char r, unsigned char g, unsigned char b);

}  // namespace apptest
