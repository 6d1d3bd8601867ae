#pragma once
// CelebrationRulePanel: the performance contest's rules, a fixed text of
// five paragraphs.
#include "scene/Layer.h"

class MyLabelTTF;

class CelebrationRulePanel : public engine::Layer {
public:
    static const char* const kText;

    static CelebrationRulePanel* create();
    CelebrationRulePanel() = default;
    ~CelebrationRulePanel() override = default;
    bool init() override;
    void onEnter() override;
    void OnClickClose(engine::Ref* sender);

private:
    bool m_bBuilt = false;
};
