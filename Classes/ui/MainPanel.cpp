// MainPanel: the layers, the pop-up stack and its mask, the building order,
// the per-frame update and the scene modes.
#include "ui/MainPanel.h"

#include <algorithm>
#include <cstdlib>

#include "app/Globals.h"
#include "app/Main.h"
#include "base/Log.h"
#include "data/GamePlayer.h"
#include "data/SystemAnnounceData.h"
#include "data/TrainGuide.h"
#include "scene/ChinaMap.h"
#include "scene/GameSceneLayer.h"
#include "text/IMEDispatcher.h"
#include "ui/AllPanels.h"
#include "util/ScreenGlobals.h"
#include "zel/control/FlyPanel.h"
#include "zel/control/MyMaskLayer.h"
#include "zel/control/MyMsgBox.h"

namespace {

// The layer z orders in the UI root.
const int kBasicZ = 10;
// These values order the layers among themselves only. A panel at z 100 inside the pop-function
// layer still lies under everything in the pop layer at 40.
const int kPopFunctionZ = 30;
const int kPopZ = 40;
const int kTipsZ = 50;
const int kTopmostZ = 60;
// The mask's z in the pop-function layer when it is made.
const int kMaskZ = 10;

// A fault planted for the screen tour's own tests: the closer of the panel
// named by RAILWAY_PLANT_KEEP_MASK takes it off the stack but leaves the mask.
bool KeepsMaskOnClose(const engine::Node* node) {
    // Read again at each close; unset or empty means no panel is affected. The whole node name
    // must match.
    const char* name = std::getenv("RAILWAY_PLANT_KEEP_MASK");
    return name != nullptr && *name != '\0' && node->getName() == name;
}

// Compares addresses, not text: a node counts only while its user data holds the very pointer
// GetClassID returns. ShowPublicButton relies on this before its static_cast, so a fly panel whose
// user data is replaced would be passed over there.
bool IsFlyPanel(engine::Node* node) {
    return node != nullptr && node->getUserData() == static_cast<void*>(const_cast<char*>(FlyPanel::GetClassID()));
}

// The panels made at start, each at its row's z, in this order.
const MainPanel::Slot kEagerOrder[] = {
    MainPanel::kSlot_TrainListUI,       MainPanel::kSlot_TrainListSetupPanel, MainPanel::kSlot_CaptainSetUpPanel,
    MainPanel::kSlot_TrainDetailPanel,  MainPanel::kSlot_TrainGarageListUI,   MainPanel::kSlot_MarketListUI,
    MainPanel::kSlot_LadderMatchMain,   MainPanel::kSlot_LadderMatchCurRoundPanel, MainPanel::kSlot_QuestPanel,
    MainPanel::kSlot_AllianceDetailPanel, MainPanel::kSlot_WayPointPanel,
};
// Made after the tickers and the tutorial overlay.
const MainPanel::Slot kLateOrder[] = {MainPanel::kSlot_TrainTipsUI, MainPanel::kSlot_ChatPanel,
                                      MainPanel::kSlot_BuyGoldPanel};

}  // namespace

MainPanel* MainPanel::create() { return engine::createObject<MainPanel>(); }

MainPanel::MainPanel() { MainPanelInit(); }

// Panels belong to the scene graph; only the stack's storage is freed.
MainPanel::~MainPanel() = default;

bool MainPanel::init() {
    if (!engine::Layer::init()) return false;
    scheduleUpdate();
    return true;
}

void MainPanel::onEnter() {
    engine::Layer::onEnter();
    // ReInit sets the same flag, so entering the scene again after a rebuild does not build twice.
    if (m_bBuilt) return;
    m_bBuilt = true;
    MainPanelInitLayer();
}

// Only forgets the pointers and flags: it removes no node, and leaves the pop-up stack and
// m_bBuilt alone. With panels still in the scene, they would stay there out of the getters' reach,
// so ReInit removes them first.
void MainPanel::MainPanelInit() {
    std::fill(std::begin(m_aPanels), std::end(m_aPanels), nullptr);
    m_pBasicLayer = m_pPopFunctionLayer = m_pPopLayer = m_pTipsLayer = m_pTopmostLayer = nullptr;
    m_pPopMask = nullptr;
    m_bTopListByAlliance = false;
    m_iCaptainSkillBack = 0;
    m_iASFTeamOrigin = 0;
}

