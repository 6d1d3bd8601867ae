/*
 * Builds a tabbed board once, on first entering the scene, and then only switches what is visible.
 * SetContent sorts the static rows into page texts for the notice tab and ready-made labels under
 * the content nodes of the other three. A tab click ends in OnTab, which clears the old selection
 * through UnSelectMit and reveals one content node. The arrows move m_iPage, and ShowPage copies
 * that page into the single notice label.
 */
#include "ui/PublicNotice.h"

#include "app/Globals.h"
#include "app/Main.h"
#include "app/MyGate.h"
#include "data/GamePlayer.h"
#include "menu/MenuItemToggle.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/PageTitle.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"

namespace {

// One tab's caption, its x in the row and the click handler its toggle is created with. Build
// looks entries up by tab value, so the table must follow the enum's order, whatever the order on
// screen.
struct TabDef {
    const char* caption;
    float x;
    void (PublicNotice::*handler)(engine::Ref*);
};
// In the order of the tab values.
const TabDef kTabs[PublicNotice::TAB_COUNT] = {
    {"粉丝群", 537.f, &PublicNotice::OnNewContent},
    {"攻略", 349.f, &PublicNotice::OnNewActivity},
    {"预告", 443.f, &PublicNotice::OnAdvanceNotice},
    {"公告", 255.f, &PublicNotice::OnNewNotice},
};

}  // namespace

PublicNotice* PublicNotice::create() { return engine::createObject<PublicNotice>(); }

// A layer can enter the scene more than once; the flag keeps a second entry from adding the whole
// set of children again.
void PublicNotice::onEnter() {
    engine::Layer::onEnter();
    if (m_bBuilt) return;
    m_bBuilt = true;
    Build();
}

void PublicNotice::Build() {
    setName("PublicNotice");
    if (engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("background.png")) {
        bg->setPosition(480.f, 330.f);
        addChild(bg, 0);
    }
    if (engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("background_1.png")) {
        bg->setPosition(480.f, 292.f);
        addChild(bg, 1);
    }
    MyButton* close = MyButton::CIClose(this, engine::handler(&PublicNotice::OnClickClose));
    close->setPosition(793.f, 515.f);
    close->setScale(1.2f);
    PageTitle::Add(this, "铁道部公函", engine::Vec2(485.f, 539.f), 5);
    std::vector<engine::MenuItem*> items{close};
    // The tabs are listed in the order they stand, left to right.
    const int order[TAB_COUNT] = {TAB_NOTICE, TAB_GUIDE, TAB_PREVIEW, TAB_FANS};
    // Items are stored under their tab value, not their place in the row: the first pass creates
    // TAB_NOTICE at x 255 and the last TAB_FANS at 537, 94 apart from one to the next.
    for (int tab : order) {
        const TabDef& def = kTabs[tab];
        m_aTab[tab] = engine::MenuItemToggle::create(
            this, engine::handler(def.handler),
            {MyButton::Radio1UpA(def.caption), MyButton::Radio1Down(def.caption)});
        m_aTab[tab]->setPosition(def.x, 487.f);
        items.push_back(m_aTab[tab]);
    }
    // The gate setting hides only the tab's button; the rows of the fan tab are still built into
    // its content node.
    m_aTab[TAB_FANS]->setVisible(MyGate::Shared()->GetCgb().showQQ == 1);
    m_pLeft = MyButton::create("arrow2_up.png", "arrow2_down.png", this,
                               engine::handler(&PublicNotice::OnClickLeftBtn));
    m_pLeft->setPosition(181.f, 291.5f);
    m_pRight = MyButton::create("arrow2_up.png", "arrow2_down.png", this,
                                engine::handler(&PublicNotice::OnClickRightBtn));
    m_pRight->setPosition(780.f, 291.5f);
    // The left arrow's pictures, mirrored.
    for (engine::Node* image : {m_pRight->getNormalImage(), m_pRight->getSelectedImage(), m_pRight->getDisabledImage()})
        if (auto* sprite = dynamic_cast<engine::Sprite*>(image)) sprite->setFlipX(true);
    items.push_back(m_pLeft);
    items.push_back(m_pRight);
    // The content nodes must exist before SetContent runs, because it drops a label whose node is
    // null.
    for (engine::Node*& content : m_aContent) {
        content = engine::Node::create();
        content->setPosition(0.f, 0.f);
        addChild(content, 5);
    }
    m_pNotice = MyLabelTTF::createLT("", FN_HEITI, 18, engine::Size(518.f, 400.f), 0, 0);
    m_pNotice->SetColor(engine::Color3B(0, 0, 0));
    m_pNotice->setPosition(491.f, 253.f);
    m_aContent[TAB_NOTICE]->addChild(m_pNotice, 5);
    SetContent();
    MyMenu* menu = MyMenu::createWithArray(items);
    menu->setPosition(0.f, 0.f);
    addChild(menu, 10);
    // OnTab switches only when the toggle already stands at index 1, the state a click leaves
    // behind, so the first selection imitates a click. This also plays the tab sound on opening.
    m_aTab[TAB_NOTICE]->setSelectedIndex(1);
    OnTab(TAB_NOTICE);
    Func::AdjustPos(this, true);
}

