#include "data/GamePlayer.h"

#include "util/Func.h"
#include "zel/net/ClientSocket.h"

GamePlayer* g_pGamePlayer = nullptr;

int64_t GamePlayer::GetSvrTm() const {
    if (m_pSocketGame != nullptr) return m_pSocketGame->SvrTm();
    return Func::MillisecondNow();
}
