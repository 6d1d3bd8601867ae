/*
 * Declares a layer that is also the cell factory of its own list, so the list must not outlive it.
 */
#pragma once
// AllianceMemberListUI: the alliance window's members tab, a plain layer
// paging the members server page by server page.
#include "scene/Layer.h"
#include "zel/control/ICellCreator.h"

class MyButton;
class MyLabelTTF;
class MyPageList;
class PageBar;

class AllianceMemberListUI : public engine::Layer, public ICellCreator {
public:
    static AllianceMemberListUI* create();
    AllianceMemberListUI() = default;
    ~AllianceMemberListUI() override;

    void update(float dt) override { (void)dt; }
    void onEnter() override;
    ICellRenderer* Create() override;

    // Needs the list that onEnter builds; returns early without it or without a player.
    void RefreshData();
    void RrefreshArrowBtnStatus();
    void OnClickArrowLeft(engine::Ref* sender);
    void OnClickArrowRight(engine::Ref* sender);

    MyPageList* GetList() const { return m_pList; }
    MyLabelTTF* GetPageLabel() const;
    MyButton* GetArrowLeft() const;
    MyButton* GetArrowRight() const;

private:
    // Both controls are held as plain pointers: the node tree keeps them alive as children, and
    // they are null until the first onEnter.
    MyPageList* m_pList = nullptr;
    PageBar* m_pBar = nullptr;
};
