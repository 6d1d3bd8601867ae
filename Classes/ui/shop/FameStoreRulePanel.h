#pragma once
// FameStoreRulePanel: the fame rules "声望规则", opened by the market's
// fame store tab and placed above it.
#include "scene/Layer.h"

class RulePopup;

class FameStoreRulePanel : public engine::Layer {
public:
    static FameStoreRulePanel* create();
    FameStoreRulePanel() = default;
    ~FameStoreRulePanel() override = default;

    bool init() override;
    void onEnter() override;
    void OnClickClose(engine::Ref* sender);

    static const char* const kRuleText;
    RulePopup* GetRule() const { return m_pRule; }

private:
    RulePopup* m_pRule = nullptr;
};
