#pragma once
// PublicNotice: the notice board "铁道部公函" greeting players of level 10
// and above after each login. Four tabs from the static public-notice
// table: three of fixed text blocks (fan group, guide, preview) and the
// notice tab, which pages through longer texts with two arrows. Its first
// closing in a game continues the start-up pop-ups.
#include <string>
#include <vector>

#include "scene/Layer.h"

namespace engine {
class MenuItemToggle;
}
class MyButton;
class MyLabelTTF;

class PublicNotice : public engine::Layer {
public:
    enum { TAB_FANS = 0, TAB_GUIDE = 1, TAB_PREVIEW = 2, TAB_NOTICE = 3, TAB_COUNT = 4 };
    static PublicNotice* create();
    PublicNotice() = default;
    ~PublicNotice() override = default;

    void onEnter() override;
    // The blocks of the three fixed tabs and the notice pages.
    void SetContent();
    // Every tab deselected, page 0, arrows and contents hidden.
    void UnSelectMit();

    void OnNewContent(engine::Ref* sender);
    void OnNewActivity(engine::Ref* sender);
    void OnAdvanceNotice(engine::Ref* sender);
    void OnNewNotice(engine::Ref* sender);
    void OnClickLeftBtn(engine::Ref* sender);
    void OnClickRightBtn(engine::Ref* sender);
    void OnClickClose(engine::Ref* sender);
    void OnClickHelp(engine::Ref* sender);

    engine::Node* GetContent(int tab) const { return tab >= 0 && tab < TAB_COUNT ? m_aContent[tab] : nullptr; }
    engine::MenuItemToggle* GetTab(int tab) const { return tab >= 0 && tab < TAB_COUNT ? m_aTab[tab] : nullptr; }
    MyButton* GetLeftArrow() const { return m_pLeft; }
    MyButton* GetRightArrow() const { return m_pRight; }
    MyLabelTTF* GetNoticeLabel() const { return m_pNotice; }
    int GetPage() const { return m_iPage; }
    const std::vector<std::string>& GetPages() const { return m_vPages; }

private:
    void Build();
    void OnTab(int tab);
    void ShowPage();

    bool m_bBuilt = false;
    engine::MenuItemToggle* m_aTab[TAB_COUNT] = {nullptr, nullptr, nullptr, nullptr};
    engine::Node* m_aContent[TAB_COUNT] = {nullptr, nullptr, nullptr, nullptr};
    MyButton* m_pLeft = nullptr;
    MyButton* m_pRight = nullptr;
    MyLabelTTF* m_pNotice = nullptr;
    int m_iPage = 0;
    std::vector<std::string> m_vPages;
};
