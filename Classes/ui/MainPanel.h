#pragma once
// MainPanel: the root of every game screen shown after login. It holds five
// layers (basic 10, pop-function 30, pop 40, tips 50, topmost 60), the HUD
// bar, every pop-up panel, the dimming mask one z below the top pop-up and
// the pop-up stack, and opens, closes and reaches every panel of the game.
//
// The panels are listed once in MainPanelPanels.def with the kind of their
// protocol (made at start, made on first opening, or sub-panel in place of
// another); the openers, closers and getters below come from that list,
// except the few written by hand (MainPanel_special.cpp).
//
// The UI root never owns a panel beyond the scene graph: a closed transient
// panel is removed from the pop-function layer and its reference cleared.
// Response handlers reach panels only through the getters, which return
// null while a panel does not exist.
#include <vector>

#include "scene/Layer.h"

class MyMaskLayer;
class TrainData;
class SkillData;
class CGGetMyAllianceMatchRes;
struct StaticStationBean;
struct StaticMuseumClientBean;

#define FIXED(Class, Getter) class Class;
#define ROW(Class, ...) class Class;
#define HAND(Class, ...) class Class;
#include "ui/MainPanelPanels.def"

// Tabs of the buy panel.
enum {
    BG_PANEL_TYPE_GEM = 1,
    BG_PANEL_TYPE_CAPTAIN = 2,
    BG_PANEL_TYPE_TOKEN = 3,
    BG_PANEL_TYPE_GOLD = 4,
    BG_PANEL_TYPE_RechargeShop = 5,
};

// Kinds of gift log.
enum {
    GIFTLOG_TYPE_VIP = 0,
    GIFTLOG_TYPE_RECHARGE = 1,
    GIFTLOG_TYPE_RECHARGEDAILY = 2,
    GIFTLOG_TYPE_TASK = 3,
};

// Flags of a panel row (MainPanelPanels.def). What the closer makes of them
// is one table, the closer's rule in MainPanel_registry.cpp.
enum {
    PF_CENTRE = 1 << 0,         // placed at the screen centre when made
    PF_SELF = 1 << 1,           // shows itself: the opener leaves visibility to its show operation
    PF_VISIBLENEW = 1 << 2,     // made visible by the opener only when this opening made it
    PF_WHILESHOWN = 1 << 3,     // the closer acts only while the panel is shown
    PF_WHILEVISIBLE = 1 << 4,   // the closer acts only while the panel is visible
    PF_NOPOPBG = 1 << 5,        // the closer does not re-aim the mask
    PF_POPBGALWAYS = 1 << 6,    // the closer re-aims the mask even when it does nothing else
    PF_NOSTACK = 1 << 7,        // never on the pop-up stack
    PF_ONLYNEW = 1 << 8,        // a sub-panel that exists already is left as it is
    PF_COVERALWAYS = 1 << 9,    // the closer shows the covered panel even when the panel is absent
    PF_COVERFIRST = 1 << 10,    // covers only the first of its two covered panels that exists
};

class MainPanel : public engine::Layer {
public:
    // One slot per panel class, in the order of MainPanelPanels.def.
    enum Slot {
        kSlot_None = -1,
#define FIXED(Class, Getter) kSlot_##Class,
#define ROW(Class, ...) kSlot_##Class,
#define HAND(Class, ...) kSlot_##Class,
#include "ui/MainPanelPanels.def"
        kSlotCount
    };
    enum Proto { EAGER, KEPT, TRANSIENT, SUB, FIXED_PANEL };
    enum When { kIfExists, kIfVisible };
    // How a panel is made and opened.
    struct Row {
        const char* name;
        Proto proto;
        int z;
        Slot cover1;
        Slot cover2;
        int flags;
        engine::Node* (*make)();
    };
    static const Row& GetRow(int slot);

    static MainPanel* create();

    MainPanel();
    ~MainPanel() override;
    bool init() override;
    // Builds the layers and the panels made at start.
    void onEnter() override;
    // The announcement check, while visible and a player exists.
    void update(float dt) override;

    // Every panel reference and flag back to null or 0.
    void MainPanelInit();
    // The layers, the mask, the HUD bar, the panels made at start, the
    // tickers and the tutorial overlay, in that order.
    void MainPanelInitLayer();
    // After a relogin: everything removed and built again.
    void ReInit();

    // ---- layers, stack and mask ------------------------------------------------
    engine::Layer* GetBasicLayer() const { return m_pBasicLayer; }
    engine::Layer* GetPopFunctionLayer() const { return m_pPopFunctionLayer; }
    engine::Layer* GetPopLayer() const { return m_pPopLayer; }
    engine::Layer* GetTipsLayer() const { return m_pTipsLayer; }
    engine::Layer* GetTopmostLayer() const { return m_pTopmostLayer; }
    MyMaskLayer* GetPopMask() const { return m_pPopMask; }
    const std::vector<engine::Node*>& GetPopStack() const { return m_vPopStack; }

