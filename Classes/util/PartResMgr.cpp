/*
 * Loads a table from part id to picture name on first access and answers lookups from memory
 * afterwards. The single instance sits in a file-local pointer, which Reset clears. GetPartRes
 * returns a pointer into the table's own string, so the caller must not keep it past Reset.
 */
#include "util/PartResMgr.h"

#include <cstdlib>

#include "app/MyDownLoader.h"
#include "platform/PlistValue.h"

namespace {
PartResMgr* s_pPartResMgr = nullptr;
}

PartResMgr* PartResMgr::SharedPartResMgr() {
    if (s_pPartResMgr == nullptr) {
        s_pPartResMgr = new PartResMgr();
        s_pPartResMgr->init();
    }
    return s_pPartResMgr;
}

void PartResMgr::Reset() {
    delete s_pPartResMgr;
    s_pPartResMgr = nullptr;
}

const char* PartResMgr::GetPartRes(int partId) const {
    auto it = m_mapPartRes.find(partId);
    return it == m_mapPartRes.end() ? nullptr : it->second.c_str();
}

void PartResMgr::init() {
    engine::PlistValue* root =
        engine::PlistValue::dictionaryWithContentsOfFile(MyDownLoader::ResolvePath("ui/part_res.plist"));
    engine::PlistValue* list = root->objectForKey("part_res");
    if (list == nullptr) return;
    // Each element reads "<part id>,<picture name>".
    for (const engine::PlistValue* item : list->elements()) {
        if (item == nullptr) break;
        const std::string text = item->asString();
        // Only the first comma splits: "12,a,b" gives id 12 and name "a,b". Text that starts with
        // a comma has no id and is skipped. A repeated id keeps the last name.
        const size_t comma = text.find(',');
        if (comma == 0) continue;
        const std::string idText = comma == std::string::npos ? text : text.substr(0, comma);
        const std::string name = comma == std::string::npos ? text : text.substr(comma + 1);
        m_mapPartRes[atoi(idText.c_str())] = name;
    }
}
