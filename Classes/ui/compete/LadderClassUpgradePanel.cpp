/*
 * Asks the player to confirm a paid skip to the next ladder class and sends the request. onEnter
 * builds the widgets once with placeholder texts; OnShow then calls Refresh, which fills in price,
 * currency and target class through FreshLadderUpgradePanel. That method also stores the chosen
 * currency in coinType, the one value OnUpgrade later sends. Prices come from a local table
 * through Price and serve for display, since the request carries the currency and not the amount.
 * Confirming and cancelling both end in OnClickClose, which hands the hiding to MainPanel.
 */
#include "ui/compete/LadderClassUpgradePanel.h"

#include <string>

#include "app/Globals.h"
#include "app/Main.h"
#include "data/GamePlayer.h"
#include "sprites/Sprite.h"
#include "ui/MainPanel.h"
#include "ui/common/LabelLook.h"
#include "ui/compete/CompeteUi.h"
#include "util/Func.h"
#include "util/ScreenGlobals.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Black text unless a colour is given.
const LabelLook kText = LabelLook().Color(engine::Color3B(0, 0, 0));

// Returned like an ordinary price, so the price label shows this number where the table has no
// offer.
const int64_t kNotSold = 199999999;
// Gold and voucher prices by class - 1.
const int64_t kPrice[10][2] = {
    {300000, 200},       {1000000, 400},       {5000000, 800},        {20000000, 1600},     {64000000, 3200},
    {128000000, 6400},   {256000000, kNotSold}, {512000000, kNotSold}, {1024000000, kNotSold}, {kNotSold, kNotSold},
};

// Null when there is no player, no player info yet, or no ladder record under the player's own id;
// callers must check.
CGFGOppLadderMatchInfoRes* OwnRecord() {
    GamePlayer* player = g_pGamePlayer;
    CGPlayerInfoNotice* info = player != nullptr ? player->GetPlayerInfo() : nullptr;
    return info != nullptr ? player->GetPlayerLadderInfo(info->GetPlayerID()) : nullptr;
}

}  // namespace

LadderClassUpgradePanel* LadderClassUpgradePanel::create() {
    return engine::createObject<LadderClassUpgradePanel>();
}

LadderClassUpgradePanel::~LadderClassUpgradePanel() = default;

bool LadderClassUpgradePanel::init() {
    if (!FlyPanel::init()) return false;
    setName("LadderClassUpgradePanel");
    return true;
}

int64_t LadderClassUpgradePanel::Price(int matchClass, int coinType) {
    // The class - 1 read as an unsigned 16-bit index: class 0 falls past the table.
    const unsigned index = static_cast<uint16_t>(matchClass - 1);
    // Class 1 gives index 0, so 300000 gold or 200 vouchers. Class 7 gives index 6, with a gold
    // price but kNotSold for vouchers. Class 11 gives index 10 and stops here.
    if (index >= 10) return kNotSold;
    // Any type other than gold reads the voucher column.
    return kPrice[index][coinType == LADDER_CLASS_UPGRADE_COIN_TYPE_GOLD ? 0 : 1];
}

