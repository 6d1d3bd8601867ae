/*
 * Turns live nodes into world-space rectangles that layout tests can compare, taking picture sizes
 * from the placeholder art list instead of from loaded textures. A test usually finds a node by
 * its frame or text, asks for its box, then checks that box against another and prints it on
 * failure. The parsed size table is the only state kept between calls. Boxes are worked out from
 * the tree as it stands, so they must be asked for again after nodes move.
 */
#include "ArtBoxes.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "scene/Node.h"
#include "sprites/Sprite.h"
#include "text/Label.h"
#include "zel/control/MyLabelTTF.h"

namespace testkit {

namespace {

// name -> size of every frame and picture line of the art list.
std::map<std::string, engine::Size> ReadArtList() {
    std::map<std::string, engine::Size> sizes;
    std::ifstream in(std::string(SOURCE_ROOT_DIR) + "/tools/placeholder_art/art.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string first;
        // Blank lines fail the first read and are skipped along with the kinds that give no size
        // of their own. The name is normally the first word, but the second on a picture line:
        // "picture a.png 960 640" is stored under "a.png". A name listed twice keeps its last
        // size.
        if (!(words >> first) || first[0] == '#' || first == "sheet" || first == "anim" || first == "parts") continue;
        std::string name = first;
        if (first == "picture" && !(words >> name)) continue;
        float w = 0.f, h = 0.f;
        if (words >> w >> h) sizes[name] = engine::Size(w, h);
    }
    return sizes;
}

// One hidden ancestor hides the node, whatever its own flag says. A tree that is not attached to a
// scene can still pass.
bool Shown(const engine::Node* node) {
    for (const engine::Node* n = node; n != nullptr; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

}  // namespace

engine::Size ArtSize(const std::string& name) {
    // Read once, on the first call. If the file cannot be opened the table stays empty and every
    // lookup gives the default size.
    static const std::map<std::string, engine::Size> sizes = ReadArtList();
    auto it = sizes.find(name);
    return it != sizes.end() ? it->second : engine::Size();
}

engine::Rect ScreenBox(const engine::Node* node) {
    return node != nullptr ? node->getWorldBoundingBox() : engine::Rect();
}

engine::Rect ArtScreenBox(const engine::Sprite* sprite) {
    if (sprite == nullptr) return engine::Rect();
    const engine::Size own = sprite->getContentSize();
    engine::Size art = ArtSize(sprite->getFrameName());
    if (art.width <= 0.f || art.height <= 0.f) return ScreenBox(sprite);
    const engine::Vec2 anchor = sprite->getAnchorPoint();
    // The anchor is the point that stays put when the picture size changes, so the art box is
    // built round it, not round the sprite's corner.
    const engine::Vec2 at = sprite->convertToWorldSpace(engine::Vec2(anchor.x * own.width, anchor.y * own.height));
    // Mapping a unit step and subtracting the mapped origin cancels the position and leaves the
    // scale of the whole parent chain. With art 100x40, anchor (0.5, 0.5) at (200, 300) and scale
    // 2, the box starts at (100, 260) and measures 200x80.
    const engine::Vec2 unitX = sprite->convertToWorldSpace(engine::Vec2(1.f, 0.f)) - sprite->convertToWorldSpace(engine::Vec2());
    const engine::Vec2 unitY = sprite->convertToWorldSpace(engine::Vec2(0.f, 1.f)) - sprite->convertToWorldSpace(engine::Vec2());
    const float sx = std::abs(unitX.x), sy = std::abs(unitY.y);
    return engine::Rect(at.x - anchor.x * art.width * sx, at.y - anchor.y * art.height * sy, art.width * sx,
                        art.height * sy);
}

engine::Rect ArtBoxAt(const engine::Node* node, const std::string& frame) {
    if (node == nullptr) return engine::Rect();
    const engine::Size own = node->getContentSize();
    const engine::Vec2 anchor = node->getAnchorPoint();
    const engine::Vec2 at = node->convertToWorldSpace(engine::Vec2(anchor.x * own.width, anchor.y * own.height));
    const engine::Size art = ArtSize(frame);
    // No scale is applied here, unlike in ArtScreenBox. An unlisted frame gives an empty box at
    // the anchor point.
    return engine::Rect(at.x - anchor.x * art.width, at.y - anchor.y * art.height, art.width, art.height);
}

engine::Sprite* FindSprite(engine::Node* node, const std::string& frame) {
    if (node == nullptr) return nullptr;
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node))
        if (sprite->getFrameName() == frame && Shown(sprite)) return sprite;
    // A hidden match does not end the search: its children and siblings are still tried.
    for (engine::Node* child : node->getChildren())
        if (engine::Sprite* found = FindSprite(child, frame)) return found;
    return nullptr;
}

std::vector<engine::Sprite*> FindSprites(engine::Node* node, const std::string& frame) {
    std::vector<engine::Sprite*> out;
    if (node == nullptr) return out;
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node))
        if (sprite->getFrameName() == frame && Shown(sprite)) out.push_back(sprite);
    // Same walk as FindSprite, so the first entry here is the sprite that function returns.
    for (engine::Node* child : node->getChildren()) {
        std::vector<engine::Sprite*> more = FindSprites(child, frame);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

MyLabelTTF* FindLabel(engine::Node* node, const std::string& text) {
    if (node == nullptr) return nullptr;
    // The null test comes first because comparing a std::string with a null pointer is undefined.
    if (auto* label = dynamic_cast<MyLabelTTF*>(node))
        if (label->GetString() != nullptr && text == label->GetString() && Shown(label)) return label;
    for (engine::Node* child : node->getChildren())
        if (MyLabelTTF* found = FindLabel(child, text)) return found;
    return nullptr;
}

engine::Rect TextBox(const MyLabelTTF* label) {
    engine::Label* text = label != nullptr ? label->GetLabel() : nullptr;
    if (text == nullptr) return engine::Rect();
    const engine::Rect box = ScreenBox(text);
    const engine::Size dims = text->getDimensions();
    if (dims.width <= 0.f) return box;
    // The wrapped lines inside the box, placed by the alignments (taller
    // lines run past the box on the side away from the alignment).
    const engine::Size ink = engine::Label::measureText(text->getString(), text->getFontSize(), dims.width);
    // The measured text is in the label's own units and the box in screen units, so their ratio is
    // the scale: a width of 150 shown 300 wide gives 2.
    const float sx = box.size.width / dims.width;
    // With no height set, the text's measured height stands in for it. Empty text could make that
    // zero too, hence the fallback scale of 1.
    const float local = dims.height > 0.f ? dims.height : ink.height;
    const float sy = local > 0.f ? box.size.height / local : 1.f;
    const float w = ink.width * sx, h = ink.height * sy;
    // Starts as left and top; y grows upwards, so top means hanging from the upper edge. For text
    // 60 high in a box from y 100 to 140, top gives 80, centre 90 and bottom 100.
    float x = box.getMinX(), y = box.getMaxY() - h;
    switch (text->getHorizontalAlignment()) {
        case engine::TextHAlignment::Left: break;
        case engine::TextHAlignment::Center: x = box.getMidX() - w / 2.f; break;
        case engine::TextHAlignment::Right: x = box.getMaxX() - w; break;
    }
    switch (text->getVerticalAlignment()) {
        case engine::TextVAlignment::Top: break;
        case engine::TextVAlignment::Center: y = box.getMidY() - h / 2.f; break;
        case engine::TextVAlignment::Bottom: y = box.getMinY(); break;
    }
    return engine::Rect(x, y, w, h);
}

// Exact comparison with no tolerance. The empty box returned for a null node counts as inside any
// box that holds the origin, so check the lookup result first.
bool Inside(const engine::Rect& a, const engine::Rect& b) {
    return a.getMinX() >= b.getMinX() && a.getMaxX() <= b.getMaxX() && a.getMinY() >= b.getMinY() &&
           a.getMaxY() <= b.getMaxY();
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    // Strict comparisons: spans 0 to 10 and 10 to 20 only touch and do not overlap.
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

std::string Describe(const engine::Rect& r) {
    char text[96];
    // Rounded to whole units, so two edges that differ by a fraction may print alike.
    std::snprintf(text, sizeof text, "(%.0f,%.0f)-(%.0f,%.0f)", r.getMinX(), r.getMinY(), r.getMaxX(), r.getMaxY());
    return text;
}

}  // namespace testkit
