#include "ui/common/PageBar.h"

#include "util/Func.h"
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

bool PageBar::init(int digits, const engine::Vec2& left, const engine::Vec2& right, const engine::Vec2& label) {
    if (!engine::Node::init()) return false;
    m_iDigits = digits < 2 ? 2 : (digits > 3 ? 3 : digits);
    m_pPre = MyButton::create("arrow2_up.png", "arrow2_down.png", this, engine::handler(&PageBar::OnClickPre));
    m_pNext = MyButton::create("arrow2_up.png", "arrow2_down.png", this, engine::handler(&PageBar::OnClickNext));
    m_pMenu = MyMenu::create();
    m_pMenu->setPosition(0.f, 0.f);
    if (m_pPre != nullptr) {
        m_pPre->setPosition(left);
        m_pMenu->addChild(m_pPre);
    }
    if (m_pNext != nullptr) {
        m_pNext->setPosition(right);
        m_pNext->setRotation(180.f);
        m_pMenu->addChild(m_pNext);
    }
    addChild(m_pMenu);
    m_pLabel = MyLabelTTF::create("00/00", FN_HAIBAO, 20);
    m_pLabel->SetBk(engine::Color4F(0.f, 0.51f, 0.77f, 1.f), 0.f, engine::Color4F(0.f, 0.51f, 0.77f, 1.f));
    m_pLabel->setPosition(label);
    addChild(m_pLabel);
    return true;
}

void PageBar::Bind(MyPageList* list) {
    if (list == m_pList) return;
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
    if (m_pNext != nullptr) m_pNext->setEnabled(cur != 0 && cur < total);
}

void PageBar::OnClickPre(engine::Ref* sender) {
    engine::CalleeGuard keep(this);
    if (m_onPre) {
        m_onPre(sender);
        return;
    }
    if (m_pList == nullptr || !m_pList->HasPerPage()) return;
    m_pList->PrePage();
    Refresh();
    m_onPage();
}

void PageBar::OnClickNext(engine::Ref* sender) {
    engine::CalleeGuard keep(this);
    if (m_onNext) {
        m_onNext(sender);
        return;
    }
    if (m_pList == nullptr || !m_pList->HasNextPage()) return;
    m_pList->NextPage();
    Refresh();
    m_onPage();
}

std::string PageBar::GetText() const { return m_pLabel != nullptr ? m_pLabel->GetString() : std::string(); }
