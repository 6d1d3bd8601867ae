// GamePlayer: what changes a train itself. Attribute levels up and down,
// renaming, the upgrade half price, overload (levels, expiry, auto-renew
// switches, all trains at once), evolution, trains to material and back,
// selling material, the train's place, automatic recharge and the power
// reserve.
#include <cstdint>
#include <memory>

#include "data/GamePlayer_social.h"
#include "data/PlayerScreens.h"
#include "data/StationData.h"
#include "data/TrainData.h"
#include "ui/train/GjTrainInfoPanel.h"
#include "ui/train/TrainDetailPanel.h"
#include "ui/train/TrainGarageListUI.h"
#include "ui/train/TrainListUI.h"
#include "ui/train/TrainUpgradePanel.h"
#include "util/FuncDefine.h"
#include "util/SafeNum.h"

using namespace social;

namespace {

// Runs f on the root's panel while it is shown.
template <class P, class F>
void Shown(P* (MainPanel::*getter)() const, F f) {
    // A panel that exists but is hidden is skipped, so f does not run on it.
    With(getter, [&f](P* p) {
        if (p->isVisible()) f(p);
    });
}

// The conversions that remove trains pass true; the other callers here pass false.
void FreshGarage(bool reset) {
    Shown(&MainPanel::GetgaragePanel, [reset](TrainGarageListUI* p) { p->Fresh(reset); });
}

void FreshCard(TrainData* train) {
    Shown(&MainPanel::GettrainDetailPanel, [train](TrainDetailPanel* p) { p->RefreshData(train); });
}

// Draws the train that GetTrainData returns, not the one a reply was about, so callers need not
// check whether the changed train is the one shown.
void FreshHudTrain(GamePlayer& player) {
    if (TitleInfoPanel* hud = screens::Hud()) hud->ShowCurTrain(player.GetTrainData());
}

std::string NameOf(TrainData* train) {
    return train != nullptr && train->GetTrainElement() != nullptr ? train->GetTrainElement()->GetTrainName()
                                                                   : std::string();
}

// Gold arrives as a double, while the notices print it with %lld, which needs an integer.
int64_t Truncated(double v) { return SafeNum::ToInt<int64_t>(v); }

// The kept request when its reply was accepted; null without the request
// or the reply, and for a refusal, whose error is shown.
template <class Req, class Msg>
std::unique_ptr<Req> Accepted(GamePlayer& player, std::unique_ptr<Req> req, Msg* msg) {
    // The request is passed by value, so a refusal destroys it here and an accepted one moves back
    // to the caller. Callers use Take for the argument, which empties the slot whatever the result
    // is.
    if (req == nullptr || msg == nullptr) return nullptr;
    if (Res(msg->GetRes()) != 0) {
        player.ShowError(Res(msg->GetRes()));
        return nullptr;
    }
    return req;
}

// Raises or lowers one attribute level; the row of the new level is looked
// up when next asked for. The label names the attribute.
const char* StepLevel(TrainData* train, int type, int by) {
    // With by = 1, speed level 4 becomes 5 and the cached row, which belongs to level 4, is
    // dropped; leaving it would keep the old level's figures in use. The level is not
    // range-checked here, so call this after the server has accepted the step. A missing train or
    // an unknown type changes nothing and gives an empty label.
    CGItemListElementTrain* e = train != nullptr ? train->GetTrainElement() : nullptr;
    if (e == nullptr) return "";
    switch (type) {
        case TRAINUPDATE_SPEED:
            e->SetSpeedLevel(static_cast<short>(e->GetSpeedLevel() + by));
            train->SetStlbS(nullptr);
            return "速度等级";
        case TRAINUPDATE_RANGE:
            e->SetRangeLevel(static_cast<short>(e->GetRangeLevel() + by));
            train->SetStlbR(nullptr);
            return "距离等级";
        case TRAINUPDATE_WEIGHT:
            e->SetWeightLevel(static_cast<short>(e->GetWeightLevel() + by));
            train->SetStlbW(nullptr);
            return "重量等级";
        case TRAINUPDATE_POWER:
            e->SetPowerLevel(static_cast<short>(e->GetPowerLevel() + by));
            train->SetStlbP(nullptr);
            return "电力等级";
        default:
            return "";
    }
}

}  // namespace

