/*
 * Parses property lists with libplist into trees of PlistValue nodes, reads those nodes as typed
 * values, and encodes a tree back to XML. Loading runs from a file's bytes through createWithData
 * to PlistConvert::fromNode, which copies the libplist tree recursively; toXml goes the other way
 * through toNode. A dictionary keeps two structures in step: entries_ holds the order and the
 * values, index_ maps a key to its position there, so code that changes one must change the other.
 * New nodes come from make already autoreleased, and a container holds one reference to each
 * child.
 */
#include "platform/PlistValue.h"

#include <plist/plist.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/Log.h"
#include "platform/FileUtils.h"

namespace engine {

namespace {

// Bounds the recursion of fromNode, so that a deeply nested document is refused instead of
// exhausting the stack. The root counts as depth 0.
constexpr int kMaxDepth = 256;
constexpr size_t kMaxDocumentBytes = 0xFFFFFFFFu;  // libplist takes a 32-bit length

// Saturates instead of wrapping: 3000000000 gives 2147483647, where a plain cast would typically
// turn negative.
int clampToInt(int64_t v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// Drops the fraction toward zero (-2.7 gives -2). The range tests come first because casting NaN
// or an out-of-range double to an integer is undefined behaviour.
int64_t truncateToInt64(double d) {
    if (std::isnan(d)) return 0;
    // As a double this literal rounds up to 2^63, one more than INT64_MAX, so the test has to be
    // >= : a value equal to it no longer fits.
    if (d >= 9223372036854775807.0) return INT64_MAX;
    if (d <= -9223372036854775808.0) return INT64_MIN;
    return static_cast<int64_t>(d);
}

// Tries 1 to 17 significant digits and stops at the first text that strtod turns back into the
// same double. 0.1 stops at one digit, while 1.0/3 needs sixteen. Seventeen digits are enough for
// any finite double, so the last try needs no fallback.
std::string formatReal(double d) {
    // NaN compares unequal even to itself, so the round-trip test below could not succeed for it.
    if (std::isnan(d)) return "nan";
    if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
    char buffer[64];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, d);
        if (std::strtod(buffer, nullptr) == d) break;
    }
    return buffer;
}

// Decimal value of the start of a text, atoi-like but clamped.
int64_t decimalValue(const std::string& text) {
    errno = 0;
    long long v = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<int64_t>(v);  // strtoll clamps on overflow
}

// Owns a libplist tree for one scope and frees it on every return path; a null node is allowed.
// Copying is deleted because two handles on one node would free it twice.
struct PlistHandle {
    plist_t node = nullptr;
    explicit PlistHandle(plist_t n) : node(n) {}
    ~PlistHandle() {
        if (node) plist_free(node);
    }
    PlistHandle(const PlistHandle&) = delete;
    PlistHandle& operator=(const PlistHandle&) = delete;
};

}  // namespace

