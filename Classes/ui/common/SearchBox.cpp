/*
 * Pairs a text input with a button and answers, name by name, whether a list entry passes the
 * search. A tap on the button sets the active flag and then calls the screen, whose list builder
 * asks Matches for each name. The typed text is not stored here but read from the input on each
 * question.
 */
#include "ui/common/SearchBox.h"

#include "zel/control/MyButton.h"
#include "zel/control/MyInput.h"
#include "zel/control/MyMenu.h"

SearchBox* SearchBox::create(const char* placeholder, int charLimit, const engine::Vec2& inputPos,
                             const engine::Vec2& buttonPos, const engine::Size& inputSize, float widthLimit,
                             int buttonTextSize) {
    return engine::createObject<SearchBox>(placeholder, charLimit, inputPos, buttonPos, inputSize, widthLimit,
                                           buttonTextSize);
}

bool SearchBox::Match(const std::string& text, const std::string& name) {
    // "ab" is found in "cabin" at position 1 and passes; "AB" is not found, gives npos and fails.
    return text.empty() || name.find(text) != std::string::npos;
}

bool SearchBox::init(const char* placeholder, int charLimit, const engine::Vec2& inputPos,
                     const engine::Vec2& buttonPos, const engine::Size& inputSize, float widthLimit,
                     int buttonTextSize) {
    if (!engine::Node::init()) return false;
    m_pInput = MyInput::MyCreate("Arial", engine::Color3B::black(), 18, placeholder, "shurukuang.jpg", true);
    if (m_pInput != nullptr) {
        m_pInput->SetIsName(true);
        if (charLimit > 0) m_pInput->SetCharLimit(charLimit);
        if (widthLimit > 0.f) m_pInput->SetWidthLimit(widthLimit);
        m_pInput->SetDimensions(inputSize);
        m_pInput->setPosition(inputPos);
        addChild(m_pInput);
    }
    m_pButton = MyButton::CIARect(this, engine::handler(&SearchBox::OnClickSearch), "查找", buttonTextSize);
    m_pMenu = MyMenu::create();
    m_pMenu->setPosition(0.f, 0.f);
    if (m_pButton != nullptr) {
        m_pButton->setPosition(buttonPos);
        m_pMenu->addChild(m_pButton);
    }
    addChild(m_pMenu);
    return true;
}

std::string SearchBox::GetText() const {
    std::string text;
    if (m_pInput != nullptr) m_pInput->GetContentStr(text);
    return text;
}

void SearchBox::SetText(const std::string& text) {
    // Changes the text only: the search is neither switched on nor reported to the screen.
    if (m_pInput != nullptr) m_pInput->setContentStr(text.c_str());
}

// While the search is active, text edited since the last tap already counts at the next list
// rebuild. A missing input reads as empty text and so lets every name pass.
bool SearchBox::Matches(const std::string& name) const { return !m_bActive || Match(GetText(), name); }

void SearchBox::OnClickSearch(engine::Ref* /*sender*/) {
    engine::CalleeGuard keep(this);
    // The flag has to be set before the callback, or a list rebuilt inside it would still be
    // unfiltered.
    m_bActive = true;
    m_onSearch();
}
