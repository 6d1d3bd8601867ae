/*
 * Holds the decisions behind the alliance screens as functions that draw nothing and send nothing.
 * Callers pass in ids, texts, counts and the current time, and get back a role, a caption or a
 * small struct telling the screen what to show, enable or ask. The three management acts share one
 * pattern: check for the leader, read the number, then judge it.
 */
#include "ui/alliance/AllianceRules.h"

#include <climits>
#include <cstdio>

#include "data/AllianceData.h"
#include "data/AllianceMgr.h"
#include "util/Func.h"
#include "util/SafeNum.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

const char* const kOnlyLeader = "只有盟主才有权限";
const char* const kNotSelf = "不能是自己";
const char* const kInvalid = "输入信息无效";

// The format must take exactly one int. Results longer than 63 bytes are cut, and the Chinese
// characters take three bytes each in UTF-8.
std::string Printf(const char* fmt, int v) {
    char buf[64];
    snprintf(buf, sizeof(buf), fmt, v);
    return buf;
}

// Reads a signed message field as unsigned: -25536 becomes 40000 instead of a negative count.
int U16(short v) { return static_cast<unsigned short>(v); }

}  // namespace

AllianceRules::Role AllianceRules::RoleOf(const CGAlliedInfoNotice* info, bool isLeader, int ownId) {
    if (isLeader) return kLeader;
    // The check for a positive id keeps an unset deputy id of 0 from matching an own id of 0.
    if (info != nullptr && info->GetMgrID() > 0 && info->GetMgrID() == ownId) return kDeputy;
    return kMember;
}

// Accepts digits only, so signs and spaces fail, while leading zeros pass: "007" gives 7. On
// failure out keeps its old value.
bool AllianceRules::ReadCompanyNumber(const std::string& text, int& out) {
    if (text.empty()) return false;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
        // Checked after each digit, so the long long itself cannot overflow however long the text
        // is. "2147483647" passes and "2147483648" fails on its last digit.
        if (value > INT_MAX) return false;
    }
    out = static_cast<int>(value);
    return true;
}

std::string AllianceRules::PageText(int page, int count, int width) {
    std::string a, b;
    Func::Fmt0(page, a, width);
    Func::Fmt0(count, b, width);
    return a + "/" + b;
}

std::string AllianceRules::BestRankText(int rank) {
    // 1000 is the last rank printed; 1001 and negative values show as unknown.
    if (rank < 0 || rank > 1000) return "未知";
    return Printf("第%d名", rank);
}

AllianceRules::JoinButton_t AllianceRules::JoinButtonOf(int applyState, bool inRankTab) {
    JoinButton_t b;
    if (inRankTab) return b;
    b.visible = true;
    switch (applyState) {
        case ALLIANCE_APPLY_APPLIED:
            b.caption = "撤消\n申请";
            b.enabled = true;
            b.action = kJoinCancel;
            break;
        case ALLIANCE_APPLY_CAN:
            b.caption = "申请\n入盟";
            b.enabled = true;
            b.action = kJoinApply;
            break;
        // Other states keep the apply caption but set neither enabled nor an action.
        default:
            b.caption = "申请\n入盟";
            break;
    }
    return b;
}

// The own card is ruled out first, so even the leader cannot kick himself. A deputy may kick
// others except the leader, and a plain member nobody.
bool AllianceRules::CanKick(Role viewer, int ownId, int leaderId, int memberId) {
    if (memberId == ownId) return false;
    if (viewer == kLeader) return true;
    return viewer == kDeputy && memberId != leaderId;
}

// An empty text falls back to previous, the number of an earlier press. With previous still 0 it
// ends as invalid input. The own id is tested before the crystals, so choosing oneself gives that
// notice even when the gems are short.
AllianceRules::MgrAct_t AllianceRules::ChgOwnerAct(const std::string& text, int leaderId, int ownId, int crystals,
                                                   int previous) {
    MgrAct_t act;
    if (leaderId != ownId) {
        act.notice = kOnlyLeader;
        act.clear = false;
        return act;
    }
    int id = previous;
    // Returns before read is set, so a bad text does not replace the number the panel keeps.
    if (!text.empty() && !ReadCompanyNumber(text, id)) {
        act.notice = kInvalid;
        return act;
    }
    act.read = !text.empty();
    act.id = id;
    if (id == ownId) {
        act.notice = kNotSelf;
    } else if (id < 1) {
        act.notice = kInvalid;
    } else if (crystals >= kOwnerCrystals) {
        act.ask = true;
        act.id = id;
    } else {
        act.notice = "转让失败，红宝石不足";
    }
    return act;
}

