#include "util/ScreenGlobals.h"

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
    if (SCR_H > 0 && SCR_W / SCR_H > 1.775f) {
        SCR_SCALE = 1.0f - ((SCR_W / SCR_H - 1.775f) / 0.019585f) * 0.01f;
    }
}
