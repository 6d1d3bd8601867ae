// MainPanelHooks: the hooks of one row each (the shared defaults are in the
// header).
#include "ui/MainPanelHooks.h"

#include "data/AllianceMgr.h"
#include "data/GamePlayer.h"
#include "static/StaticBeans.h"
#include "ui/AllPanels.h"

namespace {

GamePlayer* Player() { return g_pGamePlayer; }

}  // namespace

void MainPanelHooks::RequestOwnLadder() {
    GamePlayer* player = Player();
    if (player == nullptr) return;
    player->ReqFGUserLadderMatchInfoLog();
    // The id falls back to 0 while the player info has not been set; the log request before it
    // needs no id.
    player->ReqFGUserLadderMatchInfo(player->GetPlayerInfo() != nullptr ? player->GetPlayerInfo()->GetPlayerID() : 0);
}

void MainPanelHooks::FillAllianceDetail(AllianceDetailPanel* panel) {
    GamePlayer* player = Player();
    // If anything is missing the panel keeps what it showed before. A null panel is expected here,
    // since RefillAllianceDetail passes on a getter's result unchecked.
    if (panel == nullptr || player == nullptr || player->GetAllianceMgr() == nullptr) return;
    panel->ShowAlliedInfo(player->GetAllianceMgr()->GetAin(), player->GetAllianceMgr()->GetAmin());
}

// ---- trains -----------------------------------------------------------------------------------------

void MainPanelHooks::ShowGarage(MainPanel&, TrainGarageListUI* p, bool) {
    // The request needs a player, but the list is shown even without one.
    if (Player()) Player()->reqTrainUpgradeHalfPrice();
    p->OnShow();
}

void MainPanelHooks::ShowAssemble(MainPanel& ui, AssemblePanel* p, bool) {
    // Goes through the root's closer instead of just hiding the list, so the closing steps of the
    // garage's own row run too.
    ui.OnHideTrainGarageList();
    p->OnShow();
}

void MainPanelHooks::ShowFriendGarage(MainPanel&, FriendGarage* p, bool, int playerId) {
    p->ShowTrainListPlayer(playerId);
}

void MainPanelHooks::ShowAchieveTrain(MainPanel& ui, AchieveTrainPanel* p, bool created, unsigned char trainType,
                                      bool own) {
    // Placed only when newly made: with the friend's garage at z 40 it goes to 50, and a later
    // opening leaves its z alone.
    if (created) ui.SetZOver(p, MainPanel::kSlot_FriendGarage, 10, MainPanel::kIfExists);
    p->OnShow(trainType, own);
}

void MainPanelHooks::ShowCaptainRandomSkill(MainPanel& ui, CaptainRandomSkillPanel* p, bool, int slot,
                                            SkillData* skill) {
    // Placed at each opening, and only over a skill panel that is visible; one that exists but is
    // hidden does not raise it.
    ui.SetZOver(p, MainPanel::kSlot_CaptainSkillPanel, 20, MainPanel::kIfVisible);
    p->FreshData(slot, skill);
}

// ---- stations and the map ----------------------------------------------------------------------------

void MainPanelHooks::ShowWayPoint(MainPanel&, WayPointPanel* p, bool) {
    // The page is set before the panel shows, so the one left from last time does not appear
    // first.
    p->Fresh(1);
    p->onShow();
}

void MainPanelHooks::ShowOpenStationSucceed(MainPanel&, OpenStationSucceedPanel* p, bool,
                                            StaticStationBean* station) {
    p->OnShow();
    // Set after OnShow; a null station gives id 0.
    p->SetStationID(station != nullptr ? station->StationID : 0);
}

// ---- rankings and the ladder ------------------------------------------------------------------------------

void MainPanelHooks::ShowToplist(MainPanel& ui, ToplistPanel* p, bool, int kind) {
    // The toplist also opens from the alliance detail, and a flag left from there would make this
    // opening look like one of those.
    ui.m_bTopListByAlliance = false;
    p->OnShow(kind);
}

void MainPanelHooks::ShowToplistScoreAward(MainPanel& ui, ToplistScoreAwardPanel* p, bool, int stars, int bracket) {
    // The award is set whether or not the select panel exists; only the placing 30 above it
    // depends on that.
    p->SetAward(stars, bracket);
    ui.SetZOver(p, MainPanel::kSlot_ToplistScoreAwardSelectPanel, 30, MainPanel::kIfExists);
}

