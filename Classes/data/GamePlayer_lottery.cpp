// GamePlayer: the lottery, the black market and the discount tickets.
//
// While a draw is pending, the currency handlers hold gold and point
// changes back so the lottery screen can show the draw before the balances
// move; OnRunLotteryOver applies them. A draw that fails, or that no screen
// shows, applies them at once, so no change is ever left waiting.
#include <cstdio>
#include <memory>

#include "app/Globals.h"
#include "data/GamePlayer.h"
#include "data/LotteryData.h"
#include "data/PlayerScreens.h"
#include "data/StationData.h"
#include "ui/shop/BlackMarketPanel.h"
#include "ui/shop/LotteryPanel.h"
#include "util/SoundFactory.h"
#include "zel/net/msg/CGMsgs.h"

using namespace screens;

namespace {

// Each name is the slot under which a sent request waits for its answer. Sender and handler must
// use the same string, or the handler finds no request.
const char* const kInfoReq = "LotteryInfoReq";
const char* const kRunReq = "LotteryRunReq";
const char* const kBlackmarketReq = "BlackmarketReq";
const char* const kBlackmarketBuyReq = "BlackmarketBuyReq";
const char* const kDiscountInfoReq = "CGDiscountInfoReq";
const char* const kTicketBuyReq = "CGDiscountTicketBuyReq";

// The values of GetOpenType that ReqLotteryRun can charge for. With any other value it refuses the
// draw without a message.
enum { LOTTERY_TOKEN = 1, LOTTERY_CRYSTAL = 2, LOTTERY_GEM = 3 };

// Null while there is no UI root, so callers test the result before each use.
LotteryPanel* Lottery() { return UiRoot() != nullptr ? UiRoot()->GetLotteryPanel() : nullptr; }
BlackMarketPanel* Blackmarket() { return UiRoot() != nullptr ? UiRoot()->GetBlackMarketPanel() : nullptr; }

void CloseWait() {
    if (MyMsgBox* box = MsgBox()) box->SetShow(false, true);
}

void WaitLater() {
    if (MyMsgBox* box = MsgBox()) box->NonClose("请稍后……");
}

// Message fields are signed shorts, but their values are meant as unsigned. A draw count of 40000
// is stored as -25536 and comes back here as 40000.
int U16(short v) { return static_cast<unsigned short>(v); }

}  // namespace

// ---- lottery ---------------------------------------------------------------------------

void GamePlayer::reqLotteryInfo() {
    // No test for a pending request here, unlike the other senders below. The request object stays
    // registered after it is sent, and the reply handler frees it.
    WaitBox();
    auto* req = new CGLotteryInfoReq();
    SendMsg(req);
    KeepReq(kInfoReq, req);
}

// The wait box closes before the request is looked up, so an answer without a request still frees
// the screen but its data is not stored.
void GamePlayer::onMsgLotteryInfoRes(CGLotteryInfoRes* msg) {
    if (msg == nullptr) return;
    CloseWait();
    std::unique_ptr<CGLotteryInfoReq> req(static_cast<CGLotteryInfoReq*>(__rReq(kInfoReq)));
    if (req != nullptr && m_pLottery != nullptr) {
        // m_pLottery keeps the message beyond this call, so the dispatcher must not delete it.
        msg->deleteAfterDispatch = false;
        m_pLottery->SetLir(msg);
    }
    if (Hud() != nullptr) Hud()->freshLotteryBtn();
}

// Returns true only when a draw was really sent. The count travels in a 16-bit field, hence the
// limit of 0xFFFF, and OnMsgLotteryRunRes reads it back unsigned.
bool GamePlayer::ReqLotteryRun(int count) {
    CGLotteryInfoRes* info = m_pLottery != nullptr ? m_pLottery->GetLir() : nullptr;
    if (info == nullptr || count <= 0 || count > 0xFFFF || m_pPlayerInfo == nullptr) return false;
    // Multiplied in 64 bits: a cost of 100000 for 50000 draws is 5000000000, more than a 32-bit
    // int holds.
    const int64_t total = static_cast<int64_t>(info->GetCost()) * count;
    int64_t held = 0;
    int shortError = 0;
    // The open type picks both the balance to test and the error to show when that balance is too
    // low.
    switch (info->GetOpenType()) {
        case LOTTERY_TOKEN: held = m_pPlayerInfo->GetToken(), shortError = 101; break;
        case LOTTERY_CRYSTAL: held = m_pPlayerInfo->GetCrystal(), shortError = 109; break;
        case LOTTERY_GEM: held = m_pPlayerInfo->GetRmb(), shortError = 102; break;
        default: return false;
    }
    // An exact balance is enough: 500 held against a total of 500 goes on to the draw.
    if (held < total) {
        ShowError(shortError);
        return false;
    }
    // One draw at a time: a second one would take the first one's entry,
    // whose answer and held-back balance notices then belong to nobody.
    if (__fReq(kRunReq) != nullptr) return false;
    auto* req = new CGLotteryRunReq();
    req->SetContext(static_cast<short>(count));
    SendMsg(req);
    KeepReq(kRunReq, req);
    return true;
}

