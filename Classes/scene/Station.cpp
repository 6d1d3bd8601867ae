/*
 * Draws one city marker on the map and handles its clicks. The marker is two nodes: this one
 * carries the badge, labels, arrows and head, while a separate button carries the skin and takes
 * the touches, so visibility and scale are set on both. The active flag picks the coloured or grey
 * skin and what a click does. Optional decorations are built on first need, and their null
 * pointers mean "not shown". The upgrade countdown runs from DrawUpdate through update to
 * EndUpdate, and a head request must be withdrawn before its player changes or the marker dies.
 */
#include "scene/Station.h"

#include <cstdio>

#include "app/Globals.h"
#include "app/Main.h"
#include "data/EventData.h"
#include "data/GamePlayer.h"
#include "data/PHIManager.h"
#include "data/StationData.h"
#include "data/TrainGuide.h"
#include "scene/ChinaMap.h"
#include "scene/Engine.h"
#include "scene/GameSceneLayer.h"
#include "static/StaticBeans.h"
#include "ui/MainPanel.h"
#include "util/AniMgr.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/AvatarLoader.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Normal and pressed picture for each row, from small to big city; ChooseSkins picks the row by
// station class.
const char* const kSkins[][2] = {
    {"smallcity_up_skin.png", "smallcity_down_skin.png"},
    {"city_up_skin.png", "city_down_skin.png"},
    {"bigcity_up_skin.png", "bigcity_down_skin.png"},
};
// Five minutes in milliseconds, the same span as the first text of the upgrade label.
const int64_t kUpgradeMs = 300000;

ChinaMap* TheMap() {
    if (g_pMain == nullptr || g_pMain->GetSceneLayer() == nullptr) return nullptr;
    return g_pMain->GetSceneLayer()->GetMapLayer();
}

// An empty name gives a blank sprite, so the button can still be built for a station without a
// skin.
engine::Sprite* SkinSprite(const std::string& name) {
    return name.empty() ? engine::Sprite::create() : engine::Sprite::createWithSpriteFrameName(name);
}

}  // namespace

Station* Station::create(StaticStationBean* row) {
    Station* s = new Station(row);
    s->autorelease();
    return s;
}

Station::Station(StaticStationBean* row) : m_pRow(row) {}

// The pending head request holds this marker as its target, so it is withdrawn first. The release
// balances the retain in GetMyBtn.
Station::~Station() {
    ForgetHeadInfo();
    if (m_pBtn != nullptr) m_pBtn->release();
}

// Withdraws by the stored player id, so it has to run before m_iHeadPlayer takes a new value.
void Station::ForgetHeadInfo() {
    if (m_bHeadAsked && g_pPHIManager != nullptr) g_pPHIManager->RemoveCb(m_iHeadPlayer, this);
    m_bHeadAsked = false;
}

void Station::onPhileOK(engine::Node*, void* data) {
    auto* phi = static_cast<PHIData*>(data);
    if (phi != nullptr && m_pHead != nullptr) m_pHead->DoLoad(m_iHeadPlayer, *phi->GetMui());
}

int Station::BadgeNumber() const {
    int cls = m_pRow != nullptr ? m_pRow->StationClass : 0;
    if (cls == 1) return 1;
    if (cls == 2) return 2;
    return 3;
}

// Classes 1 and 2 use rows 0 and 1, while 3 and 4 share row 2. Any other class, or a missing row,
// leaves both names empty. The flag is set before the choice, so a class without a skin is logged
// only once.
void Station::ChooseSkins() {
    if (m_bSkinsChosen) return;
    m_bSkinsChosen = true;
    int cls = m_pRow != nullptr ? m_pRow->StationClass : 0;
    if (cls >= 1 && cls <= 4) {
        int k = cls >= 3 ? 2 : cls - 1;
        m_sSkinUp = kSkins[k][0];
        m_sSkinDown = kSkins[k][1];
    } else {
        engine::log("Station: class %d of station %d has no skin", cls, m_pRow != nullptr ? m_pRow->StationID : -1);
    }
}

// The arrows are made on entering and kept hidden until ShowArrow; a later entry finds them and
// skips the block.
void Station::onEnter() {
    engine::Node::onEnter();
    if (m_pArrowDest == nullptr) {
        ChooseSkins();
        m_pArrowDest = AniMgr::NewAniRF(this, 0.f, 85.f, "arrow_down", "arrow_down0001.png");
        m_pArrowUnreach = AniMgr::NewAniRF(this, 0.f, 85.f, "arrow_red", "arrow_red0001.png");
        if (m_pArrowDest != nullptr) m_pArrowDest->setVisible(false);
        if (m_pArrowUnreach != nullptr) m_pArrowUnreach->setVisible(false);
        // The skins are known now: show the look the marker already has.
        if (m_pBtn != nullptr) {
            if (m_bActive) OnlyDrawActive();
            else OnlyDrawDisable();
        }
    }
}