// ---- levels and names ----------------------------------------------------------------------------

void GamePlayer::ReqUpgradeTrain(int type) {
    // Works on the selected train and does nothing without one. The request keeps the train's bag
    // id, by which the reply handler finds the train again even if another has been selected
    // since.
    if (m_pCurTrainData == nullptr) return;
    std::unique_ptr<CGTrainUpgradeReq> req(new CGTrainUpgradeReq());
    req->SetTrainID(static_cast<short>(m_pCurTrainData->GetInBagID()));
    req->SetUpgradeType(static_cast<short>(type));
    __sReq("TrainUpgradeReq_td", m_pCurTrainData);
    SendBefore(*this, "TrainUpgradeReq", std::move(req));
}

void GamePlayer::OnUpgradeTrainRes(CGTrainUpgradeRes* msg) {
    std::unique_ptr<CGTrainUpgradeReq> req = Take<CGTrainUpgradeReq>(*this, "TrainUpgradeReq");
    __rReq("TrainUpgradeReq_td");  // found again by id: it may have gone meanwhile
    req = Accepted(*this, std::move(req), msg);
    if (req == nullptr) return;
    TrainData* train = GetTrainDataByID(static_cast<unsigned short>(req->GetTrainID()));
    if (train == nullptr) return;
    // The level is stepped before the refreshes below, so that they draw the new value. The HUD is
    // redrawn for power alone; the card is refreshed for every type.
    const char* label = StepLevel(train, req->GetUpgradeType(), 1);
    if (req->GetUpgradeType() == TRAINUPDATE_POWER) FreshHudTrain(*this);
    FreshCard(train);
    Ok("机车[" + NameOf(train) + "]" + label + "得到提升!");
}

void GamePlayer::ReqTrainLevelDown(int type) {
    if (m_pCurTrainData == nullptr) return;
    std::unique_ptr<CGTrainLevelDownReq> req(new CGTrainLevelDownReq());
    req->SetTrainID(static_cast<short>(m_pCurTrainData->GetInBagID()));
    req->SetLevelType(static_cast<short>(type));
    __sReq("CGTrainLevelDownReq_td", m_pCurTrainData);
    SendBefore(*this, "CGTrainLevelDownReq", std::move(req));
}

void GamePlayer::onMsgTrainLevelDownRes(CGTrainLevelDownRes* msg) {
    std::unique_ptr<CGTrainLevelDownReq> req = Take<CGTrainLevelDownReq>(*this, "CGTrainLevelDownReq");
    __rReq("CGTrainLevelDownReq_td");
    req = Accepted(*this, std::move(req), msg);
    if (req == nullptr) return;
    TrainData* train = GetTrainDataByID(static_cast<unsigned short>(req->GetTrainID()));
    if (train == nullptr) return;
    // The same step as for an upgrade, with -1: power level 3 becomes 2 and its cached row is
    // dropped. The label is not needed, as the notice does not name the attribute.
    StepLevel(train, req->GetLevelType(), -1);
    if (req->GetLevelType() == TRAINUPDATE_POWER) FreshHudTrain(*this);
    FreshCard(train);
    Ok("降级成功。");
}

// Returns 1 when a request was sent, which does not yet mean the name was accepted, and 0 without
// a selected train or when the name is taken. Both the fleet and the backup trains are compared,
// including the selected train itself, so sending its present name again also gives 0.
int GamePlayer::ReqTrainRename(const std::string& name) {
    if (m_pCurTrainData == nullptr) return 0;
    for (const std::vector<TrainData*>* fleet : {&m_vecTrainData, &m_vecBackupTrainData}) {
        for (TrainData* train : *fleet)
            if (NameOf(train) == name) return 0;
    }
    std::unique_ptr<CGTrainRenameReq> req(new CGTrainRenameReq());
    req->SetTrainID(static_cast<short>(m_pCurTrainData->GetInBagID()));
    req->SetNewName(name);
    SendBefore(*this, "TrainRenameReq", std::move(req));
    return 1;
}

