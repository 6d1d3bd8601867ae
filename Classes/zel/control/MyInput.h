#pragma once
// The one-line text field of the game: opens the soft keyboard on a tap
// inside, blinks while editing, and refuses what the screen does not
// allow: too many characters, a text wider than a limit, and characters
// outside a filter (digits; names of CJK ideographs, digits and letters;
// codes of digits and letters).
#include <string>

#include "text/TextFieldTTF.h"
#include "zel/control/KeyboardNotificationLayer.h"

namespace engine {
class Action;
}

class MyInput : public KeyboardNotificationLayer, public engine::TextFieldDelegate {
public:
    static MyInput* MyCreate(const char* font, const engine::Color3B& color, int fontSize, const char* placeholder,
                             const char* background, bool withBackground);

    MyInput() = default;
    ~MyInput() override;

    const char* subtitle() override { return "one-line text input"; }
    void onClickTrackNode(bool inside) override;
    bool IsActive() override { return m_bActive; }
    void onEnter() override;
    void onExit() override;

    bool onTextFieldAttachWithIME(engine::TextFieldTTF* sender) override;
    bool onTextFieldDetachWithIME(engine::TextFieldTTF* sender) override;
    bool onTextFieldInsertText(engine::TextFieldTTF* sender, const char* text, size_t length) override;
    bool onTextFieldDeleteBackward(engine::TextFieldTTF* sender, const char* deleted, size_t length) override;
    bool onDraw(engine::TextFieldTTF* sender) override;

    void SetCharLimit(int n) { m_iCharLimit = n; }
    void SetWidthLimit(float w) { m_fWidthLimit = w; }
    void SetIsName(bool on) { m_bIsName = on; }
    void SetIsNumber(bool on) { m_bIsNumber = on; }
    void SetIsSafeCode(bool on) { m_bIsSafeCode = on; }
    // A secret (a lock code): drawn as one '*' per character.
    void SetIsSecret(bool on);
    void SetDimensions(const engine::Size& s) { m_dimensions = s; }
    void SetAlignment(int a) { m_iAlignment = a; }
    void setContentStr(const char* text);
    void GetContentStr(std::string& out) const;
    void GetDefaultText(std::string& out) const { out = m_sPlaceholder; }
    void Reset();
    void callbackRemoveNodeWhenDidAction(engine::Node* node);

    engine::TextFieldTTF* GetTextField() const { return m_pTextField; }
    bool IsBlinking() const { return m_bBlinking; }

private:
    void StopBlink();

    engine::TextFieldTTF* m_pTextField = nullptr;
    engine::Action* m_pBlink = nullptr;
    bool m_bBlinking = false;
    int m_iCharLimit = 12;
    std::string m_sFont = "Thonburi";
    int m_iFontSize = 36;
    engine::Color3B m_color;
    engine::Size m_dimensions{-1.f, -1.f};
    int m_iAlignment = 0;
    float m_fWidthLimit = -1.f;
    bool m_bIsName = false;
    bool m_bIsNumber = false;
    bool m_bIsSafeCode = false;
    bool m_bIsSecret = false;
    std::string m_sPlaceholder;
    std::string m_sBackground;
    bool m_bActive = false;
};
