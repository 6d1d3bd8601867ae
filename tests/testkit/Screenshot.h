#pragma once
// Screenshots of the running scene, for a person to look at. They are
// written only when the folder is set: the environment variable
// SCREENSHOT_DIR, which `make test` (ctest) sets to
// <build folder>/screenshots. Each lands in <folder>/<Suite>.<Test>/<name>.png.
// Each also writes the node tree of what it shows when NODE_TREE_DIR is set
// (see NodeTree.h).
#include <string>

#include "scene/Color.h"

namespace engine {
class Node;
}

namespace testkit {

// The folder, empty when screenshots are off.
std::string ScreenshotDir();
// <dir>/<Suite>.<Test>/<name><extension> for the running test, its folder
// made, the names cleaned as below; empty when dir is empty.
std::string TestFilePath(const std::string& dir, const std::string& name, const char* extension);
// Test pictures show the scene over a mid grey, so black texts on missing
// art and white ones both read.
engine::Color4B ScreenshotBackground();
// Writes the running scene under the name (letters, digits, '-' and '_'
// kept, anything else becomes '_'); true when written. Off: false, quietly.
bool Screenshot(const std::string& name);
// The same for one node alone (a panel without what lies around it), drawn
// where it stands on the screen.
bool Screenshot(engine::Node* node, const std::string& name);

}  // namespace testkit
