#pragma once
// Property lists (Apple plist, XML or binary) read and written through
// libplist. A PlistValue is one reference-counted node of the tree: a
// dictionary (entries kept in file order), an array, a string, an integer,
// a real or a boolean (data and date nodes read as a string and a real).
//
//   PlistValue* root = PlistValue::dictionaryWithContentsOfFile(path);  // never null
//   if (const PlistValue* v = root->objectForKey("part_res"))
//       for (const PlistValue* item : v->elements()) use(item->asString());
//   for (const auto& entry : root->entries()) use(entry.first, entry.second);
//
// The create functions return autoreleased objects; a container retains its
// children. Malformed, empty or truncated input is logged and gives null
// (create...) or an empty dictionary (dictionaryWith...). Main thread only
// (the create functions autorelease).
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/Ref.h"

namespace engine {

class PlistValue : public Ref {
public:
    enum class Type { Dictionary, Array, String, Integer, Real, Bool };
    using Entry = std::pair<std::string, PlistValue*>;

    static PlistValue* createDictionary();
    static PlistValue* createArray();
    static PlistValue* createString(const std::string& text);
    static PlistValue* createInteger(int64_t value);
    static PlistValue* createReal(double value);
    static PlistValue* createBool(bool value);

    // Parses a whole plist document (XML or binary); null on failure (logged).
    static PlistValue* createWithData(const void* data, size_t size);
    // Reads a file (resolved by FileUtils); null on failure (logged).
    static PlistValue* createWithContentsOfFile(const std::string& path);
    // The root dictionary of a file; an empty dictionary when the file is
    // missing or malformed or its root is not a dictionary (logged).
    static PlistValue* dictionaryWithContentsOfFile(const std::string& path);

    ~PlistValue() override;

    Type getType() const { return type_; }
    bool isDictionary() const { return type_ == Type::Dictionary; }
    bool isArray() const { return type_ == Type::Array; }
    bool isString() const { return type_ == Type::String; }
    bool isNumber() const { return type_ == Type::Integer || type_ == Type::Real; }

    // Dictionary: the value under a key, null when missing (or not a dictionary).
    PlistValue* objectForKey(const std::string& key) const;
    // Shortcuts over objectForKey + as...; the default when the key is missing.
    std::string stringForKey(const std::string& key, const std::string& def = std::string()) const;
    int intForKey(const std::string& key, int def = 0) const;
    double doubleForKey(const std::string& key, double def = 0.0) const;
    // Entries in file (insertion) order; empty for a non-dictionary.
    const std::vector<Entry>& entries() const { return entries_; }
    // Sets a key: replaces the value in place, or appends a new entry. A null
    // value removes the key. Ignored on a non-dictionary.
    void setObject(const std::string& key, PlistValue* value);
    void setString(const std::string& key, const std::string& text);
    void removeObjectForKey(const std::string& key);
    std::vector<std::string> allKeys() const;

    // Array: the elements, and the element at an index (null out of range).
    const std::vector<PlistValue*>& elements() const { return elements_; }
    PlistValue* objectAtIndex(size_t index) const;
    // Appends (retains) a value; ignored on a non-array or for null.
    void addObject(PlistValue* value);

    // Number of entries of a dictionary or elements of an array; 0 otherwise.
    size_t count() const;

    // The value as text: strings as they are, integers in decimal, reals in
    // the shortest form that reads back the same, booleans "true"/"false";
    // empty for containers.
    std::string asString() const;
    // The value as a number: numbers (reals truncated toward zero, clamped to
    // the int range), booleans 0/1, and the decimal value of a text (leading
    // spaces and sign, then digits; 0 when the text does not start with a
    // number). Containers give 0.
    int asInt() const;
    int64_t asInt64() const;
    double asDouble() const;
    bool asBool() const;

    // XML plist document of this value; empty on failure.
    std::string toXml() const;
    // Writes the XML document to a file (replaced atomically). False on failure (logged).
    bool writeToFile(const std::string& path) const;

    // Deep copy (autoreleased).
    PlistValue* clone() const;

private:
    explicit PlistValue(Type type) : type_(type) {}
    static PlistValue* make(Type type);

    Type type_;
    std::string text_;
    int64_t integer_ = 0;
    double real_ = 0.0;
    bool boolean_ = false;
    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t> index_;  // key -> position in entries_
    std::vector<PlistValue*> elements_;

    friend struct PlistConvert;
};

}  // namespace engine
