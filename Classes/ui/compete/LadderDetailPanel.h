#pragma once
// LadderDetailPanel: the small ladder hub with the rules, this week's match
// log and today's match. Placed at the screen centre by its opener.
#include "zel/control/FlyPanel.h"

class MyButton;

class LadderDetailPanel : public FlyPanel {
public:
    static LadderDetailPanel* create();
    LadderDetailPanel() = default;
    ~LadderDetailPanel() override;
    bool init() override;
    void onEnter() override;

    void OnRule(engine::Ref* sender);
    void OnRoundPanel(engine::Ref* sender);
    void OnTodayMatch(engine::Ref* sender);
    void OnClickClose(engine::Ref* sender);

    MyButton* GetTodayButton() const { return todayButton; }

private:
    MyButton* todayButton = nullptr;
};
