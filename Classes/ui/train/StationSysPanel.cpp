/*
 * Shows the player's current source station and lets the player switch its passenger flow or go on
 * to sale, upgrade and advertising. The widgets are built once with placeholder texts, and OnShow
 * then overwrites four of them from the station's data. The flow switch is two buttons lying on
 * one spot, with m_bChecked deciding which is visible. A tap changes the box at once and sends the
 * request, and a refusal turns it back. The other buttons hand over to the map, the title panel or
 * the UI root.
 */
#include "ui/train/StationSysPanel.h"

#include <cstdio>

#include "app/Globals.h"
#include "data/GamePlayer.h"
#include "data/PlayerScreens.h"
#include "data/StationData.h"
#include "sprites/Scale9Sprite.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "ui/common/LabelLook.h"
#include "ui/common/ScreenFrame.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Black text unless a colour is given.
const LabelLook kText = LabelLook().Color(engine::Color3B(0, 0, 0));

const engine::Color3B kCaption(7, 78, 174);
const engine::Color3B kValue(8, 40, 123);

}  // namespace

bool StationSysPanel::init() {
    if (!engine::Layer::init()) return false;
    setName("StationSysPanel");
    return true;
}

void StationSysPanel::onEnter() {
    engine::Layer::onEnter();
    // A node can enter the scene more than once, and OnShow may already have built the content.
    // The flag keeps a second set of widgets from being added.
    if (m_bBuilt) return;
    m_bBuilt = true;
    Build();
}

void StationSysPanel::Build() {
    engine::Node* content = engine::Node::create();
    addChild(content);
    ScreenFrame* frame = ScreenFrame::create("车站管理", engine::Vec2(793.f, 535.f));
    frame->SetOnClose(this, &StationSysPanel::OnClickClose);
    content->addChild(frame, -1);
    for (int i = 0; i < 3; ++i) {
        engine::Scale9Sprite* box = engine::Scale9Sprite::createWithSpriteFrameName(
            "innerBg.png", engine::Rect(10.f, 10.f, 10.f, 10.f));
        if (box == nullptr) continue;
        box->setPreferredSize(engine::Size(560.f, 100.f));
        // The three boxes are centred at y 440, 332 and 224.
        box->setPosition(480.f, 440.f - 108.f * i);
        content->addChild(box, 0);
    }
    // The out pointer says where to keep the value label so that OnShow can rewrite it. Rows with
    // nullptr are fixed text and their labels are not kept.
    struct Row {
        const char* caption;
        const char* value;
        MyLabelTTF** out;
    } rows[] = {
        {"车站名称：", "北京", &m_pName},
        {"车站星级：", "1星", &m_pStars},
        {"车站等级：", "1级", &m_pLevel},
        {"车站中转：", "100/100", &m_pTransit},
        {"车站广告：", "本站客货刷新量翻倍", nullptr},
        {"城市广告：", "其他车站到本站的旅客刷新量增加0-8个", nullptr},
    };
    for (int i = 0; i < 6; ++i) {
        // Two rows in each of the three boxes.
        const float y = 460.f - 108.f * (i / 2) - 36.f * (i % 2);
        // For row 3, i / 2 is 1 and i % 2 is 1, so y is 460 - 108 - 36 = 316, the lower line of
        // the middle box centred at 332.
        PlaceBoxLabel(content, rows[i].caption, engine::Vec2(290.f, y), engine::Size(120.f, 26.f),
                      kText.Sized(20).Color(kCaption).Align(2));
        MyLabelTTF* v = PlaceBoxLabel(content, rows[i].value, engine::Vec2(530.f, y), engine::Size(360.f, 26.f),
                                      kText.Sized(20).Color(kValue));
        if (rows[i].out != nullptr) *rows[i].out = v;
    }
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    // Both pictures share one handler and one position, so a tap reaches OnToggleChg whichever of
    // them is showing.
    m_pBoxOff = MyButton::create("set_up_fuxuan_frame.png", nullptr, this, engine::handler(&StationSysPanel::OnToggleChg));
    m_pBoxOn = MyButton::create("set_up_fuxuan.png", nullptr, this, engine::handler(&StationSysPanel::OnToggleChg));
    for (MyButton* b : {m_pBoxOff, m_pBoxOn}) {
        if (b == nullptr) continue;
        b->setPosition(250.f, 178.f);
        menu->addChild(b);
    }
    PlaceBoxLabel(content, "关闭车站客流", engine::Vec2(360.f, 178.f), engine::Size(160.f, 26.f), kText.Sized(20));
    PlaceBoxLabel(content, "关闭客流后，其他车站将不再刷新本站旅客", engine::Vec2(430.f, 150.f),
                  engine::Size(400.f, 24.f), kText.Sized(18));
    PlaceBoxLabel(content, "城市广告和车站广告同时只能生效1个", engine::Vec2(720.f, 178.f), engine::Size(300.f, 24.f),
                  kText.Sized(18).Color(engine::Color3B(255, 0, 0)));
    struct Btn {
        const char* caption;
        void (StationSysPanel::*tap)(engine::Ref*);
    } buttons[] = {{"甩卖车站", &StationSysPanel::OnClickSale},
                   {"车站升级", &StationSysPanel::OnClickUpgrade},
                   {"车站广告", &StationSysPanel::OnClickAd},
                   {"城市广告", &StationSysPanel::OnClickTargetAd}};
    for (int i = 0; i < 4; ++i) {
        if (MyButton* b = MyButton::CIARect(this, engine::handler(buttons[i].tap), buttons[i].caption, 22)) {
            // The four buttons stand at x 255, 405, 555 and 705.
            b->setPosition(255.f + 150.f * i, 85.f);
            menu->addChild(b);
        }
    }
    content->addChild(menu, 5);
    // Both boxes start out visible, so the state has to be applied once they exist.
    SetChecked(m_bChecked);
    Func::AdjustPos(content, false);
}

