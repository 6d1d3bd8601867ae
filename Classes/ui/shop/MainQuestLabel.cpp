/*
 * Keeps a HUD strip in step with the front entry of the player's normal quest list and sends the
 * completion request when its claim button is tapped. Refresh does the work: it fetches the entry,
 * looks up its static row, writes the two text lines and picks which of the two side buttons
 * shows. No quest pointer is kept between calls, only the mission type id, so the tap handlers
 * fetch what they need again. The widgets are built once, by whichever of onEnter and Refresh runs
 * first.
 */
#include "ui/shop/MainQuestLabel.h"

#include <cstdio>
#include <vector>

#include "app/Globals.h"
#include "app/Main.h"
#include "data/GamePlayer.h"
#include "data/QuestDefine.h"
#include "scene/Layer.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/common/LabelLook.h"
#include "util/SafeNum.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

const engine::Vec2 kSideButton(342.f, 0.f);

// The element still belongs to the player's data, so callers use it at once and neither store nor
// delete it. A non-null result also proves that g_pGamePlayer is set, which OnClickGet relies on.
CGMissionListElement* FirstNormal() {
    if (g_pGamePlayer == nullptr) return nullptr;
    std::vector<CGMissionListElement*> normal;
    g_pGamePlayer->GetNormalQuestVec(normal);
    return normal.empty() ? nullptr : normal.front();
}

// Returns null when the button can't be created, which is why m_pGet and m_pFold are tested before
// each use. Both buttons land on kSideButton, so at most one of them should be visible at a time.
MyButton* SideButton(MyMenu* menu, const char* up, const char* down, engine::Ref* target, engine::MenuHandler onTap,
                     const char* caption, const engine::Color3B& colour, const engine::Color3B& outline) {
    MyButton* b = MyButton::create(up, down, target, onTap);
    if (b == nullptr) return nullptr;
    b->SetText(caption, FN_HEITI, 20, 1);
    b->SetTextColorStroke(colour, outline, 1);
    b->SetTextPos(-2.f, 0.f);
    b->setPosition(kSideButton);
    menu->addChild(b);
    return b;
}

// The title and content lines: left in a 270 x 30 box at x 190, faintly outlined.
const engine::Size kLineBox(270.f, 30.f);
const LabelLook kLine = LabelLook(20).Outline(engine::Color3B(0, 0, 0), 1, 100).Z(2);

}  // namespace

MainQuestLabel* MainQuestLabel::create() { return engine::createObject<MainQuestLabel>(); }

bool MainQuestLabel::init() {
    if (!engine::Node::init()) return false;
    setName("MainQuestLabel");
    return true;
}

void MainQuestLabel::onEnter() {
    engine::Node::onEnter();
    if (m_pContainer == nullptr) Build();
}

// Every widget hangs under m_pContainer, so folding only has to move that one node. The pointer
// also marks the label as built.
void MainQuestLabel::Build() {
    m_pContainer = engine::Layer::create();
    m_pContainer->setPosition(0.f, 0.f);
    addChild(m_pContainer);
    if (engine::Sprite* bar = engine::Sprite::createWithSpriteFrameName("blue_bar_up.png")) {
        bar->setPosition(165.f, 0.f);
        m_pContainer->addChild(bar);
    }
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    m_pContainer->addChild(menu, 3);
    m_pQuest = MyButton::create("btn_ico_task_up.png", "btn_ico_task_down.png", this,
                                engine::handler(&MainQuestLabel::OnShowMissionNormal));
    if (m_pQuest != nullptr) {
        m_pQuest->setPosition(28.f, 0.f);
        menu->addChild(m_pQuest);
    }
    m_pGet = SideButton(menu, "btn_ico_taskbar_up.png", "btn_ico_taskbar_down.png", this,
                        engine::handler(&MainQuestLabel::OnClickGet), "领\n取", engine::Color3B(255, 255, 0),
                        engine::Color3B(106, 53, 1));
    m_pFold = SideButton(menu, "btn_ico_taskbar_up.png", "btn_ico_taskbar_up.png", this,
                         engine::handler(&MainQuestLabel::OnClickFold), "任\n务", engine::Color3B(255, 255, 255),
                         engine::Color3B(0, 0, 0));
    if (m_pGet != nullptr) m_pGet->setVisible(false);
    m_pTitle = PlaceBoxLabel(m_pContainer, "标题", engine::Vec2(190.f, 12.f), kLineBox, kLine);
    m_pContent = PlaceBoxLabel(m_pContainer, "内容", engine::Vec2(190.f, -14.f), kLineBox, kLine);
}

void MainQuestLabel::Refresh() {
    if (m_pContainer == nullptr) Build();
    CGMissionListElement* quest = FirstNormal();
    if (quest == nullptr) return;
    // The id is a signed 16-bit field read as unsigned: a stored -25536 becomes 40000, the key the
    // static table is asked for.
    const int id = static_cast<unsigned short>(quest->GetMissionTypeID());
    StaticQuestBean* row = StaticMgr::GetQuest(id);
    if (row == nullptr) return;  // the normal list holds only quests with rows
    m_iQuestId = id;
    setVisible(true);
    m_pTitle->SetString(row->Title.c_str());
    char content[96];
    // Two 64-bit numbers take at most 20 characters each, so the 96 bytes leave room for the
    // prefix and the slash.
    std::snprintf(content, sizeof content, "进度：%lld/%lld", SafeNum::ToInt<long long>(quest->GetProgress()),
                  static_cast<long long>(row->Target));
    m_pContent->SetString(content);
    // In any other state the texts are already updated, but position and buttons stay as they
    // were.
    if (quest->GetState() != QuestState_Processing) return;
    if (!m_bUnfolded) {
        m_pContainer->setPosition(0.f, 0.f);
        m_bUnfolded = true;
    }
    // With a target of 50, a progress of 49 shows the fold button and 50 swaps it for the claim
    // button.
    const bool reached = !(quest->GetProgress() < static_cast<double>(row->Target));
    if (m_pGet != nullptr) m_pGet->setVisible(reached);
    if (m_pFold != nullptr) m_pFold->setVisible(!reached);
}

void MainQuestLabel::OnClickFold(engine::Ref* /*sender*/) {
    if (m_pContainer != nullptr) {
        // The flag is read before it is flipped: an unfolded label moves to x -327, a folded one
        // back to 0.
        m_pContainer->setPosition(m_bUnfolded ? kFoldedX : 0.f, 0.f);
        m_bUnfolded = !m_bUnfolded;
    }
    SoundFactory::OnBtnClick();
}

void MainQuestLabel::OnClickGet(engine::Ref* /*sender*/) {
    if (CGMissionListElement* quest = FirstNormal())
        g_pGamePlayer->ReqMissionComplete(static_cast<unsigned short>(quest->GetMissionTypeID()), nullptr, nullptr);
    SoundFactory::OnBtnClick();
}

void MainQuestLabel::OnShowMissionNormal(engine::Ref* /*sender*/) {
    MainPanel* root = UiRoot();
    if (root != nullptr) root->OnShowMission(0);
    SoundFactory::OnBtnClick();
}
