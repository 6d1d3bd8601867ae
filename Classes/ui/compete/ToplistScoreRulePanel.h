#pragma once
// ToplistScoreRulePanel: the rules of city prosperity.
#include "scene/Layer.h"

class ToplistScoreRulePanel : public engine::Layer {
public:
    static ToplistScoreRulePanel* create();
    ToplistScoreRulePanel() = default;
    ~ToplistScoreRulePanel() override;
    bool init() override;
    void onEnter() override;
    // One block of `lines` lines, top points under the first line; returns
    // top + its height, where the next block starts.
    float SetContent(const char* text, bool isBody, int lines, float top);
    void OnClickClose(engine::Ref* sender);

private:
    engine::Node* m_pContent = nullptr;
};
