/*
 * Shows the settings window with the player's number, name, avatar and security code, and buttons
 * for sound, lock and logout. Build creates the widgets once, whether onEnter or Refresh comes
 * first, since both test the same flag. Refresh then fills in the player's data: the number on
 * each call, the avatar only on the first. The buttons act through the UI root, the sound factory
 * or the host bridge.
 */
#include "ui/SysSetupPanel.h"

#include <cstdio>
#include <string>

#include "app/Globals.h"
#include "app/JniTavi.h"
#include "app/Main.h"
#include "app/MyGate.h"
#include "data/GamePlayer.h"
#include "data/PHIManager.h"
#include "menu/MenuItemToggle.h"
#include "sprites/Sprite.h"
#include "ui/MainPanel.h"
#include "ui/common/LabelLook.h"
#include "util/SoundFactory.h"
#include "zel/control/AvatarLoader.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// A frame that can't be found is skipped, leaving the rest of the window intact.
void AddSprite(engine::Node* parent, const char* frame, float x, float y, int z) {
    if (engine::Sprite* sp = engine::Sprite::createWithSpriteFrameName(frame)) {
        sp->setPosition(x, y);
        parent->addChild(sp, z);
    }
}

// The account lines' captions, and the outlined captions under the buttons.
const LabelLook kCaption = LabelLook(18).Font(FN_HAIBAO).Color(engine::Color3B::black()).Z(3);
const LabelLook kButtonCaption = LabelLook(18).Font(FN_HAIBAO).Outline(engine::Color3B(19, 118, 163), 3).Z(30);

engine::MenuItemSprite* Item(const char* up, const char* down) {
    engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName(up);
    engine::Sprite* pressed = engine::Sprite::createWithSpriteFrameName(down);
    return engine::MenuItemSprite::create(normal, pressed);
}

}  // namespace

SysSetupPanel* SysSetupPanel::create() { return engine::createObject<SysSetupPanel>(); }

bool SysSetupPanel::init() {
    if (!engine::Node::init()) return false;
    setName("SysSetupPanel");
    return true;
}

void SysSetupPanel::onEnter() {
    engine::Node::onEnter();
    // Refresh may already have built the window before it entered the scene.
    if (m_bBuilt) return;
    m_bBuilt = true;
    Build();
}

void SysSetupPanel::Build() {
    AddSprite(this, "set_up_bg.png", 0, 0, 0);
    AddSprite(this, "set_up_icon.png", -60, 128, 1);
    AddSprite(this, "shezhi_2.png", 37, 68, 1);
    AddSprite(this, "shezhi_3.png", 37, 2, 1);
    PlaceLabel(this, "公司编号:", engine::Vec2(-43, 95), kCaption);
    PlaceLabel(this, "账号:", engine::Vec2(-43, 42), kCaption);
    PlaceLabel(this, "机车密码", engine::Vec2(-120, -95), kButtonCaption);
    PlaceLabel(this, "游戏声音", engine::Vec2(0, -95), kButtonCaption);
    PlaceLabel(this, "注销帐号", engine::Vec2(120, -95), kButtonCaption);

    // The texts of the name and number labels are placeholders. Refresh hands the name label to
    // the avatar loader and overwrites the number itself.
    m_pName = MyLabelTTF::create("美滋滋", FN_HEITI, 18, engine::Size(240, 20));
    m_pName->setPosition(37, 2);
    addChild(m_pName, 50);
    m_pNumber = MyLabelTTF::create("000", FN_HEITI, 18);
    m_pNumber->setPosition(37, 68);
    addChild(m_pNumber, 50);
    m_pSafeCode = MyLabelTTF::create("", FN_HEITI, 18);
    m_pSafeCode->SetColor(engine::Color3B::black());
    m_pSafeCode->setPosition(0, -135);
    addChild(m_pSafeCode, 50);
    // The gate setting and the security code are read during Build only; Refresh leaves this label
    // alone.
    const WzGateBean& gate = MyGate::Shared()->GetCgb();
    const CGPlayerInfoNotice* info = g_pGamePlayer != nullptr ? g_pGamePlayer->GetPlayerInfo() : nullptr;
    // A setting of 0 hides the label. Otherwise it shows the code if the player has one, and stays
    // visible but empty if the player info is absent or its code is empty.
    if (gate.showSafeCode == 0) {
        m_pSafeCode->setVisible(false);
    } else if (info != nullptr && !info->GetSafecode().empty()) {
        const std::string text = "安全码：" + info->GetSafecode() + "\n（请妥善保管此码，不要告诉他人）";
        m_pSafeCode->SetString(text.c_str());
    }

    MyMenu* menu = MyMenu::create();
    // With the menu at the origin, the item positions below are in the panel's own coordinates,
    // like those of the captions: each button at y -68 stands over its caption at -95.
    menu->setPosition(0, 0);
    m_pClose = MyButton::CIClose(this, engine::handler(&SysSetupPanel::OnClickClose));
    m_pClose->setPosition(176, 123);
    m_pClose->setScale(1.2f);
    menu->addChild(m_pClose);
    // The order of the two items matters: OnSouncdSelect takes index 0, the first, as sound on.
    m_pSound = engine::MenuItemToggle::create(this, &SysSetupPanel::OnSouncdSelect,
                                              {Item("yingxiao_up.png", "yingxiao_down.png"),
                                               Item("yingxiao_close_up.png", "yingxiao_close_down.png")});
    m_pSound->setPosition(0, -68);
    menu->addChild(m_pSound);
    m_pLock = MyButton::create("password_up.png", "password_down.png", this,
                               engine::handler(&SysSetupPanel::OnClickOpenLock));
    m_pLock->setPosition(-120, -68);
    menu->addChild(m_pLock);
    MyButton* logout =
        MyButton::create("exit_up.png", "exit_down.png", this, engine::handler(&SysSetupPanel::OnClickOpenDiscuz));
    logout->setPosition(120, -68);
    menu->addChild(logout);
    addChild(menu, 10);
}

