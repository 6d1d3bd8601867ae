#pragma once
// HalfPriceNoticeData: the half-price offers in force. Owned by GamePlayer; holds nothing yet.
class HalfPriceNoticeData {
public:
    HalfPriceNoticeData();
    virtual ~HalfPriceNoticeData();
    HalfPriceNoticeData(const HalfPriceNoticeData&) = delete;
    HalfPriceNoticeData& operator=(const HalfPriceNoticeData&) = delete;
};
