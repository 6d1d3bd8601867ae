/*
 * Shows a station that can be opened, with its name, stars, price, cities and introduction, and
 * sends the request to open it. Build makes the fixed captions and empty value labels once; OnShow
 * then fills them from the station and keeps its id. The two open buttons work from that id alone.
 * All parts but the star row sit in one content node, which is moved to fit the screen as a whole.
 */
#include "ui/train/OpenStationPanel.h"

#include <cstdio>

#include "app/Globals.h"
#include "app/Main.h"
#include "data/GamePlayer.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteFrameCache.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/common/LabelLook.h"
#include "ui/common/ScreenFrame.h"
#include "ui/common/ScreenKit.h"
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

const float kStarStep = 23.f;

}  // namespace

// Gives the x of the row's first point so that the stars stay centred as their number changes. For
// 3 stars the last one is at 23 * 2 + 3 = 49, half of 49 + 25 is 37, and the row starts at SCR_W2
// + 6. The halving is done in whole numbers: 2 stars give 51 / 2 = 25. With no stars the last
// position counts as 0.
float OpenStationPanel::StarRowX(int stars) {
    const int lastX = stars > 0 ? static_cast<int>(kStarStep) * (stars - 1) + 3 : 0;
    return SCR_W2 + 43.f - static_cast<float>((lastX + 25) / 2);
}

bool OpenStationPanel::init() {
    if (!FlyPanel::init()) return false;
    setName("OpenStationPanel");
    return true;
}

void OpenStationPanel::onEnter() {
    FlyPanel::onEnter();
    // OnShow may have built the panel before it entered the scene; the shared flag keeps the parts
    // from being added twice.
    if (m_bBuilt) return;
    m_bBuilt = true;
    Build();
}

void OpenStationPanel::Build() {
    engine::Node* content = engine::Node::create();
    addChild(content);
    ScreenFrame* frame = ScreenFrame::create("开通车站", engine::Vec2(793.f, 535.f));
    frame->SetOnClose(this, &OpenStationPanel::OnClickClose);
    content->addChild(frame, -1);
    if (engine::Sprite* bg = screenkit::Picture(content, "open_station_iconbg.png", engine::Vec2(250.f, 380.f)))
        bg->setScale(1.2f);
    // The first icon is a placeholder until OnShow picks the one for the station. It may be null,
    // so each use tests it.
    m_pIcon = screenkit::Picture(content, "open_station_icon1.png", engine::Vec2(250.f, 380.f), 1);
    if (m_pIcon != nullptr) m_pIcon->setScale(1.2f);

    const char* captions[] = {"车站名称：", "车站星级：", "开通价格：", "下辖城市：", "城市简介："};
    // The values below reuse these heights to stay level with their captions. The second row, at
    // 406, gets no label because the stars go there, and the introduction stands beneath its own
    // caption.
    const float ys[] = {446.f, 406.f, 366.f, 326.f, 262.f};
    for (int i = 0; i < 5; ++i)
        PlaceBoxLabel(content, captions[i], engine::Vec2(440.f, ys[i]), engine::Size(130.f, 30.f),
                      kText.Sized(24).Align(2));
    m_pName =
        PlaceBoxLabel(content, "某某车站", engine::Vec2(600.f, ys[0]), engine::Size(200.f, 30.f), kText.Sized(24));
    m_pPrice = PlaceBoxLabel(content, "0", engine::Vec2(600.f, ys[2]), engine::Size(200.f, 30.f),
                             kText.Sized(24).Color(engine::Color3B(255, 255, 0)));
    m_pCities = PlaceBoxLabel(content, "", engine::Vec2(626.f, ys[3]), engine::Size(242.f, 38.f), kText.Sized(20));
    m_pIntro = PlaceBoxLabel(content, "", engine::Vec2(480.f, 205.f), engine::Size(521.f, 98.f), kText.Sized(18));
    PlaceBoxLabel(content, "开通的车站数量越多越大！整体客流量也将增加哦！", engine::Vec2(480.f, 140.f),
                  engine::Size(518.f, 30.f), kText.Sized(20).Color(engine::Color3B(255, 255, 0)));
    PlaceBoxLabel(content, "注：", engine::Vec2(240.f, 110.f), engine::Size(40.f, 26.f), kText.Sized(18));
    PlaceBoxLabel(content, "\t车站开通价格和人口数量相关，人口多则价格高！", engine::Vec2(500.f, 110.f),
                  engine::Size(480.f, 26.f), kText.Sized(18));
    // Held back until the content has been adjusted, then added to the panel itself, so that shift
    // doesn't move it a second time.
    m_pStars = engine::Node::create();

    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    if (MyButton* b = MyButton::CIARect(this, engine::handler(&OpenStationPanel::OnClickOpen), "开通", 24)) {
        b->setPosition(380.f, 65.f);
        menu->addChild(b);
    }
    if (MyButton* b = MyButton::CIBRect(this, engine::handler(&OpenStationPanel::OnClickOpenByToken), "点卷开通", 24)) {
        b->setPosition(580.f, 65.f);
        menu->addChild(b);
    }
    content->addChild(menu, 5);
    Func::AdjustPos(content, false);
    // The star row is placed in screen coordinates on each show.
    addChild(m_pStars, 3);
}