// Without a pending request the answer is ignored before anything is changed. Results 0 and 3 both
// count as a finished draw, and all others as a failure.
void GamePlayer::OnMsgLotteryRunRes(CGLotteryRunRes* msg) {
    if (msg == nullptr) return;
    std::unique_ptr<CGLotteryRunReq> req(static_cast<CGLotteryRunReq*>(__rReq(kRunReq)));
    if (req == nullptr) return;
    const int res = U16(msg->GetRes());
    LotteryPanel* panel = Lottery();
    if (res == 0 || res == 3) {
        // From here on this handler answers for the message: m_pLottery takes it, or the else
        // branch deletes it. Nothing below may read msg after that, which is why the panel gets
        // its count from the request.
        msg->deleteAfterDispatch = false;
        if (m_pLottery != nullptr) {
            // The award group and the result are stored before RunLotteryOk, so the panel finds
            // the new draw when it starts.
            if (CGLotteryInfoRes* info = m_pLottery->GetLir()) info->SetLastAwardGroupID(U16(msg->GetAwardGroupId()));
            m_pLottery->SetCurLrr(msg);
        } else {
            delete msg;
        }
        // The screen shows the draw and calls OnRunLotteryOver; without one
        // the held changes apply now.
        if (panel != nullptr) {
            panel->RunLotteryOk(true, U16(req->GetContext()));
        } else {
            ApplyHeldLotteryNotices();
        }
        return;
    }
    ShowError(res);
    // No animation follows a failure, so the held changes are applied before the panel is told,
    // with a count of 0.
    ApplyHeldLotteryNotices();
    if (panel != nullptr) panel->RunLotteryOk(false, 0);
}

void GamePlayer::OnRunLotteryOver() {
    ApplyHeldLotteryNotices();
    if (SoundFactory* sounds = SoundFactory::SharedSoundFactory()) sounds->PlaySound(SND_VICTORY, false);
}

// ---- black market ------------------------------------------------------------------------

void GamePlayer::SetBlackmarketData(CGBlackmarketRes* data) {
    // Resetting the pointer to the object it already owns would delete that object and leave the
    // pointer dangling. A null argument drops the stored list.
    if (data != m_pBlackmarket.get()) m_pBlackmarket.reset(data);
}

void GamePlayer::ReqBlackmarket() {
    // A repeated call while an answer is due does nothing, so the slot holds one request at a
    // time.
    if (__fReq(kBlackmarketReq) != nullptr) return;
    WaitLater();
    auto* req = new CGBlackmarketReq();
    SendMsg(req);
    KeepReq(kBlackmarketReq, req);
}

void GamePlayer::onMsgBlackmarketRes(CGBlackmarketRes* msg) {
    if (msg == nullptr) return;
    std::unique_ptr<CGBlackmarketReq> req(static_cast<CGBlackmarketReq*>(__rReq(kBlackmarketReq)));
    if (req == nullptr) return;
    // The list is kept for later purchases, so the message must outlive its dispatch. It is stored
    // before the panel is opened, which lets the panel read it at once.
    msg->deleteAfterDispatch = false;
    SetBlackmarketData(msg);
    CloseWait();
    if (UiRoot() != nullptr) UiRoot()->OnShowBlackMarketPanel();
}

void GamePlayer::ReqBlackmarketBuy(int trainTypeId) {
    if (__fReq(kBlackmarketBuyReq) != nullptr) return;
    auto* req = new CGBlackmarketBuyReq();
    req->SetTrainTypeID(trainTypeId);
    // Station 0 is sent when no station is current or the station has no element.
    StationData* at = m_pCurSrcStation;
    req->SetStationID(static_cast<short>(at != nullptr && at->GetSle() != nullptr ? at->GetSle()->GetStationID() : 0));
    SendMsg(req);
    WaitLater();
    KeepReq(kBlackmarketBuyReq, req);
}

