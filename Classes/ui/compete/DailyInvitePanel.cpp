/*
 * Takes a company number from an input field and sends an invitation for the task selected in the
 * daily city panel. A tap on the invite button runs through the checks in order, each failure
 * showing a short message and leaving the panel open. Only a valid number of another player
 * reaches DailyNewsData, after which the panel is closed through the root. The field is created
 * once, on the first entry or the first show.
 */
#include "ui/compete/DailyInvitePanel.h"

#include <climits>

#include "app/Globals.h"
#include "app/Main.h"
#include "data/DailyNewsData.h"
#include "data/GamePlayer.h"
#include "sprites/Sprite.h"
#include "ui/MainPanel.h"
#include "ui/compete/CompeteUi.h"
#include "ui/compete/DailyCityPanel.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyInput.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

const char* const kPlaceholder = "请输入被邀请人公司编号";

// Messages are dropped silently while there is no main object.
void Hud(const char* text) {
    if (g_pMain != nullptr) g_pMain->ShowHudTxt(text);
}

}  // namespace

DailyInvitePanel* DailyInvitePanel::create() { return engine::createObject<DailyInvitePanel>(); }

bool DailyInvitePanel::init() {
    if (!FlyPanel::init()) return false;
    setName("DailyInvitePanel");
    return true;
}

void DailyInvitePanel::onEnter() {
    FlyPanel::onEnter();
    // The input field doubles as the built mark.
    if (companyInput == nullptr) Build();
}

void DailyInvitePanel::Build() {
    engine::Node* content = engine::Node::create();
    addChild(content);
    compete::Picture(content, "msgboxbg.png", engine::Vec2(480.f, 320.f), -1);
    companyInput = MyInput::MyCreate("Arial", engine::Color3B(0, 0, 0), 20, kPlaceholder, "shurukuang.jpg", true);
    if (companyInput != nullptr) {
        companyInput->SetIsNumber(true);
        // Matches the length limit in ParseCompany; ten digits are enough for 2147483647.
        companyInput->SetCharLimit(10);
        companyInput->SetWidthLimit(300.f);
        companyInput->SetDimensions(engine::Size(300.f, 30.f));
        companyInput->setPosition(480.f, 350.f);
        content->addChild(companyInput, 2);
    }
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    content->addChild(menu, 5);
    if (MyButton* invite = MyButton::CIBRect(this, engine::handler(&DailyInvitePanel::onClickInvite), "邀请", 24)) {
        invite->setScale(0.83f);
        invite->setPosition(480.f, 280.f);
        menu->addChild(invite);
    }
    if (MyButton* close = MyButton::CIClose(this, engine::handler(&DailyInvitePanel::onClickClose))) {
        close->setPosition(680.f, 420.f);
        menu->addChild(close);
    }
    Func::AdjustPos(content, false);
}

void DailyInvitePanel::onShow() {
    if (IsShow()) return;
    // The panel may be shown before it has entered the scene.
    if (companyInput == nullptr) Build();
    companyInput->Reset();
    SetShow(true);
    FlyIn(1, 4);
}

void DailyInvitePanel::onHide() {
    SetShow(false);
    FlyOut(1, 6);
}

int DailyInvitePanel::ParseCompany(const std::string& text) {
    // At most ten digits, so n stays below 10000000000 and cannot overflow a long long in the
    // loop.
    if (text.empty() || text.size() > 10) return -1;
    long long n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    // The range is checked before the cast. "2147483648" and "0" give -1, while "0000000007" gives
    // 7, as leading zeros are accepted.
    return n >= 1 && n <= INT_MAX ? static_cast<int>(n) : -1;
}

void DailyInvitePanel::onClickInvite(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    if (companyInput == nullptr || g_pGamePlayer == nullptr) return;
    std::string text;
    companyInput->GetContentStr(text);
    // The placeholder counts as empty too, so an untouched field gets the message for a missing
    // number, not the one for a wrong number.
    if (text.empty() || text == kPlaceholder) {
        Hud("被邀请人公司编号不能为空");
        return;
    }
    const int number = ParseCompany(text);
    if (number < 0) {
        Hud("错误的被邀请人公司编号");
        return;
    }
    CGPlayerInfoNotice* own = g_pGamePlayer->GetPlayerInfo();
    // Without the player's own info this check is skipped and the number is sent on.
    if (own != nullptr && own->GetPlayerID() == number) {
        Hud("不能邀请自己");
        return;
    }
    MainPanel* root = UiRoot();
    DailyCityPanel* city = root != nullptr ? root->getDailyCityPanel() : nullptr;
    // The invitation follows the tab open in the daily city panel; without that panel it is for
    // the home task.
    const int kind = city != nullptr ? static_cast<int>(city->getCurDctype()) : static_cast<int>(DAILY_CITY_TYPE1);
    if (DailyNewsData* news = g_pGamePlayer->getDailyNewsData()) news->reqDailyInvite(number, kind);
    // The field is reset and the panel closed at once, without waiting for an answer to the
    // invitation.
    companyInput->Reset();
    if (root != nullptr) root->onHideDailyInvitePanel();
}

void DailyInvitePanel::onClickClose(engine::Ref* /*sender*/) {
    SoundFactory::OnClose();
    if (MainPanel* root = UiRoot()) root->onHideDailyInvitePanel();
}
