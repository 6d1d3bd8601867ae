/*
 * Takes ownership of lottery replies and keeps a short queue of jackpot entries, filled from the
 * information reply or one at a time.
 */
#include "data/LotteryData.h"

#include "zel/net/msg/CGMsgs.h"

LotteryData::LotteryData() = default;

LotteryData::~LotteryData() = default;

void LotteryData::SetLir(CGLotteryInfoRes* info) {
    m_pLir.reset(info);
    m_qJackpot.clear();
    if (info == nullptr) return;
    // The entries are moved out of the reply, which keeps an empty list.
    const int n = info->GetPJackpotList() != nullptr ? info->GetJackpotListLen() : 0;
    for (int i = 0; i < n; ++i) AddJackpot(info->TakeJackpotList(i).release());
    // Going from the last slot down keeps the remaining indices valid while the list shrinks.
    for (int i = n - 1; i >= 0; --i) info->EraseJackpotList(i);
}

void LotteryData::SetCurLrr(CGLotteryRunRes* run) { m_pLrr.reset(run); }

void LotteryData::AddJackpot(CGLotteryJackpotInfoListElement* entry) {
    if (entry == nullptr) return;
    m_qJackpot.emplace_back(entry);
    while (m_qJackpot.size() > kMaxJackpots) m_qJackpot.pop_front();
}
