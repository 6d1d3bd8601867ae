#pragma once
// The button of every screen: a sprite menu item that can carry a caption
// and a centred icon, fire a long-press callback, call hooks when pressed
// and released, and take touches on its visible extra children. Given only
// a normal frame, it makes its own pressed image (a brightened copy) and
// disabled image (a grey copy), kept in the texture cache.
#include <cstdint>
#include <string>

#include "menu/MenuItemSprite.h"

namespace engine {
class Sprite;
}
class MyLabelTTF;

extern const char* pMyButtonClassID;

class MyButton : public engine::MenuItemSprite {
public:
    static const char* GetClassID() { return pMyButtonClassID; }

    static MyButton* create(engine::Node* normal, engine::Node* selected, engine::Node* disabled, engine::Ref* target,
                            engine::MenuHandler selector);
    // A null selected name gives the brightened copy of the normal frame,
    // a null disabled name the grey copy.
    static MyButton* create(const char* normal, const char* selected, const char* disabled, engine::Ref* target,
                            engine::MenuHandler selector);
    static MyButton* create(const char* normal, const char* selected, engine::Ref* target,
                            engine::MenuHandler selector);

    // ---- standard buttons ------------------------------------------------
    static MyButton* Radio1UpA(const char* text);
    static MyButton* Radio1UpB(const char* text);
    static MyButton* Radio1Down(const char* text);
    static MyButton* Radio2UpA(const char* text);
    static MyButton* Radio2UpB(const char* text);
    static MyButton* Radio2Down(const char* text);
    static MyButton* CIClose(engine::Ref* target, engine::MenuHandler selector);
    static MyButton* CIARect(engine::Ref* target, engine::MenuHandler selector, const char* text, int size);
    static MyButton* CIBRect(engine::Ref* target, engine::MenuHandler selector, const char* text, int size);
    static MyButton* CICRect(engine::Ref* target, engine::MenuHandler selector, const char* text, int size);
    static MyButton* CIDRect(engine::Ref* target, engine::MenuHandler selector, const char* text, int size);
    static MyButton* Fang1(engine::Ref* target, engine::MenuHandler selector, const char* text, const char* icon,
                           int size);
    static MyButton* Fang2(engine::Ref* target, engine::MenuHandler selector, const char* text, const char* icon,
                           int size);
    static MyButton* Fang3(engine::Ref* target, engine::MenuHandler selector, const char* text, const char* icon,
                           int size);
    static MyButton* Fang4(engine::Ref* target, engine::MenuHandler selector, const char* text, const char* icon,
                           int size);
    static MyButton* Fang5(engine::Ref* target, engine::MenuHandler selector, const char* text, const char* icon,
                           int size);
    static MyButton* BtnAdd(engine::Ref* target, engine::MenuHandler selector);

    // A brightened (light) or grey copy of the sprite, cached under the
    // frame name plus a suffix; returns a new sprite of it.
    static engine::Sprite* GraylightWithSprite(engine::Sprite* sprite, const char* frameName, bool light);
    static std::string GrayKey(const char* frameName) { return std::string(frameName) + "_zel_gray"; }
    static std::string LightKey(const char* frameName) { return std::string(frameName) + "_zel_light"; }

    MyButton();
    ~MyButton() override;

    // ---- caption and icon ------------------------------------------------
    void SetText(const char* text, const char* font, int size, int strokeWidth);
    void SetRadioText(const char* text, const engine::Color3B& color, const engine::Color3B& strokeColor, int size);
    void SetTextColor(const engine::Color3B& color);
    void SetTextColorStroke(const engine::Color3B& color, const engine::Color3B& strokeColor, int width);
    void SetTextPos(float dx, float dy);
    MyLabelTTF* GetLabel() const { return m_pLabel; }
    void SetIcon(const char* frameName);
    engine::Sprite* GetIcon() const { return m_pIcon; }

    // ---- behaviour -------------------------------------------------------
    void SetLongPushTarget(engine::Ref* target, engine::MenuHandler callback, int64_t holdMs);
    void SetSelectTarget(engine::Ref* target, engine::MenuHandler selectedHook, engine::MenuHandler unselectedHook);
    void SetTouchChild(bool on) { m_bTouchChild = on; }
    bool GetTouchChild() const { return m_bTouchChild; }
    // Called by MyMenu every frame while this button is held; true when
    // the long press fired now.
    virtual bool LongPushActivate(int64_t heldMs);
    // A new press begins: a long press of the previous one no longer
    // swallows the click.
    void ResetLongPush() { m_bLongPushFired = false; }
    bool IsLongPushFired() const { return m_bLongPushFired; }
    // Point in the button's own coordinates.
    bool ChildForTouch(const engine::Vec2& point) const;

    void activate() override;
    void selected() override;
    void unselected() override;

private:
    static MyButton* Make(const char* normal, const char* selected, const char* disabled, engine::Ref* target,
                          engine::MenuHandler selector);
    void CentreNode(engine::Node* node) const;

    MyLabelTTF* m_pLabel = nullptr;
    engine::Ref* m_pLongPushTarget = nullptr;
    engine::MenuHandler m_pLongPushCallback = nullptr;
    int64_t m_iHoldMs = 0;
    bool m_bLongPushFired = false;
    bool m_bTouchChild = false;
    engine::Ref* m_pSelectTarget = nullptr;
    engine::MenuHandler m_pSelectedHook = nullptr;
    engine::MenuHandler m_pUnselectedHook = nullptr;
    engine::Sprite* m_pIcon = nullptr;
};
