#pragma once
// TransportPanel: the limited-time event "限时活动": two transport missions
// ("点卷火车", "高级火车"), each a train type between two cities with its
// awards at fixed amounts carried, and the word collection "集字活动" with
// the counts of its eight words and its rules.
#include "zel/control/FlyPanel.h"

class MyLabelTTF;
class TabGroup;

class TransportPanel : public FlyPanel {
public:
    enum { kTabMission1 = 0, kTabMission2 = 1, kTabWords = 2 };

    static TransportPanel* create() { return engine::createObject<TransportPanel>(); }
    TransportPanel() = default;
    ~TransportPanel() override = default;
    bool init() override;
    void onEnter() override;

    void OnShow();
    void OnHide();
    // The server's carried amounts of the two missions.
    void refresh(int carried1, int carried2);
    void refreshShow();
    void OnTab(int tab);
    void OnClickRule(engine::Ref* sender);
    void OnClickClose(engine::Ref* sender);

    // "%d：" and the awards of a group written by bag type, joined by "，".
    static std::string AwardLine(int amount, int awardGroup);

    TabGroup* GetTabs() const { return m_pTabs; }
    engine::Node* GetMissionNode() const { return m_pMission; }
    engine::Node* GetMissionValues() const { return m_pValues; }
    engine::Node* GetWordNode() const { return m_pWords; }
    MyLabelTTF* GetWordLabel(int i) const { return i >= 0 && i < 8 ? m_pWordLabel[i] : nullptr; }

private:
    void Build();

    bool m_bBuilt = false;
    TabGroup* m_pTabs = nullptr;
    engine::Node* m_pMission = nullptr;
    engine::Node* m_pValues = nullptr;
    engine::Node* m_pWords = nullptr;
    MyLabelTTF* m_pWordLabel[8] = {};
    int m_iCarried1 = 0;
    int m_iCarried2 = 0;
};
