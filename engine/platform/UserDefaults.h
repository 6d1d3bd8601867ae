#pragma once
// Small persistent preferences: integers and texts by key, kept in memory
// and written to "UserDefault.plist" under the writable path when flush()
// is called. The file is read on first use, and again after the writable
// path changed or reload() was called. Main thread only.
#include <cstdint>
#include <map>
#include <string>

namespace engine {

class UserDefaults {
public:
    static UserDefaults& shared();
    static constexpr const char* kFileName = "UserDefault.plist";

    int getIntegerForKey(const std::string& key, int def = 0);
    void setIntegerForKey(const std::string& key, int value);
    std::string getStringForKey(const std::string& key, const std::string& def = std::string());
    void setStringForKey(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key);
    void removeKey(const std::string& key);

    // Writes the values to the file (atomically). True when the file holds them.
    bool flush();
    // Forgets the values in memory (unflushed changes are lost) so that the
    // next access reads the file again, as at a new start of the program.
    void reload();

    std::string filePath() const;

private:
    UserDefaults() = default;
    void ensureLoaded();

    struct Value {
        bool isInteger = false;
        int64_t integer = 0;
        std::string text;
    };
    std::map<std::string, Value> values_;
    bool loaded_ = false;
    std::string loadedFrom_;
};

}  // namespace engine
