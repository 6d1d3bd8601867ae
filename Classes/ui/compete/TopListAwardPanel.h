#pragma once
// TopListAwardPanel: the prize picture of the weekly toplist.
#include "scene/Layer.h"

class TopListAwardPanel : public engine::Layer {
public:
    static TopListAwardPanel* create();
    TopListAwardPanel() = default;
    ~TopListAwardPanel() override;
    bool init() override;
    void onEnter() override;
    void OnClickClose(engine::Ref* sender);

private:
    bool m_bBuilt = false;
};
