#pragma once
// A node tree as text, one line a node, depth first, children in drawing
// order, two spaces of indent a level:
//   <class> [#name] [tag=N] z=N (x,y wxh) [hidden] ["text"]
// The box is the node's box on the screen (world space, rounded to a tenth);
// the text is a label's. Two dumps of one screen state compare line by line:
// a node that moved, changed its z, its visibility or its text shows.
//
// Dumps are written beside the screenshots when NODE_TREE_DIR is set:
// Screenshot("name") then also writes <folder>/<Suite>.<Test>/<name>.tree.
// Record a run before a change and one after, then `diff -r` the folders.
#include <string>

namespace engine {
class Node;
}

namespace testkit {

// The dump of the node and everything under it.
std::string NodeTree(const engine::Node* node);
// The folder, empty when dumps are off.
std::string NodeTreeDir();
// Writes the dump of the running scene (of the node when given) as
// <folder>/<Suite>.<Test>/<name>.tree; true when written. Off: false.
bool WriteNodeTree(const std::string& name, const engine::Node* node = nullptr);

}  // namespace testkit