// Builds the button on the first call and returns the same one afterwards. It is not added as a
// child here, so the retain keeps it alive for this marker. Its position is copied once, so the
// station must be placed before the first call.
MyButton* Station::GetMyBtn() {
    if (m_pBtn != nullptr) return m_pBtn;
    ChooseSkins();
    m_pBtn = MyButton::create(SkinSprite(m_sSkinUp), SkinSprite(m_sSkinDown), nullptr, this,
                              engine::handler(&Station::OnClickBtn));
    if (m_pBtn == nullptr) return nullptr;
    m_pBtn->retain();
    // Named after its city, as the host's driver finds the markers.
    if (m_pRow != nullptr) m_pBtn->setName("station:" + m_pRow->Name);
    m_pBtn->setPosition(getPosition());
    m_pBtn->setAnchorPoint(engine::Vec2(0.5f, 0.45f));
    m_pBtn->SetLongPushTarget(this, engine::handler(&Station::OnLongPushBtn), 1000);
    // This also clears the active flag and the train badge, so DrawActive belongs after the first
    // GetMyBtn.
    DrawDisable();
    m_pBtn->setOpacity(128);
    m_pBtn->setScale(1.4f);
    return m_pBtn;
}

// An active station passes the click to the player and then to the guide. An inactive one offers
// to open the station, but only on a map in normal use. The click sound plays in either case.
void Station::OnClickBtn(engine::Ref*) {
    if (g_pGamePlayer != nullptr && m_pRow != nullptr) {
        if (m_bActive) {
            g_pGamePlayer->ClickStation(m_pRow);
            if (g_pGamePlayer != nullptr && g_pGamePlayer->GetGuide() != nullptr)
                g_pGamePlayer->GetGuide()->TryDoGuide(GuideOp_ClickCity);
        } else {
            ChinaMap* map = TheMap();
            MainPanel* root = UiRoot();
            if (map != nullptr && map->GetUsetage() == CHINA_MAP_USETAGE_NORMAL && root != nullptr)
                root->OnShowOpenStation(m_pRow);
        }
    }
    SoundFactory::OnBtnClick();
}

// An empty name is recorded but leaves the button's current pictures in place.
void Station::SetBtnImages(const std::string& normal, const std::string& pressed) {
    if (m_pBtn == nullptr) return;
    m_sShownSkin = normal;
    if (normal.empty()) return;
    m_pBtn->setNormalImage(SkinSprite(normal));
    m_pBtn->setSelectedImage(SkinSprite(pressed));
}

// Makes the grey picture once per skin and keeps it in the shared frame cache, so markers with the
// same skin reuse it: "city_up_skin.png" is stored as "city_up_skin.pngGraylight". If the grey
// picture can't be made, the coloured skin's name is returned and the marker still has a picture.
std::string Station::GreySkin(const std::string& skin) {
    if (skin.empty()) return skin;
    std::string name = skin + "Graylight";
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    if (frames.spriteFrameByName(name) == nullptr) {
        engine::Sprite* src = engine::Sprite::createWithSpriteFrameName(skin);
        engine::Sprite* grey = MyButton::GraylightWithSprite(src, skin.c_str(), false);
        if (grey == nullptr || grey->getTexture() == nullptr) return skin;
        engine::Texture2D* tex = grey->getTexture();
        frames.addSpriteFrame(engine::SpriteFrame::create(tex, engine::Rect(0, 0, tex->getContentSize().width,
                                                                              tex->getContentSize().height)),
                              name);
    }
    return name;
}

void Station::OnlyDrawActive() { SetBtnImages(m_sSkinUp, m_sSkinDown); }

// Changes only the pictures; the active flag stays as it was, which lets onEnter redraw a marker
// without altering its state.
void Station::OnlyDrawDisable() { SetBtnImages(GreySkin(m_sSkinUp), GreySkin(m_sSkinDown)); }

void Station::DrawActive() {
    OnlyDrawActive();
    m_bActive = true;
}

void Station::DrawDisable() {
    OnlyDrawDisable();
    m_bActive = false;
    // A disabled station shows no trains, so its badge goes too.
    SetTrainNum(0);
}

