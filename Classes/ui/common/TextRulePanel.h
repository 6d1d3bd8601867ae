#pragma once
// TextRulePanel: a rules panel that is one rule pop-up with one fixed text
// page. The pop-up is built on the first entry into the scene; its close
// button calls the root's closer of the panel.
//
//   class CaptainRulePanel : public TextRulePanel {
//   public:
//       CaptainRulePanel() : TextRulePanel({"CaptainRulePanel", "司机规则", kRuleText,
//                                           &MainPanel::OnHideCaptainRulePanel}) {}
//   };
#include "scene/Layer.h"

class MainPanel;
class RulePopup;

class TextRulePanel : public engine::Layer {
public:
    struct Look {
        const char* name;   // the panel's node name
        const char* title;  // the frame's title
        const char* text;   // the page, in a 524 x 320 box at (485, 300)
        void (MainPanel::*closer)();
        float fontSize = 0.f;     // 0: the pop-up's own size
        bool centred = true;      // moved to the centre of the design size
        bool clickSound = false;  // the button sound on closing
    };

    bool init() override;
    void onEnter() override;
    void OnClickClose(engine::Ref* sender);

    RulePopup* GetRule() const { return m_pRule; }

protected:
    explicit TextRulePanel(const Look& look) : m_look(look) {}

private:
    Look m_look;
    RulePopup* m_pRule = nullptr;
};
