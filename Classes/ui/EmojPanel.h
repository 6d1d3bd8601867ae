#pragma once
// EmojPanel: the 6 x 5 emoji picker of the chat window; a touch outside its
// square (525..795 x 135..360) hides it.
#include "scene/Layer.h"

class EmojPanel : public engine::Layer {
public:
    static EmojPanel* create();
    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine::Touch* touch) override;

private:
    bool m_bBuilt = false;
};
