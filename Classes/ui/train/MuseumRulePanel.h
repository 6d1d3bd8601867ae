#pragma once
// MuseumRulePanel: the museum rules "博物馆介绍", one fixed text. Made on
// each show, removed when closed.
#include "scene/Layer.h"

class RulePopup;

class MuseumRulePanel : public engine::Layer {
public:
    static const char* const kRuleText;
    static MuseumRulePanel* create() { return engine::createObject<MuseumRulePanel>(); }
    MuseumRulePanel() = default;
    ~MuseumRulePanel() override = default;
    bool init() override;
    void onEnter() override;
    void OnClickClose(engine::Ref* sender);
    RulePopup* GetRule() const { return m_pRule; }

private:
    RulePopup* m_pRule = nullptr;
};
