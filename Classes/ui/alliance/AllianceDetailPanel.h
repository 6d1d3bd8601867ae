#pragma once
// AllianceDetailPanel: the own alliance's window, a fly-in panel with eight
// tabs: the alliance's information, its members (an embedded member list),
// management, the rank list of alliances, and the knock-out, city-contest,
// shop and donation tabs. Made once by the UI root and kept while the
// player is logged in; its per-frame update refuses join applications one
// by one while the automatic refusal is on, shown or hidden.
//
// The knock-out, city-contest, shop and donation tabs send their requests
// but show nothing yet: the operations their replies call record the calls
// (LeastForm) for now.
#include <cstdint>
#include <string>

#include "ui/LeastPanel.h"
#include "ui/alliance/AllianceRules.h"
#include "zel/control/FlyPanel.h"
#include "zel/control/ICellCreator.h"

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
class TabGroup;

class AllianceDetailPanel : public FlyPanel, public ICellCreator, public LeastForm {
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

    // ---- tabs not built yet: their replies' calls are recorded --------------
    void FreshMatchUI(CGGetAllianceMatchLogRes* res) { Note(Format("FreshMatchUI", res)); }
    void refreshAllianceStationFight(CGAllianceStationFightMyInfoRes* res) {
        Note(Format("refreshAllianceStationFight", res));
    }
    void checkFreshAsf();
    void setAlliedStore(CGAllianceStoreGoodsRes* res) { Note(Format("setAlliedStore", res)); }
    void buyOkFreshStore(int goodsId) { Note(Format("buyOkFreshStore", goodsId)); }
    void setAllianceActiveAndCount(int active, int count) { Note(Format("setAllianceActiveAndCount", active, count)); }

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
    void OnClickArrowLeft(engine::Ref* sender);
    void OnClickArrowRight(engine::Ref* sender);
    void OnClickMenu(engine::Ref* sender);
    void OnClickDisband(engine::Ref* sender);
    // The disband's "是", once the lock code let it through.
    void ConfirmedDisband0(engine::Ref* sender);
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
    void UnSelectMit();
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

    // Donations allowed a day over the three kinds (the donation tab).
    int m_iDonateLimit = 5;
};
