/*
 * Builds sprite buttons with an optional caption, icon, long-push callback and select hooks. The
 * overloads that take frame names go through Make, which derives missing selected and disabled
 * pictures with GraylightWithSprite and passes the sprites to the node-based create. The caption
 * and the icon are one child each, placed by CentreNode. LongPushActivate records whether the long
 * push fired, and activate reads that to leave out the normal callback. The static factories at
 * the end combine these parts with fixed frames, fonts and colours.
 */
#include "zel/control/MyButton.h"

#include <algorithm>
#include <cmath>

#include "base/CalleeGuard.h"
#include "base/Log.h"
#include "render/RenderTexture.h"
#include "sprites/Image.h"
#include "sprites/Sprite.h"
#include "sprites/Texture2D.h"
#include "sprites/TextureCache.h"
#include "util/Func.h"
#include "zel/control/MyLabelTTF.h"

const char* pMyButtonClassID = "zel.control.MyButton";

namespace {

engine::Sprite* FrameSprite(const char* name) {
    return name != nullptr ? engine::Sprite::createWithSpriteFrameName(name) : nullptr;
}

}  // namespace

// The user data points at a string literal, so it must not be written to or freed through that
// pointer.
MyButton::MyButton() { setUserData(const_cast<char*>(pMyButtonClassID)); }

MyButton::~MyButton() = default;