// The five layers must exist before any panel is made, since the panels are added to them as they
// are created.
void MainPanel::MainPanelInitLayer() {
    m_pBasicLayer = engine::Layer::create();
    m_pPopFunctionLayer = engine::Layer::create();
    m_pPopMask = MyMaskLayer::create(engine::Color4B(0, 0, 0, 128), SCR_W, SCR_H);
    if (m_pPopMask != nullptr) {
        // Named so that a host can tell whether it shows.
        m_pPopMask->setName("PopMask");
        m_pPopMask->setVisible(false);
        m_pPopFunctionLayer->addChild(m_pPopMask, kMaskZ);
    }
    m_pPopLayer = engine::Layer::create();
    m_pTipsLayer = engine::Layer::create();
    m_pTopmostLayer = engine::Layer::create();
    addChild(m_pBasicLayer, kBasicZ);
    addChild(m_pPopFunctionLayer, kPopFunctionZ);
    addChild(m_pPopLayer, kPopZ);
    addChild(m_pTipsLayer, kTipsZ);
    addChild(m_pTopmostLayer, kTopmostZ);

    if (TitleInfoPanel* title = TitleInfoPanel::create()) {
        title->setName("TitleInfoPanel");
        m_aPanels[kSlot_TitleInfoPanel] = title;
        // At z 0 the bar lies under the mask, which starts at 10.
        m_pPopFunctionLayer->addChild(title, 0);
    }
    for (Slot slot : kEagerOrder) MakePanel(slot);

    if (SysAnnouncePanel* ticker = SysAnnouncePanel::create()) {
        ticker->setName("SysAnnouncePanel");
        m_aPanels[kSlot_SysAnnouncePanel] = ticker;
        m_pTipsLayer->addChild(ticker);
        // The other ticker is placed 40 higher, at 127 below the top edge against 167 here.
        ticker->setPosition(SCR_W2, SCR_H - 167.f);
    }
    if (SysAnnounceSysPanel* ticker = SysAnnounceSysPanel::create()) {
        ticker->setName("SysAnnounceSysPanel");
        m_aPanels[kSlot_SysAnnounceSysPanel] = ticker;
        m_pTipsLayer->addChild(ticker);
        ticker->setPosition(SCR_W2, SCR_H - 127.f);
    }
    // Hides what the pop-function layer holds by now and leaves the bar showing, so it has to
    // follow the title and the panels made at start. The panels of kLateOrder come after it and
    // are not touched by this call.
    ShowPublicButton();
    if (GuidePanel* guide = GuidePanel::create()) {
        guide->setName("GuidePanel");
        m_aPanels[kSlot_GuidePanel] = guide;
        // ShowPublicButton covers the pop-function layer only, so this panel in the topmost layer
        // is hidden by hand.
        guide->setVisible(false);
        m_pTopmostLayer->addChild(guide);
    }
    for (Slot slot : kLateOrder) MakePanel(slot);
}

void MainPanel::ReInit() {
    unscheduleUpdate();
    // Must precede the removal: the input is found by walking the tree, and once its branch is cut
    // off it would no longer be recognised as lying under this node.
    DetachEditedInput(this);
    removeAllChildrenWithCleanup(true);
    // The stack holds plain pointers to nodes that have just been removed and may be freed.
    m_vPopStack.clear();
    MainPanelInit();
    MainPanelInitLayer();
    // Matters when this runs before the first onEnter, which would otherwise build everything once
    // more.
    m_bBuilt = true;
    scheduleUpdate();
}

// The frame time plays no part; the check is given the player's GetSvrTm value at each frame.
void MainPanel::update(float /*dt*/) {
    if (!isVisible() || g_pGamePlayer == nullptr) return;
    if (SystemAnnounceData* ann = g_pGamePlayer->GetSystemAnnounceData()) ann->CheckSan(g_pGamePlayer->GetSvrTm());
}

// ---- layers, stack and mask ---------------------------------------------------------

void MainPanel::InitPopPanel(engine::Node* node, int z) {
    if (node == nullptr || m_pPopFunctionLayer == nullptr) return;
    m_pPopFunctionLayer->addChild(node, z);
    node->setVisible(false);
}

void MainPanel::ShowPopBg(engine::Node* node) {
    // The mask is a child of the pop-function layer and z orders compare only between siblings, so
    // a node elsewhere could not be dimmed around.
    if (node == nullptr || m_pPopFunctionLayer == nullptr || node->getParent() != m_pPopFunctionLayer) return;
    // A node already on the stack keeps its place. With A then B open, showing A again leaves the
    // order A, B, though the mask moves under A.
    if (std::find(m_vPopStack.begin(), m_vPopStack.end(), node) == m_vPopStack.end()) m_vPopStack.push_back(node);
    if (m_pPopMask != nullptr) {
        m_pPopMask->setVisible(true);
        // A panel at z 40 puts the mask at 39. The z is read at this moment, so a panel reordered
        // later needs another call to take the mask along.
        m_pPopFunctionLayer->reorderChild(m_pPopMask, node->getZOrder() - 1);
    }
}