void GamePlayer::OnMsgTrainRenameRes(CGTrainRenameRes* msg) {
    std::unique_ptr<CGTrainRenameReq> req = Take<CGTrainRenameReq>(*this, "TrainRenameReq");
    if (req == nullptr || msg == nullptr) return;
    const int res = Res(msg->GetRes());
    // Result 2 has its own text and must be tested before the general error branch, which would
    // catch it too.
    if (res == 2) {
        Ok("机车名称不合法！");
        return;
    }
    if (res != 0) {
        ShowError(res);
        return;
    }
    TrainData* train = GetTrainDataByID(static_cast<unsigned short>(req->GetTrainID()));
    if (train == nullptr || train->GetTrainElement() == nullptr) return;
    // The new name comes from the kept request. It has to be in the element before
    // RefreshTrainName and the panels are called.
    train->GetTrainElement()->SetTrainName(req->GetNewName());
    train->RefreshTrainName();
    Ok("机车名称已修改！");
    FreshCard(train);
    FreshHudTrain(*this);
}

void GamePlayer::reqTrainUpgradeHalfPrice() {
    CGGetTrainUpgradeHalfPriceReq req;
    SendMsg(&req);
}

void GamePlayer::onMsgGetTrainUpgradeHalfPriceRes(CGGetTrainUpgradeHalfPriceRes* msg) {
    if (msg == nullptr) return;
    const int s = msg->GetStatus();
    // One status number carries two values. The cast turns a negative difference into a large one,
    // so a single comparison tests for 10 to 19. Status 15 gives 5, so the flag is true and the
    // discount 5; status 7 gives -3, which wraps to 253, so the flag is false and the discount 7.
    m_bUpgradeTrainHalf = static_cast<unsigned char>(s - 10) <= 9;
    m_iCarriageDiscount = s % 10;
}

// ---- overload ------------------------------------------------------------------------------------------

CGTrainChaoZaiListElement* GamePlayer::getChaoZai(int trainId) const {
    // Null means the train has no overload record. The map keeps ownership, so the pointer is
    // invalid once delChaoZai or clearChaoZaiMap removes the record.
    auto it = m_mapChaoZai.find(trainId);
    return it != m_mapChaoZai.end() ? it->second.get() : nullptr;
}

// Finds the train's record or creates one with the id filled in. The setters below go through it,
// so they also work for a train that had no record; getChaoZai does not create one.
CGTrainChaoZaiListElement& GamePlayer::ChaoZaiOf(int trainId) {
    std::unique_ptr<CGTrainChaoZaiListElement>& kept = m_mapChaoZai[trainId];
    if (kept == nullptr) {
        kept.reset(new CGTrainChaoZaiListElement());
        kept->SetTrainID(static_cast<short>(trainId));
    }
    return *kept;
}

// Replaces the whole record, auto-renew switches included. Use setChaoZai2 or setChaoZai3 where
// the rest of the record must survive.
void GamePlayer::setChaoZai(const CGTrainChaoZaiListElement& e) {
    CGTrainChaoZaiListElement& kept = ChaoZaiOf(static_cast<unsigned short>(e.GetTrainID()));
    kept = e;
}

// Writes the four levels and the expiry and leaves the auto-renew switches as they are, since the
// replies that end up here bring no switches.
void GamePlayer::setChaoZai2(int trainId, int lv1, int lv2, int lv3, int lv4, double endDt) {
    CGTrainChaoZaiListElement& kept = ChaoZaiOf(trainId);
    kept.SetLv1(lv1);
    kept.SetLv2(lv2);
    kept.SetLv3(lv3);
    kept.SetLv4(lv4);
    kept.SetEndDt(endDt);
}

