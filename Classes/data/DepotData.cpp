/*
 * Keeps the player's train parts and groups them by the train they build. SetIlr loads the whole
 * bag and AddPartItem adds single parts, both through AddPartData, which files a part by its bag
 * id and enters it in the install state of its train type. Selling and installing go through
 * UsePartData, which lowers the count and removes the part at zero. The vectors own parts and
 * states, while the maps only point to them, so both must change together.
 */
#include "data/DepotData.h"

#include <algorithm>

#include "base/Log.h"
#include "data/PartData.h"
#include "data/TrainInstallData.h"
#include "static/StaticMgr.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// An auto-release part holding copies of the two elements.
PartData* NewPart(const CGItemListElement& item, const CGItemListElementPart& part) {
    PartData* data = new PartData();
    data->SetAutoRelease(true);
    data->SetItemElement(new CGItemListElement(item));
    data->SetIlep(new CGItemListElementPart(part));
    return data;
}

}  // namespace

DepotData::DepotData() = default;

DepotData::~DepotData() { clearData(); }

void DepotData::clearData() {
    // Parts are released through the vector alone; the map holds the same pointers and is merely
    // emptied.
    for (PartData* part : m_vParts) part->release();
    m_vParts.clear();
    m_mapParts.clear();
    for (TrainInstallData* state : m_vInstall) delete state;
    m_vInstall.clear();
    m_mapInstall.clear();
    m_pIlr.reset();
}

void DepotData::SetIlr(CGItemListRes* response) {
    // The response is kept in m_pIlr, so the dispatcher must not delete it as well.
    if (response != nullptr) response->deleteAfterDispatch = false;
    clearData();
    // A null response simply leaves the depot empty.
    if (response == nullptr) return;
    m_pIlr.reset(response);
    const int items = response->GetItemListLen();
    const int parts = response->GetItemListPartLen();
    if (items != parts) engine::log("DepotData : parts bag with %d items and %d part records", items, parts);
    // Records pair up by index, so only the shared length is usable: 5 items with 4 part records
    // give at most 4 parts.
    const int n = std::min(items, parts);
    for (int i = 0; i < n; ++i) {
        CGItemListElement* item = response->GetPItemList() != nullptr ? response->GetPItemList()[i] : nullptr;
        CGItemListElementPart* part = response->GetPItemListPart() != nullptr ? response->GetPItemListPart()[i] : nullptr;
        if (item == nullptr || part == nullptr) continue;
        AddPartData(NewPart(*item, *part));
    }
}

PartData* DepotData::AddPartItem(CGAddItemPartNotice* notice) {
    if (notice == nullptr || notice->GetPItemElement() == nullptr || notice->GetPItemPart() == nullptr) {
        engine::log("DepotData : part notice without its item or part record");
        return nullptr;
    }
    return AddPartData(NewPart(*notice->GetPItemElement(), *notice->GetPItemPart()));
}

// Takes over the caller's reference and returns the part actually held, which may be another
// object; use the result, not the argument.
PartData* DepotData::AddPartData(PartData* part) {
    if (part == nullptr) return nullptr;
    if (part->GetItemElement() == nullptr) {
        engine::log("DepotData : a part without a bag item is not kept");
        part->release();
        return nullptr;
    }
    const int inBagId = part->GetInBagID();
    if (PartData* held = GetPartDataByItemInBagID(inBagId)) {
        // The incoming number replaces the held one and is not added: 3 held and 5 arriving leaves
        // 5.
        held->SetNumber(part->GetNumber());
        if (held != part) part->release();
        return held;
    }
    m_vParts.push_back(part);
    m_mapParts[inBagId] = part;
    StaticPartBean* row = part->GetSpb();
    // Without a static row the train type is unknown, so the part is kept but joins no install
    // state.
    if (row == nullptr) return part;
    TrainInstallData* state = GetTrainInstallDataByTrainTypeID(row->TrainTypeID);
    if (state == nullptr) {
        state = new TrainInstallData(StaticMgr::GetTrain(row->TrainTypeID));
        m_vInstall.push_back(state);
        m_mapInstall[row->TrainTypeID] = state;
    }
    state->SetPart(part, row->PartClass);
    return part;
}

void DepotData::RemoveInstallData(TrainInstallData* state) {
    // Both containers drop the pointer before the delete, so neither is left with a dead state.
    m_vInstall.erase(std::remove(m_vInstall.begin(), m_vInstall.end(), state), m_vInstall.end());
    for (auto it = m_mapInstall.begin(); it != m_mapInstall.end();) {
        it = it->second == state ? m_mapInstall.erase(it) : std::next(it);
    }
    delete state;
}

void DepotData::RemovePartData(PartData* part) {
    auto at = std::find(m_vParts.begin(), m_vParts.end(), part);
    if (part == nullptr || at == m_vParts.end()) return;
    m_vParts.erase(at);
    for (auto it = m_mapParts.begin(); it != m_mapParts.end();) {
        it = it->second == part ? m_mapParts.erase(it) : std::next(it);
    }
    // Copy: a state left empty goes while walking.
    const std::vector<TrainInstallData*> states = m_vInstall;
    for (TrainInstallData* state : states) {
        if (state->RemovePart(part) && state->IsEmpty()) RemoveInstallData(state);
    }
    // Released last, since the steps above still compare against and pass on this pointer.
    part->release();
}

int DepotData::UsePartData(PartData* part, int count) {
    if (part == nullptr || std::find(m_vParts.begin(), m_vParts.end(), part) == m_vParts.end()) return 0;
    // Limited to 0 up to the number held: asking for 5 of 3 uses 3, and a negative count uses
    // none.
    const int used = std::max(0, std::min(count, part->GetNumber()));
    part->SetNumber(part->GetNumber() - used);
    // The part may be gone after this, so callers must not touch it again.
    if (part->GetNumber() == 0) RemovePartData(part);
    return used;
}

void DepotData::OnTrainInstalled(int trainType, int count) {
    TrainInstallData* state = GetTrainInstallDataByTrainTypeID(trainType);
    if (state == nullptr) return;
    // Taken before any is used: the last one may remove the state.
    PartData* parts[] = {state->GetCurBodyPartData(), state->GetCurEnginePartData(), state->GetCurHeadPartData(),
                         state->GetCurBlueprintsPartData()};
    // Empty places are null and use nothing. Each part gives up to count pieces, so a shortage in
    // one does not stop the others.
    for (PartData* part : parts) UsePartData(part, count);
}

// An unknown bag id looks up as null, which UsePartData ignores.
void DepotData::OnSalePart(int inBagId, int count) { UsePartData(GetPartDataByItemInBagID(inBagId), count); }

PartData* DepotData::GetPartDataByItemInBagID(int inBagId) const {
    auto it = m_mapParts.find(inBagId);
    return it != m_mapParts.end() ? it->second : nullptr;
}

TrainInstallData* DepotData::GetTrainInstallDataByTrainTypeID(int trainType) const {
    auto it = m_mapInstall.find(trainType);
    return it != m_mapInstall.end() ? it->second : nullptr;
}
