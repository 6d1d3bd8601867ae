#pragma once
// SysAnnounceSysPanel: the system-channel ticker "系统：" (red outline),
// fed by the system queue of SystemAnnounceData; otherwise as
// SysAnnouncePanel.
#include "ui/SysAnnouncePanel.h"

class SysAnnounceSysPanel : public SysAnnouncePanel {
public:
    static SysAnnounceSysPanel* create();

protected:
    const char* Title() const override { return "系统："; }
    engine::Color3B Outline() const override { return engine::Color3B(255, 0, 0); }
    void Shift(SystemAnnounceData& data, std::string& text) override;
};
