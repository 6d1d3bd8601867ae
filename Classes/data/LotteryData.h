#pragma once
// LotteryData: the lottery state. Owned by GamePlayer; holds nothing yet.
class LotteryData {
public:
    LotteryData();
    virtual ~LotteryData();
    LotteryData(const LotteryData&) = delete;
    LotteryData& operator=(const LotteryData&) = delete;
};
