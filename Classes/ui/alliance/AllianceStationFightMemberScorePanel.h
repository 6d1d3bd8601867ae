#pragma once
// AllianceStationFightMemberScorePanel: "成员赛况", the members' scores at
// one city, six a page, paged by the server, with the player's own score.
#include "scene/Layer.h"
#include "zel/control/ICellCreator.h"

class CGAllianceStationFightMemberInfoRes;
class MyButton;
class MyLabelTTF;
class MyPageList;

class AllianceStationFightMemberScorePanel : public engine::Layer, public ICellCreator {
public:
    static AllianceStationFightMemberScorePanel* create() {
        return engine::createObject<AllianceStationFightMemberScorePanel>();
    }
    ~AllianceStationFightMemberScorePanel() override;
    void onEnter() override;
    ICellRenderer* Create() override;

    void OnShow();
    // Keeps the answer (the caller lets go of it).
    void Fresh(CGAllianceStationFightMemberInfoRes* res, int stationId);
    void OnClickLeftBtn(engine::Ref* sender);
    void OnClickRightBtn(engine::Ref* sender);
    void OnClickClose(engine::Ref* sender);

    int GetPage() const { return m_iPage; }
    int GetPageAll() const { return m_iPageAll; }
    int GetStationId() const { return m_iStationId; }
    MyLabelTTF* GetMyScoreLabel() const { return m_pMyScoreLabel; }
    MyPageList* GetList() const { return m_pScoreList; }

private:
    void Build();
    void Ask();
    bool m_bBuilt = false;
    MyLabelTTF* m_pMyScoreLabel = nullptr;
    MyPageList* m_pScoreList = nullptr;
    int m_iPage = 1;
    int m_iPageAll = 1;
    int m_iStationId = 0;
    CGAllianceStationFightMemberInfoRes* m_pMemberRes = nullptr;
};
