#pragma once
// LadderAwardShowPanel: the picture of the weekly award of every ladder
// class, vouchers over each class and experience over the top three.
#include "scene/Layer.h"

class LadderAwardShowPanel : public engine::Layer {
public:
    static LadderAwardShowPanel* create();
    LadderAwardShowPanel() = default;
    ~LadderAwardShowPanel() override;
    bool init() override;
    void onEnter() override;
    void update(float dt) override { (void)dt; }
    void Refresh() {}
    void OnClickClose(engine::Ref* sender);

private:
    bool m_bBuilt = false;
};
