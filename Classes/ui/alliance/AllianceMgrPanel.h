#pragma once
// AllianceMgrPanel: the leader's internal management: hand the leadership
// over (for red gems), appoint the deputy, and give the league and
// knock-out awards to members one at a time. Made on first use, 20 above
// the alliance window, removed when closed.
#include "zel/control/FlyPanel.h"

class MyButton;
class MyInput;
class MyLabelTTF;

class AllianceMgrPanel : public FlyPanel {
public:
    static AllianceMgrPanel* create();
    AllianceMgrPanel() = default;
    ~AllianceMgrPanel() override;

    bool init() override;
    void update(float dt) override { (void)dt; }
    void onEnter() override;

    void OnShow();
    void OnHide();
    // The award counts and their buttons from the kept award reply.
    void Fresh();

    void OnClickClose(engine::Ref* sender);
    void OnClickChgOwner(engine::Ref* sender);
    void ConfirmedChgOwner(engine::Ref* sender);
    void OnClickChgMgr(engine::Ref* sender);
    void ConfirmedChgMgr(engine::Ref* sender);
    void OnClickGiveAward1(engine::Ref* sender);
    void ConfirmedGiveAward1(engine::Ref* sender);
    void OnClickGiveAward2(engine::Ref* sender);
    void ConfirmedGiveAward2(engine::Ref* sender);

    MyInput* GetOwnerInput() const { return m_pOwnerInput; }
    MyInput* GetDeputyInput() const { return m_pDeputyInput; }
    MyInput* GetLeagueAwardInput() const { return m_pLeagueAwardInput; }
    MyInput* GetMatchAwardInput() const { return m_pMatchAwardInput; }
    MyLabelTTF* GetLeagueAwardCountLabel() const { return m_pLeagueAwardCountLabel; }
    MyLabelTTF* GetMatchAwardCountLabel() const { return m_pMatchAwardCountLabel; }
    MyButton* GetLeagueAwardButton() const { return m_pLeagueAwardButton; }
    MyButton* GetMatchAwardButton() const { return m_pMatchAwardButton; }
    MyButton* GetOwnerButton() const { return m_pOwnerButton; }
    MyButton* GetDeputyButton() const { return m_pDeputyButton; }

private:
    // Runs one act on its input: a notice, or the question whose "是"
    // calls confirmed; the id asked about goes to target.
    template <class Act>
    void RunAct(MyInput* input, Act act, int& target, const char* question,
                void (AllianceMgrPanel::*confirmed)(engine::Ref*));

    MyInput* m_pOwnerInput = nullptr;
    MyInput* m_pDeputyInput = nullptr;
    MyInput* m_pLeagueAwardInput = nullptr;
    MyInput* m_pMatchAwardInput = nullptr;
    MyLabelTTF* m_pLeagueAwardCountLabel = nullptr;
    MyLabelTTF* m_pMatchAwardCountLabel = nullptr;
    MyButton* m_pLeagueAwardButton = nullptr;
    MyButton* m_pMatchAwardButton = nullptr;
    MyButton* m_pOwnerButton = nullptr;
    MyButton* m_pDeputyButton = nullptr;
    int m_iNewOwnerId = 0;
    int m_iNewDeputyId = 0;
    int m_iLeagueAwardTarget = 0;
    int m_iMatchAwardTarget = 0;
};