// Changes just the local state and the two pictures and sends nothing. That is why OnShow and
// onSetFailed can use it without causing a request.
void StationSysPanel::SetChecked(bool on) {
    m_bChecked = on;
    if (m_pBoxOff != nullptr) m_pBoxOff->setVisible(!on);
    if (m_pBoxOn != nullptr) m_pBoxOn->setVisible(on);
}

MyButton* StationSysPanel::GetFlowBox() const { return m_bChecked ? m_pBoxOn : m_pBoxOff; }

// May be called before the panel enters the scene, so it builds first; the labels used below are
// null until then.
void StationSysPanel::OnShow() {
    if (!m_bBuilt) {
        m_bBuilt = true;
        Build();
    }
    StationData* station = g_pGamePlayer != nullptr ? g_pGamePlayer->GetCurSrcStationData() : nullptr;
    // Without a station or its server element the texts and the box keep what they last showed.
    if (station == nullptr || station->GetSle() == nullptr) return;
    // The row attached to the station is preferred, and the table is searched by id when there is
    // none. If both fail, name and stars stay unchanged while level, transit and flow are still
    // updated.
    StaticStationBean* row = station->GetSs() != nullptr ? station->GetSs() : StaticMgr::GetStation(station->GetStationID());
    char text[64];
    if (row != nullptr) {
        m_pName->SetString(row->Name.c_str());
        std::snprintf(text, sizeof text, "%d星", row->StationClass);
        m_pStars->SetString(text);
    }
    std::snprintf(text, sizeof text, "%d级", static_cast<int>(station->GetSle()->GetLevel()));
    m_pLevel->SetString(text);
    std::snprintf(text, sizeof text, "%d/%d", station->GetCurTransitGoodsNum(), station->GetMaxTransit());
    m_pTransit->SetString(text);
    // The box means closed while the stored value means open, so the sense is inverted: 1 unticks
    // the box and any other value ticks it.
    SetChecked(station->GetSle()->GetIsOpenCome() != 1);
}

void StationSysPanel::OnToggleChg(engine::Ref* /*sender*/) {
    // The flip comes first, so the request below carries the new state: a box just ticked sends 0,
    // one just cleared sends 1.
    SetChecked(!m_bChecked);
    if (g_pGamePlayer != nullptr)
        g_pGamePlayer->reqSetStationCome(m_bChecked ? 0 : 1, this, engine::handler(&StationSysPanel::onSetFailed));
}

void StationSysPanel::onSetFailed(engine::Ref* /*sender*/) {
    // The answer may come after the panel was closed and forgotten.
    MainPanel* root = UiRoot();
    if (root == nullptr || root->GetStationSysPanel() != this) return;
    // Inverts what is showing now, so one refusal undoes one flip.
    SetChecked(!m_bChecked);
}

void StationSysPanel::OnClickSale(engine::Ref* sender) {
    // Sale and upgrade play the click here and then run the map's own handlers. Without a map
    // nothing more happens.
    SoundFactory::OnBtnClick();
    if (ChinaMap* map = screens::Map()) map->OnClickSale(sender);
}

void StationSysPanel::OnClickUpgrade(engine::Ref* sender) {
    SoundFactory::OnBtnClick();
    if (ChinaMap* map = screens::Map()) map->OnClickUpgrade(sender);
}

void StationSysPanel::OnClickAd(engine::Ref* sender) {
    // The title panel's handler does the work, and no sound is played on this side.
    if (TitleInfoPanel* hud = screens::Hud()) hud->OnClickAd(sender);
}

void StationSysPanel::OnClickTargetAd(engine::Ref* sender) {
    if (TitleInfoPanel* hud = screens::Hud()) hud->OnClickTargetAd(sender);
}

void StationSysPanel::OnClickClose(engine::Ref* /*sender*/) {
    // The frame's close button has played the close sound.
    if (MainPanel* root = UiRoot()) root->OnHideStationSysPanel();
}
