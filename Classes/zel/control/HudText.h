#pragma once
// One floating line of outlined text: fades in (0.2 s), stands 1.2 s, then
// drifts 60 points up while fading out (3 s). Reused by HeadUpDisplay.
#include <string>

#include "scene/LayerRGBA.h"

class MyLabelTTF;

class HudText : public engine::LayerRGBA {
public:
    enum { kStepFadeIn = 0, kStepStand = 1, kStepRise = 3, kStepFree = 5 };

    static HudText* create();
    HudText() = default;
    ~HudText() override = default;

    void onEnter() override;
    void update(float dt) override;
    // Passes the opacity to the label, so fade actions fade the text.
    void setOpacity(uint8_t opacity) override;

    void ShowInfo(const std::string& text);
    int GetStep() const { return m_iStep; }
    MyLabelTTF* GetLabel() const { return m_pLabel; }

private:
    void OnFadedIn();
    void OnRisen();

    MyLabelTTF* m_pLabel = nullptr;
    int m_iStep = kStepFadeIn;
    float m_fStandTime = 0.f;
};
