// GamePlayer: the head-info requests of the cache (PHIManager).
#include "data/GamePlayer.h"
#include "data/PHIManager.h"
#include "zel/net/msg/CGMsgs.h"

void GamePlayer::ReqPlayerHeadInfoList(const std::vector<int>& ids) {
    if (ids.empty()) return;
    CGPlayerHeadInfoListReq req;
    auto** list = new CGPlayerIdListElement*[ids.size()];
    for (size_t i = 0; i < ids.size(); ++i) {
        list[i] = new CGPlayerIdListElement();
        list[i]->SetPlayerID(ids[i]);
    }
    req.SetPPlayerIdList(list);
    req.SetPlayerIdListLen(static_cast<int>(ids.size()));
    // Head info is asked for during the forced tutorial too.
    SendMsgForce(&req);
}

void GamePlayer::OnMsgPlayerHeadInfoListRes(CGPlayerHeadInfoListRes* msg) {
    if (msg == nullptr) return;
    // The elements are moved out of the reply to the cache, which frees
    // those nobody takes.
    const int n = msg->GetPPlayerHeadInfoList() != nullptr ? msg->GetPlayerHeadInfoListLen() : 0;
    for (int i = 0; i < n && m_pPhi != nullptr; ++i) {
        std::unique_ptr<CGPlayerHeadInfoListElement> element = msg->TakePlayerHeadInfoList(i);
        if (element != nullptr) m_pPhi->PushPhile(element.release());
    }
    // The reply keeps an empty list.
    for (int i = n - 1; i >= 0; --i) msg->ErasePlayerHeadInfoList(i);
}
