/*
 * Builds the idle-time shop once and afterwards refreshes its end time. Build runs from onEnter or
 * the first Fresh, whichever comes first, and makes the nodes the handlers rely on. Names, prices
 * and the rules text come from RulePopup::RuleText by number. A purchase goes from OnClickBuy
 * through a yes/no box to DoBuy, and both read the choice through GetSelected. The countdown
 * advances because Build schedules update, which hands it the frame time.
 */
#include "ui/train/GjBuyTimePanel.h"

#include "app/Globals.h"
#include "data/PlayerScreens.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "ui/common/LabelLook.h"
#include "ui/common/RulePopup.h"
#include "ui/common/ScreenFrame.h"
#include "ui/common/TabGroup.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Black text unless a colour is given.
const LabelLook kText = LabelLook().Color(engine::Color3B(0, 0, 0));

// Package k's name and price are active rules 19 + k and 23 + k.
std::string PackageName(int k) { return RulePopup::RuleText(19 + k); }
std::string PackagePrice(int k) { return RulePopup::RuleText(23 + k); }

}  // namespace

bool GjBuyTimePanel::init() {
    if (!engine::Layer::init()) return false;
    setName("GjBuyTimePanel");
    return true;
}

void GjBuyTimePanel::onEnter() {
    engine::Layer::onEnter();
    Build();
}

// The flag lets onEnter and Fresh both call this without adding a second set of nodes.
void GjBuyTimePanel::Build() {
    if (m_bBuilt) return;
    m_bBuilt = true;
    engine::Node* content = engine::Node::create();
    addChild(content);
    ScreenFrame* frame = ScreenFrame::create("火车挂机", engine::Vec2(793.f, 535.f), ScreenFrame::kNine,
                                             engine::Size(640.f, 500.f));
    frame->SetOnClose(this, &GjBuyTimePanel::OnClickClose);
    content->addChild(frame, -1);
    m_pMainNode = engine::Node::create();
    content->addChild(m_pMainNode, 1);
    if (engine::Sprite* pic = ScreenFrame::Picture("pic/gj_BuyTime.png")) {
        pic->setPosition(480.f, 300.f);
        m_pMainNode->addChild(pic);
    }
    m_pEndLabel = PlaceLabel(m_pMainNode, "", engine::Vec2(560.f, 440.f), kText.Sized(30));
    m_pBoxes = TabGroup::createFrames("set_up_fuxuan_frame.png", "set_up_fuxuan.png");
    // k counts from 0 but packages from 1: k = 2 puts package 3 at y = 370 - 120 = 250, with rule
    // 22 as its name and rule 26 as its price.
    for (int k = 0; k < 4; ++k) {
        m_pBoxes->Add(nullptr, engine::Vec2(300.f, 370.f - 60.f * k));
        PlaceBoxLabel(m_pMainNode, PackageName(k + 1), engine::Vec2(460.f, 370.f - 60.f * k), engine::Size(240.f, 26.f),
                      kText.Sized(20));
        PlaceBoxLabel(m_pMainNode, PackagePrice(k + 1), engine::Vec2(650.f, 370.f - 60.f * k),
                      engine::Size(120.f, 26.f), kText.Sized(20));
    }
    m_pBoxes->Select(0, false);
    m_pMainNode->addChild(m_pBoxes, 3);
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    if (MyButton* b = MyButton::CIARect(this, engine::handler(&GjBuyTimePanel::OnClickBuy), "购买", 24)) {
        b->setPosition(400.f, 100.f);
        menu->addChild(b);
    }
    if (MyButton* b = MyButton::CIBRect(this, engine::handler(&GjBuyTimePanel::OnClickRule), "规则", 24)) {
        b->setPosition(580.f, 100.f);
        menu->addChild(b);
    }
    m_pMainNode->addChild(menu, 5);
    m_pRuleNode = engine::Node::create();
    // Rule 19 sits just before the package texts 20 to 27. This node starts hidden and takes turns
    // with m_pMainNode.
    PlaceBoxLabel(m_pRuleNode, RulePopup::RuleText(19), engine::Vec2(480.f, 290.f), engine::Size(560.f, 395.f),
                  kText.Sized(18));
    m_pRuleNode->setVisible(false);
    content->addChild(m_pRuleNode, 1);
    Func::AdjustPos(content, false);
    scheduleUpdate();
}

void GjBuyTimePanel::update(float dt) { m_endCountdown.MyUpdate(dt); }

void GjBuyTimePanel::Fresh() {
    Build();
    GamePlayer* player = g_pGamePlayer;
    CGPlayerInfoNotice* info = player != nullptr ? player->GetPlayerInfo() : nullptr;
    const double end = info != nullptr ? info->GetGjEndTm() : 0.0;
    // A missing player or info gives an end of 0, and an end equal to the server time counts as
    // passed. The countdown may hold this label from an earlier call, so it is stopped before the
    // fixed text is written.
    if (!(end > static_cast<double>(Func::GetServerTm()))) {
        m_endCountdown.stop();
        m_pEndLabel->SetString("无");
        return;
    }
    m_endCountdown.init(1.f, static_cast<int64_t>(end), m_pEndLabel);
    m_endCountdown.refresh();
}

// Turns the box index into a package number, so index 2 gives 3. Anything outside 1..3 becomes 4;
// before Build there are no boxes and the answer is 1.
int GjBuyTimePanel::GetSelected() const {
    const int k = m_pBoxes != nullptr ? m_pBoxes->GetSelected() + 1 : 1;
    return k >= 1 && k <= 3 ? k : 4;
}

void GjBuyTimePanel::OnClickBuy(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    const int k = GetSelected();
    const std::string text = "是否要购买挂机时间" + PackageName(k) + "\n花费" + PackagePrice(k) + "宝石";
    if (MyMsgBox* box = MsgBox())
        box->YesOrNo(this, text.c_str(), engine::handler(&GjBuyTimePanel::DoBuy), nullptr, "是", "否", nullptr);
}

// Reads the boxes again on "是", so the request follows the selection at that moment.
void GjBuyTimePanel::DoBuy(engine::Ref* /*sender*/) {
    if (g_pGamePlayer != nullptr) g_pGamePlayer->reqGjTimeBuy(GetSelected());
}

void GjBuyTimePanel::OnClickRule(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    m_pMainNode->setVisible(false);
    m_pRuleNode->setVisible(true);
}

// While the rules are open, closing returns to the packages; the next press hides the panel
// through MainPanel.
void GjBuyTimePanel::OnClickClose(engine::Ref* /*sender*/) {
    // The frame's close button has played the close sound.
    if (m_pRuleNode != nullptr && m_pRuleNode->isVisible()) {
        m_pRuleNode->setVisible(false);
        m_pMainNode->setVisible(true);
        return;
    }
    if (MainPanel* root = UiRoot()) root->OnHideGjBuyTimePanel();
}
