#pragma once
// MuseumTrainPanel: one museum hall: five star tabs, each with its paged
// stands (2 x 2 cards), the hall's award pictures and its settings. Which
// stand may be opened and which one takes trains follow from the player's
// latest stand in the hall. Made on each hall entry, removed when closed.
#include <vector>

#include "zel/control/FlyPanel.h"
#include "zel/control/ICellCreator.h"

class MyPageList;
class PageBar;
class ScreenFrame;
class TabGroup;
struct StaticMuseumClientBean;
struct StaticMuseumTraintBean;

class MuseumTrainPanel : public FlyPanel, public ICellCreator {
public:
    static constexpr int kStars = 5;
    static MuseumTrainPanel* create() { return engine::createObject<MuseumTrainPanel>(); }
    MuseumTrainPanel() = default;
    ~MuseumTrainPanel() override = default;
    bool init() override;
    void onEnter() override;
    ICellRenderer* Create() override;

    // Enters the hall on "1星"; nothing while shown.
    void OnShow(StaticMuseumClientBean* hall);
    void OnHide();
    // The open star's stands from the player's progress; back on page 1
    // when asked, else on the page shown.
    void ReFresh(bool resetPage);

    // The stands of the open star as they would be listed.
    std::vector<StaticMuseumTraintBean*> Stands() const;

    void OnStarTab(int index);
    void OnClickAward(engine::Ref* sender);
    void OnClickSet(engine::Ref* sender);
    void OnClickClose(engine::Ref* sender);

    StaticMuseumClientBean* GetEnterType() const { return m_pEnterType; }
    int GetCanOpenMsoid() const { return m_iCanOpenMsoid; }
    int GetCurMsoid() const { return m_iCurMsoid; }
    bool GetIsCollected() const { return m_bCollected; }
    void SetIsCollected(bool on) { m_bCollected = on; }
    int GetStar() const { return m_iStar; }
    MyPageList* GetCurList() const { return m_pCurList; }
    PageBar* GetPageBar() const { return m_pBar; }
    TabGroup* GetTabs() const { return m_pTabs; }

private:
    void Build();

    bool m_bBuilt = false;
    StaticMuseumClientBean* m_pEnterType = nullptr;
    int m_iStar = 1;
    int m_iCurMsoid = -1;
    int m_iCanOpenMsoid = -1;
    bool m_bCollected = false;
    MyPageList* m_aList[kStars] = {};
    MyPageList* m_pCurList = nullptr;
    PageBar* m_pBar = nullptr;
    TabGroup* m_pTabs = nullptr;
    ScreenFrame* m_pFrame = nullptr;
};
