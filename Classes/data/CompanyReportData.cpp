/*
 * Adds up the player's cash and the sale value of the stations as a double, then clamps the sum
 * and converts it to a whole number, which GetAllAsset formats as text.
 */
#include "data/CompanyReportData.h"

#include <cmath>

#include "data/GamePlayer.h"
#include "data/StationData.h"
#include "util/Func.h"
#include "zel/net/msg/CGMsgs.h"

CompanyReportData::CompanyReportData(GamePlayer& owner) : m_owner(owner) {}

CompanyReportData::~CompanyReportData() = default;

int64_t CompanyReportData::GetAllAssetValue() const {
    double total = 0.0;
    if (CGPlayerInfoNotice* info = m_owner.GetPlayerInfo()) {
        // An infinite or NaN amount counts as 0; NaN would pass both limit tests below and make
        // the integer conversion undefined.
        if (std::isfinite(info->GetGold())) total = info->GetGold();
    }
    for (StationData* station : m_owner.GetStationDataVec()) {
        int sold = Func::GetStationSoldGold(station);
        if (sold > 0) total += sold;
    }
    // Cash arrives as a double: keep the sum inside the 64-bit range.
    const double limit = 9.0e18;
    if (total > limit) total = limit;
    if (total < -limit) total = -limit;
    return static_cast<int64_t>(total);
}

void CompanyReportData::GetAllAsset(std::string& out) const {
    Func::formatToE(GetAllAssetValue(), out);
}
