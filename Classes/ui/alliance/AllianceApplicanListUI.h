#pragma once
// AllianceApplicanListUI: the pending join applications, server page by
// server page, with "全部拒绝" to refuse them all automatically. Opened by
// the reply to the applicant page, 20 above the alliance window, and
// removed when closed.
#include "zel/control/FlyPanel.h"
#include "zel/control/ICellCreator.h"

class MyButton;
class MyLabelTTF;
class MyPageList;
class PageBar;

class AllianceApplicanListUI : public FlyPanel, public ICellCreator {
public:
    static AllianceApplicanListUI* create();
    AllianceApplicanListUI() = default;
    ~AllianceApplicanListUI() override;

    bool init() override;
    void update(float dt) override { (void)dt; }
    void onEnter() override;
    ICellRenderer* Create() override;

    void OnShow();
    void OnHide();
    void RefreshData();
    void RrefreshArrowBtnStatus();

    void OnClickClose(engine::Ref* sender);
    void OnClickArrowLeft(engine::Ref* sender);
    void OnClickArrowRight(engine::Ref* sender);
    void OnClickRefuseAll(engine::Ref* sender);
    void ConfirmedRefuseAll(engine::Ref* sender);

    MyPageList* GetList() const { return m_pList; }
    MyLabelTTF* GetPageLabel() const;
    MyButton* GetArrowLeft() const;
    MyButton* GetArrowRight() const;

private:
    MyPageList* m_pList = nullptr;
    PageBar* m_pBar = nullptr;
};