// Conversion between libplist nodes and PlistValue trees.
struct PlistConvert {
    // Copies a node and everything under it, and returns null if any part fails, so a caller gets
    // a whole tree or nothing. Partly built containers need no cleanup on failure: they are
    // autoreleased and release their children when destroyed.
    static PlistValue* fromNode(plist_t node, int depth) {
        if (!node) return nullptr;
        if (depth > kMaxDepth) {
            log("Plist: nesting deeper than %d levels", kMaxDepth);
            return nullptr;
        }
        switch (plist_get_node_type(node)) {
            case PLIST_DICT: {
                PlistValue* dict = PlistValue::createDictionary();
                // The iterator and each key are heap copies that this code must free, while child
                // still belongs to the libplist tree and must not be freed here.
                plist_dict_iter it = nullptr;
                plist_dict_new_iter(node, &it);
                if (!it) return dict;
                bool ok = true;
                for (;;) {
                    char* key = nullptr;
                    plist_t child = nullptr;
                    plist_dict_next_item(node, it, &key, &child);
                    // A null child marks the end of the dictionary. The key is freed here too,
                    // since free accepts null.
                    if (!child) {
                        std::free(key);
                        break;
                    }
                    PlistValue* value = fromNode(child, depth + 1);
                    if (!value) ok = false;
                    // setObject retains the value. A key that occurs twice keeps its first
                    // position and takes the later value.
                    if (key && value) dict->setObject(key, value);
                    std::free(key);
                    // Leaves the loop only after the key is freed, and by break rather than
                    // return, so that the iterator is freed below as well.
                    if (!ok) break;
                }
                std::free(it);
                return ok ? dict : nullptr;
            }
            case PLIST_ARRAY: {
                PlistValue* array = PlistValue::createArray();
                uint32_t n = plist_array_get_size(node);
                for (uint32_t i = 0; i < n; ++i) {
                    PlistValue* value = fromNode(plist_array_get_item(node, i), depth + 1);
                    // A failed element fails the whole array; skipping it would shift the index of
                    // the elements after it.
                    if (!value) return nullptr;
                    array->addObject(value);
                }
                return array;
            }
            case PLIST_STRING:
            case PLIST_KEY: {
                char* s = nullptr;
                if (plist_get_node_type(node) == PLIST_STRING) {
                    plist_get_string_val(node, &s);
                } else {
                    plist_get_key_val(node, &s);
                }
                // The text is copied into the new node, so libplist's buffer can be freed straight
                // after. A null buffer reads as an empty text.
                PlistValue* v = PlistValue::createString(s ? s : "");
                std::free(s);
                return v;
            }
            case PLIST_UINT: {
                uint64_t u = 0;
                plist_get_uint_val(node, &u);
                // Negative integers are held as their two's complement.
                return PlistValue::createInteger(static_cast<int64_t>(u));
            }
            case PLIST_UID: {
                uint64_t u = 0;
                plist_get_uid_val(node, &u);
                return PlistValue::createInteger(static_cast<int64_t>(u));
            }
            case PLIST_REAL: {
                double d = 0;
                plist_get_real_val(node, &d);
                return PlistValue::createReal(d);
            }
            case PLIST_BOOLEAN: {
                uint8_t b = 0;
                plist_get_bool_val(node, &b);
                return PlistValue::createBool(b != 0);
            }
            case PLIST_DATA: {
                uint64_t length = 0;
                // The pointer leads into the node itself, so it is not freed. Building the string
                // from pointer and length keeps zero bytes inside the data. Once read, data is an
                // ordinary String, and toNode writes it as a string node.
                const char* p = plist_get_data_ptr(node, &length);
                return PlistValue::createString(p ? std::string(p, static_cast<size_t>(length)) : std::string());
            }
            case PLIST_DATE: {
                int32_t sec = 0, usec = 0;
                plist_get_date_val(node, &sec, &usec);
                // Joins both parts into seconds: 10 and 500000 give 10.5. Dividing by the double
                // 1e6 keeps the fraction that an integer division would lose.
                return PlistValue::createReal(sec + usec / 1e6);
            }
            default:
                // Nodes without a value of their own read as an empty text.
                return PlistValue::createString(std::string());
        }
    }

    // Builds a one-number XML document and lets libplist parse it. The fixed text and the longest
    // 64-bit number, 20 characters with its sign, fit in the buffer with room to spare. If parsing
    // yields no node, the value is stored as its unsigned two's complement, which fromNode turns
    // back into the same negative number.
    static plist_t negativeInteger(int64_t v) {
        // libplist's public API has only unsigned integers; its XML reader
        // does keep the sign of a negative number.
        char xml[160];
        std::snprintf(xml, sizeof xml,
                      "<?xml version=\"1.0\"?><plist version=\"1.0\"><integer>%lld</integer></plist>",
                      static_cast<long long>(v));
        plist_t node = nullptr;
        plist_from_xml(xml, static_cast<uint32_t>(std::strlen(xml)), &node);
        return node ? node : plist_new_uint(static_cast<uint64_t>(v));
    }

    // Builds a new libplist tree that the caller must free; toXml does so through PlistHandle. The
    // value must not be null, which holds for children because setObject and addObject store no
    // null pointers.
    static plist_t toNode(const PlistValue* value) {
        switch (value->type_) {
            case PlistValue::Type::Dictionary: {
                plist_t dict = plist_new_dict();
                for (const auto& entry : value->entries_) {
                    // The dictionary takes ownership of the node passed in, so freeing the root
                    // later frees the whole tree. Going through entries_ rather than index_ hands
                    // the keys over in insertion order.
                    plist_dict_set_item(dict, entry.first.c_str(), toNode(entry.second));
                }
                return dict;
            }
            case PlistValue::Type::Array: {
                plist_t array = plist_new_array();
                for (const PlistValue* element : value->elements_) {
                    plist_array_append_item(array, toNode(element));
                }
                return array;
            }
            case PlistValue::Type::String:
                return plist_new_string(value->text_.c_str());
            case PlistValue::Type::Integer:
                return value->integer_ < 0 ? negativeInteger(value->integer_)
                                           : plist_new_uint(static_cast<uint64_t>(value->integer_));
            case PlistValue::Type::Real:
                return plist_new_real(value->real_);
            case PlistValue::Type::Bool:
                return plist_new_bool(value->boolean_ ? 1 : 0);
        }
        // Each of the listed types returns inside the switch; this line gives the function a
        // result for any other value of type_.
        return plist_new_string("");
    }
};

