/*
 * Shows one train's data on a card and starts the actions on it: upgrading, renaming, choosing or
 * dismissing a driver, automatic recharging and retiring. Build creates the widgets once, and
 * RefreshData fills them from the TrainData it is given and remembers it as currentTrain, which
 * the button handlers work on. Upgrade and rename requests name no train, so they first check that
 * the shown train is also the player's current one. Upgrade and retirement pass through
 * ConfirmStep, and their later steps test the state again because it may change while a question
 * is open.
 */
#include "ui/train/TrainDetailPanel.h"

#include <cstdio>

#include "app/Globals.h"
#include "data/CaptainData.h"
#include "data/GamePlayer.h"
#include "data/PlayerScreens.h"
#include "data/TrainData.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "ui/common/CardChrome.h"
#include "ui/common/ConfirmStep.h"
#include "ui/common/ScreenFrame.h"
#include "ui/train/CaptainGaragePanel.h"
#include "util/Func.h"
#include "util/ScreenGlobals.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyInput.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Indexed by upgrade kind, 0 to 3. The upgrade buttons' tags, the first index of m_aAttr and the
// value arrays in RefreshData use the same order, so a change here must be made in all of them.
const char* const kCardName[4] = {"速度", "范围", "重量", "电力"};
const int kRuleId = 33;

// The format must take exactly one long long, so callers write %lld even for an int, which the
// parameter widens. Text beyond 95 bytes is cut off.
std::string Fmt(const char* format, long long v) {
    char text[96];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

// A missing element counts as level 0, and any kind other than the three named ones reads the
// power level.
int LevelOf(CGItemListElementTrain* e, int kind) {
    if (e == nullptr) return 0;
    switch (kind) {
        case TRAINUPDATE_SPEED: return e->GetSpeedLevel();
        case TRAINUPDATE_RANGE: return e->GetRangeLevel();
        case TRAINUPDATE_WEIGHT: return e->GetWeightLevel();
        default: return e->GetPowerLevel();
    }
}

}  // namespace

TrainDetailPanel::~TrainDetailPanel() = default;

bool TrainDetailPanel::init() {
    if (!FlyPanel::init()) return false;
    setName("TrainDetailPanel");
    return true;
}

// Half of an odd price is rounded up: 101 becomes 102 / 2 = 51, while 100 becomes 50. The sum is
// done in 64 bits so that adding 1 cannot overflow the largest int.
int TrainDetailPanel::UpgradePrice(int price, bool halfPrice) {
    return halfPrice ? static_cast<int>((static_cast<int64_t>(price) + 1) / 2) : price;
}

// An anchor of 0.5 centres the text on x, a smaller one starts it there and a larger one ends it
// there. The model label has x 315 and anchor 0, so its 240 wide box is centred at 435 and its
// text begins at 315. Without a parent the label goes on the panel itself.
MyLabelTTF* TrainDetailPanel::Label(const char* text, float x, float y, float size, engine::Node* parent,
                                     float anchorX) {
    // Left or right alignment: a box of kBox points that starts or ends at x.
    const float kBox = 240.f;
    MyLabelTTF* label =
        anchorX == 0.5f ? MyLabelTTF::create(text, FN_HEITI, size)
                        : MyLabelTTF::createL(text, FN_HEITI, size, engine::Size(kBox, size + 8.f), anchorX < 0.5f ? 0 : 2, 1);
    label->SetColor(engine::Color3B::white());
    label->setPosition(anchorX == 0.5f ? x : (anchorX < 0.5f ? x + kBox / 2.f : x - kBox / 2.f), y);
    (parent != nullptr ? parent : this)->addChild(label, 5);
    return label;
}

void TrainDetailPanel::onEnter() {
    FlyPanel::onEnter();
    if (modelLabel == nullptr) Build();
}

