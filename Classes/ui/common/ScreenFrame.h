#pragma once
// The frame of a screen or pop-up: "background.png" with "background_1.png"
// over it (or a nine-slice "background_bg.png" of a given size), the
// two-layer title and the close button (MyButton::CIClose, scale 1.2) that
// plays the close sound (unless SetCloseSound(false)) and calls the
// screen's closer.
//
//   ScreenFrame* f = ScreenFrame::create("司机规则", {793, 515});      // title at (478, 539), 48 pt
//   f->SetOnClose(this, &CaptainRulePanel::OnClickClose);            // calls MainPanel::OnHide...
//   addChild(f, -1);
//   ScreenFrame::create("规则", {793, 535}, ScreenFrame::kNine, {576, 452});
//   ScreenFrame::TwoLayerTitle(parent, "超载进化", {478, 539}, 48);   // the title alone
#include <string>

#include "scene/Callbacks.h"
#include "scene/Node.h"

namespace engine {
class Sprite;
}
class MyButton;
class MyLabelTTF;
class MyMenu;

class ScreenFrame : public engine::Node {
public:
    enum Kind { kPlain, kNine };

    static ScreenFrame* create(const char* title, const engine::Vec2& closePos, Kind kind = kPlain,
                               const engine::Size& nineSize = engine::Size(576.f, 452.f),
                               const engine::Vec2& titlePos = engine::Vec2(478.f, 539.f), float titleSize = 48.f);
    // The title drawn twice at one place (PageTitle): in (23, 208, 243) with
    // a 6-point outline of the same colour, then with a 3-point outline of
    // (0, 96, 156). Returns the node holding both layers.
    static engine::Node* TwoLayerTitle(engine::Node* parent, const char* text, const engine::Vec2& pos, float size);
    // A picture of a screen: a path "pic/..." from the downloaded copy when
    // the update lists it, else the copy shipped with the app; any other
    // name is a sprite frame. Null when it cannot be made.
    static engine::Sprite* Picture(const std::string& name);

    ScreenFrame() = default;
    ~ScreenFrame() override = default;
    using engine::Node::init;
    bool init(const char* title, const engine::Vec2& closePos, Kind kind, const engine::Size& nineSize,
              const engine::Vec2& titlePos, float titleSize);

    template <class T>
    void SetOnClose(T* target, void (T::*member)(engine::Ref*)) {
        m_onClose = engine::MenuCallback(target, member);
    }
    void SetTitle(const char* text);
    // Off for a screen whose close plays only its own sound (the click).
    void SetCloseSound(bool on) { m_bCloseSound = on; }
    void OnClickClose(engine::Ref* sender);

    MyButton* GetClose() const { return m_pClose; }
    MyMenu* GetMenu() const { return m_pMenu; }
    engine::Node* GetTitle() const { return m_pTitle; }

private:
    engine::Node* m_pTitle = nullptr;
    MyButton* m_pClose = nullptr;
    MyMenu* m_pMenu = nullptr;
    engine::MenuCallback m_onClose;
    bool m_bCloseSound = true;
};
