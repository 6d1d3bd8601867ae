#include "util/ScreenGlobals.h"

#include "scene/Director.h"
#include "scene/GLView.h"

float SCR_W = 960.0f;
float SCR_H = 640.0f;
float SCR_W2 = 480.0f;
float SCR_H2 = 320.0f;
float SCR_SCALE = 1.0f;

void SetScreenGlobals(float width, float height) {
    SCR_W = width;
    SCR_H = height;
    SCR_W2 = SCR_W * 0.5f;
    SCR_H2 = SCR_H * 0.5f;
    SCR_SCALE = 1.0f;
    if (SCR_H > 0) {
        // The ratio and the quotient are floats; the rest is worked out in
        // double and stored as a float.
        const float ratio = SCR_W / SCR_H;
        if (ratio > 1.775) {
            const float quotient = static_cast<float>((ratio - 1.775) / 0.019585);
            SCR_SCALE = static_cast<float>(1 - quotient * 0.01);
        }
    }
}

void SetScreenSize(float width, float height) {
    engine::GLView& view = engine::Director::shared().getOpenGLView();
    // A refused size is logged by the engine; the globals then follow the
    // design size still in force.
    view.setDesignResolutionSize(width, height, engine::ResolutionPolicy::ShowAll);
    const engine::Size design = engine::Director::shared().getWinSize();
    SetScreenGlobals(design.width, design.height);
}