void TrainDetailPanel::Build() {
    // modelLabel serves as the built mark. onEnter, OnShow and RefreshData all come here, in
    // whatever order the caller uses them, and just the first call creates widgets.
    if (modelLabel != nullptr) return;
    if (engine::Sprite* pic = ScreenFrame::Picture("pic/bigbackground.png")) {
        pic->setPosition(480.f, 320.f);
        addChild(pic, -2);
    }
    if (engine::Sprite* head = ScreenFrame::Picture("trains_function.png")) {
        head->setPosition(480.f, 539.f);
        addChild(head, -1);
    }
    ScreenFrame::TwoLayerTitle(this, "火车性能", engine::Vec2(478.f, 539.f), 48.f);
    // Buttons are gathered here and put into one menu at the end of the build, so a button left
    // out of this list would not be shown.
    std::vector<engine::MenuItem*> items;
    m_pClose = MyButton::CIClose(this, engine::handler(&TrainDetailPanel::OnClickClose));
    m_pClose->setPosition(860.f, 560.f);
    items.push_back(m_pClose);

    // Driver corner.
    MyButton* corner = MyButton::create("captain_bg.png", "captain_bg.png", this,
                                        engine::handler(&TrainDetailPanel::OnClickCaptain));
    corner->setPosition(150.f, 430.f);
    items.push_back(corner);
    // Kept because RefreshData places the driver's face at this button's position.
    m_pDriverCorner = corner;
    chooseCaptainButton = MyButton::create("sold_up.png", "sold_down.png", this, engine::handler(&TrainDetailPanel::OnClickCaptain));
    chooseCaptainButton->SetText("选司机", FN_HEITI, 23, 0);
    chooseCaptainButton->setPosition(150.f, 378.f);
    items.push_back(chooseCaptainButton);
    // Lies on the same spot as the choose button. RefreshData shows one or the other, depending on
    // whether the train has a driver.
    dismissCaptainButton = MyButton::create("sold_up.png", "sold_down.png", this, engine::handler(&TrainDetailPanel::OnClickDismiss));
    dismissCaptainButton->SetText("下班", FN_HEITI, 23, 0);
    dismissCaptainButton->setPosition(150.f, 378.f);
    dismissCaptainButton->setVisible(false);
    items.push_back(dismissCaptainButton);

    // Around the train picture (its place is the screen's, see RefreshData):
    // two columns of texts above it, the rename, the power and the
    // batteries at the right.
    modelLabel = Label("", 315.f, 480.f, 20.f, nullptr, 0.f);
    nameLabel = Label("", 315.f, 445.f, 20.f, nullptr, 0.f);
    countryLabel = Label("", 315.f, 410.f, 20.f, nullptr, 0.f);
    groupLabel = Label("", 560.f, 480.f, 20.f, nullptr, 0.f);
    carriageLabel = Label("", 560.f, 445.f, 20.f, nullptr, 0.f);
    if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("trainlist_power_icon.png")) {
        icon->setPosition(700.f, 405.f);
        addChild(icon, 5);
    }
    powerLabel = Label("", 727.f, 405.f, 20.f, nullptr, 0.f);
    // Dark on the light picture (the group's colour is its level's).
    for (MyLabelTTF* l : {modelLabel, nameLabel, countryLabel, groupLabel, carriageLabel, powerLabel})
        l->SetColor(engine::Color3B::black());

    // Rename.
    renameInput = MyInput::MyCreate("Arial", engine::Color3B::black(), 18, nullptr, "shurukuang.jpg", true);
    renameInput->SetWidthLimit(120.f);
    renameInput->SetIsName(true);
    renameInput->SetCharLimit(10);
    renameInput->setPosition(800.f, 480.f);
    addChild(renameInput, 5);
    MyButton* rename = MyButton::create("sold_up.png", "sold_down.png", this, engine::handler(&TrainDetailPanel::OnClickRename));
    rename->SetText("改名", FN_HEITI, 23, 0);
    rename->setScale(0.8f);
    rename->setPosition(800.f, 443.f);
    items.push_back(rename);

    // Six cards below the train picture: comfort, seats, the four
    // attributes; each card's title and level on its upper line, its values
    // below, "改进" at its lower right.
    const char* titles[6] = {"舒适度", "仓位", "速度", "范围", "重量", "电力"};
    for (int i = 0; i < 6; ++i) {
        // Three cards to a row. Card 4 has i % 3 = 1 and i / 3 = 1, so it is centred at x 480, y
        // 112.
        const float x = 220.f + 260.f * static_cast<float>(i % 3);
        const float y = 210.f - 98.f * static_cast<float>(i / 3);
        if (engine::Sprite* card = engine::Sprite::createWithSpriteFrameName("rank_black_card.png")) {
            card->setPosition(x, y);
            addChild(card, 1);
        }
        Label(titles[i], x - 120.f, y + 22.f, 20.f, nullptr, 0.f);
        if (i == 0) {
            m_aComfort[0] = Label("", x - 60.f, y - 12.f, 18.f);
            m_aComfort[1] = Label("", x, y - 12.f, 18.f);
        } else if (i == 1) {
            m_aSeat[0] = Label("", x - 60.f, y + 2.f, 18.f);
            m_aSeat[1] = Label("", x, y + 2.f, 18.f);
            m_aSeat[2] = Label("", x - 60.f, y - 24.f, 18.f);
            m_aSeat[3] = Label("", x, y - 24.f, 18.f);
        } else {
            // Cards 2 to 5 are the upgradable attributes, kinds 0 to 3.
            const int kind = i - 2;
            // The four labels hold the base value, the change from levels, the change from
            // achievements and, at the upper right, the level itself.
            m_aAttr[kind][0] = Label("", x - 95.f, y - 12.f, 18.f, nullptr, 0.f);
            m_aAttr[kind][1] = Label("", x - 35.f, y - 12.f, 18.f, nullptr, 0.f);
            m_aAttr[kind][2] = Label("", x + 5.f, y - 12.f, 18.f, nullptr, 0.f);
            m_aAttr[kind][3] = Label("", x + 120.f, y + 22.f, 18.f, nullptr, 1.f);
            MyButton* up = MyButton::create("upgrade_up.png", "upgrade_down.png", this,
                                            engine::handler(&TrainDetailPanel::OnClickUpgrade));
            up->SetText("改进", FN_HEITI, 26, 0);
            // The four buttons share one handler, which learns from the tag which attribute was
            // tapped.
            up->setTag(kind);
            up->setScale(0.7f);
            up->setPosition(x + 88.f, y - 17.f);
            m_aUpgrade[kind] = up;
            items.push_back(up);
        }
    }

    // Batteries and automatic recharging.
    if (engine::Sprite* battery = engine::Sprite::createWithSpriteFrameName("dcl.png")) {
        battery->setPosition(715.f, 345.f);
        addChild(battery, 5);
    }
    batteryLabel = Label("0", 800.f, 345.f, 28.f, nullptr, 1.f);
    batteryLabel->SetColor(engine::Color3B::black());
    // Two pictures on one spot stand for the switch. The ticked one starts hidden to match m_bAuto
    // being off until a refresh reads the train.
    m_pAutoOff = MyButton::create("set_up_fuxuan_frame.png", "set_up_fuxuan_frame.png", this,
                                  engine::handler(&TrainDetailPanel::OnToggleAuto));
    m_pAutoOn = MyButton::create("set_up_fuxuan.png", "set_up_fuxuan.png", this,
                                 engine::handler(&TrainDetailPanel::OnToggleAuto));
    m_pAutoOff->setPosition(835.f, 345.f);
    m_pAutoOn->setPosition(835.f, 345.f);
    m_pAutoOn->setVisible(false);
    items.push_back(m_pAutoOff);
    items.push_back(m_pAutoOn);
    Label("自动充电", 858.f, 345.f, 18.f, nullptr, 0.f)->SetColor(engine::Color3B::black());

    // The row of buttons.
    retireButton = MyButton::CIBRect(this, engine::handler(&TrainDetailPanel::OnClickRetire), "退 役", 24);
    retireButton->setPosition(300.f, 40.f);
    items.push_back(retireButton);
    MyButton* chaoZai = MyButton::CIBRect(this, engine::handler(&TrainDetailPanel::OnClickChaoZai), "超载进化", 24);
    chaoZai->setPosition(460.f, 40.f);
    items.push_back(chaoZai);
    achieveButton = MyButton::CIBRect(this, engine::handler(&TrainDetailPanel::OnClickAchieve), "成就", 24);
    achieveButton->setPosition(620.f, 40.f);
    items.push_back(achieveButton);
    MyButton* rule = MyButton::create("guide_uip.png", "guide_down.png", this, engine::handler(&TrainDetailPanel::OnClickRule));
    rule->setPosition(760.f, 40.f);
    items.push_back(rule);

    // The menu lies at 6, above the labels at 5. The driver's face is later added at 7, so that it
    // covers the corner button and is not hidden by it.
    MyMenu* menu = MyMenu::createWithArray(items);
    menu->setPosition(0.f, 0.f);
    addChild(menu, 6);
    // Laid out on the design canvas, then moved to the screen once; the
    // train picture is placed on the screen itself at every refresh.
    Func::AdjustPos(this, true);

    // Added after AdjustPos because its position is already in screen coordinates and must not be
    // moved with the rest.
    trainPicture = engine::Node::create();
    trainPicture->setPosition(SCR_W2 + 100.f, SCR_H2);
    addChild(trainPicture, 3);
}