// Notice rows become strings to page through, while rows of tabs 0 to 2 become labels stacked
// downwards in table order. used holds the height already taken in each of these three tabs.
void PublicNotice::SetContent() {
    int used[3] = {0, 0, 0};
    m_vPages.clear();
    const std::vector<StaticPublicNoticeBean*>* rows = StaticMgr::GetPublicNoticeVec();
    if (rows == nullptr) return;
    for (const StaticPublicNoticeBean* row : *rows) {
        // Rows with Hide 1 or 3 are left out altogether; other values of Hide let the row through.
        if (row == nullptr || row->Hide == 1 || row->Hide == 3) continue;
        if (row->Tab == TAB_NOTICE) {
            m_vPages.push_back(row->Text);
            continue;
        }
        // Tab indexes used and m_aContent below, so a value outside 0 to 2 must not get past here.
        if (row->Tab < 0 || row->Tab > 2) continue;
        const int size = row->Style == 0 ? 24 : 18;
        const int h = row->Lines > 0 ? row->Lines * (size + 3) : row->Lines * size;
        MyLabelTTF* label = MyLabelTTF::createL(row->Text.c_str(), row->Style == 0 ? FN_HAIBAO : FN_HEITI,
                                                static_cast<float>(size), engine::Size(518.f, static_cast<float>(h)),
                                                0, 1);
        if (label == nullptr) continue;
        label->SetColor(engine::Color3B(static_cast<uint8_t>(row->ColorR), static_cast<uint8_t>(row->ColorG),
                                        static_cast<uint8_t>(row->ColorB)));
        // The label is placed by its middle, counted down from 453. The 54-point block above lands
        // at 453 - 0 - 27 = 426, and the 63-point one after it at 453 - 54 - 31 = 368.
        label->setPosition(row->Style == 0 ? 484.f : 491.f, static_cast<float>(453 - used[row->Tab] - h / 2));
        if (m_aContent[row->Tab] != nullptr) m_aContent[row->Tab]->addChild(label, 5);
        used[row->Tab] += h;
    }
}

// Resetting the page here means that coming back to the notice tab starts at its first text again.
void PublicNotice::UnSelectMit() {
    for (engine::MenuItemToggle* tab : m_aTab)
        if (tab != nullptr) tab->setSelectedIndex(0);
    m_iPage = 0;
    if (m_pLeft != nullptr) m_pLeft->setVisible(false);
    if (m_pRight != nullptr) m_pRight->setVisible(false);
    for (engine::Node* content : m_aContent)
        if (content != nullptr) content->setVisible(false);
}

void PublicNotice::OnTab(int tab) {
    engine::MenuItemToggle* toggle = m_aTab[tab];
    if (toggle == nullptr) return;
    // The toggle flips itself before its handler runs. Index 1 therefore means a newly chosen tab;
    // index 0 means the current tab was clicked again, and then nothing but the toggle needs
    // restoring.
    if (toggle->getSelectedIndex() == 1) {
        UnSelectMit();
        if (m_aContent[tab] != nullptr) m_aContent[tab]->setVisible(true);
        SoundFactory::OnTab();
        if (tab == TAB_NOTICE) {
            if (m_pLeft != nullptr) m_pLeft->setVisible(true);
            if (m_pRight != nullptr) m_pRight->setVisible(true);
            ShowPage();
        }
    }
    // Needed on both paths: UnSelectMit has just set this toggle to 0 too, and a repeated click
    // has flipped it off.
    toggle->setSelectedIndex(1);
}

void PublicNotice::OnNewContent(engine::Ref*) { OnTab(TAB_FANS); }
void PublicNotice::OnNewActivity(engine::Ref*) { OnTab(TAB_GUIDE); }
void PublicNotice::OnAdvanceNotice(engine::Ref*) { OnTab(TAB_PREVIEW); }
void PublicNotice::OnNewNotice(engine::Ref*) { OnTab(TAB_NOTICE); }

void PublicNotice::ShowPage() {
    if (m_pNotice == nullptr) return;
    // Without pages even index 0 is out of range, and the label is blanked.
    const bool has = m_iPage >= 0 && m_iPage < static_cast<int>(m_vPages.size());
    m_pNotice->SetString(has ? m_vPages[static_cast<size_t>(m_iPage)].c_str() : "");
}

void PublicNotice::OnClickLeftBtn(engine::Ref*) {
    if (m_iPage <= 0) return;
    --m_iPage;
    ShowPage();
    SoundFactory::OnBtnClick();
}

void PublicNotice::OnClickRightBtn(engine::Ref*) {
    // The size is cast before 1 is subtracted, since an unsigned 0 - 1 would wrap round. No pages
    // gives 0 >= -1 and stops; with 3 pages, index 2 is the last.
    if (m_iPage >= static_cast<int>(m_vPages.size()) - 1) return;
    ++m_iPage;
    ShowPage();
    SoundFactory::OnBtnClick();
}

void PublicNotice::OnClickClose(engine::Ref*) {
    // The board may go with the closer; the button's call keeps it alive.
    if (MainPanel* root = UiRoot()) root->HidePublicNoticeUi();
    SoundFactory::OnBtnClick();
    GamePlayer* player = g_pGamePlayer;
    // The flag lets the pop-up chain go on from the first closing only. From here on the method
    // uses the global player and no member of the board.
    if (player != nullptr && !player->IsOpenNotice()) {
        player->checkOpenUI(1);
        player->setIsOpenNotice(true);
    }
}

void PublicNotice::OnClickHelp(engine::Ref*) { SoundFactory::OnBtnClick(); }
