#pragma once
// What a player sees under a node: texts, buttons and their captions.
// "Visible" means the node and every ancestor are visible.
#include <string>
#include <vector>

namespace engine {
class Node;
}
class MyButton;
class MyPageList;

namespace testkit {

// Every MyLabelTTF text under the node (itself included), depth first,
// hidden ones too.
std::vector<std::string> TextsUnder(engine::Node* node);
// The same, only the labels shown (visible in the tree, with some text).
std::vector<std::string> VisibleTextsUnder(engine::Node* node);
// Captions of the visible buttons under the node, depth first.
std::vector<std::string> ButtonCaptions(engine::Node* node);
// The first visible button under the node with exactly this caption.
MyButton* FindButtonUnder(engine::Node* node, const std::string& caption);
// "a, b, c" for failure messages.
std::string Join(const std::vector<std::string>& items);
// The cells of the list's page that leave the area (screen coordinates,
// each cell taken as the list's cell size round its position), as
// "cell 3 (x0,y0)-(x1,y1)"; empty when every cell stays inside.
std::vector<std::string> CellsOutside(MyPageList* list, float minX, float minY, float maxX, float maxY);

}  // namespace testkit