// The data is filled in before the panel flies in, so the previous train is not seen on the way. A
// call while the panel is already open changes the train and clears the typed name without a
// second flight.
void TrainDetailPanel::OnShow(TrainData* train) {
    if (modelLabel == nullptr) Build();
    RefreshData(train);
    if (renameInput != nullptr) renameInput->Reset();
    if (!IsShow()) {
        FlyIn(1, kSideLeft);
        SetShow(true);
    }
    // Asked on every show, because OnClickUpgrade quotes its price from the player's half-price
    // state.
    if (g_pGamePlayer != nullptr) g_pGamePlayer->reqTrainUpgradeHalfPrice();
}

void TrainDetailPanel::OnHide() {
    SetShow(false);
    FlyOut(1, kSideRight);
}

// The train picture is dropped when the flight out ends, not in OnHide, so it stays visible while
// the panel leaves. If the panel was shown again meanwhile, IsShow is true and the picture is
// kept.
void TrainDetailPanel::FlyOutEndHandler(engine::Node* node) {
    FlyPanel::FlyOutEndHandler(node);
    if (!IsShow() && trainPicture != nullptr) trainPicture->removeAllChildren();
}

void TrainDetailPanel::SetBattery(int n) {
    if (batteryLabel != nullptr) batteryLabel->SetString(Fmt("%lld", n).c_str());
}

