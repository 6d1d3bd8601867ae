/*
 * Joins a property list of coordinates with the static train and goods tables and keeps the
 * results in maps keyed by id. The first SharedPosMgr call runs init, which walks the static rows,
 * builds a key from each id and lets the Prase methods make the records; provinces come from the
 * list alone. The manager owns the records and the getters lend out plain pointers. The static
 * tables have to be filled before the first access, since a row added later gets no record until a
 * Reset forces a new load.
 */
#include "util/PosMgr.h"

#include <cstdio>
#include <cstdlib>

#include "app/MyDownLoader.h"
#include "base/Log.h"
#include "platform/GeometryText.h"
#include "platform/PlistValue.h"
#include "static/StaticMgr.h"
#include "util/FuncDefine.h"

namespace {

PosMgr* s_pPosMgr = nullptr;

// The point under a key of a dictionary; (0, 0) when missing.
engine::Vec2 PointOf(const engine::PlistValue* dict, const char* key) {
    if (dict == nullptr) return engine::Vec2();
    const engine::PlistValue* v = dict->objectForKey(key);
    return v == nullptr ? engine::Vec2() : engine::pointFromString(v->asString());
}

// Appends to out and leaves it as it was when the key is missing. Unlike PointOf, it needs a
// dictionary that isn't null.
void PointsOf(const engine::PlistValue* dict, const char* key, std::vector<engine::Vec2>& out) {
    const engine::PlistValue* list = dict->objectForKey(key);
    if (list == nullptr) return;
    for (const engine::PlistValue* item : list->elements()) {
        if (item == nullptr) break;
        out.push_back(engine::pointFromString(item->asString()));
    }
}

// Wraps each point in a place record that starts out free and unshifted, since only pos is set
// here.
void PlacesOf(const engine::PlistValue* dict, const char* key, std::vector<PosTrainPoint_t>& out) {
    std::vector<engine::Vec2> points;
    PointsOf(dict, key, points);
    for (const engine::Vec2& p : points) {
        PosTrainPoint_t place;
        place.pos = p;
        out.push_back(place);
    }
}

// Fixed label offsets of provinces whose name would overlap a border.
engine::Vec2 ProvinceOffset(int id) {
    struct Entry {
        int id;
        float x, y;
    };
    static const Entry kOffsets[] = {{4, 0, -5},   {5, -22, -9}, {14, 28, -32}, {16, -9, 10},
                                     {20, -5, 16}, {25, 0, -16}, {26, 35, -29}};
    // An id outside the table gets no offset; province 14, for example, is moved by (28, -32).
    for (const Entry& e : kOffsets) {
        if (e.id == id) return engine::Vec2(e.x, e.y);
    }
    return engine::Vec2();
}

// Looks up with find because operator[] would insert a null record for an unknown id, and couldn't
// be used from the const getters.
template <class T>
T* Find(const std::map<int, T*>& map, int key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : it->second;
}

// For maps that own their records. Clearing at once leaves no dangling pointers behind.
template <class T>
void DeleteAll(std::map<int, T*>& map) {
    for (auto& entry : map) delete entry.second;
    map.clear();
}

}  // namespace

PosMgr* PosMgr::SharedPosMgr() {
    if (s_pPosMgr == nullptr) {
        s_pPosMgr = new PosMgr();
        s_pPosMgr->init();
    }
    return s_pPosMgr;
}

// FreeAll must run before the delete: the maps hold raw pointers, and the defaulted destructor
// would drop them without freeing the records.
void PosMgr::Reset() {
    if (s_pPosMgr == nullptr) return;
    s_pPosMgr->FreeAll();
    delete s_pPosMgr;
    s_pPosMgr = nullptr;
}

void PosMgr::FreeAll() {
    DeleteAll(m_mapCarriage);
    DeleteAll(m_mapRunTrain);
    DeleteAll(m_mapStopTrain);
    DeleteAll(m_mapGoods);
    DeleteAll(m_mapProvince);
    // Regions are freed through the vector, which holds each one once. m_mapRegion points at the
    // same objects, so it is only cleared; deleting through it as well would free them twice.
    for (ProvinceRegionPos_t* region : m_vecRegion) delete region;
    m_vecRegion.clear();
    m_mapRegion.clear();
}