void LadderClassUpgradePanel::onEnter() {
    FlyPanel::onEnter();
    // priceLabel doubles as the mark that the panel is built, so entering the scene again does not
    // add the widgets twice.
    if (priceLabel != nullptr) return;
    const engine::Vec2 c(SCR_W / 2.f, SCR_H / 2.f);
    compete::Picture(this, "msgboxbg.png", c);
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, 5);
    if (MyButton* close = MyButton::CIClose(this, engine::handler(&LadderClassUpgradePanel::OnClickClose))) {
        close->setPosition(c.x + 230.f, c.y + 140.f);
        menu->addChild(close);
    }
    PlaceLabel(this, "你确定花费：", engine::Vec2(c.x - 120.f, c.y + 70.f), kText.Sized(24));
    priceLabel = PlaceLabel(this, "999999", engine::Vec2(c.x + 20.f, c.y + 70.f),
                            kText.Sized(24).Color(engine::Color3B(255, 0, 0)));
    currencyLabel = PlaceLabel(this, "点卷", engine::Vec2(c.x + 130.f, c.y + 70.f), kText.Sized(24));
    PlaceBoxLabel(this, "　　次日将直接跳阶到第　　阶梯，并分配对应对手竞赛PK！", engine::Vec2(c.x, c.y + 10.f),
                  engine::Size(423.f, 54.f), kText.Sized(24));
    // This number is laid over the gap that the wide spaces leave in the sentence above, so a
    // change to that text, its size or its box means moving the label too.
    targetClassLabel =
        PlaceLabel(this, "09", engine::Vec2(c.x + 95.f, c.y + 24.f), kText.Sized(24).Color(engine::Color3B(255, 0, 0)));
    // Passes a null button straight through, so the results can be stored and have to be tested
    // before use.
    auto add = [menu](MyButton* b, float x, float y) {
        if (b == nullptr) return b;
        b->setPosition(x, y);
        b->setScale(0.83f);
        menu->addChild(b);
        return b;
    };
    voucherButton = add(MyButton::CIBRect(this, engine::handler(&LadderClassUpgradePanel::OnUpgradeByToken),
                                          "点卷升阶", 24),
                        c.x - 150.f, c.y - 80.f);
    goldButton = add(MyButton::CIBRect(this, engine::handler(&LadderClassUpgradePanel::OnUpgradeByGold), "金币升阶",
                                       24),
                     c.x, c.y - 80.f);
    // With both currency buttons hidden, the type stays at the vouchers Refresh selects, unless
    // other code calls FreshLadderUpgradePanel with gold.
    if (voucherButton != nullptr) voucherButton->setVisible(false);
    if (goldButton != nullptr) goldButton->setVisible(false);
    add(MyButton::CIBRect(this, engine::handler(&LadderClassUpgradePanel::OnUpgrade), "确定", 24), c.x + 150.f,
        c.y - 80.f);
}

void LadderClassUpgradePanel::OnShow() {
    // Runs even when the panel is already showing, so a repeated OnShow updates the texts without
    // playing the fly-in again.
    Refresh();
    if (!IsShow()) {
        FlyIn(1, kSideLeft);
        SetShow(true);
    }
}

void LadderClassUpgradePanel::OnHide() {
    SetShow(false);
    FlyOut(1, kSideRight);
}

void LadderClassUpgradePanel::Refresh() { FreshLadderUpgradePanel(LADDER_CLASS_UPGRADE_COIN_TYPE_TOKEN); }

void LadderClassUpgradePanel::FreshLadderUpgradePanel(int type) {
    // Stored before the checks below, so OnUpgrade sends the latest choice even when the labels
    // could not be filled.
    coinType = type;
    CGFGOppLadderMatchInfoRes* own = OwnRecord();
    if (own == nullptr || priceLabel == nullptr) return;
    const bool gold = type == LADDER_CLASS_UPGRADE_COIN_TYPE_GOLD;
    currencyLabel->SetString(gold ? "金币" : "点卷");
    std::string price;
    // The price is looked up by the present class, while the label below names the next one: a
    // class 3 player paying vouchers sees 800 and target class 4.
    Func::fmtNumber(Price(own->GetMatchClass(), type), price);
    priceLabel->SetString(price.c_str());
    targetClassLabel->SetString(std::to_string(own->GetMatchClass() + 1).c_str());
}

void LadderClassUpgradePanel::OnUpgradeByToken(engine::Ref* /*sender*/) {
    FreshLadderUpgradePanel(LADDER_CLASS_UPGRADE_COIN_TYPE_TOKEN);
}

void LadderClassUpgradePanel::OnUpgradeByGold(engine::Ref* /*sender*/) {
    FreshLadderUpgradePanel(LADDER_CLASS_UPGRADE_COIN_TYPE_GOLD);
}

void LadderClassUpgradePanel::OnUpgrade(engine::Ref* sender) {
    // The request goes out first and the panel closes at once, without waiting for an answer.
    if (g_pGamePlayer != nullptr) g_pGamePlayer->ReqLadderClassUpgrade(coinType);
    OnClickClose(sender);
}

void LadderClassUpgradePanel::OnClickClose(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    SoundFactory::OnClose();
    MainPanel* root = UiRoot();
    if (root != nullptr) root->OnHideLadderClassUpgradePanel();
}
