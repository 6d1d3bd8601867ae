// GamePlayer: the gift shops (VIP gifts, the recharge gift shop), the logs
// of the four gift shops, commodities paid in gems and the small senders
// nothing calls.
#include <memory>

#include "app/Globals.h"
#include "data/GamePlayer.h"
#include "data/GamePlayer_social.h"
#include "static/StaticMgr.h"
#include "ui/shop/BuyGoldPanel.h"
#include "ui/shop/GiftLogPanel.h"
#include "ui/shop/WelfareMainPanel.h"
#include "ui/train/InvestPanel.h"
#include "util/SafeNum.h"
#include "zel/net/msg/CGMsgs.h"

using namespace social;

namespace {

// Sends the requests of the gift shops and their give and get logs, and passes the replies to
// whichever panel is there to show them. Each request waits in the player's pending store under
// one of these keys, which blocks a second one until the reply handler takes it out. The sender
// and its handler must therefore use the same constant. Purchase handlers read the goods and the
// lock code back from the kept request, while log replies share one path through ToLogs. Commodity
// purchases and trains paid in gems share a single reply, told apart by the pending key.
const char* const kVipNum = "CGVipGiftNumReq";
const char* const kVipBuy = "CGVipGiftBuyReq";
const char* const kVipGive = "CGVipGiftGiveInfoReq";
const char* const kVipGet = "CGVipGiftGetInfoReq";
const char* const kRechargeShop = "CGRechargeShopReq";
const char* const kRechargeBuy = "CGRechargeGiftBuyReq";
const char* const kRechargeGive = "CGRechargeGiftGiveInfoReq";
const char* const kRechargeGet = "CGRechargeGiftGetInfoReq";
const char* const kDailyGive = "CGRechargeDailyGiftGiveInfoReq";
const char* const kDailyGet = "CGRechargeDailyGiftGetInfoReq";
const char* const kTaskGive = "CGTaskGiftGiveInfoReq";
const char* const kTaskGet = "CGTaskGiftGetInfoReq";
// Not a message name like the keys above, but it works the same way: the text only has to match
// between ReqThirdBuy and OnMsgThirdBuyRes.
const char* const kThirdBuy = "reqThirdBuy";
// Stands for a train purchase waiting for the same reply type as a commodity purchase.
// OnMsgThirdBuyRes looks for it after kThirdBuy.
const char* const kBuyTrain = "BuyTrainReq";
// The result of a recharge gift purchase that failed because the goods had changed. It is handled
// apart from other errors, since the panel must take over the new round.
const int kRechargeRefreshed = 2;

// Nothing while pending; the wait box, then the request; kept.
template <class M>
void BoxThenSend(GamePlayer& player, const char* key, std::unique_ptr<M> req, const char* wait = "请稍后……") {
    // Checked before the wait box is shown, so a refused call does not open a box that has no
    // reply of its own to close it. The unique_ptr frees the unused request.
    if (player.__fReq(key) != nullptr) return;
    Wait(wait);
    player.SendMsg(req.get());
    Keep(player, key, req.release());
}

// Gives the senders without parameters an owned request in one expression, so it can be passed
// straight to BoxThenSend or SendAfter.
template <class M>
std::unique_ptr<M> Make() {
    return std::unique_ptr<M>(new M());
}

// Does the same for the logs that are read page by page. The page is passed on as it is, without a
// range check.
template <class M>
std::unique_ptr<M> Paged(int page) {
    std::unique_ptr<M> req(new M());
    req->SetPage(page);
    return req;
}

// This and the two getters below return null when there is no UI root, so callers have a single
// pointer to test for both a missing root and a missing panel.
GiftLogPanel* Logs() { return UiRoot() != nullptr ? UiRoot()->GetGiftLogPanel() : nullptr; }
BuyGoldPanel* Shop() { return UiRoot() != nullptr ? UiRoot()->GetBuyGoldPanel() : nullptr; }
WelfareMainPanel* Welfare() { return UiRoot() != nullptr ? UiRoot()->GetWelfarePanel() : nullptr; }

// A log reply: taken with its request, handed to an open log panel, which
// keeps it.
template <class Req, bool give, class Reply>
void ToLogs(GamePlayer& player, const char* key, Reply* msg) {
    // The request is taken before the panel is looked up. A log panel closed in the meantime thus
    // still frees the key, and the log can be asked for again later.
    if (msg == nullptr || Take<Req>(player, key) == nullptr) return;
    GiftLogPanel* logs = Logs();
    if (logs == nullptr) return;
    // The choice is made at compile time and the other branch is not instantiated, so a reply type
    // needs to fit only the setter it is meant for.
    if constexpr (give)
        logs->setGiveList(msg);
    else
        logs->setGetList(msg);
}

}  // namespace

// ---- VIP gifts -----------------------------------------------------------------------------

void GamePlayer::reqVipGiftNum() { BoxThenSend(*this, kVipNum, Make<CGVipGiftNumReq>()); }

