#pragma once
// AllianceDetailPanel: the own alliance's window, a fly-in panel with eight
// tabs: the alliance's information, its members (an embedded member list),
// management, the rank list of alliances, and the knock-out, city-contest,
// shop and donation tabs. Made once by the UI root and kept while the
// player is logged in; its per-frame update refuses join applications one
// by one while the automatic refusal is on, shown or hidden.
//
// The shop and donation tabs are in AllianceDetailPanel_trade.cpp, the
// knock-out and city-contest tabs in AllianceDetailPanel_contest.cpp.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/AllianceMatchRound.h"
#include "ui/alliance/AllianceMatchAllCellRenderer.h"
#include "ui/alliance/AllianceStationFightCellRenderer.h"
#include "ui/alliance/AllianceStationFightSignData.h"
#include "ui/alliance/AllianceRules.h"
#include "zel/control/FlyPanel.h"
#include "zel/control/ICellCreator.h"
#include "ui/alliance/AllianceScreens.h"
#include "ui/alliance/AllianceShopCellRenderer.h"

class AllianceMemberListUI;
class AvatarLoader;
class CGAllianceStoreGoodsRes;
class CGAllianceStationFightMyInfoRes;
class CGGetAllianceMatchLogRes;
class CGAlliedInfoNotice;
class CGAlliedMemberInfoNotice;
class MyButton;
class MyInput;
class MyLabelTTF;
class MyMenu;
class MyPageList;
class PageBar;
class PropPopup;
class SearchBox;
class TabGroup;
struct StaticAllianceStationFightStoreBean;
struct StaticTrainBean;

// The window's three cell creators: the knock-out rounds, the city-contest
// cities and the shop's goods.
using AllianceMatchAllCellCreator = CellCreatorOf<AllianceMatchAllCellRenderer>;
using AllianceStationFightCellCreator = CellCreatorOf<AllianceStationFightCellRenderer>;
using AllianceShopCellCreator = CellCreatorOf<AllianceShopCellRenderer>;

class AllianceDetailPanel : public FlyPanel, public ICellCreator {
public:
    enum Tab { kTabInfo, kTabMembers, kTabManage, kTabRank, kTabMatch, kTabCityContest, kTabShop, kTabDonate, kTabCount };

    static AllianceDetailPanel* create();
    AllianceDetailPanel() = default;
    ~AllianceDetailPanel() override;

    bool init() override;
    void update(float dt) override;
    void onEnter() override;
    // The rank list's cells.
    ICellRenderer* Create() override;

    void OnShow();
    void OnHide();
    void ShowAlliedInfo(CGAlliedInfoNotice* info, CGAlliedMemberInfoNotice* member);
    void ChangeLeaderMgrName(int onlyDeputy);
    void RefreshData();
    void RefreshArrowBtnStatus();
    void RefreshAutoRefusedBtn() {}
    void RefreshMemberList();
    void RefreshAppNum(int count);
    // The rank tab's pressed button, shown while the rank tab is selected.
    MyButton* getRankList() const;
    bool IsRankTabSelected() const;

    // ---- the knock-out and city-contest tabs ------------------------------------
    void FreshMatchUI(CGGetAllianceMatchLogRes* res);
    void refreshAllianceStationFight(CGAllianceStationFightMyInfoRes* res);
    // Asks the city list again while its tab is selected.
    void checkFreshAsf();
    int getAsfState() const { return m_iAsfState; }
    int getAsfSignNum() const { return m_iAsfSignNum; }
    bool getAsfSelfIsMain() const { return m_bAsfSelfIsMain; }
    int64_t getAsfMyScore(int stationId) const;
    void OnClickMatchRule(engine::Ref* sender);
    void OnClickMatchAward(engine::Ref* sender);
    void OnClickMatchMy(engine::Ref* sender);
    void OnClickMatchToday(engine::Ref* sender);
    void OnClickCityRule(engine::Ref* sender);
    void OnClickCityHelp(engine::Ref* sender);
    void OnClickCityAward(engine::Ref* sender);
    void OnClickCitySendAward(engine::Ref* sender);
    MyPageList* GetMatchList() const { return m_pMatchList; }
    MyPageList* GetCityList() const { return m_pCityList; }
    MyButton* GetMatchMyButton() const { return m_pMatchMyButton; }
    MyButton* GetMatchTodayButton() const { return m_pMatchTodayButton; }
    MyLabelTTF* GetMatchLevelLabel() const { return m_pMatchLevelLabel; }
    const std::vector<AllianceStationFightSignData*>& GetCityItems() const { return m_vCityItems; }

