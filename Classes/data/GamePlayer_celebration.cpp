// GamePlayer: the world celebration contests (points, their two shops) and
// the celebration and word-count notices.
#include "data/GamePlayer_social.h"
#include "ui/compete/WorldCelebrationPanel.h"
#include "util/SafeNum.h"

using namespace social;

namespace {

// Nothing while the key is pending; the wait box, then the request.
template <class M>
void SendCele(GamePlayer& player, const char* key, M* raw) {
    // Ownership is taken before the pending check, so a refused request is freed on the early
    // return instead of leaking. Callers can therefore build the request first and ignore whether
    // it was sent.
    std::unique_ptr<M> req(raw);
    if (player.__fReq(key) != nullptr) return;
    Wait("请稍后……");
    player.SendMsg(req.get());
    // The pointer is released to the pending store after SendMsg has used it. The matching reply
    // handler takes it back under the same key, and until then a second request with that key is
    // dropped at the check above.
    Keep(player, key, req.release());
}

}  // namespace

void GamePlayer::ReqGetWorldCelebrationPoint() {
    // Asked from several places at once: never refused, no wait box.
    std::unique_ptr<CGGetWorldCelebrationPointReq> req(new CGGetWorldCelebrationPointReq());
    SendMsg(req.get());
    Keep(*this, "CGGetWorldCelebrationPointReq", req.release());
}

void GamePlayer::reqCeleScore() { SendCele(*this, "CGCeleScoreReq", new CGCeleScoreReq()); }

void GamePlayer::reqWorldCeleNum() { SendCele(*this, "CGWorldCeleNumReq", new CGWorldCeleNumReq()); }

// The goods id and key code are narrowed to short for the message and read back through unsigned
// short in the reply handler. An id of 40000 travels as -25536 and comes back as 40000.
void GamePlayer::reqBuyCeleGoods(int goodsId) {
    auto* req = new CGBuyCeleGoodsReq();
    req->SetGoodsId(static_cast<short>(goodsId));
    req->SetKeyCode(static_cast<short>(KeyCode(*this)));
    SendCele(*this, "CGBuyCeleGoodsReq", req);
}

void GamePlayer::reqBuyWorldCeleGoods(int goodsId) {
    auto* req = new CGBuyWorldCeleGoodsReq();
    req->SetGoodsId(static_cast<short>(goodsId));
    req->SetKeyCode(static_cast<short>(KeyCode(*this)));
    SendCele(*this, "CGBuyWorldCeleGoodsReq", req);
}

// The five points are stored whether or not a request is pending, which suits a request that may
// be sent several times over. The kept request is removed last, and deleting a null pointer would
// do no harm.
void GamePlayer::onMsgGetWorldCelebrationPointRes(CGGetWorldCelebrationPointRes* msg) {
    if (msg == nullptr) return;
    m_aCelePoint[0] = msg->GetPoint0();
    m_aCelePoint[1] = msg->GetPoint1();
    m_aCelePoint[2] = msg->GetPoint2();
    m_aCelePoint[3] = msg->GetPoint3();
    m_aCelePoint[4] = msg->GetPoint4();
    delete static_cast<CGGetWorldCelebrationPointReq*>(__rReq("CGGetWorldCelebrationPointReq"));
}

// Taking the request also destroys it, since the temporary is not kept. A reply without a pending
// request is ignored, and so is one that arrives while there is no panel to show it.
void GamePlayer::onMsgCeleScoreRes(CGCeleScoreRes* msg) {
    if (msg == nullptr || Take<CGCeleScoreReq>(*this, "CGCeleScoreReq") == nullptr) return;
    With(&MainPanel::GetWorldCelebrationPanel, [msg](WorldCelebrationPanel* p) { p->setCeleScore(msg); });
}

void GamePlayer::onMsgWorldCeleNumRes(CGWorldCeleNumRes* msg) {
    if (msg == nullptr || Take<CGWorldCeleNumReq>(*this, "CGWorldCeleNumReq") == nullptr) return;
    With(&MainPanel::GetWorldCelebrationPanel, [msg](WorldCelebrationPanel* p) { p->setWorldCeleScore(msg); });
}

void GamePlayer::onMsgBuyCeleGoodsRes(CGBuyCeleGoodsRes* msg) {
    if (msg == nullptr) return;
    // The request is taken before the result is looked at, so a refused purchase also frees the
    // key and the player can try again.
    auto req = Take<CGBuyCeleGoodsReq>(*this, "CGBuyCeleGoodsReq");
    if (req == nullptr) return;
    if (Res(msg->GetRes()) != 0) {
        ShowError(Res(msg->GetRes()));
        return;
    }
    // The lock code is remembered after a success and comes from the request, so a code sent with
    // a refused purchase is not stored.
    SetRememberedLockCode(static_cast<unsigned short>(req->GetKeyCode()));
    const int64_t score = SafeNum::ToInt<int64_t>(msg->GetScore());
    const int good = static_cast<unsigned short>(req->GetGoodsId());
    With(&MainPanel::GetWorldCelebrationPanel, [=](WorldCelebrationPanel* p) { p->onBuyCeleGoods(score, good); });
}

// Follows the same order as onMsgBuyCeleGoodsRes, but the panel also gets the round and the
// remaining values of the reply. The goods id comes from the request.
void GamePlayer::onMsgBuyWorldCeleGoodsRes(CGBuyWorldCeleGoodsRes* msg) {
    if (msg == nullptr) return;
    auto req = Take<CGBuyWorldCeleGoodsReq>(*this, "CGBuyWorldCeleGoodsReq");
    if (req == nullptr) return;
    if (Res(msg->GetRes()) != 0) {
        ShowError(Res(msg->GetRes()));
        return;
    }
    SetRememberedLockCode(static_cast<unsigned short>(req->GetKeyCode()));
    const int good = static_cast<unsigned short>(req->GetGoodsId());
    With(&MainPanel::GetWorldCelebrationPanel, [msg, good](WorldCelebrationPanel* p) {
        p->onBuyWorldCeleGoods(msg->GetRound(), SafeNum::ToInt<int64_t>(msg->GetData0()),
                               SafeNum::ToInt<unsigned short>(msg->GetNum()), good);
    });
}

void GamePlayer::OnMsgCelebrationPointNotice(CGCelebrationPointNotice* msg) {
    if (msg == nullptr) return;
    // Index 4 carries the player's fame; the others are not used here.
    if (msg->GetIndex() == 4) m_lFameNum = SafeNum::ToInt<int64_t>(msg->GetCurPoint());
}

void GamePlayer::onMsgWordNumNotice(CGWordNumNotice* msg) {
    if (msg == nullptr) return;
    // Clearing the flag keeps the dispatcher from deleting the notice, because m_pWordNum owns it
    // from here on. The reset frees the notice held before.
    msg->deleteAfterDispatch = false;
    m_pWordNum.reset(msg);
}
