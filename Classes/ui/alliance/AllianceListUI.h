#pragma once
// AllianceListUI: the alliances of the server page by page for a player
// without one: search by name, apply or withdraw on each card, create an
// alliance, see the prizes. Made on first use and removed when closed.
#include "zel/control/FlyPanel.h"
#include "zel/control/ICellCreator.h"

class MyButton;
class MyInput;
class MyLabelTTF;
class MyPageList;

class AllianceListUI : public FlyPanel, public ICellCreator {
public:
    static AllianceListUI* create();
    AllianceListUI() = default;
    ~AllianceListUI() override;

    bool init() override;
    void update(float dt) override { (void)dt; }
    void onEnter() override;
    ICellRenderer* Create() override;

    void OnShow();
    void OnHide();
    void RefreshData();
    void RrefreshArrowBtnStatus();

    void OnClickClose(engine::Ref* sender);
    void OnClickFindAlliance(engine::Ref* sender);
    void OnClickCreate(engine::Ref* sender);
    void OnClickReward(engine::Ref* sender);
    void OnClickArrowLeft(engine::Ref* sender);
    void OnClickArrowRight(engine::Ref* sender);

    MyPageList* GetList() const { return m_pList; }
    MyInput* GetNameInput() const { return m_pNameInput; }
    MyLabelTTF* GetPageLabel() const { return m_pPageLabel; }
    MyButton* GetArrowLeft() const { return m_pArrowLeft; }
    MyButton* GetArrowRight() const { return m_pArrowRight; }

private:
    MyPageList* m_pList = nullptr;
    MyLabelTTF* m_pPageLabel = nullptr;
    MyButton* m_pCreateButton = nullptr;
    MyButton* m_pRewardButton = nullptr;
    MyButton* m_pArrowLeft = nullptr;
    MyButton* m_pArrowRight = nullptr;
    MyInput* m_pNameInput = nullptr;
};
