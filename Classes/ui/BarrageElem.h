#pragma once
// BarrageElem: one bullet comment crossing the screen from the right in one
// of four lanes at 2.5 points a frame. It starts once its sender's head
// info is known and leaves when past the left edge or after 60 s; one
// whose head info never comes leaves after 60 s unseen.
#include <string>

#include "scene/Layer.h"

class AvatarLoader;
class CGChatNotice;
class MyLabelTTF;
namespace engine {
class DrawNode;
}

class BarrageElem : public engine::Layer {
public:
    static const int MAX_BARRAGE = 4;
    static const int kLifeSeconds = 60;
    static BarrageElem* create();
    ~BarrageElem() override;

    void setData(const CGChatNotice* notice, int lane);
    void onEnter() override;
    void onPhileOK(engine::Node* node, void* data);
    void update(float dt) override;

    int GetLane() const { return m_iLane; }
    float GetWidth() const { return m_fWidth; }
    bool IsMoving() const { return m_bMoving; }
    float GetAlive() const { return m_fAlive; }

private:
    void Leave();

    int m_iSender = 0;
    std::string m_sContent;
    int m_iLane = 0;
    AvatarLoader* m_pAvatar = nullptr;
    MyLabelTTF* m_pAlias = nullptr;
    engine::DrawNode* m_pFrame = nullptr;
    float m_fWidth = 66.f;
    float m_fAlive = 0.f;
    bool m_bBuilt = false;
    bool m_bMoving = false;
    bool m_bAsked = false;
    bool m_bGone = false;
};
