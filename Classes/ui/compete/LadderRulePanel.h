/*
 * A layer that lists the ladder rules and forwards sign-up and close taps.
 */
#pragma once
// LadderRulePanel: the five ladder rules and a sign-up button.
#include "scene/Layer.h"

class LadderRulePanel : public engine::Layer {
public:
    static LadderRulePanel* create();
    LadderRulePanel() = default;
    ~LadderRulePanel() override;
    bool init() override;
    void onEnter() override;
    // Replaces the inherited per-frame update with nothing, as the content is static once built.
    void update(float dt) override { (void)dt; }
    void OnSignUp(engine::Ref* sender);
    void OnClickClose(engine::Ref* sender);

    static const char* const kRules[5];

private:
    // Set on the first onEnter and not cleared again.
    bool m_bBuilt = false;
};
