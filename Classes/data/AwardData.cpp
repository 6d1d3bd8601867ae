/*
 * Turns queued award notices into groups of lines, one group per award source. NextAgleVec drives
 * it: it asks DoNextAgleVec for each source in the fixed order, and when no source has lines,
 * ParseAgn feeds the next notice through SwitchAgle into two maps, one of merged lines and one of
 * SrcExt values. TakeGroup takes a group out of those maps, either for display or for the caller
 * of ShiftAgleVecBySource. Notices, merged lines and shown lines are owned here until handed out.
 */
#include "data/AwardData.h"

#include <algorithm>
#include <cstdio>

#include "base/Log.h"
#include "util/Func.h"
#include "util/FuncDefine.h"
#include "zel/net/msg/CGMsgs.h"

AwardData::AwardData() {
    // Bag types not set below keep 0 and so sort ahead of the listed ones.
    std::fill(std::begin(m_aBagOrder), std::end(m_aBagOrder), 0);
    m_aBagOrder[BagType_Exp] = 60;
    m_aBagOrder[BagType_Token] = 70;
    m_aBagOrder[BagType_Gold] = 80;
    m_aBagOrder[BagType_Train] = 90;
    m_aBagOrder[BagType_Part] = 100;
}

AwardData::~AwardData() {
    for (CGAwardGettedNotice* notice : m_qNotices) delete notice;
    for (auto& entry : m_mapLines) FreeLines(entry.second);
    FreeLines(m_vShown);
}

const std::vector<int>& AwardData::SourceOrder() {
    static const std::vector<int> order = {
        AWARD_SOURCE_ALLIANCE, AWARD_SOURCE_MISSION, AWARD_SOURCE_LADDER_MATCH, AWARD_SOURCE_TOPLIST,
        AWARD_SOURCE_TRAIN_UPGRADE, AWARD_SOURCE_LEVEL_UP, AWARD_SOURCE_SHARE_STORY, AWARD_SOURCE_INVITE_FRIEND,
        AWARD_SOURCE_CELEBRATION, AWARD_SOURCE_GOODS, AWARD_SOURCE_SEVEN_DAYS, AWARD_SOURCE_SYSTEM_SEND,
        AWARD_SOURCE_ADD2_CLIENT, AWARD_SOURCE_ADD2_LOTTERY, AWARD_SOURCE_FREE_TOKEN, AWARD_SOURCE_TLS_PLAYER_TOTAL,
        AWARD_SOURCE_TLS_IN_STATION, AWARD_SOURCE_GARAGE_VISIT, AWARD_SOURCE_FAME_STORE, AWARD_SOURCE_INVEST,
        AWARD_SOURCE_MUSEUM, AWARD_SOURCE_ALLIANCE_MATCH, AWARD_SOURCE_STATION_FIGHT,
        AWARD_SOURCE_ALLIANCE_STORE, AWARD_SOURCE_ALLIANCE_DONATE, AWARD_SOURCE_MONTH_CARD_AWARD,
        AWARD_SOURCE_WEEK_CARD_AWARD, AWARD_SOURCE_DAILYGEM, AWARD_SOURCE_TOTALGEM, AWARD_SOURCE_FIRSTRECHARGE,
        AWARD_SOURCE_VIPWEEKAWARD, AWARD_SOURCE_DAILYCITY, AWARD_SOURCE_TRANSPORT, AWARD_SOURCE_MONEYSCORE,
        AWARD_SOURCE_TASK, AWARD_SOURCE_FIGHTGROUP, AWARD_SOURCE_FIGHTGROUP_SHOP, AWARD_SOURCE_AllianceTask,
        AWARD_SOURCE_DiscountShop, AWARD_SOURCE_RechargeShop,
    };
    return order;
}

bool AwardData::IsShownSource(int source) {
    const std::vector<int>& order = SourceOrder();
    return std::find(order.begin(), order.end(), source) != order.end();
}

int AwardData::GetBagOrder(int bagType) const { return bagType >= 0 && bagType < 32 ? m_aBagOrder[bagType] : 0; }

std::string AwardData::LinesKey(int source) {
    char key[32];
    snprintf(key, sizeof(key), "aglevec_%d", source);
    return key;
}

std::string AwardData::SrcExtKey(int source) {
    char key[32];
    snprintf(key, sizeof(key), "srcextvec_%d", source);
    return key;
}

void AwardData::FreeLines(Lines& lines) {
    for (CGAwardGettedListElement* line : lines) delete line;
    lines.clear();
}

const std::vector<CGAwardGettedListElement*>* AwardData::GetMergedLines(int source) const {
    auto it = m_mapLines.find(LinesKey(source));
    return it != m_mapLines.end() ? &it->second : nullptr;
}

const std::vector<int>* AwardData::GetSrcExts(int source) const {
    auto it = m_mapExt.find(SrcExtKey(source));
    return it != m_mapExt.end() ? &it->second : nullptr;
}

