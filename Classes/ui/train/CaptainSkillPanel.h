#pragma once
// CaptainSkillPanel: one driver's pop-up "司机技能": portrait, class, name
// with renaming, the dream train and the action that sets it, the skills
// with their re-roll and upgrade, and buying a further skill slot. Made on
// opening over the screen it came from, removed on closing.
#include <string>

#include "scene/Layer.h"
#include "zel/control/ICellCreator.h"
#include "zel/control/PageItems.h"

class CaptainData;
class MyButton;
class MyInput;
class MyLabelTTF;
class MyPageList;
class SkillData;
namespace engine {
class Sprite;
}

class CaptainSkillPanel : public engine::Layer, public ICellCreator {
public:
    // The price of the dream train in crystals.
    static const int kDreamCrystals = 1000;

    static CaptainSkillPanel* create();
    CaptainSkillPanel() = default;
    ~CaptainSkillPanel() override;
    bool init() override;
    void onEnter() override;
    ICellRenderer* Create() override;

    void SetCaptainID(int id);
    int GetGapTainID() const { return m_iCaptainId; }
    void Refresh();

    void OnClickClose(engine::Ref* sender);
    void OnClickCaptainRename(engine::Ref* sender);
    void DoCaptainRename(engine::Ref* sender);
    void OnClickTrainDream(engine::Ref* sender);
    void doTrainDream(engine::Ref* sender);
    void OnClickAddSkillSlot(engine::Ref* sender);
    void doAddSkillSlot(engine::Ref* sender);
    void OnPrePage(engine::Ref* sender);
    void OnNextPage(engine::Ref* sender);

    // The price of the next skill slot in points; -1 when the driver or the
    // slot row is missing.
    static int AddSlotPrice(CaptainData* captain);

    MyPageList* GetSkillList() const { return m_pSkillList; }
    MyButton* GetDreamButton() const { return m_pDream; }
    MyButton* GetAddSlotButton() const { return m_pAddSlot; }
    MyLabelTTF* GetNameLabel() const { return m_pName; }
    MyLabelTTF* GetClassLabel() const { return m_pClass; }
    MyLabelTTF* GetDreamLabel() const { return m_pDreamName; }
    MyInput* GetRenameInput() const { return m_pRenameInput; }

private:
    CaptainData* Captain() const;

    short m_iCaptainId = 0;
    short m_iShownLooks = -1;
    MyPageList* m_pSkillList = nullptr;
    PageItems<SkillData> m_skills;
    MyInput* m_pRenameInput = nullptr;  // kept past its box
    engine::Node* m_pPortrait = nullptr;
    MyLabelTTF* m_pClass = nullptr;
    MyLabelTTF* m_pName = nullptr;
    MyLabelTTF* m_pDreamName = nullptr;
    MyButton* m_pDream = nullptr;
    MyButton* m_pAddSlot = nullptr;
    MyButton* m_pPre = nullptr;
    MyButton* m_pNext = nullptr;
};