MyButton* TrainDetailPanel::GetAutoToggle() const { return m_bAuto ? m_pAutoOn : m_pAutoOff; }

// Takes the switch from the train's element, which replaces whatever a tap has set locally. With
// no train or no element it shows as off.
void TrainDetailPanel::refreshAuto() {
    CGItemListElementTrain* e = currentTrain != nullptr ? currentTrain->GetTrainElement() : nullptr;
    m_bAuto = e != nullptr && e->GetIsAutoRecharge() != 0;
    // Both pictures are made together in Build, so testing one covers the other.
    if (m_pAutoOn != nullptr) {
        m_pAutoOn->setVisible(m_bAuto);
        m_pAutoOff->setVisible(!m_bAuto);
    }
    if (g_pGamePlayer != nullptr) SetBattery(g_pGamePlayer->GetPowerRecharge());
}

// Fills the whole card from one train and may be called at any time, even before the panel has
// entered the scene. Needs both the train's element, for what the player has changed, and its
// static row, for what belongs to the model.
void TrainDetailPanel::RefreshData(TrainData* train) {
    if (modelLabel == nullptr) Build();
    if (g_pGamePlayer != nullptr) SetBattery(g_pGamePlayer->GetPowerRecharge());
    // Stored before the checks below, so the handlers work on the new train, or on none, and not
    // on the one shown before.
    currentTrain = train;
    CGItemListElementTrain* e = train != nullptr ? train->GetTrainElement() : nullptr;
    StaticTrainBean* row = train != nullptr ? train->GetStb() : nullptr;
    if (e == nullptr || row == nullptr) {
        // Nothing to show: the card stays empty and offers no action.
        for (MyButton* b : m_aUpgrade) b->setEnabled(false);
        retireButton->setEnabled(false);
        return;
    }
    // Undoes the disabling done by an earlier refresh without data. The retire button gets its
    // state further down.
    for (MyButton* b : m_aUpgrade) b->setEnabled(true);
    std::string country;
    Func::getCountryStr(country, row->Country);
    char text[160];
    std::snprintf(text, sizeof text, "国籍：%s", country.c_str());
    countryLabel->SetString(text);
    std::snprintf(text, sizeof text, "型号：%s", row->Name.c_str());
    modelLabel->SetString(text);
    std::snprintf(text, sizeof text, "机车名：%s", e->GetTrainName().c_str());
    nameLabel->SetString(text);
    // The two getters share a name but belong to different objects: the left number comes from the
    // train's element, the right one from TrainData.
    std::snprintf(text, sizeof text, "%d/%lld", static_cast<int>(e->GetTrainPower()),
                  static_cast<long long>(train->GetTrainPower()));
    powerLabel->SetString(text);
    std::snprintf(text, sizeof text, "车队：%d级", static_cast<int>(e->GetGroupNum()));
    groupLabel->SetString(text);
    Func::setTrainGroupLevelText(groupLabel, e->GetGroupNum());
    // Written again after the helper, so the label ends with this wording whatever text the helper
    // has set, while the colour it gave remains.
    groupLabel->SetString(text);
    std::snprintf(text, sizeof text, "车厢：%d级", static_cast<int>(e->GetCarriageNum()));
    carriageLabel->SetString(text);

    m_aComfort[0]->SetString(Fmt("%lld", row->Comfort).c_str());
    m_aComfort[1]->SetString(Fmt("+%lld", train->GetTrainComfortAchieve()).c_str());
    m_aSeat[0]->SetString(Fmt("客：%lld", Func::getPersionSit(row)).c_str());
    m_aSeat[1]->SetString(Fmt("+%lld", train->getPersonSitAchieve()).c_str());
    m_aSeat[2]->SetString(Fmt("货：%lld", Func::getCargoSit(row)).c_str());
    m_aSeat[3]->SetString(Fmt("+%lld", train->getCargoSitAchieve()).c_str());

    // The three arrays follow the order of the kinds: speed, range, weight, power.
    const long long base[4] = {static_cast<long long>(train->GetTrainBaseSpeed()),
                               static_cast<long long>(train->GetTrainBaseRange()),
                               static_cast<long long>(train->GetTrainBaseWeight()),
                               static_cast<long long>(train->GetTrainBasePower())};
    const long long withLv[4] = {static_cast<long long>(train->GetTrainSpeedLv()),
                                 static_cast<long long>(train->GetTrainRangeLv()),
                                 static_cast<long long>(train->GetTrainWeightLv()),
                                 static_cast<long long>(train->GetTrainPowerLv())};
    const long long achieve[4] = {train->GetTrainSpeedAchieve(), train->GetTrainRangeAchieve(),
                                  train->GetTrainWeightAchieve(), train->GetTrainPowerAchieve()};
    for (int k = 0; k < 4; ++k) {
        // Upgrades lower the weight and raise the others, so weight swaps the subtraction and the
        // sign. A base of 100 with 90 after levels prints "-10", while a speed of 100 with 120
        // after levels prints "+20".
        const bool weight = k == TRAINUPDATE_WEIGHT;
        m_aAttr[k][0]->SetString(Fmt("%lld", base[k]).c_str());
        m_aAttr[k][1]->SetString(Fmt(weight ? "-%lld" : "+%lld", weight ? base[k] - withLv[k] : withLv[k] - base[k]).c_str());
        // The achievement value is already a difference, so just the sign is chosen: 5 prints "-5"
        // for weight and "+5" elsewhere.
        m_aAttr[k][2]->SetString(Fmt(weight ? "-%lld" : "+%lld", achieve[k]).c_str());
        m_aAttr[k][3]->SetString(Fmt("%lld级", LevelOf(e, k)).c_str());
    }

    trainPicture->setPosition(SCR_W2 + 100.f, SCR_H2);
    // The icon is added as a child, so the old one has to go first or the pictures would pile up
    // with each refresh.
    trainPicture->removeAllChildren();
    CardChrome::TrainIcon(trainPicture, row->TrainTypeID, 0.f, 0.f, engine::Size(370.f, 137.f));

    // The pointer is cleared together with the removal, since the sprite may be freed once its
    // parent lets go and the new train may have no driver to replace it.
    if (captainPicture != nullptr) {
        captainPicture->removeFromParent();
        captainPicture = nullptr;
    }
    CaptainData* captain = g_pGamePlayer != nullptr ? g_pGamePlayer->GetCaptainDataByTrainID(train->GetInBagID()) : nullptr;
    chooseCaptainButton->setVisible(captain == nullptr);
    dismissCaptainButton->setVisible(captain != nullptr);
    // A driver without this record still gets the dismiss button, but no face.
    if (captain != nullptr && captain->getIec() != nullptr) {
        char face[48];
        std::snprintf(face, sizeof face, "captain_%d.png", static_cast<int>(captain->getIec()->GetLooks()));
        captainPicture = engine::Sprite::createWithSpriteFrameName(face);
        if (captainPicture != nullptr) {
            captainPicture->setPosition(m_pDriverCorner->getPosition());
            Func::AdjustPosChild(captainPicture);
            addChild(captainPicture, 7);
        }
    }
    RunScene* run = screens::RunView();
    // A train cannot be retired while the run view is on screen.
    retireButton->setEnabled(run == nullptr || !run->isVisible());
    // A driver cannot be sent off while the train is running.
    dismissCaptainButton->setEnabled(!train->IsRunning());
    refreshAuto();
    const auto* achieves = StaticMgr::GetAchieveKv();
    // The button appears just for train types that have an entry in the achievement table.
    achieveButton->setVisible(achieves != nullptr && achieves->Has(row->TrainTypeID));
}

