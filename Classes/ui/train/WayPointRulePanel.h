/*
 * A one-page help layer that builds its popup on first entry and leaves closing to the UI root.
 */
#pragma once
// WayPointRulePanel: the explanation "使用说明" of the saved routes.
#include "scene/Layer.h"

class WayPointRulePanel : public engine::Layer {
public:
    static WayPointRulePanel* create() { return engine::createObject<WayPointRulePanel>(); }
    WayPointRulePanel() = default;
    ~WayPointRulePanel() override = default;
    bool init() override;
    void onEnter() override;
    void OnClickClose(engine::Ref* sender);

    static const char* const kText;

private:
    // Keeps a second onEnter from adding another popup.
    bool m_bBuilt = false;
};