    // Adds the node to the pop-function layer at z, hidden.
    void InitPopPanel(engine::Node* node, int z);
    // A child of the pop-function layer goes on the stack (once) and the
    // mask is laid one z below it.
    void ShowPopBg(engine::Node* node);
    // The node leaves the stack; the mask goes below the new top or hides.
    void HidePopBg(engine::Node* node);
    // Hides every pop-up (panels stay children), empties the stack and
    // shows the HUD bar alone.
    void ShowPublicButton();
    // Hides the HUD bar.
    void HidePublicButton();

    // ---- scene modes -------------------------------------------------------------
    void GotoStation();
    void GotoRunning();
    void GotoMap();

    // ---- getters, openers and closers ------------------------------------------
#define FIXED(Class, Getter) Class* Getter() const;
#define ROW(Class, Getter, Proto, Z, C1, C2, Flags, Opener, Params, Args, Before, After, Closer, ...) \
    Class* Getter() const;                                                                             \
    void Opener Params;                                                                                \
    void Closer();
#define HAND(Class, Getter, ...) Class* Getter() const;
#include "ui/MainPanelPanels.def"
    // The panel of a slot, or null.
    engine::Node* GetPanel(int slot) const;

    // Hand-written openers and closers.
    void OnShowCaptainSetUpPanel();
    void OnHideCaptainSetUpPanel();
    void OnShowMuseumTrainSetPanel();
    void OnHideMuseumTrainSetPanel();
    // The quest panel opened by the tutorial on the boss quest.
    void OnShowBossMission();
    void ShowAwardListUi();
    void HideAwardListUi();
    void ShowPublicNoticeUi();
    void HidePublicNoticeUi();
    void OnShowCaptainSkillPanel();
    void OnHideCaptainSkillPanel();
    void OnShowFightGroupTopListPanel();
    void OnHideFightGroupTopListPanel();
    void OnShowInputNumPanel(int kind, engine::Node* caller, int itemId, int value);
    void OnHideInputNumPanel(engine::Node* caller);
    void OnShowASFTeamPanel(int origin);
    void OnHideASFTeamPanel();
    void OnShowTopListByAllianceDetail(int stationId);
    void OnHideTopListByAllianceDetail();
    void OnShowGiftLogPanel(int kind);
    void OnHideGiftLogPanel(int kind);
    void OnShowGiftSendPanel(int goodId, int shopKind);
    void OnHideGiftSendPanel(int shopKind);
    void OnShowRulePanel(int id);
    void OnHideRulePanel(int id);
    // Today's ladder opponent or today's match, once after login.
    void OnShowTodayOpponentOrTodayMatch();

    // ---- flags -------------------------------------------------------------------
    bool IsTopListOpenByAllianceDetail() const { return m_bTopListByAlliance; }
    // 0 none, 1 over the captain garage, 2 over the train list.
    int GetCaptainSkillBackFlag() const { return m_iCaptainSkillBack; }
    // 0 from the alliance detail, 1 from the toplist.
    int GetASFTeamOrigin() const { return m_iASFTeamOrigin; }

    // ---- small operations ----------------------------------------------------------
    // The text in an OK box with "确定".
    void OnShowDescriptionPanel(const char* text);
    void OnHideDescriptionPanel() {}
    void OnShowDailyMission(engine::Node*) {}
    void PushBackPanelFlag(int) {}
    bool TryShowBackPanel() { return false; }

private:
    // A row's own code, named in its row.
    friend class MainPanelHooks;

    // The protocol, written once (MainPanel_registry.cpp).
    engine::Node* MakePanel(int slot);
    // The panel of the slot, made when missing (a panel made at start is
    // not made again); null when there is none.
    engine::Node* Ensure(int slot);
    // Hides, un-stacks (when asked) and removes the panel of the slot.
    void Dismiss(int slot, bool hidePopBg);
    void CoverOwner(engine::Node* panel, int owner, int add);
    engine::Node* BeginOpen(int slot, bool& created);
    void EndOpen(int slot);
    engine::Node* BeginClose(int slot);
    void EndClose(int slot, engine::Node* panel);
    bool IsShown(engine::Node* panel) const;
    void ShowCovers(int slot, bool show);
    bool SetZOver(engine::Node* panel, int other, int add, When when);
    void RemovePanel(int slot);
    // Raises a panel made at z 30 by 10 at every opening.
    void OpenRising(int slot);
    void CloseRising(int slot);
    void ShowIfExists(int slot, bool show);
    // An input being edited under the node leaves the keyboard.
    static void DetachEditedInput(engine::Node* under);

    engine::Layer* m_pBasicLayer = nullptr;
    engine::Layer* m_pPopFunctionLayer = nullptr;
    engine::Layer* m_pPopLayer = nullptr;
    engine::Layer* m_pTipsLayer = nullptr;
    engine::Layer* m_pTopmostLayer = nullptr;
    MyMaskLayer* m_pPopMask = nullptr;
    std::vector<engine::Node*> m_vPopStack;
    engine::Node* m_aPanels[kSlotCount] = {};
    bool m_bBuilt = false;
    bool m_bTopListByAlliance = false;
    int m_iCaptainSkillBack = 0;
    int m_iASFTeamOrigin = 0;
};
