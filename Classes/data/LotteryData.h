#pragma once
// LotteryData: the lottery (owned by GamePlayer): the activity information,
// the last draw and the five latest jackpot announcements, oldest first.
#include <deque>
#include <memory>

class CGLotteryInfoRes;
class CGLotteryRunRes;
class CGLotteryJackpotInfoListElement;

class LotteryData {
public:
    static const size_t kMaxJackpots = 5;

    LotteryData();
    virtual ~LotteryData();
    LotteryData(const LotteryData&) = delete;
    LotteryData& operator=(const LotteryData&) = delete;

    // Keeps the information (owned) and rebuilds the jackpot queue from its
    // list, which is left empty.
    void SetLir(CGLotteryInfoRes* info);
    CGLotteryInfoRes* GetLir() const { return m_pLir.get(); }
    // Keeps the draw (owned; the previous one is freed).
    void SetCurLrr(CGLotteryRunRes* run);
    CGLotteryRunRes* GetCurLrr() const { return m_pLrr.get(); }
    // Appends (owned); beyond five the oldest is freed.
    void AddJackpot(CGLotteryJackpotInfoListElement* entry);
    const std::deque<std::unique_ptr<CGLotteryJackpotInfoListElement>>& GetJackpots() const { return m_qJackpot; }
    bool GetIsFpo() const { return m_bFpo; }
    void SetIsFpo(bool value) { m_bFpo = value; }

private:
    std::unique_ptr<CGLotteryInfoRes> m_pLir;
    std::unique_ptr<CGLotteryRunRes> m_pLrr;
    std::deque<std::unique_ptr<CGLotteryJackpotInfoListElement>> m_qJackpot;
    bool m_bFpo = false;
};
