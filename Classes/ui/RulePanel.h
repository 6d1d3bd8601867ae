#pragma once
// RulePanel: the shared rule page. OnShow(id) shows the rows of one rule id
// of the static rule table, one row a page, with the first row's title;
// the arrows page through them and show only when there are two rows or
// more. Transient: made on opening, removed on closing.
#include <vector>

#include "scene/Layer.h"

class MyButton;
class MyLabelTTF;
struct StaticActiveRulesBean;

class RulePanel : public engine::Layer {
public:
    static RulePanel* create();
    RulePanel() = default;
    ~RulePanel() override = default;

    void onEnter() override;
    void OnShow(int ruleId);

    void OnClickClose(engine::Ref* sender);
    void OnClickLeftBtn(engine::Ref* sender);
    void OnClickRightBtn(engine::Ref* sender);

    int GetRuleId() const { return m_iRuleId; }
    int GetPage() const { return m_iPage; }
    MyLabelTTF* GetTextLabel() const { return m_pText; }
    MyButton* GetLeftArrow() const { return m_pLeft; }
    MyButton* GetRightArrow() const { return m_pRight; }

private:
    void Build();
    void ShowPage();

    bool m_bBuilt = false;
    int m_iRuleId = 0;
    int m_iPage = 0;
    std::vector<StaticActiveRulesBean*> m_vRows;
    MyLabelTTF* m_pText = nullptr;
    MyButton* m_pLeft = nullptr;
    MyButton* m_pRight = nullptr;
    MyLabelTTF* m_aTitle[2] = {nullptr, nullptr};
};
