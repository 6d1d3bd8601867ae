/*
 * Wraps an engine text field whose settings are collected first and turned into child nodes when
 * the input first enters a scene. A tap then attaches or detaches the keyboard, and the field
 * reports back through the delegate methods, which start and stop the blink and keep the active
 * flag. Typed text passes a character filter, a width check and a count check before the field may
 * take it. Box size, alignment and background must be set before the first entry, while the limits
 * and filters are read at each insertion.
 */
#include "zel/control/MyInput.h"

#include "actions/IntervalActions.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "sprites/Sprite.h"
#include "text/Label.h"
#include "text/Utf8.h"

MyInput* MyInput::MyCreate(const char* font, const engine::Color3B& color, int fontSize, const char* placeholder,
                           const char* background, bool withBackground) {
    auto* input = new MyInput();
    if (!input->init()) {
        delete input;
        return nullptr;
    }
    input->autorelease();
    input->m_sFont = font != nullptr ? font : "Thonburi";
    input->m_iFontSize = fontSize;
    input->m_color = color;
    input->m_iCharLimit = 12;
    input->m_sPlaceholder = placeholder != nullptr ? placeholder : "点击开始输入";
    // The name stays empty without a background, and onEnter then adds no sprite.
    if (withBackground) input->m_sBackground = background != nullptr ? background : "input_bg.png";
    return input;
}

MyInput::~MyInput() {
    // The field may outlive this object if held elsewhere, so it must not keep a pointer to it.
    if (m_pTextField != nullptr) m_pTextField->setDelegate(nullptr);
    if (m_pBlink != nullptr) m_pBlink->release();
}

void MyInput::onEnter() {
    KeyboardNotificationLayer::onEnter();
    if (m_pBlink == nullptr) {
        // Kept for the input's whole life, so a re-entered input blinks too.
        m_pBlink = engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeOut::create(0.25f), engine::FadeIn::create(0.25f)));
        // Balanced by the release in the destructor; without it the action would be gone once the
        // field stopped running it.
        if (m_pBlink != nullptr) m_pBlink->retain();
        m_bBlinking = false;
    }
    // On a later entry the existing field is kept, with its text.
    if (m_pTextField != nullptr) return;
    // Room for the full character count at one font size each, plus a margin: size 36 and limit 12
    // give 36 * 12 + 6 = 438 by 36 + 16 = 52.
    engine::Size size(static_cast<float>(m_iFontSize * m_iCharLimit + 6), static_cast<float>(m_iFontSize + 16));
    if (m_fWidthLimit > 0.f) size.width = m_fWidthLimit + 6.f;
    // Explicit dimensions win over both the character count and the width limit for the box size;
    // only this branch uses the alignment.
    if (m_dimensions.width > 0.f && m_dimensions.height != 0.f) {
        m_pTextField = engine::TextFieldTTF::create(m_sPlaceholder, m_dimensions,
                                                    static_cast<engine::TextHAlignment>(m_iAlignment), m_sFont,
                                                    static_cast<float>(m_iFontSize));
        size = engine::Size(m_dimensions.width + 6.f, m_dimensions.height + 6.f);
    } else {
        m_pTextField = engine::TextFieldTTF::create(m_sPlaceholder, m_sFont, static_cast<float>(m_iFontSize));
    }
    if (!m_sBackground.empty()) {
        engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName(m_sBackground);
        if (bg != nullptr) {
            engine::Size bs = bg->getContentSize();
            if (bs.width > 0.f) bg->setScaleX(size.width / bs.width);
            if (bs.height > 0.f) bg->setScaleY(size.height / bs.height);
            addChild(bg);
        }
    }
    setContentSize(size);
    if (m_pTextField == nullptr) return;
    m_pTextField->setSecureTextEntry(m_bIsSecret);
    m_pTextField->setColorSpaceHolder(m_color);
    m_pTextField->setTextColor(m_color);
    addChild(m_pTextField);
    m_pTextField->setDelegate(this);
    m_pTrackNode = m_pTextField;
}

void MyInput::onExit() {
    // A field leaving the scene while edited gives the keyboard back.
    if (m_pTextField != nullptr) m_pTextField->detachWithIME();
    StopBlink();
    KeyboardNotificationLayer::onExit();
}