    // ---- the shop and donation tabs -----------------------------------------------
    void setAllianceActiveAndCount(int active, int count);
    void setAlliedStore(CGAllianceStoreGoodsRes* res);
    void buyOkFreshStore(int goodsId);
    // The stock of a good; 0 when the last answer did not list it.
    int getGoodsNum(int goodsId) const;
    void ShowTrainPropInfo(StaticTrainBean* train, float x, float y);
    void OnClickDonateGold(engine::Ref* sender);
    void OnClickDonateToken(engine::Ref* sender);
    void OnClickDonateCrystal(engine::Ref* sender);
    void DoDonateGold(engine::Ref* sender);
    void DoDonateToken(engine::Ref* sender);
    void DoDonateCrystal(engine::Ref* sender);
    void OnClickDonateRule(engine::Ref* sender);
    void OnClickShopRule(engine::Ref* sender);
    void OnClickFind();
    int GetAllianceActivity() const { return m_iAllianceActivity; }
    int GetDonationsToday(int kind) const { return kind >= 1 && kind <= 3 ? m_aDonations[kind - 1] : 0; }
    MyLabelTTF* GetRemainingLabel() const { return m_pRemainingLabel; }
    MyLabelTTF* GetActivityLabel() const { return m_pActivityLabel; }
    // Kind 1 gold, 2 points, 3 red gems; reward 0 or 1.
    MyLabelTTF* GetDonateRewardLabel(int kind, int reward) const;
    MyLabelTTF* GetDonateCostLabel(int kind) const;
    MyButton* GetDonateButton(int kind) const;
    int GetHonour() const { return m_iHonour; }
    int GetStoreLevel() const { return m_iStoreLevel; }
    MyLabelTTF* GetHonourLabel() const { return m_pHonourLabel; }
    MyLabelTTF* GetStoreLevelLabel() const { return m_pStoreLevelLabel; }
    MyPageList* GetShopList() const { return m_pShopList; }
    const std::vector<StaticAllianceStationFightStoreBean*>& GetShopItems() const { return m_vShopItems; }
    SearchBox* GetSearch() const { return m_pSearch; }
    PropPopup* GetTrainInfoPop() const { return m_pTrainInfoPop; }

    // ---- what the screens and tests read ----------------------------------------
    Tab GetOpenTab() const;
    engine::Node* GetTabNode(Tab tab) const { return m_aNodes[tab]; }
    AllianceMemberListUI* GetMemberList() const { return m_pMemberList; }
    MyPageList* GetRankPageList() const { return m_pRankList; }
    MyPageList* GetCurrentPageList() const { return m_pCurrentPageList; }
    // The arrows and page label shown: the rank tab's server pages, or the
    // knock-out, city-contest and shop lists.
    PageBar* GetPageBar() const;
    MyButton* GetArrowLeft() const;
    MyButton* GetArrowRight() const;
    MyLabelTTF* GetPageLabel() const;
    TabGroup* GetTabs() const { return m_pTabs; }
    MyInput* GetDescInput() const { return m_pDescInput; }
    MyInput* GetAnnInput() const { return m_pAnnInput; }
    MyLabelTTF* GetDescLabel() const { return m_pDescLabel; }
    MyLabelTTF* GetAnnLabel() const { return m_pAnnLabel; }
    MyInput* GetInviteInput() const { return m_pInviteInput; }
    AvatarLoader* GetLeaderAvatar() const { return m_pLeaderAvatar; }
    AvatarLoader* GetDeputyAvatar() const { return m_pDeputyAvatar; }
    int GetSelectedMemberLimit() const { return m_iSelectedMemberLimit; }
    int64_t GetNextAutoRefuseTime() const { return m_iNextAutoRefuseTime; }
    // "是" (0) and "否" (1) of accepting applications; the ten size radios.
    TabGroup* GetRecruitBoxes() const { return m_pRecruit; }
    TabGroup* GetSizeRadios() const { return m_pRadios; }

