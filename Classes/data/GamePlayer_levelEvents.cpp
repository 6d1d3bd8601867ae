// Level experience and the station events that ended.
#include "data/EventData.h"
#include "data/GamePlayer.h"
#include "data/StationData.h"
#include "zel/net/msg/CGMsgs.h"

int64_t GamePlayer::CountLevelExp(int level) {
    // Single-precision, as the server counts it.
    const int x = level * level;
    const float exp = (static_cast<float>(x * level) * 0.1f + static_cast<float>(x) * static_cast<float>(x) * 0.012f +
                       3.f * static_cast<float>(x) + 400.f) /
                      0.3f;
    return static_cast<int64_t>(exp);
}

int64_t GamePlayer::GetNextLevelExp() const {
    const CGPlayerInfoNotice* info = GetPlayerInfo();
    return info != nullptr ? CountLevelExp(info->GetLevel() + 1) : 0;
}

void GamePlayer::GetEndEvent(int64_t t, std::vector<EventData*>& out) {
    for (StationData* station : m_vecStationData) {
        EventData* event = station != nullptr ? station->GetEdUpgrade() : nullptr;
        if (event == nullptr || event->GetIsEnd() || event->IsValid(t)) continue;
        event->SetIsEnd(true);
        out.push_back(event);
    }
}
