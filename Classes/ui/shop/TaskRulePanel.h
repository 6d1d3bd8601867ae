#pragma once
// TaskRulePanel: the joint-transport rules "联运规则", the text of active
// rule 4.
#include "scene/Layer.h"

class RulePopup;

class TaskRulePanel : public engine::Layer {
public:
    static TaskRulePanel* create();
    TaskRulePanel() = default;
    ~TaskRulePanel() override = default;
    bool init() override;
    void onEnter() override;
    void OnClickClose(engine::Ref* sender);
    RulePopup* GetRule() const { return m_pRule; }

private:
    RulePopup* m_pRule = nullptr;
};
