#pragma once
// A colour layer laid over the screen to block what is drawn below it.
// The mask takes no touches itself: every mask registers with the root
// game layer, and touch handlers ask Main::IsMasked whether the node they
// are about to act on lies below a registered mask at the touch point.
// A hole (a circle inscribed in a world rectangle, 5 points smaller) lets
// touches through.
#include <vector>

#include "scene/LayerColor.h"

class MyMaskLayer : public engine::LayerColor {
public:
    // A mask of the given colour and size, registered with the root game
    // layer (when one exists); null when the initialisation fails.
    static MyMaskLayer* create(const engine::Color4B& color, float width, float height);

    MyMaskLayer();
    ~MyMaskLayer() override;

    // The hole in world coordinates; a width of 0 or less means none.
    void SetHole(float x, float y, float width, float height);
    const engine::Rect& GetHole() const { return m_rHole; }

    // Whether the node is drawn below this mask at the given world point
    // (null: no point, so the hole does not apply).
    bool IsMaskedNode(engine::Node* node, const engine::Vec2* point);

    // The node, its parent, its grand-parent, ... up to the child of the
    // root game layer. True when the chain reached the root layer; false
    // when it ended at a null parent (what was collected stays) or at a
    // hidden node (the vector is emptied).
    static bool GetNodePathVec(std::vector<engine::Node*>& out, engine::Node* node);

private:
    engine::Rect m_rHole;
    // The root layer this mask registered with; null when none existed.
    bool m_bRegistered = false;
};
