#pragma once
// CaptainRandomSkillPanel: the re-roll "洗技能" of one skill slot: "切换"
// steps through the skills the driver lacks, "确认" replaces the slot's
// skill with the one shown, at level 1. Made for each opening.
#include <vector>

#include "scene/Layer.h"

class MyButton;
class MyLabelTTF;
class SkillData;

class CaptainRandomSkillPanel : public engine::Layer {
public:
    static CaptainRandomSkillPanel* create();
    // The skills of the static table a driver with these skill ids lacks,
    // in ascending key order.
    static std::vector<int> Candidates(const std::vector<int>& held);

    CaptainRandomSkillPanel() = default;
    ~CaptainRandomSkillPanel() override;
    bool init() override;
    void onEnter() override;

    void FreshData(int slotIndex, SkillData* skill);
    void onClickFreshSkill(engine::Ref* sender);
    void onClickSureSkill(engine::Ref* sender);
    void DoSureSkill(engine::Ref* sender);
    void onClickClose(engine::Ref* sender);

    const std::vector<int>& GetCandidates() const { return m_vCandidates; }
    int GetChosenSkillId() const { return m_iChosen; }
    int GetPrice() const { return m_iPrice; }
    MyLabelTTF* GetCandidateLabel() const { return m_pCandidate; }
    MyLabelTTF* GetPriceLabel() const { return m_pPrice; }

private:
    void Build();
    void ReleaseSkills();

    SkillData* m_pSkill = nullptr;
    int m_iSlot = 0;
    int m_iCaptainId = -1;
    std::vector<SkillData*> m_vDriverSkills;  // retained copies of the driver's list
    std::vector<int> m_vCandidates;
    int m_iCandidate = -1;
    int m_iChosen = -1;
    int m_iPrice = 0;
    MyLabelTTF* m_pSlot = nullptr;
    MyLabelTTF* m_pCandidate = nullptr;
    MyLabelTTF* m_pPrice = nullptr;
};
