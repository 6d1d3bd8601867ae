/*
 * Draws two arrows and a "current/total" label, and turns pages on a tap. Both arrows lead into
 * Turn, which either hands the tap to the screen's own handler or moves the bound list and
 * refreshes the label. Refresh reads the bound list, while SetPages takes numbers from outside;
 * the two end in the same label and arrow rules. The bar holds a reference on its list from Bind
 * until another Bind or its destruction.
 */
#include "ui/common/PageBar.h"

#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyPageList.h"

PageBar* PageBar::create(int digits, const engine::Vec2& left, const engine::Vec2& right, const engine::Vec2& label) {
    return engine::createObject<PageBar>(digits, left, right, label);
}

std::string PageBar::PageText(int cur, int total, int digits) {
    std::string a;
    std::string b;
    Func::Fmt0(cur, a, digits);
    Func::Fmt0(total, b, digits);
    return a + "/" + b;
}

PageBar::~PageBar() {
    if (m_pList != nullptr) m_pList->release();
}

// Both out pointers are written even when a button could not be made, so a caller must expect null
// there.
void PageBar::AddArrows(MyMenu* menu, engine::Ref* target, engine::MenuHandler pre, engine::MenuHandler next,
                        const engine::Vec2& left, const engine::Vec2& right, MyButton** outPre, MyButton** outNext) {
    MyButton* a = MyButton::create("arrow2_up.png", "arrow2_down.png", target, pre);
    MyButton* b = MyButton::create("arrow2_up.png", "arrow2_down.png", target, next);
    if (a != nullptr) {
        a->setPosition(left);
        menu->addChild(a);
    }
    if (b != nullptr) {
        b->setPosition(right);
        b->setRotation(180.f);
        menu->addChild(b);
    }
    *outPre = a;
    *outNext = b;
}

bool PageBar::init(int digits, const engine::Vec2& left, const engine::Vec2& right, const engine::Vec2& label) {
    if (!engine::Node::init()) return false;
    // Keeps the width in 2..3: 0 becomes 2 and 5 becomes 3.
    m_iDigits = digits < 2 ? 2 : (digits > 3 ? 3 : digits);
    m_pMenu = MyMenu::create();
    m_pMenu->setPosition(0.f, 0.f);
    AddArrows(m_pMenu, this, engine::handler(&PageBar::OnClickPre), engine::handler(&PageBar::OnClickNext), left,
              right, &m_pPre, &m_pNext);
    addChild(m_pMenu);
    m_pLabel = MyLabelTTF::create("00/00", FN_HAIBAO, 20);
    m_pLabel->SetBk(engine::Color4F(0.f, 0.51f, 0.77f, 1.f), 0.f, engine::Color4F(0.f, 0.51f, 0.77f, 1.f));
    m_pLabel->setPosition(label);
    addChild(m_pLabel);
    return true;
}

void PageBar::Bind(MyPageList* list) {
    if (list == m_pList) return;
    // The new list is retained before the old one is released, in case the old one was what kept
    // it alive. The label still shows the old pages until Refresh.
    if (list != nullptr) list->retain();
    if (m_pList != nullptr) m_pList->release();
    m_pList = list;
}

void PageBar::Refresh() {
    if (m_pList == nullptr) return;
    SetPages(m_pList->GetCurPage(), m_pList->GetTotalPage());
}

void PageBar::SetPages(int cur, int total) {
    if (m_pLabel != nullptr) m_pLabel->SetString(PageText(cur, total, m_iDigits).c_str());
    if (m_pPre != nullptr) m_pPre->setEnabled(cur > 1);
    // Of 3 pages, page 1 enables only next and page 3 only previous. Page 0 means none, so next
    // stays off whatever the total.
    if (m_pNext != nullptr) m_pNext->setEnabled(cur != 0 && cur < total);
}

void PageBar::OnClickPre(engine::Ref* sender) { Turn(-1, sender); }
void PageBar::OnClickNext(engine::Ref* sender) { Turn(1, sender); }

void PageBar::Turn(int step, engine::Ref* sender) {
    engine::CalleeGuard keep(this);
    if (m_bClick) SoundFactory::OnBtnClick();
    const engine::MenuCallback& own = step < 0 ? m_onPre : m_onNext;
    if (own) {
        // A screen handler replaces paging entirely: the bound list, the label and the page
        // callback are left alone, so the handler has to bring in new numbers through SetPages.
        own(sender);
        return;
    }
    if (m_pList == nullptr || !(step < 0 ? m_pList->HasPerPage() : m_pList->HasNextPage())) return;
    if (step < 0) m_pList->PrePage();
    else m_pList->NextPage();
    Refresh();
    m_onPage();
}

std::string PageBar::GetText() const { return m_pLabel != nullptr ? m_pLabel->GetString() : std::string(); }
