#pragma once
// MuseumPanel: the train museum "火车博物馆" with two tabs: "博物馆" lists
// the halls (each opens its stands), "成就" the achievement rooms (each
// opens its achievement hall). Opens on "成就". Made on each opening,
// removed when closed.
#include "data/TopListData.h"
#include "zel/control/FlyPanel.h"
#include "zel/control/PageItems.h"
#include "zel/control/ICellCreator.h"

class MyPageList;
class PageBar;
class TabGroup;

class MuseumPanel : public FlyPanel, public ICellCreator {
public:
    enum { kModeHalls = 0, kModeRooms = 1 };
    static MuseumPanel* create() { return engine::createObject<MuseumPanel>(); }
    MuseumPanel() = default;
    ~MuseumPanel() override;
    bool init() override;
    void onEnter() override;
    ICellRenderer* Create() override;

    void OnShow();
    void OnHide();
    // The tab of the mode with its rows made again.
    void ReFresh();

    void OnTab(int index);
    void OnClickRule(engine::Ref* sender);
    void OnClickAddition(engine::Ref* sender);
    void OnClickClose(engine::Ref* sender);

    int GetTabMode() const { return m_iTabMode; }
    MyPageList* GetList(int mode) const { return m_aList[mode]; }
    TabGroup* GetTabs() const { return m_pTabs; }
    PageBar* GetPageBar() const { return m_pBar; }

private:
    void Build();

    bool m_bBuilt = false;
    int m_iTabMode = kModeRooms;
    MyPageList* m_aList[2] = {};
    engine::Node* m_aContent[2] = {};
    PageItems<TopListData> m_aItems[2];
    TabGroup* m_pTabs = nullptr;
    PageBar* m_pBar = nullptr;
};
