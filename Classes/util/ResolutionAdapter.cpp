/*
 * Turns a device frame size into the design size the game lays itself out in. GetResolution builds
 * a "WxH" key and looks for it in a property list; a missing file, a missing entry or a bad value
 * all lead to ChooseByAspect, which works from the proportions alone. No state is kept between
 * calls.
 */
#include "util/ResolutionAdapter.h"

#include <cmath>
#include <cstdio>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/PlistValue.h"
#include "platform/GeometryText.h"

namespace {

// Frame sizes are looked up by their whole-point width and height.
bool FrameKey(const engine::Size& frame, char* buf, size_t size) {
    double w = frame.width, h = frame.height;
    // Converting a double outside int's range is undefined, so such sizes, NaN and infinity get no
    // key and skip the table.
    if (!std::isfinite(w) || !std::isfinite(h) || std::fabs(w) > 2.0e9 || std::fabs(h) > 2.0e9) {
        return false;
    }
    snprintf(buf, size, "%dx%d", static_cast<int>(w), static_cast<int>(h));
    return true;
}

}  // namespace

void ResolutionAdapter::GetResolution(engine::Size& design, const engine::Size& frame) {
    bool listed = false;
    char key[48];
    if (FrameKey(frame, key, sizeof(key))) {
        std::string path = engine::FileUtils::shared().fullPathForFilename("ui/resolutions.plist");
        engine::PlistValue* table = nullptr;
        if (!path.empty() && engine::FileUtils::shared().isFileExist(path)) {
            table = engine::PlistValue::dictionaryWithContentsOfFile(path);
        }
        if (table != nullptr) {
            if (engine::PlistValue* entry = table->objectForKey(key)) {
                engine::Size listedSize;
                // Only a string that parses to two positive sides is accepted; anything else is
                // logged and falls through to the aspect rule.
                if (entry->isString() && engine::parseSize(entry->asString(), listedSize) &&
                    listedSize.width > 0 && listedSize.height > 0) {
                    design = listedSize;
                    listed = true;
                } else {
                    engine::log("ResolutionAdapter: bad size for %s in ui/resolutions.plist", key);
                }
            }
        }
    }
    if (!listed) design = ChooseByAspect(frame);
    engine::log("resolution %fx%f", design.width, design.height);
}

engine::Size ResolutionAdapter::ChooseByAspect(const engine::Size& frame) {
    const float fw = frame.width;
    const float fh = frame.height;
    const float a = fw / fh;
    // c, d and e are the distances to the aspects 1.775, 1.5 and 1.25; the smallest picks the base
    // design.
    const float c = static_cast<float>(std::fabs(static_cast<double>(a) - 1.775));
    const float d = std::fabs(a - 1.5f);
    const float e = std::fabs(a - 1.25f);
    const double ad = a;
    engine::Size design;
    if (c < d && c < e) {
        design = engine::Size(1136.0f, 640.0f);
        // Width stays 1136 and height follows the frame: 2160x1080 gives 1136x568.
        design.height = 1136.0f / fw * fh;
        if (ad < 1.7749999 && design.height > 768.0f) design.height = 768.0f;
    } else if (d < c && d < e) {
        design = engine::Size(960.0f, 640.0f);
        // Near 1.5 the 960x640 base stays as it is. A narrower frame gains height, and a wider one
        // gains width: 1600x1000 gives 1024x640.
        if (ad < 1.4999) {
            design.height = 960.0f / fw * fh;
            if (design.height > 768.0f) design.height = 768.0f;
        } else if (ad > 1.501) {
            design.width = 640.0f / fh * fw;
            if (design.width > 1136.0f) design.width = 1136.0f;
        }
    } else {
        design = engine::Size(1024.0f, 768.0f);
        if (ad > 1.25001) {
            design.width = 768.0f / fh * fw;
            if (design.width > 1136.0f) design.width = 1136.0f;
        } else if (ad < 1.24999) {
            // Height stays 768; a 1200x1000 frame would give a width of 921.6, which is raised to
            // 960.
            design.width = 768.0f / fh * fw;
            if (design.width < 960.0f) design.width = 960.0f;
        }
    }
    return design;
}