MyButton* MyButton::create(engine::Node* normal, engine::Node* selected, engine::Node* disabled, engine::Ref* target,
                           engine::MenuHandler selector) {
    auto* button = new MyButton();
    // A button that fails init is not yet in the autorelease pool, so it is deleted directly.
    // After success the pool holds it, and the caller must retain it or add it to a parent.
    if (!button->init(normal, selected, disabled, target, selector)) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

MyButton* MyButton::Make(const char* normal, const char* selected, const char* disabled, engine::Ref* target,
                         engine::MenuHandler selector) {
    // The normal frame is the one that must be given, because the other two pictures can be
    // derived from it.
    if (normal == nullptr) {
        engine::log("MyButton: no normal frame");
        return nullptr;
    }
    engine::Sprite* normalSp = FrameSprite(normal);
    if (normalSp == nullptr) return nullptr;
    // A null name asks for a derived picture: a brightened copy here, a gray one for the disabled
    // state below.
    engine::Sprite* selectedSp = selected != nullptr ? FrameSprite(selected) : GraylightWithSprite(normalSp, normal, true);
    engine::Sprite* disabledSp =
        disabled != nullptr ? FrameSprite(disabled) : GraylightWithSprite(normalSp, normal, false);
    return create(normalSp, selectedSp, disabledSp, target, selector);
}

MyButton* MyButton::create(const char* normal, const char* selected, const char* disabled, engine::Ref* target,
                           engine::MenuHandler selector) {
    return Make(normal, selected, disabled, target, selector);
}

MyButton* MyButton::create(const char* normal, const char* selected, engine::Ref* target,
                           engine::MenuHandler selector) {
    // The null disabled name makes Make derive the gray picture from the normal frame.
    return Make(normal, selected, nullptr, target, selector);
}

engine::Sprite* MyButton::GraylightWithSprite(engine::Sprite* sprite, const char* frameName, bool light) {
    if (sprite == nullptr || frameName == nullptr) return nullptr;
    // The two variants of a frame use separate keys, so one is not served in place of the other.
    std::string key = light ? LightKey(frameName) : GrayKey(frameName);
    engine::TextureCache& cache = engine::TextureCache::shared();
    engine::Texture2D* texture = cache.textureForKey(key);
    // A cached texture skips the drawing and the pixel work, so further buttons with the same
    // frame cost only a new sprite.
    if (texture == nullptr) {
        engine::Vec2 anchor = sprite->getAnchorPoint();
        // With a zero anchor the lower left corner of a sprite at the origin meets that of the
        // render texture, so the whole picture fits in. The sprite goes on to serve as the normal
        // picture, so its anchor is put back both on failure and after drawing.
        sprite->setAnchorPoint(engine::Vec2(0.f, 0.f));
        engine::Size size = sprite->getContentSize();
        // A sprite thinner than a point still gets a one-pixel picture.
        engine::RenderTexture* rt = engine::RenderTexture::create(std::max(static_cast<int>(size.width), 1),
                                                                  std::max(static_cast<int>(size.height), 1));
        if (rt == nullptr) {
            sprite->setAnchorPoint(anchor);
            return nullptr;
        }
        rt->beginWithClear(0.f, 0.f, 0.f, 0.f);
        rt->visit(sprite);
        rt->end();
        sprite->setAnchorPoint(anchor);
        engine::Image* image = rt->newImage();
        if (image == nullptr) return nullptr;
        std::vector<uint8_t>& px = image->getData();
        // Pixels are groups of four bytes. The test on i + 3 keeps an incomplete last group from
        // being read, and the fourth byte of a group is left as it is.
        for (size_t i = 0; i + 3 < px.size(); i += 4) {
            if (light) {
                // The sum is an int and is capped before the cast: 100 becomes 150, and 230
                // becomes 255 instead of wrapping round to 24.
                for (size_t c = 0; c < 3; ++c) px[i + c] = static_cast<uint8_t>(std::min(px[i + c] + 50, 255));
            } else {
                // The weights add up to 0.9, so the gray is a little darker than the source and
                // needs no cap: white gives 229.5, stored as 229.
                double g = 0.4 * px[i + 1] + 0.3 * px[i + 2] + 0.2 * px[i];
                auto v = static_cast<uint8_t>(g);
                px[i] = px[i + 1] = px[i + 2] = v;
            }
        }
        texture = cache.addUIImage(image, key);
        // Released before the null check, so this reference is dropped even when no texture was
        // made.
        image->release();
        if (texture == nullptr) return nullptr;
    }
    return engine::Sprite::createWithTexture(texture);
}

// ---- caption and icon ----------------------------------------------------------

void MyButton::CentreNode(engine::Node* node) const {
    // Only the size is used, since a child's position counts from the button's own corner: a 120 x
    // 50 button puts the node at (60, 25).
    engine::Rect rect;
    Func::GetNodeRect(this, rect);
    node->setPosition(rect.size.width * 0.5f, rect.size.height * 0.5f);
}

void MyButton::SetText(const char* text, const char* font, int size, int strokeWidth) {
    // A null text or font removes the caption. A later call then builds a new label, with its
    // stroke and centring.
    if (text == nullptr || font == nullptr) {
        if (m_pLabel != nullptr) {
            removeChild(m_pLabel, true);
            m_pLabel = nullptr;
        }
        return;
    }
    // An existing label takes only the new text and size. The font and strokeWidth arguments are
    // ignored here, and an offset made with SetTextPos stays.
    if (m_pLabel != nullptr) {
        m_pLabel->SetString(text);
        m_pLabel->SetFontSize(static_cast<float>(size));
        return;
    }
    m_pLabel = MyLabelTTF::create(text, font, static_cast<float>(size));
    addChild(m_pLabel, 0);
    if (strokeWidth > 0) m_pLabel->SetStoke(engine::Color3B::black(), strokeWidth, 80);
    CentreNode(m_pLabel);
}

void MyButton::SetRadioText(const char* text, const engine::Color3B& color, const engine::Color3B& strokeColor,
                            int size) {
    // Only a button without a caption is changed, so a second call has no effect, not even on the
    // colours.
    if (m_pLabel != nullptr) return;
    m_pLabel = MyLabelTTF::create(text != nullptr ? text : "", FN_HEITI, static_cast<float>(size));
    addChild(m_pLabel, 0);
    m_pLabel->SetColor(color);
    m_pLabel->SetStoke(strokeColor, 1, 80);
    CentreNode(m_pLabel);
}

void MyButton::SetTextColor(const engine::Color3B& color) {
    if (m_pLabel != nullptr) m_pLabel->SetColor(color);
}

void MyButton::SetTextColorStroke(const engine::Color3B& color, const engine::Color3B& strokeColor, int width) {
    SetTextColor(color);
    if (m_pLabel != nullptr) m_pLabel->SetStoke(strokeColor, width, 80);
}

void MyButton::SetTextPos(float dx, float dy) {
    if (m_pLabel == nullptr) return;
    // The shift adds to the current position, so calls accumulate: from y = 25, two calls with dy
    // = -5 end at 15.
    m_pLabel->setPosition(m_pLabel->getPosition() + engine::Vec2(dx, dy));
}

void MyButton::SetIcon(const char* frameName) {
    // The old icon goes first, so a null or empty name clears it, and so does a name for which no
    // sprite can be made.
    if (m_pIcon != nullptr) {
        removeChild(m_pIcon, true);
        m_pIcon = nullptr;
    }
    if (frameName == nullptr || frameName[0] == '\0') return;
    m_pIcon = engine::Sprite::createWithSpriteFrameName(frameName);
    if (m_pIcon == nullptr) return;
    addChild(m_pIcon, 0);
    CentreNode(m_pIcon);
}

// ---- behaviour -----------------------------------------------------------------

void MyButton::SetLongPushTarget(engine::Ref* target, engine::MenuHandler callback, int64_t holdMs) {
    m_pLongPushTarget = target;
    m_pLongPushCallback = callback;
    m_iHoldMs = holdMs;
}

void MyButton::SetSelectTarget(engine::Ref* target, engine::MenuHandler selectedHook,
                               engine::MenuHandler unselectedHook) {
    m_pSelectTarget = target;
    m_pSelectedHook = selectedHook;
    m_pUnselectedHook = unselectedHook;
}

bool MyButton::LongPushActivate(int64_t heldMs) {
    // The flag stays set until the next call, so this has to run before activate for each touch.
    // Otherwise an earlier long push would still silence a later tap.
    m_bLongPushFired = false;
    if (m_pLongPushTarget == nullptr || m_pLongPushCallback == nullptr) return false;
    // The hold time must be exceeded: with m_iHoldMs at 500, a touch of 500 does not fire and one
    // of 501 does.
    if (m_iHoldMs < heldMs) {
        engine::callGuarded(m_pLongPushTarget, m_pLongPushCallback, this);
        m_bLongPushFired = true;
        return true;
    }
    return false;
}

bool MyButton::ChildForTouch(const engine::Vec2& point) const {
    if (!m_bTouchChild || children_.empty()) return false;
    for (engine::Node* child : children_) {
        if (child == nullptr) break;
        // The three state pictures are the button's own face, so only additional visible children,
        // such as the caption or the icon, count as a hit.
        if (child == normal_ || child == selectedImage_ || child == disabled_ || !child->isVisible()) continue;
        engine::Size size = child->getContentSize();
        const engine::Vec2& anchor = child->getAnchorPoint();
        // The box is in the button's node space, so the point must be too. Scale and rotation of
        // the child are not considered. A child 40 wide at x = 100 with anchor 0.5 covers 80 to
        // 120.
        engine::Rect box(child->getPositionX() - size.width * anchor.x, child->getPositionY() - size.height * anchor.y,
                         size.width, size.height);
        if (box.containsPoint(point)) return true;
    }
    return false;
}

void MyButton::activate() {
    // A touch that has already fired the long push must not also trigger the normal callback.
    if (m_bLongPushFired) return;
    engine::MenuItemSprite::activate();
}

void MyButton::selected() {
    engine::MenuItemSprite::selected();
    // The base class goes first, so the hook runs after its own handling of the selection.
    engine::callGuarded(m_pSelectTarget, m_pSelectedHook, this);
}

void MyButton::unselected() {
    engine::MenuItemSprite::unselected();
    engine::callGuarded(m_pSelectTarget, m_pUnselectedHook, this);
}

// ---- standard buttons ------------------------------------------------------------

namespace {

const engine::Color3B kRadioAColor(99, 253, 255);
const engine::Color3B kRadioDownColor(255, 255, 255);
const engine::Color3B kRadioStroke(3, 53, 146);

MyButton* RadioA(const char* frame, const char* text) {
    // The same frame serves for normal and selected, so a press does not change the picture. There
    // is no target or handler at this point.
    MyButton* b = MyButton::create(frame, frame, nullptr, nullptr);
    if (b == nullptr) return nullptr;
    b->SetRadioText(text, kRadioAColor, kRadioStroke, 20);
    // The caption was just centred, so this leaves it 5 points below the middle.
    b->SetTextPos(0.f, -5.f);
    return b;
}

MyButton* RadioB(const char* frame, const char* text) {
    MyButton* b = MyButton::create(frame, frame, nullptr, nullptr);
    if (b == nullptr) return nullptr;
    // SetText gives no colour, and a stroke width of 0 adds no outline, so the colour is set
    // separately afterwards.
    b->SetText(text, FN_HEITI, 20, 0);
    b->SetTextColor(engine::Color3B::black());
    b->SetTextPos(0.f, -5.f);
    return b;
}

MyButton* RadioDown(const char* frame, const char* text) {
    MyButton* b = MyButton::create(frame, frame, nullptr, nullptr);
    if (b == nullptr) return nullptr;
    b->SetRadioText(text, kRadioDownColor, kRadioStroke, 20);
    b->SetTextPos(0.f, -5.f);
    return b;
}

MyButton* Rect(const char* up, const char* down, engine::Ref* target, engine::MenuHandler selector, const char* text,
               int size) {
    MyButton* b = MyButton::create(up, down, target, selector);
    if (b == nullptr) return nullptr;
    if (text != nullptr) {
        // The stroke width is 0 because the next call sets the outline. That call needs the label,
        // so it has to come second.
        b->SetText(text, FN_HAIBAO, size, 0);
        b->SetTextColorStroke(engine::Color3B::white(), engine::Color3B::black(), 2);
    }
    return b;
}

MyButton* Fang(const char* up, const char* down, engine::Ref* target, engine::MenuHandler selector, const char* text,
               const char* icon, int size, int stroke) {
    MyButton* b = MyButton::create(up, down, target, selector);
    if (b == nullptr) return nullptr;
    if (text != nullptr) b->SetText(text, FN_HAIBAO, size, stroke);
    // A null icon adds nothing. Caption and icon are both centred, so a caller that uses both may
    // need SetTextPos to separate them.
    b->SetIcon(icon);
    return b;
}

}  // namespace

// The Radio1 and Radio2 groups differ only in their frames; colours, font size and caption offset
// come from the shared helpers.
MyButton* MyButton::Radio1UpA(const char* text) { return RadioA("topitem_nor.png", text); }
MyButton* MyButton::Radio1UpB(const char* text) { return RadioB("topitem_orange_nor.png", text); }
MyButton* MyButton::Radio1Down(const char* text) { return RadioDown("topitem_pushed.png", text); }
MyButton* MyButton::Radio2UpA(const char* text) { return RadioA("topitem_s_nor.png", text); }
MyButton* MyButton::Radio2UpB(const char* text) { return RadioB("topitem_s_orange_nor.png", text); }
MyButton* MyButton::Radio2Down(const char* text) { return RadioDown("topitem_s_pushed.png", text); }

MyButton* MyButton::CIClose(engine::Ref* target, engine::MenuHandler selector) {
    return create("close_up.png", "close_down.png", target, selector);
}

// The four rectangle factories differ only in their frames, and a null text gives a button without
// a label.
MyButton* MyButton::CIARect(engine::Ref* target, engine::MenuHandler selector, const char* text, int size) {
    return Rect("a_rectanglebluebutton_up.png", "a_rectanglebluebutton_down.png", target, selector, text, size);
}

MyButton* MyButton::CIBRect(engine::Ref* target, engine::MenuHandler selector, const char* text, int size) {
    return Rect("b_rectanglebluebutton_up.png", "b_rectanglebluebutton_down.png", target, selector, text, size);
}

MyButton* MyButton::CICRect(engine::Ref* target, engine::MenuHandler selector, const char* text, int size) {
    return Rect("chongzhi_up.png", "chongzhi_down.png", target, selector, text, size);
}

MyButton* MyButton::CIDRect(engine::Ref* target, engine::MenuHandler selector, const char* text, int size) {
    return Rect("b_rectangleyellowbutton_up.png", "b_rectangleyellowbutton_down.png", target, selector, text, size);
}

// Fang1 outlines its caption with width 2, the other four with width 1.
MyButton* MyButton::Fang1(engine::Ref* target, engine::MenuHandler selector, const char* text, const char* icon,
                          int size) {
    return Fang("fanhuichezhan_up.png", "fanhuichezhan_down.png", target, selector, text, icon, size, 2);
}

MyButton* MyButton::Fang2(engine::Ref* target, engine::MenuHandler selector, const char* text, const char* icon,
                          int size) {
    return Fang("zooout_squareblue_up.png", "zooout_squareblue_down.png", target, selector, text, icon, size, 1);
}

MyButton* MyButton::Fang3(engine::Ref* target, engine::MenuHandler selector, const char* text, const char* icon,
                          int size) {
    return Fang("btn_ico_littlebtn_up.png", "btn_ico_littlebtn_down.png", target, selector, text, icon, size, 1);
}

MyButton* MyButton::Fang4(engine::Ref* target, engine::MenuHandler selector, const char* text, const char* icon,
                          int size) {
    return Fang("upgrade_yellow_up.png", "upgrade_yellow_down.png", target, selector, text, icon, size, 1);
}

MyButton* MyButton::Fang5(engine::Ref* target, engine::MenuHandler selector, const char* text, const char* icon,
                          int size) {
    return Fang("gj_go_up.png", "gj_go_down.png", target, selector, text, icon, size, 1);
}

MyButton* MyButton::BtnAdd(engine::Ref* target, engine::MenuHandler selector) {
    // No caption or icon is set here, but the caller can still add them to the returned button,
    // which may be null.
    return create("dianlianglittleorangebutton_up.png", "dianlianglittleorangebutton_down.png", target, selector);
}
