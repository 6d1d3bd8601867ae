/*
 * Creates sprites that play a cached animation. The public functions share MakeSprite, which looks
 * up the animation and places the sprite, and then differ in the action they run: an endless
 * repeat, a single play, or a single play followed by a callback. Self-removal is such a callback,
 * with the shared manager object as its target.
 */
#include "util/AniMgr.h"

#include <string>

#include "actions/InstantActions.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "base/Log.h"
#include "scene/Node.h"
#include "sprites/Animate.h"
#include "sprites/AnimationCache.h"
#include "sprites/Sprite.h"

// Holds no state, so one object can serve many sprites; it must outlive the animations that call
// back through it.
AniMgr* g_pAniMgr = new AniMgr();

namespace {

// The sprite at (x, y) under the parent, and the animate action of the
// named animation (null, logged, when the cache lacks it).
engine::Sprite* MakeSprite(engine::Node* parent, float x, float y, const char* aniName,
                           const char* firstFrame, engine::Animate** animate) {
    *animate = nullptr;
    engine::Animation* animation =
        aniName != nullptr ? engine::AnimationCache::shared().animationByName(aniName) : nullptr;
    if (animation == nullptr) {
        engine::logOnce(std::string("animation ") + (aniName != nullptr ? aniName : ""), "AniMgr: unknown animation %s",
                        aniName != nullptr ? aniName : "(null)");
    } else {
        *animate = engine::Animate::create(animation);
    }
    engine::Sprite* sprite =
        engine::Sprite::createWithSpriteFrameName(firstFrame != nullptr ? firstFrame : "");
    // A missing first frame falls back to a sprite without a picture, so the animation still has a
    // node to play on.
    if (sprite == nullptr) sprite = engine::Sprite::create();
    if (sprite == nullptr) return nullptr;
    sprite->setPosition(x, y);
    if (parent != nullptr) parent->addChild(sprite);
    return sprite;
}

}  // namespace

engine::Sprite* AniMgr::NewAniRF(engine::Node* parent, float x, float y, const char* aniName,
                                 const char* firstFrame) {
    engine::Animate* animate = nullptr;
    engine::Sprite* sprite = MakeSprite(parent, x, y, aniName, firstFrame, &animate);
    if (sprite != nullptr && animate != nullptr) sprite->runAction(engine::RepeatForever::create(animate));
    return sprite;
}

engine::Sprite* AniMgr::NewAni(engine::Node* parent, float x, float y, const char* aniName,
                               const char* firstFrame, engine::Ref* target, engine::NodeHandler member) {
    engine::Animate* animate = nullptr;
    engine::Sprite* sprite = MakeSprite(parent, x, y, aniName, firstFrame, &animate);
    // Without an animation no action runs, so the callback never comes; a caller that waits for it
    // must allow for that.
    if (sprite == nullptr || animate == nullptr) return sprite;
    if (target != nullptr && member != nullptr) {
        sprite->runAction(engine::Sequence::create(animate, engine::CallFuncN::create(target, member)));
    } else {
        sprite->runAction(animate);
    }
    return sprite;
}

engine::Sprite* AniMgr::NewAni(engine::Node* parent, float x, float y, const char* aniName,
                               const char* firstFrame, bool /*removeWhenDone*/) {
    // Removal hangs on the end of the animation: a sprite whose animation is unknown stays under
    // its parent.
    return NewAni(parent, x, y, aniName, firstFrame, g_pAniMgr, &AniMgr::CallbackRemoveNodeWhenDidAction);
}

void AniMgr::CallbackRemoveNodeWhenDidAction(engine::Node* node) {
    // The node may have left its parent by the time the animation ends.
    if (node != nullptr && node->getParent() != nullptr) node->removeFromParentAndCleanup(true);
}
