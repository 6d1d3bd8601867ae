#pragma once
// QuestPanel: the company quests "公司任务": the main-line ("主线") and
// daily ("日常") quests of the player, the selected quest's description and
// award, the daily round counter and round award, claiming a reached
// quest, and for a province boss quest the jump to the map. Made once by
// the UI root and kept until logout; closing keeps the tab, the selected
// quests, the pages and the award items.
#include <vector>

#include "ui/common/TabToggle.h"
#include "ui/shop/AwardCellCreator.h"
#include "zel/control/FlyPanel.h"
#include "zel/control/ICellCreator.h"

class CGAwardGettedListElement;
class CGMissionListElement;
class MyButton;
class MyLabelTTF;
class MyPageList;

class QuestPanel : public FlyPanel, public ICellCreator {
public:
    static QuestPanel* create();
    QuestPanel() = default;
    ~QuestPanel() override;
    bool init() override;
    void onEnter() override;

    // Both headers hidden, both toggles pressed, then the tab's handler;
    // flies in from the left when not shown. tab 1: daily, else main line.
    void OnShow(int tab);
    void OnHide();
    // Rebuilds the current tab from the player's quests.
    void Fresh();
    // The detail side for a mission type id; -1 clears it.
    void ShowQuestInfo(int missionTypeId);
    // The tutorial's boss dialogue opened the panel (a mark; what a boss
    // quest shows depends on the quest alone).
    void ShowBossInfo() { m_bBossOpened = true; }
    bool WasOpenedForBoss() const { return m_bBossOpened; }

    void OnTopItemNormal(engine::Ref* sender);
    void OnTopItemDaily(engine::Ref* sender);
    void OnClickComplete(engine::Ref* sender);
    void onFindeBoss(engine::Ref* sender);
    void OnClickFinalAward(engine::Ref* sender);
    void OnClickClose(engine::Ref* sender);
    void OnClickPre(engine::Ref* sender);
    void OnClickNext(engine::Ref* sender);

    ICellRenderer* Create() override;
    void update(float) override {}
    void RefreshListPage() {}

    // Appends one award element per static award row of the group (file
    // order), as the quest's own award shows it.
    static void GetQuestAgleVecByAgid(int groupId, std::vector<CGAwardGettedListElement*>& items);
    static void ClearAgleVec(std::vector<CGAwardGettedListElement*>& items);

    bool IsDailyCurrent() const { return m_pCurrentList != nullptr && m_pCurrentList == m_pDailyList; }
    int GetSelectedNormalId() const { return m_iSelectedNormalId; }
    int GetSelectedDailyId() const { return m_iSelectedDailyId; }
    MyPageList* GetNormalList() const { return m_pNormalList; }
    MyPageList* GetDailyList() const { return m_pDailyList; }
    MyPageList* GetCurrentList() const { return m_pCurrentList; }
    TabToggle& GetNormalTab() { return m_normalTab; }
    TabToggle& GetDailyTab() { return m_dailyTab; }
    MyLabelTTF* GetDescription() const { return m_pDescription; }
    MyLabelTTF* GetRoundCount() const { return m_pRoundCount; }
    MyLabelTTF* GetRoundAwardTitle() const { return m_pRoundAwardTitle; }
    MyLabelTTF* GetQuestAwardTitle() const { return m_pQuestAwardTitle; }
    MyButton* GetCompleteButton() const { return m_pComplete; }
    MyButton* GetFinalAwardButton() const { return m_pFinalAward; }
    MyButton* GetChallengeButton() const { return m_pChallenge; }
    MyPageList* GetDailyAwardList() const { return m_pDailyAwardList; }
    MyPageList* GetNormalAwardList() const { return m_pNormalAwardList; }
    MyPageList* GetRoundAwardList() const { return m_pRoundAwardList; }
    const std::vector<CGAwardGettedListElement*>& GetNormalAwardItems() const { return m_vNormalAward; }
    const std::vector<CGAwardGettedListElement*>& GetDailyAwardItems() const { return m_vDailyAward; }
    const std::vector<CGAwardGettedListElement*>& GetRoundAwardItems() const { return m_vRoundAward; }
    const std::vector<int>& GetNearProvincesFirst() const { return m_vNearFirst; }
    const std::vector<int>& GetNearProvincesSecond() const { return m_vNearSecond; }

private:
    void Build();
    void SelectTab(bool daily);
    static void ShowItems(MyPageList* list, const std::vector<CGAwardGettedListElement*>& items);
    static std::vector<void*> Pointers(const std::vector<CGMissionListElement*>& quests);

    MyPageList* m_pNormalList = nullptr;
    MyPageList* m_pDailyList = nullptr;
    MyPageList* m_pCurrentList = nullptr;
    TabToggle m_normalTab;
    TabToggle m_dailyTab;
    int m_iSelectedNormalId = -1;
    int m_iSelectedDailyId = -1;
    MyLabelTTF* m_pDescription = nullptr;
    MyLabelTTF* m_pQuestAwardTitle = nullptr;
    MyLabelTTF* m_pRoundProgressTitle = nullptr;
    MyLabelTTF* m_pRoundCount = nullptr;
    MyLabelTTF* m_pRoundAwardTitle = nullptr;
    MyButton* m_pComplete = nullptr;
    MyButton* m_pFinalAward = nullptr;
    MyButton* m_pChallenge = nullptr;
    MyButton* m_pPre = nullptr;
    MyButton* m_pNext = nullptr;
    MyPageList* m_pDailyAwardList = nullptr;
    MyPageList* m_pNormalAwardList = nullptr;
    MyPageList* m_pRoundAwardList = nullptr;
    std::vector<CGAwardGettedListElement*> m_vDailyAward;
    std::vector<CGAwardGettedListElement*> m_vNormalAward;
    std::vector<CGAwardGettedListElement*> m_vRoundAward;
    std::vector<int> m_vNearFirst;
    std::vector<int> m_vNearSecond;
    AwardCellCreator m_awardCellCreator;
    bool m_bBossOpened = false;
};
