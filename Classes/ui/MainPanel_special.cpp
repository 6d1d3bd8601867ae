// MainPanel: the panels whose opening does more than their protocol: the
// rising filters, the award chain, the notice board, the captain skill
// panel, the number input, gift logs and sends, the toplist and the
// station-fight team by origin, the rule pages and today's ladder card.
#include <cstdint>

#include "app/JniTavi.h"
#include "app/Main.h"
#include "data/AwardData.h"
#include "data/GamePlayer.h"
#include "data/LadderLog.h"
#include "ui/AllPanels.h"
#include "ui/MainPanel.h"
#include "util/Func.h"
#include "util/SafeNum.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Each opening of a rising panel lifts it by this much above its z.
const int kRiseStep = 10;

// Gives 0 when there is no player or no player info, so callers that compare the level with 9 or
// 10 take their low-level path.
int PlayerLevel(const GamePlayer* player) {
    return player != nullptr && player->GetPlayerInfo() != nullptr ? player->GetPlayerInfo()->GetLevel() : 0;
}

int PlayerId(const GamePlayer* player) {
    return player != nullptr && player->GetPlayerInfo() != nullptr ? player->GetPlayerInfo()->GetPlayerID() : 0;
}

}  // namespace

// ---- rising filters -----------------------------------------------------------------------------

// Every opening lifts the panel 10 above its current z; closing returns it
// to the z it was made at, so repeated openings never climb over the notice
// board or the award tips.
void MainPanel::OpenRising(int slot) {
    // Null when the slot is empty and its panel cannot be made, or when the row is EAGER and its
    // slot was never filled. Nothing has been changed at that point.
    engine::Node* panel = Ensure(slot);
    if (panel == nullptr) return;
    m_pPopFunctionLayer->reorderChild(panel, panel->getZOrder() + kRiseStep);
    panel->setVisible(true);
    ShowPopBg(panel);
}

void MainPanel::CloseRising(int slot) {
    engine::Node* panel = m_aPanels[slot];
    if (panel == nullptr) return;
    // For a TRANSIENT row Dismiss hides the node, takes it off the stack and clears the slot. The
    // next opening makes a new panel at the row's z, so there is no lift to undo.
    if (GetRow(slot).proto == TRANSIENT) {
        Dismiss(slot, true);
        return;
    }
    panel->setVisible(false);
    HidePopBg(panel);
    // A kept node carries its z into the next opening, so the lift is undone here. With a row z of
    // 30 the panel opens at 40, returns to 30 and opens at 40 again; without this step the second
    // opening would be at 50.
    m_pPopFunctionLayer->reorderChild(panel, GetRow(slot).z);
}

void MainPanel::OnShowCaptainSetUpPanel() { OpenRising(kSlot_CaptainSetUpPanel); }
void MainPanel::OnHideCaptainSetUpPanel() { CloseRising(kSlot_CaptainSetUpPanel); }
void MainPanel::OnShowMuseumTrainSetPanel() { OpenRising(kSlot_MuseumTrainSetPanel); }
void MainPanel::OnHideMuseumTrainSetPanel() { CloseRising(kSlot_MuseumTrainSetPanel); }

// ---- the quest panel on the boss quest ------------------------------------------------------------

void MainPanel::OnShowBossMission() {
    QuestPanel* quest = GetquestPanel();
    // The getter only reads the slot, so a quest panel that does not exist is not made here, and
    // one already showing is not refreshed or stacked again.
    if (quest == nullptr || quest->IsShow()) return;
    quest->ShowBossInfo();
    quest->Fresh();
    quest->OnShow(0);
    ShowPopBg(quest);
}

// ---- award tips: queued groups one after the other ---------------------------------------------------

void MainPanel::ShowAwardListUi() {
    auto* tips = static_cast<AwardTipsListUI*>(Ensure(kSlot_AwardTipsListUI));
    if (tips == nullptr) return;
    ShowPopBg(tips);
    tips->OnShow();
}

