#pragma once
// The search field of a list screen: a name-characters-only input (font
// "Arial" 18, black, on "shurukuang.jpg") and a "查找" button
// (MyButton::CIARect, 26 pt). "查找" switches the
// search on and calls the screen's refresh; the screen's list builder keeps
// an entry when Matches(name): the typed text is a case-sensitive byte
// substring of the name, an empty text matches everything, and while the
// search is off everything matches. Showing the screen and switching tabs
// switch the search off (Off) and keep the typed text.
//
//   m_pSearch = SearchBox::create("请输入机车类型", 20, {320, 69}, {508, 69}, {250, 30}, 250);
//   m_pSearch->SetOnSearch(this, &TrainListUI::OnSearch);    // void OnSearch()
//   addChild(m_pSearch);
//   void OnShow() { m_pSearch->Off(); ... }
//   for (TrainData* t : trains) if (m_pSearch->Matches(name)) rows.push_back(...);
#include <string>

#include "scene/Callbacks.h"
#include "scene/Node.h"

class MyButton;
class MyInput;
class MyMenu;

class SearchBox : public engine::Node {
public:
    // charLimit in characters (0: the input's default); widthLimit in
    // points (0: none).
    static SearchBox* create(const char* placeholder, int charLimit, const engine::Vec2& inputPos,
                             const engine::Vec2& buttonPos, const engine::Size& inputSize = engine::Size(160.f, 30.f),
                             float widthLimit = 0.f, int buttonTextSize = 26);
    // The rule alone: text in name, or text empty.
    static bool Match(const std::string& text, const std::string& name);

    SearchBox() = default;
    ~SearchBox() override = default;
    using engine::Node::init;
    bool init(const char* placeholder, int charLimit, const engine::Vec2& inputPos, const engine::Vec2& buttonPos,
              const engine::Size& inputSize, float widthLimit, int buttonTextSize);

    template <class T>
    void SetOnSearch(T* target, void (T::*member)()) {
        m_onSearch = engine::VoidCallback(target, member);
    }

    bool IsActive() const { return m_bActive; }
    void SetActive(bool on) { m_bActive = on; }
    // The search off, the typed text kept.
    void Off() { m_bActive = false; }
    std::string GetText() const;
    void SetText(const std::string& text);
    // Whether a list entry of that name is listed now.
    bool Matches(const std::string& name) const;

    void OnClickSearch(engine::Ref* sender);

    MyInput* GetInput() const { return m_pInput; }
    MyButton* GetButton() const { return m_pButton; }
    MyMenu* GetMenu() const { return m_pMenu; }

private:
    MyInput* m_pInput = nullptr;
    MyButton* m_pButton = nullptr;
    MyMenu* m_pMenu = nullptr;
    bool m_bActive = false;
    engine::VoidCallback m_onSearch;
};
