#pragma once
// Main: the root game layer. It owns the message-box layer, the floating
// HUD texts and the registry of mask layers that every touch handler
// consults. Reached through the global g_pMain (null until it is made).
#include <string>
#include <vector>

#include "scene/Layer.h"

class GameSceneLayer;
class HeadUpDisplay;
class MainPanel;
class MyMaskLayer;
class MyMsgBox;

class Main : public engine::Layer {
public:
    static Main* create();

    Main();
    ~Main() override;
    // Builds the message-box layer (z 55, with its dimming mask) and the
    // HUD texts (z 60).
    bool init() override;

    // Whether a registered mask covers the node at the world point (may be
    // null). False while the information node is shown.
    bool IsMasked(engine::Node* node, const engine::Vec2* point);
    // The registry holds the masks unretained, in registration order.
    void RegisterMaskLayer(MyMaskLayer* mask);
    void UnRegisterMaskLayer(MyMaskLayer* mask);
    const std::vector<MyMaskLayer*>& GetMaskLayers() const { return m_vMasks; }

    MyMsgBox* GetMbx() const { return m_pMbx; }
    // Passes the text to the HUD display when it exists.
    void ShowHudTxt(const char* text);
    HeadUpDisplay* GetHud() const { return m_pHud; }

    // The loading and reconnect screen; while it is shown no node counts
    // as masked.
    void SetInfoNode(engine::Node* node) { m_pInfoNode = node; }
    engine::Node* GetInfoNode() const { return m_pInfoNode; }

    // The UI root; null until the game screens are built.
    void SetMainPanel(MainPanel* panel) { m_pMainPanel = panel; }
    MainPanel* GetMainPanel() const { return m_pMainPanel; }

    // The scene layer with the map, station and running views; null until
    // the game screens are built.
    void SetSceneLayer(GameSceneLayer* layer) { m_pSceneLayer = layer; }
    GameSceneLayer* GetSceneLayer() const { return m_pSceneLayer; }

private:
    std::vector<MyMaskLayer*> m_vMasks;
    MyMsgBox* m_pMbx = nullptr;
    HeadUpDisplay* m_pHud = nullptr;
    engine::Node* m_pInfoNode = nullptr;
    MainPanel* m_pMainPanel = nullptr;
    GameSceneLayer* m_pSceneLayer = nullptr;
};

extern Main* g_pMain;
