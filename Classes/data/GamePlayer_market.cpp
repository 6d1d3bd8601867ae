// GamePlayer: the market and the depot (buying trains and parts, selling
// and assembling parts, filling missing parts, merging trains into groups
// and adding carriages, the part notices and the parts bag).
#include "base/Log.h"
#include "data/DepotData.h"
#include "data/GamePlayer_social.h"
#include "data/MarketData.h"
#include "data/PartData.h"
#include "data/StationData.h"
#include "data/TrainData.h"
#include "data/TrainInstallData.h"
#include "static/StaticMgr.h"
#include "ui/train/AssemblePanel.h"
#include "ui/train/CaptainGaragePanel.h"
#include "ui/train/MarketListUI.h"
#include "ui/train/TrainGarageListUI.h"
#include "util/SoundFactory.h"

using namespace social;

namespace {

// These slots hold no requests but what the add-item notices brought in before the purchase reply.
// OnAddItemPartNotice fills the two part slots and TakeAddedPartsText empties them.
const char* const kAddedTrain = "AddItemTrainNotice_TrainData";
const char* const kAddedParts = "AddItemPartNotice_DataVec";
const char* const kAddedNums = "AddItemPartNotice_DataNumVec";

// A u16 id field as the server meant it.
int U16(short v) { return static_cast<unsigned short>(v); }

void FreshAssemble() {
    With(&MainPanel::GetassemblePanel, [](AssemblePanel* p) { p->Fresh(); });
}

void FreshGroups() {
    With(&MainPanel::GetCaptainGaragePanel, [](CaptainGaragePanel* p) { p->Fresh(); });
}

void ClearGroup() {
    With(&MainPanel::GetCaptainGaragePanel, [](CaptainGaragePanel* p) { p->clearGroup(); });
}

}  // namespace

// ---- parts bought, as the part notices told ----------------------------------------

PartDataRefs::~PartDataRefs() {
    // Gives back the reference Add took on each part.
    for (PartData* part : m_vParts) part->release();
}

// The reference keeps a part alive between its notice and the purchase reply. Null is skipped, so
// readers of the list need not test its entries.
void PartDataRefs::Add(PartData* part) {
    if (part == nullptr) return;
    part->retain();
    m_vParts.push_back(part);
}

// Takes both lists out of their slots and frees them on return, so a second call gives an empty
// text. Entry i of one list belongs to entry i of the other; if one is missing or the sizes
// differ, no text is made.
std::string GamePlayer::TakeAddedPartsText() {
    std::unique_ptr<PartDataRefs> parts(static_cast<PartDataRefs*>(__rReq(kAddedParts)));
    std::unique_ptr<std::vector<int>> nums(static_cast<std::vector<int>*>(__rReq(kAddedNums)));
    if (parts == nullptr || nums == nullptr || parts->Get().size() != nums->size()) return std::string();
    std::string text = "\n";
    for (size_t i = 0; i < nums->size(); ++i) {
        StaticPartBean* row = parts->Get()[i]->GetSpb();
        // Two parts with gains 2 and 1 give one bracketed line each. A part without a static row
        // shows an empty name but keeps its number.
        text += Fmt("[%s×%d]\n", row != nullptr ? row->Name.c_str() : "", (*nums)[i]);
    }
    return text;
}

// ---- senders ---------------------------------------------------------------------------

void GamePlayer::ReqBuyTrain(int type, int num, int isMaterial) {
    // Like most senders here, it files the request under a name that the reply handler passes to
    // Take, so the two strings must match. Station 0 stands for no current station.
    std::unique_ptr<CGBuyTrainReq> req(new CGBuyTrainReq());
    req->SetTrainTypeID(static_cast<short>(type));
    req->SetStationID(static_cast<short>(m_pCurSrcStation != nullptr ? m_pCurSrcStation->GetStationID() : 0));
    req->SetIsMaterial(static_cast<unsigned char>(isMaterial));
    req->SetNum(num);
    SendBefore(*this, "BuyTrainReq", std::move(req));
}

void GamePlayer::ReqBuyPart(int partType, int coid, int num) {
    std::unique_ptr<CGBuyPartReq> req(new CGBuyPartReq());
    req->SetPartTypeID(static_cast<short>(partType));
    req->SetCoid(coid);
    req->SetNum(num);
    SendBefore(*this, "BuyPartReq", std::move(req));
}

void GamePlayer::ReqSalePart(int inBagId, int num) {
    std::unique_ptr<CGSalePartReq> req(new CGSalePartReq());
    req->SetPartInBagID(static_cast<short>(inBagId));
    // A count of zero or less is sent as 1.
    req->SetNum(static_cast<short>(num <= 0 ? 1 : num));
    // The lock code goes with the request, and OnMsgSalePartRes remembers it once the server has
    // accepted the sale.
    req->SetKeyCode(static_cast<short>(KeyCode(*this)));
    SendBefore(*this, "SalePartReq", std::move(req));
}