void MainPanel::HidePopBg(engine::Node* node) {
    // With nothing stacked the mask is hidden whatever the node is, null included.
    if (m_vPopStack.empty()) {
        if (m_pPopMask != nullptr) m_pPopMask->setVisible(false);
        return;
    }
    // A node that is not on the stack removes nothing, and the mask is simply aimed at the top
    // again.
    m_vPopStack.erase(std::remove(m_vPopStack.begin(), m_vPopStack.end(), node), m_vPopStack.end());
    if (m_pPopMask == nullptr || (node != nullptr && KeepsMaskOnClose(node))) return;
    if (m_vPopStack.empty()) {
        m_pPopMask->setVisible(false);
    } else {
        // The top is the panel stacked last, not the one with the highest z. If it has z 30 the
        // mask goes to 29; for z 0 the limit keeps the mask from dropping to -1, under the HUD
        // bar.
        m_pPopFunctionLayer->reorderChild(m_pPopMask, std::max(0, m_vPopStack.back()->getZOrder() - 1));
    }
}

void MainPanel::ShowPublicButton() {
    if (m_pPopFunctionLayer == nullptr) return;
    // Hiding a panel does not by itself end the editing of an input inside it, so the keyboard is
    // let go first.
    DetachEditedInput(m_pPopFunctionLayer);
    // A copy, so that a child changing the layer's list while it is being hidden cannot upset the
    // loop's iterators.
    const std::vector<engine::Node*> children = m_pPopFunctionLayer->getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        (*it)->setVisible(false);
        // Hidden without flying out, the panel would still count as shown, and an OnShow such as
        // LockPanel's would return early and never bring it back.
        if (IsFlyPanel(*it)) static_cast<FlyPanel*>(*it)->SetShow(false);
    }
    // The mask needs no step of its own: it is a child of the layer and was hidden in the loop.
    m_vPopStack.clear();
    // The loop hid the bar as well, so it is brought back afterwards.
    if (TitleInfoPanel* title = GettitleInfoPannel()) {
        title->ShowSelf();
        title->setVisible(true);
    }
}

void MainPanel::HidePublicButton() {
    if (TitleInfoPanel* title = GettitleInfoPannel()) title->setVisible(false);
}

void MainPanel::DetachEditedInput(engine::Node* under) {
    engine::IMEDelegate* edited = engine::IMEDispatcher::shared().attachedDelegate();
    auto* node = dynamic_cast<engine::Node*>(edited);
    // isAncestorOf does not count the node itself, hence the separate comparison. The cast gives
    // null both when nothing is being edited and when the delegate is not a node.
    if (node != nullptr && under != nullptr && (node == under || under->isAncestorOf(node))) edited->detachWithIME();
}

// ---- scene modes ------------------------------------------------------------------------

void MainPanel::GotoStation() {
    TitleInfoPanel* title = GettitleInfoPannel();
    if (title == nullptr) return;
    title->OnShowStationPanel();
    title->ShowSelf();
}

void MainPanel::GotoRunning() {
    if (TitleInfoPanel* title = GettitleInfoPannel()) title->OnShowRunPanel();
    if (TrainTipsUI* tips = getTrainTipsUI()) tips->onHide();
}

void MainPanel::GotoMap() {
    ChinaMap* map = nullptr;
    if (g_pMain != nullptr && g_pMain->GetSceneLayer() != nullptr) {
        map = dynamic_cast<ChinaMap*>(g_pMain->GetSceneLayer()->GetMapLayer());
    }
    // A missing scene, or a map layer that is not a ChinaMap, is treated as normal use.
    const int use = map != nullptr ? map->GetUsetage() : CHINA_MAP_USETAGE_NORMAL;
    if (TitleInfoPanel* title = GettitleInfoPannel()) {
        // When the map is opened to start a train, by either of the two uses, the bar takes its Wp
        // form and its top part is cleared.
        if (use == CHINA_MAP_USETAGE_START_TRAIN || use == CHINA_MAP_USETAGE_START_TRAIN_GUAJI) {
            title->OnShowMapPanelWp();
            title->ClearTopBar();
        } else {
            title->OnShowMapPanel();
        }
    }
    if (TrainTipsUI* tips = getTrainTipsUI()) tips->onHide();
    if (g_pGamePlayer != nullptr && g_pGamePlayer->GetGuide() != nullptr) {
        // Told last, when the bar and the tips already match the map.
        g_pGamePlayer->GetGuide()->TryDoGuide(GuideOp_SceneChange);
    }
}

// ---- small operations ---------------------------------------------------------------------

void MainPanel::OnShowDescriptionPanel(const char* text) {
    MyMsgBox* box = MsgBox();
    if (box != nullptr) box->Ok(nullptr, text != nullptr ? text : "", nullptr, "确定", nullptr, 24);
}
