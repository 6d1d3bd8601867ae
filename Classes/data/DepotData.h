#pragma once
// DepotData: the parts the player holds, in arrival order and by in-bag id,
// and per train type what there is to assemble (TrainInstallData, one per
// type with a part, in order of creation). Owned by GamePlayer; it owns the
// parts (one reference each), the assembly states and the kept parts bag
// list. Every part owns copies of its elements, so a part a screen still
// holds never points into a list that is gone.
#include <map>
#include <memory>
#include <vector>

class CGAddItemPartNotice;
class CGItemListRes;
class PartData;
class TrainInstallData;

class DepotData {
public:
    DepotData();
    virtual ~DepotData();
    DepotData(const DepotData&) = delete;
    DepotData& operator=(const DepotData&) = delete;

    // The parts bag list: replaces every part (the list is kept; the
    // caller no longer deletes it).
    void SetIlr(CGItemListRes* response);
    CGItemListRes* GetIlr() const { return m_pIlr.get(); }
    // A part arrived: the part now held under the notice's in-bag id.
    PartData* AddPartItem(CGAddItemPartNotice* notice);
    // Takes one reference of part. A part with the in-bag id of a held one
    // only sets the held part's count (the new one is dropped); the held
    // part is returned.
    PartData* AddPartData(PartData* part);
    // Drops the part from the list, the index and its assembly slot.
    void RemovePartData(PartData* part);
    // Uses count of the part (at most its number); a part used up leaves
    // the depot, and so does an assembly state left without parts.
    // Returns the number used.
    int UsePartData(PartData* part, int count);
    // count trains of the type were assembled: count of each slot's part.
    void OnTrainInstalled(int trainType, int count);
    void OnSalePart(int inBagId, int count);
    void clearData();

    const std::vector<PartData*>& GetPartDataVec() const { return m_vParts; }
    const std::vector<TrainInstallData*>& GetTrainInstallDataVec() const { return m_vInstall; }
    PartData* GetPartDataByItemInBagID(int inBagId) const;
    TrainInstallData* GetTrainInstallDataByTrainTypeID(int trainType) const;

private:
    void RemoveInstallData(TrainInstallData* state);

    std::vector<PartData*> m_vParts;
    std::map<int, PartData*> m_mapParts;
    std::unique_ptr<CGItemListRes> m_pIlr;
    std::vector<TrainInstallData*> m_vInstall;
    std::map<int, TrainInstallData*> m_mapInstall;
};