void GamePlayer::setChaoZai3(int trainId, int kind, int on) {
    // Must come before ChaoZaiOf, which would create a record even for a bad kind. It also
    // protects the switch, whose default branch stands for kind 4 and would take other numbers as
    // well.
    if (kind < 0 || kind > 4) return;
    CGTrainChaoZaiListElement& kept = ChaoZaiOf(trainId);
    const auto v = static_cast<unsigned char>(on);
    switch (kind) {
        case 0: kept.SetAutoMax(v); break;
        case 1: kept.SetAuto1(v); break;
        case 2: kept.SetAuto2(v); break;
        case 3: kept.SetAuto3(v); break;
        default: kept.SetAuto4(v); break;
    }
}

void GamePlayer::delChaoZai(int trainId) { m_mapChaoZai.erase(trainId); }

void GamePlayer::clearChaoZaiMap() { m_mapChaoZai.clear(); }

// Merges the list into the map: a listed train gets its record replaced, and a train that is not
// listed keeps the one it has.
void GamePlayer::onMsgTrainChaoZaiNotice(CGTrainChaoZaiNotice* msg) {
    if (msg == nullptr || msg->GetPList() == nullptr) return;
    for (int i = 0; i < msg->GetListLen(); ++i)
        if (msg->GetPList()[i] != nullptr) setChaoZai(*msg->GetPList()[i]);
}

void GamePlayer::reqTrainChaoZaiLvUp(int trainId, int kind) {
    std::unique_ptr<CGTrainChaoZaiLvUpReq> req(new CGTrainChaoZaiLvUpReq());
    req->SetTrainID(static_cast<short>(trainId));
    req->SetType(static_cast<unsigned char>(kind));
    SendAfter(*this, "CGTrainChaoZaiLvUpReq", std::move(req));
}

void GamePlayer::onMsgTrainChaoZaiLvUpRes(CGTrainChaoZaiLvUpRes* msg) {
    std::unique_ptr<CGTrainChaoZaiLvUpReq> req = Accepted(*this, Take<CGTrainChaoZaiLvUpReq>(*this, "CGTrainChaoZaiLvUpReq"), msg);
    if (req == nullptr) return;
    Hud(Fmt("超载花费%lld金币", static_cast<long long>(Truncated(msg->GetGold()))));
    // The levels and the expiry are taken from the reply as absolute values, not counted up here.
    // They are stored before the panel is refreshed, because refreshChaoZai is given no values.
    setChaoZai2(static_cast<unsigned short>(req->GetTrainID()), msg->GetLv1(), msg->GetLv2(), msg->GetLv3(),
                msg->GetLv4(), msg->GetEndDt());
    Shown(&MainPanel::GetTrainUpgradePanel, [](TrainUpgradePanel* p) { p->refreshChaoZai(); });
}

void GamePlayer::reqTrainChaoZaiSet(int trainId, int kind, int on) {
    std::unique_ptr<CGTrainChaoZaiSetReq> req(new CGTrainChaoZaiSetReq());
    req->SetTrainID(static_cast<short>(trainId));
    req->SetType(static_cast<unsigned char>(kind));
    req->SetIsAuto(static_cast<unsigned char>(on));
    SendAfter(*this, "CGTrainChaoZaiSetReq", std::move(req));
}

void GamePlayer::onMsgTrainChaoZaiSetRes(CGTrainChaoZaiSetRes* msg) {
    std::unique_ptr<CGTrainChaoZaiSetReq> req = Accepted(*this, Take<CGTrainChaoZaiSetReq>(*this, "CGTrainChaoZaiSetReq"), msg);
    if (req == nullptr) return;
    // The reply handler uses the kind and the switch value of the kept request, so a refused
    // change leaves the stored switch untouched.
    setChaoZai3(static_cast<unsigned short>(req->GetTrainID()), req->GetType(), req->GetIsAuto());
    Shown(&MainPanel::GetTrainUpgradePanel, [](TrainUpgradePanel* p) { p->refreshChaoZai(); });
}

