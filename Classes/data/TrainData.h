#pragma once
// TrainData: one train the player owns.
#include <vector>

#include "zel/control/CellData.h"

class AchieveData;
class CGItemListElement;
class CGItemListElementTrain;
struct StaticTrainBean;

class TrainData : public CellData {
public:
    // Takes ownership of both elements (either may be null).
    TrainData(CGItemListElement* item, CGItemListElementTrain* train);
    ~TrainData() override;

    CGItemListElement* GetItemElement() const { return m_pIle; }
    void SetItemElement(CGItemListElement* item);
    CGItemListElementTrain* GetTrainElement() const { return m_pIlet; }
    void SetTrainElement(CGItemListElementTrain* train);
    // The static row of the train's type (looked up on first use).
    StaticTrainBean* GetStb();
    void SetStb(StaticTrainBean* row) { m_pStb = row; }

    // The route: departure station first, destination last.
    const std::vector<int>& GetTransferStationArray() const { return m_vecTransferStation; }
    void SetTransferStationArray(const std::vector<int>& stations) { m_vecTransferStation = stations; }
    // Recomputes the route's mileage.
    void UpdateWayData();
    int GetTotalMil();

    // Speed level figure plus the achievement bonus.
    double GetTrainSpeed();
    // Range, weight and power: level figure (range and power with the
    // driver's skill bonus) plus the achievement bonus.
    double GetTrainRange();
    double GetTrainWeight();
    double GetTrainPower();
    // Achievement bonus to one carriage's passenger seats and cargo places.
    int getPersonSitAchieve();
    int getCargoSitAchieve();
    // Base comfort plus the achievement bonus.
    int getTrainComfort();

private:
    // The achievement data, or null without a game state.
    static AchieveData* Achieve();
    // The driver's bonus of a skill; 0 for a train without a bag item.
    int CaptainBonus(short skill) const;

    CGItemListElement* m_pIle = nullptr;
    CGItemListElementTrain* m_pIlet = nullptr;
    StaticTrainBean* m_pStb = nullptr;
    std::vector<int> m_vecTransferStation;
    int m_nTotalMil = 0;
};
