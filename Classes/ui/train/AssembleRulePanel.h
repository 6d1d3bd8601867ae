#pragma once
// AssembleRulePanel: the part fill-up rules "零件补齐说明", opened from the
// assembly workshop, which it hides while it shows.
#include "scene/Layer.h"

class RulePopup;

class AssembleRulePanel : public engine::Layer {
public:
    static AssembleRulePanel* create();
    AssembleRulePanel() = default;
    ~AssembleRulePanel() override = default;

    bool init() override;
    void onEnter() override;
    void OnClickClose(engine::Ref* sender);

    static const char* const kRuleText;
    RulePopup* GetRule() const { return m_pRule; }

private:
    RulePopup* m_pRule = nullptr;
};
