#pragma once
// MarketData: the market of trains and parts. Owned by GamePlayer; holds nothing yet.
class MarketData {
public:
    MarketData();
    virtual ~MarketData();
    MarketData(const MarketData&) = delete;
    MarketData& operator=(const MarketData&) = delete;

    // The market lists are asked for again on the next opening (a level
    // change unlocks other trains).
    void SetNeedReInit() { m_bNeedReInit = true; }
    bool IsNeedReInit() const { return m_bNeedReInit; }

private:
    bool m_bNeedReInit = false;
};
