#pragma once
// MarketData: the market of trains and parts. Owned by GamePlayer.
//
// The level market lists the train types (and their four parts) the
// player's level band shows, the time-limited ones apart; it is built on
// the first read and again after SetNeedReInit (a level change). The gem
// market is built once, at creation. A server list (SetMplr, SetMtlr)
// replaces the normal part or train list until the next rebuild. The
// market owns every entry (one reference each) and both kept replies.
#include <cstdint>
#include <memory>
#include <vector>

class CGMarketPartListRes;
class CGMarketTrainListRes;
class GamePlayer;
class PartData;
class TrainMarketData;
struct StaticTrainBean;

class MarketData {
public:
    // The owner gives the level and the server time (none: level 0 and the
    // local clock).
    explicit MarketData(const GamePlayer* owner = nullptr);
    virtual ~MarketData();
    MarketData(const MarketData&) = delete;
    MarketData& operator=(const MarketData&) = delete;

    const std::vector<PartData*>& GetPartDataVec();
    const std::vector<PartData*>& GetPartDataTimeVec();
    const std::vector<TrainMarketData*>& GetTrainMarketDataVec();
    const std::vector<TrainMarketData*>& GetTrainMarketDataTimeVec();
    const std::vector<TrainMarketData*>& GetTrainRmbMarketDataVec() const { return m_vRmb; }
    void SetNeedReInit() { m_bNeedReInit = true; }
    bool IsNeedReInit() const { return m_bNeedReInit; }

    // Server lists; the reply is kept (the caller no longer deletes it).
    void SetMplr(CGMarketPartListRes* response);
    void SetMtlr(CGMarketTrainListRes* response);
    CGMarketPartListRes* GetMplr() const { return m_pMplr.get(); }
    CGMarketTrainListRes* GetMtlr() const { return m_pMtlr.get(); }

    // A new market part entry of that type (owning its element).
    static PartData* OnePartData(int partType);
    void RemovePartData(PartData* entry);
    void RemoveTrainData(TrainMarketData* entry);
    // Deletes every entry of the four level-market lists.
    void ClearTokenMarketData();

    int64_t GetNextResListDate() const { return m_lNextResListDate; }
    void SetNextResListDate(int64_t date) { m_lNextResListDate = date; }
    // The next refresh date minus the server time; 0 when past or unknown.
    int64_t GetRefresRemainMs();

    // The band column of the player level (17 up to level 10 ... 28 above
    // 110) holds 1000.
    static bool GetCanLevelShow(int level, const StaticTrainBean* train);

private:
    void InitMarketData();
    void InitRmbMarket();
    int Level() const;

    const GamePlayer* m_pOwner;
    std::unique_ptr<CGMarketPartListRes> m_pMplr;
    std::vector<PartData*> m_vParts;
    std::vector<PartData*> m_vPartsTime;
    std::unique_ptr<CGMarketTrainListRes> m_pMtlr;
    std::vector<TrainMarketData*> m_vTrains;
    std::vector<TrainMarketData*> m_vTrainsTime;
    int64_t m_lRefreshRemainMs = 0;
    int64_t m_lNextResListDate = -1;
    std::vector<TrainMarketData*> m_vRmb;
    bool m_bNeedReInit = true;
};
