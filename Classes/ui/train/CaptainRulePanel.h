#pragma once
// CaptainRulePanel: the driver rules "司机规则", one fixed text.
#include "scene/Layer.h"

class RulePopup;

class CaptainRulePanel : public engine::Layer {
public:
    static CaptainRulePanel* create();
    // The rule text: a tab, then six paragraphs.
    static const char* const kRuleText;
    CaptainRulePanel() = default;
    ~CaptainRulePanel() override = default;
    bool init() override;
    void onEnter() override;
    void OnClickClose(engine::Ref* sender);

    RulePopup* GetRule() const { return m_pRule; }

private:
    RulePopup* m_pRule = nullptr;
};
