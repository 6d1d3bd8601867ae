#pragma once
// CaptainSetUpPanel: the depot's post filter: "显示空闲司机！" and
// "显示车上司机！", both ticked at first; each change refreshes the depot.
// Made at start-up and kept; the ticks live only here.
#include "scene/Layer.h"

class SettingsPopup;

class CaptainSetUpPanel : public engine::Layer {
public:
    static CaptainSetUpPanel* create();
    CaptainSetUpPanel() = default;
    ~CaptainSetUpPanel() override = default;
    bool init() override;

    // Drivers without a train are listed.
    bool IsFree() const;
    // Drivers on a train are listed.
    bool OnTheTrain() const;
    void OnToggleChg(int row);
    void OnClickClose(engine::Ref* sender);

    SettingsPopup* GetPopup() const { return m_pPopup; }

private:
    SettingsPopup* m_pPopup = nullptr;
};
