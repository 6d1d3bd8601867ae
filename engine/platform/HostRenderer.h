#pragma once
// What the host's GL surface does with the engine, shared by its native
// methods (com.pelmor.host.Renderer) and by tests: one frame, a touch in
// surface pixels, and finding what a player sees.
#include <string>
#include <vector>

#include "scene/Geometry.h"

namespace engine {

class Node;

// One frame of dt seconds (nothing while the frame loop is stopped).
void hostFrame(float dt);
// A touch in surface pixels (origin top-left); phase 0 began, 1 moved,
// 2 ended, 3 cancelled. False for an unknown phase.
bool hostTouch(int id, int phase, float x, float y);
// Text the phone's keyboard typed, handed to the field attached to the input
// method as the keyboard hands it; bytes that are not UTF-8 (and code points
// UTF-8 may not carry) arrive as U+FFFD, NULs are dropped. False, and nothing
// happens, while no field is attached.
bool hostInsertText(const std::string& utf8);
// The node of the running scene showing this text (a label), this sprite
// frame name, or named so (a text control names itself after its text): the
// first one visible on screen, else the first one found; null when none.
Node* findShownNode(const std::string& textOrFrame, bool* visible = nullptr);
// Every node on screen whose name, label text or sprite frame matches the
// shell-style pattern ('*' and '?'), in drawing-tree order: the matched
// string and the node (the innermost one drawing it).
struct ShownMatch {
    std::string what;
    Node* node;
};
std::vector<ShownMatch> findShownNodes(const std::string& pattern);
// A design point as a surface pixel (origin top-left).
Vec2 designToSurface(const Vec2& design);

}  // namespace engine
