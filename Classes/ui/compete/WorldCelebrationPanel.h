/*
 * Declares a two-tab contest screen that keeps the scores and purchase counts of both contests and
 * shows a goods list for each. Score messages enter through the two score setters, and list cells
 * read the values back through the const getters. Both tabs keep their own round or base score,
 * count map, item vector and list, while the page label and the current list pointer are shared.
 * Being its own cell creator, the panel also makes the renderers for its lists.
 */
#pragma once
// WorldCelebrationPanel: the two long-running contests ("竞赛"), the
// ladder-points contest and the performance contest, each with the shop
// in which its score buys goods. The shop cards read the getters below.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "zel/control/FlyPanel.h"
#include "zel/control/ICellCreator.h"

class CGCeleScoreRes;
class CGWorldCeleNumRes;
class MyButton;
class MyLabelTTF;
class MyPageList;
class PropPopup;
class TabGroup;
class TopListData;
struct StaticTrainBean;

// The start of period 0 (00:00 of 22 May 2018, UTC+8) and one period.
const int64_t WORLD_CELEBRATION_BEGIN_TM = 1526918400000LL;
// Milliseconds, so one period is 30 days: 30 * 86400000. The value is above the 32-bit int range,
// so period arithmetic has to stay in int64_t. Counting from the start above, period 1 begins at
// 1529510400000.
const int64_t WORLD_CELEBRATION_TM = 2592000000LL;

class WorldCelebrationPanel : public FlyPanel, public ICellCreator {
public:
    enum Tab { kWorld = 0, kCele = 1 };

    static WorldCelebrationPanel* create();
    WorldCelebrationPanel() = default;
    ~WorldCelebrationPanel() override;
    bool init() override;
    void onEnter() override;
    ICellRenderer* Create() override;

    void OnShow();
    void OnHide();
    void setWorldCeleScore(CGWorldCeleNumRes* res);
    void setCeleScore(CGCeleScoreRes* res);
    void onBuyWorldCeleGoods(int round, int64_t points, int num, int goodsId);
    void onBuyCeleGoods(int64_t score, int goodsId);

    int getWorldCeleScore() const { return worldCeleScore; }
    int getMyLadderClass() const { return myLadderClass; }
    // Const, so a lookup of a goods id that was never bought cannot add an entry to the count map.
    int getWorldCeleBuyNum(int goodsId) const;
    int64_t getCeleBaseScore() const { return celeBaseScore; }
    int64_t getCeleScore() const { return celeScore; }
    int getCeleBuyNum(int goodsId) const;
    void ShowTrainPropInfo(StaticTrainBean* train, float x, float y, bool isPart);

    void OnChgWorldCele(engine::Ref* sender);
    void OnChgCele(engine::Ref* sender);
    void OnClickRule(engine::Ref* sender);
    void OnClickClose(engine::Ref* sender);
    void OnClickPerPage(engine::Ref* sender);
    void OnClickNextPage(engine::Ref* sender);

    void FreshLayer();
    void FreshPage();
    void refreshWorldCelebrationShop();
    void refreshCelebrationShop();
    void clearWorldCeleData();
    void clearCeleData();
    // The row is passed untyped, so the flag has to tell a reader of the item which type to cast
    // it back to.
    static TopListData* newTLD(void* row, int flag);
    // "本期时间：%s~%s0点" of a period.
    static std::string PeriodText(int round);

    int GetSelectedTab() const { return selectedTab; }
    TabGroup* GetTabs() const { return m_pTabs; }
    MyPageList* GetWorldList() const { return worldList; }
    MyPageList* GetCeleList() const { return celeList; }
    MyPageList* GetCurrentList() const { return currentList; }
    MyLabelTTF* GetPageLabel() const { return pageLabel; }
    MyLabelTTF* GetWorldScoreLabel() const { return worldScoreLabel; }
    MyLabelTTF* GetCeleScoreLabel() const { return celeScoreLabel; }
    MyLabelTTF* GetPeriodLabel() const { return periodLabel; }
    MyButton* GetArrow(int tab, bool next) const;

private:
    void Build();
    void OnTab(int index);
    void Fill(MyPageList* list, std::vector<TopListData*>& items, int flag);

    int selectedTab = kWorld;
    int worldCeleRound = 0;
    int worldCeleScore = 0;
    int myLadderClass = 0;
    int64_t celeBaseScore = 0;
    int64_t celeScore = 0;
    std::map<int, int> worldCeleBuyNum;
    std::map<int, int> celeBuyNum;
    // These are raw pointers: clearing the vector does not delete the items, and a list still
    // showing them would keep their addresses.
    std::vector<TopListData*> worldCeleItems;
    std::vector<TopListData*> celeItems;
    TabGroup* m_pTabs = nullptr;
    engine::Node* worldLayer = nullptr;
    engine::Node* celeLayer = nullptr;
    MyPageList* worldList = nullptr;
    MyPageList* celeList = nullptr;
    MyPageList* currentList = nullptr;
    // Two by two, matching the tab and the direction that GetArrow takes; all four are null until
    // they are built.
    MyButton* m_aArrows[2][2] = {{nullptr, nullptr}, {nullptr, nullptr}};
    MyLabelTTF* pageLabel = nullptr;
    MyLabelTTF* worldScoreLabel = nullptr;
    MyLabelTTF* celeScoreLabel = nullptr;
    MyLabelTTF* periodLabel = nullptr;
    PropPopup* propPopup = nullptr;
};
