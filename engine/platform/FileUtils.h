#pragma once
// File access for the engine: where the packaged resources live (the
// resource root), where the app may write (the writable path), full paths
// for resource names, and whole-file reads and writes.
//
// Names that come from data (downloaded file lists, tables) must be joined
// to a folder only through FileUtils::joinUnder, which refuses absolute
// paths and ".." components.
//
// The roots are guarded by a mutex, so worker threads may read them.
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& shared();

    // Folder of the packaged resources (tests point it at their fixtures).
    void setResourceRoot(const std::string& root);
    std::string getResourceRoot() const;

    // Folder the app may write to. Always ends in "/" when not empty.
    void setWritablePath(const std::string& path);
    std::string getWritablePath() const;

    // Further folders of packaged resources, looked in, in their order, for
    // a relative name the resource root does not hold (a shared set of
    // pictures under a root of a program's own). Empty by default: names
    // then resolve under the root alone, without looking at the disk.
    void setSearchPaths(const std::vector<std::string>& folders);
    std::vector<std::string> getSearchPaths() const;

    // Absolute names are returned unchanged; a relative name is joined to the
    // resource root (or to the first search path holding it when the root
    // does not). A relative name that tries to leave the root (".."
    // components) yields the empty text and is logged.
    std::string fullPathForFilename(const std::string& name) const;

    // Existence of a regular file (relative names resolve as above).
    bool isFileExist(const std::string& path) const;
    bool isDirectoryExist(const std::string& path) const;

    // Whole file as bytes or text; empty on failure (logged).
    std::vector<unsigned char> getData(const std::string& path) const;
    std::string getString(const std::string& path) const;
    // The same text into `out`, which keeps its room for the next file (a
    // loader reading many files reuses one buffer). False on failure
    // (logged), with `out` emptied.
    bool readString(const std::string& path, std::string& out) const;

    // Writes a whole file (absolute path, or relative to the writable path),
    // replacing it atomically (through "<path>.tmp"). False on failure (logged).
    bool writeData(const std::string& path, const void* data, size_t size) const;
    bool writeString(const std::string& path, const std::string& text) const;
    // Creates a folder and its parents. True when it exists afterwards.
    bool createDirectories(const std::string& path) const;
    // Removes one file. True when it is gone afterwards.
    bool removeFile(const std::string& path) const;

    // Joins `relative` under `root` into `out` ("root/relative"). Refuses
    // (returns false, leaves `out` unchanged) an empty, absolute or
    // NUL-containing relative name and any ".." component. Callers
    // holding keys of the form "/dir/file" strip the leading "/" first.
    static bool joinUnder(const std::string& root, const std::string& relative, std::string& out);

    static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

private:
    FileUtils() = default;
    std::string resolveForWrite(const std::string& path) const;
    // The whole file in one sized read into `data` (see getData).
    template <class Buffer>
    bool readFile(const std::string& path, Buffer& data) const;

    mutable std::mutex mutex_;
    std::string resourceRoot_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
};

}  // namespace engine
