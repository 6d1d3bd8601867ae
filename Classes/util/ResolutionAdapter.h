#pragma once
// Chooses the design resolution for the device's frame size: a listed entry
// of "ui/resolutions.plist", else one of three base designs picked by the
// frame's aspect ratio and stretched along one axis.
#include "scene/Geometry.h"

class ResolutionAdapter {
public:
    ResolutionAdapter() = default;
    virtual ~ResolutionAdapter() = default;

    // Writes the design size for the frame and logs it.
    void GetResolution(engine::Size& design, const engine::Size& frame);

    // The aspect-ratio rule alone (no table).
    static engine::Size ChooseByAspect(const engine::Size& frame);
};