void SysSetupPanel::Refresh() {
    // Builds on demand, because the labels used below are null until then. Setting the flag here
    // keeps a later onEnter from building twice.
    if (!m_bBuilt) {
        m_bBuilt = true;
        Build();
    }
    const CGPlayerInfoNotice* info = g_pGamePlayer != nullptr ? g_pGamePlayer->GetPlayerInfo() : nullptr;
    // Without player info the id is 0, and the number label shows "0".
    const int playerId = info != nullptr ? info->GetPlayerID() : 0;
    // The loader is made and started once; later calls keep the avatar and update just the number.
    if (m_pAvatar == nullptr) {
        m_pAvatar = AvatarLoader::create();
        m_pAvatar->setPosition(-118, 66);
        addChild(m_pAvatar, 10);
        // The label is handed over before DoLoad, so the loader knows it when loading begins.
        m_pAvatar->SetAliasLabel(m_pName);
        m_pAvatar->Scale2(68, 68);
        // The own platform profile, as the host handed it over.
        TaviUserInfo_t self;
        // Each link of the chain may be null. If one is, self keeps its default values and the
        // load goes ahead with the player id alone.
        if (g_pGamePlayer != nullptr && g_pGamePlayer->GetPhiMgr() != nullptr &&
            g_pGamePlayer->GetPhiMgr()->GetSelfMui() != nullptr)
            self = *g_pGamePlayer->GetPhiMgr()->GetSelfMui();
        m_pAvatar->DoLoad(playerId, self);
    }
    // The longest 32-bit value, -2147483648, takes 11 characters and the terminator, so 16 is
    // enough.
    char number[16];
    std::snprintf(number, sizeof number, "%d", playerId);
    m_pNumber->SetString(number);
}

void SysSetupPanel::OnClickClose(engine::Ref*) {
    // After the root has hidden the window, only a static call follows, so no member is used if
    // the window is gone.
    if (MainPanel* root = UiRoot()) root->OnHideSysSetup();
    SoundFactory::OnBtnClick();
}

void SysSetupPanel::OnSouncdSelect(engine::Ref*) {
    if (SoundFactory* sound = SoundFactory::SharedSoundFactory())
        sound->SetSoundEnable(m_pSound != nullptr && m_pSound->getSelectedIndex() == 0);
}

void SysSetupPanel::OnClickOpenLock(engine::Ref*) {
    // The root is kept in a local, since hiding the settings may remove this panel before the lock
    // panel is opened. Without a root the click does nothing.
    MainPanel* root = UiRoot();
    if (root == nullptr) return;
    root->OnHideSysSetup();
    root->OnShowLockPanel();
}

// Bound to the exit button: it asks the host bridge to log out and changes nothing in the window
// itself.
void SysSetupPanel::OnClickOpenDiscuz(engine::Ref*) { JniTavi_Logout(); }