void MainPanelHooks::ShowLadderClassUpgrade(MainPanel& ui, LadderClassUpgradePanel* p, bool) {
    ui.SetZOver(p, MainPanel::kSlot_LadderMatchMain, 20, MainPanel::kIfExists);
    p->Refresh();
}

// ---- the alliance ----------------------------------------------------------------------------------------

void MainPanelHooks::ShowAllianceDetail(MainPanel&, AllianceDetailPanel* p, bool) {
    // Filled before it shows, so the panel does not come up with the alliance data of an earlier
    // opening.
    FillAllianceDetail(p);
    p->OnShow();
}

void MainPanelHooks::ShowAllianceMatchMy(MainPanel& ui, AllianceMatchMyPanel* p, bool,
                                         CGGetMyAllianceMatchRes* match) {
    ui.SetZOver(p, MainPanel::kSlot_AllianceDetailPanel, 20, MainPanel::kIfExists);
    p->Fresh(match);
}

void MainPanelHooks::ShowAllianceMatchList(MainPanel& ui, AllianceMatchListPanel* p, bool, int round) {
    ui.SetZOver(p, MainPanel::kSlot_AllianceDetailPanel, 20, MainPanel::kIfExists);
    p->SetRound(round);
}

// Does nothing while the detail panel does not exist, and does not show it when it does.
void MainPanelHooks::RefillAllianceDetail(MainPanel& ui) { FillAllianceDetail(ui.GetallianceDetailPanel()); }

// ---- shops, the lottery and welfare -----------------------------------------------------------------------

void MainPanelHooks::ShowLotteryRule(MainPanel& ui, LotteryRulePanel* p, bool) {
    ui.SetZOver(p, MainPanel::kSlot_LotteryPanel, 10, MainPanel::kIfExists);
    p->OnShow();
}

void MainPanelHooks::ShowTaviOrderList(MainPanel& ui, TaviOrderListUI* p, bool) {
    // SetZOver's result tells whether the placing took effect. With the buy panel visible at z 40
    // this one goes to 60 and the market is not looked at; with neither visible its z stays as it
    // was.
    if (!ui.SetZOver(p, MainPanel::kSlot_BuyGoldPanel, 20, MainPanel::kIfVisible)) {
        ui.SetZOver(p, MainPanel::kSlot_MarketListUI, 20, MainPanel::kIfVisible);
    }
    p->Refresh();
}

// Above the captain skill panel when it is visible, else above the captain
// garage when that is.
void MainPanelHooks::ShowBuyGold(MainPanel& ui, BuyGoldPanel* p, bool, int tab, int extra) {
    p->OnShow(tab, extra);
    CaptainSkillPanel* skill = ui.GetCaptainSkillPanel();
    CaptainGaragePanel* garage = ui.GetCaptainGaragePanel();
    // The skill panel is tested first because it can lie over the garage. Visible at z 50, it
    // sends the buy panel to 70 even if the garage is visible too. With neither visible the z is
    // unchanged, including one raised at an earlier opening.
    if (skill != nullptr && skill->isVisible()) {
        ui.m_pPopFunctionLayer->reorderChild(p, skill->getZOrder() + 20);
    } else if (garage != nullptr && garage->isVisible()) {
        ui.m_pPopFunctionLayer->reorderChild(p, garage->getZOrder() + 20);
    }
}

bool MainPanelHooks::HideBuyGift(MainPanel&, BuyGiftPanel* p) {
    // Read before it is cleared, because the return value decides whether the after-close hook
    // runs. Clearing it makes the request good for one closing only: the next returns false unless
    // the flag is set again.
    const bool chain = p->GetNeedCheck();
    p->SetNeedCheck(false);
    p->OnHide();
    return chain;
}

// As an after-close hook it runs once the closed panel is off the stack, so a screen opened from
// here is not stacked over the one that is leaving.
void MainPanelHooks::CheckNextUi(MainPanel&) {
    if (Player()) Player()->checkOpenUI(2);
}

void MainPanelHooks::CheckRechargeShop(MainPanel&) {
    // Without a player nothing is opened; whether the shop opens is decided in the player object.
    if (Player()) Player()->checkLoginOpenRechargeShop();
}
