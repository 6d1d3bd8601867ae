// Func: sprite strips and node rectangles.
#include <cstdio>

#include "base/Log.h"
#include "scene/Node.h"
#include "sprites/Sprite.h"
#include "sprites/Texture2D.h"
#include "util/Func.h"

// Joins frames 1 to count, named prefix + number + suffix, into one row and returns the parent
// sprite. A frame that can't be made is logged and skipped without leaving a gap, so tiles 100 and
// 50 wide sit at x 0 and 100 and give a width of 150.
engine::Sprite* Func::NewTileSp(const char* prefix, const char* suffix, int count) {
    engine::Sprite* strip = engine::Sprite::create();
    if (strip == nullptr) return nullptr;
    float width = 0.f;
    float height = 0.f;
    for (int i = 1; i <= count; ++i) {
        char name[256];
        snprintf(name, sizeof(name), "%s%d%s", prefix != nullptr ? prefix : "", i, suffix != nullptr ? suffix : "");
        engine::Sprite* tile = engine::Sprite::createWithSpriteFrameName(name);
        if (tile == nullptr) {
            engine::logOnce(std::string("frame ") + name, "Func::NewTileSp: no sprite for frame %s", name);
            continue;
        }
        // Makes the position mean the tile's lower-left corner, so that the running width can
        // serve directly as its x.
        tile->ignoreAnchorPointForPosition(true);
        tile->setPositionX(width);
        engine::Size size = tile->getContentSize();
        width += size.width;
        if (size.height > height) height = size.height;
        if (tile->getTexture() != nullptr) tile->getTexture()->setAliasTexParameters();
        strip->addChild(tile);
    }
    strip->setContentSize(engine::Size(width, height));
    return strip;
}

// Treats the position as the node's centre, whatever its anchor point, and ignores scale.
void Func::GetNodeRect(const engine::Node* node, engine::Rect& out) {
    if (node == nullptr) {
        out = engine::Rect();
        return;
    }
    engine::Size size = node->getContentSize();
    const engine::Vec2& pos = node->getPosition();
    out = engine::Rect(pos.x - size.width * 0.5f, pos.y - size.height * 0.5f, size.width, size.height);
}
