/*
 * Builds the board from a name label, a class picture and a hidden node of counter labels, and
 * keeps two lists of batch pointers that it does not own. SetStationBean gives it a destination,
 * while the lists are filled from outside through the header's accessors. InitInfo turns the
 * not-loaded list into counter texts, so it has to run again after that list changes. The
 * visibility of m_pInfo is itself the folded state. LoadAllGoods works from the other list and
 * hands its batches to the player.
 */
#include "scene/SceneStationBoard.h"

#include <cstdio>
#include <string>

#include "data/GamePlayer.h"
#include "data/GoodsData.h"
#include "data/PlayerScreens.h"
#include "scene/SceneNames.h"
#include "scene/SceneStation.h"
#include "scene/SceneStationPlatform.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "zel/control/MyLabelTTF.h"

SceneStationBoard* SceneStationBoard::create() {
    auto* board = new SceneStationBoard();
    if (!board->init()) {
        delete board;
        return nullptr;
    }
    board->autorelease();
    return board;
}

bool SceneStationBoard::init() {
    if (!SpFlyXObj::init()) return false;
    SetClassName(CLASS_NAME_SSB);
    m_pInfo = engine::Node::create();
    m_pInfo->setPosition(-20.f, 0.f);
    m_pInfo->setVisible(false);
    addChild(m_pInfo, 105);
    struct Counter_t {
        float x, y;
        engine::Color3B colour;
    };
    // The order must match the slots InitInfo counts into. Places 3 and 4 sit beside the two
    // captions made below and share their colours.
    static const Counter_t kPlaces[kCounters] = {{0, 0, engine::Color3B(255, 255, 0)},
                                                 {30, 0, engine::Color3B(0, 255, 0)},
                                                 {60, 0, engine::Color3B(0, 255, 255)},
                                                 {45, 30, engine::Color3B(255, 0, 255)},
                                                 {45, 62, engine::Color3B(255, 0, 0)}};
    for (int i = 0; i < kCounters; ++i) {
        MyLabelTTF* counter = MyLabelTTF::create("0", FN_HEITI, 20, engine::Size(40, 20));
        counter->SetColor(kPlaces[i].colour);
        counter->SetStoke(engine::Color3B(0, 0, 0), 1, 255);
        counter->setPosition(kPlaces[i].x, kPlaces[i].y);
        m_pInfo->addChild(counter);
        m_pCounter[i] = counter;
    }
    MyLabelTTF* box = MyLabelTTF::create("箱子", FN_HEITI, 18);
    box->SetColor(engine::Color3B(255, 0, 255));
    box->setPosition(0.f, 32.f);
    m_pInfo->addChild(box);
    MyLabelTTF* fame = MyLabelTTF::create("声望", FN_HEITI, 18);
    fame->SetColor(engine::Color3B(255, 0, 0));
    fame->setPosition(0.f, 64.f);
    m_pInfo->addChild(fame);
    return true;
}

// A null row gives an empty name and class -1. The label is made on the first call and later
// redrawn just for a different text, so setting the same row again costs little.
void SceneStationBoard::SetStationBean(StaticStationBean* row) {
    m_pRow = row;
    const char* name = row != nullptr ? row->Name.c_str() : "";
    // Named after its city, as the host's driver finds the boards.
    setName(std::string("board to ") + name);
    if (m_pName == nullptr) {
        m_pName = MyLabelTTF::create(name, FN_HAIBAO, 18, engine::Size(78, 20));
        m_pName->SetColor(engine::Color3B(0, 0, 0));
        m_pName->setPosition(0.f, 88.f);
        addChild(m_pName, 120);
    } else if (std::string(name) != m_pName->GetString()) {
        m_pName->SetString(name);
    }
    const int cls = row != nullptr ? row->StationClass : -1;
    // The stored class starts at -1, the value of a null row, so a fresh board given null looks up
    // no picture. Class 3 gives "station_board3.png". The old pointer is cleared before the
    // lookup, so a failed one leaves no stale sprite behind.
    if (cls != m_iPictureClass) {
        m_iPictureClass = cls;
        if (m_pPicture != nullptr) {
            m_pPicture->removeFromParent();
            m_pPicture = nullptr;
        }
        char frame[48];
        snprintf(frame, sizeof(frame), "station_board%d.png", cls);
        m_pPicture = engine::Sprite::createWithSpriteFrameName(frame);
        if (m_pPicture != nullptr) {
            m_pPicture->ignoreAnchorPointForPosition(true);
            m_pPicture->setPosition(-45.f, 0.f);
            addChild(m_pPicture, 100);
        }
    }
}

void SceneStationBoard::InitInfo() {
    int counts[kCounters] = {};
    for (GoodsData* batch : m_vGdNotLoad) {
        const int use = batch->GetUseType();
        if (use == 0) {
            ++counts[batch->GetResultType() == 0 ? 0 : 1];
        } else if (use >= 1 && use <= 3) {
            // Use type 2 goes to slot 3, after the two slots that split use type 0 by result type.
            // Use types outside 0 to 3 are not counted, so the counters can add up to less than
            // the list.
            ++counts[use + 1];
        }
    }
    for (int i = 0; i < kCounters; ++i) {
        // An outlined label is costly to redraw: only changed counts are.
        const std::string text = std::to_string(counts[i]);
        if (m_pCounter[i] != nullptr && text != m_pCounter[i]->GetString()) m_pCounter[i]->SetString(text.c_str());
    }
}

void SceneStationBoard::OnClickThis() { m_pInfo->setVisible(!m_pInfo->isVisible()); }

void SceneStationBoard::ShowBoardInfo() { m_pInfo->setVisible(true); }

bool SceneStationBoard::IsZoomAndShowInfo() const { return m_pInfo->isVisible(); }

// The row, name and picture stay, so the board can be filled again for its destination without
// being redrawn.
void SceneStationBoard::ClearGoods() {
    SetOVisible(false);
    setVisible(false);
    m_pInfo->setVisible(false);
    m_vGd.clear();
    m_vGdNotLoad.clear();
}

void SceneStationBoard::LoadAllGoods() {
    if (g_pGamePlayer == nullptr) return;
    SceneStation* view = screens::StationView();
    const int mode = view != nullptr ? view->GetShowGoodsMode() : 0;
    // Loading changes the station's batches; walk a copy.
    const std::vector<GoodsData*> batches = m_vGd;
    int loaded = 0;
    for (GoodsData* batch : batches) {
        if (!SceneStationPlatform::PassesFilter(batch, mode)) continue;
        // A filtered batch is skipped, but a result below 1 ends the loop. If the fourth of five
        // batches is refused, three are loaded and the refresh below runs once for them together.
        if (g_pGamePlayer->LoadGoods(batch, false) < 1) break;
        ++loaded;
    }
    if (loaded > 0) {
        g_pGamePlayer->LoadGoodsRefsh();
        if (view != nullptr) view->RefreshData();
    }
}
