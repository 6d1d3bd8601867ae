#pragma once
// PHIManager: the cache of other players' head info (g_pPHIManager, owned by
// GamePlayer). Cells ask for a player with OptPhile during a frame; OnUpdate
// (the HUD's frame) asks the game server for every id asked in that frame
// in one request; each answer moves the player from pending to known and
// calls the waiting cells back. It also keeps the player's own platform user
// info, which the Java host hands over.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "data/PHIData.h"
#include "data/TaviUserInfo.h"

class CGPlayerHeadInfoListElement;

class PHIManager {
public:
    // Publishes itself as g_pPHIManager and asks the host for the own info.
    PHIManager();
    // Clears g_pPHIManager only while it points here: a retired player's
    // cache dies after its successor published its own.
    virtual ~PHIManager();
    PHIManager(const PHIManager&) = delete;
    PHIManager& operator=(const PHIManager&) = delete;

    // 0: the player is known (the callback has run); 1: the request is
    // queued for the next update. Target and callback are optional.
    int OptPhile(int playerId, engine::Ref* target, PHIData::Handler callback);
    template <class T>
    int OptPhile(int playerId, T* target, void (T::*callback)(engine::Node*, void*)) {
        return OptPhile(playerId, target, static_cast<PHIData::Handler>(callback));
    }
    // Forgets every callback of the target for that player.
    void RemoveCb(int playerId, engine::Ref* target);
    // The callbacks of the target still waiting or kept, over all players.
    size_t CountCallbacks(const engine::Ref* target) const;
    // The kept element of a known player, or null.
    CGPlayerHeadInfoListElement* GetPhile(int playerId) const;
    // The data of a known player, or null.
    PHIData* GetKnown(int playerId) const;
    bool IsPending(int playerId) const { return m_mapPending.count(playerId) != 0; }

    // Sends the ids queued since the last update in one request.
    void OnUpdate();
    // One answer of the server; the element is handed over (freed when no
    // pending player takes it).
    void PushPhile(CGPlayerHeadInfoListElement* element);
    // Platform user info from the host (own or another player's; a, b, c:
    // level, gender, the third number).
    void PutTaviUserInfo(int playerId, const std::string& name, const std::string& avatarUrl, int a, int b, int c,
                         const std::string& distance, bool own);
    // The own info; null until the host answered.
    TaviUserInfo_t* GetSelfMui() const { return m_pSelf.get(); }
    const std::vector<int>& GetQueue() const { return m_vQueue; }

    // "-1" 未知, "-2" 隐身, else the number read as metres ("%.2fkm" / "%dm").
    static std::string DistanceText(const std::string& distance);

private:
    std::map<int, std::unique_ptr<PHIData>> m_mapKnown;
    std::map<int, std::unique_ptr<PHIData>> m_mapPending;
    std::vector<int> m_vQueue;
    std::unique_ptr<TaviUserInfo_t> m_pSelf;
};

extern PHIManager* g_pPHIManager;
