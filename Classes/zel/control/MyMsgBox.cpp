/*
 * Keeps a stack of message boxes, shows the top one over a shared mask and brings up the next when
 * it closes. A builder fills a hidden content layer and hands it to FinishBox, which wraps it with
 * its target and callbacks in a BoxInfo_t for PushBox; SetShow then shows or closes the top. The
 * two answer buttons find their callbacks through the top entry. An entry of a type above 9 is
 * sticky: it stays on top and ignores the close button. Invitations wait in maps, one of each kind
 * on offer at a time, until ForgetBox or an answer frees the slot.
 */
#include "zel/control/MyMsgBox.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/Globals.h"
#include "app/Main.h"
#include "base/CalleeGuard.h"
#include "base/Log.h"
#include "data/DailyNewsData.h"
#include "data/GamePlayer.h"
#include "sprites/Sprite.h"
#include "ui/MainPanel.h"
#include "util/AniMgr.h"
#include "util/Func.h"
#include "util/SafeNum.h"
#include "util/ScreenGlobals.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMaskLayer.h"
#include "zel/control/MyMenu.h"

namespace {

// The pattern may hold one int conversion at most, since a single value is passed. snprintf cuts
// the text after 255 bytes, and that limit counts bytes, not characters, which matters for the
// Chinese patterns used here.
std::string Format(const char* pattern, int value) {
    char buf[256];
    snprintf(buf, sizeof(buf), pattern, value);
    return buf;
}

// Button positions of the boxes, relative to their menu.
const engine::Vec2 kLeftBtn(78.f, -75.f);
const engine::Vec2 kRightBtn(175.f, -75.f);
const engine::Vec2 kCloseBtn(238.f, 110.f);
const float kBtnScale = 0.83f;
const float kCloseScale = 1.2f;

MyButton* Place(MyButton* button, const engine::Vec2& pos, float scale, MyMenu* menu) {
    // A null button is passed through and the menu just lacks it, so callers test the result only
    // when they go on to use it.
    if (button == nullptr) return nullptr;
    button->setPosition(pos);
    button->setScale(scale);
    menu->addChild(button);
    return button;
}

}  // namespace

// ---- BoxInfo_t -------------------------------------------------------------

MyMsgBox::BoxInfo_t::BoxInfo_t() = default;

MyMsgBox::BoxInfo_t::~BoxInfo_t() { SetTarget(nullptr); }

void MyMsgBox::BoxInfo_t::SetTarget(engine::Ref* t) {
    // targetRetained records whether the old target was retained, so a release is paired with a
    // retain. A target that is not a node is held as a plain pointer: it has to outlive the box or
    // be withdrawn through DropTarget.
    if (targetRetained && target != nullptr) target->release();
    target = t;
    // A node target (a panel, a list cell) is kept alive while the box is
    // up, and its callback is dropped when the node has left the scene.
    targetRetained = dynamic_cast<engine::Node*>(t) != nullptr;
    if (targetRetained) t->retain();
}

void MyMsgBox::InitBI(BoxInfo_t& entry) {
    entry.node = nullptr;
    entry.type = 0;
    entry.btn1Callback = nullptr;
    entry.btn0Callback = nullptr;
    entry.SetTarget(nullptr);
}

// ---- layer -----------------------------------------------------------------

