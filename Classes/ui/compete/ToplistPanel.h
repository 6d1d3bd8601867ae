/*
 * Declares a fly-in panel that is also its own cell factory, through the Create override of
 * ICellCreator. The choice of ranking is kept in curLabel, levelScope, page and stationId, and
 * IsContest splits the labels into weekly and contest ones. Contest replies come in through three
 * setters, one for each reply type, and have three owning pointers and three row vectors to match.
 * Rows and helper elements are plain pointers, so their lifetime has to be managed by hand, unlike
 * that of the replies.
 */
#pragma once
// ToplistPanel: the rankings. Three weekly company toplists (income, cash,
// best single departure), each for beginners or all levels, with the
// player's own rank card; or, for one city of the alliance contest, the
// occupying alliances, the assisting alliances and the players.
#include <map>
#include <memory>
#include <vector>

#include "zel/control/FlyPanel.h"
#include "zel/control/ICellCreator.h"

// Forward declarations are enough for the pointers and references below. A source file that looks
// inside one of these types has to include its full header.
class CGAllianceStationFightAllPlayerRes;
class CGAllianceStationFightHelpTlsRes;
class CGAllianceStationFightMainTlsRes;
class CGAsfHelperElement;
class MyButton;
class MyLabelTTF;
class MyPageList;
class PageBar;
class TabGroup;
class TopListData;

class ToplistPanel : public FlyPanel, public ICellCreator {
public:
    // Tabs (curLabel).
    enum { kIncome = 0, kCash = 1, kSingleDepart = 2, kAsfMain = 4, kAsfHelp = 5, kAsfPlayer = 6 };

    static ToplistPanel* create();
    ToplistPanel() = default;
    // Has to be defined where the three contest reply types are complete, because destroying the
    // unique_ptr members deletes them.
    ~ToplistPanel() override;
    bool init() override;
    void onEnter() override;
    ICellRenderer* Create() override;

    // arg < 1: the weekly lists (beginner income, page 0, always asked);
    // else a station id: its contest rankings.
    void OnShow(int arg);
    void OnHide();
    void Refresh();
    void setASFMainData(CGAllianceStationFightMainTlsRes* res);
    void setASFHelpData(CGAllianceStationFightHelpTlsRes* res);
    void setASFPlayerData(CGAllianceStationFightAllPlayerRes* res);
    int getCurLabel() const { return curLabel; }
    // The assisting alliances of an occupying alliance; null when none.
    const std::vector<CGAsfHelperElement*>* getHelperVecByMainId(int allianceId) const;

    void OnWeeklyIncome(engine::Ref* sender);
    void OnWeeklyCash(engine::Ref* sender);
    void OnWeeklyIncomeSingleDepart(engine::Ref* sender);
    void OnASFMain(engine::Ref* sender);
    void OnASFHelp(engine::Ref* sender);
    void OnASFStationPlayerScore(engine::Ref* sender);
    void OnBeginner(engine::Ref* sender);
    void OnAllLevel(engine::Ref* sender);
    void OnPrePage(engine::Ref* sender);
    void OnNextPage(engine::Ref* sender);
    void OnIncomeAwardShow(engine::Ref* sender);
    void OnClickClose(engine::Ref* sender);

    int GetLevelScope() const { return levelScope; }
    int GetPage() const { return page; }
    int GetStationId() const { return stationId; }
    MyPageList* GetCurList() const { return curList; }
    PageBar* GetPageBar() const { return m_pBar; }
    engine::Node* GetSelfRowNode() const { return selfRowNode; }
    TabGroup* GetWeeklyTabs() const { return m_pWeeklyTabs; }
    TabGroup* GetContestTabs() const { return m_pContestTabs; }
    TabGroup* GetLevelBoxes() const { return m_pLevelBoxes; }

private:
    void Build();
    void OnWeeklyTab(int index);
    void OnContestTab(int index);
    void OnLevelBox(int index);
    void SelectTab(int label);
    void SetMbState();
    void UnSelMitTop();
    void OnLevelBoxAgain(int index);
    void UnSelMitLeft();
    // The element arrives as void*, so the compiler cannot check that flag matches its real type.
    // The caller has to pass the pair correctly.
    static TopListData* newTopListData(void* element, int flag);
    void SendReq();
    // The weekly labels are 0 to 2 and the contest labels 4 to 6, with 3 unused. A new weekly tab
    // numbered 4 or more would count as a contest.
    bool IsContest() const { return curLabel >= kAsfMain; }
    MyPageList* ListOf(int label) const;
    std::vector<TopListData*>* Cache();
    const std::vector<TopListData*>& ContestRows() const;
    void RefreshListPage();
    void RefreshSelfRow();
    // Res is deduced from both res and held, so a reply cannot be paired with the holder of
    // another type. The compiler does not check rows and flag, which must be chosen to fit.
    template <class Res>
    void TakeContest(Res* res, std::unique_ptr<Res>& held, std::vector<TopListData*>& rows, int flag);
    void FreeRows(std::vector<TopListData*>& rows);
    void ClearAssistMap();

    MyPageList* curList = nullptr;
    // Six list pointers for the six tab labels, null until they are assigned.
    MyPageList* incomeList = nullptr;
    MyPageList* singleDepartList = nullptr;
    MyPageList* cashList = nullptr;
    MyPageList* asfMainList = nullptr;
    MyPageList* asfHelpList = nullptr;
    MyPageList* asfPlayerList = nullptr;
    PageBar* m_pBar = nullptr;
    TabGroup* m_pWeeklyTabs = nullptr;
    TabGroup* m_pContestTabs = nullptr;
    TabGroup* m_pLevelBoxes = nullptr;
    engine::Node* m_pLevelNode = nullptr;
    MyLabelTTF* incomeNote = nullptr;
    MyLabelTTF* contestNote = nullptr;
    MyLabelTTF* cityLabel = nullptr;
    MyButton* awardButton = nullptr;
    // Resetting or replacing one of these frees the reply it held, so pointers into the old reply
    // must not be used afterwards.
    std::unique_ptr<CGAllianceStationFightMainTlsRes> asfMainRes;
    std::unique_ptr<CGAllianceStationFightHelpTlsRes> asfHelpRes;
    std::unique_ptr<CGAllianceStationFightAllPlayerRes> asfPlayerRes;
    // Clearing these vectors does not free the items, since they hold plain pointers.
    std::vector<TopListData*> asfMainRows;
    std::vector<TopListData*> asfHelpRows;
    std::vector<TopListData*> asfPlayerRows;
    // Clearing the map drops the vectors but not the elements they point to. Whatever owns the
    // elements has to outlive the entries.
    std::map<int, std::vector<CGAsfHelperElement*>> assistMap;
    engine::Node* selfRowNode = nullptr;
    int curLabel = 0;
    int levelScope = 0;
    int page = 0;
    int roundId = 0;
    // Contest stations have ids from 1 up, so -1 stands for no station.
    int stationId = -1;
    // A page step waiting for the next Refresh.
    bool m_bPrePage = false;
    bool m_bNextPage = false;
};
