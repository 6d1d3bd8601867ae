#pragma once
// AllianceDetailPanel: the alliance window.
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "ui/LeastPanel.h"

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
};