MyMsgBox* MyMsgBox::create(bool noMask) {
    auto* box = new MyMsgBox();
    box->m_bNoMask = noMask;
    if (!box->init()) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

MyMsgBox::~MyMsgBox() {
    clearDailyCityInviteData();
    // The invitation on offer has already left the map, so clearing the map does not free it.
    delete m_pCurDailyCity;
    m_pCurDailyCity = nullptr;
    // The layer owns the entries still on its stack.
    for (BoxInfo_t* entry : m_vStack) entry->release();
    m_vStack.clear();
}

void MyMsgBox::update(float /*dt*/) {}

void MyMsgBox::onEnter() {
    engine::Layer::onEnter();
    if (!m_bNoMask && m_pMask == nullptr) {
        m_pMask = MyMaskLayer::create(engine::Color4B(0, 0, 0, 128), SCR_W, SCR_H);
        if (m_pMask != nullptr) {
            m_pMask->setContentSize(engine::Size(SCR_W, SCR_H));
            addChild(m_pMask);
            // A hidden mask covers nothing, as its path to the root fails at the first invisible
            // node, so the screen stays usable until SetShow makes it visible. Contents are added
            // at order 10 or 20, above the mask, so the mask check leaves their own buttons alone.
            m_pMask->setVisible(false);
        }
    }
}

engine::Layer* MyMsgBox::NewContent(int z) {
    engine::Layer* content = engine::Layer::create();
    addChild(content, z);
    content->setVisible(false);
    content->setPositionY(50.f);
    return content;
}

void MyMsgBox::FinishBox(engine::Layer* content, int type, engine::Ref* target, engine::MenuHandler btn0,
                         engine::MenuHandler btn1, bool sound) {
    auto* entry = new BoxInfo_t();
    InitBI(*entry);
    entry->node = content;
    entry->type = type;
    entry->btn0Callback = btn0;
    entry->btn1Callback = btn1;
    entry->SetTarget(target);
    // The entry's one reference belongs to the stack from here on. SetShow runs only when the
    // entry became the top; behind a sticky box it waits unseen, though the sound, if asked for,
    // plays at once.
    if (PushBox(entry)) SetShow(true, true);
    if (sound) SoundFactory::OnMessageBox();
}

// Both answer buttons are bound to this layer's own handlers; the caller's callbacks travel in the
// stack entry and run after the box has closed. A null callback makes the button close the box and
// nothing more. A customNode takes the place of the text, is resized to 423 by 119, and becomes a
// child of the content.
void MyMsgBox::YesOrNo(engine::Ref* target, const char* text, engine::MenuHandler callbackA,
                       engine::MenuHandler callbackB, const char* caption0, const char* caption1,
                       engine::Node* customNode) {
    engine::Layer* content = NewContent(10);
    engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("msgboxbg.png");
    if (bg != nullptr) {
        bg->setPosition(SCR_W2, SCR_H2);
        content->addChild(bg, 0);
    }
    MyMenu* menu = MyMenu::create();
    Place(MyButton::CIBRect(this, engine::handler(&MyMsgBox::OnClickBtn0), caption0, 24), kLeftBtn, kBtnScale, menu);
    Place(MyButton::CIBRect(this, engine::handler(&MyMsgBox::OnClickBtn1), caption1, 24), kRightBtn, kBtnScale, menu);
    Place(MyButton::CIClose(this, engine::handler(&MyMsgBox::OnClickClose)), kCloseBtn, kCloseScale, menu);
    menu->setPosition(SCR_W2, SCR_H2);
    content->addChild(menu);
    if (customNode != nullptr) {
        customNode->setContentSize(engine::Size(423.f, 119.f));
        customNode->setPosition(SCR_W2, SCR_H2 + 18.f);
        content->addChild(customNode, 100);
    } else {
        MyLabelTTF* label = MyLabelTTF::createLT(text != nullptr ? text : "", FN_HEITI, 24, engine::Size(423.f, 162.f),
                                                 0, 0);
        label->SetColor(engine::Color3B::black());
        label->setPosition(SCR_W2, SCR_H2 + 3.f);
        content->addChild(label, 100);
    }
    FinishBox(content, kTypeNormal, target, callbackA, callbackB, true);
}

// The single button sits in the right-hand place but acts as button 0, so its callback is stored
// as btn0Callback. Only the text path uses fontSize; a custom node is given just a size and a
// position.
void MyMsgBox::Ok(engine::Ref* target, const char* text, engine::MenuHandler callback, const char* caption,
                  engine::Node* customNode, float fontSize) {
    engine::Layer* content = NewContent(10);
    engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("msgboxbg.png");
    if (bg != nullptr) {
        bg->setPosition(SCR_W2, SCR_H2);
        content->addChild(bg, 0);
    }
    MyMenu* menu = MyMenu::create();
    Place(MyButton::CIBRect(this, engine::handler(&MyMsgBox::OnClickBtn0), caption, 24), kRightBtn, kBtnScale, menu);
    Place(MyButton::CIClose(this, engine::handler(&MyMsgBox::OnClickClose)), kCloseBtn, kCloseScale, menu);
    menu->setPosition(SCR_W2, SCR_H2);
    content->addChild(menu);
    engine::Node* shown = customNode;
    if (shown != nullptr) {
        shown->setContentSize(engine::Size(423.f, 119.f));
    } else {
        MyLabelTTF* label = MyLabelTTF::createLT(text != nullptr ? text : "", FN_HEITI, fontSize,
                                                 engine::Size(423.f, 119.f), 0, 0);
        label->SetColor(engine::Color3B::black());
        shown = label;
    }
    shown->setPosition(SCR_W2, SCR_H2 + 18.f);
    content->addChild(shown, 100);
    FinishBox(content, kTypeNormal, target, callback, nullptr, true);
}

engine::Layer* MyMsgBox::MakeNonCloseContent(const char* text) {
    engine::Layer* content = NewContent(10);
    engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("msgboxbg.png");
    if (bg != nullptr) {
        bg->setPosition(SCR_W2, SCR_H2);
        content->addChild(bg, 0);
    }
    MyMenu* menu = MyMenu::create();
    MyButton* close =
        Place(MyButton::CIClose(this, engine::handler(&MyMsgBox::OnClickClose)), kCloseBtn, kCloseScale, menu);
    if (close != nullptr) close->setEnabled(false);
    menu->setPosition(SCR_W2, SCR_H2);
    content->addChild(menu);
    MyLabelTTF* label =
        MyLabelTTF::createLT(text != nullptr ? text : "", FN_HEITI, 24, engine::Size(423.f, 119.f), 0, 0);
    label->SetColor(engine::Color3B::black());
    label->setPosition(SCR_W2, SCR_H2 + 18.f);
    content->addChild(label);
    return content;
}

void MyMsgBox::NonClose(const char* text) {
    // Below a sticky box on top the new box stays out of sight until that
    // one closes: it is made when it comes to show (SetShow). Waits of
    // unanswered requests piling up behind the one on screen hold only
    // their stack entries, not a picture each.
    if (!m_vStack.empty() && m_vStack.back()->type > 9) {
        auto* entry = new BoxInfo_t();
        InitBI(*entry);
        entry->type = kTypeNonClose;
        entry->deferred = true;
        // The text is copied because the caller's pointer may be gone by the time the box comes
        // up.
        entry->deferredText = text != nullptr ? text : "";
        PushBox(entry);
        return;
    }
    FinishBox(MakeNonCloseContent(text), kTypeNonClose, nullptr, nullptr, nullptr, false);
}

void MyMsgBox::TipsGuide(engine::Ref* target, const char* text, const char* picFrame, engine::MenuHandler callback,
                         const char* caption, float x, float y, float picX, float picY, bool hideButton) {
    // The caller places this box at x, y, so its children are laid out around 0, 0 rather than
    // around the screen centre. The cross is disabled, and the menu's hit test skips an invisible
    // button, so with hideButton neither one can be pressed and the box has to be closed by code.
    engine::Layer* content = engine::Layer::create();
    addChild(content, 10);
    content->setVisible(false);
    content->setPosition(x, y);
    engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("msgboxbg.png");
    if (bg != nullptr) {
        bg->setPosition(0.f, 0.f);
        content->addChild(bg, 0);
    }
    MyMenu* menu = MyMenu::create();
    MyButton* btn =
        Place(MyButton::CIBRect(this, engine::handler(&MyMsgBox::OnClickBtn0), caption, 24), kRightBtn, kBtnScale, menu);
    if (btn != nullptr && hideButton) btn->setVisible(false);
    MyButton* close =
        Place(MyButton::CIClose(this, engine::handler(&MyMsgBox::OnClickBtn0)), kCloseBtn, kCloseScale, menu);
    if (close != nullptr) close->setEnabled(false);
    menu->setPosition(0.f, 0.f);
    content->addChild(menu, 10);
    MyLabelTTF* label =
        MyLabelTTF::createLT(text != nullptr ? text : "", FN_HEITI, 24, engine::Size(350.f, 130.f), 0, 0);
    label->SetColor(engine::Color3B::black());
    label->setPosition(43.f, 13.f);
    content->addChild(label, 100);
    if (picFrame != nullptr) {
        engine::Sprite* pic = engine::Sprite::createWithSpriteFrameName(picFrame);
        if (pic != nullptr) {
            pic->setPosition(picX, picY);
            content->addChild(pic, 200);
        }
    }
    FinishBox(content, kTypeNormal, target, callback, nullptr, false);
}

// kind picks the purchase buttons: 1 offers tokens, 2 gold, 8 gems, while 6 and 7 offer gold and
// add a direct token purchase of a garage or a station. Other values get a hidden detail button,
// which takes no press, so just the cross is left. Order 20 draws this box above those made at
// order 10.
void MyMsgBox::ConTips(const char* line0, const char* line1, const char* line2, int kind,
                       engine::MenuHandler /*ignored*/) {
    engine::Layer* content = NewContent(20);
    engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("msgboxbg.png");
    if (bg != nullptr) {
        bg->setPosition(SCR_W2, SCR_H2);
        content->addChild(bg, 0);
    }
    MyMenu* menu = MyMenu::create();
    auto on = [](void (MyMsgBox::*m)(engine::Ref*)) { return engine::handler(m); };
    switch (kind) {
        case 1:
            Place(MyButton::CICRect(this, on(&MyMsgBox::OnClickBuyToken), "购买点卷", 22), kRightBtn, kBtnScale, menu);
            break;
        case 2:
            Place(MyButton::CIARect(this, on(&MyMsgBox::OnClickBuyGold), "购买金币", 22), kRightBtn, kBtnScale, menu);
            break;
        case 6:
            Place(MyButton::CIARect(this, on(&MyMsgBox::OnClickBuyGold), "购买金币", 22), kRightBtn, kBtnScale, menu);
            Place(MyButton::CIARect(this, on(&MyMsgBox::OnClickBuyGarageUseToken), "点卷直购车库", 24), kLeftBtn,
                  kBtnScale, menu);
            break;
        case 7:
            Place(MyButton::CIARect(this, on(&MyMsgBox::OnClickBuyGold), "购买金币", 22), kRightBtn, kBtnScale, menu);
            Place(MyButton::CIARect(this, on(&MyMsgBox::OnClickBuyStationUseToken), "点卷直购车站", 24), kLeftBtn,
                  kBtnScale, menu);
            break;
        case 8:
            Place(MyButton::CICRect(this, on(&MyMsgBox::OnClickBuyGem), "购买宝石", 22), kRightBtn, kBtnScale, menu);
            break;
        default: {
            MyButton* detail = Place(MyButton::CIBRect(this, on(&MyMsgBox::OnClickDetailInfo), "详细说明", 22),
                                     kRightBtn, kBtnScale, menu);
            if (detail != nullptr) detail->setVisible(false);
            break;
        }
    }
    Place(MyButton::CIClose(this, on(&MyMsgBox::OnClickClose)), kCloseBtn, kCloseScale, menu);
    menu->setPosition(SCR_W2, SCR_H2);
    content->addChild(menu);

    char text[1024];
    // The three lines share 1023 bytes and snprintf cuts what does not fit. A null line becomes an
    // empty one, so the label keeps its three rows.
    snprintf(text, sizeof(text), "%s\n%s\n%s", line0 != nullptr ? line0 : "", line1 != nullptr ? line1 : "",
             line2 != nullptr ? line2 : "");
    MyLabelTTF* label = MyLabelTTF::createLT(text, FN_HEITI, 24, engine::Size(352.f, 119.f), 0, 0);
    label->SetColor(engine::Color3B::black());
    label->setPosition(SCR_W2 + 45.f, SCR_H2 + 23.f);
    content->addChild(label);

    MyLabelTTF* title = MyLabelTTF::create("失败！", FN_HAIBAO, 24);
    title->SetColor(engine::Color3B(255, 0, 0));
    title->SetStoke(engine::Color3B::black(), 1, 100);
    title->setPosition(SCR_W2 - 176.f, SCR_H2 - 20.f);
    content->addChild(title);

    engine::Sprite* ani = AniMgr::NewAniRF(content, SCR_W2 - 176.f, SCR_H2 + 23.f, "error_prompt", "error_prompt0001.png");
    if (ani != nullptr) ani->setScale(1.39f);

    FinishBox(content, kTypeNormal, nullptr, nullptr, nullptr, true);
}

// Puts the entry on top unless a sticky box is there, in which case it goes just beneath. With A
// and sticky S on the stack, pushing B gives A, B, S and returns false, which tells the caller not
// to call SetShow. A null entry also returns false.
bool MyMsgBox::PushBox(BoxInfo_t* entry) {
    if (entry == nullptr) return false;
    BoxInfo_t* sticky = nullptr;
    if (!m_vStack.empty() && m_vStack.back()->type > 9) {
        sticky = m_vStack.back();
        m_vStack.pop_back();
    }
    m_vStack.push_back(entry);
    if (sticky != nullptr) {
        m_vStack.push_back(sticky);
        return false;
    }
    return true;
}

// Showing puts the top entry on screen. Closing removes the shown node, pops the top entry and
// loops once more to show what is left: with A and B stacked and B shown, it hides the mask,
// removes B, then shows A and the mask again. It relies on the shown node belonging to the top
// entry. With deleteEntry false the popped entry is not released, and the caller has to do it.
void MyMsgBox::SetShow(bool show, bool deleteEntry) {
    for (;;) {
        m_bShow = show;
        if (show) {
            if (m_vStack.empty()) return;
            if (m_pShownNode != nullptr) m_pShownNode->setVisible(false);
            BoxInfo_t* top = m_vStack.back();
            if (top->deferred) {
                top->deferred = false;
                top->node = MakeNonCloseContent(top->deferredText.c_str());
                top->deferredText.clear();
            }
            m_pShownNode = top->node;
            if (m_pMask != nullptr) m_pMask->setVisible(true);
            if (m_pShownNode != nullptr) m_pShownNode->setVisible(true);
            return;
        }
        // With nothing shown the stack is left as it was, so a caller that goes on to use the
        // entry must check whether it was really popped.
        if (m_pShownNode == nullptr || m_pShownNode->getParent() != this) return;
        if (m_pMask != nullptr) m_pMask->setVisible(false);
        // The slots hold plain node pointers, so they are cleared before removeChild, which may
        // free the node.
        ForgetBox(m_pShownNode);
        removeChild(m_pShownNode, true);
        if (!m_vStack.empty()) {
            BoxInfo_t* top = m_vStack.back();
            m_vStack.pop_back();
            if (deleteEntry) top->release();
        }
        m_pShownNode = nullptr;
        if (m_vStack.empty()) return;
        show = true;
        deleteEntry = true;
    }
}

void MyMsgBox::CloseBoxOfNode(engine::Node* node) {
    // A null node has to leave at once: deferred entries carry a null node and would match it. The
    // answer slots do hold null after their box has gone, so such calls happen.
    if (node == nullptr) return;
    for (size_t i = 0; i < m_vStack.size(); ++i) {
        BoxInfo_t* entry = m_vStack[i];
        if (entry->node != node) continue;
        if (i + 1 == m_vStack.size() && node == m_pShownNode) {
            SetShow(false, true);
            return;
        }
        // An entry further down is cut out of the stack without disturbing the box on screen.
        m_vStack.erase(m_vStack.begin() + static_cast<long>(i));
        ForgetBox(node);
        if (node->getParent() == this) removeChild(node, true);
        if (node == m_pShownNode) {
            m_pShownNode = nullptr;
            if (!m_vStack.empty()) SetShow(true, true);
        }
        entry->release();
        return;
    }
}

// SetShow and CloseBoxOfNode both call this before they remove a node, so no slot keeps a pointer
// to a removed box. Clearing the current invitation also reopens its queue, as the tryGetNext
// methods wait while one is set.
void MyMsgBox::ForgetBox(engine::Node* node) {
    if (node == nullptr) return;
    // An invitation box that goes unanswered (its close button, or the top
    // box closed when the connection drops) frees its slot; an answered one
    // leaves nothing for its reply to close.
    if (node == m_pDailyCityBox) {
        m_pDailyCityBox = nullptr;
        delete m_pCurDailyCity;
        m_pCurDailyCity = nullptr;
    }
    if (node == m_pDailyCityAnswered) m_pDailyCityAnswered = nullptr;
    if (node == m_pFightGroupBox) {
        m_pFightGroupBox = nullptr;
        m_iCurFightGroup = 0;
    }
    // (Its reply still comes: the slot stays, empty, for it to take.)
    std::replace(m_dFightGroupAnswered.begin(), m_dFightGroupAnswered.end(), node, static_cast<engine::Node*>(nullptr));
}

// Cuts a target off from its boxes: they stay on the stack, but their buttons then only close
// them. The search does not stop at the first match, since one target may have asked for several
// boxes.
void MyMsgBox::DropTarget(engine::Ref* target) {
    if (target == nullptr) return;
    for (BoxInfo_t* entry : m_vStack) {
        if (entry->target == target) {
            entry->SetTarget(nullptr);
            entry->btn0Callback = nullptr;
            entry->btn1Callback = nullptr;
        }
    }
}

namespace {

void RunCallback(MyMsgBox* box, MyMsgBox::BoxInfo_t* entry, engine::MenuHandler callback) {
    engine::Ref* target = entry->GetTarget();
    if (target == nullptr || callback == nullptr) return;
    auto* node = dynamic_cast<engine::Node*>(target);
    if (node != nullptr && !node->isRunning()) {
        // The object that asked has left the screen (a list cell freed by
        // a refresh, a closed panel): its answer has nobody to go to.
        engine::log("MyMsgBox: the box's target left the scene; its callback is dropped");
        return;
    }
    engine::callGuarded(target, callback, box);
}

}  // namespace

// SetShow runs first, without releasing the entry, so the callback may open a box of its own;
// closing afterwards would take that new box off instead. The entry is released once its callback
// has run. If no box was shown, SetShow pops nothing and the stack still owns the entry, so a
// release here would leave a dead pointer on it.
void MyMsgBox::OnClickBtn0(engine::Ref* /*sender*/) {
    if (m_vStack.empty()) return;
    BoxInfo_t* entry = m_vStack.back();
    SetShow(false, false);
    // Only an entry that left the stack is this handler's to finish.
    if (std::find(m_vStack.begin(), m_vStack.end(), entry) == m_vStack.end()) {
        RunCallback(this, entry, entry->btn0Callback);
        entry->release();
    }
    SoundFactory::OnBtnClick();
}

void MyMsgBox::OnClickBtn1(engine::Ref* /*sender*/) {
    if (m_vStack.empty()) return;
    BoxInfo_t* entry = m_vStack.back();
    SetShow(false, false);
    // Only an entry that left the stack is this handler's to finish.
    if (std::find(m_vStack.begin(), m_vStack.end(), entry) == m_vStack.end()) {
        RunCallback(this, entry, entry->btn1Callback);
        entry->release();
    }
    SoundFactory::OnBtnClick();
}

// False means an empty stack or a sticky top, and then the invitation handlers do not move on to
// the next invitation.
bool MyMsgBox::CloseTopByButton() {
    if (m_vStack.empty() || m_vStack.back() == nullptr || m_vStack.back()->type > 9) return false;
    SetShow(false, true);
    return true;
}

void MyMsgBox::OnClickClose(engine::Ref* /*sender*/) {
    CloseTopByButton();
    SoundFactory::OnBtnClick();
    SoundFactory::OnClose();
}

// A purchase shortcut: close the box and open the buy panel on its tab.
void MyMsgBox::OpenBuyPanel(int tab) {
    // Closing comes first, so a box waiting below is shown before the panel opens, and a missing
    // panel still leaves this box closed.
    SetShow(false, true);
    SoundFactory::OnBtnClick();
    MainPanel* panel = UiRoot();
    if (panel != nullptr) panel->OnShowBuyGoldPanel(tab, 0);
    else engine::log("MyMsgBox: no main panel to open the buy panel on");
}

void MyMsgBox::OnClickBuyToken(engine::Ref* /*sender*/) { OpenBuyPanel(BG_PANEL_TYPE_TOKEN); }

void MyMsgBox::OnClickBuyGold(engine::Ref* /*sender*/) { OpenBuyPanel(BG_PANEL_TYPE_GOLD); }

void MyMsgBox::OnClickBuyGem(engine::Ref* /*sender*/) { OpenBuyPanel(BG_PANEL_TYPE_GEM); }

void MyMsgBox::OnClickBuyStationUseToken(engine::Ref* /*sender*/) {
    SetShow(false, true);
    if (g_pGamePlayer != nullptr) g_pGamePlayer->TipsOpenNewStationByToken(INT_MIN);
}

void MyMsgBox::OnClickBuyGarageUseToken(engine::Ref* /*sender*/) {
    // The old box has to go before the question is pushed, since SetShow closes whatever is on
    // top.
    SetShow(false, true);
    // One token stands for 500 gold and the remainder is dropped: 1250 gold gives 2 tokens. The
    // figure serves only the question's text; the request itself is made by the player's callback
    // when the answer is yes.
    int64_t gold = Func::GetNewGarageGold() / 500;
    int price = static_cast<int>(floorf(static_cast<float>(gold)));
    std::string text = Format("开启新的机车库将消耗%d点卷，确实要开启么?", price);
    YesOrNo(g_pGamePlayer, text.c_str(), engine::handler(&GamePlayer::ReqOpenNewGarageByToken), nullptr, "是", "否",
            nullptr);
}

void MyMsgBox::OnClickDetailInfo(engine::Ref* /*sender*/) {
    SetShow(false, true);
    SoundFactory::OnBtnClick();
    Ok(nullptr, "敬请期待……", nullptr, "确定", nullptr, 24);
}

// ---- invitations -------------------------------------------------------------

void MyMsgBox::ShowInviteBox(const char* text, engine::MenuHandler apply, engine::MenuHandler refuse,
                             engine::MenuHandler close) {
    engine::Layer* content = NewContent(10);
    engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("msgboxbg.png");
    if (bg != nullptr) {
        bg->setPosition(SCR_W2, SCR_H2);
        content->addChild(bg, 0);
    }
    MyMenu* menu = MyMenu::create();
    Place(MyButton::CIBRect(this, apply, "接受", 24), kLeftBtn, kBtnScale, menu);
    Place(MyButton::CIBRect(this, refuse, "拒绝", 24), kRightBtn, kBtnScale, menu);
    Place(MyButton::CIClose(this, close), kCloseBtn, kCloseScale, menu);
    menu->setPosition(SCR_W2, SCR_H2);
    content->addChild(menu);
    MyLabelTTF* label = MyLabelTTF::createLT(text, FN_HEITI, 24, engine::Size(423.f, 162.f), 0, 0);
    label->SetColor(engine::Color3B::black());
    label->setPosition(SCR_W2, SCR_H2 + 3.f);
    content->addChild(label);
    // The close handler tells the two kinds of invitation apart. Anything but the daily city one
    // is stored as the fight group box, so a further kind would need its own slot and test here.
    if (close == engine::handler(&MyMsgBox::OnClickDailyCityInviteClose)) m_pDailyCityBox = content;
    else m_pFightGroupBox = content;
    FinishBox(content, kTypeNormal, nullptr, nullptr, nullptr, true);
}

void MyMsgBox::TipDailyCityInvite(int inviterId, int8_t cityType) {
    // The key is built from inviter and city type, so a repeat of an invitation still in the map
    // adds nothing. The one on offer has left the map, so the same inviter can be queued again
    // meanwhile.
    const int64_t key = SafeNum::Key(inviterId, 10, cityType);
    if (m_mDailyCity.find(key) == m_mDailyCity.end()) {
        auto* inviter = new DailyCityInviter();
        inviter->inviterId = inviterId;
        inviter->cityType = cityType;
        m_mDailyCity[key] = inviter;
    }
    tryGetNextDailyCityInviter();
}

// Offers one invitation at a time and returns while one is set. Ownership passes from the map to
// m_pCurDailyCity, which DailyCityAnswer, ForgetBox or the destructor deletes. The map decides
// which comes next, not the order of arrival.
void MyMsgBox::tryGetNextDailyCityInviter() {
    if (m_pCurDailyCity != nullptr || m_mDailyCity.empty()) return;
    auto it = m_mDailyCity.begin();
    m_pCurDailyCity = it->second;
    m_mDailyCity.erase(it);
    onDailyCityInvitePhileOK(m_pCurDailyCity);
}

void MyMsgBox::clearDailyCityInviteData() {
    for (auto& kv : m_mDailyCity) delete kv.second;
    m_mDailyCity.clear();
}

void MyMsgBox::onDailyCityInvitePhileOK(DailyCityInviter* inviter) {
    if (inviter == nullptr) return;
    std::string text = Format(inviter->cityType == DAILY_CITY_TYPE1 ? "'公司：%d'邀请您加入国内今日事件"
                                                                    : "'公司：%d'邀请您加入国外今日事件",
                              inviter->inviterId);
    ShowInviteBox(text.c_str(), engine::handler(&MyMsgBox::OnClickDailyCityInviteApply),
                  engine::handler(&MyMsgBox::OnClickDailyCityInviteRefuse),
                  engine::handler(&MyMsgBox::OnClickDailyCityInviteClose));
}

// join is 1 to accept and 0 to refuse. The invitation is copied and its slots are emptied before
// the request, since the box counts as answered from then on and ForgetBox must not treat it as
// unanswered. Without a current invitation the click just closes the top box.
void MyMsgBox::DailyCityAnswer(int join) {
    if (m_pCurDailyCity != nullptr) {
        DailyCityInviter inviter = *m_pCurDailyCity;
        delete m_pCurDailyCity;
        m_pCurDailyCity = nullptr;
        engine::Node* answered = m_pDailyCityBox;
        m_pDailyCityBox = nullptr;
        // Marked before the request goes out: a reply that comes inside the
        // send (the tutorial's) closes this box too.
        engine::Node* earlier = m_pDailyCityAnswered;
        m_pDailyCityAnswered = answered;
        bool sent = false;
        DailyNewsData* news = g_pGamePlayer != nullptr ? g_pGamePlayer->getDailyNewsData() : nullptr;
        if (news != nullptr) sent = news->reqAnswerInvite(static_cast<uint8_t>(join), inviter.inviterId, inviter.cityType);
        if (sent) {
            // The request put its wait box on top: that is what closes
            // here; the invitation box stays until the reply closes it.
            SetShow(false, true);
        } else {
            // Nothing was sent, so no reply will come for this box: close
            // it here and let the next invitation show.
            // (An answer still waiting for its reply keeps its box.)
            m_pDailyCityAnswered = earlier;
            CloseBoxOfNode(answered);
            tryGetNextDailyCityInviter();
        }
    } else {
        SetShow(false, true);
    }
    SoundFactory::OnBtnClick();
}

void MyMsgBox::OnClickDailyCityInviteApply(engine::Ref* /*sender*/) { DailyCityAnswer(1); }

void MyMsgBox::OnClickDailyCityInviteRefuse(engine::Ref* /*sender*/) { DailyCityAnswer(0); }

void MyMsgBox::OnClickDailyCityInviteClose(engine::Ref* /*sender*/) {
    // Closed unanswered, the box frees its slot (ForgetBox): the next
    // invitation may show.
    if (CloseTopByButton()) tryGetNextDailyCityInviter();
    SoundFactory::OnBtnClick();
    SoundFactory::OnClose();
}

void MyMsgBox::CloseDailyCityAnswerBox() {
    engine::Node* node = m_pDailyCityAnswered;
    m_pDailyCityAnswered = nullptr;
    CloseBoxOfNode(node);
}

void MyMsgBox::TipFightGroupInvite(int inviterId) {
    // Queues as for the daily city, but with plain ids: the map keeps one entry for each waiting
    // inviter, and 0 in m_iCurFightGroup means that none is on offer.
    if (m_mFightGroup.find(inviterId) == m_mFightGroup.end()) m_mFightGroup[inviterId] = inviterId;
    tryGetNextFightGroupInviter();
}

void MyMsgBox::tryGetNextFightGroupInviter() {
    if (m_iCurFightGroup != 0 || m_mFightGroup.empty()) return;
    auto it = m_mFightGroup.begin();
    m_iCurFightGroup = it->second;
    m_mFightGroup.erase(it);
    onFightGroupPhileOK(m_iCurFightGroup);
}

void MyMsgBox::onFightGroupPhileOK(int inviterId) {
    std::string text = Format("'公司：%d'邀请您加入战队", inviterId);
    ShowInviteBox(text.c_str(), engine::handler(&MyMsgBox::OnClickFightGroupnviteApply),
                  engine::handler(&MyMsgBox::OnClickFightGroupnviteRefuse),
                  engine::handler(&MyMsgBox::OnClickFightGroupInviteClose));
}

// Works like DailyCityAnswer, but keeps a queue of answered boxes instead of one slot. When
// nothing was sent, it takes its own entry back off the end before closing the box, which leaves
// earlier answers in place.
void MyMsgBox::FightGroupAnswer(int join) {
    if (m_iCurFightGroup > 0) {
        int inviterId = m_iCurFightGroup;
        m_iCurFightGroup = 0;
        engine::Node* answered = m_pFightGroupBox;
        m_pFightGroupBox = nullptr;
        // Marked before the request goes out, as for the daily city. Answers
        // of the fight team are not held back while one is pending: their
        // replies come in order, each for the oldest box still waiting.
        m_dFightGroupAnswered.push_back(answered);
        bool sent = g_pGamePlayer != nullptr && g_pGamePlayer->reqFightGroupAnswer(inviterId, join);
        if (sent) {
            SetShow(false, true);
        } else {
            m_dFightGroupAnswered.pop_back();
            CloseBoxOfNode(answered);
            tryGetNextFightGroupInviter();
        }
    } else {
        SetShow(false, true);
    }
    SoundFactory::OnBtnClick();
}

void MyMsgBox::OnClickFightGroupnviteApply(engine::Ref* /*sender*/) { FightGroupAnswer(1); }

void MyMsgBox::OnClickFightGroupnviteRefuse(engine::Ref* /*sender*/) { FightGroupAnswer(0); }

void MyMsgBox::OnClickFightGroupInviteClose(engine::Ref* /*sender*/) {
    if (CloseTopByButton()) tryGetNextFightGroupInviter();
    SoundFactory::OnBtnClick();
    SoundFactory::OnClose();
}

void MyMsgBox::CloseFightGroupAnswerBox() {
    // A reply takes the front slot even if that is null. After answers A and B, with A's box
    // already gone, the queue holds null and B: the first reply takes the null and closes nothing,
    // the second closes B. Dropping the empty slot earlier would make the first reply close B too
    // soon.
    if (m_dFightGroupAnswered.empty()) return;
    engine::Node* node = m_dFightGroupAnswered.front();
    m_dFightGroupAnswered.pop_front();
    CloseBoxOfNode(node);
}

// ---- level-up ------------------------------------------------------------------

void MyMsgBox::TipsLevelUp(int oldLevel, int newLevel) {
    engine::Layer* content = NewContent(10);
    engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("tips_level_up.png");
    if (bg != nullptr) {
        bg->setPosition(SCR_W2, SCR_H2);
        content->addChild(bg, 0);
    }
    engine::Sprite* coins = engine::Sprite::createWithSpriteFrameName("jingbidonghua.png");
    if (coins != nullptr) {
        coins->setPosition(SCR_W2 + 160.f, SCR_H2 + 60.f);
        coins->setScale(0.95f);
        content->addChild(coins, 0);
    }
    MyMenu* menu = MyMenu::create();
    Place(MyButton::CIClose(this, engine::handler(&MyMsgBox::OnClickClose)), engine::Vec2(287.f, 119.f), kCloseScale,
          menu);
    menu->setPosition(SCR_W2, SCR_H2);
    content->addChild(menu, 10);

    std::string text;
    std::vector<std::string> systems;
    Func::GetLevelNewSys(newLevel, systems);
    // The names are joined with commas and ended by a line break, so two systems A and B share one
    // row; with no new system the row is left out.
    for (size_t i = 0; i < systems.size(); ++i) {
        if (i > 0) text += ",";
        text += systems[i];
    }
    if (!systems.empty()) text += "开启！\n";
    text += Format("可同时拥有%d座车站！\n", Func::GetLevelStationNum(newLevel));
    // The number of train types gained is the difference between two totals: 5 at the old level
    // and 7 at the new one give 2. At 0 or less the sentence is left out.
    int d = Func::GetLevelTrainNum(newLevel) - Func::GetLevelTrainNum(oldLevel);
    if (d > 0) text += Format("新开启%d种新型火车！", d);
    MyLabelTTF* info = MyLabelTTF::createR(text.c_str(), FN_HAIBAO, 15, engine::Size(238.f, 62.f), 2, 0);
    info->setPosition(SCR_W2 + 150.f, SCR_H2 - 46.f);
    content->addChild(info, 100);

    std::string level = Format("%d", newLevel);
    MyLabelTTF* levelLabel = MyLabelTTF::create(level.c_str(), FN_HAIBAO, 42, engine::Size(100.f, 60.f));
    levelLabel->setPosition(SCR_W2 - 109.f, SCR_H2 + 66.f);
    levelLabel->SetColor(engine::Color3B(255, 128, 0));
    levelLabel->EnableShadow(engine::Size(3.8f, -2.1f), 0, 2, true);
    levelLabel->SetStoke(engine::Color3B::black(), 1, 200);
    content->addChild(levelLabel, 100);

    // The amount is fixed text for display; nothing in this method adds gold to the player.
    MyLabelTTF* gold = MyLabelTTF::create("金币+500", FN_HAIBAO, 18, engine::Size(100.f, 20.f));
    gold->setPosition(SCR_W2 + 215.f, SCR_H2 + 55.f);
    gold->SetColor(engine::Color3B(255, 255, 0));
    gold->EnableShadow(engine::Size(3.8f, -2.1f), 0, 2, true);
    gold->SetStoke(engine::Color3B::black(), 1, 200);
    content->addChild(gold, 100);

    FinishBox(content, kTypeNormal, nullptr, nullptr, nullptr, false);
}
