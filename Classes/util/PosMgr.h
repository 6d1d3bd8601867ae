#pragma once
// PosMgr: named anchor points of the interface, read once from
// "ui/pos.plist" (the downloaded copy first): where the driver, passengers,
// cargo, lights and effects sit on each train and carriage picture, the
// offsets of the goods figures, and the province label positions of the map.
// Reset frees every record; records handed out before it must not be used
// after it.
#include <map>
#include <string>
#include <vector>

#include "scene/Geometry.h"

struct StaticTrainBean;
struct StaticGoodsBean;
class SceneStationGoods;

namespace engine {
class PlistValue;
}

// One passenger or cargo place on a picture.
struct PosTrainPoint_t {
    engine::Vec2 pos;
    // The figure seated there by the train picture; null when free.
    SceneStationGoods* occupant = nullptr;
    // Added to x: the carriage's centre for carriage places, else 0.
    int xShift = 0;
};

// One effect animation on a train picture, played at each point.
struct PosTrainAni_t {
    std::string name;
    std::vector<engine::Vec2> points;
};

// Anchor points of one train picture (stopped or running).
struct PosTrain_t {
    engine::Vec2 body;
    engine::Vec2 driver;
    std::vector<PosTrainPoint_t> passengers;
    std::vector<PosTrainPoint_t> cargos;
    std::vector<PosTrainAni_t> anis;
    std::vector<engine::Vec2> bigLights;
    std::vector<engine::Vec2> smallLights;
    std::string bodyMask;  // sprite-frame name, empty when none
    engine::Vec2 bodyMaskPoint;
};

// Anchor points of one carriage picture.
struct PosTrain_c {
    engine::Vec2 body;
    std::vector<PosTrainPoint_t> passengers;
    std::vector<PosTrainPoint_t> cargos;
};

// Offsets of one goods figure.
struct PosGoods_t {
    engine::Vec2 stand;
    engine::Vec2 wait;
    engine::Vec2 walk;
    engine::Vec2 jump;
    engine::Vec2 stay;
};

// One named region of provinces on the map.
struct ProvinceRegionPos_t {
    std::vector<int> provinceIds;
    engine::Vec2 point;
};

// One province label.
struct ProvincePos_t {
    ProvinceRegionPos_t* region = nullptr;
    int provinceId = 0;
    std::string name;  // region key + "_" + entry key
    engine::Vec2 pos;
    engine::Vec2 offset;
};

class PosMgr {
public:
    // The singleton, made and loaded on first use.
    static PosMgr* SharedPosMgr();
    // Frees every record and the singleton; the next use reloads the file.
    static void Reset();

    PosTrain_t* GetStopTrainPos(int typeId) const;
    PosTrain_t* GetRunTrainPos(int typeId) const;
    PosTrain_c* GetCarriagePos(int typeId) const;
    PosGoods_t* GetGoodsPos(int goodsId) const;
    ProvincePos_t* GetProvincePos(int provinceId) const;
    const std::vector<ProvinceRegionPos_t*>& GetRegionVec() const { return m_vecRegion; }
    ProvinceRegionPos_t* GetRegionVec(const char* key) const;

private:
    PosMgr() = default;
    ~PosMgr() = default;
    PosMgr(const PosMgr&) = delete;
    PosMgr& operator=(const PosMgr&) = delete;

    void init();
    void FreeAll();
    PosTrain_t* PraseTrain(const StaticTrainBean& row, const engine::PlistValue* trains, const char* state);
    PosTrain_c* PraseCarriage(const StaticTrainBean& row, const engine::PlistValue* carriages);
    PosGoods_t* PraseGoods(const StaticGoodsBean& row, const engine::PlistValue* goods);
    void PraseProvince(const engine::PlistValue* provinces);

    std::map<int, PosTrain_c*> m_mapCarriage;
    std::map<int, PosTrain_t*> m_mapRunTrain;
    std::map<int, PosTrain_t*> m_mapStopTrain;
    std::map<int, PosGoods_t*> m_mapGoods;
    std::map<int, ProvincePos_t*> m_mapProvince;
    std::map<std::string, ProvinceRegionPos_t*> m_mapRegion;
    std::vector<ProvinceRegionPos_t*> m_vecRegion;
};
