#pragma once
// MainPanelHooks: what a panel row of MainPanelPanels.def runs around its
// kind's protocol, by name. A row names one hook for each of four moments:
//
//   Before      the panel is made (when needed) and shown; not stacked yet.
//   After       the panel is on the stack.
//   Hide        the closer acts: how the panel hides. True lets AfterClose
//               run.
//   AfterClose  the panel is off the stack (and removed when transient).
//
// An opening hook takes the UI root, the panel, whether this opening made
// it, then the opener's own arguments; a hide hook the UI root and the
// panel; an after-close hook the UI root. Most rows name one of the shared
// defaults (NoHook, CallOnShow, OVER(...), SetHidden, CallOnHide...); a
// row whose panel needs more names a hook of its own, written below.
#include "ui/MainPanel.h"

class MainPanelHooks {
public:
    // ---- shared defaults --------------------------------------------------------------------------

    // Nothing at this moment.
    template <class... A>
    static void NoHook(A&&...) {}

    // The panel's own show operation, given the opener's arguments.
    template <class P, class... A>
    static void CallOnShow(MainPanel&, P* p, bool, A&... a) {
        p->OnShow(a...);
    }
    // The same for a panel whose show operation is spelt onShow.
    template <class P, class... A>
    static void Call_onShow(MainPanel&, P* p, bool, A&... a) {
        p->onShow(a...);
    }
    // The show operation only when this opening made the panel: an open
    // panel opened again keeps its state.
    template <class P, class... A>
    static void CallOnShowWhenNew(MainPanel&, P* p, bool created, A&... a) {
        if (created) p->OnShow(a...);
    }
    template <class P>
    static void CallRefresh(MainPanel&, P* p, bool) {
        p->Refresh();
    }
    // The panel placed at the z of the panel in slot Other plus Add, when
    // that panel exists (kIfExists) or is visible (kIfVisible). Rows write
    // it OVER(Other, add, when).
    template <int Other, int Add, MainPanel::When W, class P, class... A>
    static void Over(MainPanel& ui, P* p, bool, A&...) {
        ui.SetZOver(p, Other, Add, W);
    }

    template <class P>
    static bool SetHidden(MainPanel&, P* p) {
        p->setVisible(false);
        return true;
    }
    template <class P>
    static bool CallOnHide(MainPanel&, P* p) {
        p->OnHide();
        return true;
    }
    template <class P>
    static bool Call_onHide(MainPanel&, P* p) {
        p->onHide();
        return true;
    }
    // Hidden at once, then its own hide operation (which may fly it out).
    template <class P>
    static bool SetHiddenThenOnHide(MainPanel&, P* p) {
        p->setVisible(false);
        p->OnHide();
        return true;
    }

    // ---- shared by a few rows ---------------------------------------------------------------------

    // A train-management panel opened over the train list: placed at its z
    // when first made, then shown.
    template <class P, class... A>
    static void ShowOverTrainList(MainPanel& ui, P* p, bool created, A&... a) {
        if (created) ui.SetZOver(p, MainPanel::kSlot_TrainListUI, 0, MainPanel::kIfExists);
        p->OnShow(a...);
    }
    // A page of the alliance opened over its detail panel, then shown.
    template <class P>
    static void ShowOverAllianceDetail(MainPanel& ui, P* p, bool) {
        ui.SetZOver(p, MainPanel::kSlot_AllianceDetailPanel, 20, MainPanel::kIfExists);
        p->OnShow();
    }
    // The player's own ladder log and ladder state asked for again.
    template <class P>
    static void ReqOwnLadder(MainPanel&, P*, bool) {
        RequestOwnLadder();
    }

    // ---- hooks of one row -------------------------------------------------------------------------

    // Asks for the upgrade half-price offer, then shows the garage list.
    static void ShowGarage(MainPanel& ui, TrainGarageListUI* p, bool created);
    // Fills in the player's alliance, then shows it.
    static void ShowAllianceDetail(MainPanel& ui, AllianceDetailPanel* p, bool created);
    // Back to its first page, then shown.
    static void ShowWayPoint(MainPanel& ui, WayPointPanel* p, bool created);
    // Opened from the toplist button: not on behalf of an alliance.
    static void ShowToplist(MainPanel& ui, ToplistPanel* p, bool created, int kind);
    static void ShowToplistScoreAward(MainPanel& ui, ToplistScoreAwardPanel* p, bool created, int stars,
                                      int bracket);
    static void ShowLadderClassUpgrade(MainPanel& ui, LadderClassUpgradePanel* p, bool created);
    static void ShowOpenStationSucceed(MainPanel& ui, OpenStationSucceedPanel* p, bool created,
                                       StaticStationBean* station);
    // Takes the garage list's place.
    static void ShowAssemble(MainPanel& ui, AssemblePanel* p, bool created);
    static void ShowAllianceMatchMy(MainPanel& ui, AllianceMatchMyPanel* p, bool created,
                                    CGGetMyAllianceMatchRes* match);
    static void ShowAllianceMatchList(MainPanel& ui, AllianceMatchListPanel* p, bool created, int round);
    static void ShowLotteryRule(MainPanel& ui, LotteryRulePanel* p, bool created);
    // Over the buy panel when it is visible, else over the market.
    static void ShowTaviOrderList(MainPanel& ui, TaviOrderListUI* p, bool created);
    static void ShowCaptainRandomSkill(MainPanel& ui, CaptainRandomSkillPanel* p, bool created, int slot,
                                       SkillData* skill);
    // Placed over a friend's garage when first made, then shown.
    static void ShowAchieveTrain(MainPanel& ui, AchieveTrainPanel* p, bool created, unsigned char trainType,
                                 bool own);
    // Shown on its tab, then raised over the captain panels.
    static void ShowBuyGold(MainPanel& ui, BuyGoldPanel* p, bool created, int tab, int extra);
    static void ShowFriendGarage(MainPanel& ui, FriendGarage* p, bool created, int playerId);

    // Hidden; true when the panel was asked to check the next screen to
    // open, which it forgets.
    static bool HideBuyGift(MainPanel& ui, BuyGiftPanel* p);

    // The alliance detail filled in again (the applicants changed it).
    static void RefillAllianceDetail(MainPanel& ui);
    // The recharge shop a login may open, once the welfare panel is gone.
    static void CheckRechargeShop(MainPanel& ui);
    // The next screen the buy panel's chain opens.
    static void CheckNextUi(MainPanel& ui);

private:
    static void RequestOwnLadder();
    static void FillAllianceDetail(AllianceDetailPanel* panel);
};
