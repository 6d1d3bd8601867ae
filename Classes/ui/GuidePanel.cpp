/*
 * Shows guide steps over the rest of the screen: a ring with a darkened surround, arrows, and a
 * chain of dialogues. ShowGuide clears the previous step, then shows up to two pointers and one
 * dialogue read from the static tables; each piece shown makes the panel visible again. OnNext,
 * the dialogue's button handler, follows NextDlgID along the chain and hands control to the
 * player's guide object when it ends. Build makes the lasting parts once, and later steps reuse
 * them.
 */
#include "ui/GuidePanel.h"

#include <cstdio>

#include "app/Globals.h"
#include "app/Main.h"
#include "base/Log.h"
#include "data/GamePlayer.h"
#include "data/TrainGuide.h"
#include "render/ClippingNode.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "util/AniMgr.h"
#include "util/ScreenGlobals.h"
#include "util/SoundFactory.h"
#include "zel/control/MyMaskLayer.h"
#include "zel/control/MyMsgBox.h"

namespace {

const char* const kRing = "zheng_zao.png";

const char* Caption(int kind) {
    switch (kind) {
        case 1:
            return "开始吧";
        case 2:
            return "下一步";
        case 3:
            return "再见！";
        case 4:
            return "知道了！";
        case 5:
            return "滚吧！";
        default:
            return "";
    }
}

}  // namespace

GuidePanel* GuidePanel::create() { return engine::createObject<GuidePanel>(); }

void GuidePanel::onEnter() {
    FlyPanel::onEnter();
    Build();
}

void GuidePanel::onExit() {
    CloseDialogues();
    FlyPanel::onExit();
}

void GuidePanel::update(float) {}

// Closes the stacked dialogues one at a time. If a call doesn't shorten the stack, the loop stops
// instead of spinning for ever.
void GuidePanel::CloseDialogues() {
    if (m_pDlgBox == nullptr) return;
    while (!m_pDlgBox->GetStack().empty()) {
        const size_t before = m_pDlgBox->GetStack().size();
        m_pDlgBox->SetShow(false, true);
        if (m_pDlgBox->GetStack().size() == before) break;
    }
}

void GuidePanel::Build() {
    // Both onEnter and ShowGuide call this, so a step can be prepared before the panel has entered
    // the scene; the later call returns here.
    if (m_bBuilt) return;
    m_bBuilt = true;
    // The order gives ArrowAni its meaning, 1 to 4. Anchors outside 0..1 hold the arrow away from
    // its target: (0.5, 2) puts the bottom of a 50-high arrow 100 units below the point, so its
    // top ends 50 below it.
    m_vArrowKinds = {{"arrow_up", engine::Vec2(0.5f, 2.f)},
                     {"arrow_right", engine::Vec2(2.f, 0.5f)},
                     {"arrow_down", engine::Vec2(0.5f, -1.f)},
                     {"arrow_left", engine::Vec2(-1.f, 0.05f)}};
    m_pArrowLayer = engine::Layer::create();
    addChild(m_pArrowLayer, 100);

    m_pHighlight = engine::Layer::create();
    addChild(m_pHighlight, 20);
    m_pRing = engine::Sprite::createWithSpriteFrameName(kRing);
    if (m_pRing != nullptr) {
        m_pRing->setName("guide ring");
        m_pRing->setPosition(100.f, 100.f);
        m_pHighlight->addChild(m_pRing, 0);
    }
    // Same picture and place as the ring. The clip is inverted, so the mask darkens all but the
    // ring's own shape; ShowGuideUI must move both sprites together.
    m_pStencil = engine::Sprite::createWithSpriteFrameName(kRing);
    if (m_pStencil != nullptr) m_pStencil->setPosition(100.f, 100.f);
    m_pClip = engine::ClippingNode::create(m_pStencil);
    if (m_pClip != nullptr) {
        m_pClip->setInverted(true);
        m_pHighlight->addChild(m_pClip, 1);
        m_pMask = MyMaskLayer::create(engine::Color4B(0, 0, 0, 140), SCR_W, SCR_H);
        if (m_pMask != nullptr) m_pClip->addChild(m_pMask);
    }
    m_pHighlight->setVisible(false);

    m_pDlgBox = MyMsgBox::create(true);
    if (m_pDlgBox != nullptr) addChild(m_pDlgBox, 50);
    GetMbx();
}

