/*
 * Runs a framed pop-up whose pages are sibling nodes, with one visible at a time. Each Add method
 * ends in AddPage, which stores the node and goes through GotoPage; that clamps the number and
 * lets RefreshPage set visibility and arrows. The current page is 1-based, with 0 meaning there
 * are no pages. The arrows take the same route unless a screen has set its own handlers.
 */
#include "ui/common/RulePopup.h"

#include "base/Log.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "ui/common/PageBar.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"

RulePopup* RulePopup::create(const char* title, const engine::Vec2& closePos, bool nineSlice,
                             const engine::Vec2& leftArrow, const engine::Vec2& rightArrow, const engine::Size& nineSize,
                             const engine::Vec2& titlePos, float titleSize) {
    return engine::createObject<RulePopup>(title, closePos, nineSlice, leftArrow, rightArrow, nineSize, titlePos,
                                           titleSize);
}

std::string RulePopup::RuleText(int ruleId) {
    StaticActiveRulesBean* row = StaticMgr::GetActiveRules(ruleId);
    if (row == nullptr) {
        engine::log("RulePopup: no active rule %d", ruleId);
        return std::string();
    }
    return row->Text;
}

bool RulePopup::init(const char* title, const engine::Vec2& closePos, bool nineSlice, const engine::Vec2& leftArrow,
                     const engine::Vec2& rightArrow, const engine::Size& nineSize, const engine::Vec2& titlePos,
                     float titleSize) {
    if (!engine::Node::init()) return false;
    m_pFrame = ScreenFrame::create(title, closePos, nineSlice ? ScreenFrame::kNine : ScreenFrame::kPlain, nineSize,
                                   titlePos, titleSize);
    addChild(m_pFrame, 0);
    m_pMenu = MyMenu::create();
    m_pMenu->setPosition(0.f, 0.f);
    PageBar::AddArrows(m_pMenu, this, engine::handler(&RulePopup::OnClickPre), engine::handler(&RulePopup::OnClickNext),
                       leftArrow, rightArrow, &m_pPre, &m_pNext);
    addChild(m_pMenu, 20);
    // With no pages yet this sets page 0 and hides both arrows.
    GotoPage(1);
    return true;
}

MyLabelTTF* RulePopup::AddText(const std::string& text, const engine::Size& box, const engine::Vec2& pos) {
    MyLabelTTF* label = MyLabelTTF::createLT(text.c_str(), FN_HEITI, 18, box, 0, 0);
    label->SetColor(engine::Color3B::black());
    label->setPosition(pos);
    AddPage(label);
    return label;
}

MyLabelTTF* RulePopup::AddRuleText(int ruleId, const engine::Size& box, const engine::Vec2& pos) {
    // An unknown rule gives an empty text that still becomes a page, so the pages after it keep
    // their numbers.
    return AddText(RuleText(ruleId), box, pos);
}

engine::Node* RulePopup::AddPicture(const char* picture, const engine::Vec2& pos) {
    engine::Node* page = ScreenFrame::Picture(picture != nullptr ? picture : "");
    if (page == nullptr) {
        // A picture that cannot be made still counts as its page.
        engine::log("RulePopup: picture %s missing", picture != nullptr ? picture : "(none)");
        page = engine::Node::create();
    }
    page->setPosition(pos);
    return AddPage(page);
}

engine::Node* RulePopup::AddPage(engine::Node* page) {
    if (page == nullptr) return nullptr;
    // Order 10 puts pages above the frame at 0 and below the arrow menu at 20.
    addChild(page, 10);
    // The vector holds plain pointers, and the nodes live as children of this pop-up. Take pages
    // out through ClearPages, or a stale pointer stays behind.
    m_vPages.push_back(page);
    // The first page moves the number from 0 to 1. Later ones keep the current page, but the
    // refresh is still needed to hide the newcomer and bring up the arrows at the second page.
    GotoPage(m_iPage < 1 ? 1 : m_iPage);
    return page;
}

void RulePopup::ClearPages() {
    for (engine::Node* page : m_vPages) page->removeFromParent();
    m_vPages.clear();
    GotoPage(1);
}

void RulePopup::GotoPage(int page) {
    const int n = GetPageCount();
    // With 3 pages, 0 becomes 1 and 5 becomes 3; with none, any request becomes 0.
    m_iPage = n == 0 ? 0 : (page < 1 ? 1 : (page > n ? n : page));
    RefreshPage();
}

void RulePopup::SetShowFalse() {
    for (engine::Node* p : m_vPages) p->setVisible(false);
    for (MyButton* arrow : {m_pPre, m_pNext})
        if (arrow != nullptr) arrow->setEnabled(false);
}

void RulePopup::RefreshPage() {
    // Hiding everything first means the old page need not be known, and leaves just the current
    // one visible.
    SetShowFalse();
    const int n = GetPageCount();
    if (m_iPage >= 1 && m_iPage <= n) m_vPages[m_iPage - 1]->setVisible(true);
    for (MyButton* arrow : {m_pPre, m_pNext})
        if (arrow != nullptr) arrow->setVisible(n >= 2);
    if (m_pPre != nullptr) m_pPre->setEnabled(m_iPage > 1);
    if (m_pNext != nullptr) m_pNext->setEnabled(m_iPage >= 1 && m_iPage < n);
    // Runs on every refresh, so adding or clearing pages reaches it too, even when the page number
    // stays the same.
    m_onPage();
}

void RulePopup::OnClickPre(engine::Ref* sender) {
    // A screen handler takes over the whole tap: no click sound and no page turn happen here.
    if (m_onPre) {
        m_onPre(sender);
        return;
    }
    SoundFactory::OnBtnClick();
    GotoPage(m_iPage - 1);
}
void RulePopup::OnClickNext(engine::Ref* sender) {
    if (m_onNext) {
        m_onNext(sender);
        return;
    }
    SoundFactory::OnBtnClick();
    GotoPage(m_iPage + 1);
}
