/*
 * Walks node trees depth first to list label texts and button captions, find a button, or report
 * list cells outside an area. The walkers check each node's own visible flag on the way down, so
 * the public functions first check the ancestors above the starting node. A null start gives an
 * empty result.
 */
#include "NodeQueries.h"

#include <cstdio>

#include "scene/Node.h"
#include "zel/control/ICellRenderer.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyPageList.h"

namespace testkit {
namespace {

void Collect(engine::Node* node, bool visibleOnly, std::vector<std::string>& out) {
    // In visible-only mode a hidden node cuts off its whole subtree.
    if (node == nullptr || (visibleOnly && !node->isVisible())) return;
    if (auto* l = dynamic_cast<MyLabelTTF*>(node)) {
        std::string text = l->GetString() != nullptr ? l->GetString() : "";
        if (!visibleOnly || !text.empty()) out.push_back(text);
    }
    for (engine::Node* child : node->getChildren()) Collect(child, visibleOnly, out);
}

// The label must exist: callers check GetLabel() before they come here.
std::string Caption(MyButton* b) {
    const char* text = b->GetLabel()->GetString();
    return text != nullptr ? text : "";
}

bool Shown(const engine::Node* node) { return node != nullptr && node->isVisibleInTree(); }

// When f returns false the walk skips what is under that button, but still goes on to its
// siblings.
template <class F>
void ForEachVisibleButton(engine::Node* node, F&& f) {
    if (node == nullptr || !node->isVisible()) return;
    if (auto* b = dynamic_cast<MyButton*>(node)) {
        if (!f(b)) return;
    }
    for (engine::Node* child : node->getChildren()) ForEachVisibleButton(child, f);
}

}  // namespace

std::vector<std::string> TextsUnder(engine::Node* node) {
    std::vector<std::string> out;
    Collect(node, false, out);
    return out;
}

std::vector<std::string> VisibleTextsUnder(engine::Node* node) {
    std::vector<std::string> out;
    // Collect() can't see a hidden ancestor above the node, so that is ruled out here.
    if (node != nullptr && !Shown(node)) return out;
    Collect(node, true, out);
    return out;
}

std::vector<std::string> ButtonCaptions(engine::Node* node) {
    std::vector<std::string> out;
    if (node != nullptr && node->hasHiddenAncestor()) return out;
    ForEachVisibleButton(node, [&](MyButton* b) {
        if (b->GetLabel() != nullptr) out.emplace_back(Caption(b));
        return true;
    });
    return out;
}

MyButton* FindButtonUnder(engine::Node* node, const std::string& caption) {
    MyButton* found = nullptr;
    if (node != nullptr && node->hasHiddenAncestor()) return nullptr;
    ForEachVisibleButton(node, [&](MyButton* b) {
        // The walk may reach more buttons after a match, so the null check keeps the first one.
        if (found == nullptr && b->GetLabel() != nullptr && Caption(b) == caption) found = b;
        return found == nullptr;
    });
    return found;
}

std::string Join(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& s : items) {
        // Even an empty item adds its two quotes, so a list holding one empty string gives "" and
        // not (none).
        if (!out.empty()) out += ", ";
        out += "\"" + s + "\"";
    }
    return out.empty() ? "(none)" : out;
}

std::vector<std::string> CellsOutside(MyPageList* list, float minX, float minY, float maxX, float maxY) {
    std::vector<std::string> out;
    if (list == nullptr) return out;
    const float w2 = list->GetColumnWidth() / 2.f;
    const float h2 = list->GetRowHeight() / 2.f;
    const std::vector<ICellRenderer*>& cells = list->GetCells();
    for (size_t i = 0; i < cells.size(); ++i) {
        const engine::Vec2 c = cells[i]->convertToWorldSpace(engine::Vec2(0.f, 0.f));
        // The position is taken as the cell's centre, and touching an edge counts as inside. With
        // minX 0 and a width of 100, a cell at x 50 passes and one at x 49 is listed, its left
        // edge being -1.
        if (c.x - w2 >= minX && c.y - h2 >= minY && c.x + w2 <= maxX && c.y + h2 <= maxY) continue;
        char text[96];
        std::snprintf(text, sizeof text, "cell %zu (%.1f,%.1f)-(%.1f,%.1f)", i, c.x - w2, c.y - h2, c.x + w2, c.y + h2);
        out.push_back(text);
    }
    return out;
}

}  // namespace testkit