MyMsgBox* GuidePanel::GetMbx() {
    if (m_pExtraBox == nullptr) {
        m_pExtraBox = MyMsgBox::create(true);
        if (m_pExtraBox != nullptr) addChild(m_pExtraBox, 5);
    }
    return m_pExtraBox;
}

// ---- steps --------------------------------------------------------------------------------

void GuidePanel::ShowGuideByID(int id) { ShowGuide(StaticMgr::GetGuide(id)); }

void GuidePanel::ShowGuide(StaticGuideBean* step) {
    if (step == nullptr) return;
    Build();
    m_pCurGuide = step;
    // Has to run before the new parts appear, as it would hide them too. If none of the three
    // table entries exists, the panel stays hidden.
    HideAllGuide();
    StaticGuideUiBean* first = StaticMgr::GetGuideUi(step->UiID1);
    StaticGuideUiBean* second = StaticMgr::GetGuideUi(step->UiID2);
    StaticGuideDlgBean* dlg = StaticMgr::GetGuideDlg(step->DlgID);
    if (first != nullptr) ShowGuideUI(first);
    if (second != nullptr) ShowGuideUI(second);
    if (dlg != nullptr) ShowDlgUI(dlg);
}

void GuidePanel::HideAllGuide() {
    CloseDialogues();
    if (m_pHighlight != nullptr) m_pHighlight->setVisible(false);
    if (m_pArrowLayer != nullptr) m_pArrowLayer->removeAllChildrenWithCleanup(true);
    setVisible(false);
}

// The stencil and mask belong to the clip and go with it, so their pointers are cleared too. A
// null m_pRing is what makes ShowGuideUI ignore ring elements from then on.
void GuidePanel::OnLeaveForceGuide() {
    if (m_pHighlight == nullptr) return;
    if (m_pClip != nullptr) m_pHighlight->removeChild(m_pClip, true);
    if (m_pRing != nullptr) m_pHighlight->removeChild(m_pRing, true);
    m_pClip = nullptr;
    m_pStencil = nullptr;
    m_pMask = nullptr;
    m_pRing = nullptr;
}

// Maps a point of the 960 x 640 layout to the screen. From y 269 up, x is kept relative to the
// centre; so is y below 531, while higher points keep their distance to the top: 600 on a 768-high
// screen becomes 728. Points under 269 keep y, and those past x 800, except for two elements, keep
// their distance to the right edge: 900 at width 1136 becomes 1076.
engine::Vec2 GuidePanel::AdaptPoint(const StaticGuideUiBean& element) {
    float x = static_cast<float>(element.PosX);
    float y = static_cast<float>(element.PosY);
    if (y >= 269.f) {
        y = y < 531.f ? SCR_H2 - 320.f + y : SCR_H - (640.f - y);
        x = SCR_W2 - 480.f + x;
    } else if (element.UiID == 11 || element.UiID == 12) {
        // These two stay where the layout puts them.
    } else if (x > 800.f) {
        x = SCR_W - (960.f - x);
    }
    // Scales about the layout's centre (480, 320): at 0.9, x 380 becomes 390.
    if (SCR_SCALE != 1.f && (element.UiID == 13 || element.UiID == 14)) {
        x = 480.f - (480.f - x) * SCR_SCALE;
        y = 320.f + (y - 320.f) * SCR_SCALE;
    }
    return engine::Vec2(x, y);
}

