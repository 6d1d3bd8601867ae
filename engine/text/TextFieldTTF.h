#pragma once
// A one-line editable text label. While empty it shows its placeholder in
// the placeholder colour; otherwise the typed text in the text colour. The
// delegate is asked first about everything; its answers mean "true =
// refuse". Typed text containing "\n": the part before the newline is
// inserted (when not refused), then the delegate is asked with "\n"; unless
// it refuses, the field detaches from the input method (input ends).
#include <string>

#include "text/IMEDispatcher.h"
#include "text/Label.h"

namespace engine {

class TextFieldTTF;

class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool onTextFieldAttachWithIME(TextFieldTTF* sender) { (void)sender; return false; }
    virtual bool onTextFieldDetachWithIME(TextFieldTTF* sender) { (void)sender; return false; }
    virtual bool onTextFieldInsertText(TextFieldTTF* sender, const char* text, size_t length) {
        (void)sender; (void)text; (void)length;
        return false;
    }
    virtual bool onTextFieldDeleteBackward(TextFieldTTF* sender, const char* deleted, size_t length) {
        (void)sender; (void)deleted; (void)length;
        return false;
    }
    // True: the field is not drawn this frame.
    virtual bool onDraw(TextFieldTTF* sender) { (void)sender; return false; }
};

class TextFieldTTF : public Label, public IMEDelegate {
public:
    static TextFieldTTF* create(const std::string& placeholder, const std::string& font, float size);
    static TextFieldTTF* create(const std::string& placeholder, const Size& dimensions, TextHAlignment alignment,
                                const std::string& font, float size);
    using Label::init;
    bool init(const std::string& placeholder, const Size& dimensions, TextHAlignment alignment,
              const std::string& font, float size);
    ~TextFieldTTF() override;

    void setDelegate(TextFieldDelegate* delegate) { delegate_ = delegate; }
    TextFieldDelegate* getDelegate() const { return delegate_; }

    // The typed text (not the placeholder).
    void setString(const std::string& text) override;
    const std::string& getString() const override { return input_; }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setColorSpaceHolder(const Color3B& color);
    const Color3B& getColorSpaceHolder() const { return placeholderColor_; }
    void setTextColor(const Color3B& color);
    void setColor(const Color3B& color) override { setTextColor(color); }
    const Color3B& getTextColor() const { return textColor_; }
    // UTF-8 characters typed.
    size_t getCharCount() const { return charCount_; }
    // Secret entry: the field draws one '*' per typed character; the typed
    // text stays readable through getString only.
    void setSecureTextEntry(bool on);
    bool isSecureTextEntry() const { return secure_; }
    // What the field draws: the placeholder, the text or its stars.
    const std::string& getShownString() const { return Label::getString(); }

    bool attachWithIME() override;
    bool detachWithIME() override;
    bool isAttached() const { return IMEDispatcher::shared().isAttached(this); }

    bool canAttachWithIME() override;
    bool canDetachWithIME() override;
    void insertText(const char* text, size_t length) override;
    void deleteBackward() override;
    const std::string& getContentText() override { return input_; }

    void draw(Canvas& canvas, const AffineTransform& nodeToWorld) override;

private:
    void refresh();

    TextFieldDelegate* delegate_ = nullptr;
    std::string input_;
    std::string placeholder_;
    Color3B placeholderColor_{127, 127, 127};
    Color3B textColor_{255, 255, 255};
    size_t charCount_ = 0;
    bool secure_ = false;
};

}  // namespace engine
