/*
 * Runs the chat window: it builds the controls once, switches between two channels and turns
 * button presses into requests to the player's ChatData. SelectTab sets m_iTag; refresh then
 * closes the emoji picker, shows or hides the world-only controls and reloads the table from
 * m_vShown. The table pulls its rows through the data source methods, which read that same vector.
 * Picked emoji reach the input line through onChooseEmotion as text codes, and richLabel turns
 * such codes into pictures when a line is displayed.
 */
#include "ui/ChatPanel.h"

#include <cstdio>

#include "app/Globals.h"
#include "app/Main.h"
#include "app/MyDownLoader.h"
#include "base/Log.h"
#include "data/ChatData.h"
#include "data/GamePlayer.h"
#include "menu/MenuItemToggle.h"
#include "sprites/Sprite.h"
#include "ui/ChatLstElem.h"
#include "ui/EmojPanel.h"
#include "ui/MainPanel.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyInput.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"

// Doubles as a marker: onClickSend treats input equal to this text as nothing typed, so MyInput
// must be given this same constant. The limit of 20 it names is the one Build passes to
// SetCharLimit; change both together.
const char* const ChatPanel::kPlaceholder = "请输入聊天内容（20个汉字以内）";

namespace {

ChatData* Data() { return g_pGamePlayer != nullptr ? g_pGamePlayer->getChatData() : nullptr; }

// Item 0 is the unselected look and item 1 the selected one; the tab code below relies on this
// order when it sets or reads the index.
engine::MenuItemToggle* Tab(ChatPanel* panel, void (ChatPanel::*handler)(engine::Ref*), const char* caption) {
    return engine::MenuItemToggle::create(panel, handler, {MyButton::Radio1UpA(caption), MyButton::Radio1Down(caption)});
}

}  // namespace

ChatPanel* ChatPanel::create() { return engine::createObject<ChatPanel>(); }

void ChatPanel::onEnter() {
    FlyPanel::onEnter();
    if (m_bBuilt) return;
    m_bBuilt = true;
    Build();
}

