// Level experience and the station events that ended.
#include "data/EventData.h"
#include "data/GamePlayer.h"
#include "data/StationData.h"
#include "util/SafeNum.h"
#include "zel/net/msg/CGMsgs.h"

int64_t GamePlayer::CountLevelExp(int level) {
    // Single-precision, as the server counts it; the integer products in 64
    // bits (held at its limits) so that any level read from the wire counts.
    const int64_t x = SafeNum::Mul<int64_t>(level, level);
    const int64_t xn = SafeNum::Mul<int64_t>(x, level);
    const float exp = (static_cast<float>(xn) * 0.1f + static_cast<float>(x) * static_cast<float>(x) * 0.012f +
                       3.f * static_cast<float>(x) + 400.f) /
                      0.3f;
    return SafeNum::ToInt<int64_t>(exp);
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