void MainPanel::HideAwardListUi() {
    if (AwardTipsListUI* tips = GetawardTipsListUi()) {
        tips->OnHide();
        HidePopBg(tips);
        // HidePopBg needs the node, so it runs before RemovePanel detaches it. The emptied slot
        // makes Ensure build a new panel if the tips open again below.
        RemovePanel(kSlot_AwardTipsListUI);
    }
    // This check runs even when no tips panel was open. Each true result from NextAgleVec opens
    // the tips again, so closing them repeatedly walks through the groups until it returns false.
    if (g_pGamePlayer != nullptr && g_pGamePlayer->GetAwardData() != nullptr &&
        g_pGamePlayer->GetAwardData()->NextAgleVec()) {
        ShowAwardListUi();
    }
}

// ---- the notice board after login -----------------------------------------------------------------

void MainPanel::ShowPublicNoticeUi() {
    GamePlayer* player = g_pGamePlayer;
    if (player == nullptr) return;
    const int level = PlayerLevel(player);
    const bool passed = player->IsPassGuide() == 1;
    // These requests go out only when the guide is passed and the notice is not already open. The
    // two ladder requests also need level 10 or more.
    if (!player->IsOpenNotice() && passed) {
        player->reqTransportNum();
        player->ReqCaptainHalfPrice();
        player->reqLotteryInfo();
        if (level > 9) {
            player->ReqFGUserLadderMatchInfoLog();
            player->ReqFGUserLadderMatchInfo(PlayerId(player));
        }
    }
    // Level 9 ends in checkOpenUI, and only if the guide is passed; level 10 gets the board. A
    // board that already exists is left as it is, so a second call does not put it on the stack
    // twice.
    if (level < 10) {
        if (passed) player->checkOpenUI(1);
    } else if (GetPublicNotice() == nullptr) {
        if (engine::Node* board = MakePanel(kSlot_PublicNotice)) {
            ShowPopBg(board);
            // MakePanel hands the board over hidden, so it has to be shown explicitly.
            board->setVisible(true);
        }
    }
    // Reached on every path once there is a player, with or without a board. Missing player info
    // is passed on as zeros.
    JniTavi_onVxEnterServer(PlayerId(player), level,
                            player->GetPlayerInfo() != nullptr ? player->GetPlayerInfo()->GetRmb() : 0);
}

void MainPanel::HidePublicNoticeUi() {
    if (engine::Node* board = GetPublicNotice()) {
        HidePopBg(board);
        RemovePanel(kSlot_PublicNotice);
    }
}

// ---- today's ladder card ------------------------------------------------------------------------------

void MainPanel::OnShowTodayOpponentOrTodayMatch() {
    GamePlayer* player = g_pGamePlayer;
    if (player == nullptr || PlayerLevel(player) <= 9) return;
    const int ownId = PlayerId(player);
    CGFGOppLadderMatchInfoRes* own = player->GetPlayerLadderInfo(ownId);
    if (own == nullptr) return;
    const int round = Func::GetCurLadderMatchRoundID();
    LadderLog* log = player->GetMatchLog(round);
    if (log == nullptr || log->GetMyLog() == nullptr || log->GetOppLog() == nullptr) return;
    const int oppId = log->GetOppLog()->GetCheckUserID();
    if (oppId < 1) return;
    CGFGOppLadderMatchInfoRes* opp = player->GetPlayerLadderInfo(oppId);
    // Without the opponent's info no card can be shown yet, so it is requested and a later call
    // has to try again. The round is not recorded here, which leaves the opponent card still due.
    if (opp == nullptr) {
        player->ReqFGUserLadderMatchInfo(oppId);
        return;
    }
    // The opponent card shows once per recorded round, then the incomes decide. With 5 stored and
    // round 6 running, the first call shows the opponent and stores 6; the next call shows the
    // other card only if the own income is lower, such as 100 against 250. Equal incomes show
    // nothing. Without g_pMain only the incomes count.
    if (g_pMain != nullptr && g_pMain->GetLocalLadderMatchRoundID() < round) {
        OnShowLadderTodayOpponent();
        g_pMain->SetLocalLadderMatchRoundID(round);
    } else if (SafeNum::ToInt<int64_t>(log->GetMyLog()->GetIncome()) < SafeNum::ToInt<int64_t>(log->GetOppLog()->GetIncome())) {
        OnShowLadderToday();
    }
}

// ---- captain skill panel over the garage or the train list --------------------------------------------

