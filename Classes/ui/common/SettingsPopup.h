#pragma once
// A settings pop-up: "set_up_bg.png", the icon "set_up_icon.png", the
// title "设置" (30 pt), a close button and rows of independent check boxes
// ("set_up_fuxuan_frame.png" off, "set_up_fuxuan.png" on), each with its
// text beside it. A tap flips the box and calls the screen's handler with
// the row; the state lives in the pop-up.
//
//   m_pSet = SettingsPopup::create({-60, 128}, {22, 128}, {176, 123});   // icon, title, close
//   m_pSet->SetOnClose(this, &CaptainSetUpPanel::OnClickClose);
//   m_pSet->AddRow("显示空闲司机！", {-113, -7}, true);                     // row 0, ticked
//   m_pSet->AddRow("显示车上司机！", {-113, 62}, true);
//   m_pSet->SetOnChange(this, &CaptainSetUpPanel::OnToggleChg);          // void (int row)
//   bool free = m_pSet->IsOn(0);
#include <string>
#include <vector>

#include "scene/Callbacks.h"
#include "scene/Node.h"

class MyButton;
class MyLabelTTF;
class MyMenu;

class SettingsPopup : public engine::Node {
public:
    static SettingsPopup* create(const engine::Vec2& iconPos, const engine::Vec2& titlePos,
                                 const engine::Vec2& closePos, const char* title = "设置");

    SettingsPopup() = default;
    ~SettingsPopup() override = default;
    using engine::Node::init;
    bool init(const engine::Vec2& iconPos, const engine::Vec2& titlePos, const engine::Vec2& closePos,
              const char* title);

    // A row: the box at pos, its text (22 pt, black) 146 to the right.
    int AddRow(const char* text, const engine::Vec2& pos, bool on, float textDx = 146.f);
    bool IsOn(int row) const;
    void SetOn(int row, bool on);

    template <class T>
    void SetOnChange(T* target, void (T::*member)(int)) {
        m_onChange = engine::MemberCallback<int>(target, member);
    }
    template <class T>
    void SetOnClose(T* target, void (T::*member)(engine::Ref*)) {
        m_onClose = engine::MenuCallback(target, member);
    }

    void OnTapBox(engine::Ref* sender);
    void OnClickClose(engine::Ref* sender);

    MyButton* GetBox(int row) const;
    MyMenu* GetMenu() const { return m_pMenu; }

private:
    struct Row {
        MyButton* off = nullptr;
        MyButton* on = nullptr;
        bool state = false;
    };
    void Apply(const Row& row);

    MyMenu* m_pMenu = nullptr;
    std::vector<Row> m_vRows;
    engine::MemberCallback<int> m_onChange;
    engine::MenuCallback m_onClose;
};
