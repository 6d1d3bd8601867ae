#pragma once
// AllianceMatchAwardPanel: "淘汰赛奖励", three prize pictures with the page
// label "0%d/03".
#include "ui/alliance/AlliancePopupPanel.h"

class MyLabelTTF;

class AllianceMatchAwardPanel : public AlliancePopupPanel<AllianceMatchAwardPanel> {
public:
    RulePopup* Make();
    void Close(MainPanel* root) { root->OnHideAllianceMatchAwardPanel(); }
    void Built();
    // "0%d/03" of the page shown.
    void OnPage();
    MyLabelTTF* GetPageLabel() const { return m_pPageLabel; }

private:
    MyLabelTTF* m_pPageLabel = nullptr;
};