// The one place where nodes are allocated. The creating reference is handed to the autorelease
// mechanism, so a caller that wants to keep the node must retain it or put it in a container that
// does.
PlistValue* PlistValue::make(Type type) {
    PlistValue* value = new PlistValue(type);
    value->autorelease();
    return value;
}

PlistValue* PlistValue::createDictionary() { return make(Type::Dictionary); }
PlistValue* PlistValue::createArray() { return make(Type::Array); }

PlistValue* PlistValue::createString(const std::string& text) {
    PlistValue* v = make(Type::String);
    v->text_ = text;
    return v;
}

PlistValue* PlistValue::createInteger(int64_t value) {
    PlistValue* v = make(Type::Integer);
    v->integer_ = value;
    return v;
}

PlistValue* PlistValue::createReal(double value) {
    PlistValue* v = make(Type::Real);
    v->real_ = value;
    return v;
}

PlistValue* PlistValue::createBool(bool value) {
    PlistValue* v = make(Type::Bool);
    v->boolean_ = value;
    return v;
}

// Gives back the one reference per child that setObject or addObject took. A child retained
// elsewhere outlives its container.
PlistValue::~PlistValue() {
    for (auto& entry : entries_) entry.second->release();
    for (PlistValue* element : elements_) element->release();
}

PlistValue* PlistValue::createWithData(const void* data, size_t size) {
    if (!data || size == 0) {
        log("Plist: empty document");
        return nullptr;
    }
    // Has to come before the cast to 32 bits below: a size of 4294967296 would be cut to 0 and a
    // longer one to a wrong prefix of the document.
    if (size > kMaxDocumentBytes) {
        log("Plist: document too large (%zu bytes)", size);
        return nullptr;
    }
    plist_t root = nullptr;
    plist_from_memory(static_cast<const char*>(data), static_cast<uint32_t>(size), &root);
    // Frees the libplist tree on each return below. The PlistValue tree may outlive it because
    // fromNode copies texts and numbers out of the nodes.
    PlistHandle handle(root);
    if (!root) {
        log("Plist: malformed document (%zu bytes)", size);
        return nullptr;
    }
    PlistValue* value = PlistConvert::fromNode(root, 0);
    if (!value) log("Plist: unsupported document");
    return value;
}

PlistValue* PlistValue::createWithContentsOfFile(const std::string& path) {
    std::vector<unsigned char> data = FileUtils::shared().getData(path);
    // An unreadable file and an empty one look the same here: both arrive as no bytes and give
    // null.
    if (data.empty()) {
        log("Plist: cannot read \"%s\"", path.c_str());
        return nullptr;
    }
    PlistValue* value = createWithData(data.data(), data.size());
    if (!value) log("Plist: cannot parse \"%s\"", path.c_str());
    return value;
}

PlistValue* PlistValue::dictionaryWithContentsOfFile(const std::string& path) {
    PlistValue* value = createWithContentsOfFile(path);
    if (value && value->isDictionary()) return value;
    // Logged only for a root of the wrong type; a null value has already been logged by
    // createWithContentsOfFile.
    if (value) log("Plist: root of \"%s\" is not a dictionary", path.c_str());
    return createDictionary();
}

// Returns a pointer without adding a reference: it stays valid while the dictionary holds the
// value or the caller has retained it. On other types index_ is empty, so the lookup finds
// nothing.
PlistValue* PlistValue::objectForKey(const std::string& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : entries_[it->second].second;
}

std::string PlistValue::stringForKey(const std::string& key, const std::string& def) const {
    const PlistValue* v = objectForKey(key);
    return v ? v->asString() : def;
}

// The default stands in for a missing key only. A key that is there but holds the text "abc" or a
// container gives 0, not def.
int PlistValue::intForKey(const std::string& key, int def) const {
    const PlistValue* v = objectForKey(key);
    return v ? v->asInt() : def;
}

double PlistValue::doubleForKey(const std::string& key, double def) const {
    const PlistValue* v = objectForKey(key);
    return v ? v->asDouble() : def;
}

void PlistValue::setObject(const std::string& key, PlistValue* value) {
    if (type_ != Type::Dictionary) return;
    if (!value) {
        removeObjectForKey(key);
        return;
    }
    // Retain comes before the release below, because the value may be the very one already stored
    // under this key. Releasing first could destroy it before it is stored again.
    value->retain();
    auto it = index_.find(key);
    if (it != index_.end()) {
        entries_[it->second].second->release();
        entries_[it->second].second = value;
        return;
    }
    // The size before the append is the position the new entry is about to get, so these two lines
    // must stay in this order.
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, value);
}

