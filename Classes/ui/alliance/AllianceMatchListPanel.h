#pragma once
// AllianceMatchListPanel: the pairings of one knock-out round ("赛况"), or
// the own alliance's pairings of every round ("我的赛况", round -2), three a
// page, paged here.
#include "scene/Layer.h"
#include "zel/control/ICellCreator.h"

class MyButton;
class MyLabelTTF;
class MyPageList;
class PageBar;
class ScreenFrame;

class AllianceMatchListPanel : public engine::Layer, public ICellCreator {
public:
    static const int kMine = -2;
    static AllianceMatchListPanel* create() { return engine::createObject<AllianceMatchListPanel>(); }
    void onEnter() override;
    ICellRenderer* Create() override;

    void SetRound(int round);
    void Fresh();
    void OnClickClose(engine::Ref* sender);

    int GetRound() const { return m_iRound; }
    MyPageList* GetList() const { return m_pMatchList; }
    PageBar* GetPageBar() const { return m_pBar; }
    const char* GetTitle() const { return m_sTitle; }

private:
    void Build();
    ScreenFrame* m_pFrame = nullptr;
    PageBar* m_pBar = nullptr;
    MyPageList* m_pMatchList = nullptr;
    int m_iRound = 0;
    const char* m_sTitle = "本届赛况";
};
