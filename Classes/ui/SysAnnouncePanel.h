#pragma once
// SysAnnouncePanel: the announcement ticker "公告：" in the UI root's tips
// layer. Idle it is hidden; once a second it takes the next due text from
// SystemAnnounceData and scrolls it from the right end of its background
// to the left at 50 points a second, then fades out and hides again.
// SysAnnounceSysPanel is the same ticker for the system channel.
#include <string>

#include "scene/Color.h"
#include "scene/Layer.h"

namespace engine {
class Sprite;
}
class MyLabelTTF;
class SystemAnnounceData;

class SysAnnouncePanel : public engine::Layer {
public:
    static const int kSpeed = 50;
    static SysAnnouncePanel* create();
    SysAnnouncePanel() = default;
    ~SysAnnouncePanel() override = default;

    void onEnter() override;
    void update(float dt) override;
    // End of the scroll: the background fades out.
    void FlyEndHandler();
    // End of the fade: the ticker hides.
    void FadeOutHandler();

    MyLabelTTF* GetLabel() const { return m_pLabel; }
    engine::Sprite* GetBackground() const { return m_pBg; }

protected:
    virtual const char* Title() const { return "公告："; }
    virtual engine::Color3B Outline() const { return engine::Color3B(0, 0, 0); }
    virtual void Shift(SystemAnnounceData& data, std::string& text);

private:
    void Build();
    void Start(const std::string& text);

    bool m_bBuilt = false;
    engine::Sprite* m_pBg = nullptr;
    MyLabelTTF* m_pLabel = nullptr;
    float m_fSeconds = 0.f;
    float m_fNextCheck = 0.f;
};