void GamePlayer::reqTrainChaoZaiAll() {
    // Stops a second request while the first one waits for its reply. The test comes before Wait,
    // so that a repeated call does not open the waiting box again.
    if (__fReq("CGTrainChaoZaiAllReq") != nullptr) return;
    Wait("请稍后……");
    std::vector<int> ids;
    for (const auto& entry : m_mapChaoZai) {
        const CGTrainChaoZaiListElement& e = *entry.second;
        // A train is listed when its AutoMax switch and at least one of the other four are on, it
        // is in service and its group number has reached the maximum. AutoMax with just Auto2
        // passes; AutoMax alone does not.
        if (e.GetAutoMax() == 0) continue;
        if (e.GetAuto1() == 0 && e.GetAuto2() == 0 && e.GetAuto3() == 0 && e.GetAuto4() == 0) continue;
        TrainData* train = GetTrainDataByID(entry.first);
        CGItemListElementTrain* te = train != nullptr ? train->GetTrainElement() : nullptr;
        if (te == nullptr || te->GetInService() != TRAIN_IN_SERVICE || te->GetGroupNum() < TRAIN_GROUP_NUM_MAX) continue;
        ids.push_back(entry.first);
    }
    if (ids.empty()) {
        // Nothing is sent on this path, so no reply will come and the waiting box has to be closed
        // here.
        CloseWait();
        Ok("没有可一键超载的机车");
        return;
    }
    std::unique_ptr<CGTrainChaoZaiAllReq> req(new CGTrainChaoZaiAllReq());
    // The array has one slot per id, and its length is passed separately, so the two must stay in
    // step.
    auto** list = new CGTrainChaoZaiAllListElement*[ids.size()];
    for (size_t i = 0; i < ids.size(); ++i) {
        list[i] = new CGTrainChaoZaiAllListElement();
        list[i]->SetTrainID(static_cast<short>(ids[i]));
    }
    req->SetPList(list);
    req->SetListLen(static_cast<int>(ids.size()));
    // Sent while the unique_ptr still owns the request, then released into the kept slot. The
    // other order would leave get() returning null.
    SendMsg(req.get());
    Keep(*this, "CGTrainChaoZaiAllReq", req.release());
}

void GamePlayer::onMsgTrainChaoZaiAllRes(CGTrainChaoZaiAllRes* msg) {
    std::unique_ptr<CGTrainChaoZaiAllReq> req = Take<CGTrainChaoZaiAllReq>(*this, "CGTrainChaoZaiAllReq");
    if (req == nullptr || msg == nullptr) return;
    // No result code is read from this reply: an empty list is how it says that no train was
    // overloaded.
    if (msg->GetListLen() <= 0 || msg->GetPList() == nullptr) {
        Ok("没有可一键超载的机车");
        return;
    }
    Ok(Fmt("一键超载花费%lld金币", static_cast<long long>(Truncated(msg->GetGold()))));
    for (int i = 0; i < msg->GetListLen(); ++i) {
        CGTrainChaoZaiAllResListElement* e = msg->GetPList()[i];
        if (e == nullptr) continue;
        // The trains come from the reply and not from the kept request, so the records change just
        // for the trains the server lists.
        setChaoZai2(static_cast<unsigned short>(e->GetTrainID()), e->GetLv1(), e->GetLv2(), e->GetLv3(), e->GetLv4(),
                    e->GetEndDt());
    }
}

// ---- evolution ----------------------------------------------------------------------------------------

void GamePlayer::reqTrainJinHuaLvUp(int trainId, int type) {
    std::unique_ptr<CGTrainJinHuaLvUpReq> req(new CGTrainJinHuaLvUpReq());
    req->SetTrainID(static_cast<short>(trainId));
    req->SetType(static_cast<unsigned char>(type));
    SendAfter(*this, "CGTrainJinHuaLvUpReq", std::move(req));
}

