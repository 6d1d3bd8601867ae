#pragma once
// AniMgr: sprites that play a named animation of the engine's animation
// cache (loaded from "ui/ani.plist"), for ever or once, placed under a
// parent node. An unknown animation name is logged and the sprite is
// returned still, without an action.
#include "base/Ref.h"
#include "scene/Callbacks.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class AniMgr : public engine::Ref {
public:
    ~AniMgr() override = default;

    // A sprite showing the first frame at (x, y), added to the parent when
    // one is given, playing the animation for ever.
    static engine::Sprite* NewAniRF(engine::Node* parent, float x, float y, const char* aniName,
                                    const char* firstFrame);
    // The same, playing once and then calling target->member(sprite).
    static engine::Sprite* NewAni(engine::Node* parent, float x, float y, const char* aniName,
                                  const char* firstFrame, engine::Ref* target, engine::NodeHandler member);
    template <class T>
    static engine::Sprite* NewAni(engine::Node* parent, float x, float y, const char* aniName,
                                  const char* firstFrame, T* target, void (T::*member)(engine::Node*)) {
        return NewAni(parent, x, y, aniName, firstFrame, static_cast<engine::Ref*>(target),
                      target ? engine::handler(member) : nullptr);
    }
    // The same, playing once and then removing itself from its parent.
    static engine::Sprite* NewAni(engine::Node* parent, float x, float y, const char* aniName,
                                  const char* firstFrame, bool removeWhenDone);

    // Removes the node from its parent (with clean-up) when it has one.
    void CallbackRemoveNodeWhenDidAction(engine::Node* node);
};

// The target of the self-removal callback; made when the library loads.
extern AniMgr* g_pAniMgr;