// A count below 1 removes the badge, and both pointers are cleared because the label is the
// badge's child. Otherwise an existing badge only gets a new text.
void Station::SetTrainNum(int count) {
    if (count < 1) {
        if (m_pBadge != nullptr) m_pBadge->removeFromParent();
        m_pBadge = nullptr;
        m_pBadgeLabel = nullptr;
        return;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%d", count);
    if (m_pBadge != nullptr) {
        if (m_pBadgeLabel != nullptr) m_pBadgeLabel->SetString(text);
        return;
    }
    char frame[32];
    // The badge picture follows the class: class 2 gives "city_delay2.png", and classes other than
    // 1 and 2 give "city_delay3.png".
    std::snprintf(frame, sizeof frame, "city_delay%d.png", BadgeNumber());
    m_pBadge = engine::Sprite::createWithSpriteFrameName(frame);
    if (m_pBadge == nullptr) return;
    if (m_pRow != nullptr) m_pBadge->setName("trains at " + m_pRow->Name);
    m_pBadge->setPosition(9.f, 23.f);
    m_pBadge->setScale(1.4f);
    addChild(m_pBadge, 10);
    engine::Size size = m_pBadge->getContentSize();
    m_pBadgeLabel = MyLabelTTF::create(text, FN_HEITI, 12);
    if (m_pBadgeLabel != nullptr) {
        m_pBadgeLabel->SetColor(engine::Color3B(0, 0, 0));
        m_pBadgeLabel->setPosition(size.width / 2, 1.5f + size.height / 2);
        m_pBadge->addChild(m_pBadgeLabel);
    }
}

// Shows "current/maximum", such as "3/10"; a current value below 1 removes the label, whatever the
// maximum is.
void Station::SetStationTransit(int current, int maximum) {
    if (current < 1) {
        if (m_pTransitLabel != nullptr) m_pTransitLabel->removeFromParent();
        m_pTransitLabel = nullptr;
        return;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", current, maximum);
    if (m_pTransitLabel == nullptr) {
        m_pTransitLabel = MyLabelTTF::create(text, FN_HAIBAO, 12, engine::Size(80, 12));
        if (m_pTransitLabel == nullptr) return;
        m_pTransitLabel->setPosition(54.f, -30.f);
        m_pTransitLabel->SetStoke(engine::Color3B(0, 0, 0), 1, 88);
        m_pTransitLabel->SetColor(engine::Color3B(170, 170, 170));
        addChild(m_pTransitLabel, 10);
    }
    m_pTransitLabel->SetString(text);
}

void Station::DrawUpdate() {
    m_bUpgrading = true;
    // The label doubles as the sign that a countdown is running, so a repeated call keeps the
    // first deadline.
    if (m_pUpgradeLabel != nullptr) return;
    m_pUpgradeAni = AniMgr::NewAniRF(this, -2.f, 18.f, "sj", "sj0000.png");
    m_pUpgradeLabel = MyLabelTTF::create("5分钟", FN_HAIBAO, 15);
    if (m_pUpgradeLabel == nullptr) return;
    m_pUpgradeLabel->setPosition(10.f, -28.f);
    m_pUpgradeLabel->SetColor(engine::Color3B(255, 0, 0));
    m_pUpgradeLabel->SetStoke(engine::Color3B(0, 0, 0), 1, 88);
    addChild(m_pUpgradeLabel, 15);
    const int64_t now = Func::GetServerTm();
    // Five minutes from the server's time is the fallback; the end time of the station's current
    // event replaces it when there is one.
    m_iUpgradeDeadline = now + kUpgradeMs;
    StationData* owned = g_pGamePlayer != nullptr && m_pRow != nullptr ? g_pGamePlayer->GetStationDataByID(m_pRow->StationID)
                                                                       : nullptr;
    EventData* event = owned != nullptr ? owned->GetCurEd() : nullptr;
    if (event != nullptr && event->GetEn() != nullptr) {
        const double end = event->GetEn()->GetEndTime();
        // An end time outside the 64-bit range keeps the five minutes.
        if (end > -9.0e18 && end < 9.0e18) m_iUpgradeDeadline = static_cast<int64_t>(end);
    }
    m_countdown.init(1.f, m_iUpgradeDeadline, m_pUpgradeLabel);
    scheduleUpdate();
}

void Station::update(float dt) {
    if (m_pUpgradeLabel == nullptr) return;
    m_countdown.MyUpdate(dt);
    // The deadline is checked against server time rather than summed frame times, so slow frames
    // don't delay the end.
    if (Func::GetServerTm() >= m_iUpgradeDeadline) EndUpdate();
}

void Station::EndUpdate() {
    m_bUpgrading = false;
    if (m_pUpgradeLabel == nullptr) return;
    if (m_pUpgradeAni != nullptr) m_pUpgradeAni->removeFromParent();
    m_pUpgradeAni = nullptr;
    unscheduleUpdate();
    // The countdown was given this label, so it is stopped before the label is removed.
    m_countdown.stop();
    m_pUpgradeLabel->removeFromParent();
    m_pUpgradeLabel = nullptr;
}

// A kind of 1 or more shows the destination arrow, anything lower the red one. The other arrow
// isn't hidden, so call HideArrow first when switching.
void Station::ShowArrow(int kind) {
    engine::Node* on = kind >= 1 ? m_pArrowDest : m_pArrowUnreach;
    if (on != nullptr) on->setVisible(true);
}

void Station::HideArrow() {
    if (m_pArrowDest != nullptr) m_pArrowDest->setVisible(false);
    if (m_pArrowUnreach != nullptr) m_pArrowUnreach->setVisible(false);
}

void Station::SignAlliance() {
    if (m_pAlliance != nullptr) return;
    m_pAlliance = AniMgr::NewAniRF(this, 0.f, 58.f, "arrow_allied", "arrow_allied0001.png");
}

void Station::ShowHead(int playerId, const char* name) {
    // The same player again changes nothing, not even the name.
    if (playerId == m_iHeadPlayer) return;
    ForgetHeadInfo();
    if (m_pHead != nullptr) m_pHead->removeFromParent();
    m_pHead = nullptr;
    if (m_pHeadName == nullptr) {
        m_pHeadName = MyLabelTTF::createLT("", FN_HEITI, 18, engine::Size(200, 18), 0, 1);
        if (m_pHeadName != nullptr) {
            m_pHeadName->setPosition(125.f, 48.f);
            addChild(m_pHeadName, 30);
        }
    }
    m_pHead = AvatarLoader::create();
    if (m_pHead != nullptr) {
        m_pHead->setPosition(0.f, 60.f);
        m_pHead->Scale2(40.f, 40.f);
        addChild(m_pHead, 30);
    }
    if (m_pHeadName != nullptr) m_pHeadName->SetString(name != nullptr ? name : "");
    // The id and the asked flag are set before the request because onPhileOK may run inside it and
    // reads the id and the head.
    m_iHeadPlayer = playerId;
    // The answer may come at once, for a player already known.
    if (m_pHead != nullptr && g_pPHIManager != nullptr) {
        m_bHeadAsked = true;
        g_pPHIManager->OptPhile(playerId, this, &Station::onPhileOK);
    }
}

void Station::ShowNameAndPopu() {
    if (m_pNamePlate != nullptr || m_pRow == nullptr) return;
    m_pNamePlate = engine::Node::create();
    addChild(m_pNamePlate, 5);
    engine::LabelBMFont* name = engine::LabelBMFont::create(m_pRow->Name, "fonts/mapStationName.fnt");
    if (name != nullptr) {
        name->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        name->setPosition(10.f, -3.f);
        m_pNamePlate->addChild(name);
    }
    char text[16];
    std::snprintf(text, sizeof text, "%d", m_pRow->SizeValue);
    engine::LabelBMFont* popu = engine::LabelBMFont::create(text, "fonts/mapStationPopu.fnt");
    if (popu != nullptr) {
        popu->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        popu->setPosition(5.f, -15.f);
        m_pNamePlate->addChild(popu);
    }
}

// Only stores the flag; the picture follows at the next SetInView, or at SetToScale for a class 1
// station in view.
void Station::SetShowProvinceCity(bool on) { m_bProvince = on; }

void Station::SetInView(bool inView) {
    m_bInView = inView;
    bool show = inView && m_bProvince;
    setVisible(show);
    if (m_pBtn != nullptr) m_pBtn->setVisible(show);
    // The name plate is built the first time the marker shows, sparing labels for stations never
    // seen.
    if (show) ShowNameAndPopu();
}

void Station::SetToScale(float scale) {
    m_fScale = scale;
    if (m_pRow == nullptr) return;
    // These stations stop shrinking below a map scale of 0.8. At 0.4 the node gets 0.8 / 0.4 = 2
    // and the button 1.4 * 2 = 2.8, which cancels the further shrinking. The test for a scale
    // above 0 guards the division.
    if (m_pRow->StationClass > 2 || m_pRow->SpecialPrice > 0) {
        bool small = scale < 0.8f && scale > 0.f;
        setScale(small ? 0.8f / scale : 1.f);
        if (m_pBtn != nullptr) m_pBtn->setScale(small ? 1.4f * 0.8f / scale : 1.4f);
        return;
    }
    // Class 1 stations without a special price disappear below a scale of 0.6. The view flag is
    // tested so that zooming in can't show a marker that SetInView has hidden.
    if (m_pRow->StationClass == 1 && m_bInView) {
        bool show = scale >= 0.6f && m_bProvince;
        setVisible(show);
        if (m_pBtn != nullptr) m_pBtn->setVisible(show);
    }
}
