#pragma once
// TrainListSetupPanel: the train list's filters "设置": waiting trains,
// running trains, order by power.
#include "scene/Node.h"

class SettingsPopup;

class TrainListSetupPanel : public engine::Node {
public:
    static TrainListSetupPanel* create() { return engine::createObject<TrainListSetupPanel>(); }
    bool init() override;
    void onEnter() override;

    bool IsStay() const;
    bool IsRunning() const;
    bool IsPowerOrder() const;
    // Sets a filter without refreshing (tests and restored settings).
    void SetFilters(bool stay, bool running, bool powerOrder);

    void OnToggleChg(int row);
    void OnClickClose(engine::Ref* sender);
    SettingsPopup* GetPopup() const { return m_pPopup; }

private:
    void Build();
    SettingsPopup* m_pPopup = nullptr;
    // Rows of the pop-up.
    enum { kStay = 0, kRunning = 1, kPowerOrder = 2 };
};
