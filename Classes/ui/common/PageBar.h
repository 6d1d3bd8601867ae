#pragma once
// The page arrows and page label of a paged screen: "arrow2_up.png" /
// "arrow2_down.png" on the left for the previous page and the same turned
// 180 degrees on the right for the next, and "%s/%s" of the current and
// total page, each zero-padded to two or three digits, in FN_HAIBAO 20 on a
// blue box; it reads "00/00" until the first Refresh.
//
// A screen makes one bar and binds the list it pages; one bar may serve
// several lists (one per tab): bind the shown one. After every change of
// the list's items call Refresh; the arrows page the bound list and
// refresh the bar themselves.
//
//   m_pBar = PageBar::create(2, {161, 280.5f}, {800, 280.5f}, {480, 60});
//   addChild(m_pBar, 5);
//   m_pBar->Bind(m_pList);               // on a tab switch: the tab's list
//   m_rows.Show(m_pList, std::move(rows));
//   m_pBar->Refresh();                   // "01/03"
//   m_pBar->SetOnPage(this, &MyPanel::OnPageTurned);   // optional
//   m_pBar->SetClickSound(true);                        // arrows that click
//
// Pages kept by the server (alliance and ranking pages) leave the bar
// unbound: SetArrowHandlers sends the page requests, SetPages shows them.
#include <string>

#include "scene/Callbacks.h"
#include "scene/Node.h"

class MyButton;
class MyLabelTTF;
class MyMenu;
class MyPageList;

class PageBar : public engine::Node {
public:
    // digits: 2 or 3. Positions in the parent's coordinates.
    static PageBar* create(int digits, const engine::Vec2& left, const engine::Vec2& right,
                           const engine::Vec2& label);
    // "01/03" (2 digits) or "001/003" (3 digits).
    static std::string PageText(int cur, int total, int digits);
    // The two arrows into a menu: "arrow2_up.png" / "arrow2_down.png" at
    // left, the same turned 180 degrees at right.
    static void AddArrows(MyMenu* menu, engine::Ref* target, engine::MenuHandler pre, engine::MenuHandler next,
                          const engine::Vec2& left, const engine::Vec2& right, MyButton** outPre, MyButton** outNext);

    PageBar() = default;
    ~PageBar() override;
    using engine::Node::init;
    bool init(int digits, const engine::Vec2& left, const engine::Vec2& right, const engine::Vec2& label);

    // The list the arrows page (kept alive while bound); null unbinds.
    void Bind(MyPageList* list);
    MyPageList* GetList() const { return m_pList; }
    // Label and arrows from the bound list: previous enabled above page 1,
    // next enabled below the last page.
    void Refresh();
    // Label and arrows from pages kept elsewhere (1-based; 0 for none).
    void SetPages(int cur, int total);

    // Called after an arrow turned the bound list's page.
    template <class T>
    void SetOnPage(T* target, void (T::*member)()) {
        m_onPage = engine::VoidCallback(target, member);
    }
    // The arrows call these instead of paging a list.
    template <class T>
    void SetArrowHandlers(T* target, void (T::*pre)(engine::Ref*), void (T::*next)(engine::Ref*)) {
        m_onPre = engine::MenuCallback(target, pre);
        m_onNext = engine::MenuCallback(target, next);
    }

    // On: a tap on either arrow plays the click sound first (off by
    // default; screens whose arrows click say so).
    void SetClickSound(bool on) { m_bClick = on; }

    void OnClickPre(engine::Ref* sender);
    void OnClickNext(engine::Ref* sender);

    MyButton* GetPre() const { return m_pPre; }
    MyButton* GetNext() const { return m_pNext; }
    MyLabelTTF* GetLabel() const { return m_pLabel; }
    MyMenu* GetMenu() const { return m_pMenu; }
    std::string GetText() const;

private:
    void Turn(int step, engine::Ref* sender);

    int m_iDigits = 2;
    bool m_bClick = false;
    MyPageList* m_pList = nullptr;
    MyMenu* m_pMenu = nullptr;
    MyButton* m_pPre = nullptr;
    MyButton* m_pNext = nullptr;
    MyLabelTTF* m_pLabel = nullptr;
    engine::VoidCallback m_onPage;
    engine::MenuCallback m_onPre;
    engine::MenuCallback m_onNext;
};
