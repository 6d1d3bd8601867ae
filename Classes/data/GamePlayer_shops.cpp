// GamePlayer: the welfare and shop state: cards, sign-in and VIP notices,
// the task event's ranking and shop counts, half-price uses, the transport
// counters and the recharge shop opened once at login.
#include <memory>

#include "app/Globals.h"
#include "data/GamePlayer.h"
#include "data/GamePlayer_social.h"
#include "data/HalfPriceNoticeData.h"
#include "data/PlayerScreens.h"
#include "static/StaticMgr.h"
#include "ui/shop/BuyGoldPanel.h"
#include "ui/shop/TaskPanel.h"
#include "ui/shop/WelfareMainPanel.h"
#include "ui/train/TransportPanel.h"
#include "zel/net/msg/CGMsgs.h"

using namespace screens;

namespace {

// Each key ties a request to its reply handler. Take casts the kept object without a type check,
// so a key must be used with one message type on both sides.
const char* const kTaskBuy = "CGTaskBuyReq";
const char* const kTaskGiftBuyNum = "CGTaskGiftBuyNumReq";
const char* const kTaskGiftBuy = "CGTaskGiftBuyReq";
const char* const kDailyBuyNum = "CGRechargeDailyBuyNumReq";
const char* const kDailyGiftBuy = "CGRechargeDailyGiftBuyReq";
// Sent by reqTaskTls in place of a round while no event data is held.
const int kNoRound = -100;
// The result code on which the daily gift handler reloads the counts instead of showing a plain
// error.
const int kRefreshed = 1183;

// Widens a 16-bit field without its sign: a stored -25536 reads as 40000. Ids and result codes
// pass through here before they are compared or used as map keys.
int U16(short v) { return static_cast<unsigned short>(v); }

void CloseWait() {
    if (MyMsgBox* box = MsgBox()) box->SetShow(false, true);
}

void WaitLater() {
    if (MyMsgBox* box = MsgBox()) box->NonClose("请稍后……");
}

TaskPanel* Tasks() { return UiRoot() != nullptr ? UiRoot()->getTaskPanel() : nullptr; }
WelfareMainPanel* Welfare() { return UiRoot() != nullptr ? UiRoot()->GetWelfarePanel() : nullptr; }

// Nothing while pending; the request, then the wait box; kept.
template <class M>
void SendAfter(GamePlayer& player, const char* key, M* raw) {
    // Ownership is taken at once, so the early return below frees the new request when another is
    // still pending.
    std::unique_ptr<M> req(raw);
    if (player.__fReq(key) != nullptr) return;
    player.SendMsg(req.get());
    WaitLater();
    // Kept only after the send, so a handler that ran inside SendMsg would find nothing under the
    // key. The release hands ownership to the player.
    player.KeepReq(key, req.release());
}

// Nothing while pending; the wait box, then the request; kept.
template <class M>
void SendBefore(GamePlayer& player, const char* key, M* raw) {
    std::unique_ptr<M> req(raw);
    if (player.__fReq(key) != nullptr) return;
    // The box goes up before the send, so an answer handled inside SendMsg can close it without
    // its being raised again afterwards.
    WaitLater();
    player.SendMsg(req.get());
    player.KeepReq(key, req.release());
}

// Gives the caller ownership of the kept request, or null when none is pending; the handlers below
// treat null as a reply to ignore.
template <class M>
std::unique_ptr<M> Take(GamePlayer& player, const char* key) {
    return std::unique_ptr<M>(static_cast<M*>(player.TakeReply(key)));
}

}  // namespace

// ---- welfare -------------------------------------------------------------------------------

void GamePlayer::ReqMonthAndWeekCard() {
    CGMonthAndWeekCardReq req;
    SendMsg(&req);
}

void GamePlayer::ReqGetMonthAndWeekAward(int type) {
    CGGetMonthCardAwardReq req;
    req.SetType(static_cast<unsigned char>(type));
    SendMsg(&req);
}

void GamePlayer::ReqSevenDays() {
    CGSevenDaysReq req;
    SendMsg(&req);
}

