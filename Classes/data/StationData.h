#pragma once
// StationData: one station the player owns: its record, its city row, the
// goods batches waiting there, the trains standing there with the one shown
// on the platform, its events and the timing of its goods refresh.
//
// Ownership: the station owns its copy of the record and every batch listed
// here that is on no train; a loaded batch belongs to its train (which keeps
// it while it runs). Events belong to the player's event lists.
#include <cstdint>
#include <vector>

#include "static/KeyVector.h"

class CGGoodsListRes;
class CGStationListElement;
class EventData;
class GoodsData;
class TrainData;
struct StaticStationBean;

// The goods refresh period of a station (ms), counted in half-hour
// boundaries of server time.
const int64_t FRESH_GOODS_TIME_SPACE = 1800000;

class StationData {
public:
    // Takes a copy of the element (null gives an empty record) and the city
    // row of its id.
    explicit StationData(const CGStationListElement* element = nullptr);
    virtual ~StationData();
    StationData(const StationData&) = delete;
    StationData& operator=(const StationData&) = delete;

    CGStationListElement* GetSle() const { return m_pSle; }
    // Copies the four fields of the record.
    void SetSle(const CGStationListElement* element);
    // The station's id (unsigned 16-bit).
    int GetStationID() const;
    StaticStationBean* GetSs() const { return m_pSs; }
    // Also works out the maximum transit.
    void SetSs(StaticStationBean* row);

    KeyVector<GoodsData>& GetGoodsVec() { return m_goods; }
    std::vector<TrainData*>& GetTrainVec() { return m_vecTrain; }
    void SetTrainVec(const std::vector<TrainData*>& trains) { m_vecTrain = trains; }
    TrainData* GetCurTd() const { return m_pCurTd; }
    void SetCurTd(TrainData* train) { m_pCurTd = train; }
    // -1 until the city row is set.
    int GetMaxTransit() const { return m_iMaxTransit; }
    int GetCurTransitGoodsNum() const { return m_iCurTransit; }
    void SetCurTransitGoodsNum(int value) { m_iCurTransit = value; }

    // Goods refresh timing, server time t in ms.
    void Refreshed(int64_t t);
    bool CanRefresh(int64_t t) const;
    int64_t GetRefresRemainMs(int64_t t) const;
    int64_t GetLastRefresh() const { return m_lLastRefresh; }

    // Events: the upgrade, else the advertising, else the target-station
    // advertising event that is valid now; null when none is.
    EventData* GetCurEd() const;
    // Files an event by its class (other classes are not filed).
    void SetCurEd(EventData* event);
    EventData* GetEdUpgrade() const { return m_pEdUpgrade; }
    EventData* GetEdAd() const { return m_pEdAd; }
    EventData* GetEdTargetAd() const { return m_pEdTargetAd; }

    // The batches shown on the platform (on no train or on the current
    // train), in list order, with their load states worked out.
    void GetShowGoodsVec(std::vector<GoodsData*>& out);
    void RefreshLoadStatus(std::vector<GoodsData*>& batches);

    // A refreshed goods list: loaded (and transit-locked) batches are kept
    // and reused by id, every other batch is replaced.
    void SetGoodsDataList(CGGoodsListRes* res);
    // Lists one batch (nothing when its id is listed already).
    void PutGoodsData(GoodsData* batch);
    // Unlists the batch of that id and returns it (not deleted), or null.
    GoodsData* RemoveGoodsDataByID(int goodsId);
    void SortGoodsData();

    // A train lands here; the points of the green batches it delivered.
    int TrainArrival(TrainData* train);
    // A train (null: the current one) leaves the station's train list;
    // departing takes its batches along, else they are unloaded here.
    void TrainStart(TrainData* train, bool departing);

private:
    CGStationListElement* m_pSle = nullptr;
    std::vector<TrainData*> m_vecTrain;
    StaticStationBean* m_pSs = nullptr;
    KeyVector<GoodsData> m_goods;
    TrainData* m_pCurTd = nullptr;
    int m_iMaxTransit = -1;
    int m_iCurTransit = 0;
    int64_t m_lLastRefresh = 0;
    EventData* m_pEdAd = nullptr;
    EventData* m_pEdUpgrade = nullptr;
    EventData* m_pEdTargetAd = nullptr;
};
