#pragma once
// HalfPriceNoticeData: the half-price purchases already used per commodity
// (owned by GamePlayer), as the server's half-price notices tell them.
#include <map>

class HalfPriceNoticeData {
public:
    HalfPriceNoticeData();
    virtual ~HalfPriceNoticeData();
    HalfPriceNoticeData(const HalfPriceNoticeData&) = delete;
    HalfPriceNoticeData& operator=(const HalfPriceNoticeData&) = delete;

    // Sets the used count of the commodity (a later notice replaces it).
    void addGoods(int commodityId, int used);
    // The half-price uses left: 0 without a half-price row, never below 0.
    int getRemainTimes(int commodityId) const;

private:
    std::map<int, int> m_mapUsed;
};