void GamePlayer::onMsgTrainJinHuaLvUpRes(CGTrainJinHuaLvUpRes* msg) {
    std::unique_ptr<CGTrainJinHuaLvUpReq> req = Accepted(*this, Take<CGTrainJinHuaLvUpReq>(*this, "CGTrainJinHuaLvUpReq"), msg);
    if (req == nullptr) return;
    Hud("进化成功");
    TrainData* train = GetTrainDataByID(static_cast<unsigned short>(req->GetTrainID()));
    // The level is set from the reply, unlike the attribute levels, which are counted by one. A
    // train that has gone meanwhile is skipped, but the notice and the panel refresh still happen.
    if (train != nullptr && train->GetTrainElement() != nullptr) train->GetTrainElement()->SetJinHuaLv(msg->GetLv());
    Shown(&MainPanel::GetTrainUpgradePanel, [](TrainUpgradePanel* p) { p->refreshJinHua(); });
}

// ---- materials ----------------------------------------------------------------------------------------

int GamePlayer::getMaterialNum(int typeId) const {
    auto it = m_mapMaterial.find(typeId);
    return it != m_mapMaterial.end() ? it->second->GetNum() : 0;
}

// The number is the new total, not a difference. For an unknown type, 3 creates a record and 0 is
// ignored; a later 5 overwrites the 3, and 0 removes the record. A type without a record thus
// counts as 0 in getMaterialNum.
void GamePlayer::setMaterialNum(const CGTrainMaterialListElement& e) {
    const int type = static_cast<unsigned short>(e.GetTrainTypeId());
    auto it = m_mapMaterial.find(type);
    if (it == m_mapMaterial.end()) {
        if (e.GetNum() < 1) return;
        m_mapMaterial[type].reset(new CGTrainMaterialListElement(e));
    } else if (e.GetNum() == 0) {
        m_mapMaterial.erase(it);
    } else {
        it->second->SetNum(e.GetNum());
    }
}

void GamePlayer::onMsgTrainMaterialNotice(CGTrainMaterialNotice* msg) {
    if (msg == nullptr || msg->GetPList() == nullptr) return;
    for (int i = 0; i < msg->GetListLen(); ++i)
        if (msg->GetPList()[i] != nullptr) setMaterialNum(*msg->GetPList()[i]);
}

// The key code is sent with the request and stored by the reply handler once accepted. The other
// material requests below follow the same pattern.
void GamePlayer::reqTrainToMaterial(int trainId) {
    std::unique_ptr<CGTrainToMaterialReq> req(new CGTrainToMaterialReq());
    req->SetTrainID(static_cast<short>(trainId));
    req->SetKeyCode(static_cast<short>(GuardedKeyCode()));
    SendAfter(*this, "CGTrainToMaterialReq", std::move(req));
}

void GamePlayer::onMsgTrainToMaterialRes(CGTrainToMaterialRes* msg) {
    std::unique_ptr<CGTrainToMaterialReq> req = Accepted(*this, Take<CGTrainToMaterialReq>(*this, "CGTrainToMaterialReq"), msg);
    if (req == nullptr) return;
    StoreAcceptedCode(req->GetKeyCode());
    Hud("转化成功");
    std::string name;
    // DelTrain wants a string for the train's name, which is not used here. The material count
    // does not change in this handler; onMsgTrainMaterialNotice sets it.
    DelTrain(static_cast<unsigned short>(req->GetTrainID()), name);
    FreshGarage(true);
}

// The request names no trains. The reply lists the converted ones, and its handler removes those.
void GamePlayer::reqTrainToMaterialAll(int) {
    std::unique_ptr<CGTrainToMaterialAllReq> req(new CGTrainToMaterialAllReq());
    req->SetKeyCode(static_cast<short>(GuardedKeyCode()));
    SendAfter(*this, "CGTrainToMaterialAllReq", std::move(req));
}

