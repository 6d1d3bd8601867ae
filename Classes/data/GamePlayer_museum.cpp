// GamePlayer: the train museum (halls, opening slots, putting trains in),
// investments, the fame store, the voucher shop and the coupon count.
#include "base/Log.h"
#include "data/GamePlayer_social.h"
#include "static/StaticMgr.h"
#include "ui/train/CaptainGaragePanel.h"
#include "ui/train/MarketListUI.h"
#include "ui/train/MuseumTrainPanel.h"
#include "util/Func.h"
#include "util/SafeNum.h"

using namespace social;

namespace {

// Nothing while the key is pending; the wait box, then the request.
template <class M>
void SendWaitFirst(GamePlayer& player, const char* key, std::unique_ptr<M> req) {
    // The key doubles as the pending flag, so the answer handler has to take the entry under the
    // same key before another request of this kind can go out.
    if (player.__fReq(key) != nullptr) return;
    Wait("请稍后……");
    player.SendMsg(req.get());
    // Ownership passes to the pending entry only after the send, because req.get() would be null
    // once released.
    Keep(player, key, req.release());
}

void FreshMarket() {
    With(&MainPanel::GetmarketListUI, [](MarketListUI* p) { p->Fresh(false); });
}

void ShowMoneyScore(int balance) {
    With(&MainPanel::GetmarketListUI, [balance](MarketListUI* p) { p->RefreshMoneyScoreNum(balance); });
}

}  // namespace

// ---- museum ------------------------------------------------------------------------

void GamePlayer::clearMapMuseumElement() {
    // The map owns its elements through raw pointers, so they are deleted before clear() drops the
    // pointers.
    for (auto& entry : m_mapMuseum) delete entry.second;
    m_mapMuseum.clear();
}

void GamePlayer::ReqMuseum() {
    // A second tap while the first is under way only opens the panel.
    if (!SendAfter(*this, "MuseumReq", std::unique_ptr<CGMuseumReq>(new CGMuseumReq()))) {
        Open(&MainPanel::OnShowMuseumPanel);
    }
}

void GamePlayer::ReqMuseumOpen(int slotId, int moneyType) {
    std::unique_ptr<CGMuseumOpenReq> req(new CGMuseumOpenReq());
    // The slot id is read back from this request in onMsgMuseumOpenRes, which uses it to find the
    // hall.
    req->SetMsoid(slotId);
    req->SetMoneyType(static_cast<short>(moneyType));
    SendAfter(*this, "MuseumOpenReq", std::move(req));
}

void GamePlayer::ReqMuseumPut(int slotId) {
    // Checked before the garage list is hidden, so a tap while a put is pending leaves the screen
    // as it is.
    if (__fReq("MuseumPutReq") != nullptr) return;
    Open(&MainPanel::OnHideTrainGarageList);
    std::unique_ptr<CGMuseumPutReq> req(new CGMuseumPutReq());
    req->SetMsoid(slotId);
    req->SetKeycode(static_cast<short>(KeyCode(*this)));
    SendAfter(*this, "MuseumPutReq", std::move(req));
}

// Merges the answer into m_mapMuseum by hall. A hall the answer does not name keeps its earlier
// element, since nothing is cleared first.
void GamePlayer::onMsgMuseumRes(CGMuseumRes* msg) {
    if (msg == nullptr || Take<CGMuseumReq>(*this, "MuseumReq") == nullptr) return;
    for (int i = 0; i < msg->GetMleLen(); ++i) {
        const CGMuseumListElement* e = msg->GetPMle() != nullptr ? msg->GetPMle()[i] : nullptr;
        if (e == nullptr) continue;
        // The reference is to the map's own slot. For a new hall operator[] creates it as null, so
        // the delete below does nothing; for a known or repeated hall the old element is freed and
        // the later one wins.
        CGMuseumListElement*& kept = m_mapMuseum[MuseumHallOf(e->GetMsoid())];
        delete kept;
        kept = new CGMuseumListElement(*e);
    }
    Open(&MainPanel::OnShowMuseumPanel);
}

