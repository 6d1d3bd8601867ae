#pragma once
// DailyInvitePanel: invites a teammate to the daily city challenge's
// selected task by company number.
#include <string>

#include "zel/control/FlyPanel.h"

class MyInput;

class DailyInvitePanel : public FlyPanel {
public:
    static DailyInvitePanel* create();
    DailyInvitePanel() = default;
    ~DailyInvitePanel() override = default;
    bool init() override;
    void onEnter() override;

    void onShow();
    void onHide();
    void onClickInvite(engine::Ref* sender);
    void onClickClose(engine::Ref* sender);

    // A company number: digits only, 1 .. 2147483647; -1 otherwise.
    static int ParseCompany(const std::string& text);
    MyInput* GetInput() const { return companyInput; }

private:
    void Build();
    MyInput* companyInput = nullptr;
};
