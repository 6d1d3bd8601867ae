#pragma once
// The base of the game's full-size panels: a layer that slides in from the
// top, left or right edge of the screen to its home position and out
// again, with an exponential ease-out and the page-fly sound. The shown
// flag belongs to the panel's owner and does not touch visibility.
#include "scene/Layer.h"

extern const char* pFlyPanelClassID;

class FlyPanel : public engine::Layer {
public:
    enum { kSideTop = 2, kSideLeft = 4, kSideRight = 6 };
    static const int kFlyOutTag = 110011;

    static FlyPanel* create();
    static const char* GetClassID() { return pFlyPanelClassID; }

    FlyPanel();
    ~FlyPanel() override;
    void onEnter() override;

    // Slides in from the side (2 top, 4 left, 6 right; anything else
    // starts at home) to the home position; stops a running fly-out.
    void FlyIn(int seconds, int side);
    // Slides out from home to the side, then hides the panel.
    void FlyOut(int seconds, int side);

    void SetFlyInEndHandler(engine::Ref* target, engine::NodeHandler handler);
    void SetFlyOutEndHandler(engine::Ref* target, engine::NodeHandler handler);
    template <class T>
    void SetFlyInEndHandler(T* target, void (T::*handler)(engine::Node*)) {
        SetFlyInEndHandler(static_cast<engine::Ref*>(target), engine::handler(handler));
    }
    template <class T>
    void SetFlyOutEndHandler(T* target, void (T::*handler)(engine::Node*)) {
        SetFlyOutEndHandler(static_cast<engine::Ref*>(target), engine::handler(handler));
    }

    // Calls the registered fly-in handler.
    virtual void FlyInEndHandler(engine::Node* node);
    // Calls the registered fly-out handler, then hides the panel.
    virtual void FlyOutEndHandler(engine::Node* node);

    bool IsShow() const { return m_bShow; }
    void SetShow(bool show) { m_bShow = show; }
    const engine::Vec2& GetHomePos() const { return m_ptHome; }

private:
    void CaptureHome();
    engine::Vec2 OffScreen(int side) const;
    void OnFlyInDone(engine::Node* node) { FlyInEndHandler(node); }
    void OnFlyOutDone(engine::Node* node) { FlyOutEndHandler(node); }

    bool m_bShow = false;
    engine::Vec2 m_ptHome;
    bool m_bHomeNotCaptured = true;
    engine::NodeHandler m_pFlyOutEnd = nullptr;
    engine::Ref* m_pFlyOutTarget = nullptr;
    engine::NodeHandler m_pFlyInEnd = nullptr;
    engine::Ref* m_pFlyInTarget = nullptr;
};
