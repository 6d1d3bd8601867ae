/*
 * Records used half-price counts and subtracts them from the static row's limit on request.
 */
#include "data/HalfPriceNoticeData.h"

#include "static/StaticMgr.h"

HalfPriceNoticeData::HalfPriceNoticeData() = default;

HalfPriceNoticeData::~HalfPriceNoticeData() = default;

void HalfPriceNoticeData::addGoods(int commodityId, int used) { m_mapUsed[commodityId] = used; }

int HalfPriceNoticeData::getRemainTimes(int commodityId) const {
    const StaticHalfPriceBean* row = StaticMgr::GetHalfPrice(commodityId);
    if (row == nullptr) return 0;
    auto it = m_mapUsed.find(commodityId);
    const int used = it != m_mapUsed.end() ? it->second : 0;
    // With Times 3, no recorded count leaves 3, and a count of 5 gives -2, returned as 0.
    const int left = row->Times - used;
    return left > 0 ? left : 0;
}