void MainPanel::OnShowCaptainSkillPanel() {
    auto* skill = static_cast<CaptainSkillPanel*>(Ensure(kSlot_CaptainSkillPanel));
    if (skill == nullptr) return;
    skill->setVisible(true);
    CaptainGaragePanel* garage = GetCaptainGaragePanel();
    TrainListUI* trains = GettrainList();
    // The garage is tested first, so if both panels are visible only the garage is hidden and
    // recorded. The recorded value, 1 for the garage or 2 for the train list, tells the closer
    // which one to bring back. The skill panel is drawn 20 above it, for example at 50 over a
    // garage at 30.
    if (garage != nullptr && garage->isVisible()) {
        m_iCaptainSkillBack = 1;
        garage->setVisible(false);
        m_pPopFunctionLayer->reorderChild(skill, garage->getZOrder() + 20);
    } else if (trains != nullptr && trains->isVisible()) {
        m_iCaptainSkillBack = 2;
        trains->setVisible(false);
        m_pPopFunctionLayer->reorderChild(skill, trains->getZOrder() + 20);
    }
    // Only the value 0 puts the skill panel on the stack. The closer mirrors this, calling
    // HidePopBg only when the value is neither 1 nor 2.
    if (m_iCaptainSkillBack == 0) ShowPopBg(skill);
}

void MainPanel::OnHideCaptainSkillPanel() {
    CaptainSkillPanel* skill = GetCaptainSkillPanel();
    if (skill == nullptr) return;
    skill->setVisible(false);
    if (m_iCaptainSkillBack == 1) {
        // Looked up through the slot, not a saved pointer, because the garage may have been
        // removed while the skill panel was open.
        ShowIfExists(kSlot_CaptainGaragePanel, true);
    } else if (m_iCaptainSkillBack == 2) {
        ShowIfExists(kSlot_TrainListUI, true);
    } else {
        HidePopBg(skill);
    }
    RemovePanel(kSlot_CaptainSkillPanel);
}

// ---- fight-team ranking: on the stack only without a fight-team panel ------------------------------------

void MainPanel::OnShowFightGroupTopListPanel() {
    bool created = false;
    // Uses the registry's first half for making the panel and hiding its covers, but not EndOpen,
    // because stacking depends here on whether a fight-team panel exists and not on the row alone.
    FightGroupTopListPanel* ranking = static_cast<FightGroupTopListPanel*>(BeginOpen(kSlot_FightGroupTopListPanel, created));
    if (ranking == nullptr) return;
    ranking->OnShow();
    if (getFightGroupPanel() == nullptr) ShowPopBg(ranking);
}

void MainPanel::OnHideFightGroupTopListPanel() {
    engine::Node* ranking = BeginClose(kSlot_FightGroupTopListPanel);
    if (ranking == nullptr) return;
    // Hidden between the two halves: BeginClose may test visibility, so hiding earlier could shut
    // its gate. EndClose then applies the row's own unstack, remove and cover rules.
    ranking->setVisible(false);
    EndClose(kSlot_FightGroupTopListPanel, ranking);
}

// ---- number input over its caller ------------------------------------------------------------------------------

void MainPanel::OnShowInputNumPanel(int kind, engine::Node* caller, int itemId, int value) {
    auto* input = static_cast<InputNumPanel*>(Ensure(kSlot_InputNumPanel));
    if (input == nullptr) return;
    // Hidden only after the input panel is known to exist, so a failed creation does not leave the
    // user with neither panel.
    if (caller != nullptr) caller->setVisible(false);
    input->onShow(kind, caller, itemId, value);
    ShowPopBg(input);
}

void MainPanel::OnHideInputNumPanel(engine::Node* caller) {
    // The caller is not remembered here, so the closer must be given the same node that the opener
    // hid; with null nothing is shown again.
    if (caller != nullptr) caller->setVisible(true);
    Dismiss(kSlot_InputNumPanel, true);
}

// ---- station-fight team by origin ------------------------------------------------------------------------------