// Can be called again while the panel is open: the new station replaces the old one without
// another fly-in. A null station leaves the texts and the stored id as they were and just shows
// the panel.
void OpenStationPanel::OnShow(StaticStationBean* station) {
    if (station != nullptr) {
        // The labels and the star node are used right below, so they must exist even if onEnter
        // hasn't run yet.
        if (!m_bBuilt) {
            m_bBuilt = true;
            Build();
        }
        // Stored before the price is asked for, since both the price and the open buttons go by
        // this id.
        m_iStationID = station->StationID;
        m_pName->SetString(station->Name.c_str());
        char text[64];
        std::snprintf(text, sizeof text, "%d", Func::GetBuyStationGold(m_iStationID));
        m_pPrice->SetString(text);
        m_pCities->SetString(station->Text9.c_str());
        m_pIntro->SetString(station->Text2.c_str());
        // Without this the stars of the station shown before would stay and mix with the new ones.
        m_pStars->removeAllChildren();
        const int stars = station->StationClass;
        for (int i = 0; i < stars; ++i) {
            if (engine::Sprite* star = engine::Sprite::createWithSpriteFrameName("xing.png")) {
                // Three stars stand at 3, 26 and 49; StarRowX counts on this spacing and on the
                // offset of 3. A star whose sprite can't be made leaves a gap, and the others keep
                // their places.
                star->setPosition(kStarStep * i + 3.f, 0.f);
                m_pStars->addChild(star);
            }
        }
        m_pStars->setPosition(StarRowX(stars), SCR_H2 + 86.f);
        // The icon follows the star class: class 3 gives "open_station_icon3.png".
        std::snprintf(text, sizeof text, "open_station_icon%d.png", stars);
        if (m_pIcon != nullptr) m_pIcon->setDisplayFrameName(text);
    }
    if (!IsShow()) {
        FlyIn(1, kSideLeft);
        SetShow(true);
    }
    setVisible(true);
}

void OpenStationPanel::OnHide() {
    SetShow(false);
    FlyOut(1, kSideRight);
}

void OpenStationPanel::OnClickOpen(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    // An id of 0 or less counts as no station, so the click makes its sound but sends nothing.
    if (g_pGamePlayer != nullptr && m_iStationID > 0) g_pGamePlayer->ReqOpenNewStation(m_iStationID, 0);
}

void OpenStationPanel::OnClickOpenByToken(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    // Paying with points goes through TipsOpenNewStationByToken instead of the direct request that
    // the other button uses.
    if (g_pGamePlayer != nullptr && m_iStationID > 0) g_pGamePlayer->TipsOpenNewStationByToken(m_iStationID);
}

void OpenStationPanel::OnClickClose(engine::Ref* /*sender*/) {
    // The frame's close button has played the close sound.
    if (MainPanel* root = UiRoot()) root->OnHideOpenStation();
}
