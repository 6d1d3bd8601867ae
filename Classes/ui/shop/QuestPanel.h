#pragma once
// QuestPanel: the company quests "公司任务".
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "ui/LeastPanel.h"

class QuestPanel : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(QuestPanel, OnHideMission())
    void OnShow(int tab) { Shown("OnShow", tab); }
    void OnHide() { Hidden("OnHide"); }
    void Fresh() { Called("Fresh"); }
    void ShowBossInfo() { Called("ShowBossInfo"); }
};
