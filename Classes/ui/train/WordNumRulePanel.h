#pragma once
// WordNumRulePanel: the two pages of the word collection's rules
// "集字活动规则" (active rules 6 and 7, copied when it is made).
#include <string>

#include "scene/Layer.h"

class RulePopup;

class WordNumRulePanel : public engine::Layer {
public:
    static WordNumRulePanel* create() { return engine::createObject<WordNumRulePanel>(); }
    WordNumRulePanel();
    ~WordNumRulePanel() override = default;
    bool init() override;
    void onEnter() override;
    void OnClickClose(engine::Ref* sender);

    // 0 or 1.
    int GetPage() const;
    RulePopup* GetRule() const { return m_pRule; }

private:
    std::string m_sPage[2];
    RulePopup* m_pRule = nullptr;
};