void ChatPanel::Build() {
    setName("ChatPanel");
    MyDownLoader* mdl = g_pMain != nullptr ? g_pMain->GetMdl() : nullptr;
    engine::Sprite* bg = mdl != nullptr ? mdl->CreateMdlSprite("pic/chat.png") : engine::Sprite::create("pic/chat.png");
    if (bg == nullptr) bg = engine::Sprite::create();
    bg->setPosition(480.f, 311.f);
    addChild(bg, 0);
    // Positions inside the picture start at its lower-left corner.
    engine::Node* pic = engine::Node::create();
    pic->setPosition(480.f - bg->getContentSize().width / 2.f, 311.f - bg->getContentSize().height / 2.f);
    addChild(pic, 1);
    if (engine::Sprite* card = engine::Sprite::createWithSpriteFrameName("chatcard.png")) {
        // The 5 extra units leave a gap between cards. Set before the table is created, since the
        // table asks cellSizeForTable for it.
        m_cellSize = engine::Size(card->getContentSize().width, card->getContentSize().height + 5.f);
    }

    MyButton* close = MyButton::CIClose(this, engine::handler(&ChatPanel::onClickClose));
    close->setPosition(669.f, 612.f);
    m_aTab[TAG_WORLD] = Tab(this, &ChatPanel::onSelectWorld, "世界");
    m_aTab[TAG_WORLD]->setPosition(95.f, 580.f);
    m_aTab[TAG_ALLI] = Tab(this, &ChatPanel::onSelectAlli, "联盟");
    m_aTab[TAG_ALLI]->setPosition(196.f, 580.f);
    m_aTab[TAG_WORLD]->setSelectedIndex(1);

    m_pTable = engine::TableView::create(this, engine::Size(610.f, 400.f));
    m_pTable->setDelegate(this);
    m_pTable->setVerticalFillOrder(engine::VerticalFillOrder::BottomUp);
    m_pTable->setPosition(30.f, 140.f);
    pic->addChild(m_pTable, 5);

    // What only matters for world lines hangs under this node, including a menu of its own, so
    // refresh can switch it all with one setVisible.
    m_pWorldOnly = engine::Node::create();
    pic->addChild(m_pWorldOnly, 5);
    if (engine::Sprite* horn = engine::Sprite::createWithSpriteFrameName("horn.png")) {
        horn->setPosition(60.f, 110.f);
        horn->setScale(0.68f);
        m_pWorldOnly->addChild(horn);
    }
    m_pSpeaker = MyLabelTTF::createL("0个", FN_HEITI, 22, engine::Size(100.f, 22.f), 0, 1);
    m_pSpeaker->SetColor(engine::Color3B(0, 0, 0));
    m_pSpeaker->setPosition(150.f, 106.f);
    m_pWorldOnly->addChild(m_pSpeaker);
    MyButton* buy = MyButton::CIBRect(this, engine::handler(&ChatPanel::onClickBuy), "购买喇叭", 24);
    buy->setPosition(216.f, 108.f);
    buy->setScale(0.71f);
    if (engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("set_up_fuxuan_frame.png")) {
        frame->setPosition(341.f, 108.f);
        m_pWorldOnly->addChild(frame, 5);
    }
    // Item 1 of this toggle, set_up_fuxuan.png, means bullet comments are off, as the caption
    // beside it says. getBarrageSet reads that index, so the order of the two items matters.
    m_pBarrage = engine::MenuItemToggle::create(
        this, &ChatPanel::onSelectBarrageSet,
        {engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrameName("set_up_fuxuan_frame.png"),
                                        engine::Sprite::createWithSpriteFrameName("set_up_fuxuan_frame.png")),
         engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrameName("set_up_fuxuan.png"),
                                        engine::Sprite::createWithSpriteFrameName("set_up_fuxuan.png"))});
    m_pBarrage->setPosition(341.f, 108.f);
    MyLabelTTF* caption = MyLabelTTF::createL("关闭弹幕", FN_HEITI, 20, engine::Size(106.f, 20.f), 0, 1);
    caption->SetColor(engine::Color3B(0, 0, 0));
    caption->setPosition(420.f, 108.f);
    m_pWorldOnly->addChild(caption, 5);
    MyMenu* worldMenu = MyMenu::create({buy, m_pBarrage});
    worldMenu->setPosition(0.f, 0.f);
    m_pWorldOnly->addChild(worldMenu, 10);

    m_pInput = MyInput::MyCreate("Arial", engine::Color3B(0, 0, 0), 20, kPlaceholder, "shurukuang.jpg", true);
    if (m_pInput != nullptr) {
        m_pInput->SetDimensions(engine::Size(400.f, 40.f));
        m_pInput->SetWidthLimit(400.f);
        m_pInput->SetIsName(true);
        m_pInput->SetCharLimit(20);
        m_pInput->setPosition(237.f, 60.f);
        pic->addChild(m_pInput, 5);
    }
    MyButton* emoji = MyButton::create("emj_up.png", "emj_down.png", this, engine::handler(&ChatPanel::onClickEmj));
    emoji->setPosition(480.f, 60.f);
    m_pEmojButton = emoji;
    MyButton* send = MyButton::CIBRect(this, engine::handler(&ChatPanel::onClickSend), "发送", 24);
    send->setPosition(580.f, 60.f);
    MyMenu* menu = MyMenu::create({close, m_aTab[TAG_WORLD], m_aTab[TAG_ALLI], emoji, send});
    menu->setPosition(0.f, 0.f);
    pic->addChild(menu, 10);

    m_pEmoj = EmojPanel::create();
    m_pEmoj->setVisible(false);
    addChild(m_pEmoj, 5);
    Func::AdjustPos(this, true);
}

void ChatPanel::onShow() {
    if (IsShow()) return;
    SetShow(true);
    setVisible(true);
    SelectTab(TAG_WORLD);
    FlyIn(1, 4);
}

void ChatPanel::onHide() {
    SetShow(false);
    FlyOut(1, 4);
}

// Clears both toggles before setting one, so only one tab looks selected. The null checks let it
// run before Build, when it just stores the tag and refreshChat fills m_vShown. tag indexes m_aTab
// and must be 0 or 1.
void ChatPanel::SelectTab(int tag) {
    for (engine::MenuItemToggle* tab : m_aTab)
        if (tab != nullptr) tab->setSelectedIndex(0);
    if (m_aTab[tag] != nullptr) m_aTab[tag]->setSelectedIndex(1);
    m_iTag = tag;
    refresh();
}

