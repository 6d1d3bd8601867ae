#pragma once
// TaviOrderListUI: "账单查询", the player's latest payment orders for gems
// with their delivery state, nine rows newest first, no paging. The UI root
// shows and hides it without the fly animation.
#include "zel/control/FlyPanel.h"
#include "zel/control/ICellCreator.h"

class MyPageList;

class TaviOrderListUI : public FlyPanel, public ICellCreator {
public:
    static TaviOrderListUI* create();
    TaviOrderListUI() = default;
    ~TaviOrderListUI() override = default;

    bool init() override;
    void onEnter() override;
    void update(float dt) override { (void)dt; }
    ICellRenderer* Create() override;

    // The held orders, newest first, back on the first page.
    void Refresh();
    void OnShow();
    void OnHide();
    void FlyOutEndHandler(engine::Node* node) override;
    void OnClickClose(engine::Ref* sender);

    MyPageList* GetList() const { return m_pList; }

private:
    void Build();
    MyPageList* m_pList = nullptr;
};