void GamePlayer::ReqInstallTrain(int type, int num) {
    std::unique_ptr<CGTrainInstallReq> req(new CGTrainInstallReq());
    // At least one is asked for. The reply handler reads this number back from the request, so the
    // message and the depot use the corrected value.
    req->SetNum(num <= 0 ? 1 : num);
    req->SetTrainTypeID(static_cast<short>(type));
    SendBefore(*this, "TrainInstallReq", std::move(req));
}

void GamePlayer::ReqTrainFillPart(int type) {
    std::unique_ptr<CGTrainFillPartReq> req(new CGTrainFillPartReq());
    req->SetTrainTypeID(static_cast<short>(type));
    SendBefore(*this, "TrainFillPartReq", std::move(req));
}

// Checks price and balance locally and returns true only if the request was sent.
bool GamePlayer::TryTrainFillPart(int type) {
    TrainInstallData* state = m_pDepot->GetTrainInstallDataByTrainTypeID(type);
    bool gems = true;
    // The call also settles through gems which currency the price is in. A type without install
    // data counts as one that cannot be filled.
    const int price = state != nullptr ? state->GetFillPartPrice(gems) : TrainInstallData::kCannotFill;
    if (price == TrainInstallData::kCannotFill) {
        engine::log("GamePlayer : train type %d cannot be filled", type);
        return false;
    }
    const CGPlayerInfoNotice* info = GetPlayerInfo();
    // Without player info the balance is 0, so any price above zero is refused with the error of
    // its currency.
    const int held = info == nullptr ? 0 : gems ? info->GetRmb() : info->GetCrystal();
    if (held < price) {
        ShowError(gems ? 102 : 109);
        return false;
    }
    ReqTrainFillPart(type);
    return true;
}

// train0 is the train that grows. With isTrain 1, train1 is a whole train that is used up, and the
// reply handler deletes it.
void GamePlayer::ReqTrainGroupCompose(int train0, int train1, int isTrain) {
    std::unique_ptr<CGTrainGroupComposeReq> req(new CGTrainGroupComposeReq());
    req->SetTrainID0(static_cast<short>(train0));
    req->SetTrainID1(static_cast<short>(train1));
    req->SetIsTrain(static_cast<unsigned char>(isTrain));
    SendBefore(*this, "CGTrainGroupComposeReq", std::move(req));
}

// Same roles as in ReqTrainGroupCompose: train0 gains the carriages, and train1 is used up when
// isTrain is 1.
void GamePlayer::ReqAddCarriage(int train0, int train1, int isTrain) {
    std::unique_ptr<CGAddCarriageReq> req(new CGAddCarriageReq());
    req->SetTrainID0(static_cast<short>(train0));
    req->SetTrainID1(static_cast<short>(train1));
    req->SetIsTrain(static_cast<unsigned char>(isTrain));
    SendAfter(*this, "AddCarriage", std::move(req));
}

// The argument is ignored and nothing is sent; the panel just opens.
void GamePlayer::ReqMarketList(int) { Open(&MainPanel::OnShowMarketList); }

void GamePlayer::StartBuyTrain() {
    SoundFactory::OnBtnClick();
    // The page is chosen before the market is opened.
    With(&MainPanel::GetmarketListUI, [](MarketListUI* p) { p->ShowRmbTrain(); });
    Open(&MainPanel::OnShowMarketList);
}

// ---- replies and notices ------------------------------------------------------------------

void GamePlayer::OnMarketPartListRes(CGMarketPartListRes* msg) {
    if (msg == nullptr) return;
    auto req = Take<CGMarketPartListReq>(*this, "MarketPartListReq");
    if (req == nullptr) return;
    if (Res(msg->GetRes()) != 0) {
        ShowError(Res(msg->GetRes()));
        return;
    }
    // Stored before the panel is refreshed or opened, since both happen right after. A forced
    // request refreshes the list as well as opening it.
    m_pMarket->SetMplr(msg);
    if (req->GetReqType() == REQ_TYPE_FORCE) {
        With(&MainPanel::GetmarketListUI, [](MarketListUI* p) { p->Fresh(true); });
    }
    Open(&MainPanel::OnShowMarketList);
}

