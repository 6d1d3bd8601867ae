#pragma once
// CaptainGaragePanel: the driver depot "司机仓库".
// Not built yet: a least form (ui/LeastPanel.h) whose operations record
// their calls.
#include "ui/LeastPanel.h"

class CaptainGaragePanel : public LeastPanel<FlyPanel> {
public:
    LEAST_PANEL(CaptainGaragePanel, OnHideCaptainGaragePanel())
    void OnShow(bool refresh) { Shown("OnShow", refresh); }
    void OnHide() { Hidden("OnHide"); }
    void Fresh() { Called("Fresh"); }
    void FreshCoupon() { Called("FreshCoupon"); }
    void clearGroup() { Called("clearGroup"); }
    void FreshToken() { Called("FreshToken"); }
    void setSelectTrainID1(short trainId) { Called("setSelectTrainID1", trainId); }
    void SetUseForCaptainBoard(bool on) { Called("SetUseForCaptainBoard", on); }
};
