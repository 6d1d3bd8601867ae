/*
 * Keeps two pages on one spot of a single panel and shows one of them, chosen by the player's lock
 * flag. The first onEnter builds all the children, and Refresh, run at the end of that and again
 * at each OnShow, empties the fields and picks the page. The OK handler goes by whichever page is
 * visible, checks its fields here and hands the codes to the player object as numbers. Closing
 * starts at the UI root, not in the panel itself.
 */
#include "ui/LockPanel.h"

#include <string>

#include "app/Globals.h"
#include "app/Main.h"
#include "data/GamePlayer.h"
#include "sprites/Sprite.h"
#include "ui/MainPanel.h"
#include "ui/common/LabelLook.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyInput.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Goes out as the old code when the set page is used. Typed codes have at most four digits, so
// 9999 is the highest and none can equal this value, which still fits a 16-bit short.
const int kNoCode = 20000;

// A sprite that cannot be made is skipped, which leaves a gap in the picture but lets the rest of
// the panel build.
void AddSprite(engine::Node* parent, const char* frame, float x, float y, int z) {
    if (engine::Sprite* sp = engine::Sprite::createWithSpriteFrameName(frame)) {
        sp->setPosition(x, y);
        parent->addChild(sp, z);
    }
}

// Black text, left in its box: the pages' headings and the input captions.
const LabelLook kHeading = LabelLook(20).Font(FN_HAIBAO).Color(engine::Color3B::black());
const LabelLook kCaption = LabelLook(18).Color(engine::Color3B::black());

MyInput* AddInput(engine::Node* parent, float x, float y) {
    MyInput* input = MyInput::MyCreate("Arial", engine::Color3B::black(), 18, "点击输入，1~4个数字", "shurukuang.jpg", true);
    input->SetWidthLimit(222.f);
    input->SetIsNumber(true);
    // CodeOf's cast to short depends on this limit: four digits give at most 9999, while five
    // could pass 32767.
    input->SetCharLimit(4);
    input->setPosition(x, y);
    parent->addChild(input);
    return input;
}

// A missing input reads as an empty string, which OnClickOK treats as a field not filled in.
std::string TextOf(MyInput* input) {
    std::string text;
    if (input != nullptr) input->GetContentStr(text);
    return text;
}

// The field's digits as a number (at most four digits, so it fits).
short CodeOf(const std::string& text) { return static_cast<short>(std::atoi(text.c_str())); }

}  // namespace

LockPanel* LockPanel::create() { return engine::createObject<LockPanel>(); }

bool LockPanel::init() {
    if (!FlyPanel::init()) return false;
    setName("LockPanel");
    return true;
}

void LockPanel::onEnter() {
    FlyPanel::onEnter();
    // A node enters again whenever it is put back on a running scene; without the flag every
    // label, page and button would be added a second time.
    if (m_bBuilt) return;
    m_bBuilt = true;
    Build();
}

