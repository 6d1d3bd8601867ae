#pragma once
// TrainData: one train the player owns. It joins the server's train record
// with the type's static row and the four attribute-level rows, keeps the
// batches loaded on it and the planned route, and works out every figure the
// screens show (speed, range, weight, power, seats, comfort, the income of
// the coming trip and its running cost). It also owns its map icon.
//
// Ownership: the train owns its two elements, its loaded-goods id elements
// and its icon. A loaded batch is the train's while it runs (a station lists
// it while the train stands there); the destructor deletes the batches still
// loaded on it, so a station listing one of them must be freed first or have
// unloaded it.
#include <cstdint>
#include <string>
#include <vector>

#include "static/KeyVector.h"
#include "zel/control/CellData.h"

class AchieveData;
class CGItemListElement;
class CGItemListElementTrain;
class CGLoadedGoodsListElement;
class GoodsData;
class MyButton;
class MyLabelTTF;
class StationData;
struct StaticTrainBean;
struct StaticTrainLevelBean;

class TrainData : public CellData {
public:
    // Takes ownership of both elements (either may be null).
    TrainData(CGItemListElement* item, CGItemListElementTrain* train);
    ~TrainData() override;

    CGItemListElement* GetItemElement() const { return m_pIle; }
    void SetItemElement(CGItemListElement* item);
    CGItemListElementTrain* GetTrainElement() const { return m_pIlet; }
    void SetTrainElement(CGItemListElementTrain* train);
    // The in-bag id (the train's identity); -1 without a bag item.
    int GetInBagID() const;
    // The train's own name, else the type's name.
    std::string GetShowName();

    // The static row of the train's type (looked up on first use).
    StaticTrainBean* GetStb();
    void SetStb(StaticTrainBean* row) { m_pStb = row; }
    // The level rows of range, speed, weight and power: looked up on first
    // use; a setter given null looks the row up at once.
    StaticTrainLevelBean* GetStlbR();
    void SetStlbR(StaticTrainLevelBean* row);
    StaticTrainLevelBean* GetStlbS();
    void SetStlbS(StaticTrainLevelBean* row);
    StaticTrainLevelBean* GetStlbW();
    void SetStlbW(StaticTrainLevelBean* row);
    StaticTrainLevelBean* GetStlbP();
    void SetStlbP(StaticTrainLevelBean* row);

    int GetCurCargo() const { return m_iCurCargo; }
    void SetCurCargo(int value) { m_iCurCargo = value; }
    int GetCurPerson() const { return m_iCurPerson; }
    void SetCurPerson(int value) { m_iCurPerson = value; }
    // The loaded batches, in loading order.
    std::vector<GoodsData*>& GetVecLoadGoodsData() { return m_vecLoadGoods; }
    const KeyVector<CGLoadedGoodsListElement>& GetLoadedGoodsIds() const { return m_loadedIds; }
    bool HasLoadedGoodsID(int goodsId) const { return m_loadedIds.Has(goodsId); }

    // The route: departure station first, destination last.
    const std::vector<int>& GetTransferStationArray() const { return m_vecTransferStation; }
    void SetTransferStationArray(const std::vector<int>& stations) { m_vecTransferStation = stations; }
    bool IsSameCity() const { return m_bSameCity; }

    // The static columns as doubles (0 without a row).
    double GetTrainBaseSpeed();
    double GetTrainBaseRange();
    double GetTrainBaseWeight();
    double GetTrainBasePower();

    // Attribute figures: level figure (range and power with the driver's
    // skill bonus), achievement bonus, and their sum.
    int GetTrainSpeedLv();
    int GetTrainSpeedAchieve();
    double GetTrainSpeed();
    int GetTrainRangeLv();
    int GetTrainRangeAchieve();
    double GetTrainRange();
    int GetTrainWeightLv();
    int GetTrainWeightAchieve();
    double GetTrainWeight();
    int GetTrainPowerLv();
    int GetTrainPowerAchieve();
    double GetTrainPower();

    // Seats of the whole train (carriages and achievements counted).
    int getPersonSit();
    int getCargoSit();
    // Achievement bonus to one carriage's passenger seats and cargo places.
    int getPersonSitAchieve();
    int getCargoSitAchieve();
    // Base seats of both kinds, + 1 when the cargo is full (captain income).
    int getOneTrainSitAll();
    bool IsPersionFullLoad();
    bool IsCargoFullLoad();
    bool IsFullLoad();
    // Base comfort plus the achievement bonus.
    int getTrainComfort();
    int GetTrainComfortAchieve();
    double getComfortRate();

    // Recomputes the route's mileage.
    void UpdateWayData();
    int GetTotalMil();
    // Income of a departure to the station (to the destination).
    int64_t IncomeThisDepartToStation(int stationId);
    int64_t GetIncomeThisDepart();
    int64_t RunCost();
    // Running towards a destination, or on an idle run.
    bool IsRunning();

    // 1 when loaded, else 0 (nothing changed).
    int LoadGoods(GoodsData* batch);
    void UnloadGoods(GoodsData* batch);
    // Bookkeeping only: the id element, the batch vector and the counts.
    void DoLoadGoods(GoodsData* batch);
    void DoUnLoadGoods(GoodsData* batch);
    // The loaded-goods id elements, in loading order (the train keeps them).
    void GetVecLoadGoods(std::vector<CGLoadedGoodsListElement*>& out) const;
    // Replaces the id elements, taking ownership.
    void SetVecLoadGoods(const std::vector<CGLoadedGoodsListElement*>& elements);
    void RefreshSameCity();
    // Landing at the final station: the points of the green batches ended.
    int Arrived(StationData* station);
    // Passing a way station: the points of the green batches ended there.
    int ArrivedWp(StationData* station);

    // The map icon, made on first use.
    MyButton* GetTrainIcon();
    MyButton* PeekTrainIcon() const { return m_pIcon; }
    void SetTrainIconImg(const char* frameName);
    void RefreshTrainName();
    // The icon's press: switches to this train in normal map use.
    void OnTrainIconClick(engine::Ref* sender);

private:
    // The achievement data, or null without a game state.
    static AchieveData* Achieve();
    // The driver's bonus of a skill; 0 for a train without a bag item.
    int CaptainBonus(short skill) const;
    int AchieveSeries();
    void ClearLoadedIds();

    CGItemListElement* m_pIle = nullptr;
    CGItemListElementTrain* m_pIlet = nullptr;
    KeyVector<CGLoadedGoodsListElement> m_loadedIds;
    std::vector<GoodsData*> m_vecLoadGoods;
    StaticTrainBean* m_pStb = nullptr;
    StaticTrainLevelBean* m_pStlbR = nullptr;
    StaticTrainLevelBean* m_pStlbS = nullptr;
    StaticTrainLevelBean* m_pStlbW = nullptr;
    StaticTrainLevelBean* m_pStlbP = nullptr;
    int m_iCurCargo = 0;
    int m_iCurPerson = 0;
    MyButton* m_pIcon = nullptr;
    MyLabelTTF* m_pIconName = nullptr;
    std::vector<int> m_vecTransferStation;
    int m_nTotalMil = 0;
    bool m_bSameCity = false;
};
