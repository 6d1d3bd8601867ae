#pragma once
// A rule pop-up: the screen frame with its two-layer title and close
// button, and one to N pages at the centre, all but the current one
// hidden. Text pages are one black FN_HEITI 18 text in a fixed box that
// does not scroll: a text quoted by its Part, or the text column of the
// first row of an active rule. Picture pages stack sprites. With two or
// more pages the two arrows show; the left one is enabled above page 1,
// the right one below page N; every opening starts on page 1.
//
//   class CaptainRulePanel : public engine::Layer {
//       void onEnter() override {           // built once
//           m_pRule = RulePopup::create("司机规则", {793, 515});
//           m_pRule->SetOnClose(this, &CaptainRulePanel::OnClickClose);
//           m_pRule->AddText(kRuleText, {524, 320}, {485, 300});
//           addChild(m_pRule);
//       }
//   };
//   rule->AddRuleText(28, {554, 422}, {485, 270});          // active rule 28
//   rule->AddPicture("pic/award_1.png", {480, 300});  rule->ShowFirst();
#include <string>
#include <vector>

#include "scene/Callbacks.h"
#include "scene/Node.h"

class MyButton;
class MyLabelTTF;
class MyMenu;
class ScreenFrame;

class RulePopup : public engine::Node {
public:
    static RulePopup* create(const char* title, const engine::Vec2& closePos, bool nineSlice = false,
                             const engine::Vec2& leftArrow = engine::Vec2(161.f, 280.5f),
                             const engine::Vec2& rightArrow = engine::Vec2(800.f, 280.5f),
                             const engine::Size& nineSize = engine::Size(576.f, 452.f),
                             const engine::Vec2& titlePos = engine::Vec2(478.f, 539.f), float titleSize = 48.f);
    // The text of an active rule (column 2 of its first row); empty when
    // the static data has no such rule.
    static std::string RuleText(int ruleId);

    RulePopup() = default;
    ~RulePopup() override = default;
    using engine::Node::init;
    bool init(const char* title, const engine::Vec2& closePos, bool nineSlice, const engine::Vec2& leftArrow,
              const engine::Vec2& rightArrow, const engine::Size& nineSize, const engine::Vec2& titlePos,
              float titleSize);

    template <class T>
    void SetOnClose(T* target, void (T::*member)(engine::Ref*));

    // Pages, in order. Each returns the page's node.
    MyLabelTTF* AddText(const std::string& text, const engine::Size& box, const engine::Vec2& pos);
    MyLabelTTF* AddRuleText(int ruleId, const engine::Size& box, const engine::Vec2& pos);
    engine::Node* AddPicture(const char* picture, const engine::Vec2& pos);
    engine::Node* AddPage(engine::Node* page);
    void ClearPages();

    // Page 1 (every opening).
    void ShowFirst() { GotoPage(1); }
    void GotoPage(int page);
    // Every page hidden, both arrows disabled.
    void SetShowFalse();
    // The current page shown, the arrows enabled by it (the left one above
    // page 1, the right one below the last).
    void RefreshPage();
    int GetPage() const { return m_iPage; }
    int GetPageCount() const { return static_cast<int>(m_vPages.size()); }
    void OnClickPre(engine::Ref* sender);
    void OnClickNext(engine::Ref* sender);
    // The arrows call these instead of turning the page themselves.
    template <class T>
    void SetArrowHandlers(T* target, void (T::*pre)(engine::Ref*), void (T::*next)(engine::Ref*)) {
        m_onPre = engine::MenuCallback(target, pre);
        m_onNext = engine::MenuCallback(target, next);
    }
    // Called after every change of page (an arrow or GotoPage).
    template <class T>
    void SetOnPage(T* target, void (T::*member)()) {
        m_onPage = engine::VoidCallback(target, member);
    }

    ScreenFrame* GetFrame() const { return m_pFrame; }
    MyButton* GetPre() const { return m_pPre; }
    MyButton* GetNext() const { return m_pNext; }

private:
    ScreenFrame* m_pFrame = nullptr;
    MyMenu* m_pMenu = nullptr;
    MyButton* m_pPre = nullptr;
    MyButton* m_pNext = nullptr;
    std::vector<engine::Node*> m_vPages;
    int m_iPage = 0;
    engine::VoidCallback m_onPage;
    engine::MenuCallback m_onPre;
    engine::MenuCallback m_onNext;
};

#include "ui/common/ScreenFrame.h"

template <class T>
void RulePopup::SetOnClose(T* target, void (T::*member)(engine::Ref*)) {
    if (m_pFrame != nullptr) m_pFrame->SetOnClose(target, member);
}