void GamePlayer::onMsgTrainToMaterialAllRes(CGTrainToMaterialAllRes* msg) {
    std::unique_ptr<CGTrainToMaterialAllReq> req = Accepted(*this, Take<CGTrainToMaterialAllReq>(*this, "CGTrainToMaterialAllReq"), msg);
    if (req == nullptr) return;
    // Stored before the list is looked at, because the code was accepted even if no train was
    // converted.
    StoreAcceptedCode(req->GetKeyCode());
    if (msg->GetListLen() <= 0 || msg->GetPList() == nullptr) {
        Hud("没有机车转化为材料");
        return;
    }
    // Counts the list entries that are not null, so a gap in the list does not raise the number in
    // the notice. The garage is refreshed once, after the last removal.
    int count = 0;
    for (int i = 0; i < msg->GetListLen(); ++i) {
        if (msg->GetPList()[i] == nullptr) continue;
        std::string name;
        DelTrain(static_cast<unsigned short>(msg->GetPList()[i]->GetTrainID()), name);
        ++count;
    }
    Hud(Fmt("%d辆机车转化为材料", count));
    FreshGarage(true);
}

void GamePlayer::reqMaterialToTrain(int typeId) {
    std::unique_ptr<CGMaterialToTrainReq> req(new CGMaterialToTrainReq());
    req->SetTrainTypeID(static_cast<short>(typeId));
    // Without a selected source station the request goes out with station id 0.
    req->SetStationID(static_cast<short>(m_pCurSrcStation != nullptr ? m_pCurSrcStation->GetStationID() : 0));
    req->SetKeyCode(static_cast<short>(GuardedKeyCode()));
    SendAfter(*this, "CGMaterialToTrainReq", std::move(req));
}

void GamePlayer::onMsgMaterialToTrainRes(CGMaterialToTrainRes* msg) {
    // Accepted is not used here: it would return early on a refusal, before the added train is
    // taken out of its slot. Left there, that train could be picked up by the reply to a later
    // request.
    std::unique_ptr<CGMaterialToTrainReq> req = Take<CGMaterialToTrainReq>(*this, "CGMaterialToTrainReq");
    if (req == nullptr) return;
    // The added train is taken whatever the result.
    auto* train = static_cast<TrainData*>(__rReq("AddItemTrainNotice_TrainData"));
    if (msg == nullptr) return;
    if (Res(msg->GetRes()) != 0) {
        ShowError(Res(msg->GetRes()));
        return;
    }
    StoreAcceptedCode(req->GetKeyCode());
    Hud("启用成功");
    FreshGarage(false);
    // Switches to the new train just when looking up its id gives this same object, meaning it is
    // among the player's trains.
    if (train != nullptr && GetTrainDataByID(train->GetInBagID()) == train) SwitchTrain(train);
}

void GamePlayer::reqSellMaterial(int typeId, int num) {
    std::unique_ptr<CGSellMaterialReq> req(new CGSellMaterialReq());
    req->SetTrainTypeID(static_cast<short>(typeId));
    req->SetNum(num);
    req->SetKeyCode(static_cast<short>(GuardedKeyCode()));
    SendAfter(*this, "CGSellMaterialReq", std::move(req));
}

// Stores the code and refreshes the garage. The number of materials left is not worked out here;
// it is set through setMaterialNum.
void GamePlayer::onMsgSellMaterialRes(CGSellMaterialRes* msg) {
    std::unique_ptr<CGSellMaterialReq> req = Accepted(*this, Take<CGSellMaterialReq>(*this, "CGSellMaterialReq"), msg);
    if (req == nullptr) return;
    StoreAcceptedCode(req->GetKeyCode());
    FreshGarage(false);
}

// ---- place, recharge, reserve ---------------------------------------------------------------------------

