// GamePlayer: what the map of China asks of the player's state.
#include <set>

#include "data/GamePlayer.h"
#include "data/StationData.h"
#include "static/StaticBeans.h"
#include "static/StaticMgr.h"
#include "zel/net/msg/CGMsgs.h"

void GamePlayer::GetProvinceOpenElementVec(std::vector<int>& out) const {
    // Appends to out without clearing it, and includes provinces whose stored value is 0.
    for (const auto& entry : m_mapProvinceOpen) out.push_back(entry.first);
}

const std::vector<int>& GamePlayer::GetNearProvinceVec() {
    CGPlayerInfoNotice* info = GetPlayerInfo();
    // With all stations open the list is returned as it stands, without a rebuild.
    if (info != nullptr && info->GetAllStationOpen() != 0) return m_vNearProvince;
    // The set sorts and removes duplicates: neighbours 5, 3 and 3, 8 give 3, 5, 8.
    std::set<int> ids;
    for (const auto& entry : m_mapProvinceOpen) {
        if (entry.second == 0) continue;
        StaticProvinceNearBean* row = StaticMgr::GetProvinceNear(entry.first);
        if (row == nullptr) continue;
        for (int near : row->NearProvinceID)
            if (near > 0) ids.insert(near);
    }
    // Callers get a reference to this member, so a later call can change their list.
    m_vNearProvince.assign(ids.begin(), ids.end());
    return m_vNearProvince;
}

bool GamePlayer::tryDoUnlock(engine::MenuHandler, engine::Ref*) { return false; }