// Compares pointers, so both must be the very same TrainData object. A true result also proves
// that the player exists, which is why callers use g_pGamePlayer afterwards without testing it.
bool TrainDetailPanel::ActsOnShownTrain() const {
    return currentTrain != nullptr && g_pGamePlayer != nullptr && g_pGamePlayer->GetTrainData() == currentTrain;
}

// ---- buttons -------------------------------------------------------------------

void TrainDetailPanel::OnClickClose(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    SoundFactory::OnClose();
    if (MainPanel* root = UiRoot()) root->OnHideTrainDetailPanel();
}

void TrainDetailPanel::OnClickUpgrade(engine::Ref* sender) {
    SoundFactory::OnBtnClick();
    auto* button = static_cast<engine::Node*>(sender);
    const int kind = button != nullptr ? button->getTag() : 0;
    // The tag becomes an index into kCardName, so anything outside 0 to 3 stops here.
    if (kind < 0 || kind > 3 || currentTrain == nullptr) return;
    // The request upgrades the current train: a card showing another one
    // asks nothing, so the player never pays for a train not shown.
    if (!ActsOnShownTrain()) return;
    // The cost belongs to the level the attribute has now, not to the one it will reach. A level
    // with no row is quoted at 0.
    StaticTrainLevelBean* level = StaticMgr::GetTrainLevel(LevelOf(currentTrain->GetTrainElement(), kind));
    const int price = UpgradePrice(level != nullptr ? level->UpgradeCost : 0,
                                   g_pGamePlayer != nullptr && g_pGamePlayer->IsUpgradeTrainHalfUse());
    // The confirmation step calls DoUpgrade without the kind, so it is kept in the panel until
    // then.
    m_iUpgradeKind = kind;
    char text[128];
    std::snprintf(text, sizeof text, "升级机车%s需要消耗%d点卷", kCardName[kind], price);
    ConfirmStep::Ask(this, text, &TrainDetailPanel::DoUpgrade);
}