void GamePlayer::reqPutTrainPlace(int trainId, int place) {
    std::unique_ptr<CGPutTrainPlaceReq> req(new CGPutTrainPlaceReq());
    req->SetTrainID(static_cast<short>(trainId));
    req->SetType(static_cast<unsigned char>(place));
    SendAfter(*this, "CGPutTrainPlaceReq", std::move(req));
}

void GamePlayer::onMsgPutTrainPlaceRes(CGPutTrainPlaceRes* msg) {
    std::unique_ptr<CGPutTrainPlaceReq> req = Accepted(*this, Take<CGPutTrainPlaceReq>(*this, "CGPutTrainPlaceReq"), msg);
    if (req == nullptr) return;
    TrainData* train = GetTrainDataByID(static_cast<unsigned short>(req->GetTrainID()));
    // Written before the list and the garage are refreshed, so that they show the new place.
    if (train != nullptr && train->GetTrainElement() != nullptr) train->GetTrainElement()->SetTrainPlace(req->GetType());
    Shown(&MainPanel::GettrainList, [](TrainListUI* p) { p->RefreshList(); });
    FreshGarage(false);
    TitleInfoPanel* hud = screens::Hud();
    // The station map is drawn again when the change can be seen on it: the station panel is open,
    // the train was put in place 1, it is the selected train, it stands at the selected station
    // and it is not running. The station id goes through unsigned short to compare equal above
    // 32767.
    if (hud != nullptr && hud->GetCurPannel() == CUR_PANEL_STATION && req->GetType() == 1 && train != nullptr &&
        train == m_pCurTrainData && m_pCurSrcStation != nullptr && train->GetTrainElement() != nullptr &&
        static_cast<unsigned short>(train->GetTrainElement()->GetSrcStationID()) == m_pCurSrcStation->GetStationID() &&
        !train->IsRunning()) {
        hud->DoShowMap();
    }
}

void GamePlayer::reqTrainAutoRechange(int trainId, int on) {
    std::unique_ptr<CGTrainAutoRechangeReq> req(new CGTrainAutoRechangeReq());
    req->SetTrainID(static_cast<short>(trainId));
    req->SetIsAuto(static_cast<unsigned char>(on));
    SendAfter(*this, "CGTrainAutoRechangeReq", std::move(req));
}

// Accepted is not used because the panels below must be refreshed after a refusal as well. The
// stored switch is unchanged then, and they can show it again.
void GamePlayer::onMsgTrainAutoRechangeRes(CGTrainAutoRechangeRes* msg) {
    std::unique_ptr<CGTrainAutoRechangeReq> req = Take<CGTrainAutoRechangeReq>(*this, "CGTrainAutoRechangeReq");
    if (req == nullptr || msg == nullptr) return;
    if (Res(msg->GetRes()) != 0) {
        ShowError(Res(msg->GetRes()));
    } else if (TrainData* train = GetTrainDataByID(static_cast<unsigned short>(req->GetTrainID()))) {
        if (train->GetTrainElement() != nullptr) train->GetTrainElement()->SetIsAutoRecharge(req->GetIsAuto());
    }
    Shown(&MainPanel::GettrainDetailPanel, [](TrainDetailPanel* p) { p->refreshAuto(); });
    // Goes through With and not Shown, so this panel is refreshed even while it is hidden.
    With(&MainPanel::GetGjTrainInfoPanel, [](GjTrainInfoPanel* p) { p->Fresh(); });
}

void GamePlayer::onMsgPowerStorageNotice(CGPowerStorageNotice* msg) {
    if (msg == nullptr) return;
    // Kept in the member first, so the value is not lost when the card is hidden and SetBattery is
    // skipped.
    m_iPowerRecharge = msg->GetPower();
    const int power = m_iPowerRecharge;
    Shown(&MainPanel::GettrainDetailPanel, [power](TrainDetailPanel* p) { p->SetBattery(power); });
}

void GamePlayer::onMsgRechargePowerByStorageRes(CGRechargePowerByStorageRes*) {}
