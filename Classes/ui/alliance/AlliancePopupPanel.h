#pragma once
// The rule and picture pop-ups of the alliance screens: a plain layer that
// holds one RulePopup (frame, two-layer title, close button, pages and
// arrows), built once when it first enters the scene. Each pop-up names its
// build and its closer on the UI root in a few lines:
//
//   class AllianceShopRulePanel : public AlliancePopupPanel<AllianceShopRulePanel> {
//   public:
//       RulePopup* Make() { ...; return popup; }
//       void Close(MainPanel* root) { root->OnHideAllianceShopRulePanel(); }
//   };
//
// The UI root drops the pop-up when it closes, so every opening starts from
// page 1.
#include <string>

#include "app/Globals.h"
#include "data/PlayerScreens.h"
#include "scene/Layer.h"
#include "ui/common/RulePopup.h"
#include "util/Func.h"
#include "util/SoundFactory.h"

template <class Self>
class AlliancePopupPanel : public engine::Layer {
public:
    static Self* create() { return engine::createObject<Self>(); }

    void onEnter() override {
        engine::Layer::onEnter();
        if (m_pPopup != nullptr) return;
        m_pPopup = static_cast<Self*>(this)->Make();
        if (m_pPopup == nullptr) return;
        m_pPopup->SetOnClose(this, &AlliancePopupPanel::OnClickClose);
        m_pPopup->SetArrowHandlers(this, &AlliancePopupPanel::OnClickPrePage, &AlliancePopupPanel::OnClickNextPage);
        // A pop-up that clicks on closing plays both sounds itself, the
        // click first.
        if (Self::kClickOnClose && m_pPopup->GetFrame() != nullptr) m_pPopup->GetFrame()->SetCloseSound(false);
        addChild(m_pPopup, 0);
        static_cast<Self*>(this)->Built();
        Func::AdjustPos(this, true);
    }
    // The close button: the frame's close sound, or the click and then the
    // close sound for a pop-up whose Self sets kClickOnClose.
    void OnClickClose(engine::Ref*) {
        if (Self::kClickOnClose) {
            SoundFactory::OnBtnClick();
            SoundFactory::OnClose();
        }
        if (MainPanel* root = UiRoot()) static_cast<Self*>(this)->Close(root);
    }
    static constexpr bool kClickOnClose = false;
    // The page arrows, with the click: one page back or on (never beyond
    // the first or the last), then RefreshPage.
    void OnClickPrePage(engine::Ref*) {
        SoundFactory::OnBtnClick();
        if (m_pPopup != nullptr) m_pPopup->GotoPage(m_pPopup->GetPage() - 1);
    }
    void OnClickNextPage(engine::Ref*) {
        SoundFactory::OnBtnClick();
        if (m_pPopup != nullptr) m_pPopup->GotoPage(m_pPopup->GetPage() + 1);
    }

    RulePopup* GetPopup() const { return m_pPopup; }
    // The picture pop-ups' paging: every picture hidden and both arrows
    // disabled; then the page's picture shown and the arrows set by it.
    void SetShowFalse() {
        if (m_pPopup != nullptr) m_pPopup->SetShowFalse();
    }
    void RefreshPage() {
        if (m_pPopup != nullptr) m_pPopup->RefreshPage();
    }
    int GetPage() const { return m_pPopup != nullptr ? m_pPopup->GetPage() : 0; }

protected:
    // After the pop-up is added; nothing by default.
    void Built() {}
    // A 576 x 372 nine-slice frame with its title above and its close
    // button at the top right, as the rule pop-ups of the alliance use.
    static RulePopup* SmallFrame(const char* title, float height = 372.f) {
        const float top = 320.f + height / 2.f;
        return RulePopup::create(title, engine::Vec2(758.f, top - 10.f), true, engine::Vec2(200.f, 320.f),
                                 engine::Vec2(760.f, 320.f), engine::Size(576.f, height),
                                 engine::Vec2(478.f, top + 24.f), 40.f);
    }
    // The one black text of a small rule pop-up, top-left in its box.
    static void SmallText(RulePopup* popup, const std::string& text) {
        popup->AddText(text, engine::Size(524.f, 352.f), engine::Vec2(480.f, 320.f));
    }

    RulePopup* m_pPopup = nullptr;
};