void GamePlayer::onMsgMuseumOpenRes(CGMuseumOpenRes* msg) {
    if (msg == nullptr) return;
    // The request is taken before the result is looked at, so a refused opening does not leave its
    // key pending.
    auto req = Take<CGMuseumOpenReq>(*this, "MuseumOpenReq");
    if (req == nullptr) return;
    const int res = Res(msg->GetRes());
    // Result 2 has its own text; other non-zero results go to ShowError. In both cases the map
    // stays untouched.
    if (res == 2) {
        Ok("开槽失败");
        return;
    }
    if (res != 0) {
        ShowError(res);
        return;
    }
    // One element stands for the hall: an existing one is reused, its slot id overwritten and its
    // count set back to 0.
    CGMuseumListElement*& kept = m_mapMuseum[MuseumHallOf(req->GetMsoid())];
    if (kept == nullptr) kept = new CGMuseumListElement();
    kept->SetMsoid(req->GetMsoid());
    kept->SetNum(0);
    With(&MainPanel::GetMuseuTrainPanel, [](MuseumTrainPanel* p) { p->ReFresh(false); });
}

void GamePlayer::onMsgMuseumPutRes(CGMuseumPutRes* msg) {
    if (msg == nullptr) return;
    auto req = Take<CGMuseumPutReq>(*this, "MuseumPutReq");
    if (req == nullptr) return;
    const int res = Res(msg->GetRes());
    if (res == 0) {
        const int slotId = req->GetMsoid();
        // Uses find() and not operator[], so an unknown hall does not gain a null entry. The count
        // is then skipped, but the code and the message below still follow.
        auto kept = m_mapMuseum.find(MuseumHallOf(slotId));
        if (kept != m_mapMuseum.end() && kept->second != nullptr) {
            kept->second->SetNum(SafeNum::ToInt<unsigned char>(kept->second->GetNum() + 1));
        }
        // The code is remembered only once the server has accepted it. It travelled as a short, so
        // the cast restores its value: 40000 is sent as -25536 and comes back as 40000.
        SetRememberedLockCode(static_cast<unsigned short>(req->GetKeycode()));
        // A slot without its museum row, or a type of unknown value, gains 0.
        const KeyVector<StaticMuseumTraintBean>* group = StaticMgr::GetMuseumElement(MuseumGroupOf(slotId));
        const StaticMuseumTraintBean* row = group != nullptr ? group->Get(MuseumSlotOf(slotId)) : nullptr;
        // A negative token value is raised to 0, so the message cannot announce a loss.
        const int tokens = row != nullptr ? std::max(0, Func::GetTrainPartToken(row->TrainTypeID)) : 0;
        Ok(Fmt("放入机车成功，获得%d点卷", tokens));
    } else if (res == 2) {
        Ok("放入机车失败");
    } else {
        ShowError(res);
    }
    // Runs after success and failure alike, which brings the panel back into view and redraws it
    // whatever the result.
    With(&MainPanel::GetMuseuTrainPanel, [](MuseumTrainPanel* p) {
        p->setVisible(true);
        p->ReFresh(false);
    });
}

// ---- investments -------------------------------------------------------------------

void GamePlayer::clearMapInvest() {
    for (auto& entry : m_mapInvest) delete entry.second;
    m_mapInvest.clear();
}

void GamePlayer::onMsgInvestNotice(CGInvestNotice* msg) {
    if (msg == nullptr) return;
    // The notice replaces the whole set, unlike the museum answer: investments it does not list
    // are gone afterwards, and an empty list leaves the map empty.
    clearMapInvest();
    for (int i = 0; i < msg->GetInvestListLen(); ++i) {
        const CGInvestElement* e = msg->GetPInvestList() != nullptr ? msg->GetPInvestList()[i] : nullptr;
        if (e == nullptr) continue;
        // The id is read as unsigned, so a short of -1 is filed under 65535. If an id comes twice,
        // the copy of the later element replaces the first.
        CGInvestElement*& kept = m_mapInvest[static_cast<unsigned short>(e->GetInvestID())];
        delete kept;
        kept = new CGInvestElement(*e);
    }
}

// ---- fame store ----------------------------------------------------------------------

void GamePlayer::ReqBuyFameProduct(int productId) {
    std::unique_ptr<CGBuyFameProductReq> req(new CGBuyFameProductReq());
    req->SetProductID(static_cast<short>(productId));
    // This key differs from the message's name; onMsgBuyFameProductRes takes the request by the
    // same string, so both must change together.
    SendWaitFirst(*this, "BuyFameStoreNoticeReq", std::move(req));
}

void GamePlayer::ReqRandomFameProduct() {
    SendWaitFirst(*this, "RandomFameProductReq", std::unique_ptr<CGRandomFameProductReq>(new CGRandomFameProductReq()));
}

