#pragma once
// A two-state tab header kept as its index, as screens whose tab rules go
// beyond TabGroup's (headers hidden or disabled one by one, a lock that
// undoes a touch, a re-touch that still refreshes) drive it: index 0 shows
// the raised picture, index 1 the pressed one, and a touch flips the index
// before the screen's handler reads it.
//
//   m_normalTab.Build(menu, "主线", {150, 470}, this, &QuestPanel::OnTopItemNormal);
//   void QuestPanel::OnTopItemNormal(engine::Ref* sender) {
//       if (sender != nullptr) m_normalTab.Flip();
//       if (m_normalTab.GetIndex() == 1) { ... } else m_normalTab.SetIndex(1);
//   }
#include "scene/Callbacks.h"
#include "scene/Geometry.h"

class MyButton;
class MyMenu;

class TabToggle {
public:
    enum Style { kRadio1A, kRadio1B };

    template <class T>
    void Build(MyMenu* menu, const char* caption, const engine::Vec2& pos, T* target, void (T::*onTap)(engine::Ref*),
               int index = 0, Style style = kRadio1A) {
        Make(menu, caption, pos, target, engine::handler(onTap), index, style);
    }

    // A check box: the off and on frames in place of the tab pictures.
    template <class T>
    void BuildFrames(MyMenu* menu, const char* offFrame, const char* onFrame, const engine::Vec2& pos, T* target,
                     void (T::*onTap)(engine::Ref*), int index = 0) {
        MakeFrames(menu, offFrame, onFrame, pos, target, engine::handler(onTap), index);
    }

    int GetIndex() const { return m_iIndex; }
    void SetIndex(int index);
    void Flip() { SetIndex(m_iIndex == 1 ? 0 : 1); }
    void SetVisible(bool on);
    bool IsVisible() const { return m_bVisible; }
    void SetEnabled(bool on);
    bool IsEnabled() const { return m_bEnabled; }
    // The button a player sees now (null when hidden or not built).
    MyButton* Shown() const;
    MyButton* GetUp() const { return m_pUp; }
    MyButton* GetDown() const { return m_pDown; }

private:
    void Make(MyMenu* menu, const char* caption, const engine::Vec2& pos, engine::Ref* target,
              engine::MenuHandler onTap, int index, Style style);
    void MakeFrames(MyMenu* menu, const char* offFrame, const char* onFrame, const engine::Vec2& pos,
                    engine::Ref* target, engine::MenuHandler onTap, int index);
    void Place(MyMenu* menu, const engine::Vec2& pos, engine::Ref* target, engine::MenuHandler onTap, int index);
    void Apply();

    MyButton* m_pUp = nullptr;
    MyButton* m_pDown = nullptr;
    int m_iIndex = 0;
    bool m_bVisible = true;
    bool m_bEnabled = true;
};
