#pragma once
// The engine's text notation for points, sizes and rectangles, as found in
// plist files: "{x,y}", "{w,h}" and "{{x,y},{w,h}}" (spaces allowed).
// A malformed text parses as zero (the bool forms report it); the empty
// text is zero without a complaint, since a missing key reads as "".
#include <string>

#include "scene/Geometry.h"

namespace engine {

bool parsePoint(const std::string& text, Vec2& out);
bool parseSize(const std::string& text, Size& out);
bool parseRect(const std::string& text, Rect& out);

Vec2 pointFromString(const std::string& text);
Size sizeFromString(const std::string& text);
Rect rectFromString(const std::string& text);

std::string stringFromPoint(const Vec2& point);
std::string stringFromSize(const Size& size);

}  // namespace engine
