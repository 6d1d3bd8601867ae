/*
 * Collects requests for players' head info, sends them in batches and hands each result to the
 * callbacks waiting for it. A player's data sits in the pending map from the first request until
 * PutTaviUserInfo moves it to the known map, which answers later requests at once. PushPhile
 * attaches the server's element and then finishes that move itself with placeholder user info. The
 * queue holds just the ids for the next request, so a player can be pending without being queued.
 */
#include "data/PHIManager.h"

#include <cstdio>
#include <cstdlib>

#include "app/JniTavi.h"
#include "base/CalleeGuard.h"
#include "base/Log.h"
#include "data/GamePlayer.h"
#include "ui/TitleInfoPanel.h"
#include "util/Func.h"
#include "zel/net/msg/CGMsgs.h"

PHIManager* g_pPHIManager = nullptr;

PHIManager::PHIManager() {
    g_pPHIManager = this;
    JniTavi_GetUserInfo("", 0);
}

PHIManager::~PHIManager() {
    if (g_pPHIManager == this) g_pPHIManager = nullptr;
}

// A known player's callback runs inside this call, so the caller must be ready for it before
// OptPhile returns. Otherwise the callback joins the pending entry, which is created on the first
// request and shared by later ones.
int PHIManager::OptPhile(int playerId, engine::Ref* target, PHIData::Handler callback) {
    auto known = m_mapKnown.find(playerId);
    if (known != m_mapKnown.end()) {
        if (target != nullptr && callback != nullptr) {
            engine::CalleeGuard keep(target);
            (target->*callback)(nullptr, known->second.get());
        }
        return 0;
    }
    std::unique_ptr<PHIData>& pending = m_mapPending[playerId];
    if (pending == nullptr) pending.reset(new PHIData());
    if (target != nullptr) pending->GetCallbacks().push_back(PHIData::Cb_t{target, callback});
    // Keeps an id once per batch: three cells asking for player 7 in one frame give three
    // callbacks but one queued id. Once OnUpdate has emptied the queue, a further request for a
    // still pending player queues the id again.
    for (int id : m_vQueue)
        if (id == playerId) return 1;
    m_vQueue.push_back(playerId);
    return 1;
}

size_t PHIManager::CountCallbacks(const engine::Ref* target) const {
    size_t n = 0;
    for (const auto* map : {&m_mapKnown, &m_mapPending})
        for (const auto& entry : *map)
            for (const PHIData::Cb_t& cb : entry.second->GetCallbacks())
                if (cb.target == target) ++n;
    return n;
}

void PHIManager::RemoveCb(int playerId, engine::Ref* target) {
    PHIData* data = nullptr;
    // The known map is searched too, because PutTaviUserInfo moves the data there before it runs
    // the callbacks; a target withdrawing during that loop is found here.
    auto known = m_mapKnown.find(playerId);
    if (known != m_mapKnown.end()) {
        data = known->second.get();
    } else {
        auto pending = m_mapPending.find(playerId);
        if (pending != m_mapPending.end()) data = pending->second.get();
    }
    if (data == nullptr) return;
    std::vector<PHIData::Cb_t>& cbs = data->GetCallbacks();
    for (auto it = cbs.begin(); it != cbs.end();) {
        if (it->target == target) {
            it = cbs.erase(it);
        } else {
            ++it;
        }
    }
}

CGPlayerHeadInfoListElement* PHIManager::GetPhile(int playerId) const {
    PHIData* data = GetKnown(playerId);
    return data != nullptr ? data->GetPhile() : nullptr;
}

PHIData* PHIManager::GetKnown(int playerId) const {
    auto it = m_mapKnown.find(playerId);
    return it != m_mapKnown.end() ? it->second.get() : nullptr;
}

void PHIManager::OnUpdate() {
    if (m_vQueue.empty() || g_pGamePlayer == nullptr) return;
    // Swapping empties the queue before the request goes out, so ids added meanwhile wait for the
    // next update. Without a player the early return above leaves the queue as it is.
    std::vector<int> ids;
    ids.swap(m_vQueue);
    g_pGamePlayer->ReqPlayerHeadInfoList(ids);
}

void PHIManager::PushPhile(CGPlayerHeadInfoListElement* element) {
    // Takes ownership first, so that both early returns free the element.
    std::unique_ptr<CGPlayerHeadInfoListElement> owned(element);
    if (element == nullptr) return;
    const int id = element->GetPlayerID();
    auto pending = m_mapPending.find(id);
    if (pending == m_mapPending.end()) {
        engine::log("PHIManager : head info of %d that nobody asked for dropped", id);
        return;
    }
    // The element must be attached before PutTaviUserInfo, which takes the entry out of the
    // pending map and runs callbacks that may read it.
    pending->second->SetPhile(owned.release());
    char name[48];
    snprintf(name, sizeof(name), "公司(%d)", id);
    PutTaviUserInfo(id, name, "", 0, 0, 0, "0", false);
}

// The two marker values are compared as text before any parsing; text that holds no number is read
// as 0.
std::string PHIManager::DistanceText(const std::string& distance) {
    if (distance == "-1") return "未知";
    if (distance == "-2") return "隐身";
    std::string out;
    Func::FormatDistanceStr(std::strtof(distance.c_str(), nullptr), out);
    return out;
}

void PHIManager::PutTaviUserInfo(int playerId, const std::string& name, const std::string& avatarUrl, int a, int b,
                                 int c, const std::string& distance, bool own) {
    if (own) {
        if (m_pSelf == nullptr) m_pSelf.reset(new TaviUserInfo_t());
        m_pSelf->level = a;
        m_pSelf->gender = b;
        m_pSelf->third = c;
        m_pSelf->avatarUrl = avatarUrl;
        // The own distance is kept as the host sent it, while other players' distances go through
        // DistanceText.
        m_pSelf->distance = distance;
        if (g_pTitleInfoPanel != nullptr) g_pTitleInfoPanel->initHead();
        m_pSelf->name = name;
        return;
    }
    auto pending = m_mapPending.find(playerId);
    if (pending == m_mapPending.end()) return;
    std::unique_ptr<PHIData> data = std::move(pending->second);
    m_mapPending.erase(pending);
    TaviUserInfo_t* mui = data->GetMui();
    mui->name = name;
    mui->avatarUrl = avatarUrl;
    mui->level = a;
    mui->gender = b;
    mui->third = c;
    mui->distance = DistanceText(distance);
    PHIData* known = data.get();
    // Moved before the callbacks run, so one that asks for the same player again is served from
    // the known map. The raw pointer stays valid because the move changes only the owner.
    m_mapKnown[playerId] = std::move(data);
    // One at a time from the live list: a callback may withdraw a later
    // one (a cell it removes) or ask again.
    std::vector<PHIData::Cb_t>& cbs = known->GetCallbacks();
    while (!cbs.empty()) {
        PHIData::Cb_t cb = cbs.front();
        cbs.erase(cbs.begin());
        if (cb.target == nullptr || cb.fn == nullptr) continue;
        engine::CalleeGuard keep(cb.target);
        (cb.target->*cb.fn)(nullptr, known);
    }
}