void MyInput::StopBlink() {
    if (!m_bBlinking) return;
    if (m_pTextField != nullptr && m_pBlink != nullptr) {
        m_pTextField->stopAction(m_pBlink);
        // The fade may be stopped halfway, which would leave the text partly transparent.
        m_pTextField->setOpacity(255);
    }
    m_bBlinking = false;
}

void MyInput::onClickTrackNode(bool inside) {
    if (m_pTextField == nullptr) return;
    if (inside) {
        m_bActive = true;
        m_pTextField->attachWithIME();
    } else {
        m_pTextField->detachWithIME();
    }
}

void MyInput::SetIsSecret(bool on) {
    m_bIsSecret = on;
    if (m_pTextField != nullptr) m_pTextField->setSecureTextEntry(on);
}

void MyInput::setContentStr(const char* text) {
    if (m_pTextField != nullptr) m_pTextField->setString(text != nullptr ? text : "");
}

void MyInput::GetContentStr(std::string& out) const {
    out = m_pTextField != nullptr ? m_pTextField->getString() : std::string();
}

void MyInput::Reset() {
    m_bActive = false;
    StopBlink();
    if (m_pTextField != nullptr) m_pTextField->setString("");
}

void MyInput::callbackRemoveNodeWhenDidAction(engine::Node* node) {
    if (node != nullptr && node->getParent() == this) removeChild(node, true);
}

bool MyInput::onTextFieldAttachWithIME(engine::TextFieldTTF* sender) {
    // The flag keeps the one shared action from being run twice when attach is reported again.
    if (!m_bBlinking && sender != nullptr && m_pBlink != nullptr) {
        sender->runAction(m_pBlink);
        m_bBlinking = true;
    }
    return false;
}

bool MyInput::onTextFieldDetachWithIME(engine::TextFieldTTF* /*sender*/) {
    m_bActive = false;
    StopBlink();
    return false;
}

namespace {

bool IsDigit(uint32_t c) { return c >= '0' && c <= '9'; }
bool IsLetter(uint32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsIdeograph(uint32_t c) { return c >= 0x4E00 && c <= 0x9FA5; }

}  // namespace

// Returning true refuses the text, false lets the field insert it. The chunk is taken or refused
// as a whole, so one bad character in a pasted string rejects all of it.
bool MyInput::onTextFieldInsertText(engine::TextFieldTTF* sender, const char* text, size_t length) {
    if (text == nullptr || length == 0) return false;
    // A line break skips the filters and limits and is left to the field.
    if (text[0] == '\n') return false;
    std::string t(text, length);
    std::vector<uint32_t> units = engine::utf8CodePoints(t);
    auto all = [&units](bool (*ok)(uint32_t)) {
        for (uint32_t c : units)
            if (!ok(c)) return false;
        return true;
    };
    // Only the first filter set counts, in the order number, name, code.
    if (m_bIsNumber) {
        if (!all(IsDigit)) return true;
    } else if (m_bIsName) {
        if (!all([](uint32_t c) { return IsIdeograph(c) || IsDigit(c) || IsLetter(c); })) return true;
    } else if (m_bIsSafeCode) {
        if (!all([](uint32_t c) { return IsDigit(c) || IsLetter(c); })) return true;
    }
    std::string current = sender != nullptr ? sender->getString() : std::string();
    if (m_fWidthLimit > 0.f) {
        // Measures the text as it would become, not the new part alone.
        engine::Size measured = engine::Label::measureText(current + t, static_cast<float>(m_iFontSize));
        if (measured.width > m_fWidthLimit) return true;
    }
    size_t count = sender != nullptr ? sender->getCharCount() : 0;
    // Counts characters, not bytes: with 10 present and a limit of 12, two ideographs (six bytes)
    // fit and three are refused.
    if (static_cast<long>(count + engine::utf8Length(text, length)) > m_iCharLimit) return true;
    return false;
}

bool MyInput::onTextFieldDeleteBackward(engine::TextFieldTTF* /*sender*/, const char* /*deleted*/,
                                        size_t /*length*/) {
    return false;
}

bool MyInput::onDraw(engine::TextFieldTTF* /*sender*/) { return false; }
