/*
 * Declares a window that acts both as a layer and as the cell creator of its ranking list. Its
 * children are built once, on entering or on the first refresh, so the pointers below are null
 * until then. The selected tab steers what Fresh draws and which list the arrows page through.
 */
#pragma once
// FightGroupTopListPanel: the fight teams' public window ("战队排行"): the
// ranking of all teams, the hall of fame of past season winners, the
// honour shop and the creation of a new team.
#include <string>

#include "scene/Layer.h"
#include "zel/control/ICellCreator.h"

class FightGroupShopListUI;
class FightGroupWinListCellCreator;
class MyButton;
class MyInput;
class MyPageList;
class PropPopup;
class TabGroup;
struct StaticTrainBean;

class FightGroupTopListPanel : public engine::Layer, public ICellCreator {
public:
    // The values are also the indices of the tabs in the tab group, so a new tab has to be added
    // in the same place in Build.
    enum Tab { kRanking = 0, kFame = 1, kShop = 2 };

    static FightGroupTopListPanel* create();
    FightGroupTopListPanel();
    ~FightGroupTopListPanel() override;
    bool init() override;
    void onEnter() override;
    ICellRenderer* Create() override;

    // Both pages back to 1 (the kept pages dropped), then the ranking.
    void OnShow();
    // Redraws the selected tab from the model, requesting page 1 if a list has no data;
    // keepShopPage matters only on the shop tab.
    void Fresh(bool keepShopPage);
    void FlashLayer();
    void FreshShop(bool keepPage);
    // x and y are relative to the centre of the shop's grid.
    void ShowTrainPropInfo(StaticTrainBean* train, float x, float y, bool isPart);
    void HideTrainPropInfo();

    void OnChgTopList(engine::Ref* sender);
    void OnChgWinList(engine::Ref* sender);
    void OnChgShop(engine::Ref* sender);
    void OnClickCreate(engine::Ref* sender);
    void DoCreate(engine::Ref* sender);
    void OnClickAward(engine::Ref* sender);
    void OnClickRule(engine::Ref* sender);
    void OnClickLeftBtn(engine::Ref* sender);
    void OnClickRightBtn(engine::Ref* sender);
    void OnClickClose(engine::Ref* sender);

    int GetSelectedTab() const { return selectedTab; }
    TabGroup* GetTabs() const { return m_pTabs; }
    MyPageList* GetRankList() const { return rankList; }
    MyPageList* GetFameList() const { return fameList; }
    MyButton* GetLeftArrow() const { return leftArrow; }
    MyButton* GetRightArrow() const { return rightArrow; }
    MyButton* GetCreateButton() const { return createButton; }
    MyInput* GetNameInput() const { return nameInput; }
    FightGroupShopListUI* GetShopList() const { return shopList; }
    PropPopup* GetPropPopup() const { return propPopup; }

private:
    void Build();
    void OnTab(int index);
    void SetNameInput(MyInput* input);

    int selectedTab = kRanking;
    // Null until Build has run.
    TabGroup* m_pTabs = nullptr;
    engine::Node* listLayer = nullptr;
    engine::Node* shopLayer = nullptr;
    MyPageList* rankList = nullptr;
    MyPageList* fameList = nullptr;
    MyButton* leftArrow = nullptr;
    MyButton* rightArrow = nullptr;
    MyButton* createButton = nullptr;
    FightGroupShopListUI* shopList = nullptr;
    PropPopup* propPopup = nullptr;
    // Retained through SetNameInput, never assigned directly, or the reference count would go
    // wrong.
    MyInput* nameInput = nullptr;
    // Owned: made in the constructor and deleted in the destructor.
    FightGroupWinListCellCreator* winListCreator = nullptr;
};
