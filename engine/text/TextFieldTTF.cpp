/*
 * Keeps the typed text apart from what the label shows. Edits from code or the input method change
 * input_ and its character count, then refresh pushes the placeholder, the text or its stars into
 * the Label base along with the matching colour. Input method edits go past the delegate before
 * anything is changed.
 */
#include "text/TextFieldTTF.h"

#include "text/Utf8.h"

namespace engine {

TextFieldTTF* TextFieldTTF::create(const std::string& placeholder, const std::string& font, float size) {
    return createObject<TextFieldTTF>(placeholder, Size(), TextHAlignment::Left, font, size);
}

TextFieldTTF* TextFieldTTF::create(const std::string& placeholder, const Size& dimensions,
                                   TextHAlignment alignment, const std::string& font, float size) {
    return createObject<TextFieldTTF>(placeholder, dimensions, alignment, font, size);
}

bool TextFieldTTF::init(const std::string& placeholder, const Size& dimensions, TextHAlignment alignment,
                        const std::string& font, float size) {
    placeholder_ = placeholder;
    Label::init(placeholder, font, size, dimensions, alignment, TextVAlignment::Top);
    refresh();
    return true;
}

TextFieldTTF::~TextFieldTTF() = default;

// Calls the base versions by name: this class's setString and setColor both end in refresh, so
// calling them here would overwrite the typed state and recurse without end.
void TextFieldTTF::refresh() {
    if (input_.empty()) {
        Label::setString(placeholder_);
    } else {
        // Uses charCount_, so callers that change input_ must recount before refreshing. A
        // two-byte "é" shows one star.
        Label::setString(secure_ ? std::string(charCount_, '*') : input_);
    }
    Node::setColor(input_.empty() ? placeholderColor_ : textColor_);
}

void TextFieldTTF::setString(const std::string& text) {
    input_ = text;
    charCount_ = utf8Length(input_);
    refresh();
}

void TextFieldTTF::setSecureTextEntry(bool on) {
    secure_ = on;
    refresh();
}

void TextFieldTTF::setPlaceHolder(const std::string& text) {
    placeholder_ = text;
    refresh();
}

void TextFieldTTF::setColorSpaceHolder(const Color3B& color) {
    placeholderColor_ = color;
    refresh();
}

void TextFieldTTF::setTextColor(const Color3B& color) {
    textColor_ = color;
    refresh();
}

bool TextFieldTTF::attachWithIME() { return IMEDelegate::attachWithIME(); }
bool TextFieldTTF::detachWithIME() { return IMEDelegate::detachWithIME(); }

// The delegate's true means refuse, hence the negation; with no delegate the answer is yes.
bool TextFieldTTF::canAttachWithIME() { return !(delegate_ && delegate_->onTextFieldAttachWithIME(this)); }
bool TextFieldTTF::canDetachWithIME() { return !(delegate_ && delegate_->onTextFieldDetachWithIME(this)); }

void TextFieldTTF::insertText(const char* text, size_t length) {
    if (!text || length == 0) return;
    // Copied by length, so the input needs no terminator and can be cut at the newline. For
    // "ab\ncd", "ab" is inserted and "cd" is dropped.
    std::string part(text, length);
    const size_t newline = part.find('\n');
    if (newline != std::string::npos) part.erase(newline);
    if (!part.empty()) {
        // A refusal here ends the whole call, so a newline after the refused text neither reaches
        // the delegate nor detaches the field.
        if (delegate_ && delegate_->onTextFieldInsertText(this, part.c_str(), part.size())) return;
        input_ += part;
        charCount_ = utf8Length(input_);
        refresh();
    }
    if (newline == std::string::npos) return;
    if (delegate_ && delegate_->onTextFieldInsertText(this, "\n", 1)) return;
    detachWithIME();
}

void TextFieldTTF::deleteBackward() {
    if (input_.empty()) return;
    const size_t n = utf8LastCharBytes(input_);
    // The delegate gets a pointer into input_, so it is asked before the erase; n covers a whole
    // character, not one byte.
    if (delegate_ && delegate_->onTextFieldDeleteBackward(this, input_.c_str() + input_.size() - n, n)) return;
    input_.erase(input_.size() - n);
    charCount_ = utf8Length(input_);
    refresh();
}

void TextFieldTTF::draw(Canvas& canvas, const AffineTransform& nodeToWorld) {
    if (delegate_ && delegate_->onDraw(this)) return;
    Label::draw(canvas, nodeToWorld);
}

}  // namespace engine