void GuidePanel::ShowGuideUI(StaticGuideUiBean* element) {
    const engine::Vec2 at = AdaptPoint(*element);
    if (element->UiType == GuideUiType_Round) {
        // After the forced tutorial there is no ring to show.
        if (m_pRing == nullptr || m_pHighlight == nullptr) return;
        m_pHighlight->setVisible(true);
        m_pRing->setPosition(at);
        if (m_pStencil != nullptr) m_pStencil->setPosition(m_pRing->getPosition());
        if (m_pMask != nullptr) {
            const engine::Rect box = m_pRing->getBoundingBox();
            const engine::Vec2 origin = m_pHighlight->convertToWorldSpace(box.origin);
            m_pMask->SetHole(origin.x, origin.y, box.size.width, box.size.height);
        }
    } else if (element->UiType == GuideUiType_Arrow) {
        const int index = element->ArrowAni;
        if (index < 1 || index > static_cast<int>(m_vArrowKinds.size()) || m_pArrowLayer == nullptr) {
            engine::log("ShowGuideUI wrong static_guide_ui   id:%d", element->UiID);
            return;
        }
        const __arrowAniInfo_t& kind = m_vArrowKinds[static_cast<size_t>(index - 1)];
        char first[64];
        snprintf(first, sizeof(first), "%s0001.png", kind.name.c_str());
        if (engine::Sprite* arrow = AniMgr::NewAniRF(m_pArrowLayer, at.x, at.y, kind.name.c_str(), first)) {
            arrow->setAnchorPoint(kind.anchor);
            arrow->setPosition(at);
            arrow->setName("guide arrow");
            // The point the arrow shows, for whoever asks what it points at.
            engine::Node* point = engine::Node::create();
            point->setName("guide arrow point");
            // The anchor times the arrow's size is the target in the arrow's own space: 40 x 50
            // with (0.5, 2) gives (20, 100).
            point->setPosition(kind.anchor.x * arrow->getContentSize().width,
                               kind.anchor.y * arrow->getContentSize().height);
            arrow->addChild(point);
        }
    } else {
        engine::log("ShowGuideUI wrong static_guide_ui   id:%d", element->UiID);
    }
    setVisible(true);
}

void GuidePanel::ShowDlgUI(StaticGuideDlgBean* dlg) {
    m_pCurDlg = dlg;
    if (dlg == nullptr || m_pDlgBox == nullptr) return;
    // Kept in a member so that the pointer taken from it below outlives this call.
    m_sCaption = Caption(dlg->ButtonSet);
    char picture[64];
    snprintf(picture, sizeof(picture), "npc_person000%d.png", dlg->Npc);
    m_pDlgBox->TipsGuide(this, dlg->Text.c_str(), picture, engine::handler(&GuidePanel::OnNext), m_sCaption.c_str(),
                         SCR_W2 - 480.f + static_cast<float>(dlg->PosX), SCR_H2 - 320.f + static_cast<float>(dlg->PosY),
                         m_npcPoint.x, m_npcPoint.y, m_sCaption.empty());
    setVisible(true);
}

void GuidePanel::NextDlg(int dlgId) { ShowDlgUI(StaticMgr::GetGuideDlg(dlgId)); }

void GuidePanel::OnNext(engine::Ref*) {
    // 0, also used when there is no current dialogue, ends the chain and calls TryDoGuide; a
    // positive number opens that dialogue; a negative one first hides the guide and calls
    // OnShowBossMission.
    const int next = m_pCurDlg != nullptr ? m_pCurDlg->NextDlgID : 0;
    if (next != 0) {
        if (next < 0) {
            HideAllGuide();
            if (MainPanel* root = UiRoot()) root->OnShowBossMission();
        }
        NextDlg(next);
    } else if (g_pGamePlayer != nullptr && g_pGamePlayer->GetGuide() != nullptr) {
        g_pGamePlayer->GetGuide()->TryDoGuide(GuideOp_ButtonNext);
    }
    SoundFactory::OnBtnClick();
}
