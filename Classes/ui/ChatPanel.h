#pragma once
// ChatPanel: the chat window with the world and alliance channels: the last
// lines of the channel as cards (ChatLstElem) in a table filled bottom-up,
// newest at the bottom; a line of at most 20 characters with emoji codes
// from the 6 x 5 picker (EmojPanel); loudspeakers (a world line costs one)
// and the bullet-comment switch. Made with the UI root and built the first
// time it enters the scene.
#include <string>
#include <vector>

#include "scene/Color.h"
#include "ui/TableView.h"
#include "zel/control/FlyPanel.h"

namespace engine {
class MenuItemToggle;
}
class CGChatNotice;
class EmojPanel;
class MyButton;
class MyInput;
class MyLabelTTF;

class ChatPanel : public FlyPanel, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    enum { TAG_WORLD = 0, TAG_ALLI = 1 };
    static const char* const kPlaceholder;

    static ChatPanel* create();
    ChatPanel() = default;
    ~ChatPanel() override = default;

    void onEnter() override;
    void onShow();
    void onHide();
    void refresh();
    void refreshChat();
    void freshSpeaker();
    int getCurrTag() const { return m_iTag; }
    // True when the player switched bullet comments off.
    bool getBarrageSet() const;
    void hideEmojPanel();
    void onChooseEmotion(const std::string& code);

    // A line of text with emoji codes (":01" .. ":30") as one node, anchor
    // (0, 0.5), content size (width, font size).
    static engine::Node* richLabel(const std::string& text, float size, const char* font, const engine::Color3B& colour,
                                   bool outlined);

    // Buttons.
    void onClickClose(engine::Ref* sender);
    void onSelectWorld(engine::Ref* sender);
    void onSelectAlli(engine::Ref* sender);
    void onClickSend(engine::Ref* sender);
    void onClickBuy(engine::Ref* sender);
    void onBuy(engine::Ref* sender);
    void onBuy10(engine::Ref* sender);
    void onSelectBarrageSet(engine::Ref* sender);
    void onClickEmj(engine::Ref* sender);

    // The table.
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

    engine::MenuItemToggle* GetTab(int tag) const { return tag == TAG_WORLD || tag == TAG_ALLI ? m_aTab[tag] : nullptr; }
    MyInput* GetInput() const { return m_pInput; }
    engine::TableView* GetTable() const { return m_pTable; }
    EmojPanel* GetEmojPanel() const { return m_pEmoj; }
    MyButton* GetEmojButton() const { return m_pEmojButton; }
    engine::MenuItemToggle* GetBarrageToggle() const { return m_pBarrage; }
    engine::Node* GetWorldGroup() const { return m_pWorldOnly; }
    MyLabelTTF* GetSpeakerLabel() const { return m_pSpeaker; }
    const std::vector<CGChatNotice*>& GetShown() const { return m_vShown; }

private:
    void Build();
    void SelectTab(int tag);

    bool m_bBuilt = false;
    int m_iTag = TAG_WORLD;
    std::vector<CGChatNotice*> m_vShown;
    engine::MenuItemToggle* m_aTab[2] = {nullptr, nullptr};
    MyInput* m_pInput = nullptr;
    MyLabelTTF* m_pSpeaker = nullptr;
    engine::Node* m_pWorldOnly = nullptr;
    engine::MenuItemToggle* m_pBarrage = nullptr;
    engine::TableView* m_pTable = nullptr;
    EmojPanel* m_pEmoj = nullptr;
    MyButton* m_pEmojButton = nullptr;  // for the tests' taps
    engine::Size m_cellSize{610.f, 70.f};
};