void LockPanel::Build() {
    AddSprite(this, "background.png", 480, 330, 0);
    AddSprite(this, "background_1.png", 480, 300, 1);
    AddSprite(this, "gongsibaobiao_background.png", 480, 308, 1);
    AddSprite(this, "baobiao.png", 480, 297, 1);
    // The title is two labels with the same text, place and z. The second is added later and so
    // draws over the first, whose wider stroke (6 against 3) shows around it as a rim.
    MyLabelTTF* title0 = MyLabelTTF::create("机车密码", FN_HAIBAO, 48);
    title0->SetColor(engine::Color3B(23, 208, 243));
    title0->SetStoke(engine::Color3B(23, 208, 243), 6, 255);
    title0->setPosition(478, 539);
    addChild(title0, 5);
    MyLabelTTF* title1 = MyLabelTTF::create("机车密码", FN_HAIBAO, 48);
    title1->SetStoke(engine::Color3B(0, 96, 156), 3, 255);
    title1->setPosition(478, 539);
    addChild(title1, 5);
    PlaceBoxLabel(this, "使用说明：", engine::Vec2(358, 424), engine::Size(222, 30), LabelLook(kHeading).Z(5));
    PlaceBoxLabel(this,
                  "开启“机车密码”后，在使用“退役机车”、“拆解机车”、“甩卖零件”、“解散联盟”、“解雇司机”、“出售城市”时需要"
                  "输入密码才能使用这些功能。\n \n注意：开启机车密码功能需要消耗10万金币！",
                  engine::Vec2(350, 310), engine::Size(242, 200), LabelLook(kCaption).VAlign(0).Z(10));

    // Both pages sit at the panel's origin, so their children use panel coordinates, and hiding a
    // page hides its labels and inputs together.
    m_pSetPage = engine::Node::create();
    addChild(m_pSetPage, 10);
    PlaceBoxLabel(m_pSetPage, "设置密码：", engine::Vec2(610, 424), engine::Size(222, 30), kHeading);
    PlaceBoxLabel(m_pSetPage, "请输入密码", engine::Vec2(610, 390), engine::Size(222, 22), kCaption);
    PlaceBoxLabel(m_pSetPage, "请再次输入密码", engine::Vec2(610, 320), engine::Size(222, 22), kCaption);
    m_pInput[0] = AddInput(m_pSetPage, 610, 360);
    m_pInput[1] = AddInput(m_pSetPage, 610, 290);

    m_pChangePage = engine::Node::create();
    m_pChangePage->setVisible(false);
    addChild(m_pChangePage, 10);
    PlaceBoxLabel(m_pChangePage, "修改密码", engine::Vec2(610, 424), engine::Size(222, 30), kHeading.Sized(24));
    PlaceBoxLabel(m_pChangePage, "原密码", engine::Vec2(610, 390), engine::Size(222, 22), kCaption);
    PlaceBoxLabel(m_pChangePage, "新密码", engine::Vec2(610, 320), engine::Size(222, 22), kCaption);
    PlaceBoxLabel(m_pChangePage, "再次输入新密码", engine::Vec2(610, 250), engine::Size(222, 22), kCaption);
    m_pInput[2] = AddInput(m_pChangePage, 610, 360);
    m_pInput[3] = AddInput(m_pChangePage, 610, 290);
    m_pInput[4] = AddInput(m_pChangePage, 610, 220);

    MyMenu* menu = MyMenu::create();
    menu->setPosition(0, 0);
    MyButton* close = MyButton::CIClose(this, engine::handler(&LockPanel::OnClickClose));
    close->setPosition(793, 515);
    close->setScale(1.2f);
    menu->addChild(close);
    MyButton* ok = MyButton::CIBRect(this, engine::handler(&LockPanel::OnClickOK), "确定", 24);
    ok->setPosition(722, 69);
    menu->addChild(ok);
    addChild(menu, 10);
    Func::AdjustPos(this, true);
    // Comes last because it needs both pages and all the inputs in place.
    Refresh();
}

void LockPanel::Refresh() {
    // The hidden page's inputs are emptied too, so no typed code is left over when the page
    // changes. Null entries are passed over, which lets this run before Build.
    for (MyInput* input : m_pInput)
        if (input != nullptr) input->Reset();
    const CGPlayerInfoNotice* info = g_pGamePlayer != nullptr ? g_pGamePlayer->GetPlayerInfo() : nullptr;
    // Without a player or player info this is false, and the set page shows.
    const bool hasLock = info != nullptr && info->GetHasLock() != 0;
    if (m_pSetPage != nullptr) m_pSetPage->setVisible(!hasLock);
    if (m_pChangePage != nullptr) m_pChangePage->setVisible(hasLock);
}

void LockPanel::OnShow() {
    // Runs before the shown check: opening a panel that is already shown empties its fields and
    // picks the page again, but does not fly it in twice.
    Refresh();
    if (IsShow()) return;
    FlyIn(1, kSideLeft);
    SetShow(true);
}

// The fields stay as typed; the next OnShow empties them.
void LockPanel::OnHide() {
    SetShow(false);
    FlyOut(1, kSideRight);
}

void LockPanel::OnClickOK(engine::Ref*) {
    SoundFactory::OnBtnClick();
    GamePlayer* player = g_pGamePlayer;
    if (player == nullptr) return;
    if (m_pSetPage != nullptr && m_pSetPage->isVisible()) {
        const std::string code = TextOf(m_pInput[0]);
        const std::string again = TextOf(m_pInput[1]);
        if (code.empty() || again.empty()) {
            player->ShowError(4003);
        } else if (code != again) {
            // The texts are compared, not the numbers: "012" and "12" count as different although
            // CodeOf gives 12 for both.
            player->ShowError(4002);
        } else {
            // Typing 12 twice sends 20000 and 12.
            player->ReqSetSecurePass(static_cast<short>(kNoCode), CodeOf(code));
        }
        return;
    }
    const std::string old = TextOf(m_pInput[2]);
    const std::string code = TextOf(m_pInput[3]);
    const std::string again = TextOf(m_pInput[4]);
    if (old.empty() || code.empty() || again.empty()) {
        player->ShowError(4003);
    } else if (code != again) {
        player->ShowError(4002);
    } else {
        // The old code is not checked here; it travels with the new one.
        player->ReqSetSecurePass(CodeOf(old), CodeOf(code));
    }
}

void LockPanel::OnClickClose(engine::Ref*) {
    // A closer may remove a transient panel from the scene, so nothing after this call touches a
    // member.
    if (MainPanel* root = UiRoot()) root->OnHideLockPanel();
    SoundFactory::OnBtnClick();
    SoundFactory::OnClose();
}
