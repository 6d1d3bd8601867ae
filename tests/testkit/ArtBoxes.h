#pragma once
// Where things stand on the screen, for layout checks: a node's box, a
// frame's box at the size the placeholder art gives it (a test may run
// without the art, where a missing frame is a small grey box), and whether
// a label's text fits inside its box.
//
//   const engine::Rect panel = testkit::ArtScreenBox(testkit::FindSprite(root, "background_1.png"));
//   EXPECT_TRUE(testkit::Inside(testkit::TextBox(note), panel)) << testkit::Describe(testkit::TextBox(note));
#include <string>
#include <vector>

#include "scene/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine
class MyLabelTTF;

namespace testkit {

// The size tools/placeholder_art/art.txt gives a frame or picture; (0, 0)
// when it is not listed.
engine::Size ArtSize(const std::string& name);
// The node's content box round its anchor, on the screen (scale and
// position of every ancestor; no rotation).
engine::Rect ScreenBox(const engine::Node* node);
// The same for a sprite at the art's size of its frame (its own content
// size when the art does not list the frame); (0, 0, 0, 0) for null.
engine::Rect ArtScreenBox(const engine::Sprite* sprite);
// The frame's art size round the node's anchor point on the screen: the box
// of a button whose picture is this frame, drawn at the size of its art.
engine::Rect ArtBoxAt(const engine::Node* node, const std::string& frame);
// The first visible sprite under the node (itself included) showing this
// frame, depth first; null when none.
engine::Sprite* FindSprite(engine::Node* node, const std::string& frame);
// Every visible sprite under the node showing this frame, depth first.
std::vector<engine::Sprite*> FindSprites(engine::Node* node, const std::string& frame);
// The first visible label under the node showing exactly this text; null
// when none.
MyLabelTTF* FindLabel(engine::Node* node, const std::string& text);
// The box the label's text takes on the screen: the lines as wrapped in
// the label's box and placed by its alignments (past the box when they are
// taller than it), else the measured text.
engine::Rect TextBox(const MyLabelTTF* label);
// a lies inside b (edges included).
bool Inside(const engine::Rect& a, const engine::Rect& b);
// Two boxes share more than their edges.
bool Overlap(const engine::Rect& a, const engine::Rect& b);
// "(x0,y0)-(x1,y1)" for failure messages.
std::string Describe(const engine::Rect& r);

}  // namespace testkit
