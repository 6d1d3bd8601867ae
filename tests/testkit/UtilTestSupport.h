#pragma once
// Test scaffolding for the helper managers: a throw-away resource root with
// static tables and interface plists written by the test.
#include <initializer_list>
#include <string>
#include <utility>

namespace utiltest {

// A fresh folder used as both resource root and writable path while alive;
// the previous roots, the downloader and the static tables are restored or
// dropped on destruction.
class TempResourceRoot {
public:
    TempResourceRoot();
    ~TempResourceRoot();
    TempResourceRoot(const TempResourceRoot&) = delete;
    TempResourceRoot& operator=(const TempResourceRoot&) = delete;

    const std::string& Dir() const { return dir_; }
    // Writes a file under the root (folders made as needed).
    void Write(const std::string& relative, const std::string& text) const;
    // Copies a fixture of tests/fixtures to a name under the root.
    void CopyFixture(const std::string& fixture, const std::string& relative) const;
    // Writes a downloaded copy of a resource and an update index listing it,
    // and puts a fresh downloader in use.
    void WriteDownloaded(const std::string& relative, const std::string& text) const;
    // (Re)loads every static table from the root.
    void LoadStatic() const;

private:
    std::string dir_;
    std::string savedRoot_;
    std::string savedWritable_;
};

// One static row as a JSON array: the given cells (column, JSON literal),
// every other column up to the last given one 0.
std::string Row(std::initializer_list<std::pair<int, std::string>> cells);
// A table file: "[row,row,...]".
std::string Table(std::initializer_list<std::string> rows);

}  // namespace utiltest
