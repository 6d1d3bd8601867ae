#pragma once
// AllianceStationFightTeamPanel: "联盟援助", the alliances of the own
// city-contest group with their scores under the group's first three
// cities. The main alliance's leader (and its deputy) invites assisting
// alliances by company number and the leader removes them; an assisting
// alliance's leader may leave. From the rankings it shows, read-only, the
// assisting alliances of an occupying alliance.
#include <vector>

#include "scene/Layer.h"
#include "zel/control/ICellCreator.h"

class CGAllianceStationFightGroupRes;
class CGAsfHelperElement;
class MyButton;
class MyInput;
class MyLabelTTF;
class MyPageList;
class PageBar;
class TopListData;

class AllianceStationFightTeamPanel : public engine::Layer, public ICellCreator {
public:
    static AllianceStationFightTeamPanel* create() { return engine::createObject<AllianceStationFightTeamPanel>(); }
    ~AllianceStationFightTeamPanel() override;
    void onEnter() override;
    ICellRenderer* Create() override;

    void OnShow();
    // Keeps the answer (the caller lets go of it).
    void setCurTeam(CGAllianceStationFightGroupRes* res);
    void setTopListTeam(const std::vector<CGAsfHelperElement*>* team);
    void OnClickInvite(engine::Ref* sender);
    void OnClickQuit(engine::Ref* sender);
    void DoQuit(engine::Ref* sender);
    void OnClickClose(engine::Ref* sender);
    // The page arrows: the list one page back or on, with the click.
    void OnClickLeftBtn(engine::Ref* sender);
    void OnClickRightBtn(engine::Ref* sender);

    bool GetIsMainALliedLeader() const { return m_bMainAlliedLeader; }
    int GetEffStationNum() const { return m_iEffStationNum; }
    MyButton* GetQuitButton() const { return m_pQuitButton; }
    MyButton* GetInviteButton() const { return m_pInviteButton; }
    MyInput* GetInviteInput() const { return m_pInviteInput; }
    MyPageList* GetList() const { return m_pTeamList; }
    PageBar* GetPageBar() const { return m_pBar; }
    MyLabelTTF* GetStationLabel(int i) const { return i >= 0 && i < 3 ? m_aStationLabels[i] : nullptr; }
    const std::vector<TopListData*>& GetRows() const { return m_vTeamRows; }

private:
    void Build();
    void clearVec();
    void ShowControls(bool quit, bool invite);

    bool m_bBuilt = false;
    MyLabelTTF* m_aStationLabels[3] = {};
    MyButton* m_pQuitButton = nullptr;
    MyButton* m_pInviteButton = nullptr;
    MyInput* m_pInviteInput = nullptr;
    MyPageList* m_pTeamList = nullptr;
    PageBar* m_pBar = nullptr;
    CGAllianceStationFightGroupRes* m_pGroupRes = nullptr;
    std::vector<TopListData*> m_vTeamRows;
    bool m_bMainAlliedLeader = false;
    int m_iEffStationNum = 0;
};
