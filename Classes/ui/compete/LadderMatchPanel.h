/*
 * The panel acts as the cell factory of its own list: it hands itself to the list as ICellCreator,
 * and it owns the row data that the list shows.
 */
#pragma once
// LadderMatchPanel: this week's ladder log ("本轮赛况"), three rounds a page.
#include "ui/compete/LadderMatchCellRenderer.h"
#include "zel/control/FlyPanel.h"
#include "zel/control/ICellCreator.h"
#include "zel/control/PageItems.h"

class MyLabelTTF;
class MyPageList;
class PageBar;

class LadderMatchPanel : public FlyPanel, public ICellCreator {
public:
    static LadderMatchPanel* create();
    LadderMatchPanel() = default;
    ~LadderMatchPanel() override;
    bool init() override;
    void onEnter() override;
    // Called by the list when it needs a cell; the cell gets its content separately, from the rows
    // in m_rows.
    ICellRenderer* Create() override { return LadderMatchCellRenderer::create(); }

    void OnShow();
    void OnHide();
    void Refresh();
    void RefreshListPage();
    void OnClickClose(engine::Ref* sender);
    void OnClickRule(engine::Ref* sender);

    MyPageList* GetList() const { return m_pList; }
    PageBar* GetPageBar() const { return m_pBar; }
    MyLabelTTF* GetRoundScoreLabel() const { return roundScoreLabel; }

private:
    void Build();

    MyLabelTTF* roundDatesLabel = nullptr;
    MyLabelTTF* roundScoreLabel = nullptr;
    MyLabelTTF* promotionScoreLabel = nullptr;
    MyPageList* m_pList = nullptr;
    PageBar* m_pBar = nullptr;
    // Owns the rows behind the list, so they have to be cleared from m_pList before this member
    // goes.
    PageItems<LadderLogRow_t> m_rows;
};
