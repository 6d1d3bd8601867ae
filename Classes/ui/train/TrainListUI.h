#pragma once
// TrainListUI: the train garage list "火车车库". Two garages (the normal
// one and the idle-run one), each a 3 x 2 page list of train cards and
// placeholders; search, the filter pop-up, buying garage slots, the one-key
// overload and the start of every idle-run train at once.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ui/common/FlyListPanel.h"
#include "util/FuncDefine.h"
#include "zel/control/CellData.h"
#include "zel/control/ICellCreator.h"

class GamePlayer;
class MyButton;
class MyLabelTTF;
class MyMenu;
class MyPageList;
class PageBar;
class ScreenFrame;
class SearchBox;
class TabGroup;
class TrainData;
class WayPointData;

// The kinds of list items (ICellData::GetFlag).
enum TrainListFlag {
    TrainListFlag_Normal = 0,
    TrainListFlag_EmptySlot = 1,
    TrainListFlag_ForSale = 2,
    TrainListFlag_Idle = 3,
    TrainListFlag_Blank = 4,
};

// What a refresh lists: the open type, the selected garage, the three
// filters, the garage capacity and the search (null: everything passes).
struct TrainListQuery_t {
    int openType = TrainListOpenType_Unknow;
    bool normalGarage = true;
    bool stay = true;
    bool running = true;
    bool powerOrder = false;
    int capacity = 0;
    const SearchBox* search = nullptr;
};

class TrainListUI : public FlyListPanel, public ICellCreator {
public:
    static TrainListUI* create() { return engine::createObject<TrainListUI>(); }
    TrainListUI();
    ~TrainListUI() override;
    bool init() override;
    void onEnter() override;
    void update(float) override {}
    void FlyOutEndHandler(engine::Node* node) override;
    ICellRenderer* Create() override;

    void OnShow();
    void OnHide();
    void setOpenType(int type);
    int getOpenType() const { return openType; }
    void RefreshList();
    void RefreshListPage();

    // The items of the shown garage, in list order, each train's flag
    // written (no nodes: the search is read, nothing is shown).
    static std::vector<void*> ListItems(const std::vector<TrainData*>& trains, const TrainListQuery_t& query,
                                        CellData* emptySlot, CellData* forSale);
    // "无路线" or "路线%d：%s<-->%s" of a stopped idle-run train.
    static std::string IdleRouteText(TrainData* train, std::map<int, WayPointData>* routes);
    // The bag ids "一键发车" starts, in array order.
    static std::vector<int> StartAllIds(GamePlayer* player);
    // "拥有%d辆机车".
    static std::string CountText(int trains);

    // Buttons and cells.
    void OnClickClose(engine::Ref* sender);
    void OnTab(int tab);
    void OnSearch();
    void OnClickSetup(engine::Ref* sender);
    void OnClickBuyGarage(engine::Ref* sender);
    void DoBuyGarage(engine::Ref* box);
    void OnClickChaoZaiAll(engine::Ref* sender);
    void DoChaoZaiAll(engine::Ref* box);
    void OnClickStartAll(engine::Ref* sender);
    void DoStartAll(engine::Ref* box);
    void OnClickBuyIdle(engine::Ref* sender);
    void OnPageTurned();

    MyPageList* GetNormalList() const { return normalList; }
    MyPageList* GetIdleList() const { return idleList; }
    MyPageList* GetShownList() const;
    TabGroup* GetTabs() const { return m_pTabs; }
    SearchBox* GetSearch() const { return searchInput; }
    PageBar* GetBar() const { return m_pBar; }
    ScreenFrame* GetFrame() const { return m_pFrame; }
    MyLabelTTF* GetCountLabel() const { return countLabel; }
    bool IsSearchActive() const;
    engine::Node* GetNormalNode() const { return normalNode; }
    engine::Node* GetIdleNode() const { return idleNode; }
    MyButton* GetBuyGarageButton() const { return buyGarageButton; }
    MyButton* GetSetupButton() const { return setupButton; }

private:
    void Build();

    engine::Node* background = nullptr;
    ScreenFrame* m_pFrame = nullptr;
    MyLabelTTF* countLabel = nullptr;
    PageBar* m_pBar = nullptr;
    MyPageList* normalList = nullptr;
    MyPageList* idleList = nullptr;
    TabGroup* m_pTabs = nullptr;
    CellData* emptySlotItem = nullptr;
    CellData* garageForSaleItem = nullptr;
    engine::Node* normalNode = nullptr;
    engine::Node* idleNode = nullptr;
    MyButton* buyGarageButton = nullptr;
    MyButton* setupButton = nullptr;
    MyMenu* m_pTopMenu = nullptr;
    SearchBox* searchInput = nullptr;
    int openType = TrainListOpenType_Unknow;
    bool normalListFilled = false;
    bool idleListFilled = false;
};
