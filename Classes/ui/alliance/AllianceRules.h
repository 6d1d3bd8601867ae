#pragma once
// AllianceRules: what the alliance screens decide before they touch a node:
// the viewer's role, company numbers typed by the player, the join button of
// an alliance card, who may kick whom, the management acts' outcomes and the
// state of the window's manage tab. Kept free of nodes so each rule is
// checked on its own.
#include <cstdint>
#include <string>

class AllianceMgr;
class CGAlliedInfoNotice;

class AllianceRules {
public:
    enum Role { kMember = 0, kDeputy = 1, kLeader = 2 };
    // The leader when the alliance manager says so; the deputy when the
    // alliance's deputy is the player; otherwise an ordinary member.
    static Role RoleOf(const CGAlliedInfoNotice* info, bool isLeader, int ownId);
    static bool IsManager(Role role) { return role != kMember; }

    // A company number typed by the player: a non-empty run of decimal
    // digits whose value fits a 32-bit player id ("007" reads 7). False for
    // anything else, out stays untouched then.
    static bool ReadCompanyNumber(const std::string& text, int& out);

    // "%s/%s" of page and page count, each zero-padded to width.
    static std::string PageText(int page, int count, int width);
    // "第%d名" for 0..1000, else "未知".
    static std::string BestRankText(int rank);

    // The join button of an alliance card.
    enum JoinAction { kJoinNone = 0, kJoinApply = 1, kJoinCancel = 2 };
    struct JoinButton_t {
        bool visible = false;
        bool enabled = false;
        const char* caption = "";
        JoinAction action = kJoinNone;
    };
    static JoinButton_t JoinButtonOf(int applyState, bool inRankTab);

    // Whether the viewer may kick the member off: the leader anyone but
    // himself, the deputy anyone but himself and the leader.
    static bool CanKick(Role viewer, int ownId, int leaderId, int memberId);

    // ---- internal management ------------------------------------------------
    // What one press of a management act does: a notice to show, or a
    // question to ask about id; and whether the input is cleared after.
    // id is the number the press read (the act keeps it for its next
    // press); read tells whether it read one.
    struct MgrAct_t {
        std::string notice;
        bool ask = false;
        int id = 0;
        bool read = false;
        bool clear = true;
    };
    static const int kOwnerCrystals = 2000;
    // An empty input hands the leadership or an award to the number of
    // the previous press (0 before the first); the deputy's act reads an
    // empty input as invalid.
    static MgrAct_t ChgOwnerAct(const std::string& text, int leaderId, int ownId, int crystals, int previous = 0);
    static MgrAct_t ChgMgrAct(const std::string& text, int leaderId, int ownId);
    static MgrAct_t AwardAct(const std::string& text, int leaderId, int ownId, int previous = 0);

    // ---- the window's manage tab ------------------------------------------------
    static const int kSizeRadios = 10;
    struct ManageView_t {
        std::string deadline;
        bool expired = false;
        bool recruitNo = false;
        bool recruitEnabled = false;
        bool inviteInput = false;
        bool inviteEnabled = false;
        bool payEnabled = false;
        std::string applicants;
        bool dealEnabled = false;
        int selectedLimit = 10;
        int preselectTag = -1;  // the radio shown selected; -1 for none
        bool radioEnabled[kSizeRadios] = {};
        bool improveEnabled = false;
        std::string improveFee;
        std::string upkeepFee;
    };
    static ManageView_t ManageViewOf(const CGAlliedInfoNotice& info, Role role, const AllianceMgr& mgr, int64_t now);
    // "%d宝石" of a fee.
    static std::string Gems(int fee);
};