// The count is dropped when the welfare panel is gone. Nothing is cached here, so a panel opened
// later has to ask again.
void GamePlayer::onMsgVipGiftNumRes(CGVipGiftNumRes* msg) {
    if (msg == nullptr || Take<CGVipGiftNumReq>(*this, kVipNum) == nullptr) return;
    if (Welfare() != nullptr) Welfare()->setVipGiftNum(msg);
}

void GamePlayer::reqVipGiftBuy(int goodsId, int toPlayer) {
    std::unique_ptr<CGVipGiftBuyReq> req(new CGVipGiftBuyReq());
    req->SetGoodsId(static_cast<short>(goodsId));
    req->SetToPlayer(toPlayer);
    // The key code is read when the request is built and travels inside it. The reply handler
    // later remembers this very code, even if another was entered in between.
    req->SetKeyCode(static_cast<short>(KeyCode(*this)));
    BoxThenSend(*this, kVipBuy, std::move(req));
}

void GamePlayer::onMsgVipGiftBuyRes(CGVipGiftBuyRes* msg) {
    if (msg == nullptr) return;
    auto req = Take<CGVipGiftBuyReq>(*this, kVipBuy);
    if (req == nullptr) return;
    // Leaves before the lock code is remembered, so a refused purchase neither stores its code nor
    // touches the panel.
    if (Res(msg->GetRes()) != 0) return ShowError(Res(msg->GetRes()));
    SetRememberedLockCode(Res(req->GetKeyCode()));
    // The goods id comes from the kept request and the week from the reply; the panel needs both
    // to update its entry.
    if (Welfare() != nullptr) Welfare()->onBuyVipGift(Res(req->GetGoodsId()), msg->GetWeek());
}

void GamePlayer::reqVipGiftGiveInfo() { BoxThenSend(*this, kVipGive, Make<CGVipGiftGiveInfoReq>()); }
void GamePlayer::reqVipGiftGetInfo(int page) { BoxThenSend(*this, kVipGet, Paged<CGVipGiftGetInfoReq>(page)); }

void GamePlayer::onMsgVipGiftGiveInfoRes(CGVipGiftGiveInfoRes* msg) {
    ToLogs<CGVipGiftGiveInfoReq, true>(*this, kVipGive, msg);
}

void GamePlayer::onMsgVipGiftGetInfoRes(CGVipGiftGetInfoRes* msg) {
    ToLogs<CGVipGiftGetInfoReq, false>(*this, kVipGet, msg);
}

// ---- the recharge gift shop ------------------------------------------------------------------

void GamePlayer::reqRechargeShop() { BoxThenSend(*this, kRechargeShop, Make<CGRechargeShopReq>()); }

void GamePlayer::onMsgRechargeShopRes(CGRechargeShopRes* msg) {
    if (msg == nullptr || Take<CGRechargeShopReq>(*this, kRechargeShop) == nullptr) return;
    if (Shop() != nullptr) Shop()->setRechargeShopInfo(msg);
}

// The goods id goes in at full width here, while the VIP gift request narrows it to short. The
// reply handler accordingly passes it on without a conversion.
void GamePlayer::reqRechargeGiftBuy(int goodsId, int toPlayer) {
    std::unique_ptr<CGRechargeGiftBuyReq> req(new CGRechargeGiftBuyReq());
    req->SetGoodsId(goodsId);
    req->SetToPlayer(toPlayer);
    req->SetKeyCode(static_cast<short>(KeyCode(*this)));
    BoxThenSend(*this, kRechargeBuy, std::move(req));
}

void GamePlayer::onMsgRechargeGiftBuyRes(CGRechargeGiftBuyRes* msg) {
    if (msg == nullptr) return;
    auto req = Take<CGRechargeGiftBuyReq>(*this, kRechargeBuy);
    if (req == nullptr) return;
    const int res = Res(msg->GetRes());
    // Converted before the result is examined, because both the success and the refreshed case
    // hand the round's end to the panel.
    const int64_t end = SafeNum::ToTime(msg->GetCurRoundEndTm());
    if (res == 0) {
        SetRememberedLockCode(Res(req->GetKeyCode()));
        Hud("购买成功");
        if (Shop() != nullptr) Shop()->onBuyRechargeGoods(req->GetGoodsId(), true, msg->GetScore(), msg->GetRound(), end);
    } else if (res == kRechargeRefreshed) {
        // The panel receives the same values as after a success but with false, so it can move to
        // the new round without counting a purchase. The lock code is not remembered in this case.
        if (Shop() != nullptr) Shop()->onBuyRechargeGoods(req->GetGoodsId(), false, msg->GetScore(), msg->GetRound(), end);
        Ok("购买失败，商品已刷新");
    } else {
        ShowError(res);
    }
}

void GamePlayer::reqRechargeGiftGiveInfo() { BoxThenSend(*this, kRechargeGive, Make<CGRechargeGiftGiveInfoReq>()); }
void GamePlayer::reqRechargeGiftGetInfo(int page) {
    BoxThenSend(*this, kRechargeGet, Paged<CGRechargeGiftGetInfoReq>(page));
}