PosTrain_t* PosMgr::GetStopTrainPos(int typeId) const { return Find(m_mapStopTrain, typeId); }
PosTrain_t* PosMgr::GetRunTrainPos(int typeId) const { return Find(m_mapRunTrain, typeId); }
PosTrain_c* PosMgr::GetCarriagePos(int typeId) const { return Find(m_mapCarriage, typeId); }
PosGoods_t* PosMgr::GetGoodsPos(int goodsId) const { return Find(m_mapGoods, goodsId); }
ProvincePos_t* PosMgr::GetProvincePos(int provinceId) const { return Find(m_mapProvince, provinceId); }

ProvinceRegionPos_t* PosMgr::GetRegionVec(const char* key) const {
    // Building the std::string key for find from a null pointer would be undefined behaviour.
    if (key == nullptr) return nullptr;
    auto it = m_mapRegion.find(key);
    return it == m_mapRegion.end() ? nullptr : it->second;
}

void PosMgr::init() {
    engine::PlistValue* root =
        engine::PlistValue::dictionaryWithContentsOfFile(MyDownLoader::ResolvePath("ui/pos.plist"));
    const engine::PlistValue* trains = root->objectForKey("train");
    const engine::PlistValue* carriages = root->objectForKey("carriage");
    const engine::PlistValue* goods = root->objectForKey("goods");

    for (const StaticTrainBean* row : StaticMgr::GetTrainVec()->GetVec()) {
        if (row == nullptr) continue;
        const int id = row->TrainTypeID;
        if (trains != nullptr) {
            if (PosTrain_t* stop = PraseTrain(*row, trains, "stop")) {
                // On the first sight of an id operator[] inserts null, and deleting null does
                // nothing. If the id repeats, the earlier record is freed and the later one wins.
                // A failed parse never gets here, so it leaves the map untouched.
                delete m_mapStopTrain[id];
                m_mapStopTrain[id] = stop;
            }
            if (PosTrain_t* run = PraseTrain(*row, trains, "run")) {
                delete m_mapRunTrain[id];
                m_mapRunTrain[id] = run;
            }
        }
        // Types that can't have carriages are passed over, which also spares the log a message for
        // each of them.
        if (carriages != nullptr && row->MaxCarriage > 0) {
            if (PosTrain_c* carriage = PraseCarriage(*row, carriages)) {
                delete m_mapCarriage[id];
                m_mapCarriage[id] = carriage;
            }
        }
    }
    if (goods != nullptr) {
        for (const StaticGoodsBean* row : StaticMgr::GetGoodsVec()->GetVec()) {
            if (row == nullptr) continue;
            // PraseGoods always returns a record, so no null check is needed, unlike for trains
            // and carriages.
            PosGoods_t* record = PraseGoods(*row, goods);
            delete m_mapGoods[row->GoodsID];
            m_mapGoods[row->GoodsID] = record;
        }
    }
    PraseProvince(root->objectForKey("province"));
}

// Builds one record for a type and state; type 7 with "stop" reads the entry "t_7_stop". The
// caller takes ownership of the result, and a missing entry is logged and gives null.
PosTrain_t* PosMgr::PraseTrain(const StaticTrainBean& row, const engine::PlistValue* trains,
                               const char* state) {
    char key[64];
    snprintf(key, sizeof(key), "t_%d_%s", row.TrainTypeID, state);
    const engine::PlistValue* entry = trains->objectForKey(key);
    if (entry == nullptr) {
        engine::log("unknow pos train tid=%d", row.TrainTypeID);
        return nullptr;
    }
    PosTrain_t* pos = new PosTrain_t();
    pos->body = PointOf(entry, "body");
    pos->driver = PointOf(entry, "driver");
    // Places are read only for the kinds of seat the type has, so points listed for a type with no
    // such seats are ignored.
    if (row.PersonSit > 0) PlacesOf(entry, "passenger", pos->passengers);
    if (row.CargoSit > 0) PlacesOf(entry, "cargo", pos->cargos);
    // The mask point is read only together with a mask name; without one, bodyMask stays empty.
    if (const engine::PlistValue* mask = entry->objectForKey("body_mask")) {
        pos->bodyMask = mask->asString();
        pos->bodyMaskPoint = PointOf(entry, "body_mask_point");
    }
    // Here the entry's key is the animation's name and its value is the list of points to play it
    // at.
    if (const engine::PlistValue* anis = entry->objectForKey("ani")) {
        for (const engine::PlistValue::Entry& e : anis->entries()) {
            PosTrainAni_t ani;
            ani.name = e.first;
            for (const engine::PlistValue* item : e.second->elements()) {
                if (item == nullptr) break;
                ani.points.push_back(engine::pointFromString(item->asString()));
            }
            pos->anis.push_back(ani);
        }
    }
    PointsOf(entry, "small_light", pos->smallLights);
    PointsOf(entry, "big_light", pos->bigLights);
    return pos;
}

