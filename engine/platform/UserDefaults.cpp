/*
 * Caches the preferences file in a map and serves typed reads and writes from it. The accessors
 * and flush first call ensureLoaded, which reads the file when nothing is loaded or the path has
 * changed; setters touch memory only, and flush writes the whole map back as one plist. A value is
 * held either as an integer or as text, and each getter converts from the form it finds.
 */
#include "platform/UserDefaults.h"

#include <climits>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/PlistValue.h"

namespace engine {

UserDefaults& UserDefaults::shared() {
    static UserDefaults defaults;
    return defaults;
}

std::string UserDefaults::filePath() const {
    return FileUtils::shared().getWritablePath() + kFileName;
}

void UserDefaults::ensureLoaded() {
    const std::string path = filePath();
    // Comparing the path makes a changed writable path load its own file. The values held for the
    // old path are dropped, including changes that were not flushed.
    if (loaded_ && path == loadedFrom_) return;
    values_.clear();
    // Set before the existence test, so a missing file counts as loaded with no values and later
    // calls don't look for it again.
    loaded_ = true;
    loadedFrom_ = path;
    if (!FileUtils::shared().isFileExist(path)) return;
    const PlistValue* root = PlistValue::dictionaryWithContentsOfFile(path);
    for (const auto& entry : root->entries()) {
        Value v;
        if (entry.second->getType() == PlistValue::Type::Integer ||
            entry.second->getType() == PlistValue::Type::Bool) {
            v.isInteger = true;
            v.integer = entry.second->asInt64();
        } else {
            // Everything that is not an integer or boolean becomes text: a real 0.5 is held as
            // "0.5", and a container as an empty text.
            v.text = entry.second->asString();
        }
        values_[entry.first] = v;
    }
}

int UserDefaults::getIntegerForKey(const std::string& key, int def) {
    ensureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (it->second.isInteger) {
        int64_t v = it->second.integer;
        return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
    }
    // Borrows the plist conversion for text, so "42px" gives 42 and text without a leading number
    // gives 0 rather than def.
    return PlistValue::createString(it->second.text)->asInt();
}

void UserDefaults::setIntegerForKey(const std::string& key, int value) {
    ensureLoaded();
    Value v;
    v.isInteger = true;
    v.integer = value;
    values_[key] = v;
}

std::string UserDefaults::getStringForKey(const std::string& key, const std::string& def) {
    ensureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    return it->second.isInteger ? std::to_string(it->second.integer) : it->second.text;
}

void UserDefaults::setStringForKey(const std::string& key, const std::string& value) {
    ensureLoaded();
    Value v;
    v.text = value;
    values_[key] = v;
}

bool UserDefaults::hasKey(const std::string& key) {
    ensureLoaded();
    return values_.count(key) != 0;
}

void UserDefaults::removeKey(const std::string& key) {
    ensureLoaded();
    values_.erase(key);
}

bool UserDefaults::flush() {
    ensureLoaded();
    if (FileUtils::shared().getWritablePath().empty()) {
        log("UserDefaults: no writable path, values not saved");
        return false;
    }
    PlistValue* root = PlistValue::createDictionary();
    for (const auto& entry : values_) {
        root->setObject(entry.first, entry.second.isInteger ? PlistValue::createInteger(entry.second.integer)
                                                            : PlistValue::createString(entry.second.text));
    }
    // loadedFrom_ equals the current path here, because ensureLoaded has just brought it up to
    // date. Since values_ is a sorted map, the file lists its keys in sorted order, whatever order
    // they were set in.
    return root->writeToFile(loadedFrom_);
}

void UserDefaults::reload() {
    loaded_ = false;
    values_.clear();
}

}  // namespace engine