void GamePlayer::onMsgRechargeGiftGiveInfoRes(CGRechargeGiftGiveInfoRes* msg) {
    ToLogs<CGRechargeGiftGiveInfoReq, true>(*this, kRechargeGive, msg);
}

void GamePlayer::onMsgRechargeGiftGetInfoRes(CGRechargeGiftGetInfoRes* msg) {
    ToLogs<CGRechargeGiftGetInfoReq, false>(*this, kRechargeGet, msg);
}

// ---- the logs of the daily recharge and task gifts ---------------------------------------------

void GamePlayer::reqRechargeDailyGiftGiveInfo() {
    // The daily gift logs have their own pair of keys, so they can be pending at the same time as
    // the logs of the other shops.
    BoxThenSend(*this, kDailyGive, Make<CGRechargeDailyGiftGiveInfoReq>());
}
void GamePlayer::reqRechargeDailyGiftGetInfo(int page) {
    BoxThenSend(*this, kDailyGet, Paged<CGRechargeDailyGiftGetInfoReq>(page));
}

void GamePlayer::onMsgRechargeDailyGiftGiveInfoRes(CGRechargeDailyGiftGiveInfoRes* msg) {
    ToLogs<CGRechargeDailyGiftGiveInfoReq, true>(*this, kDailyGive, msg);
}

void GamePlayer::onMsgRechargeDailyGiftGetInfoRes(CGRechargeDailyGiftGetInfoRes* msg) {
    ToLogs<CGRechargeDailyGiftGetInfoReq, false>(*this, kDailyGet, msg);
}

// The task gift logs show their box after sending.
void GamePlayer::reqTaskGiftGiveInfo() { SendAfter(*this, kTaskGive, Make<CGTaskGiftGiveInfoReq>()); }
void GamePlayer::reqTaskGiftGetInfo(int page) { SendAfter(*this, kTaskGet, Paged<CGTaskGiftGetInfoReq>(page)); }

void GamePlayer::onMsgTaskGiftGiveInfoRes(CGTaskGiftGiveInfoRes* msg) {
    ToLogs<CGTaskGiftGiveInfoReq, true>(*this, kTaskGive, msg);
}

void GamePlayer::onMsgTaskGiftGetInfoRes(CGTaskGiftGetInfoRes* msg) {
    ToLogs<CGTaskGiftGetInfoReq, false>(*this, kTaskGet, msg);
}

// ---- commodities paid in gems ----------------------------------------------------------------

void GamePlayer::ReqThirdBuy(int commodityId, int count) {
    std::unique_ptr<CGThirdBuyReq> req(new CGThirdBuyReq());
    req->SetCoid(commodityId);
    req->SetNum(count);
    // The same key is used for all commodities, so a second purchase is dropped until the first is
    // answered, even if it is for something else.
    BoxThenSend(*this, kThirdBuy, std::move(req), "请稍候……");
}

void GamePlayer::OnMsgThirdBuyRes(CGThirdBuyRes* msg) {
    if (msg == nullptr) return;
    // A train the added-train notice kept for a purchase goes with every
    // result, so no later purchase finds it.
    __rReq("AddItemTrainNotice_TrainData");
    // The commodity purchase is tested first and returns at its end, so one reply settles at most
    // one of the two requests. If both were pending, the train purchase would go on waiting.
    if (__fReq(kThirdBuy) != nullptr) {
        auto req = Take<CGThirdBuyReq>(*this, kThirdBuy);
        if (msg->GetRes() != 0) return ShowError(msg->GetRes());
        // The commodity is looked up by the id in the request. A missing row does not undo the
        // purchase: the message and the panel redraw still follow.
        const StaticCommodityBean* row = StaticMgr::GetCommodity(req->GetCoid());
        Ok(Fmt("[%s]购买成功！", row != nullptr ? row->Name.c_str() : ""));
        With(&MainPanel::GetInvestPanel, [](InvestPanel* p) { p->Fresh(); });
        return;
    }
    if (__fReq(kBuyTrain) != nullptr) {
        // A train paid in gems answers here; its train comes with its notice.
        auto req = Take<CGBuyTrainReq>(*this, kBuyTrain);
        // Only a failure is reported. The request has been taken by now in either case, so another
        // train can be bought.
        if (msg->GetRes() != 0) ShowError(msg->GetRes());
    }
}

// ---- small state -------------------------------------------------------------------------------

bool GamePlayer::GetIsTransportBtnOpen() const {
    // Without player info the button stays closed. Otherwise it opens when the tens digit of a
    // two-digit state is 1 or when the last digit is 1: 14 and 21 open it, 20 does not.
    if (m_pPlayerInfo == nullptr) return false;
    const int state = m_pPlayerInfo->GetTransportAndWord();
    return (state >= 10 && state <= 19) || state % 10 == 1;
}