void GamePlayer::OnBuyItemRes(CGBuyItemRes* msg) {
    if (msg == nullptr) return;
    // A train the added-train notice kept for this purchase is taken
    // whatever the result; a reply nobody waits for leaves the boxes alone.
    TrainData* added = static_cast<TrainData*>(__rReq(kAddedTrain));
    // One reply message serves both kinds of purchase, so both slots are emptied and whichever
    // request was waiting decides the branch.
    auto part = Take<CGBuyPartReq>(*this, "BuyPartReq");
    auto train = Take<CGBuyTrainReq>(*this, "BuyTrainReq");
    const int res = Res(msg->GetRes());
    if (part != nullptr) {
        // Taken before the result is tested, so a failed purchase leaves no parts behind to show
        // up in the text of the next one.
        const std::string lines = TakeAddedPartsText();
        if (res != 0) {
            ShowError(res);
        } else {
            With(&MainPanel::GetmarketListUI, [](MarketListUI* p) { p->Fresh(false); });
            Ok("配件购买成功！获得配件" + lines + "已放入零件仓库!");
        }
    }
    if (train != nullptr) {
        // Result 5 is still a purchase: the slots are full and the train was stored as material,
        // so it gets a success text and not an error.
        if (res == 5) {
            Ok("机车购买成功！\n机车槽已满，自动封存！\n请查看机车材料");
        } else if (res != 0) {
            ShowError(res);
        } else if (added != nullptr && GetTrainDataByID(added->GetInBagID()) == added) {
            // Switches only if the player's list still holds this very train under its id.
            SwitchTrain(added);
            Ok("购买成功");
        } else {
            // No new train is held, so the purchase is reported as material: an order of 3 reads
            // "+3".
            Ok(Fmt("购买成功，机车材料+%d", train->GetNum()));
        }
    }
}

void GamePlayer::OnMarketTrainListRes(CGMarketTrainListRes* msg) { m_pMarket->SetMtlr(msg); }

void GamePlayer::OnMsgSalePartRes(CGSalePartRes* msg) {
    if (msg == nullptr) return;
    auto req = Take<CGSalePartReq>(*this, "SalePartReq");
    if (req == nullptr) return;
    if (Res(msg->GetRes()) != 0) {
        // Nothing registers this context; taking it finds nothing.
        __rReq("SalePartReq_GoldChangeNotice");
        ShowError(Res(msg->GetRes()));
        return;
    }
    // The code is remembered only after a successful sale, so a refused one never replaces it.
    SetRememberedLockCode(U16(req->GetKeyCode()));
    // The reply does not say what was sold, so id and count come from the request. Both were
    // narrowed to shorts and are read back unsigned.
    m_pDepot->OnSalePart(U16(req->GetPartInBagID()), U16(req->GetNum()));
    With(&MainPanel::GetgaragePanel, [](TrainGarageListUI* p) { p->Fresh(true); });
}

void GamePlayer::OnInstallTrainRes(CGTrainInstallRes* msg) {
    if (msg == nullptr) return;
    auto req = Take<CGTrainInstallReq>(*this, "TrainInstallReq");
    if (req != nullptr) {
        if (Res(msg->GetRes()) != 0) {
            ShowError(Res(msg->GetRes()));
        } else {
            Hud(Fmt("组装成功，机车材料+%d", req->GetNum()));
            // The depot is updated before FreshAssemble below, so the panel shows the new state.
            // The refresh also runs after an error or without a request.
            m_pDepot->OnTrainInstalled(U16(req->GetTrainTypeID()), req->GetNum());
        }
    }
    FreshAssemble();
}

void GamePlayer::onMsgTrainFillPartRes(CGTrainFillPartRes* msg) {
    if (msg == nullptr) return;
    // Every answer takes the train the added-train notice kept for it.
    __rReq(kAddedTrain);
    auto req = Take<CGTrainFillPartReq>(*this, "TrainFillPartReq");
    if (req == nullptr) return;
    if (Res(msg->GetRes()) != 0) {
        ShowError(Res(msg->GetRes()));
        return;
    }
    Ok("组装成功，机车材料+1");
    // A fill always builds one train, so the count is fixed at 1.
    m_pDepot->OnTrainInstalled(U16(req->GetTrainTypeID()), 1);
    // Set before the panel is refreshed. Unlike in OnInstallTrainRes, an error returns early and
    // skips that refresh.
    if (m_pPlayerInfo != nullptr) m_pPlayerInfo->SetFillPartTime(msg->GetTime());
    FreshAssemble();
}