void AwardData::AddAgn(CGAwardGettedNotice* notice) {
    if (notice != nullptr) m_qNotices.push_back(notice);
}

bool AwardData::NextAgleVec() {
    // Another round is needed because a parsed notice may hold only lines that SwitchAgle drops,
    // which leaves no group to take. The loop ends, since each further round uses up at least one
    // notice.
    for (;;) {
        for (int source : SourceOrder()) {
            if (DoNextAgleVec(source)) return true;
        }
        // A notice without lines does not hold back the ones behind it.
        bool parsed = false;
        while (!parsed && !m_qNotices.empty()) parsed = ParseAgn();
        if (!parsed) return false;
    }
}

// The result tells whether the notice had a list of lines, not whether any of them was kept.
bool AwardData::ParseAgn() {
    if (m_qNotices.empty()) return false;
    CGAwardGettedNotice* notice = m_qNotices.front();
    m_qNotices.pop_front();
    bool any = notice->GetAwardGettedListLen() > 0 && notice->GetPAwardGettedList() != nullptr;
    if (any) {
        for (int i = 0; i < notice->GetAwardGettedListLen(); ++i) {
            if (CGAwardGettedListElement* line = notice->GetPAwardGettedList()[i]) SwitchAgle(*line);
        }
    }
    delete notice;
    return any;
}

void AwardData::SwitchAgle(const CGAwardGettedListElement& line) {
    int source = static_cast<unsigned short>(line.GetSource());
    // Groups of these sources are never shown: keeping their lines would
    // only grow the map for the rest of the login.
    if (!IsShownSource(source)) {
        engine::log("AwardData : award line of source %d not shown, dropped", source);
        return;
    }
    Lines& lines = m_mapLines[LinesKey(source)];
    // Lines of one bag and item type become one: 5 and then 3 of the same item show as a single
    // line of 8.
    auto same = std::find_if(lines.begin(), lines.end(), [&](const CGAwardGettedListElement* held) {
        return held->GetBagId() == line.GetBagId() && held->GetItemTypeId() == line.GetItemTypeId();
    });
    if (same != lines.end()) {
        (*same)->SetGetNumber((*same)->GetGetNumber() + line.GetGetNumber());
    } else {
        // A copy is needed because ParseAgn deletes the notice, the owner of the line, right
        // after.
        lines.push_back(new CGAwardGettedListElement(line));
    }
    std::vector<int>& exts = m_mapExt[SrcExtKey(source)];
    // Each SrcExt is noted once, in order of arrival, because the merged line keeps only that of
    // its first part.
    if (std::find(exts.begin(), exts.end(), line.GetSrcExt()) == exts.end()) exts.push_back(line.GetSrcExt());
}

bool AwardData::TakeGroup(int source, Lines& out, int* srcExt) {
    auto ext = m_mapExt.find(SrcExtKey(source));
    if (ext == m_mapExt.end()) return false;
    if (ext->second.empty()) {
        m_mapExt.erase(ext);
        return false;
    }
    *srcExt = ext->second.front();
    ext->second.erase(ext->second.begin());
    auto lines = m_mapLines.find(LinesKey(source));
    // A call takes all the lines but only one SrcExt, so values can be left without lines. With 7
    // and 9 noted, the first call returns the group with 7, and the next uses up 9 and returns
    // false.
    if (lines == m_mapLines.end()) return false;
    // The pointers move to out, which makes the caller their owner; the map entry erased next
    // holds only what out held before, so out has to come in empty.
    out.swap(lines->second);
    m_mapLines.erase(lines);
    // Smaller keys come first, so tokens (70) stand before gold (80); lines with equal keys keep
    // the order in which they were merged.
    std::stable_sort(out.begin(), out.end(), [this](const CGAwardGettedListElement* a, const CGAwardGettedListElement* b) {
        return GetBagOrder(static_cast<unsigned short>(a->GetBagId())) <
               GetBagOrder(static_cast<unsigned short>(b->GetBagId()));
    });
    return true;
}

bool AwardData::DoNextAgleVec(int source) {
    Lines group;
    int srcExt = 0;
    // Nothing has been changed for display yet, so a source without a group leaves the shown lines
    // and their title as they were.
    if (!TakeGroup(source, group, &srcExt)) return false;
    Func::GetAwardSourceName(source, srcExt, m_sSource);
    // Pointers read earlier through GetAgleVec become invalid here.
    FreeLines(m_vShown);
    m_vShown.swap(group);
    return true;
}

bool AwardData::ShiftAgleVecBySource(int source, std::vector<CGAwardGettedListElement*>& out) {
    Lines group;
    int srcExt = 0;
    if (!TakeGroup(source, group, &srcExt)) return false;
    // The line pointers themselves go to the end of out, behind anything already there, and the
    // caller must delete them. The SrcExt is used up but not reported.
    out.insert(out.end(), group.begin(), group.end());
    return true;
}
