#pragma once
// AwardTipsListUI: the awards just received, one batch (all awards of one
// award source) at a time, four to a page under the source's name. The
// elements shown belong to the player's award data, which moves to the
// next batch only when this list closes.
#include <string>

#include "zel/control/FlyPanel.h"
#include "zel/control/ICellCreator.h"

class MyButton;
class MyLabelTTF;
class MyPageList;
class PageBar;

class AwardTipsListUI : public FlyPanel, public ICellCreator {
public:
    static AwardTipsListUI* create();
    AwardTipsListUI() = default;
    ~AwardTipsListUI() override;
    bool init() override;
    void onEnter() override;

    // Takes the shown batch, then flies in from the left when hidden.
    void OnShow();
    // Flies out to the right.
    void OnHide();
    // Flies in from the right / out to the left, for a screen that covers
    // the list and gives it back.
    void OnShowBack();
    void OnHideBack();
    // Title and list from the award data's shown batch, page 1.
    void RefreshList();
    void RefreshListPage();
    // The arrows: page the list, refresh the page label, click.
    void OnPrePage(engine::Ref* sender);
    void OnNextPage(engine::Ref* sender);

    void OnClickClose(engine::Ref* sender);
    ICellRenderer* Create() override;

    const std::string& GetShownSource() const { return m_sSource; }
    int GetShownLineCount() const { return m_iLines; }
    MyPageList* GetList() const { return m_pList; }
    MyLabelTTF* GetTitleLabel() const { return m_pTitle; }
    PageBar* GetPageBar() const { return m_pBar; }
    MyButton* GetCloseButton() const { return m_pClose; }

private:
    void Build();

    MyPageList* m_pList = nullptr;
    MyLabelTTF* m_pTitle = nullptr;
    MyButton* m_pClose = nullptr;
    PageBar* m_pBar = nullptr;
    std::string m_sSource;
    int m_iLines = 0;
};