void GamePlayer::onMsgTrainGroupCompose(CGTrainGroupComposeRes* msg) {
    if (msg == nullptr) return;
    auto req = Take<CGTrainGroupComposeReq>(*this, "CGTrainGroupComposeReq");
    if (req != nullptr) {
        if (Res(msg->GetRes()) != 0) {
            ShowError(Res(msg->GetRes()));
        } else {
            const int id0 = U16(req->GetTrainID0());
            TrainData* train = GetTrainDataByID(id0);
            // The growing train may be in use or in the backup list, so both are searched.
            if (train == nullptr) train = GetBackupTrainDataByID(id0);
            if (train == nullptr || train->GetTrainElement() == nullptr) {
                engine::log("GamePlayer : group compose of train %d, not held", id0);
            } else {
                Ok("恭喜！合成成功");
                CGItemListElementTrain* e = train->GetTrainElement();
                // The reply carries no new total, so the count is raised here. Going through
                // unsigned lets 32767 step to 32768, stored as a negative short but read back
                // correctly by U16.
                e->SetGroupNum(static_cast<short>(U16(e->GetGroupNum()) + 1));
                // Only a whole train is used up and removed. DelTrain needs a string for the name,
                // which is not used here.
                if (req->GetIsTrain() == 1) {
                    std::string name;
                    DelTrain(U16(req->GetTrainID1()), name);
                }
                // The selection is cleared only on success; after an error it stays, and
                // FreshGroups redraws it either way.
                ClearGroup();
            }
        }
    }
    FreshGroups();
}

void GamePlayer::onMsgAddCarriageRes(CGAddCarriageRes* msg) {
    if (msg == nullptr) return;
    auto req = Take<CGAddCarriageReq>(*this, "AddCarriage");
    if (req != nullptr) {
        if (Res(msg->GetRes()) != 0) {
            ShowError(Res(msg->GetRes()));
        } else {
            const int id0 = U16(req->GetTrainID0());
            const int id1 = U16(req->GetTrainID1());
            TrainData* train = GetTrainDataByID(id0);
            if (train == nullptr) train = GetBackupTrainDataByID(id0);
            // A train to be merged is looked for only in the backup list. Null is normal when
            // isTrain is not 1, but an error when it is.
            TrainData* merged = req->GetIsTrain() == 1 ? GetBackupTrainDataByID(id1) : nullptr;
            if (train == nullptr || train->GetTrainElement() == nullptr ||
                (req->GetIsTrain() == 1 && (merged == nullptr || merged->GetTrainElement() == nullptr))) {
                engine::log("GamePlayer : carriage for train %d from %d, not held", id0, id1);
            } else {
                CGItemListElementTrain* e = train->GetTrainElement();
                // One carriage is added, plus those of a merged train: 10 and a merged train of 4
                // give 10 + 1 + 4 = 15.
                int carriages = e->GetCarriageNum() + 1;
                if (merged != nullptr) {
                    // Read before DelTrain, because merged must not be used once its train is
                    // deleted.
                    carriages += merged->GetTrainElement()->GetCarriageNum();
                    std::string name;
                    DelTrain(id1, name);
                }
                // The field is one byte. The cap holds a larger sum at 255, where the cast alone
                // would turn 256 into 0.
                e->SetCarriageNum(static_cast<unsigned char>(std::min(carriages, 255)));
                SwitchTrain(train);
                // Done after SwitchTrain, so it works on the train that is current by then.
                if (TrainData* current = GetTrainData()) current->RefreshSameCity();
                ClearGroup();
                Ok("恭喜！！合成成功");
            }
        }
    }
    FreshGroups();
}

void GamePlayer::SetPartList(CGItemListRes* msg) { m_pDepot->SetIlr(msg); }

void GamePlayer::OnAddItemPartNotice(CGAddItemPartNotice* msg) {
    if (msg == nullptr || msg->GetPItemElement() == nullptr) return;
    // The old number must be read before AddPartItem changes it. The notice gives the gain only as
    // a difference: 5 held before and 8 after is recorded as 3.
    const PartData* before = m_pDepot->GetPartDataByItemInBagID(U16(msg->GetPItemElement()->GetInBagID()));
    const int held = before != nullptr ? before->GetNumber() : 0;
    PartData* part = m_pDepot->AddPartItem(msg);
    // Gains are collected only while a part purchase waits for its reply; other notices just
    // update the depot.
    if (part == nullptr || __fReq("BuyPartReq") == nullptr) return;
    auto* parts = static_cast<PartDataRefs*>(__fReq(kAddedParts));
    auto* nums = static_cast<std::vector<int>*>(__fReq(kAddedNums));
    // The lists are made at the first notice of a purchase and shared by the later ones, until
    // TakeAddedPartsText removes them.
    if (parts == nullptr) {
        parts = new PartDataRefs();
        KeepReq(kAddedParts, parts);
    }
    if (nums == nullptr) {
        nums = new std::vector<int>();
        KeepReq(kAddedNums, nums);
    }
    // Both lists grow together, which keeps their sizes equal as TakeAddedPartsText requires.
    parts->Add(part);
    nums->push_back(part->GetNumber() - held);
}
