/*
 * Works out how many trains the held parts can build, what filling the gaps costs, and uses parts
 * up. The slots only borrow their parts and read the numbers live, so DoInstall lowers the counts
 * that GetCanCompleteNum sees next. DoInstall does not check that an assembly is possible; callers
 * need to ask GetCanCompleteNum first.
 */
#include "data/TrainInstallData.h"

#include <algorithm>
#include <climits>

#include "data/PartData.h"
#include "static/StaticMgr.h"

void TrainInstallData::SetPart(PartData* part, int partClass) {
    switch (partClass) {
        case PART_CLASS_BODY: m_pBody = part; break;
        case PART_CLASS_ENGINE: m_pEngine = part; break;
        case PART_CLASS_HEAD: m_pHead = part; break;
        default: m_pBlueprints = part; break;
    }
}

bool TrainInstallData::RemovePart(const PartData* part) {
    if (part == nullptr) return false;
    bool found = false;
    for (PartData** slot : {&m_pBody, &m_pEngine, &m_pHead, &m_pBlueprints}) {
        // Does not stop at the first hit, because SetPart lets one part sit in several slots.
        if (*slot == part) {
            *slot = nullptr;
            found = true;
        }
    }
    return found;
}

bool TrainInstallData::IsEmpty() const {
    return m_pBody == nullptr && m_pEngine == nullptr && m_pHead == nullptr && m_pBlueprints == nullptr;
}

int TrainInstallData::GetPartDataNum(const PartData* part, int limit) {
    if (part == nullptr) return 0;
    return std::min(part->GetNumber(), limit);
}

int TrainInstallData::GetCurBodyPartDataNum() const { return GetPartDataNum(m_pBody, INT_MAX); }
int TrainInstallData::GetCurEnginePartDataNum() const { return GetPartDataNum(m_pEngine, INT_MAX); }
int TrainInstallData::GetCurHeadPartDataNum() const { return GetPartDataNum(m_pHead, INT_MAX); }
int TrainInstallData::GetCurBlueprintsPartDataNum() const { return GetPartDataNum(m_pBlueprints, INT_MAX); }

int TrainInstallData::GetAllPartNum() const {
    return GetCurBodyPartDataNum() + GetCurEnginePartDataNum() + GetCurHeadPartDataNum() +
           GetCurBlueprintsPartDataNum();
}

int TrainInstallData::GetCanCompleteNum() const {
    if (m_pStb == nullptr) return 0;
    // The -1 keeps "nothing required so far" apart from a count of 0. With body 3, engine 2 and
    // head 4 required, n goes 3, 2, 2, so two trains can be built.
    int n = -1;  // no limit yet
    if (m_pStb->BodyPartID >= 1) n = GetCurBodyPartDataNum();
    const struct {
        int partId;
        int count;
    } others[] = {{m_pStb->EnginePartID, GetCurEnginePartDataNum()},
                  {m_pStb->HeadPartID, GetCurHeadPartDataNum()},
                  {m_pStb->BlueprintPartID, GetCurBlueprintsPartDataNum()}};
    for (const auto& o : others) {
        if (o.partId > 0) n = n < 0 ? o.count : std::min(n, o.count);
    }
    return n < 0 ? 0 : n;
}

void TrainInstallData::DoInstall() {
    for (PartData* part : {m_pBody, m_pEngine, m_pHead, m_pBlueprints}) {
        // A part that drops to 0 stays in its slot.
        if (part != nullptr && part->GetNumber() > 0) part->SetNumber(part->GetNumber() - 1);
    }
}

int TrainInstallData::GetMissingPartClasses() const {
    int held = 0;
    // Looks at slots, not numbers: a held part with count 0 is not missing.
    for (const PartData* part : {m_pBody, m_pEngine, m_pHead, m_pBlueprints}) held += part != nullptr ? 1 : 0;
    return 4 - held;
}

int TrainInstallData::GetFillPartPrice(bool& inGems) const {
    inGems = true;
    const int missing = GetMissingPartClasses();
    if (m_pStb == nullptr || m_pStb->CanFillPart != 1 || missing < 1 || missing > 2) return kCannotFill;
    // A fill price of 10 gems gives 10 for one missing class and 50 for two.
    const int times = missing == 2 ? 5 : 1;
    if (m_pStb->FillPartGem > 0) return m_pStb->FillPartGem * times;
    inGems = false;
    // At most two classes are missing here, so a held part is found. Its value of 8 gives 8 or,
    // for two missing classes, 40.
    for (const PartData* part : {m_pHead, m_pEngine, m_pBody, m_pBlueprints}) {
        if (part == nullptr) continue;
        // A part without its row has no price: it cannot be filled by it.
        if (part->GetSpb() == nullptr || part->GetSpb()->TokenValue < 0) return kCannotFill;
        return part->GetSpb()->TokenValue * times;
    }
    return kCannotFill;
}