void TrainDetailPanel::DoUpgrade(engine::Ref* /*box*/) {
    // Tested again because the player's current train may have changed while the question was
    // open.
    if (ActsOnShownTrain()) g_pGamePlayer->ReqUpgradeTrain(m_iUpgradeKind);
}

void TrainDetailPanel::OnClickRename(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    if (renameInput == nullptr || !ActsOnShownTrain()) return;
    std::string name;
    renameInput->GetContentStr(name);
    if (name.size() < 3) {
        screens::HudTxt("机车名称至少两个字符");
        return;
    }
    // A result of 0 is taken to mean that the name is already in use. Any other result is left
    // without a message.
    if (g_pGamePlayer->ReqTrainRename(name) == 0) {
        char text[160];
        std::snprintf(text, sizeof text, "火车名称“%s”已存在，请重新输入!", name.c_str());
        screens::HudTxt(text);
    }
}

// Serves both the corner picture and the choose button. With a driver aboard the tap does nothing
// and makes no sound.
void TrainDetailPanel::OnClickCaptain(engine::Ref* /*sender*/) {
    if (currentTrain == nullptr || g_pGamePlayer == nullptr) return;
    if (g_pGamePlayer->GetCaptainDataByTrainID(currentTrain->GetInBagID()) != nullptr) return;
    SoundFactory::OnBtnClick();
    MainPanel* root = UiRoot();
    if (root == nullptr) return;
    // This panel is closed before the garage opens. The garage is fetched after being shown, when
    // it is expected to exist, and is then told that it was opened to pick a driver.
    root->OnHideTrainDetailPanel();
    root->OnShowCaptainGaragePanel(false);
    if (CaptainGaragePanel* garage = root->GetCaptainGaragePanel()) garage->SetUseForCaptainBoard(true);
}