void PlistValue::setString(const std::string& key, const std::string& text) {
    setObject(key, createString(text));
}

void PlistValue::removeObjectForKey(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return;
    // Copied out because the slot it comes from is erased before the loop below uses it.
    size_t position = it->second;
    entries_[position].second->release();
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
    index_.erase(it);
    // Erasing from the vector moves the later entries down by one, so their stored positions must
    // follow. With a, b, c at 0, 1, 2, removing b leaves a at 0 and moves c to 1. This makes a
    // removal linear in the size of the dictionary.
    for (auto& slot : index_) {
        if (slot.second > position) --slot.second;
    }
}

std::vector<std::string> PlistValue::allKeys() const {
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const auto& entry : entries_) keys.push_back(entry.first);
    return keys;
}

PlistValue* PlistValue::objectAtIndex(size_t index) const {
    return index < elements_.size() ? elements_[index] : nullptr;
}

void PlistValue::addObject(PlistValue* value) {
    if (type_ != Type::Array || !value) return;
    // The new reference keeps the autoreleased value alive for as long as the array holds it.
    // Adding the same value twice takes two references, and the destructor releases both.
    value->retain();
    elements_.push_back(value);
}

size_t PlistValue::count() const {
    if (type_ == Type::Dictionary) return entries_.size();
    if (type_ == Type::Array) return elements_.size();
    return 0;
}

std::string PlistValue::asString() const {
    switch (type_) {
        case Type::String: return text_;
        case Type::Integer: return std::to_string(integer_);
        case Type::Real: return formatReal(real_);
        case Type::Bool: return boolean_ ? "true" : "false";
        default: return std::string();
    }
}

int64_t PlistValue::asInt64() const {
    switch (type_) {
        // Reads only the leading integer part: "12abc" gives 12 and "1.9" gives 1, although
        // asDouble gives 1.9 for the latter.
        case Type::String: return decimalValue(text_);
        case Type::Integer: return integer_;
        case Type::Real: return truncateToInt64(real_);
        case Type::Bool: return boolean_ ? 1 : 0;
        default: return 0;
    }
}

// Narrows in two steps, so a real such as 1e12 is first truncated to 64 bits and then clamped to
// INT_MAX.
int PlistValue::asInt() const { return clampToInt(asInt64()); }

double PlistValue::asDouble() const {
    switch (type_) {
        case Type::String: return std::strtod(text_.c_str(), nullptr);
        // A double holds integers exactly only up to 2^53 in magnitude; larger ones may be rounded
        // to a neighbour.
        case Type::Integer: return static_cast<double>(integer_);
        case Type::Real: return real_;
        case Type::Bool: return boolean_ ? 1.0 : 0.0;
        default: return 0.0;
    }
}

// The words are compared exactly, so "True" is false, while "2" and "-1" are true through their
// numeric value. A real counts as true for any nonzero value: 0.5 is true here although asInt64
// truncates it to 0.
bool PlistValue::asBool() const {
    switch (type_) {
        case Type::String:
            return text_ == "true" || text_ == "YES" || text_ == "yes" || decimalValue(text_) != 0;
        case Type::Integer: return integer_ != 0;
        case Type::Real: return real_ != 0.0;
        case Type::Bool: return boolean_;
        default: return false;
    }
}

std::string PlistValue::toXml() const {
    PlistHandle node(PlistConvert::toNode(this));
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(node.node, &xml, &length);
    if (!xml) return std::string();
    // Copies by the reported length before the buffer goes back to libplist. The node tree is a
    // separate allocation, freed by the handle at the end of the scope.
    std::string text(xml, length);
    plist_to_xml_free(xml);
    return text;
}

bool PlistValue::writeToFile(const std::string& path) const {
    std::string xml = toXml();
    if (xml.empty()) {
        log("Plist: cannot encode \"%s\"", path.c_str());
        return false;
    }
    return FileUtils::shared().writeString(path, xml);
}

// Copies all scalar fields whatever the type, then clones the children recursively. Going through
// setObject and addObject gives the copy its own references and rebuilds index_ in the same entry
// order, so changing the copy leaves this tree as it was.
PlistValue* PlistValue::clone() const {
    PlistValue* copy = make(type_);
    copy->text_ = text_;
    copy->integer_ = integer_;
    copy->real_ = real_;
    copy->boolean_ = boolean_;
    for (const auto& entry : entries_) copy->setObject(entry.first, entry.second->clone());
    for (const PlistValue* element : elements_) copy->addObject(element->clone());
    return copy;
}

}  // namespace engine
