#pragma once
// AllianceListUI: the alliances of the server page by page for a player
// without one: search by name, apply or withdraw on each card, create an
// alliance, see the prizes. Made on first use and removed when closed.
#include "ui/common/FlyListPanel.h"
#include "zel/control/ICellCreator.h"

class MyButton;
class MyInput;
class MyLabelTTF;
class MyPageList;
class PageBar;

class AllianceListUI : public FlyListPanel, public ICellCreator {
public:
    static AllianceListUI* create();
    AllianceListUI() = default;
    ~AllianceListUI() override;

    bool init() override;
    void update(float dt) override { (void)dt; }
    void onEnter() override;
    ICellRenderer* Create() override;

    // The held page and an empty search text, then the fly-in.
    void OnShow();
    void OnHide() { FlyHide(); }
    void Refresh() override { RefreshData(); }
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
    PageBar* GetPageBar() const { return m_pBar; }
    MyLabelTTF* GetPageLabel() const;
    MyButton* GetArrowLeft() const;
    MyButton* GetArrowRight() const;

private:
    MyPageList* m_pList = nullptr;
    PageBar* m_pBar = nullptr;
    MyButton* m_pCreateButton = nullptr;
    MyButton* m_pRewardButton = nullptr;
    MyInput* m_pNameInput = nullptr;
};