void GamePlayer::onMsgBlackmarketBuyRes(CGBlackmarketBuyRes* msg) {
    if (msg == nullptr) return;
    std::unique_ptr<CGBlackmarketBuyReq> req(static_cast<CGBlackmarketBuyReq*>(TakeReply(kBlackmarketBuyReq)));
    if (req == nullptr) return;
    if (U16(msg->GetRes()) != 0) return ShowError(U16(msg->GetRes()));
    // The stored offer is lowered here instead of asking for the list again. Only the first entry
    // with the bought type changes: a stock of 3 becomes 2.
    if (m_pBlackmarket != nullptr && m_pBlackmarket->GetPList() != nullptr) {
        for (int i = 0; i < m_pBlackmarket->GetListLen(); ++i) {
            CGBlackmarketListElement* e = m_pBlackmarket->GetPList()[i];
            if (e != nullptr && e->GetTrainTypeID() == req->GetTrainTypeID()) {
                // The stock is unsigned: a sold-out offer stays at 0.
                if (e->GetNum() > 0) e->SetNum(static_cast<decltype(e->GetNum())>(e->GetNum() - 1));
                break;
            }
        }
    }
    // Runs after the stock has changed, so the panel draws the new number.
    if (BlackMarketPanel* panel = Blackmarket()) panel->FreshData(true);
    OkBox("购买成功！！！");
}

// ---- discount tickets ---------------------------------------------------------------------

void GamePlayer::reqDiscountInfo() {
    if (__fReq(kDiscountInfoReq) != nullptr) return;
    WaitLater();
    auto* req = new CGDiscountInfoReq();
    SendMsg(req);
    KeepReq(kDiscountInfoReq, req);
}

void GamePlayer::onMsgDiscountInfoRes(CGDiscountInfoRes* msg) {
    if (msg == nullptr) return;
    std::unique_ptr<CGDiscountInfoReq> req(static_cast<CGDiscountInfoReq*>(TakeReply(kDiscountInfoReq)));
    if (req == nullptr) return;
    // This handler does not take the message over; it only passes it to the panel if there is one.
    if (BlackMarketPanel* panel = Blackmarket()) panel->SetDiscountInfo(msg);
}

void GamePlayer::reqDiscountTicketBuy(int foldType) {
    if (__fReq(kTicketBuyReq) != nullptr) return;
    WaitLater();
    auto* req = new CGDiscountTicketBuyReq();
    // The type goes out as one byte, so it must lie within 0 to 255. DiscountTicketName knows 1 to
    // 5.
    req->SetDtype(static_cast<unsigned char>(foldType));
    SendMsg(req);
    KeepReq(kTicketBuyReq, req);
}

void GamePlayer::onMsgDiscountTicketBuyRes(CGDiscountTicketBuyRes* msg) {
    if (msg == nullptr) return;
    std::unique_ptr<CGDiscountTicketBuyReq> req(static_cast<CGDiscountTicketBuyReq*>(TakeReply(kTicketBuyReq)));
    if (req == nullptr) return;
    // A refused purchase shows the error and leaves the panel as it was.
    if (U16(msg->GetRes()) != 0) return ShowError(U16(msg->GetRes()));
    if (BlackMarketPanel* panel = Blackmarket()) panel->FreshData(false);
}

// Notices come without a request, so there is no slot to look up. Without a panel the number is
// dropped.
void GamePlayer::onMsgDiscountGoodsBuyNumNotice(CGDiscountGoodsBuyNumNotice* msg) {
    if (msg != nullptr && Blackmarket() != nullptr) Blackmarket()->SetBuyNum(msg->GetCoid(), msg->GetBuyNum());
}

void GamePlayer::onMsgDiscountTicketShopNotice(CGDiscountTicketShopNotice* msg) {
    if (msg != nullptr && Blackmarket() != nullptr) Blackmarket()->SetShopTicketNum(msg->GetDtype(), msg->GetNum());
}

std::string GamePlayer::DiscountTicketName(int foldType) {
    // Type 1 is at index 0, so type 3 reads "3折券". The range test guards the index, and 0 or 6
    // gives "未知".
    static const char* const kNames[] = {"1折券", "2折券", "3折券", "4折券", "5折券"};
    return foldType >= 1 && foldType <= 5 ? kNames[foldType - 1] : "未知";
}

void GamePlayer::onMsgDiscountTicketMyNotice(CGDiscountTicketMyNotice* msg) {
    if (msg == nullptr || Blackmarket() == nullptr) return;
    // The panel stores the new count and returns the gain. A count that did not rise brings up no
    // box; a gain of 3 for type 2 reads "获得2折券x3".
    const int gained = Blackmarket()->SetMyTicketNum(msg->GetDtype(), msg->GetNum());
    if (gained <= 0) return;
    char text[96];
    snprintf(text, sizeof(text), "获得%sx%d", DiscountTicketName(msg->GetDtype()).c_str(), gained);
    OkBox(text);
}
