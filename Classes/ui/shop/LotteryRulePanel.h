#pragma once
// LotteryRulePanel: the lottery rules "幸运礼包规则", two pages: the texts
// of active rules 10 and 11.
#include "scene/Layer.h"

class RulePopup;

class LotteryRulePanel : public engine::Layer {
public:
    static const int kRuleFirst = 10;
    static const int kRuleSecond = 11;

    static LotteryRulePanel* create();
    LotteryRulePanel() = default;
    ~LotteryRulePanel() override = default;
    bool init() override;
    void onEnter() override;
    // The pages are built when the layer enters.
    void OnShow() {}
    void OnClickClose(engine::Ref* sender);
    RulePopup* GetRule() const { return m_pRule; }

private:
    RulePopup* m_pRule = nullptr;
};
