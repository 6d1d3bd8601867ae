#pragma once
// AllianceTaskPanel: "联盟活动", up to three alliance activities: the
// blessing activity (the energy of the alliance's train lines, the awards
// stamped as reached, the ranking by blessing energy), the points activity
// and the red-gem activity, each with its score and stamps. Read-only.
#include <cstdint>
#include <memory>

#include "scene/Layer.h"
#include "zel/control/ICellCreator.h"

class CGAllianceTaskInfoRes;
class CGAllianceTaskTopListRes;
class MyLabelTTF;
class MyPageList;
class TabGroup;

class AllianceTaskPanel : public engine::Layer, public ICellCreator {
public:
    enum Tab { kEnergy = 0, kAward = 1, kRank = 2, kToken = 3, kCrystal = 4, kTabCount = 5 };
    static const int kLines = 4;

    static AllianceTaskPanel* create() { return engine::createObject<AllianceTaskPanel>(); }
    AllianceTaskPanel();
    ~AllianceTaskPanel() override;
    void onEnter() override;
    ICellRenderer* Create() override;

    void OnShow() {}
    // Both keep the answer (the caller lets go of it).
    void Fresh(CGAllianceTaskInfoRes* res);
    void FreshTopList(CGAllianceTaskTopListRes* res);

    // The tab kept after an answer with these open activities, from tab cur.
    static int TabAfter(int cur, int openSt);

    void OnTab(int tab);
    // The tabs' handlers, "能量", "奖励", "排名", "点券", "红宝石": each selects
    // its tab as a tap on it does.
    void OnChgTrainInfo(engine::Ref* sender = nullptr);
    void OnChgTrainAward(engine::Ref* sender = nullptr);
    void OnChgTopList(engine::Ref* sender = nullptr);
    void OnChgTokenAward(engine::Ref* sender = nullptr);
    void OnChgCrystalAward(engine::Ref* sender = nullptr);
    void OnClickPrePage(engine::Ref* sender);
    void OnClickNextPage(engine::Ref* sender);
    void OnClickRule(engine::Ref* sender);
    void OnClickTopListAward(engine::Ref* sender);
    void OnClickClose(engine::Ref* sender);

    const CGAllianceTaskInfoRes* GetInfo() const { return m_pInfoRes.get(); }
    int GetCurTab() const { return m_iCurTab; }
    int GetPage() const { return m_iPage; }
    int64_t GetBlessEnergy() const { return m_iBlessEnergy; }
    TabGroup* GetTabs() const { return m_pTabs; }
    engine::Node* GetTabNode(int tab) const { return tab >= 0 && tab < kTabCount ? m_aNodes[tab] : nullptr; }
    MyLabelTTF* GetEnergyLabel() const { return m_pEnergyLabel; }
    MyLabelTTF* GetLineLabel(int line) const { return line >= 1 && line <= kLines ? m_aLineLabels[line - 1] : nullptr; }
    MyLabelTTF* GetBlessLabel() const { return m_pBlessLabel; }
    MyLabelTTF* GetMyBlessLabel() const { return m_pMyBlessLabel; }
    MyLabelTTF* GetTokenScoreLabel() const { return m_pTokenScoreLabel; }
    MyLabelTTF* GetCrystalScoreLabel() const { return m_pCrystalScoreLabel; }
    MyLabelTTF* GetMyRankLabel() const { return m_pMyRankLabel; }
    MyLabelTTF* GetMyAllianceLabel() const { return m_pMyAllianceLabel; }
    MyPageList* GetRankList() const { return m_pRankList; }
    // Whether the tab's toggle shows.
    bool IsTabShown(int tab) const;
    // The stamps shown on a tab node.
    int CountStamps(int tab) const;

private:
    void Build();
    void freshLayer();
    bool EnterTab(int tab);
    void ClearStamps();
    void Stamp(int tab, int x, int y);

    bool m_bBuilt = false;
    int m_iPageSize = 7;
    std::unique_ptr<CGAllianceTaskInfoRes> m_pInfoRes;
    std::unique_ptr<CGAllianceTaskTopListRes> m_pTopListRes;
    int m_iCurTab = kEnergy;
    int m_iPage = 0;
    int m_iAllNum = 0;
    int64_t m_iBlessEnergy = 0;
    TabGroup* m_pTabs = nullptr;
    bool m_aTabShown[kTabCount] = {true, true, true, true, true};
    engine::Node* m_aNodes[kTabCount] = {};
    MyPageList* m_pRankList = nullptr;
    MyLabelTTF* m_pEnergyLabel = nullptr;
    MyLabelTTF* m_aLineLabels[kLines] = {};
    MyLabelTTF* m_pBlessLabel = nullptr;
    MyLabelTTF* m_pTokenScoreLabel = nullptr;
    MyLabelTTF* m_pCrystalScoreLabel = nullptr;
    MyLabelTTF* m_pMyRankLabel = nullptr;
    MyLabelTTF* m_pMyAllianceLabel = nullptr;
    MyLabelTTF* m_pMyBlessLabel = nullptr;
};