void ChatPanel::refresh() {
    if (m_pWorldOnly != nullptr) m_pWorldOnly->setVisible(m_iTag == TAG_WORLD);
    hideEmojPanel();
    if (m_iTag == TAG_WORLD) freshSpeaker();
    refreshChat();
}

// The vector is emptied first, so without chat data the table shows no rows. Its size and order
// are what the table works from, so each change to it must be followed by reloadData.
void ChatPanel::refreshChat() {
    m_vShown.clear();
    if (ChatData* data = Data()) data->getChatData(static_cast<unsigned char>(m_iTag), m_vShown);
    if (m_pTable == nullptr) return;
    m_pTable->reloadData();
    // A negative minimum offset means the rows are taller than the 400-unit view: six rows of 70
    // make 420, giving -20. Offset 0 then shows the bottom end, where the newest line is.
    if (m_pTable->minContainerOffset().y < 0.f) m_pTable->setContentOffset(engine::Vec2(0.f, 0.f));
}

void ChatPanel::freshSpeaker() {
    if (m_pSpeaker == nullptr) return;
    const CGPlayerInfoNotice* info = g_pGamePlayer != nullptr ? g_pGamePlayer->GetPlayerInfo() : nullptr;
    char text[32];
    snprintf(text, sizeof(text), "%d个", info != nullptr ? static_cast<int>(info->GetSpeaker()) : 0);
    m_pSpeaker->SetString(text);
}

bool ChatPanel::getBarrageSet() const { return m_pBarrage != nullptr && m_pBarrage->getSelectedIndex() == 1; }

void ChatPanel::hideEmojPanel() {
    if (m_pEmoj != nullptr) m_pEmoj->setVisible(false);
}

void ChatPanel::onChooseEmotion(const std::string& code) {
    if (m_pInput == nullptr || m_pInput->GetTextField() == nullptr) return;
    std::string text;
    m_pInput->GetContentStr(text);
    m_pInput->GetTextField()->setString(text + code);
}

void ChatPanel::onClickClose(engine::Ref*) {
    SoundFactory::OnClose();
    if (MainPanel* root = UiRoot()) root->onHideChat();
}

// The toggle has already flipped itself when this runs. Index 1 means it was off, so the channel
// changes; a press on the active tab flips it to 0, so SelectTab is skipped and the last line
// restores the selected look.
void ChatPanel::onSelectWorld(engine::Ref*) {
    SoundFactory::OnTab();
    if (m_aTab[TAG_WORLD] != nullptr && m_aTab[TAG_WORLD]->getSelectedIndex() == 1) SelectTab(TAG_WORLD);
    if (m_aTab[TAG_WORLD] != nullptr) m_aTab[TAG_WORLD]->setSelectedIndex(1);
}

void ChatPanel::onSelectAlli(engine::Ref*) {
    SoundFactory::OnTab();
    if (m_aTab[TAG_ALLI] != nullptr && m_aTab[TAG_ALLI]->getSelectedIndex() == 1) SelectTab(TAG_ALLI);
    if (m_aTab[TAG_ALLI] != nullptr) m_aTab[TAG_ALLI]->setSelectedIndex(1);
}

void ChatPanel::onClickSend(engine::Ref*) {
    SoundFactory::OnBtnClick();
    std::string text;
    if (m_pInput != nullptr) m_pInput->GetContentStr(text);
    if (text.empty() || text == kPlaceholder) {
        if (g_pMain != nullptr) g_pMain->ShowHudTxt("先说点儿什么吧");
        return;
    }
    GamePlayer* player = g_pGamePlayer;
    if (player == nullptr) return;
    const CGPlayerInfoNotice* info = player->GetPlayerInfo();
    const int speakers = info != nullptr ? static_cast<int>(info->GetSpeaker()) : 0;
    // Alliance lines need no loudspeaker; world lines need at least one. The count isn't lowered
    // here. When the test fails, the typed text stays in the input, so it can be sent again after
    // buying.
    if (m_iTag == TAG_ALLI || speakers >= 1) {
        if (ChatData* data = Data()) data->reqSendChat(static_cast<unsigned char>(m_iTag), text);
        if (m_pInput != nullptr) m_pInput->Reset();
        return;
    }
    player->ShowError(5200);
}

