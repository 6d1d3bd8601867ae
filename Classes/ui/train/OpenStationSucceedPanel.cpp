/*
 * Shows a newspaper page that flies in from the left and leaves to the right, with a headline made
 * from a station's name and a stamp chosen by its stars. The page is built once, by onEnter or by
 * SetStationID, whichever runs first, and the headline pointer tells both whether that has
 * happened. Showing and filling are separate steps, so the caller passes the station id as well as
 * calling OnShow. The close button leaves the hiding to the UI root.
 */
#include "ui/train/OpenStationSucceedPanel.h"

#include <string>

#include "app/Globals.h"
#include "app/Main.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/common/LabelLook.h"
#include "ui/common/ScreenKit.h"
#include "util/AniMgr.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Black text unless a colour is given.
const LabelLook kText = LabelLook().Color(engine::Color3B(0, 0, 0));

}  // namespace

// One star gives the empty string, two gives the second stamp, and any other number, 0 included,
// falls through to the third.
const char* OpenStationSucceedPanel::StampFrame(int stars) {
    if (stars == 1) return "";
    return stars == 2 ? "oss_2.gif" : "oss_3.gif";
}

bool OpenStationSucceedPanel::init() {
    if (!FlyPanel::init()) return false;
    setName("OpenStationSucceedPanel");
    return true;
}

void OpenStationSucceedPanel::onEnter() {
    FlyPanel::onEnter();
    // Made anew for each show; built when it first enters.
    if (m_pHeadline == nullptr) Build();
}

void OpenStationSucceedPanel::Build() {
    engine::Node* content = engine::Node::create();
    addChild(content);
    screenkit::Picture(content, "newspaper.png", engine::Vec2(480.f, 320.f));
    const engine::Vec2 twinkles[4] = {{250.f, 520.f}, {720.f, 520.f}, {250.f, 130.f}, {720.f, 130.f}};
    for (const engine::Vec2& at : twinkles) AniMgr::NewAniRF(content, at.x, at.y, "marketstar", "marketstar0001.png");
    m_pStamp = screenkit::Picture(content, "oss_2.gif", engine::Vec2(640.f, 230.f), 3);
    m_pHeadline = PlaceLabel(content, "果果果果晚报", engine::Vec2(480.f, 500.f),
                             kText.Sized(28).Color(engine::Color3B(255, 0, 0)));
    m_pHeadline->setRotation(18.2f);
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    if (MyButton* close = MyButton::CIClose(this, engine::handler(&OpenStationSucceedPanel::OnClickClose))) {
        close->setScale(1.2f);
        close->setPosition(760.f, 560.f);
        menu->addChild(close);
    }
    content->addChild(menu, 5);
    Func::AdjustPos(content, false);
}

void OpenStationSucceedPanel::OnShow() {
    if (IsShow()) return;
    FlyIn(1, kSideLeft);
    SetShow(true);
}

void OpenStationSucceedPanel::OnHide() {
    SetShow(false);
    FlyOut(1, kSideRight);
}

// Can run before the panel enters the scene, hence the build here. An unknown id leaves the
// headline and stamp as they were.
void OpenStationSucceedPanel::SetStationID(int id) {
    if (m_pHeadline == nullptr) Build();
    StaticStationBean* row = StaticMgr::GetStation(id);
    if (row == nullptr) return;
    m_pHeadline->SetString((row->Name + "晚报").c_str());
    const char* stamp = StampFrame(row->StationClass);
    if (m_pStamp == nullptr) return;
    // An empty frame name hides the stamp and is not passed on as a frame to look up.
    m_pStamp->setVisible(*stamp != '\0');
    if (*stamp != '\0') m_pStamp->setDisplayFrameName(stamp);
}

void OpenStationSucceedPanel::OnClickClose(engine::Ref* /*sender*/) {
    SoundFactory::OnClose();
    if (MainPanel* root = UiRoot()) root->OnHideOpenStationSucceed();
}