void TrainDetailPanel::OnClickDismiss(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    if (currentTrain == nullptr || g_pGamePlayer == nullptr) return;
    CaptainData* captain = g_pGamePlayer->GetCaptainDataByTrainID(currentTrain->GetInBagID());
    // The request takes the driver's own bag id, not the train's. Nothing on the card changes
    // here; the buttons swap at the next refresh.
    if (captain != nullptr && captain->getIle() != nullptr) g_pGamePlayer->DispointCapReq(captain->getIle()->GetInBagID());
}

void TrainDetailPanel::OnToggleAuto(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    if (currentTrain == nullptr || g_pGamePlayer == nullptr) return;
    // The picture changes at once, without waiting for an answer, and the request carries the new
    // state: 1 for on, 0 for off. The next refreshAuto shows what the train's element says.
    m_bAuto = !m_bAuto;
    m_pAutoOn->setVisible(m_bAuto);
    m_pAutoOff->setVisible(!m_bAuto);
    g_pGamePlayer->reqTrainAutoRechange(currentTrain->GetInBagID(), m_bAuto ? 1 : 0);
}

// Retirement runs in steps: this question, then DoRetire0, then DoRetire, which sends the request.
void TrainDetailPanel::OnClickRetire(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    if (currentTrain == nullptr || currentTrain->GetTrainElement() == nullptr) return;
    char text[160];
    std::snprintf(text, sizeof text, "您确定将机车[%s]放入封存仓库么？", currentTrain->GetTrainElement()->GetTrainName().c_str());
    ConfirmStep::Ask(this, text, &TrainDetailPanel::DoRetire0);
}

// The confirmed question does not retire the train directly: DoRetire is handed to
// ConfirmStep::Guarded as the step to follow.
void TrainDetailPanel::DoRetire0(engine::Ref* /*box*/) { ConfirmStep::Guarded(this, &TrainDetailPanel::DoRetire); }

void TrainDetailPanel::DoRetire(engine::Ref* /*box*/) {
    // The panel may have been refreshed with no train since the question was asked.
    if (currentTrain == nullptr || g_pGamePlayer == nullptr) return;
    g_pGamePlayer->ReqDisableTrain(currentTrain->GetInBagID());
    // The panel closes right after the request is sent, without waiting for the answer.
    if (MainPanel* root = UiRoot()) root->OnHideTrainDetailPanel();
}


void TrainDetailPanel::OnClickChaoZai(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    if (currentTrain != nullptr && UiRoot() != nullptr)
        UiRoot()->OnShowTrainUpgradePanel(static_cast<short>(currentTrain->GetInBagID()));
}

void TrainDetailPanel::OnClickAchieve(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    // Achievements are looked up by train type, so this passes the type id from the static row,
    // where the overload button passes the bag id of the single train.
    StaticTrainBean* row = currentTrain != nullptr ? currentTrain->GetStb() : nullptr;
    if (row != nullptr && UiRoot() != nullptr)
        UiRoot()->OnShowAchieveUpgradePanel(static_cast<short>(row->TrainTypeID), true, 0);
}

void TrainDetailPanel::OnClickRule(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    if (UiRoot() != nullptr) UiRoot()->OnShowRulePanel(kRuleId);
}