void GamePlayer::ReqSevenDaysGetAward(int type) {
    CGSevenDaysGetAwardReq req;
    req.SetType(static_cast<unsigned char>(type));
    SendMsg(&req);
}

void GamePlayer::ReqTotalNumAndVip() {
    CGTotalNumAndVipReq req;
    SendMsg(&req);
}

void GamePlayer::onMsgMonthAndWeekCardNotice(CGMonthAndWeekCardNotice* msg) {
    // The notice is passed straight to the panel and not stored by the player, so it has no effect
    // while the panel is missing. The two notices below work the same way.
    if (msg != nullptr && Welfare() != nullptr) Welfare()->setCardNotice(msg);
}

void GamePlayer::onMsgSevenDaysNotice(CGSevenDaysNotice* msg) {
    if (msg != nullptr && Welfare() != nullptr) Welfare()->setSignNotice(msg);
}

void GamePlayer::onMsgTotalNumAndVipNotice(CGTotalNumAndVipNotice* msg) {
    if (msg != nullptr && Welfare() != nullptr) Welfare()->setTotalAndVipNotice(msg);
}

void GamePlayer::checkLoginOpenRechargeShop() {
    if (m_bRechargeShopShown || m_pPlayerInfo == nullptr) return;
    const double now = static_cast<double>(GetSvrTm());
    // Both ends of the window are excluded: with a start of 100 and an end of 200, the times 101
    // to 199 open the shop, while 100 and 200 do not.
    if (!(now > m_pPlayerInfo->GetRechargeShopStartTm() && now < m_pPlayerInfo->GetRechargeShopEndTm())) return;
    // Set before the root is checked, so the one attempt is used up even if there is no root to
    // open the panel. Outside the window the flag stays clear and a later call can still succeed.
    m_bRechargeShopShown = true;
    if (UiRoot() != nullptr) UiRoot()->OnShowBuyGoldPanel(BG_PANEL_TYPE_RechargeShop, 0);
}

// ---- the task event ---------------------------------------------------------------------------

void GamePlayer::reqTaskTls() {
    WaitLater();
    CGTaskTlsReq req;
    // Tells the server which round the player already holds.
    req.SetRound(m_pTaskTls != nullptr ? m_pTaskTls->GetRound() : kNoRound);
    SendMsg(&req);
}

void GamePlayer::onMsgTaskTlsRes(CGTaskTlsRes* msg) {
    if (msg == nullptr) return;
    CloseWait();
    // The message has to outlive its dispatch because m_pTaskTls takes it over on the next line.
    // Without this it would be freed while still in use.
    msg->deleteAfterDispatch = false;
    m_pTaskTls.reset(msg);
    if (Tasks() != nullptr) Tasks()->Fresh(0);
}

// The task shop's counts are asked for once; after that the event
// screen redraws from the counts kept (purchases keep them current).
void GamePlayer::reqTaskBuyNum() {
    if (m_bTaskBuyLoaded) {
        if (Tasks() != nullptr) Tasks()->Fresh(0);
        return;
    }
    WaitLater();
    CGTaskBuyNumReq req;
    SendMsg(&req);
}

void GamePlayer::onMsgTaskBuyNumRes(CGTaskBuyNumRes* msg) {
    if (msg == nullptr) return;
    CloseWait();
    // Counts overwrite the map entry by entry; goods not in the list keep what they had, and goods
    // never entered read as 0 through GetTaskBuyNumByGoodsID.
    for (int i = 0; msg->GetPList() != nullptr && i < msg->GetListLen(); ++i)
        if (CGTaskBuyNumistElement* e = msg->GetPList()[i]) m_mapTaskBuy[U16(e->GetIdx())] = e->GetNum();
    // Set even for an empty list, so a player without purchases does not cause a new request on
    // each visit.
    m_bTaskBuyLoaded = true;
    if (Tasks() != nullptr) Tasks()->Fresh(0);
}

void GamePlayer::reqTaskBuy(int goodsId) {
    auto* req = new CGTaskBuyReq();
    req->SetGoodsID(static_cast<short>(goodsId));
    // The lock code travels inside the request, so the reply handler can read back exactly the
    // code that was sent.
    req->SetKeyCode(static_cast<short>(social::KeyCode(*this)));
    SendAfter(*this, kTaskBuy, req);
}

