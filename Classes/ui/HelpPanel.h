#pragma once
// HelpPanel: the help pages, three pages of two columns opened from the HUD
// bar. Transient: every opening starts on page 0.
#include "scene/Layer.h"

class MyButton;
class MyLabelTTF;

class HelpPanel : public engine::Layer {
public:
    static const int kPages = 3;
    static HelpPanel* create();
    HelpPanel() = default;
    ~HelpPanel() override = default;

    void onEnter() override;
    void OnClickClose(engine::Ref* sender);
    void OnClickLeftBtn(engine::Ref* sender);
    void OnClickRightBtn(engine::Ref* sender);
    // The two columns of the current page.
    void freshLabel();

    int GetPage() const { return m_iPage; }
    MyLabelTTF* GetColumn(int i) const { return i == 0 ? m_pLeftText : m_pRightText; }
    MyLabelTTF* GetServiceLine() const { return m_pService; }
    static const char* PageText(int page, int column);

private:
    void Build();

    bool m_bBuilt = false;
    int m_iPage = 0;
    MyLabelTTF* m_pLeftText = nullptr;
    MyLabelTTF* m_pRightText = nullptr;
    MyLabelTTF* m_pService = nullptr;
    MyButton* m_pLeft = nullptr;
    MyButton* m_pRight = nullptr;
};