void GamePlayer::onMsgFameStoreNotice(CGFameStoreNotice* msg) {
    if (msg == nullptr) return;
    // Tells the dispatcher not to delete the message, because m_pFameNotice owns it from here on.
    msg->deleteAfterDispatch = false;
    // Resetting the pointer to the object it already holds would delete that object and leave it
    // dangling, hence the comparison.
    if (m_pFameNotice.get() != msg) m_pFameNotice.reset(msg);
}

void GamePlayer::onMsgBuyFameProductRes(CGBuyFameProductRes* msg) {
    if (msg == nullptr || Take<CGBuyFameProductReq>(*this, "BuyFameStoreNoticeReq") == nullptr) return;
    if (Res(msg->GetRes()) != 0) {
        ShowError(Res(msg->GetRes()));
        return;
    }
    // The offers change with the next fame store notice.
    FreshMarket();
}

void GamePlayer::onMsgRandomFameProductRes(CGRandomFameProductRes* msg) {
    if (msg == nullptr || Take<CGRandomFameProductReq>(*this, "RandomFameProductReq") == nullptr) return;
    if (Res(msg->GetRes()) != 0) {
        ShowError(Res(msg->GetRes()));
        return;
    }
    if (m_pPlayerInfo != nullptr) {
        // Counts the refresh locally after the server's yes. The short is read as unsigned before
        // adding, so 32767 becomes 32768, stored as -32768 and read back the same way next time;
        // 65535 wraps to 0.
        m_pPlayerInfo->SetFameStoreFreshNum(
            static_cast<short>(static_cast<unsigned short>(m_pPlayerInfo->GetFameStoreFreshNum()) + 1));
    }
    FreshMarket();
}

// ---- voucher shop and coupons ------------------------------------------------------------

void GamePlayer::reqMoneyScore() {
    // No pending entry is kept, and onMsgMoneyScoreRes asks for none, so it accepts a balance
    // whether or not it was requested.
    CGMoneyScoreReq req;
    SendMsg(&req);
}

void GamePlayer::reqMoneyScoreBuy(int index) {
    std::unique_ptr<CGMoneyScoreBuyReq> req(new CGMoneyScoreBuyReq());
    // The row index is kept with the request; the answer handler needs it to look up the price.
    req->SetIdx(static_cast<short>(index));
    SendAfter(*this, "CGMoneyScoreBuyReq", std::move(req));
}

void GamePlayer::onMsgMoneyScoreRes(CGMoneyScoreRes* msg) {
    if (msg == nullptr) return;
    // The server's figure replaces the local one, including whatever onMsgMoneyScoreBuyRes has
    // subtracted since the last answer.
    m_iMoneyScore = msg->GetScore();
    ShowMoneyScore(m_iMoneyScore);
}

void GamePlayer::onMsgMoneyScoreBuyRes(CGMoneyScoreBuyRes* msg) {
    if (msg == nullptr) return;
    auto req = Take<CGMoneyScoreBuyReq>(*this, "CGMoneyScoreBuyReq");
    if (req == nullptr) return;
    if (Res(msg->GetRes()) != 0) {
        ShowError(Res(msg->GetRes()));
        return;
    }
    const StaticMoneyScoreShopBean* row = StaticMgr::GetMoneyScoreShop(static_cast<unsigned short>(req->GetIdx()));
    if (row != nullptr) {
        // The new balance is worked out here from the static price: 500 with a price of 120
        // becomes 380. Without a row it stays unchanged and the event is logged.
        m_iMoneyScore -= row->Price;
    } else {
        engine::log("GamePlayer : voucher purchase of row %d, not in the table", req->GetIdx());
    }
    ShowMoneyScore(m_iMoneyScore);
}

void GamePlayer::onMsgCouponNotice(CGCouponNotice* msg) {
    if (msg == nullptr || m_pPlayerInfo == nullptr) return;
    // Must be computed before the new count is stored. Going from 3 to 5 announces 2; an equal or
    // lower count is stored without a message.
    const int gained = msg->GetCoupon() - m_pPlayerInfo->GetLotteryCoupon();
    if (gained > 0) Ok(Fmt("获得%d个代金券", gained));
    m_pPlayerInfo->SetLotteryCoupon(msg->GetCoupon());
    With(&MainPanel::GetCaptainGaragePanel, [](CaptainGaragePanel* p) { p->FreshCoupon(); });
}