void GamePlayer::onMsgTaskBuyRes(CGTaskBuyRes* msg) {
    if (msg == nullptr) return;
    auto req = Take<CGTaskBuyReq>(*this, kTaskBuy);
    if (req == nullptr) return;
    if (U16(msg->GetRes()) != 0) return ShowError(U16(msg->GetRes()));
    // Remembered only after a result of 0, so a refused code does not replace the one remembered
    // before.
    SetRememberedLockCode(U16(req->GetKeyCode()));
    const int good = U16(req->GetGoodsID());
    const KeyVector<StaticTaskShopBean>* table = StaticMgr::GetTaskShopKv();
    const StaticTaskShopBean* row = table != nullptr ? table->Get(good) : nullptr;
    if (row == nullptr || m_pTaskTls == nullptr) return;
    // The purchase is booked locally from the static row. With a score of 500, a price of 120 and
    // a gift score of 10, the score becomes 380 and the gift score grows by 10.
    m_pTaskTls->SetScore(m_pTaskTls->GetScore() - row->Price);
    m_pTaskTls->SetGiftscore(m_pTaskTls->GetGiftscore() + row->GiftScore);
    // A good bought for the first time starts from the 0 that operator[] inserts.
    m_mapTaskBuy[good] += 1;
    if (Tasks() != nullptr) Tasks()->Fresh(1);
}

// Has no loaded flag as reqTaskBuyNum does, so each call asks the server again unless an earlier
// one is pending.
void GamePlayer::reqTaskGiftBuyNum() { SendAfter(*this, kTaskGiftBuyNum, new CGTaskGiftBuyNumReq()); }

void GamePlayer::onMsgTaskGiftBuyNumRes(CGTaskGiftBuyNumRes* msg) {
    if (msg == nullptr) return;
    auto req = Take<CGTaskGiftBuyNumReq>(*this, kTaskGiftBuyNum);
    if (req == nullptr) return;
    for (int i = 0; msg->GetPList() != nullptr && i < msg->GetListLen(); ++i)
        if (CGTaskBuyNumistElement* e = msg->GetPList()[i]) m_mapTaskGift[U16(e->GetIdx())] = e->GetNum();
    if (Tasks() != nullptr) Tasks()->Fresh(0);
}

// The receiver goes out as a full number, while the good and the lock code are cut to 16 bits and
// read back through U16.
void GamePlayer::reqTaskGiftBuy(int goodsId, int toPlayer) {
    auto* req = new CGTaskGiftBuyReq();
    req->SetKeyCode(static_cast<short>(social::KeyCode(*this)));
    req->SetToPlayer(toPlayer);
    req->SetGoodsId(static_cast<short>(goodsId));
    SendAfter(*this, kTaskGiftBuy, req);
}

void GamePlayer::onMsgTaskGiftBuyRes(CGTaskGiftBuyRes* msg) {
    if (msg == nullptr) return;
    auto req = Take<CGTaskGiftBuyReq>(*this, kTaskGiftBuy);
    if (req == nullptr) return;
    if (U16(msg->GetRes()) != 0) return ShowError(U16(msg->GetRes()));
    SetRememberedLockCode(U16(req->GetKeyCode()));
    OkBox("赠送成功");
    const int good = U16(req->GetGoodsId());
    // The count goes up even if the static row is missing; only the gift score needs the row for
    // its price.
    m_mapTaskGift[good] = getTaskGiftNumByIdx(good) + 1;
    if (const StaticTaskGiftShopBean* row = StaticMgr::GetTaskGiftShopBean(good)) {
        // Gifts are paid from the gift score that onMsgTaskBuyRes adds to, not from the score
        // spent on purchases.
        if (m_pTaskTls != nullptr) m_pTaskTls->SetGiftscore(m_pTaskTls->GetGiftscore() - row->Price);
    }
    if (Tasks() != nullptr) Tasks()->Fresh(1);
}

