#pragma once
// AchieveTrainPanel: the achievement hall "成就馆": the train types of one
// achievement room with their stars (own mode, with search and a filter
// for followed types), or a friend's achievements (friend mode), 2 x 2
// cards a page.
#include <memory>
#include <vector>

#include "ui/common/TabToggle.h"
#include "zel/control/FlyPanel.h"
#include "zel/control/ICellCreator.h"

class MyButton;
class MyPageList;
class PageBar;
class SearchBox;
class TopListData;
struct StaticAchieveBean;

class AchieveTrainPanel : public FlyPanel, public ICellCreator {
public:
    static AchieveTrainPanel* create();
    AchieveTrainPanel() = default;
    ~AchieveTrainPanel() override;
    bool init() override;
    void onEnter() override;

    // Flies in showing the train types of the room (own) or the friend's
    // achievements.
    void OnShow(unsigned char room, bool own);
    void OnHide();
    // Rebuilds the cards; resetPage goes back to page 1.
    void refresh(bool resetPage);

    void OnClickFind();
    void OnChgShowAttention(engine::Ref* sender);
    void OnClickClose(engine::Ref* sender);
    ICellRenderer* Create() override;

    int GetRoom() const { return m_iRoom; }
    bool IsOwn() const { return m_bOwn; }
    int GetRefreshCount() const { return m_iRefresh; }
    MyPageList* GetList() const { return m_pList; }
    PageBar* GetPageBar() const { return m_pBar; }
    SearchBox* GetSearch() const { return m_pSearch; }
    TabToggle& GetShowFollowed() { return m_showFollowed; }
    engine::Node* GetOwnControls() const { return m_pOwnControls; }
    // The train types of the cards now listed, in order.
    std::vector<int> GetListedTypes() const;

private:
    void Build();

    int m_iRoom = 0;
    bool m_bOwn = true;
    int m_iCardFlag = 0;
    std::vector<StaticAchieveBean*> m_vRoomRows;
    std::vector<std::unique_ptr<TopListData>> m_vItems;
    bool m_bListFilledOnce = false;
    MyPageList* m_pList = nullptr;
    PageBar* m_pBar = nullptr;
    engine::Node* m_pOwnControls = nullptr;
    SearchBox* m_pSearch = nullptr;
    TabToggle m_showFollowed;
    int m_iRefresh = 0;
};
