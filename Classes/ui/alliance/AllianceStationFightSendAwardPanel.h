#pragma once
// AllianceStationFightSendAwardPanel: "奖励发放", the city awards the
// alliance won: a button per city for the first three, the chosen award's
// city and count, and for the leader the company number to give it to.
#include <vector>

#include "zel/control/FlyPanel.h"

class CGAllianceStationFightAwardElement;
class CGAllianceStationFightAwardRes;
class MyButton;
class MyInput;
class MyLabelTTF;

struct StaticAllianceStationFightAwardBean;

class AllianceStationFightSendAwardPanel : public FlyPanel {
public:
    static AllianceStationFightSendAwardPanel* create() {
        return engine::createObject<AllianceStationFightSendAwardPanel>();
    }
    ~AllianceStationFightSendAwardPanel() override;
    void onEnter() override;

    void OnShow();
    void OnHide();
    // Keeps the answer (the caller lets go of it).
    void Fresh(CGAllianceStationFightAwardRes* res);
    void OnClick1(engine::Ref* sender);
    void OnClick2(engine::Ref* sender);
    void OnClick3(engine::Ref* sender);
    void OnClickGiveAward(engine::Ref* sender);
    void OnClickGiveAwardOK(engine::Ref* sender);
    void OnClickClose(engine::Ref* sender);

    // The station of an award's contest index: the first row of the award
    // table with that index; 0 when none.
    static StaticAllianceStationFightAwardBean* getSasfabByIdx(int idx);
    static int StationOfIdx(int idx);

    int GetSelected() const { return m_iSelected; }
    int GetTargetId() const { return m_iTargetId; }
    MyInput* GetIdInput() const { return m_pIdInput; }
    MyLabelTTF* GetCityLabel() const { return m_pCityLabel; }
    MyLabelTTF* GetCountLabel() const { return m_pCountLabel; }
    MyLabelTTF* GetNoAwardLabel() const { return m_pNoAwardLabel; }
    MyButton* GetGiveButton() const { return m_pGiveButton; }
    MyButton* GetCityButton(int i) const { return i >= 0 && i < 3 ? m_aCityButtons[i] : nullptr; }
    const std::vector<CGAllianceStationFightAwardElement*>& GetAwards() const { return m_vAwards; }

private:
    void Build();
    void Select(int n);
    void DoSelectCity();
    bool IsLeader() const;

    bool m_bBuilt = false;
    MyInput* m_pIdInput = nullptr;
    MyLabelTTF* m_pCityLabel = nullptr;
    MyLabelTTF* m_pCountLabel = nullptr;
    MyLabelTTF* m_pNoAwardLabel = nullptr;
    MyButton* m_pGiveButton = nullptr;
    MyButton* m_aCityButtons[3] = {};
    int m_iTargetId = 0;
    int m_iSelected = 0;
    std::vector<CGAllianceStationFightAwardElement*> m_vAwards;
    CGAllianceStationFightAwardRes* m_pAwardRes = nullptr;
};
