#pragma once
// DiscountRulePanel: the discount ticket rules "规则" (the text of active
// rule 18), shown in place of the black market while it is open.
#include "scene/Layer.h"

class RulePopup;

class DiscountRulePanel : public engine::Layer {
public:
    static constexpr int kRuleId = 18;

    static DiscountRulePanel* create();
    DiscountRulePanel() = default;
    ~DiscountRulePanel() override = default;

    bool init() override;
    void onEnter() override;
    void OnClickClose(engine::Ref* sender);

    RulePopup* GetRule() const { return m_pRule; }

private:
    RulePopup* m_pRule = nullptr;
};
