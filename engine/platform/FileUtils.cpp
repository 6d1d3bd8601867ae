/*
 * Resolves names to full paths and does whole-file reads and writes on them. Reads go through
 * fullPathForFilename (resource root, then search paths) and end in ReadWhole; writes, folder
 * creation and removal go through resolveForWrite (writable path). Both resolvers use joinUnder
 * for relative names and return an empty string for a refused one, which callers treat as failure.
 * The mutex covers just the stored folders and is not held during disk access.
 */
#include "platform/FileUtils.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/Log.h"

namespace engine {

namespace fs = std::filesystem;

FileUtils& FileUtils::shared() {
    static FileUtils utils;
    return utils;
}

void FileUtils::setResourceRoot(const std::string& root) {
    std::lock_guard<std::mutex> lock(mutex_);
    resourceRoot_ = root;
}

std::string FileUtils::getResourceRoot() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return resourceRoot_;
}

void FileUtils::setWritablePath(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    writablePath_ = path;
    // "/data/app" becomes "/data/app/"; an empty path stays empty rather than turning into "/",
    // the file system root.
    if (!writablePath_.empty() && writablePath_.back() != '/') writablePath_ += '/';
}

std::string FileUtils::getWritablePath() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return writablePath_;
}

// Checks the name component by component, so "a/../b" is refused while "a..b" passes. The name is
// joined as written, without collapsing "." or doubled slashes. `out` is assigned last, which
// keeps it unchanged on refusal.
bool FileUtils::joinUnder(const std::string& root, const std::string& relative, std::string& out) {
    if (relative.empty() || isAbsolutePath(relative) || relative.find('\0') != std::string::npos) {
        return false;
    }
    size_t start = 0;
    bool anyPart = false;
    // start may equal the size: after a trailing "/" one empty last part is still examined, then
    // start moves past the end and the loop stops.
    while (start <= relative.size()) {
        size_t end = relative.find('/', start);
        if (end == std::string::npos) end = relative.size();
        std::string part = relative.substr(start, end - start);
        if (part == "..") return false;
        if (!part.empty() && part != ".") anyPart = true;
        start = end + 1;
    }
    // Names such as "." or "./" hold no real component and would mean the root folder itself.
    if (!anyPart) return false;
    std::string joined = root;
    if (!joined.empty() && joined.back() != '/') joined += '/';
    joined += relative;
    out = joined;
    return true;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& folders) {
    std::lock_guard<std::mutex> lock(mutex_);
    searchPaths_ = folders;
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return searchPaths_;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return std::string();
    if (isAbsolutePath(name)) return name;
    std::string root;
    std::vector<std::string> searchPaths;
    {
        // Copies the folders under the lock, so the disk lookups below do not hold up other
        // threads.
        std::lock_guard<std::mutex> lock(mutex_);
        root = resourceRoot_;
        searchPaths = searchPaths_;
    }
    std::string full;
    if (!joinUnder(root, name, full)) {
        log("FileUtils: refused resource name \"%s\"", name.c_str());
        return std::string();
    }
    if (searchPaths.empty()) return full;
    std::error_code ec;
    // The error_code overload does not throw; a lookup that fails counts as not found and the
    // search goes on.
    if (fs::exists(full, ec)) return full;
    for (const std::string& folder : searchPaths) {
        std::string other;
        if (joinUnder(folder, name, other) && fs::exists(other, ec)) return other;
    }
    // Found nowhere: the path under the root is still returned, so a non-empty result does not
    // prove that the file exists.
    return full;
}

// Empty and absolute paths pass through unchanged; a relative one is joined to the writable path,
// and a refused one gives the empty string.
std::string FileUtils::resolveForWrite(const std::string& path) const {
    if (path.empty() || isAbsolutePath(path)) return path;
    std::string full;
    if (!joinUnder(getWritablePath(), path, full)) {
        log("FileUtils: refused writable name \"%s\"", path.c_str());
        return std::string();
    }
    return full;
}

bool FileUtils::isFileExist(const std::string& path) const {
    std::string full = fullPathForFilename(path);
    if (full.empty()) return false;
    std::error_code ec;
    return fs::is_regular_file(full, ec);
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    std::string full = fullPathForFilename(path);
    if (full.empty()) return false;
    std::error_code ec;
    return fs::is_directory(full, ec);
}