    // ---- buttons ----------------------------------------------------------------
    void OnClickClose(engine::Ref* sender);
    void OnTab(int tab);
    // The tabs' handlers: each selects its tab as a tap on it does, and
    // asks what the tab shows (a tap on the open tab changes nothing).
    void OnChangeAllianceInfo(engine::Ref* sender = nullptr);
    void OnChangeMemberInfo(engine::Ref* sender = nullptr);
    void OnChangeManage(engine::Ref* sender = nullptr);
    void OnChangeTopList(engine::Ref* sender = nullptr);
    void OnChangeMatch(engine::Ref* sender = nullptr);
    void OnChangeStationFight(engine::Ref* sender = nullptr);
    void OnChangeShop(engine::Ref* sender = nullptr);
    void OnChangeDonate(engine::Ref* sender = nullptr);
    void OnClickArrowLeft(engine::Ref* sender);
    void OnClickArrowRight(engine::Ref* sender);
    void OnClickMenu(engine::Ref* sender);
    void OnClickDisband(engine::Ref* sender);
    // The disband's "是", once the lock code let it through.
    // "是" of the disband question: the lock code first, then ConfirmedDisband.
    void ConfirmedDisband0(engine::Ref* sender);
    void ConfirmedDisband(engine::Ref* sender);
    void OnClickExit(engine::Ref* sender);
    void ConfirmedExit(engine::Ref* sender);
    void OnClickDissolveButton(engine::Ref* sender);
    void OnClickTask(engine::Ref* sender);
    void OnClickRule(engine::Ref* sender);
    void OnClickAward(engine::Ref* sender);
    void OnClickMgr(engine::Ref* sender);
    void OnClickLog(engine::Ref* sender);
    void OnClickModifyDesc(engine::Ref* sender);
    void OnClickModifyAnn(engine::Ref* sender);
    void OnClickForum(engine::Ref* sender);
    // The manage tab.
    void OnClickChangeRecruitStatus(int box);
    void OnRecruitBoxAgain(int box);
    void OnClickARadio(int tag);
    void OnClickImprove(engine::Ref* sender);
    void ConfirmedImprove(engine::Ref* sender);
    void OnClickPayMgrFee(engine::Ref* sender);
    void ConfirmedPayMgrFee(engine::Ref* sender);
    void OnClickSendInvited(engine::Ref* sender);
    void OnClickDealApply(engine::Ref* sender);
    void ConfirmedDealApply(engine::Ref* sender);

    // The head info of the leader or the deputy arrived (data: PHIData).
    void OnPhileLeaderOk(engine::Node* node, void* data);
    void OnPhileMgrOk(engine::Node* node, void* data);

private:
    void BuildFrame();
    void BuildInfoTab();
    void BuildRankTab();
    void BuildManageTab();
    void BuildDonateTab();
    void BuildMatchTab();
    void BuildCityTab();
    void DropCityItems();
    void BuildShopTab();
    void freshStoreList();
    void AskDonate(int kind);
    void UnSelectMit();
    bool EnterTab(Tab tab);
    void ShowListBar(MyPageList* list);
    void ShowManageHalf(const CGAlliedInfoNotice& info);
    void MakeTextsFor(const CGAlliedInfoNotice& info, bool manager);
    void RemoveTexts();
    void SetFees(int limit);
    void DropHeads();
    AvatarLoader* NewAvatar(AvatarLoader*& slot, MyLabelTTF* alias, float x, float y);
    AllianceRules::Role Role() const;
    CGAlliedInfoNotice* Ain() const;

    bool m_bBuilt = false;
    TabGroup* m_pTabs = nullptr;
    engine::Node* m_aNodes[kTabCount] = {};
    MyMenu* m_pMenu = nullptr;
    AllianceMemberListUI* m_pMemberList = nullptr;
    PageBar* m_pRankBar = nullptr;
    PageBar* m_pListBar = nullptr;
    MyPageList* m_pCurrentPageList = nullptr;
    int m_iLeaderHeadId = 0;
    int m_iDeputyHeadId = 0;
    AvatarLoader* m_pLeaderAvatar = nullptr;
    AvatarLoader* m_pDeputyAvatar = nullptr;

