// GamePlayer: platform payment orders and the gem purchase road. The game
// server opens an order for a gem pack, the host's payment is asked to pay
// it (MyIapDelegate::Buy), its outcome is reported back, and the server
// pushes the order's delivery state later (result 100).
#include <memory>

#include "app/Globals.h"
#include "app/MyIapDelegate.h"
#include "data/GamePlayer.h"
#include "data/PlayerScreens.h"
#include "data/StationData.h"
#include "data/TaviOrderData.h"
#include "ui/PageTitle.h"
#include "ui/shop/BuyGoldPanel.h"
#include "ui/shop/TaviOrderListUI.h"
#include "util/SafeNum.h"
#include "zel/net/msg/CGMsgs.h"

using namespace screens;

namespace {

// Each message class has its own key, because onMsgTaviOrderOptRes casts the stored pointer to a
// class chosen by the key.
const char* const kOrderReq = "CGTaviOrderOptReq";
const char* const kOrderNewReq = "CGTaviOrderOptNewReq";
// The entry under this key is a StationData, not a request: ReqIosDelivery reads the station id
// from it and OnMsgIosDeliveryRes removes it.
const char* const kBuyTrainStation = "BuyTrainReq_StationData";
const int kDeliveryPush = 100;

void RedrawOrders() {
    if (UiRoot() != nullptr && UiRoot()->GetTaviOrderListUI() != nullptr) UiRoot()->GetTaviOrderListUI()->Refresh();
}

void CloseWait() {
    if (MyMsgBox* box = MsgBox()) box->SetShow(false, true);
}

}  // namespace

// Sends one order operation; data is a commodity id or an order id depending on the tag. A
// non-null ip selects the message class that carries it.
void GamePlayer::ReqTaviOrderOpt(int tag, int64_t data, const char* ip) {
    if (__fReq(kOrderReq) != nullptr) return;
    std::unique_ptr<MsgBean> msg;
    if (ip != nullptr) {
        auto* req = new CGTaviOrderOptNewReq();
        req->SetOptTag(tag);
        // The id travels as a double, which holds whole numbers exactly up to 2^53.
        req->SetOptData(static_cast<double>(data));
        req->SetIp(ip);
        msg.reset(req);
    } else {
        auto* req = new CGTaviOrderOptReq();
        req->SetOptTag(tag);
        req->SetOptData(static_cast<double>(data));
        msg.reset(req);
    }
    // Reports of a payment's outcome go out without a wait box and without a kept request. An
    // answer to one therefore finds nothing pending in onMsgTaviOrderOptRes and is dropped there.
    if (tag == TAVI_ORDER_OPTTAG_CSSUCCEED || tag == TAVI_ORDER_OPTTAG_CSFAILD) {
        if (tag == TAVI_ORDER_OPTTAG_CSSUCCEED && m_pTaviOrder != nullptr) {
            // The order is shown as waiting at once; its further state comes with the delivery
            // push.
            m_pTaviOrder->UpdateShowStatus(data, TAVI_ORDER_SHOWTAG_WAIT);
            RedrawOrders();
        }
        SendMsg(msg.get());
        return;
    }
    WaitBox();
    const char* key = ip != nullptr ? kOrderNewReq : kOrderReq;
    SendMsg(msg.get());
    // The concrete pointer is handed over, not the MsgBean base, since the answer handler casts
    // back to exactly this class.
    if (ip != nullptr) {
        KeepReq(key, static_cast<CGTaviOrderOptNewReq*>(msg.release()));
    } else {
        KeepReq(key, static_cast<CGTaviOrderOptReq*>(msg.release()));
    }
}

void GamePlayer::ReqBuyGem(int commodityId) { ReqTaviOrderOpt(TAVI_ORDER_OPTTAG_NEW, commodityId, nullptr); }