void MainPanel::OnShowASFTeamPanel(int origin) {
    auto* team = static_cast<AllianceStationFightTeamPanel*>(Ensure(kSlot_AllianceStationFightTeamPanel));
    if (team == nullptr) return;
    // Stored because the closer takes no argument and needs it to find the hidden panel: 0 is the
    // alliance detail, 1 the toplist. Any other origin hides and restores nothing.
    m_iASFTeamOrigin = origin;
    if (origin == 0) ShowIfExists(kSlot_AllianceDetailPanel, false);
    if (origin == 1) ShowIfExists(kSlot_ToplistPanel, false);
    team->OnShow();
}

void MainPanel::OnHideASFTeamPanel() {
    if (m_iASFTeamOrigin == 0) ShowIfExists(kSlot_AllianceDetailPanel, true);
    if (m_iASFTeamOrigin == 1) ShowIfExists(kSlot_ToplistPanel, true);
    Dismiss(kSlot_AllianceStationFightTeamPanel, true);
}

// ---- the toplist from a station fight, off the stack --------------------------------------------------------------

void MainPanel::OnShowTopListByAllianceDetail(int stationId) {
    auto* toplist = static_cast<ToplistPanel*>(Ensure(kSlot_ToplistPanel));
    if (toplist == nullptr) return;
    // Marks the toplist as opened over the alliance detail. ShowPopBg is not called, so the closer
    // has no HidePopBg to match.
    m_bTopListByAlliance = true;
    ShowIfExists(kSlot_AllianceDetailPanel, false);
    toplist->setVisible(true);
    toplist->OnShow(stationId);
}

void MainPanel::OnHideTopListByAllianceDetail() {
    m_bTopListByAlliance = false;
    ToplistPanel* toplist = GettoplistPanel();
    // A toplist that is not showing is neither hidden nor removed, but the alliance detail below
    // comes back in either case.
    if (toplist != nullptr && toplist->IsShow()) {
        toplist->OnHide();
        RemovePanel(kSlot_ToplistPanel);
    }
    ShowIfExists(kSlot_AllianceDetailPanel, true);
}

// ---- gift logs and sends over the panel of their kind ---------------------------------------------------------------

namespace {

// Opener and closer both use this mapping, so they must be given the same kind or the hidden panel
// does not return. For kSlot_None GetPanel gives null, so nothing is hidden, shown or moved.
MainPanel::Slot GiftLogOwner(int kind) {
    switch (kind) {
        case GIFTLOG_TYPE_RECHARGE: return MainPanel::kSlot_BuyGoldPanel;
        case GIFTLOG_TYPE_VIP:
        case GIFTLOG_TYPE_RECHARGEDAILY: return MainPanel::kSlot_WelfareMainPanel;
        case GIFTLOG_TYPE_TASK: return MainPanel::kSlot_TaskPanel;
        default: return MainPanel::kSlot_None;
    }
}

// Shop kinds of the gift send panel (toplist data flags).
const int kShopVipGift = 20;
const int kShopTaskGift = 21;
const int kShopRechargeGift = 22;
const int kShopRechargeDailyGift = 23;

// The counterpart of GiftLogOwner for shop kinds, with the same three owners; opener and closer
// must again agree on the kind.
MainPanel::Slot GiftShopOwner(int shopKind) {
    switch (shopKind) {
        case kShopRechargeGift: return MainPanel::kSlot_BuyGoldPanel;
        case kShopVipGift:
        case kShopRechargeDailyGift: return MainPanel::kSlot_WelfareMainPanel;
        case kShopTaskGift: return MainPanel::kSlot_TaskPanel;
        default: return MainPanel::kSlot_None;
    }
}

}  // namespace

// Hides the panel a gift log or send belongs to and draws the log or send
// `add` above it (not moved for 0).
void MainPanel::CoverOwner(engine::Node* panel, int owner, int add) {
    engine::Node* below = GetPanel(owner);
    // With no owner on screen the log or send keeps the z it already had.
    if (below == nullptr) return;
    below->setVisible(false);
    if (add > 0) m_pPopFunctionLayer->reorderChild(panel, below->getZOrder() + add);
}

void MainPanel::OnShowGiftLogPanel(int kind) {
    auto* log = static_cast<GiftLogPanel*>(Ensure(kSlot_GiftLogPanel));
    if (log == nullptr) return;
    log->onShow(kind);
    // Only the recharge log is raised: over a gold panel at z 30 it goes to 40. The other kinds
    // hide their owner and stay at their own z.
    CoverOwner(log, GiftLogOwner(kind), kind == GIFTLOG_TYPE_RECHARGE ? 10 : 0);
}

