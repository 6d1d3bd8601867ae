#pragma once
// A node that flies horizontally to a given x with an elastic ease and
// reports the end of the flight through FlyEndHandler. The station scene
// moves its boards and goods with it.
#include "scene/Node.h"

namespace engine {
class Action;
}

class FlyXObj : public engine::Node {
public:
    static constexpr float kNoWillFlyX = -1000000.f;

    FlyXObj() = default;
    ~FlyXObj() override;
    void onEnter() override;
    // Also drops a flight under way: its end step holds this node.
    void cleanup() override;

    // Flies to (x, current y) over the given seconds. A flight already
    // running is stopped first; its end step never runs.
    virtual void StartFlyX(float x, float seconds);
    // Called with this node when a flight ends; nothing in the base.
    virtual void FlyEndHandler(engine::Node* node);

    // Stops the running flight (if any); the flying flag stays as it is.
    void StopFly();
    // Puts the node at x at once, also as its end x: a flight under way is
    // dropped and the node no longer counts as flying.
    virtual void PlaceAtX(float x);
    void SetEndX(float x);
    float GetEndX() const { return m_fEndX; }
    void SetWillFlyX(float x) { m_fWillFlyX = x; }
    float GetWillFlyX() const { return m_fWillFlyX; }
    // A kind tag compared by address.
    void SetClassName(const char* name) { m_pClassName = name; }
    const char* GetClassName() const { return m_pClassName; }
    bool IsFlying() const { return m_bFlying; }
    // The x and the time of the flight under way (or the last one).
    float GetFlyToX() const { return m_fFlyToX; }
    float GetFlySeconds() const { return m_fFlySeconds; }

private:
    void OnFlyEnd(engine::Node* node);
    void ForgetFlight();

    const char* m_pClassName = nullptr;
    bool m_bFlying = false;
    float m_fWillFlyX = kNoWillFlyX;
    float m_fEndX = 0.f;
    float m_fFlyToX = 0.f;
    float m_fFlySeconds = 0.f;
    // Retained while the flight runs.
    engine::Action* m_pFlyAct = nullptr;
};
