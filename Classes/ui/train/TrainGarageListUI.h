#pragma once
// TrainGarageListUI: the warehouse "仓  库". Three tabs over three paged
// lists of 268 x 147 cards: the parts held, the trains taken out of
// service (the first tab) and the train materials. Parts and materials are
// sold, stored trains are put back into service or turned into materials,
// materials are built into trains, and "组装" opens the assembly workshop.
// The driver depot opens it in compose or strengthen mode to pick a deputy:
// then only stored trains of the main train's type and group show, and a
// tap on a card picks it. Made at start by the UI root and kept.
#include <memory>

#include "data/TopListData.h"
#include "ui/common/FlyListPanel.h"
#include "zel/control/ICellCreator.h"
#include "zel/control/PageItems.h"

class MyButton;
class MyLabelTTF;
class MyPageList;
class PageBar;
class PropPopup;
class SearchBox;
class TabGroup;
class TrainData;
struct StaticTrainBean;

class TrainGarageListUI : public FlyListPanel, public ICellCreator {
public:
    enum Tab { TAB_PART, TAB_TRAIN, TAB_MATERIAL, TAB_COUNT };

    static TrainGarageListUI* create();
    TrainGarageListUI() = default;
    ~TrainGarageListUI() override;

    bool init() override;
    void onEnter() override;
    ICellRenderer* Create() override;

    // The search off, the fly-in, the stored trains.
    void OnShow();
    // Back to normal use, then the fly-out.
    void OnHide();
    // Rebuilds the current tab's list; keepPage keeps the current page.
    void Fresh(bool keepPage);
    void Refresh() override { Fresh(true); }
    void FreeCells() override;
    void RefreshListPage();

    // Compose or strengthen mode (or normal use): the stored trains again.
    void setOpenType(int type);
    int getOpenType() const { return m_iOpenType; }
    bool IsPickMode() const;
    // The train type a deputy must have.
    void SetTrainTypeID(int type) { m_iFilterTrainTypeId = type; }
    int GetFilterTrainTypeID() const { return m_iFilterTrainTypeId; }

    // The properties pop-up beside the card at (x, y) of the list centre.
    void ShowTrainPropInfo(TrainData* train, float x, float y, bool assemblable, int trainType);

    // The re-enable price of a stored train and of a material (-1: unknown).
    static int EnablePrice(int trainType, int group, int carriage, bool halfPrice);
    static int EnableMaterialPrice(int trainType, bool halfPrice);
    // The materials a stored train turns into.
    static int MaterialCount(int group, int carriage);

    void OnClickClose(engine::Ref* sender);
    void OnClickFind();
    // The touch handler of every menu of the warehouse: hides the properties.
    void OnClickMenu(engine::Ref* menu);
    void OnCompose(engine::Ref* sender);
    void OnClickAllTrainToMaterial(engine::Ref* sender);
    void DoAllTrainToMaterial0(engine::Ref* sender);
    void DoAllTrainToMaterial1(engine::Ref* sender);
    void OnTab(int tab);
    void OnTabAgain(int tab);
    // The three tab handlers: "封存车", "零件", "材料".
    void OnTopItemTrain();
    void OnTopItemPart();
    void OnTopItemMaterial();

    int GetTab() const { return m_iTab; }
    MyPageList* GetList(int tab) const { return tab >= 0 && tab < TAB_COUNT ? m_aList[tab] : nullptr; }
    MyPageList* GetCurList() const { return GetList(m_iTab); }
    TabGroup* GetTabs() const { return m_pTabs; }
    PageBar* GetPageBar() const { return m_pBar; }
    SearchBox* GetSearch() const { return m_pSearch; }
    PropPopup* GetPropPopup() const { return m_pProp; }
    MyLabelTTF* GetWarning() const { return m_pWarning; }

private:
    void ShowTab(int tab);
    // The current tab's group alone, its list under the arrows, the search off.
    void ResetData();
    bool Keeps(const StaticTrainBean* row) const;
    // The items of each tab (a pick of a deputy train starts at page 1).
    std::vector<std::unique_ptr<TopListData>> freshTrain(bool& keepPage);
    std::vector<std::unique_ptr<TopListData>> freshPart();
    std::vector<std::unique_ptr<TopListData>> freshMaterial();

    MyPageList* m_aList[TAB_COUNT] = {};
    engine::Node* m_aGroup[TAB_COUNT] = {};
    PageItems<TopListData> m_aItems[TAB_COUNT];
    int m_iTab = TAB_TRAIN;
    int m_iOpenType = 0;
    int m_iFilterTrainTypeId = -1;

    TabGroup* m_pTabs = nullptr;
    PageBar* m_pBar = nullptr;
    SearchBox* m_pSearch = nullptr;
    PropPopup* m_pProp = nullptr;
    MyLabelTTF* m_pWarning = nullptr;
};
