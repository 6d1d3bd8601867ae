#pragma once
// An endless horizontal strip: three copies of one picture side by side
// that scroll to the right at a given speed, optionally composed into one
// offscreen texture.
#include "scene/Node.h"

namespace engine {
class RenderTexture;
}

class TscAni : public engine::Node {
public:
    // Three sprites of the frame.
    static TscAni* create(const char* frameName);
    // Three tiled strips of "<prefix><i><suffix>", i = 1..n.
    static TscAni* create(const char* prefix, const char* suffix, int n);

    TscAni() = default;
    ~TscAni() override;
    void onEnter() override;
    void update(float dt) override;

    void SetSpeed(float pointsPerSecond) { m_fSpeed = pointsPerSecond; }
    void SetResetPos(float offset) { m_fResetPos = offset; }
    void SetOwnerDraw();

    engine::Node* GetStrip(int i) const { return i == 0 ? m_pFirst : i == 1 ? m_pSecond : m_pThird; }
    engine::RenderTexture* GetOwnerDraw() const { return m_pOwnerDraw; }

private:
    static TscAni* Make(engine::Node* a, engine::Node* b, engine::Node* c);
    void ReleaseHeldStrips();

    engine::Node* m_pFirst = nullptr;
    engine::Node* m_pSecond = nullptr;
    engine::Node* m_pThird = nullptr;
    float m_fElapsed = -1.f;
    float m_fSpeed = -1.f;
    float m_fResetPos = -1.f;
    engine::RenderTexture* m_pOwnerDraw = nullptr;
    // The strips are held (retained) from creation until the first enter.
    bool m_bStripsHeld = false;
};
