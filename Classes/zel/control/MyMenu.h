#pragma once
// The menu that holds the buttons of nearly every screen. On top of the
// engine menu it refuses touches where a registered mask covers it, ignores
// touches while any ancestor is hidden, prefers the item added last, lets a
// MyButton be hit through its visible extra children, runs the long press
// of a held MyButton every frame, and offers three optional hooks.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "menu/Menu.h"

class MyMenu : public engine::Menu {
public:
    static MyMenu* create();
    static MyMenu* create(std::initializer_list<engine::MenuItem*> items);
    static MyMenu* createWithArray(const std::vector<engine::MenuItem*>& items);

    MyMenu() = default;
    ~MyMenu() override = default;

    // Hooks are called with the menu (the touch-item hook with a
    // MyMenuTouchInfo) as their argument.
    void SetTouchOtherSelector(engine::Ref* target, engine::MenuHandler hook);
    void SetTouchMenuSelector(engine::Ref* target, engine::MenuHandler hook);
    void SetTouchItemSelector(engine::Ref* target, engine::MenuHandler hook);

    // Forgets the pressed item so the release clicks nothing and no long
    // press follows.
    void UnSelect();
    void setEnabled(bool enabled) override;
    engine::MenuItem* MyItemForTouch(engine::Touch* touch);
    engine::MenuItem* itemForTouch(engine::Touch* touch) override { return MyItemForTouch(touch); }
    int64_t GetPressStart() const { return m_iPressStart; }

    void update(float dt) override;
    void onEnter() override;
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;

private:
    bool IsMaskedAt(engine::Touch* touch);
    void CallTouchOther();

    engine::MenuHandler m_pTouchOther = nullptr;
    engine::Ref* m_pTouchOtherTarget = nullptr;
    int64_t m_iPressStart = 0;
    engine::MenuHandler m_pTouchMenu = nullptr;
    engine::Ref* m_pTouchMenuTarget = nullptr;
    engine::MenuHandler m_pTouchItem = nullptr;
    engine::Ref* m_pTouchItemTarget = nullptr;
};
