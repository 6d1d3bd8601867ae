#pragma once
// BlackMarketRulePanel: the black market rules "黑市介绍", shown in place
// of the black market while it is open.
#include "scene/Layer.h"

class RulePopup;

class BlackMarketRulePanel : public engine::Layer {
public:
    static BlackMarketRulePanel* create();
    BlackMarketRulePanel() = default;
    ~BlackMarketRulePanel() override = default;

    bool init() override;
    void onEnter() override;
    void OnClickClose(engine::Ref* sender);

    static const char* const kRuleText;
    RulePopup* GetRule() const { return m_pRule; }

private:
    RulePopup* m_pRule = nullptr;
};