// A good without an entry counts as bought zero times. The lookup uses find, so asking does not
// add entries to the map.
int GamePlayer::GetTaskBuyNumByGoodsID(int goodsId) const {
    auto it = m_mapTaskBuy.find(goodsId);
    return it != m_mapTaskBuy.end() ? it->second : 0;
}

int GamePlayer::getTaskGiftNumByIdx(int idx) const {
    auto it = m_mapTaskGift.find(idx);
    return it != m_mapTaskGift.end() ? it->second : 0;
}

// ---- daily recharge gifts ------------------------------------------------------------------

void GamePlayer::reqRechargeDailyBuyNum() { SendBefore(*this, kDailyBuyNum, new CGRechargeDailyBuyNumReq()); }

void GamePlayer::onMsgRechargeDailyBuyNumRes(CGRechargeDailyBuyNumRes* msg) {
    if (msg == nullptr) return;
    // Only a reply with a pending request reaches the panel; a late or repeated one ends here.
    auto req = Take<CGRechargeDailyBuyNumReq>(*this, kDailyBuyNum);
    if (req == nullptr) return;
    if (Welfare() != nullptr) Welfare()->setRechargeDailyBuyNum(msg);
}

void GamePlayer::reqRechargeDailyGiftBuy(int goodsId, int toPlayer) {
    auto* req = new CGRechargeDailyGiftBuyReq();
    // The good's id is sent without the cut to 16 bits that the task shop requests make, and the
    // handler passes it on unconverted too.
    req->SetGoodsId(goodsId);
    req->SetToPlayer(toPlayer);
    req->SetKeyCode(static_cast<short>(social::KeyCode(*this)));
    SendBefore(*this, kDailyGiftBuy, req);
}

void GamePlayer::onMsgRechargeDailyGiftBuyRes(CGRechargeDailyGiftBuyRes* msg) {
    if (msg == nullptr) return;
    auto req = Take<CGRechargeDailyGiftBuyReq>(*this, kDailyGiftBuy);
    if (req == nullptr) return;
    const int res = U16(msg->GetRes());
    if (res == kRefreshed) {
        // The reload has its own key, so the purchase just taken does not block it. It raises the
        // wait box, and OkBox comes after it so that the failure text is what is put up last.
        reqRechargeDailyBuyNum();
        OkBox("购买失败！\n商品信息已刷新。");
        return;
    }
    if (res != 0) return ShowError(res);
    // Reached only with result 0: neither a refresh nor an error changes the remembered lock code.
    SetRememberedLockCode(U16(req->GetKeyCode()));
    if (Welfare() != nullptr) Welfare()->onBuyRechargeDailyGift(req->GetGoodsId());
}

// ---- half price and transport counters --------------------------------------------------------

void GamePlayer::onMsgHalfPriceNotice(CGHalfPriceNotice* msg) {
    // The shop panel is asked to check half prices only after all counts of the notice are stored.
    if (msg == nullptr || m_pHalfPrice == nullptr) return;
    for (int i = 0; msg->GetPList() != nullptr && i < msg->GetListLen(); ++i)
        if (CGHalfPriceElement* e = msg->GetPList()[i]) m_pHalfPrice->addGoods(e->GetCoidHalf(), U16(e->GetCount()));
    if (UiRoot() != nullptr && UiRoot()->GetBuyGoldPanel() != nullptr) UiRoot()->GetBuyGoldPanel()->CheckHalfPrice();
}

void GamePlayer::reqTransportNum() {
    CGTransportNumReq req;
    SendMsg(&req);
}

void GamePlayer::onMsgTransportNumRes(CGTransportNumRes* msg) {
    if (msg == nullptr) return;
    TransportPanel* transport = UiRoot() != nullptr ? UiRoot()->getTransportPanel() : nullptr;
    // An error leaves the panel's numbers as they were, but the transport button below is
    // refreshed either way.
    if (U16(msg->GetRes()) == 0 && transport != nullptr) transport->refresh(msg->GetNum1(), msg->GetNum2());
    if (Hud() != nullptr) Hud()->freshTransportBtn();
}

void GamePlayer::OnMsgTokenExchangeGoldRes(CGTokenExchangeGoldRes*) {}

void GamePlayer::OnMsgCompanyReportRes(CGCompanyReportRes*) {}
