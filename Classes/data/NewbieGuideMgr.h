#pragma once
// NewbieGuideMgr: the newbie hints shown after the forced tutorial. This
// form counts the events it is told of.
class NewbieGuideMgr {
public:
    NewbieGuideMgr();
    virtual ~NewbieGuideMgr();
    NewbieGuideMgr(const NewbieGuideMgr&) = delete;
    NewbieGuideMgr& operator=(const NewbieGuideMgr&) = delete;

    // The player's trains arrived for the first time in this login.
    void CSGFirstEnterGame();
    int GetFirstEnterCount() const { return m_iFirstEnter; }
    // Loading hints: goods were loaded or unloaded; the train may depart.
    void CSGLoadGoods() { ++m_iLoadGoods; }
    void CSGWillDepotTrain() { ++m_iWillDepot; }
    // The player entered a station.
    void OnEnterStation() { ++m_iEnterStation; }
    int GetLoadGoodsCount() const { return m_iLoadGoods; }
    int GetWillDepotCount() const { return m_iWillDepot; }
    int GetEnterStationCount() const { return m_iEnterStation; }

private:
    int m_iFirstEnter = 0;
    int m_iLoadGoods = 0;
    int m_iWillDepot = 0;
    int m_iEnterStation = 0;
};