void MainPanel::OnHideGiftLogPanel(int kind) {
    // Comes before the null check so that the owner returns even if the log is already gone.
    ShowIfExists(GiftLogOwner(kind), true);
    GiftLogPanel* log = GetGiftLogPanel();
    if (log == nullptr) return;
    log->onHide();
    RemovePanel(kSlot_GiftLogPanel);
}

void MainPanel::OnShowGiftSendPanel(int goodId, int shopKind) {
    auto* send = static_cast<GiftSendPanel*>(Ensure(kSlot_GiftSendPanel));
    if (send == nullptr) return;
    send->onShow(goodId, shopKind);
    CoverOwner(send, GiftShopOwner(shopKind), 30);
}

void MainPanel::OnHideGiftSendPanel(int shopKind) {
    ShowIfExists(GiftShopOwner(shopKind), true);
    // The opener did not stack this panel, so HidePopBg is skipped; RemovePanel still drops the
    // node from the stack list if it is there.
    Dismiss(kSlot_GiftSendPanel, false);
}

// ---- rule pages: the owning panel hidden while its page shows ------------------------------------------------------

namespace {

// The panels that own a rule id (none for an unknown id).
struct RuleOwners {
    // Both default to none, so a rule with one owner sets just the first and the second call to
    // ShowIfExists does nothing.
    MainPanel::Slot first = MainPanel::kSlot_None;
    MainPanel::Slot second = MainPanel::kSlot_None;
};

RuleOwners OwnersOfRule(const MainPanel& root, int id) {
    switch (id) {
        case 1: return {MainPanel::kSlot_AllianceDetailPanel};
        case 28: return {MainPanel::kSlot_MuseumPanel};
        case 29:
        case 30: return {MainPanel::kSlot_WelfareMainPanel};
        case 31:
        case 32: return {MainPanel::kSlot_WorldCelebrationPanel};
        case 33: return {MainPanel::kSlot_TrainDetailPanel};
        case 34:
        case 35: return {MainPanel::kSlot_TrainUpgradePanel};
        case 36:
            // Rule 36 can belong to two panels, and the welfare panel wins if it exists, visible
            // or not. The choice is made again on closing; a hidden owner keeps its slot, so the
            // answer stays the same unless the welfare panel is made or removed in between.
            return {root.GetPanel(MainPanel::kSlot_WelfareMainPanel) != nullptr ? MainPanel::kSlot_WelfareMainPanel
                                                                                 : MainPanel::kSlot_BuyGoldPanel};
        case 37: return {MainPanel::kSlot_FightGroupPanel, MainPanel::kSlot_FightGroupTopListPanel};
        case 38:
        case 39: return {MainPanel::kSlot_CaptainGaragePanel};
        default: return {};
    }
}

}  // namespace

void MainPanel::OnShowRulePanel(int id) {
    // Must be read before Ensure, which fills the slot and would make every page look old.
    const bool created = GetRulePanel() == nullptr;
    auto* rule = static_cast<RulePanel*>(Ensure(kSlot_RulePanel));
    if (rule == nullptr) return;
    BuyGoldPanel* buy = GetBuyGoldPanel();
    // Only a newly made page is moved, for example to 40 over a gold panel at 30. A page that is
    // already open keeps its z when it is shown for another rule.
    if (created && id == 36 && buy != nullptr) m_pPopFunctionLayer->reorderChild(rule, buy->getZOrder() + 10);
    const RuleOwners owners = OwnersOfRule(*this, id);
    ShowIfExists(owners.first, false);
    ShowIfExists(owners.second, false);
    rule->setVisible(true);
    rule->OnShow(id);
}

void MainPanel::OnHideRulePanel(int id) {
    // The id must be the one the page was opened with, since the owners are worked out again from
    // it and not stored.
    const RuleOwners owners = OwnersOfRule(*this, id);
    ShowIfExists(owners.first, true);
    ShowIfExists(owners.second, true);
    Dismiss(kSlot_RulePanel, false);
}