void GamePlayer::onMsgTaviOrderOptRes(CGTaviOrderOptRes* msg) {
    if (msg == nullptr) return;
    CGTaviOrderListElement* first =
        msg->GetPList() != nullptr && msg->GetListLen() > 0 ? msg->GetPList()[0] : nullptr;
    // Handled before the pending entries are taken, so a push arriving during another order
    // request does not use up that request.
    if (msg->GetRes() == kDeliveryPush) {
        if (first != nullptr && m_pTaviOrder != nullptr) {
            m_pTaviOrder->UpdateShowStatus(TaviOrderData::IdOf(first->GetOrderID()), first->GetStatus());
            RedrawOrders();
        }
        return;
    }
    // Both entries are taken and owned here, so they are freed on each return below. The answer
    // does not say what was asked; tag and data come from the request.
    std::unique_ptr<CGTaviOrderOptReq> plain(static_cast<CGTaviOrderOptReq*>(__rReq(kOrderReq)));
    std::unique_ptr<CGTaviOrderOptNewReq> withIp(static_cast<CGTaviOrderOptNewReq*>(__rReq(kOrderNewReq)));
    if (plain == nullptr && withIp == nullptr) return;
    const int tag = withIp != nullptr ? withIp->GetOptTag() : plain->GetOptTag();
    const double data = withIp != nullptr ? withIp->GetOptData() : plain->GetOptData();
    CloseWait();
    // Only 5000 is passed to ShowError; other failures share one general text.
    if (msg->GetRes() != 0) {
        if (msg->GetRes() == 5000) {
            ShowError(5000);
        } else {
            OkBox("系统忙，请稍候再试");
        }
        return;
    }
    if (tag == TAVI_ORDER_OPTTAG_NEW) {
        if (first == nullptr || m_pTaviOrder == nullptr) return;
        // The order is recorded before payment is asked for, so a success report has an entry to
        // mark as waiting. For commodity 7, data is 7.0 and Buy gets 7 together with the new
        // order's id.
        m_pTaviOrder->PushNewOrder(*first);
        MyIapDelegate::shared()->Buy(static_cast<int>(TaviOrderData::IdOf(data)), TaviOrderData::IdOf(first->GetOrderID()));
    } else if (tag == TAVI_ORDER_OPTTAG_LIST) {
        // The list is stored first so that the panel opens on the new data.
        if (m_pTaviOrder != nullptr) m_pTaviOrder->SetTOORes(*msg);
        if (UiRoot() != nullptr) UiRoot()->OnShowTaviOrderListUI();
    }
}

void GamePlayer::onMsgTaviOrderOptDataRes(CGTaviOrderOptDataRes* msg) {
    if (msg != nullptr) m_sOrderOptData = msg->GetData();
}

void GamePlayer::OnMsgRmbTrainCoidListNotice(CGRmbTrainCoidListNotice*) {
    // Kept by the connection and handed over with SetRmbTrainCoidList.
}

// Returns the first match, or -1 when there is no list or no match. Both ids are read as unsigned
// 16-bit values, so a stored -25536 matches item type 40000.
int GamePlayer::GetRmbCoid(int itemTypeId) const {
    CGRmbTrainCoidListNotice* list = m_pCoidList.get();
    if (list == nullptr || list->GetPInfoList() == nullptr) return -1;
    for (int i = 0; i < list->GetInfoListLen(); ++i) {
        CGRmbTrainCoidListElement* e = list->GetPInfoList()[i];
        if (e != nullptr && static_cast<unsigned short>(e->GetItemTypeId()) == itemTypeId)
            return static_cast<unsigned short>(e->GetCoid());
    }
    return -1;
}

void GamePlayer::onMsgRmbChangeNotice(CGRmbChangeNotice* msg) {
    if (msg == nullptr || m_pPlayerInfo == nullptr) return;
    // The notice carries a change, not a total: 100 crystals and a notice of 30 give 130. The
    // panel and the HUD are redrawn afterwards because they show the stored sum.
    m_pPlayerInfo->SetCrystal(SafeNum::Add(m_pPlayerInfo->GetCrystal(), msg->GetCrystal()));
    if (UiRoot() != nullptr && UiRoot()->GetBuyGoldPanel() != nullptr) UiRoot()->GetBuyGoldPanel()->RefreshCrystal();
    if (Hud() != nullptr) Hud()->ShowSelf();
}

void GamePlayer::StartBuyGem() {
    if (UiRoot() != nullptr) UiRoot()->OnShowBuyGoldPanel(BG_PANEL_TYPE_GEM, 0);
}

void GamePlayer::ReqIosDelivery(const char* receipt) {
    // The receipt is a secret of the payment: it goes to the server and
    // nowhere else (never to the log).
    CGIosDeliveryReq req;
    // A null receipt is replaced by a fixed text, so the request is still sent.
    req.SetReceiptData(receipt != nullptr ? receipt : "A null receipt!");
    // The entry is only looked at here and stays until the delivery answer. Without a station the
    // extra field is 0.
    auto* station = static_cast<StationData*>(__fReq(kBuyTrainStation));
    req.SetCoext(station != nullptr && station->GetSle() != nullptr ? station->GetSle()->GetStationID()
                                                                              : 0);
    SendMsg(&req);
}

void GamePlayer::OnMsgIosDeliveryRes(CGIosDeliveryRes* msg) {
    if (msg == nullptr) return;
    // Read before the entry is removed at the end. On success the wait box stays up if a station
    // purchase is held; on failure it is closed either way.
    const bool held = __fReq(kBuyTrainStation) != nullptr;
    const std::string contact = PageTitle::ServiceContact();
    if (msg->GetRes() == 0) {
        if (!held) CloseWait();
    } else {
        CloseWait();
        const char* text = msg->GetRes() == 5 ? "网络不稳定，请重新进游戏后重新购买，如有其他疑问，请联系客服"
                                              : "购买失败！请重新进游戏后重新购买，如有其他疑问，请联系客服";
        // The joined string is a temporary that lives until the call ends, so the pointer is valid
        // only inside OkBox.
        OkBox((text + contact).c_str());
    }
    // Removed on success and failure alike, so a later delivery does not pick up this station's
    // id.
    __rReq(kBuyTrainStation);
}