AllianceRules::MgrAct_t AllianceRules::ChgMgrAct(const std::string& text, int leaderId, int ownId) {
    MgrAct_t act;
    if (leaderId != ownId) {
        act.notice = kOnlyLeader;
        act.clear = false;
        return act;
    }
    int id = 0;
    if (!ReadCompanyNumber(text, id)) {
        act.notice = kInvalid;
        return act;
    }
    act.read = true;
    act.id = id;
    if (id == ownId) {
        act.notice = kNotSelf;
    } else if (id > 0) {
        act.ask = true;
        act.id = id;
    }
    // 0 shows nothing.
    return act;
}

// Falls back to previous like ChgOwnerAct, but has no test against the own id: the leader may give
// an award to himself.
AllianceRules::MgrAct_t AllianceRules::AwardAct(const std::string& text, int leaderId, int ownId, int previous) {
    MgrAct_t act;
    if (leaderId != ownId) {
        act.notice = kOnlyLeader;
        act.clear = false;
        return act;
    }
    int id = previous;
    if (!text.empty() && !ReadCompanyNumber(text, id)) {
        act.notice = kInvalid;
        return act;
    }
    act.read = !text.empty();
    act.id = id;
    if (id < 1) {
        act.notice = kInvalid;
    } else {
        act.ask = true;
        act.id = id;
    }
    return act;
}

std::string AllianceRules::Gems(int fee) { return Printf("%d宝石", fee); }

// Turns the alliance notice into the state of the management controls. now must be in the same
// unit as SafeNum::ToTime returns.
AllianceRules::ManageView_t AllianceRules::ManageViewOf(const CGAlliedInfoNotice& info, Role role,
                                                        const AllianceMgr& mgr, int64_t now) {
    ManageView_t v;
    const bool manager = IsManager(role);
    const int64_t expires = SafeNum::ToTime(info.GetMgrExpired());
    Func::FmtDtDm(expires, v.deadline);
    // An expiry equal to now does not count as expired yet.
    v.expired = expires < now;
    v.recruitNo = U16(info.GetRecruitStatus()) != 0;
    v.recruitEnabled = role == kLeader;
    v.inviteInput = manager;
    v.inviteEnabled = manager;
    v.payEnabled = role == kLeader;
    const int applicants = U16(info.GetApplicantNum());
    v.applicants = Printf("%d条消息", applicants);
    v.dealEnabled = manager && applicants >= 1;

    const int maxMember = U16(info.GetMaxMember());
    // Each radio stands for a step of ten members, and the one at nextTag is the next larger size.
    // With a maximum of 50, tag 5 is preselected, lower tags are disabled, and the limit and both
    // fees are those for 60.
    const int nextTag = maxMember / 10;
    v.selectedLimit = maxMember;
    for (int tag = 0; tag < kSizeRadios; ++tag) {
        v.radioEnabled[tag] = manager && tag >= nextTag;
        if (tag == nextTag) v.preselectTag = tag;
    }
    if (v.preselectTag >= 0) {
        v.improveFee = Gems(mgr.GetImproveFeeByMembers(maxMember + 10));
        v.upkeepFee = Gems(mgr.GetManageFeeByMembers(maxMember + 10));
    }
    if (maxMember < 100) {
        v.selectedLimit = maxMember + 10;
        v.improveEnabled = manager;
    } else {
        // From 100 members on there is no further step: this replaces any fees set above with 0
        // for the upgrade and the upkeep for 100, and selectedLimit stays at the current maximum.
        v.improveEnabled = false;
        v.improveFee = Gems(0);
        v.upkeepFee = Gems(mgr.GetManageFeeByMembers(100));
    }
    return v;
}