void ChatPanel::onClickBuy(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (MyMsgBox* box = MsgBox()) {
        box->YesOrNo(this, "请选择要购买的喇叭数量\n每个喇叭消耗5点卷", engine::handler(&ChatPanel::onBuy),
                     engine::handler(&ChatPanel::onBuy10), "买1个", "买10个", nullptr);
    }
}

void ChatPanel::onBuy(engine::Ref*) {
    if (ChatData* data = Data()) data->reqBuySpeaker(1);
}

void ChatPanel::onBuy10(engine::Ref*) {
    if (ChatData* data = Data()) data->reqBuySpeaker(10);
}

void ChatPanel::onSelectBarrageSet(engine::Ref*) {
    SoundFactory::OnBtnClick();
    engine::log("onSelectBarrageSet");
}

void ChatPanel::onClickEmj(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (m_pEmoj != nullptr) m_pEmoj->setVisible(true);
}

engine::Size ChatPanel::cellSizeForTable(engine::TableView*) { return m_cellSize; }

unsigned ChatPanel::numberOfCellsInTableView(engine::TableView*) { return static_cast<unsigned>(m_vShown.size()); }

engine::TableViewCell* ChatPanel::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) cell = engine::TableViewCell::create();
    // A reused cell still holds the card of another row, which would show under the new one.
    cell->removeAllChildrenWithCleanup(true);
    if (idx < m_vShown.size()) {
        ChatLstElem* row = ChatLstElem::create();
        // Must come before the card enters the scene, as its onEnter builds the text from this
        // data. An index past the end leaves the cell empty.
        row->setData(m_vShown[idx]);
        cell->addChild(row);
    }
    return cell;
}

// Walks the text with two positions: start marks the first character not yet drawn, search where
// to look for the next colon. For "hi:05!" it draws "hi", then emj_05.png, moves both to 5 and
// draws "!" after the loop. pen is the running x and ends as the node's width.
engine::Node* ChatPanel::richLabel(const std::string& text, float size, const char* font,
                                   const engine::Color3B& colour, bool outlined) {
    engine::Node* node = engine::Node::create();
    node->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    int pen = 0;
    auto addText = [&](const std::string& piece) {
        if (piece.empty()) return;
        MyLabelTTF* label = MyLabelTTF::create(piece.c_str(), font, size);
        if (label == nullptr) return;
        label->SetColor(colour);
        if (outlined) label->SetStoke(engine::Color3B(0, 0, 0), 1, 168);
        const float w = label->getContentSize().width;
        label->setPosition(static_cast<float>(pen) + w / 2.f, 0.f);
        node->addChild(label);
        pen += static_cast<int>(w);
    };
    size_t start = 0;
    size_t search = 0;
    while (true) {
        const size_t colon = text.find(':', search);
        // A code needs two characters after its colon. A later colon would have even fewer, so the
        // search can stop here.
        if (colon == std::string::npos || text.size() - colon - 1 < 2) break;
        const int value = Func::myStoi(text.substr(colon + 1, 2));
        if (value >= 1 && value <= 30) {
            if (start < colon) addText(text.substr(start, colon - start));
            char frame[24];
            snprintf(frame, sizeof(frame), "emj_%02d.png", value);
            engine::Sprite* emoji = engine::Sprite::createWithSpriteFrameName(frame);
            if (emoji != nullptr && emoji->getContentSize().height > 0.f) {
                emoji->setAnchorPoint(engine::Vec2(0.f, 0.5f));
                emoji->setPosition(static_cast<float>(pen), 0.f);
                // Scales the picture to the font size: at size 22 a frame 44 high gets 0.5, and
                // pen moves by the halved width.
                const float scale = size / emoji->getContentSize().height;
                emoji->setScale(scale);
                node->addChild(emoji);
                pen += static_cast<int>(emoji->getContentSize().width * scale);
            }
            // Skips the colon and both digits even when the frame could not be made, so the raw
            // code is not shown.
            start = colon + 3;
            search = start;
        } else {
            // Not an emoji: only search moves on, so ":99" stays part of the pending text and is
            // drawn as typed.
            search = colon + 1;
        }
    }
    if (start < text.size()) addText(text.substr(start));
    node->setContentSize(engine::Size(static_cast<float>(pen), size));
    return node;
}
