#pragma once
// GuidePanel: the tutorial overlay, on top of everything. It shows one
// guide step at a time as the tutorial asks: a dark mask with a see-through
// ring over the control the player must touch (touches pass through the
// ring's hole), animated arrows, and a dialogue box in which a guide
// character speaks, with one button to go on. Created hidden by the UI
// root, reached through MainPanel::GetguidePanel.
//
// While the tutorial runs, other screens put their boxes on the overlay's
// extra box stack (GetMbx), below the mask.
#include <string>
#include <vector>

#include "scene/Layer.h"
#include "zel/control/FlyPanel.h"

namespace engine {
class ClippingNode;
class Sprite;
}  // namespace engine

class MyMaskLayer;
class MyMsgBox;
struct StaticGuideBean;
struct StaticGuideDlgBean;
struct StaticGuideUiBean;

// Kinds of guide element.
const int GuideUiType_Round = 1;
const int GuideUiType_Arrow = 2;

class GuidePanel : public FlyPanel {
public:
    static GuidePanel* create();

    struct __arrowAniInfo_t {
        std::string name;
        engine::Vec2 anchor;
    };

    void onEnter() override;
    // The dialogue closes when the overlay leaves the scene (its box holds
    // the overlay as its target).
    void onExit() override;
    void update(float dt) override;

    // Shows a step: its two elements, then its dialogue (missing rows are
    // skipped); nothing for null.
    void ShowGuide(StaticGuideBean* step);
    void ShowGuideByID(int id);
    // Closes the dialogue, hides the ring and mask, removes the arrows and
    // hides the panel.
    void HideAllGuide();
    // The end of the forced tutorial: the ring and its mask go for good.
    void OnLeaveForceGuide();
    // The dialogue button.
    void OnNext(engine::Ref* sender);
    void Refresh() {}
    void SetUITarget(float, float) {}

    // Where an element of the 960 x 640 layout is drawn on this screen.
    static engine::Vec2 AdaptPoint(const StaticGuideUiBean& element);

    // The extra box stack (made on first use) and a look without making it.
    MyMsgBox* GetMbx();
    MyMsgBox* PeekMbx() const { return m_pExtraBox; }

    // ---- readers (tests and the screens) --------------------------------
    StaticGuideBean* GetCurGuide() const { return m_pCurGuide; }
    StaticGuideDlgBean* GetCurDlg() const { return m_pCurDlg; }
    const std::string& GetButtonCaption() const { return m_sCaption; }
    MyMsgBox* GetDlgBox() const { return m_pDlgBox; }
    engine::Node* GetHighlightLayer() const { return m_pHighlight; }
    engine::Node* GetArrowLayer() const { return m_pArrowLayer; }
    // Null after OnLeaveForceGuide.
    engine::Sprite* GetRing() const { return m_pRing; }
    MyMaskLayer* GetMask() const { return m_pMask; }
    const std::vector<__arrowAniInfo_t>& GetArrowKinds() const { return m_vArrowKinds; }

private:
    void Build();
    void CloseDialogues();
    void ShowGuideUI(StaticGuideUiBean* element);
    void ShowDlgUI(StaticGuideDlgBean* dlg);
    void NextDlg(int dlgId);

    bool m_bBuilt = false;
    StaticGuideBean* m_pCurGuide = nullptr;
    StaticGuideDlgBean* m_pCurDlg = nullptr;
    std::vector<__arrowAniInfo_t> m_vArrowKinds;
    engine::Layer* m_pArrowLayer = nullptr;
    engine::Layer* m_pHighlight = nullptr;
    engine::Sprite* m_pRing = nullptr;
    engine::ClippingNode* m_pClip = nullptr;
    engine::Sprite* m_pStencil = nullptr;
    MyMaskLayer* m_pMask = nullptr;
    MyMsgBox* m_pDlgBox = nullptr;
    MyMsgBox* m_pExtraBox = nullptr;
    std::string m_sCaption;
    engine::Vec2 m_npcPoint{-230.f, 5.f};
};
