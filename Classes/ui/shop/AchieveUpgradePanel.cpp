/*
 * Shows the six achievement stars of one train type and lets the player buy the next one. OnShow
 * stores type, ownership and level, then refresh fills the labels from the static tables and the
 * player's achievement map and keeps the next star's cost row and bonus text. The upgrade click
 * words its confirmation from those two members, and the request goes out from the confirmed step.
 * The panel doesn't raise the level itself: a bought star appears when refresh next reads the map.
 */
#include "ui/shop/AchieveUpgradePanel.h"

#include <cstdio>

#include "app/Globals.h"
#include "app/Main.h"
#include "data/AchieveData.h"
#include "data/GamePlayer.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/common/ConfirmStep.h"
#include "ui/common/LabelLook.h"
#include "ui/common/ScreenFrame.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

const char* const kStarCaptions[6] = {"一星：", "二星：", "三星：", "四星：", "五星：", "六星："};
const engine::Color3B kEarned(0, 217, 49);
const engine::Color3B kGrey(153, 153, 153);

const LabelLook kLabelLook = LabelLook().Color(engine::Color3B(0, 0, 0)).Font(FN_HAIBAO).Z(3);

}  // namespace

AchieveUpgradePanel* AchieveUpgradePanel::create() { return engine::createObject<AchieveUpgradePanel>(); }

bool AchieveUpgradePanel::init() {
    if (!FlyPanel::init()) return false;
    setName("AchieveUpgradePanel");
    return true;
}

void AchieveUpgradePanel::onEnter() {
    FlyPanel::onEnter();
    // m_pName doubles as the built flag. OnShow can build before the panel enters the scene, so
    // both places test it; without the test the widgets would be added twice.
    if (m_pName == nullptr) Build();
}

void AchieveUpgradePanel::Build() {
    ScreenFrame* frame = ScreenFrame::create("激活成就", engine::Vec2(745.f, 500.f), ScreenFrame::kNine,
                                             engine::Size(576.f, 372.f), engine::Vec2(478.f, 480.f), 40.f);
    frame->SetOnClose(this, &AchieveUpgradePanel::OnClickClose);
    addChild(frame, -1);
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, 5);
    MyButton* need = MyButton::CIBRect(this, engine::handler(&AchieveUpgradePanel::OnClickNeed), "升级条件", 20);
    need->setPosition(380.f, 150.f);
    menu->addChild(need);
    m_pUpgrade = MyButton::CIARect(this, engine::handler(&AchieveUpgradePanel::OnClickUpgrade), "升星", 20);
    m_pUpgrade->setPosition(580.f, 150.f);
    // Stays disabled until refresh has found a cost row for the next star.
    m_pUpgrade->setEnabled(false);
    menu->addChild(m_pUpgrade);
    m_pName = PlaceBoxLabel(this, "", engine::Vec2(480.f, 430.f), engine::Size(540.f, 30.f), kLabelLook.Sized(24));
    // The rows run downwards 20 apart: star 1 sits at y = 400 and star 6 at 400 - 20 * 5 = 300.
    // The bare captions stand until refresh writes the bonus texts.
    for (int k = 0; k < 6; ++k)
        m_aStars[k] = PlaceBoxLabel(this, kStarCaptions[k], engine::Vec2(480.f, 400.f - 20.f * k),
                                    engine::Size(540.f, 20.f), kLabelLook.Sized(18));
    PlaceBoxLabel(this, "升级条件", engine::Vec2(480.f, 265.f), engine::Size(540.f, 30.f), kLabelLook.Sized(24));
    m_pRequirement =
        PlaceBoxLabel(this, "", engine::Vec2(480.f, 215.f), engine::Size(540.f, 80.f), kLabelLook.Sized(18));
    Func::AdjustPos(this, true);
}

void AchieveUpgradePanel::OnShow(short trainType, bool own, int level) {
    if (m_pName == nullptr) Build();
    // A call while the panel is already showing swaps the content without a second fly-in.
    if (!IsShow()) {
        SetShow(true);
        FlyIn(1, kSideLeft);
    }
    // The id arrives as a signed 16-bit value. Going through unsigned short keeps large ids
    // positive for the table lookups: -25536 becomes 40000.
    m_iTrainType = static_cast<unsigned short>(trainType);
    m_pUpgrade->setVisible(own);
    m_bOwn = own;
    // Final for a friend's type. For an own type it is a fallback that refresh overwrites when the
    // achievement map holds the type.
    m_iStarLevel = level;
    refresh();
}

void AchieveUpgradePanel::OnHide() {
    SetShow(false);
    FlyOut(1, kSideRight);
}

// Kinds above 2 print the value from the static row. Lower kinds print the player's own figure for
// that kind and param, or 0 while there is no player data.
std::string AchieveUpgradePanel::StarText(int star, int kind, int param, int value, int trainType) {
    const AchieveData* data = g_pGamePlayer != nullptr ? g_pGamePlayer->getAchieveData() : nullptr;
    const int shown = kind > 2 ? value : (data != nullptr ? data->getEffValue(kind, param) : 0);
    // What the effect text is about depends on the kind: param for kinds below 3 and for 12 to 18,
    // the train type for 4 to 11. Kind 3 and kinds above 18 keep 0.
    int subject = 0;
    if (kind < 3) subject = param;
    else if (kind >= 4 && kind <= 11) subject = trainType;
    else if (kind >= 12 && kind <= 18) subject = param;
    std::string eff;
    Func::getAchieveEffStr(eff, kind, subject, shown);
    char text[320];
    // Text beyond 319 bytes is cut rather than written past the buffer.
    std::snprintf(text, sizeof text, "%d星：%s", star, eff.c_str());
    return text;
}

