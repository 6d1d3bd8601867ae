#pragma once
// TaskAwardPanel: the joint-transport award pictures "联运奖励": a personal
// and a ranking tab of two picture pages each.
#include "scene/Layer.h"

class RulePopup;
class TabGroup;

class TaskAwardPanel : public engine::Layer {
public:
    static TaskAwardPanel* create();
    TaskAwardPanel() = default;
    ~TaskAwardPanel() override = default;
    bool init() override;
    void onEnter() override;

    void OnTab(int tab);
    void OnClickClose(engine::Ref* sender);

    RulePopup* GetPages() const { return m_pPages; }
    TabGroup* GetTabs() const { return m_pTabs; }

private:
    void Build();
    RulePopup* m_pPages = nullptr;
    TabGroup* m_pTabs = nullptr;
};