namespace {

// Reads the whole file into `out` (a byte vector or a string) with one read
// of the size the file reports (a read that ends at that size is the end); a
// file that grew meanwhile, or reports no size, is read on in pieces to its end. False on an open or read error (logged),
// with `out` emptied.
template <class Buffer>
bool ReadWhole(const std::string& full, Buffer& out) {
    out.clear();
    const int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    // The regular-file test matters because opening a folder read-only can succeed; fstat asks
    // about the descriptor already open, not the name again.
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0) ::close(fd);
        log("FileUtils: cannot open file \"%s\"", full.c_str());
        return false;
    }
    size_t got = 0;
    bool failed = false;
    // One byte more than the size, so that the first read already sees the
    // end of the file when the size was right.
    out.resize(static_cast<size_t>(st.st_size) + 1);
    for (;;) {
        // Reached when the file is longer than reported. With a reported size of 100 the buffer is
        // 101; if all 101 bytes fill, it grows by 65536 to 65637, and from then on by half its
        // size.
        if (got == out.size()) out.resize(out.size() + (out.size() < 65536 ? 65536 : out.size() / 2));
        const ssize_t n = ::read(fd, &out[got], out.size() - got);
        // A signal interrupted the read before any data arrived; got is unchanged, so the same
        // read is repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failed = true;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
        // Asked for one byte more than the file's size and given exactly
        // its size: the end of the file, without a second read to see it.
        if (got == static_cast<size_t>(st.st_size) && got < out.size()) break;
    }
    ::close(fd);
    if (failed) {
        log("FileUtils: read error in \"%s\"", full.c_str());
        out.clear();
        return false;
    }
    // Cuts off the spare byte and any unused growth, leaving exactly the bytes read.
    out.resize(got);
    return true;
}

}  // namespace

// Being private, this template is instantiated just by the members below, which is why its
// definition can stay out of the header.
template <class Buffer>
bool FileUtils::readFile(const std::string& path, Buffer& data) const {
    data.clear();
    std::string full = fullPathForFilename(path);
    if (full.empty()) {
        log("FileUtils: no file name for \"%s\"", path.c_str());
        return false;
    }
    return ReadWhole(full, data);
}

// The result of readFile is dropped, so an empty file and a failed read look alike here;
// readString tells them apart.
std::vector<unsigned char> FileUtils::getData(const std::string& path) const {
    std::vector<unsigned char> data;
    readFile(path, data);
    return data;
}

std::string FileUtils::getString(const std::string& path) const {
    std::string text;
    readFile(path, text);
    return text;
}

bool FileUtils::readString(const std::string& path, std::string& out) const { return readFile(path, out); }

bool FileUtils::writeData(const std::string& path, const void* data, size_t size) const {
    std::string full = resolveForWrite(path);
    if (full.empty()) return false;
    // Written beside the target and renamed over it, so that a failed write
    // never leaves a half file in its place.
    const std::string temp = full + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            log("FileUtils: cannot write file \"%s\"", full.c_str());
            return false;
        }
        // With size 0 nothing is written and data is not touched, which leaves an empty file.
        if (size > 0) out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        // Closed explicitly so that errors from flushing the last buffered bytes show in the
        // stream state before the rename.
        out.close();
        if (!out) {
            log("FileUtils: write error in \"%s\"", full.c_str());
            std::remove(temp.c_str());
            return false;
        }
    }
    // The temporary file is in the target's own folder, hence on the same file system, as rename
    // needs.
    if (std::rename(temp.c_str(), full.c_str()) != 0) {
        log("FileUtils: cannot replace file \"%s\"", full.c_str());
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

bool FileUtils::writeString(const std::string& path, const std::string& text) const {
    return writeData(path, text.data(), text.size());
}

bool FileUtils::createDirectories(const std::string& path) const {
    std::string full = resolveForWrite(path);
    if (full.empty()) return false;
    std::error_code ec;
    fs::create_directories(full, ec);
    // Judged by the folder's presence, because create_directories also returns false when the
    // folder was already there.
    if (fs::is_directory(full, ec)) return true;
    log("FileUtils: cannot create folder \"%s\"", full.c_str());
    return false;
}

bool FileUtils::removeFile(const std::string& path) const {
    std::string full = resolveForWrite(path);
    if (full.empty()) return false;
    std::error_code ec;
    fs::remove(full, ec);
    // Judged by absence, so removing a file that never existed counts as success.
    return !fs::exists(full, ec);
}

}  // namespace engine