    // The info tab.
    MyLabelTTF* m_pNameLabel = nullptr;
    MyLabelTTF* m_pLeaderLabel = nullptr;
    MyLabelTTF* m_pDeputyLabel = nullptr;
    MyLabelTTF* m_pMemberCountLabel = nullptr;
    MyLabelTTF* m_pCurRankLabel = nullptr;
    MyLabelTTF* m_pWeekRankLabel = nullptr;
    MyLabelTTF* m_pBestRankLabel = nullptr;
    MyLabelTTF* m_pSeasonLabel = nullptr;
    MyLabelTTF* m_pScoreLabel = nullptr;
    MyLabelTTF* m_pInnerRankLabel = nullptr;
    MyInput* m_pDescInput = nullptr;
    MyInput* m_pAnnInput = nullptr;
    MyLabelTTF* m_pDescLabel = nullptr;
    MyLabelTTF* m_pAnnLabel = nullptr;
    MyButton* m_pDissolveButton = nullptr;
    MyButton* m_pMgrButton = nullptr;
    MyButton* m_pModifyDescButton = nullptr;
    MyButton* m_pModifyAnnButton = nullptr;
    bool m_bDissolveIsDisband = false;

    // The rank tab.
    MyPageList* m_pRankList = nullptr;

    // The manage tab.
    int m_iSelectedMemberLimit = 10;
    int64_t m_iNextAutoRefuseTime = 0;
    TabGroup* m_pRecruit = nullptr;
    MyLabelTTF* m_pApplicantCountLabel = nullptr;
    MyLabelTTF* m_pFeeDeadlineLabel = nullptr;
    MyLabelTTF* m_pFeeExpiredLabel = nullptr;
    MyLabelTTF* m_pImproveFeeLabel = nullptr;
    MyLabelTTF* m_pUpkeepFeeLabel = nullptr;
    TabGroup* m_pRadios = nullptr;
    MyInput* m_pInviteInput = nullptr;
    MyButton* m_pInviteButton = nullptr;
    MyButton* m_pDealApplyButton = nullptr;
    MyButton* m_pPayFeeButton = nullptr;
    MyButton* m_pImproveButton = nullptr;

    // The knock-out tab.
    AllianceMatchAllCellCreator m_matchCells;
    MyPageList* m_pMatchList = nullptr;
    MyButton* m_pMatchMyButton = nullptr;
    MyButton* m_pMatchTodayButton = nullptr;
    MyLabelTTF* m_pMatchLevelLabel = nullptr;
    std::vector<AllianceMatchRound> m_vRounds;

    // The city-contest tab.
    AllianceStationFightCellCreator m_cityCells;
    MyPageList* m_pCityList = nullptr;
    std::vector<AllianceStationFightSignData*> m_vCityItems;
    std::map<int, int64_t> m_mapMyScoreByStation;
    int m_iAsfState = 0;
    int m_iAsfSignNum = 0;
    bool m_bAsfSelfIsMain = false;

    // The donation tab.
    int m_iDonateLimit = 5;
    int m_iAllianceActivity = 0;
    int m_aDonations[3] = {};
    MyLabelTTF* m_pRemainingLabel = nullptr;
    MyLabelTTF* m_pActivityLabel = nullptr;
    MyLabelTTF* m_aDonateRewardLabels[3][2] = {};
    MyLabelTTF* m_aDonateCostLabels[3] = {};
    MyButton* m_aDonateButtons[3] = {};

    // The shop tab.
    AllianceShopCellCreator m_shopCells;
    MyPageList* m_pShopList = nullptr;
    int m_iHonour = 0;
    int m_iStoreLevel = 0;
    MyLabelTTF* m_pHonourLabel = nullptr;
    MyLabelTTF* m_pStoreLevelLabel = nullptr;
    std::map<int, int> m_mapStockByGoods;
    std::vector<StaticAllianceStationFightStoreBean*> m_vShopItems;
    SearchBox* m_pSearch = nullptr;
    PropPopup* m_pTrainInfoPop = nullptr;
};
