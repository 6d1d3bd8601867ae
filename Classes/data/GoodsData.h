#pragma once
// GoodsData: one batch of passengers or cargo, waiting at a station or
// loaded on a train, with its gold and points value and its sort weight.
#include <climits>

class CGGoodsListElement;
class TrainData;
struct StaticGoodsBean;

class GoodsData {
public:
    // Takes a copy of the element (null gives an empty batch) and looks the
    // goods row of its type up.
    explicit GoodsData(const CGGoodsListElement* element);
    virtual ~GoodsData();
    GoodsData(const GoodsData&) = delete;
    GoodsData& operator=(const GoodsData&) = delete;

    CGGoodsListElement* GetGle() const { return m_pGle; }
    // Replaces the copy (the old one is deleted); the batch takes `element`.
    void SetGle(CGGoodsListElement* element);
    StaticGoodsBean* GetSgb() const { return m_pSgb; }
    void SetSgb(StaticGoodsBean* row) { m_pSgb = row; }

    // The batch's goods id; 0 without an element.
    int GetGoodsID() const;
    int GetBeginStationID() const;
    int GetEndStationID() const;
    // The columns of the goods row; -1 without a row.
    int GetUseType() const;
    int GetSubType() const;
    int GetResultType() const;
    bool IsPassenger() const;

    // Distance between its ends + 50, computed once.
    int GetGold();
    // Gold / 500, rounded up.
    int GetToken();

    bool GetLoaded() const { return m_bLoaded; }
    void setIsLoaded(bool value) { m_bLoaded = value; }
    bool GetIsCanLoad() const { return m_bCanLoad; }
    void SetIsCanLoad(bool value) { m_bCanLoad = value; }
    bool GetIsSameCity() const { return m_bSameCity; }
    void SetIsSameCity(bool value) { m_bSameCity = value; }
    bool GetIsTransit() const { return m_bTransit; }
    void SetIsTransit(bool value) { m_bTransit = value; }
    bool GetIsTransitLock() const { return m_bTransitLock; }
    void SetIsTransitLock(bool value) { m_bTransitLock = value; }
    TrainData* GetCurTrainData() const { return m_pTrain; }
    void SetCurTrainData(TrainData* train) { m_pTrain = train; }
    int GetSameCityNum() const { return m_iSameCityNum; }
    void SetSameCityNum(int value) { m_iSameCityNum = value; }

    // 0 when already loaded; else records the train, sets loaded and gives 1.
    int DoLoad(TrainData* train);
    // When loaded: clears loaded and the train. Whether it was loaded.
    bool DoUnload();

    // The platform order: the larger same-city count first, then the smaller
    // end station, then cargo before passengers.
    static bool compare(const GoodsData* a, const GoodsData* b);

private:
    CGGoodsListElement* m_pGle = nullptr;
    StaticGoodsBean* m_pSgb = nullptr;
    int m_iGold = INT_MIN;
    bool m_bLoaded = false;
    bool m_bCanLoad = false;
    bool m_bSameCity = false;
    bool m_bTransit = false;
    bool m_bTransitLock = false;
    TrainData* m_pTrain = nullptr;
    int m_iSameCityNum = 1;
};
