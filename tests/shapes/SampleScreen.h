#pragma once
// A sample screen made only of the shared shapes: a fly-in list screen in
// the screen frame with two tabs (trains, parts), each with its own list of
// 2 x 2 cards under one page bar, a search field, the properties pop-up, a
// rule pop-up, a settings pop-up, and two confirm-then-send buttons (a
// garage bought after "是"; a train stored behind the lock code).
#include <memory>
#include <string>
#include <vector>

#include "ui/common/FlyListPanel.h"
#include "zel/control/ICellCreator.h"
#include "zel/control/ICellRenderer.h"
#include "zel/control/PageItems.h"

class MyMenu;
class MyPageList;
class PageBar;
class PropPopup;
class RulePopup;
class SearchBox;
class SettingsPopup;
class TabGroup;

namespace shapestest {

// One card's data, built without nodes.
struct SampleRow {
    int id = 0;
    std::string name;
    int trainType = 10;
    int group = 1;
    bool part = false;
    int counts[4] = {0, 0, 0, 0};
};

// The list builder: trains (first tab) or parts, kept by the search and
// the settings' "一级车队以上" filter.
std::vector<std::unique_ptr<SampleRow>> BuildSampleRows(int tab, const SearchBox* search, bool aboveGroupOne);

class SampleScreen;

class SampleCell : public ICellRenderer {
public:
    static SampleCell* create(SampleScreen* screen);
    using ICellRenderer::init;
    bool init(SampleScreen* screen);
    void SetData(int index, void* item) override;
    void OnClickThis(engine::Ref* sender);
    void OnClickStore(engine::Ref* sender);
    void DoStore(engine::Ref* box);

private:
    SampleScreen* m_pScreen = nullptr;
    SampleRow* m_pRow = nullptr;
};

class SampleScreen : public FlyListPanel, public ICellCreator {
public:
    static SampleScreen* create() { return engine::createObject<SampleScreen>(); }
    bool init() override;
    ICellRenderer* Create() override { return SampleCell::create(this); }

    void OnShow();
    void OnHide();
    void Refresh() override;
    void FreeCells() override;

    void OnTab(int tab);
    void OnSearch();
    void OnClickClose(engine::Ref* sender);
    void OnClickRule(engine::Ref* sender);
    void OnCloseRule(engine::Ref* sender);
    void OnClickSetting(engine::Ref* sender);
    void OnSettingChanged(int row);
    void OnCloseSetting(engine::Ref* sender);
    void OnClickBuyGarage(engine::Ref* sender);
    void DoBuyGarage(engine::Ref* box);
    // A card's tap: its train type's properties beside it.
    void ShowTrainPropInfo(int trainType, float x, float y, bool isPart);

    MyPageList* GetList(int tab) const { return m_pList[tab]; }
    PageBar* GetBar() const { return m_pBar; }
    TabGroup* GetTabs() const { return m_pTabs; }
    SearchBox* GetSearch() const { return m_pSearch; }
    PropPopup* GetProp() const { return m_pProp; }
    RulePopup* GetRule() const { return m_pRule; }
    SettingsPopup* GetSetting() const { return m_pSetting; }

private:
    MyMenu* m_pMenu = nullptr;
    MyPageList* m_pList[2] = {nullptr, nullptr};
    PageItems<SampleRow> m_rows[2];
    PageBar* m_pBar = nullptr;
    TabGroup* m_pTabs = nullptr;
    SearchBox* m_pSearch = nullptr;
    PropPopup* m_pProp = nullptr;
    RulePopup* m_pRule = nullptr;
    SettingsPopup* m_pSetting = nullptr;
};

}  // namespace shapestest
