#pragma once
// AllianceDetailPanel: the alliance window.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "ui/LeastPanel.h"

class CGAllianceStoreGoodsRes;
class CGAllianceStationFightMyInfoRes;
class CGGetAllianceMatchLogRes;
class CGAlliedInfoNotice;
class CGAlliedMemberInfoNotice;

class AllianceDetailPanel : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(AllianceDetailPanel, OnHideAllianceDetailPanel())
    void OnShow() { Shown("OnShow"); }
    void OnHide() { Hidden("OnHide"); }
    void ShowAlliedInfo(CGAlliedInfoNotice* info, CGAlliedMemberInfoNotice* member) { Called("ShowAlliedInfo", info, member); }
    void RefreshData() { Called("RefreshData"); }
    void RefreshMemberList() { Called("RefreshMemberList"); }
    void RefreshAppNum(int count) { Called("RefreshAppNum", count); }
    void FreshMatchUI(CGGetAllianceMatchLogRes* res) { Called("FreshMatchUI", res); }
    void refreshAllianceStationFight(CGAllianceStationFightMyInfoRes* res) { Called("refreshAllianceStationFight", res); }
    void checkFreshAsf() { Called("checkFreshAsf"); }
    void setAlliedStore(CGAllianceStoreGoodsRes* res) { Called("setAlliedStore", res); }
    void buyOkFreshStore(int goodsId) { Called("buyOkFreshStore", goodsId); }
    void setAllianceActiveAndCount(int active, int count) { Called("setAllianceActiveAndCount", active, count); }
    void ChangeLeaderMgrName(int which) { Called("ChangeLeaderMgrName", which); }
    void RefreshAutoRefusedBtn() { Called("RefreshAutoRefusedBtn"); }
};