// The carriage counterpart of PraseTrain, with one entry per type and no state: type 7 reads
// "x_7". The caller owns the result.
PosTrain_c* PosMgr::PraseCarriage(const StaticTrainBean& row, const engine::PlistValue* carriages) {
    char key[32];
    snprintf(key, sizeof(key), "x_%d", row.TrainTypeID);
    const engine::PlistValue* entry = carriages->objectForKey(key);
    if (entry == nullptr) {
        engine::log("unknow pos carriage tid=%d", row.TrainTypeID);
        return nullptr;
    }
    PosTrain_c* pos = new PosTrain_c();
    pos->body = PointOf(entry, "body");
    if (row.PersonSit > 0) PlacesOf(entry, "passenger", pos->passengers);
    if (row.CargoSit > 0) PlacesOf(entry, "cargo", pos->cargos);
    return pos;
}

PosGoods_t* PosMgr::PraseGoods(const StaticGoodsBean& row, const engine::PlistValue* goods) {
    PosGoods_t* pos = new PosGoods_t();
    char key[48];
    const int id = row.GoodsID;
    // Goods other than passengers use a single point, stay, and passengers use the other four. The
    // points that don't apply keep their default, and a missing key gives (0, 0).
    if (row.SubType != GOODS_SUB_TYPE_PASSENGERS) {
        snprintf(key, sizeof(key), "c_%d_stay", id);
        pos->stay = PointOf(goods, key);
        return pos;
    }
    snprintf(key, sizeof(key), "p_%d_stand", id);
    pos->stand = PointOf(goods, key);
    snprintf(key, sizeof(key), "p_%d_wait", id);
    pos->wait = PointOf(goods, key);
    snprintf(key, sizeof(key), "p_%d_walk", id);
    pos->walk = PointOf(goods, key);
    snprintf(key, sizeof(key), "p_%d_jump", id);
    pos->jump = PointOf(goods, key);
    return pos;
}

// Goes through two levels: region key, then the labels within that region. A null dictionary means
// no provinces are loaded.
void PosMgr::PraseProvince(const engine::PlistValue* provinces) {
    if (provinces == nullptr) return;
    for (const engine::PlistValue::Entry& regionEntry : provinces->entries()) {
        const std::string& regionKey = regionEntry.first;
        ProvinceRegionPos_t* region = nullptr;
        // A region key met before reuses its record, so each key has one region in both the map
        // and the vector.
        auto found = m_mapRegion.find(regionKey);
        if (found != m_mapRegion.end()) {
            region = found->second;
        } else {
            region = new ProvinceRegionPos_t();
            m_vecRegion.push_back(region);
            m_mapRegion[regionKey] = region;
        }
        // Each value reads "<point>_<province id>".
        for (const engine::PlistValue::Entry& e : regionEntry.second->entries()) {
            const std::string text = e.second->asString();
            // Cuts at the first underscore: "{100,200}_14" gives the point (100, 200) and province
            // 14.
            const size_t cut = text.find('_');
            const std::string pointText = cut == std::string::npos ? text : text.substr(0, cut);
            const std::string idText = cut == std::string::npos ? text : text.substr(cut + 1);
            ProvincePos_t* pos = new ProvincePos_t();
            pos->region = region;
            pos->provinceId = atoi(idText.c_str());
            pos->name = regionKey + "_" + e.first;
            pos->pos = engine::pointFromString(pointText);
            // Flips y within the 640-high design, because the file counts down from the top while
            // the scene counts up from the bottom: 200 becomes 440.
            pos->pos.y = 640 - pos->pos.y;
            pos->offset = ProvinceOffset(pos->provinceId);
            // A province id listed again replaces the earlier label, which is freed first.
            delete m_mapProvince[pos->provinceId];
            m_mapProvince[pos->provinceId] = pos;
            region->provinceIds.push_back(pos->provinceId);
        }
    }
}
