#pragma once
// MarketData: the market of trains and parts. Owned by GamePlayer; holds nothing yet.
class MarketData {
public:
    MarketData();
    virtual ~MarketData();
    MarketData(const MarketData&) = delete;
    MarketData& operator=(const MarketData&) = delete;
};
