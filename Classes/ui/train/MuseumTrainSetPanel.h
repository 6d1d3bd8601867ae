#pragma once
// MuseumTrainSetPanel: the open hall's settings: one box "隐藏已完成展位"
// that hides the stands completed before the current one and takes the
// hall back to page 1. Made on each show, removed when closed.
#include "scene/Layer.h"

class SettingsPopup;

class MuseumTrainSetPanel : public engine::Layer {
public:
    static MuseumTrainSetPanel* create() { return engine::createObject<MuseumTrainSetPanel>(); }
    MuseumTrainSetPanel() = default;
    ~MuseumTrainSetPanel() override = default;
    bool init() override;
    void onEnter() override;

    // The box from the hall's flag.
    void Fresh();
    void OnToggleChg(int row);
    void OnClickClose(engine::Ref* sender);
    SettingsPopup* GetPopup() const { return m_pPopup; }

private:
    SettingsPopup* m_pPopup = nullptr;
};