void AchieveUpgradePanel::refresh() {
    // Counts calls, including those that return early below.
    ++m_iRefresh;
    if (m_pName == nullptr) return;
    GamePlayer* player = g_pGamePlayer;
    if (player == nullptr) return;
    const KeyVector<StaticAchieveBean>* kv = StaticMgr::GetAchieveKv();
    StaticAchieveBean* row = kv != nullptr ? kv->Get(m_iTrainType) : nullptr;
    const AchieveData::AchieveMap* map = player->getAchieveData()->getAchieveMap();
    // Without a map there is nothing to draw from yet, so the data is requested and the labels
    // stay as they are until refresh is called again.
    if (map == nullptr) {
        player->reqAchieveInfo(static_cast<unsigned char>(row != nullptr ? row->Col2 : 0), false);
        return;
    }
    StaticTrainBean* train = StaticMgr::GetTrain(m_iTrainType);
    const std::string name = train != nullptr ? train->Name : "未知";
    m_pName->SetString(name.c_str());
    // For an own type the map overrides the level passed to OnShow; a type missing from the map
    // keeps the stored level.
    if (m_bOwn) {
        auto it = map->find(m_iTrainType);
        if (it != map->end()) m_iStarLevel = static_cast<unsigned char>(it->second.GetLv());
    }
    std::string texts[6];
    for (int k = 1; k <= 6; ++k) {
        if (row != nullptr) {
            // Stars is a flat run of triples (kind, param, value), so star 3 starts at index (3 -
            // 1) * 3 = 6.
            const int* t = &row->Stars[(k - 1) * 3];
            texts[k - 1] = StarText(k, t[0], t[1], t[2], m_iTrainType);
        }
        m_aStars[k - 1]->SetString(row != nullptr ? texts[k - 1].c_str() : kStarCaptions[k - 1]);
        // Level 2 paints stars 1 and 2 green and stars 3 to 6 grey.
        m_aStars[k - 1]->SetColor(m_iStarLevel >= k ? kEarned : kGrey);
    }
    // Cleared before the early returns below, so a full or unknown type leaves no earlier cost for
    // OnClickUpgrade to offer.
    m_pNextCost = nullptr;
    m_sNextStarText.clear();
    if (m_iStarLevel > 5) {
        m_pRequirement->SetString("已满级");
        m_pUpgrade->setEnabled(false);
        return;
    }
    // Costs are stored under the star being bought: at level 2 the row for star 3 of the type's
    // cost group is fetched.
    m_pNextCost = row != nullptr ? StaticMgr::GetAchieveCostBean(m_iStarLevel + 1, row->CostGroup) : nullptr;
    if (row == nullptr || m_pNextCost == nullptr) {
        // A type or star the data lacks cannot be raised.
        m_pRequirement->SetString("");
        m_pUpgrade->setEnabled(false);
        return;
    }
    char text[512];
    std::snprintf(text, sizeof text, "拥有“%s” %d级车队 %d级车厢\n花费：%d个“%s”材料 %d红宝石", name.c_str(),
                  m_pNextCost->GroupLevel, m_pNextCost->CarriageLevel, m_pNextCost->MaterialNum, name.c_str(),
                  m_pNextCost->CrystalPrice);
    m_pRequirement->SetString(text);
    // The array counts from 0, so the current level is the index of the next star: level 2 picks
    // texts[2], star 3. The level check above keeps the index below 6.
    m_sNextStarText = texts[m_iStarLevel];
    m_pUpgrade->setEnabled(true);
}

void AchieveUpgradePanel::OnClickUpgrade(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    // Null when the type is at full level or has no cost row, so there is nothing to confirm.
    if (m_pNextCost == nullptr) return;
    StaticTrainBean* train = StaticMgr::GetTrain(m_iTrainType);
    char text[640];
    std::snprintf(text, sizeof text, "是否要激活%d星属性？\n%s\n花费：%d个%s材料\n%d红宝石", m_iStarLevel + 1,
                  m_sNextStarText.c_str(), m_pNextCost->MaterialNum, train != nullptr ? train->Name.c_str() : "未知",
                  m_pNextCost->CrystalPrice);
    ConfirmStep::Ask(this, text, &AchieveUpgradePanel::doUpgrade);
}

void AchieveUpgradePanel::doUpgrade(engine::Ref* /*sender*/) {
    // The request names the train type alone, neither star nor cost. The cast back to short keeps
    // the same 16 bits that OnShow received.
    if (g_pGamePlayer != nullptr) g_pGamePlayer->reqAchieveLvUp(static_cast<short>(m_iTrainType));
}

void AchieveUpgradePanel::OnClickNeed(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnShowAchieveNeedPanel(static_cast<short>(m_iTrainType));
}

void AchieveUpgradePanel::OnClickClose(engine::Ref* /*sender*/) {
    // Hiding goes through the root panel instead of calling OnHide here.
    if (MainPanel* root = UiRoot()) root->OnHideAchieveUpgradePanel();
}
