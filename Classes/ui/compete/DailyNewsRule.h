/*
 * Keeps the page number and the label it is shown in. The widgets are null until the first entry
 * into the scene, and the page survives hiding and showing.
 */
#pragma once
// DailyNewsRule: the daily city challenge's two rule pages (the texts of
// active rules 8 and 9).
#include "zel/control/FlyPanel.h"

class MyButton;
class MyLabelTTF;

class DailyNewsRule : public FlyPanel {
public:
    static DailyNewsRule* create();
    DailyNewsRule() = default;
    ~DailyNewsRule() override = default;
    bool init() override;
    void onEnter() override;

    void onShow();
    void onHide();
    void OnPrePage(engine::Ref* sender);
    void OnNextPage(engine::Ref* sender);
    void onClickClose(engine::Ref* sender);

    int GetPage() const { return rulePage; }
    MyLabelTTF* GetRuleLabel() const { return ruleLabel; }
    MyButton* GetLeftArrow() const { return m_pLeft; }
    MyButton* GetRightArrow() const { return m_pRight; }

private:
    void Build();
    // Takes a table id, not a page number.
    void ShowRule(int id);

    MyLabelTTF* ruleLabel = nullptr;
    MyButton* m_pLeft = nullptr;
    MyButton* m_pRight = nullptr;
    // 0 or 1, an index into the two rule ids; it must change together with the text shown.
    int rulePage = 0;
};
