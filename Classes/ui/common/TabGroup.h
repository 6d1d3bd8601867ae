#pragma once
// Tabs, and radio check boxes, with one rule: one of N two-state toggles is
// selected. A tap on another one selects it, unselects the rest, hides
// their content nodes, shows its own, plays the tab sound and calls the
// screen's handler with its index; a tap on the selected one keeps it
// selected and changes nothing.
//
//   m_pTabs = TabGroup::create(TabGroup::kRadio1A);      // or kRadio1B, kRadio2A, kRadio2B
//   m_pTabs->Add("普通车库", {255, 477}, m_pNormalNode);  // content node optional
//   m_pTabs->Add("挂机车库", {349, 477}, m_pIdleNode);
//   m_pTabs->SetOnSelect(this, &TrainListUI::OnTab);     // void OnTab(int index)
//   addChild(m_pTabs);
//   m_pTabs->Select(0, false);                           // quietly, no handler
//
// Radio check boxes: TabGroup::createFrames("set_up_fuxuan_frame.png",
// "set_up_fuxuan.png"), then Add(nullptr, position) per box.
#include <string>
#include <vector>

#include "scene/Callbacks.h"
#include "scene/Node.h"

class MyButton;
class MyMenu;

class TabGroup : public engine::Node {
public:
    enum Style { kRadio1A, kRadio1B, kRadio2A, kRadio2B, kFrames };

    static TabGroup* create(Style style);
    // Check boxes: the unselected and the selected frame.
    static TabGroup* createFrames(const char* offFrame, const char* onFrame);

    TabGroup() = default;
    ~TabGroup() override = default;
    using engine::Node::init;
    bool init(Style style, const char* offFrame, const char* onFrame);

    // Adds a toggle at the position (the group's coordinates); its content
    // node (may be null) shows only while it is selected. Returns its index.
    int Add(const char* caption, const engine::Vec2& position, engine::Node* content = nullptr);
    // The same with a raised picture of another style than the group's
    // (one orange tab among plain ones).
    int Add(const char* caption, const engine::Vec2& position, Style style, engine::Node* content = nullptr);

    template <class T>
    void SetOnSelect(T* target, void (T::*member)(int)) {
        m_onSelect = engine::MemberCallback<int>(target, member);
    }

    // Called with the index when the selected toggle is tapped again.
    template <class T>
    void SetOnReselect(T* target, void (T::*member)(int)) {
        m_onReselect = engine::MemberCallback<int>(target, member);
    }

    // Selects the toggle; notify plays the tab sound and calls the
    // handler. Selecting the selected one does nothing.
    void Select(int index, bool notify);
    // For a screen whose tabs each have a handler of their own, which then
    // starts with `if (!m_pTabs->Enter(kTabShop)) return;`: true inside the
    // group's call for that toggle (selected, content shown, sound played:
    // the handler does its tab's step); otherwise selects it as a tap does,
    // which calls the handler from within, and returns false. A handler of
    // the selected tab called from outside changes nothing.
    bool Enter(int index);
    // Off: a tap that selects plays no tab sound (on by default).
    void SetTabSound(bool on) { m_bSound = on; }
    int GetSelected() const { return m_iSelected; }
    // None selected (every content hidden), quietly.
    void Unselect();
    // A hidden toggle shows neither of its buttons; its content follows
    // the selection as before.
    void SetTabShown(int index, bool shown);
    bool IsTabShown(int index) const;
    size_t size() const { return m_vItems.size(); }
    // The raised (unselected) and pressed (selected) buttons of a toggle.
    MyButton* GetUp(int index) const;
    MyButton* GetDown(int index) const;
    MyMenu* GetMenu() const { return m_pMenu; }

    void OnTapUp(engine::Ref* sender);
    void OnTapDown(engine::Ref* sender);

private:
    struct Item {
        MyButton* up = nullptr;
        MyButton* down = nullptr;
        engine::Node* content = nullptr;
        bool shown = true;
    };
    MyButton* Make(const char* caption, bool selected, Style style);
    void Apply();

    Style m_eStyle = kRadio1A;
    std::string m_sOff;
    std::string m_sOn;
    MyMenu* m_pMenu = nullptr;
    std::vector<Item> m_vItems;
    int m_iSelected = -1;
    int m_iNotifying = -1;
    bool m_bSound = true;
    engine::MemberCallback<int> m_onSelect;
    engine::MemberCallback<int> m_onReselect;
};
