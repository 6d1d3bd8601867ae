/*
 * Dresses the platform view for a station and shows the train standing there. ShowStation picks a
 * dressing by price and class and redraws only when the station changes; ShowTrain sets m_curTrain
 * and makes the picture. The refresh methods then pass changes on to the platform, which handles
 * the goods figures, and to the train picture through RefreshTrain. m_curTrain outlives the
 * picture: update drops the picture while the view is hidden, and RefreshTrain makes it again from
 * the reference.
 */
#include "scene/SceneStation.h"

#include "app/Globals.h"
#include "app/Main.h"
#include "base/Log.h"
#include "data/GamePlayer.h"
#include "data/GoodsData.h"
#include "data/StationData.h"
#include "data/TrainData.h"
#include "scene/NotificationCenter.h"
#include "scene/SceneNames.h"
#include "scene/SceneStationPlatform.h"
#include "scene/SceneTrain.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteFrameCache.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/TitleInfoPanel.h"
#include "ui/train/TrainTipsUI.h"
#include "util/ScreenGlobals.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/net/msg/CGMsgs.h"

// Gives null if init fails. The new view is autoreleased, so it lasts only if the caller adds it
// to a parent or retains it.
SceneStation* SceneStation::create() {
    auto* view = new SceneStation();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

// init registers this object with the shared centre; without this call a later notice would reach
// a deleted view.
SceneStation::~SceneStation() { engine::NotificationCenter::shared().removeAllObservers(this); }

bool SceneStation::init() {
    if (!engine::Layer::init()) return false;
    setName("SceneStation");
    engine::NotificationCenter::shared().addObserver(this, engine::handler(&SceneStation::OnPlayerReplaced),
                                                     GamePlayer::kReplacedNotice);
    return true;
}

void SceneStation::onEnter() {
    engine::Layer::onEnter();
    if (m_bBuilt) return;
    m_bBuilt = true;
    BuildTables();
    Build();
    scheduleUpdate();
}

// Fills both tables, indexed by station class 0 to 4. Some classes share a look: 0 and 1 use the
// first, 3 and 4 the third. Offsets taken from SCR_W or SCR_H tie a decoration to the right or top
// edge whatever the screen size.
void SceneStation::BuildTables() {
    auto fg = [](const char* name, float x, float y) {
        StationFgFrames_t f;
        f.frameName = name;
        f.pos = engine::Vec2(x, y);
        return f;
    };
    // An entry has either a frame name or words; ShowStation draws one with an empty frameName as
    // text.
    auto text = [](const char* words, float x, float y) {
        StationFgFrames_t f;
        f.text = words;
        f.pos = engine::Vec2(x, y);
        return f;
    };
    auto dress = [](const char* bg, std::vector<StationFgFrames_t> fgs, engine::Vec2 name, int z, float size,
                    bool shadow, engine::Vec2 flag, float flagScale) {
        StationFrames_t d;
        d.bgName = bg;
        d.fgs = std::move(fgs);
        d.namePos = name;
        d.nameZ = z;
        d.nameFontSize = size;
        d.nameShadow = shadow;
        d.flagPos = flag;
        d.flagScale = flagScale;
        return d;
    };
    // Domestic dressings need no flag position, as ShowStation adds a flag only for foreign
    // stations.
    const engine::Vec2 none(0.f, 0.f);
    StationFrames_t d1 = dress("station_1_bg.png",
                               {fg("station_1_fg.png", 0, 0), fg("station_11_fg.png", SCR_W - 242, SCR_H - 122)},
                               engine::Vec2(SCR_W2 + 20, 550), 50, 70, true, none, 1.f);
    StationFrames_t d2 = dress("station_2_bg.png",
                               {fg("station_2_fg.png", 0, 0), fg("station_21_fg.png", SCR_W - 202, SCR_H - 137)},
                               engine::Vec2(SCR_W2 - 39, 560), 50, 70, true, none, 1.f);
    StationFrames_t d3 = dress("station_3_bg.png",
                               {fg("station_3_fg.png", 0, 0), fg("station_31_fg.png", SCR_W2 - 195, SCR_H - 193),
                                fg("station_32_fg.png", SCR_W - 99, SCR_H - 630)},
                               engine::Vec2(SCR_W2 - 68, SCR_H - 145), 80, 38, false, none, 1.f);
    m_vDomestic = {d1, d1, d2, d3, d3};
    StationFrames_t f1 = dress("station_1_bg.png", {fg("station_1_fg.png", 0, 0)},
                               engine::Vec2(SCR_W2 - 68, SCR_H - 145), 80, 38, false, none, 1.f);
    StationFrames_t f2 = dress("Fstation_2_bg.png",
                               {fg("station_2_fg.png", 0, 0), fg("Fstation_2_fg.png", 325, SCR_H - 157),
                                text("welcome to", 418, SCR_H - 90)},
                               engine::Vec2(418, SCR_H - 122), 80, 20, false, engine::Vec2(543, SCR_H - 108), 0.88f);
    StationFrames_t f3 = dress("Fstation_3_bg.png",
                               {fg("station_3_fg.png", 0, 0), fg("Fstation_31_fg.png", 292, SCR_H - 175),
                                fg("station_32_fg.png", SCR_W - 99, SCR_H - 630), text("welcome\nto", 380, SCR_H - 112)},
                               engine::Vec2(380, SCR_H - 145), 80, 20, false, engine::Vec2(493.9f, SCR_H - 128), 1.f);
    m_vForeign = {f1, f1, f2, f3, f3};
}

void SceneStation::Build() {
    // Starts empty; ShowStation replaces it with the station's picture. The z values stack
    // background 30, train 60, decorations 70, name 80 and platform 100, so decorations cover the
    // train.
    m_pBg = engine::Sprite::create();
    m_pBg->ignoreAnchorPointForPosition(true);
    addChild(m_pBg, 30);
    m_pTrainLayer = engine::Node::create();
    addChild(m_pTrainLayer, 60);
    m_pFg = engine::Sprite::create();
    addChild(m_pFg, 70);
    m_pName = MyLabelTTF::create("火车站", FN_HAIBAO, 50);
    addChild(m_pName, 80);
    m_pPlatform = SceneStationPlatform::create();
    m_pPlatform->ignoreAnchorPointForPosition(true);
    m_pPlatform->setPosition(0.f, 119.f);
    addChild(m_pPlatform, 100);
}

const StationFrames_t* SceneStation::GetDressing(bool foreign, int stationClass) const {
    const std::vector<StationFrames_t>& table = foreign ? m_vForeign : m_vDomestic;
    // A class outside the table gives null, which ShowStation logs while keeping the previous
    // look.
    if (stationClass < 0 || stationClass >= static_cast<int>(table.size())) return nullptr;
    return &table[static_cast<size_t>(stationClass)];
}

StaticStationBean* SceneStation::GetCurStationBean() const {
    return m_iCurStation >= 0 ? StaticMgr::GetStation(m_iCurStation) : nullptr;
}

// ---- the station -----------------------------------------------------------------------------

void SceneStation::ShowStation(StationData* station) {
    // The tables and nodes used below must exist even if this call comes before onEnter.
    if (!m_bBuilt) {
        BuildTables();
        Build();
        m_bBuilt = true;
    }
    StaticStationBean* row = station != nullptr ? station->GetSs() : nullptr;
    if (row == nullptr) {
        engine::log("SceneStation : a station without a static row is not shown");
    } else if (row->StationID != m_iCurStation) {
        // A price of 1 or more marks the station as foreign, which selects the table, the flag and
        // a white name instead of a red one.
        const bool foreign = row->SpecialPrice >= 1;
        const StationFrames_t* d = GetDressing(foreign, row->StationClass);
        if (d == nullptr) {
            engine::log("SceneStation : station %d of class %d has no dressing", row->StationID, row->StationClass);
        } else {
            // Recorded only once a dressing is found, so a station without one does not count as
            // shown and is tried again on the next call.
            m_iCurStation = row->StationID;
            ++m_iDressCount;
            if (m_pName != nullptr) m_pName->removeFromParent();
            m_pName = MyLabelTTF::create("火车站", FN_HAIBAO, 50);
            addChild(m_pName, 80);
            // Clears decorations and flag together, as both are children of m_pFg; m_pFlag is
            // reset with them because its node is gone from the view.
            m_pFg->removeAllChildren();
            m_pFlag = nullptr;
            const std::string flag = row->ForeignFlag + ".gif";
            // The frame is looked up first, so a missing flag costs only a log line and the rest
            // of the station is still drawn.
            if (foreign && engine::SpriteFrameCache::shared().spriteFrameByName(flag) == nullptr) {
                engine::log("SceneStation : flag %s missing; none shown", flag.c_str());
            } else if (foreign) {
                m_pFlag = engine::Sprite::createWithSpriteFrameName(flag);
                m_pFlag->setPosition(d->flagPos);
                m_pFlag->setScale(d->flagScale);
                m_pFg->addChild(m_pFlag, 50);
            }
            m_pName->SetColor(foreign ? engine::Color3B(255, 255, 255) : engine::Color3B(255, 0, 0));
            if (m_pBg != nullptr) m_pBg->removeFromParent();
            m_pBg = engine::Sprite::createWithSpriteFrameName(d->bgName);
            m_pBg->ignoreAnchorPointForPosition(true);
            addChild(m_pBg, 30);
            // Centres a picture 1136 wide: at a screen width of 1024 x is -56, which cuts 56 from
            // each side.
            m_pBg->setPosition((SCR_W - 1136.f) / 2.f, 180.f);
            for (const StationFgFrames_t& f : d->fgs) {
                if (!f.frameName.empty()) {
                    if (engine::SpriteFrameCache::shared().spriteFrameByName(f.frameName) == nullptr) {
                        engine::log("SceneStation : decoration %s missing", f.frameName.c_str());
                        continue;
                    }
                    engine::Sprite* sp = engine::Sprite::createWithSpriteFrameName(f.frameName);
                    sp->ignoreAnchorPointForPosition(true);
                    sp->setPosition(f.pos);
                    m_pFg->addChild(sp, f.z);
                } else {
                    // Words share the name's font size, so a greeting and the station name below
                    // it match, both at 20.
                    MyLabelTTF* label = MyLabelTTF::create(f.text.c_str(), FN_HAIBAO, d->nameFontSize);
                    label->SetColor(engine::Color3B(255, 255, 255));
                    label->setPosition(f.pos);
                    m_pFg->addChild(label, f.z);
                }
            }
            m_pName->setPosition(d->namePos);
            // The name was added at 80; dressings with nameZ 50 move it below the train and the
            // decorations.
            reorderChild(m_pName, d->nameZ);
            m_pName->SetFontSize(d->nameFontSize);
            if (d->nameShadow) {
                m_pName->EnableShadow(engine::Size(3.8f, -2.1f), 1.f, 0.f, true);
                m_pName->SetStoke(engine::Color3B(0, 0, 0), 1, 200);
            } else {
                m_pName->SetStoke(engine::Color3B(0, 0, 0), 0, 200);
                m_pName->DisableShadow(true);
            }
            m_pName->SetString(row->Name.c_str());
        }
    }
    if (m_pPlatform != nullptr) {
        // Stands outside the branches above, so the selection is cleared even when the station is
        // unchanged or has no row.
        m_pPlatform->ClearSelectedSsg();
        m_pPlatform->SetNextShowRefreshTm(0);
    }
}

// ---- the train -------------------------------------------------------------------------------

void SceneStation::DropTrainPicture() {
    if (m_pSceneTrain != nullptr) {
        m_pSceneTrain->removeFromParent();
        m_pSceneTrain = nullptr;
    }
}

// Null clears the reference and the tips card, disables the two buttons and removes the picture.
// With refresh set the platform is refreshed as well; without it only the picture gets the train's
// data.
void SceneStation::ShowTrain(TrainData* train, bool refresh) {
    if (!m_bBuilt) {
        BuildTables();
        Build();
        m_bBuilt = true;
    }
    if (train != nullptr) {
        // Set before the refresh below, because RefreshTrain finds the train through this
        // reference.
        m_curTrain.Set(train->GetInBagID());
    } else {
        m_curTrain.Clear();
    }
    if (MainPanel* root = UiRoot()) {
        if (TrainTipsUI* card = root->getTrainTipsUI()) card->setData(train);
    }
    if (g_pTitleInfoPanel != nullptr) {
        g_pTitleInfoPanel->EnabledTrainInfoBtn(train != nullptr);
        g_pTitleInfoPanel->EnableDeportTrainBtn(train != nullptr);
    }
    DropTrainPicture();
    if (train == nullptr) return;
    StaticTrainBean* row = train->GetStb();
    // A train without element data is drawn with 0 carriages, and one without a static row as type
    // 0.
    const int carriages = train->GetTrainElement() != nullptr ? train->GetTrainElement()->GetCarriageNum() : 0;
    m_pSceneTrain = SceneTrain::create(row != nullptr ? row->TrainTypeID : 0, ACT_STOP, carriages);
    if (m_pSceneTrain == nullptr) return;
    m_pSceneTrain->SetCanTouch(true);
    m_pSceneTrain->setPosition(SCR_W2 + 20.f, 179.f);
    m_pTrainLayer->addChild(m_pSceneTrain);
    if (refresh) {
        RefreshData();
    } else {
        m_pSceneTrain->SetCurTD(train);
    }
}

// Updates the picture in place, or makes it again if update has dropped it. Passing false keeps
// ShowTrain from refreshing the platform a second time when the call came from RefreshData.
void SceneStation::RefreshTrain() {
    TrainData* train = m_curTrain.Get();
    if (train == nullptr) return;
    if (m_pSceneTrain != nullptr) {
        m_pSceneTrain->SetCurTD(train);
    } else {
        ShowTrain(train, false);
    }
}

void SceneStation::RefreshData() {
    ++m_iRefreshCount;
    if (m_pPlatform != nullptr) m_pPlatform->RefreshData(false);
    RefreshTrain();
}

// Refreshes the goods without touching the train picture or m_iRefreshCount.
void SceneStation::freshGoodsState() {
    if (m_pPlatform != nullptr) m_pPlatform->RefreshData(false);
}

void SceneStation::OnLoadRefreshData() {
    if (m_pPlatform != nullptr) m_pPlatform->OnLoadRefreshData();
    RefreshTrain();
}

void SceneStation::OnUnLoadRefreshData() {
    if (m_pPlatform != nullptr) m_pPlatform->OnUnLoadRefreshData();
    RefreshTrain();
}

// The batch's own loaded state decides, so it must have been changed before this call.
void SceneStation::OnLoadGoods(GoodsData* batch) {
    // A batch the train refused (its kind full) stays on the platform.
    if (m_pPlatform != nullptr && batch != nullptr && batch->GetLoaded()) m_pPlatform->OnLoadGoods(batch);
}

void SceneStation::OnUnLoadGoods(GoodsData* batch) {
    // The mirror case: a batch still marked as loaded is not handed to the platform.
    if (m_pPlatform != nullptr && batch != nullptr && !batch->GetLoaded()) m_pPlatform->OnUnLoadGoods(batch);
}

void SceneStation::SetShowGoodsMode(int mode) {
    if (m_pPlatform != nullptr) m_pPlatform->SetShowGoodsMode(mode);
}

int SceneStation::GetShowGoodsMode() const { return m_pPlatform != nullptr ? m_pPlatform->GetShowGoodsMode() : 0; }

void SceneStation::loadCaptain() {
    if (m_pSceneTrain != nullptr) m_pSceneTrain->loadCaptain();
}

void SceneStation::update(float /*dt*/) {
    if (isVisible()) return;
    // m_curTrain is kept, so RefreshTrain can bring the picture back later.
    if (m_pSceneTrain != nullptr) DropTrainPicture();
    // The batches may go while another view shows; the figures are laid out
    // again on the next entry.
    if (m_pPlatform != nullptr && m_pPlatform->GetGoodsBox()->getChildrenCount() > 0) m_pPlatform->ForgetGoods();
}

// The reference holds a bag id from the former player's data, so it is cleared along with the
// picture and the goods figures. m_iCurStation stays, and with it the dressing.
void SceneStation::OnPlayerReplaced(engine::Ref* /*sender*/) {
    DropTrainPicture();
    m_curTrain.Clear();
    if (m_pPlatform != nullptr) m_pPlatform->ForgetGoods();
}
