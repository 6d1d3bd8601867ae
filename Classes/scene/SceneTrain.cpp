/*
 * Draws one train, running, stopped or as an icon, with its carriages, seats, lights, driver and
 * the goods on board. MyInit copies the layout for the train type, and EnsureBuilt later turns it
 * into nodes, once, on entering the scene or on the first SetCurTD. The places in m_vPassengers
 * and m_vCargos are the shared state: a place's occupant is the figure sitting there, and loading,
 * unloading, the frame update and the made-up goods all go through them. For a train sent by a
 * captain, GenFakeGoods picks goods and SeatFakeGoods seats them on a later frame. Touches reach
 * the figures and the driver on a stopped train, or scroll the picture.
 */
#include "scene/SceneTrain.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "actions/InstantActions.h"
#include "actions/IntervalActions.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "app/Main.h"
#include "app/MyDownLoader.h"
#include "base/CalleeGuard.h"
#include "base/Log.h"
#include "data/CaptainData.h"
#include "data/GamePlayer.h"
#include "data/GoodsData.h"
#include "data/PHIData.h"
#include "data/PHIManager.h"
#include "data/PlayerScreens.h"
#include "data/TrainData.h"
#include "render/ClippingNode.h"
#include "scene/RunScene.h"
#include "scene/SceneNames.h"
#include "scene/SceneStation.h"
#include "scene/SceneStationGoods.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "touch/Touch.h"
#include "ui/TitleInfoPanel.h"
#include "util/AniMgr.h"
#include "util/Func.h"
#include "util/ScreenGlobals.h"
#include "zel/control/AvatarLoader.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Shared by the goods figures and the driver; ChildForTouch skips children of the goods node with
// another z order.
const int kGoodsZ = 30;

// Puts the node's lower left corner at the point, whatever its anchor. Layout tables count y
// downwards from the top, so callers pass -y - height: a picture 100 high at y 40 goes to -140 and
// its top edge lies at -40.
void LowerLeft(engine::Node* node, float x, float y) {
    node->ignoreAnchorPointForPosition(true);
    node->setPosition(x, y);
}

}  // namespace

// Returns null for a null action or a failed init. A type without a layout still gives a train,
// but one with no places. The result is autoreleased, so the caller has to add or retain it.
SceneTrain* SceneTrain::create(int typeId, const char* action, int carriages) {
    if (action == nullptr) return nullptr;
    auto* train = new SceneTrain();
    if (!train->init()) {
        delete train;
        return nullptr;
    }
    train->autorelease();
    train->MyInit(typeId, action, carriages);
    return train;
}

SceneTrain::~SceneTrain() {
    // The profile request made in ShowTrainName holds a plain pointer to this train, so it is
    // withdrawn under the same conditions that made it: an avatar exists and the player is not the
    // robot.
    if (m_pAvatar != nullptr && m_iNamePlayerId != RobotID && g_pPHIManager != nullptr) {
        g_pPHIManager->RemoveCb(m_iNamePlayerId, this);
    }
    // The figures go before the made-up batches they show.
    if (m_pGoodsNode != nullptr) m_pGoodsNode->removeAllChildren();
    m_vFakeBatches.clear();
}

// Callers use the result without a null test, which is why there is a last resort below.
engine::Sprite* SceneTrain::Picture(const std::string& path) {
    engine::Sprite* sprite = MyDownLoader::Shared() != nullptr ? MyDownLoader::Shared()->CreateMdlSprite(path)
                                                               : engine::Sprite::create(path);
    // A missing picture still lays out, as a named placeholder.
    return sprite != nullptr ? sprite : engine::Sprite::createWithSpriteFrameName(path);
}

void SceneTrain::MyInit(int typeId, const char* action, int carriages) {
    m_iType = typeId;
    m_pAction = action;
    m_iCarriages = carriages;
    StaticTrainBean* row = StaticMgr::GetTrain(typeId);
    const std::string head = row != nullptr ? row->HeadPic : std::string();
    m_pBody = Picture(head.empty() ? std::string("pic/train/t_0607.png") : "pic/train/" + head);
    // The body has no parent until EnsureBuilt adds it to the picture; this reference keeps it
    // alive till then and is given back there.
    m_pBody->retain();
    m_pBody->ignoreAnchorPointForPosition(true);
    // Any action other than ACT_RUN gets the layout of a stopped train.
    PosTrain_t* pos = action == ACT_RUN ? PosMgr::SharedPosMgr()->GetRunTrainPos(typeId)
                                        : PosMgr::SharedPosMgr()->GetStopTrainPos(typeId);
    if (pos == nullptr) {
        // With m_bHasPos left false, EnsureBuilt makes no carriages or seats, and the empty place
        // lists make GetPlace return null.
        engine::log("empty pos train type=%d", typeId);
        return;
    }
    m_bHasPos = true;
    m_pos = *pos;
    m_vPassengers = pos->passengers;
    m_vCargos = pos->cargos;
    // The places are this train's own copies of the shared layout, so who sits where must start
    // out empty here.
    for (PosTrainPoint_t& p : m_vPassengers) p.occupant = nullptr, p.xShift = 0;
    for (PosTrainPoint_t& p : m_vCargos) p.occupant = nullptr, p.xShift = 0;
}

void SceneTrain::onEnter() {
    // Icons and running trains take no touches. The icon flag has to be set before the train
    // enters the scene, because touches, effects and the frame update are decided once.
    if (m_pAction == ACT_STOP && !m_bIcon) {
        setTouchMode(engine::TouchMode::OneByOne);
        setTouchPriority(-128);
        setTouchEnabled(true);
    }
    engine::Layer::onEnter();
    EnsureBuilt();
}

// Builds the node tree one time; later calls return at once, so SetCurTD may call it before the
// train is in a scene. Within the picture the body and carriages are at z 10, the seats at 20, the
// goods at 30 and the shine at 100.
void SceneTrain::EnsureBuilt() {
    if (m_bBuilt) return;
    m_bBuilt = true;
    m_pPicture = engine::Node::create();
    addChild(m_pPicture, 300);
    m_pGoodsNode = engine::Node::create();
    m_pPicture->addChild(m_pGoodsNode, 30);
    const engine::Size body = m_pBody->getContentSize();
    float bodyX = m_pos.body.x;
    // A body wider than the screen is moved right by half the excess: 1200 on a 960 screen gives
    // 120.
    if (body.width > SCR_W) bodyX += (body.width - SCR_W) / 2.f;
    m_pBody->setPosition(bodyX, -m_pos.body.y - body.height);
    m_pPicture->addChild(m_pBody, 10);
    m_pBody->release();
    // Negative for a body narrower than the screen, and touchBegan allows dragging only above 0. A
    // 700 body on a 960 screen gives -130; two carriages 305 wide then add 327.5 and twice 300,
    // which makes 797.5.
    m_fScrollRange = (body.width - SCR_W) / 2.f;

    StaticTrainBean* row = StaticMgr::GetTrain(m_iType);
    PosTrain_c* carriage = PosMgr::SharedPosMgr()->GetCarriagePos(m_iType);
    if (m_bHasPos && m_iCarriages > 0 && carriage != nullptr && row != nullptr) {
        for (int i = 0; i < m_iCarriages; ++i) {
            engine::Sprite* sp = Picture("pic/carriage/" + row->CarriagePic);
            const engine::Size cs = sp->getContentSize();
            m_iCarriageStep = static_cast<int>(cs.width - 5.f);
            // Each carriage overlaps what is in front of it by 5. With the body at -350 and 700
            // wide, carriages of 305 start at 345 and 645, while the body ends at 350 and the
            // first carriage at 650.
            const float x = m_pos.body.x + body.width + static_cast<float>(i * m_iCarriageStep) - 5.f;
            LowerLeft(sp, x, -m_pos.body.y - body.height);
            m_pPicture->addChild(sp, 10);
            m_vCarriages.push_back(sp);
            // Carriage points are relative to the carriage's middle, and xShift carries that
            // middle to the seats and figures. At x 345 and width 305 it is 497, so a point at
            // -100 lands at 397.
            const int centre = static_cast<int>(x + cs.width / 2.f);
            // Taken by value, because the shared carriage layout must not receive this train's
            // shift.
            for (PosTrainPoint_t p : carriage->passengers) {
                p.occupant = nullptr;
                p.xShift = centre;
                m_vPassengers.push_back(p);
            }
            for (PosTrainPoint_t p : carriage->cargos) {
                p.occupant = nullptr;
                p.xShift = centre;
                m_vCargos.push_back(p);
            }
            if (i == 0) m_fScrollRange += (SCR_W - cs.width) / 2.f;
            m_fScrollRange += static_cast<float>(m_iCarriageStep);
        }
    }
    if (m_bHasPos) {
        // A driver y below -500 in the layout means that no driver is shown; the seat is still
        // made, but hidden.
        m_bDriverVisible = !(m_pos.driver.y < -500.f);
        auto seat = [this](float x, float y, bool visible) {
            engine::Sprite* sp = engine::Sprite::createWithSpriteFrameName("seat.png");
            const engine::Size s = sp->getContentSize();
            // Pins the seat by a pixel of its picture, 20 from the left and 48 from the top,
            // whatever its size. A picture of 40 by 60 gets the anchor (0.5, 0.2).
            if (s.width > 0.f && s.height > 0.f) sp->setAnchorPoint(engine::Vec2(20.f / s.width, (s.height - 48.f) / s.height));
            sp->setPosition(x, y);
            sp->setVisible(visible);
            m_pPicture->addChild(sp, 20);
            m_vSeats.push_back(sp);
        };
        seat(m_pos.driver.x, -m_pos.driver.y, m_bDriverVisible);
        // Runs after the carriages have added their places, so those passengers get seats too. The
        // driver's seat comes first in m_vSeats.
        for (const PosTrainPoint_t& p : m_vPassengers) seat(p.pos.x + static_cast<float>(p.xShift), -p.pos.y, true);
    }
    InitEffect();
    if (!m_bIcon) {
        // Does nothing if no train is set yet; SetCurTD calls it again.
        loadCaptain();
        scheduleUpdate();
    }
    ShowTrainName();
}

void SceneTrain::InitEffect() {
    if (!m_bIcon && m_bHasPos) {
        // Type 58 skips the layout's animations and gets its own turning picture further down.
        if (m_iType != 58) {
            for (const PosTrainAni_t& ani : m_pos.anis) {
                if (ani.name.empty()) continue;
                for (const engine::Vec2& p : ani.points) {
                    engine::Sprite* sp = AniMgr::NewAniRF(nullptr, 0.f, 0.f, ani.name.c_str(), (ani.name + "0001.png").c_str());
                    if (sp == nullptr) continue;
                    LowerLeft(sp, p.x, -p.y - sp->getContentSize().height);
                    m_pPicture->addChild(sp, 20);
                    ++m_iEffects;
                }
            }
        }
        auto light = [this](const engine::Vec2& p, const char* name, const char* first) {
            engine::Sprite* sp = AniMgr::NewAniRF(nullptr, 0.f, 0.f, name, first);
            if (sp == nullptr) return;
            LowerLeft(sp, p.x, -p.y - sp->getContentSize().height);
            m_pPicture->addChild(sp, 30);
            ++m_iEffects;
        };
        for (const engine::Vec2& p : m_pos.smallLights) light(p, "sgy", "sgy0001.png");
        for (const engine::Vec2& p : m_pos.bigLights) light(p, "bgy", "bgy0001.png");
        if (!m_pos.bodyMask.empty()) {
            // The stencil is what moves: the shine picture stays over the body and shows only
            // where the stencil passes.
            engine::Sprite* stencil = engine::Sprite::createWithSpriteFrameName("hgt.png");
            stencil->setPosition(-SCR_W, 0.f);
            m_pShine = engine::ClippingNode::create(stencil);
            m_pShine->setAlphaThreshold(0.f);
            m_pShine->setInverted(false);
            engine::Sprite* shine = Picture("pic/train_light/" + m_pos.bodyMask);
            LowerLeft(shine, m_pos.bodyMaskPoint.x, -m_pos.bodyMaskPoint.y - shine->getContentSize().height);
            m_pShine->addChild(shine);
            m_pPicture->addChild(m_pShine, 100);
            engine::Action* sweep = nullptr;
            // On a 960 screen the stencil runs from -960 to 960 in 3 seconds and is then put back
            // to -960. Without the Place step each repeat would start further right.
            if (m_pAction == ACT_RUN) {
                sweep = engine::Sequence::create(engine::MoveBy::create(3.f, engine::Vec2(2.f * SCR_W, 0.f)),
                                                 engine::Place::create(engine::Vec2(-SCR_W, 0.f)));
            } else {
                // The sweep goes across and back in four moves of 3 seconds. It begins with a
                // MoveTo, so each repeat starts from the same spot wherever the last one ended.
                sweep = engine::Sequence::create(engine::MoveTo::create(3.f, engine::Vec2(-SCR_W2, 0.f)),
                                                 engine::MoveBy::create(3.f, engine::Vec2(2.f * SCR_W, 0.f)),
                                                 engine::MoveTo::create(3.f, engine::Vec2(SCR_W2, 0.f)),
                                                 engine::MoveBy::create(3.f, engine::Vec2(-2.f * SCR_W, 0.f)));
            }
            if (auto* seq = dynamic_cast<engine::ActionInterval*>(sweep)) stencil->runAction(engine::RepeatForever::create(seq));
            ++m_iEffects;
        }
    }
    if (m_iType == 58) {
        engine::Sprite* sp = engine::Sprite::createWithSpriteFrameName("t580001.png");
        LowerLeft(sp, -204.5f, -6.5f);
        // At z 5 this lies behind the body, which is at 10.
        m_pPicture->addChild(sp, 5);
        if (m_pAction == ACT_RUN) sp->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.f, -360.f)));
    }
    if ((m_iType == 100 || m_iType == 101) && m_pAction == ACT_STOP) {
        engine::Sprite* a = engine::Sprite::createWithSpriteFrameName("t100_1010002.png");
        LowerLeft(a, -363.8f, -277.f - a->getContentSize().height);
        m_pPicture->addChild(a, 20);
        engine::Sprite* b = engine::Sprite::createWithSpriteFrameName("t100_1010002.png");
        LowerLeft(b, 72.9f, -297.f - b->getContentSize().height);
        m_pPicture->addChild(b, 20);
    }
}

// ---- the train's goods -----------------------------------------------------------------------

void SceneTrain::ClearPlaces() {
    // Removing a figure may free it, so m_pTouched is dropped first when it names that figure. The
    // made-up batches are cleared after the loop, once their figures are gone.
    for (std::vector<PosTrainPoint_t>* places : {&m_vPassengers, &m_vCargos}) {
        for (PosTrainPoint_t& p : *places) {
            if (p.occupant != nullptr) {
                if (m_pTouched == p.occupant) m_pTouched = nullptr;
                p.occupant->removeFromParent();
                p.occupant = nullptr;
            }
        }
    }
    m_vFakeBatches.clear();
}

void SceneTrain::SetCurTD(TrainData* train) {
    // The places belong to this train type, so a train of another type is refused and the present
    // one stays.
    if (train == nullptr || train->GetStb() == nullptr || train->GetStb()->TrainTypeID != m_iType) return;
    EnsureBuilt();
    // The bag id is kept rather than the pointer, and users of m_train.Get() test for null. It
    // must be set before loadCaptain and GenFakeGoods below, which read it.
    m_train.Set(train->GetInBagID());
    ClearPlaces();
    for (GoodsData* batch : train->GetVecLoadGoodsData()) {
        if (batch == nullptr) continue;
        PosTrainPoint_t* place = GetPlace(batch->IsPassenger() ? GOODS_SUB_TYPE_PASSENGERS : GOODS_SUB_TYPE_CARGO);
        // More batches than places is allowed for: those left over get no figure.
        if (place == nullptr) continue;
        SceneStationGoods* figure = SceneStationGoods::create();
        figure->setPosition(place->pos.x + static_cast<float>(place->xShift), -place->pos.y);
        m_pGoodsNode->addChild(figure, kGoodsZ);
        figure->SetData(batch);
        place->occupant = figure;
    }
    loadCaptain();
    GenFakeGoods();
}

// Returns the first free place in list order, so the engine fills before the carriages, or null
// when full. Any sub type but passengers counts as cargo. The pointer leads into the vector and is
// good only until EnsureBuilt adds places, so use it at once.
PosTrainPoint_t* SceneTrain::GetPlace(int subType) {
    std::vector<PosTrainPoint_t>& places = subType == GOODS_SUB_TYPE_PASSENGERS ? m_vPassengers : m_vCargos;
    for (PosTrainPoint_t& p : places) {
        if (p.occupant == nullptr) return &p;
    }
    return nullptr;
}

// Made-up passengers count too, which is how SeatFakeGoods notices that it has already done its
// work.
int SceneTrain::GetPersionLoadNum() const {
    return static_cast<int>(std::count_if(m_vPassengers.begin(), m_vPassengers.end(),
                                          [](const PosTrainPoint_t& p) { return p.occupant != nullptr; }));
}

int SceneTrain::GetCargoLoadNum() const {
    return static_cast<int>(std::count_if(m_vCargos.begin(), m_vCargos.end(),
                                          [](const PosTrainPoint_t& p) { return p.occupant != nullptr; }));
}

void SceneTrain::LoadGoods(SceneStationGoods* figure) {
    if (figure == nullptr || figure->GetGd() == nullptr || !m_bBuilt) return;
    PosTrainPoint_t* place = GetPlace(figure->GetGd()->IsPassenger() ? GOODS_SUB_TYPE_PASSENGERS : GOODS_SUB_TYPE_CARGO);
    if (place == nullptr) return;
    // A figure that already has a parent stays there, and the position below is then in that
    // parent's coordinates.
    if (figure->getParent() == nullptr) m_pGoodsNode->addChild(figure, kGoodsZ);
    figure->setPosition(place->pos.x + static_cast<float>(place->xShift), -place->pos.y);
    place->occupant = figure;
}

// Frees the place only. The figure stays in the scene, and removing it is up to the caller.
void SceneTrain::UnLoadGoods(SceneStationGoods* figure) {
    for (std::vector<PosTrainPoint_t>* places : {&m_vPassengers, &m_vCargos}) {
        for (PosTrainPoint_t& p : *places) {
            if (p.occupant == figure) p.occupant = nullptr;
        }
    }
}

void SceneTrain::showAllCarriage() {
    StaticTrainBean* row = StaticMgr::GetTrain(m_iType);
    TrainData* train = m_train.Get();
    if (row == nullptr || train == nullptr || train->GetTrainElement() == nullptr || m_pBody == nullptr) return;
    const int want = train->GetTrainElement()->GetCarriageNum();
    const engine::Size body = m_pBody->getContentSize();
    // Starts from the carriages already there, so a repeated call adds nothing and a smaller count
    // removes nothing. It adds pictures only; places and the scroll range stay as EnsureBuilt left
    // them. SetCurTD builds the nodes before it sets the train, so m_pPicture exists by now.
    for (int i = static_cast<int>(m_vCarriages.size()); i < want; ++i) {
        engine::Sprite* sp = Picture("pic/carriage/" + row->CarriagePic);
        m_iCarriageStep = static_cast<int>(sp->getContentSize().width - 5.f);
        LowerLeft(sp, m_pos.body.x + body.width + static_cast<float>(i * m_iCarriageStep) - 5.f, -m_pos.body.y - body.height);
        m_pPicture->addChild(sp, 10);
        m_vCarriages.push_back(sp);
    }
}

// ---- the driver ------------------------------------------------------------------------------

void SceneTrain::loadCaptain() {
    TrainData* train = m_train.Get();
    if (train == nullptr || m_bIcon || !m_bBuilt || !m_bHasPos) return;
    if (m_pDriver != nullptr) {
        // The old driver may be freed on removal, so a touch still resting on it has to be
        // forgotten first.
        if (m_pTouched == m_pDriver) m_pTouched = nullptr;
        m_pDriver->removeFromParent();
        m_pDriver = nullptr;
    }
    CaptainData* captain = g_pGamePlayer != nullptr ? g_pGamePlayer->GetCaptainDataByTrainID(train->GetInBagID()) : nullptr;
    CGItemListElementCaptain* e = captain != nullptr ? captain->getIec() : nullptr;
    const engine::Vec2 at(m_pos.driver.x, -m_pos.driver.y);
    if (e != nullptr) {
        char frame[48];
        // The cast keeps the number within 0 to 65535, so the longest name, captain_65535.png,
        // fits the buffer easily.
        snprintf(frame, sizeof(frame), "captain_%d.png", static_cast<unsigned short>(e->GetLooks()));
        engine::Sprite* sp = engine::Sprite::createWithSpriteFrameName(frame);
        const engine::Size s = sp->getContentSize();
        MyLabelTTF* name = MyLabelTTF::create(e->GetName().c_str(), FN_HEITI, 18);
        name->setPosition(s.width / 2.f, s.height + 5.f);
        StaticCaptainBean* row = StaticMgr::GetCapTain(static_cast<unsigned short>(e->GetCaptainTypeID()));
        // Kinds 1, 2 and 3 colour the name white, green and purple; with another kind or no table
        // row the label keeps its default colour.
        const int kind = row != nullptr ? row->CaptainType : 0;
        if (kind == 1) name->SetColor(engine::Color3B(255, 255, 255));
        else if (kind == 2) name->SetColor(engine::Color3B(4, 248, 10));
        else if (kind == 3) name->SetColor(engine::Color3B(153, 32, 229));
        name->SetStoke(engine::Color3B(0, 0, 0), 2, 255);
        sp->addChild(name);
        m_pDriver = sp;
    } else {
        m_pDriver = AniMgr::NewAniRF(nullptr, 0.f, 0.f, "shiji_", "shiji_0001.png");
        // Without the animation a still picture stands in, so m_pDriver can be used below without
        // a test.
        if (m_pDriver == nullptr) m_pDriver = engine::Sprite::createWithSpriteFrameName("shiji_0001.png");
    }
    m_pDriver->setPosition(at);
    m_pDriver->setVisible(m_bDriverVisible);
    const engine::Size s = m_pDriver->getContentSize();
    // Pins the driver by the point 25.5 from the left and 73 from the top of the picture: a size
    // of 51 by 100 gives the anchor (0.5, 0.27).
    if (s.width > 0.f && s.height > 0.f) m_pDriver->setAnchorPoint(engine::Vec2(25.5f / s.width, (s.height - 73.f) / s.height));
    // Sits among the goods with the same z order, so that ChildForTouch finds the driver as well.
    m_pGoodsNode->addChild(m_pDriver, kGoodsZ);
}

void SceneTrain::OnClickCaptain(engine::Ref* /*sender*/) {
    if (m_train.Get() != nullptr && m_pAction == ACT_STOP && g_pTitleInfoPanel != nullptr) {
        g_pTitleInfoPanel->OnClickDeportTrain(nullptr);
    }
}

// ---- made-up goods of a captain's train ------------------------------------------------------

void SceneTrain::GenFakeGoods() {
    TrainData* train = m_train.Get();
    if (train == nullptr || g_pGamePlayer == nullptr) return;
    CaptainData* captain = g_pGamePlayer->GetCaptainDataByTrainID(train->GetInBagID());
    if (captain == nullptr || captain->getIec() == nullptr) return;
    const double send = captain->getIec()->GetSendDt();
    // The captain's send time marks one trip; while it is unchanged the goods already drawn are
    // kept.
    if (m_bFakeDrawn && send == m_dFakeSendDt) return;
    m_bFakeDrawn = true;
    m_dFakeSendDt = send;
    const int64_t sendTime = static_cast<int64_t>(send);
    StaticTrainBean* row = train->GetStb();
    auto draw = [sendTime](std::vector<StaticGoodsBean*>& list, size_t want, const std::vector<StaticGoodsBean*>& pool) {
        // A list that already has the wanted length is kept as it stands, even for a new send
        // time; ClearFakeGoods empties it.
        if (list.size() == want) return;
        list.clear();
        if (pool.empty()) return;
        const int64_t n = static_cast<int64_t>(pool.size());
        // The remainder taken non-negative, so any send time indexes the pool.
        const int64_t first = ((sendTime % n) + n) % n;
        // Takes consecutive entries from a start given by the send time, wrapping at the end, so
        // the same time and pool give the same goods. With 7 entries, time 1000 starts at 6 and
        // goes on with 0 and 1; time -1 also starts at 6. A pool smaller than the count repeats.
        for (size_t i = 0; i < want; ++i) list.push_back(pool[static_cast<size_t>((first + static_cast<int64_t>(i)) % n)]);
    };
    static const std::vector<StaticGoodsBean*> kNone;
    const std::vector<StaticGoodsBean*>& cargo = g_pMain != nullptr ? g_pMain->getNormalCargoGoods() : kNone;
    const std::vector<StaticGoodsBean*>& persons = g_pMain != nullptr ? g_pMain->getNormalPersonGoods() : kNone;
    // A negative count would become a huge number in the cast to size_t below, so it is raised to
    // 0.
    const int wantCargo = std::max(0, Func::getCargoSitShow(row));
    const int wantPersons = std::max(0, Func::getPersionSitShow(row));
    draw(m_vFakeCargos, static_cast<size_t>(wantCargo), cargo);
    draw(m_vFakePersons, static_cast<size_t>(wantPersons), persons);
}

// Emptying the lists as well keeps SeatFakeGoods from seating the same goods again on the next
// frame.
void SceneTrain::ClearFakeGoods() {
    m_vFakeCargos.clear();
    m_vFakePersons.clear();
    UnLoadAllFakeGoods();
}

// Takes only the made-up figures off the train; real ones keep their places. The picked lists
// remain, so update may seat them again. The batches go last, since the figures point at them.
void SceneTrain::UnLoadAllFakeGoods() {
    for (std::vector<PosTrainPoint_t>* places : {&m_vPassengers, &m_vCargos}) {
        for (PosTrainPoint_t& p : *places) {
            if (p.occupant != nullptr && p.occupant->GetFakeGoods()) {
                if (m_pTouched == p.occupant) m_pTouched = nullptr;
                p.occupant->removeFromParent();
                p.occupant = nullptr;
            }
        }
    }
    m_vFakeBatches.clear();
}

void SceneTrain::SeatFakeGoods() {
    TrainData* train = m_train.Get();
    if (train == nullptr || train->GetTrainElement() == nullptr) return;
    CGItemListElementTrain* e = train->GetTrainElement();
    if (e->GetIsCapSend() == 0 || (m_vFakeCargos.empty() && m_vFakePersons.empty())) return;
    // Called on each frame, but acts only on an empty train that is running at place 0. Once
    // something is seated the count is above 0, so the next frame stops here, and real goods on
    // board keep made-up ones away.
    if (GetPersionLoadNum() + GetCargoLoadNum() > 0 || !train->IsRunning() || e->GetTrainPlace() != 0) return;
    std::vector<StaticGoodsBean*> rows = m_vFakePersons;
    rows.insert(rows.end(), m_vFakeCargos.begin(), m_vFakeCargos.end());
    int id = -1;
    for (StaticGoodsBean* row : rows) {
        if (row == nullptr) continue;
        PosTrainPoint_t* place = GetPlace(row->SubType == GOODS_SUB_TYPE_PASSENGERS ? GOODS_SUB_TYPE_PASSENGERS : GOODS_SUB_TYPE_CARGO);
        if (place == nullptr) continue;
        CGGoodsListElement element;
        // The ids run -1, -2, -3 and so on, so the batches made in one call differ from each
        // other.
        element.SetGoodsID(id--);
        element.SetGoodsTypeID(row->GoodsID);
        element.SetBeginStationID(e->GetSrcStationID());
        element.SetEndStationID(e->GetDestStationID());
        auto batch = std::make_unique<GoodsData>(&element);
        batch->SetSgb(row);
        batch->setIsLoaded(true);
        batch->SetIsSameCity(true);
        batch->SetCurTrainData(train);
        SceneStationGoods* figure = SceneStationGoods::create();
        figure->SetFakeGoods(true);
        figure->setPosition(place->pos.x + static_cast<float>(place->xShift), -place->pos.y);
        m_pGoodsNode->addChild(figure, kGoodsZ);
        figure->SetData(batch.get());
        place->occupant = figure;
        // The figure holds a plain pointer to the batch and this list owns it. Moving the
        // unique_ptr leaves the batch at the same address, so the pointer given to SetData stays
        // good.
        m_vFakeBatches.push_back(std::move(batch));
    }
}

// ---- per frame -------------------------------------------------------------------------------

bool SceneTrain::ShownViewVisible() const {
    if (m_pAction == ACT_RUN) {
        RunScene* run = screens::RunView();
        return run != nullptr && run->isVisible();
    }
    SceneStation* view = screens::StationView();
    return view != nullptr && view->isVisible();
}

void SceneTrain::update(float dt) {
    if (m_bIcon) return;
    // Comes before the visibility test, so the goods are seated even while the view is hidden.
    SeatFakeGoods();
    if (!ShownViewVisible()) return;
    std::vector<SceneStationGoods*> figures;
    for (std::vector<PosTrainPoint_t>* places : {&m_vPassengers, &m_vCargos}) {
        for (PosTrainPoint_t& p : *places) {
            if (p.occupant != nullptr) {
                // Retained first, because a figure's update may load or unload goods and so change
                // the places being walked. Each one is released after the loop, including those
                // skipped.
                p.occupant->retain();
                figures.push_back(p.occupant);
            }
        }
    }
    engine::CalleeGuard keep(this);
    for (SceneStationGoods* figure : figures) {
        // Passes over a figure that an earlier update took off the train, or that has its parent
        // elsewhere.
        if (figure->getParent() == m_pGoodsNode) figure->MyUpdate(dt);
    }
    for (SceneStationGoods* figure : figures) figure->release();
}

// ---- touches ---------------------------------------------------------------------------------

engine::Node* SceneTrain::ChildForTouch(const engine::Vec2& p) const {
    if (m_pGoodsNode == nullptr) return nullptr;
    const auto& children = m_pGoodsNode->getChildren();
    // Walks backwards, so of two overlapping children the one added last wins.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        engine::Node* child = *it;
        if (child->getZOrder() != kGoodsZ || !child->isVisible()) continue;
        const engine::Vec2 at = child->convertToWorldSpace(engine::Vec2()) ;
        if (child == m_pDriver) {
            // The driver is hit by its whole picture, worked out from its anchor, and not at all
            // when that point is off the screen. A size of 51 by 100 at (400, 300) with the anchor
            // (0.5, 0.27) covers x 374.5 to 425.5 and y 273 to 373.
            const engine::Vec2 origin = m_pDriver->getParent()->convertToWorldSpace(m_pDriver->getPosition());
            if (origin.x < 0.f || origin.y < 0.f || origin.x > SCR_W || origin.y > SCR_H) continue;
            const engine::Size s = m_pDriver->getContentSize();
            const engine::Vec2 a = m_pDriver->getAnchorPoint();
            if (engine::Rect(origin.x - s.width * a.x, origin.y - s.height * a.y, s.width, s.height).containsPoint(p))
                return child;
        } else if (auto* figure = dynamic_cast<SceneStationGoods*>(child)) {
            if (!figure->IsInView()) continue;
            engine::Rect r = figure->GetClickRect();
            // The click rect is relative to the figure, so it is moved to the figure's place on
            // the screen before the test.
            r.origin = r.origin + at;
            if (r.containsPoint(p)) return child;
        }
    }
    return nullptr;
}

bool SceneTrain::touchBegan(engine::Touch* touch) {
    if (m_pAction != ACT_STOP || !m_bCanTouch || m_bIcon) return false;
    const engine::Vec2 p = touch->getLocation();
    if (g_pMain != nullptr && g_pMain->IsMasked(this, &p)) return false;
    // On a 960 by 640 screen this leaves x from 80 to 805 and y from 204 to 393 for the train.
    if (!engine::Rect(80.f, 204.f, SCR_W - 235.f, SCR_H - 451.f).containsPoint(p)) return false;
    if (!isVisibleInTree()) return false;
    m_bDragging = false;
    if (m_fScrollRange > 0.f && m_pPicture != nullptr) {
        m_bDragging = true;
        m_fDragMin = -m_fScrollRange;
        m_fDragMax = 0.f;
        m_fDragStartX = m_pPicture->getPositionX();
    }
    // May be null. The touch is still claimed, so that empty ground can be used to drag the
    // picture.
    m_pTouched = ChildForTouch(p);
    if (auto* figure = dynamic_cast<SceneStationGoods*>(m_pTouched)) figure->OnMouseDownThis();
    return true;
}

void SceneTrain::touchMoved(engine::Touch* touch) {
    const engine::Vec2 p = touch->getLocation();
    // Looked up before the picture moves, so it matches what was under the finger when the event
    // came.
    engine::Node* under = ChildForTouch(p);
    if (m_bDragging && m_pPicture != nullptr) {
        const float x = m_pPicture->getPositionX() + touch->getDelta().x;
        if (x >= m_fDragMin && x <= m_fDragMax) {
            m_pPicture->setPositionX(x);
            for (engine::Node* child : m_pGoodsNode->getChildren()) {
                // Scrolling carries figures across the screen edge, so their visibility has to be
                // tested again after a step.
                if (auto* figure = dynamic_cast<SceneStationGoods*>(child)) figure->TestInViewVisible();
            }
        }
        if (std::fabs(m_pPicture->getPositionX() - m_fDragStartX) > 10.f) {
            if (auto* figure = dynamic_cast<SceneStationGoods*>(m_pTouched)) figure->OnRollOutGoods();
        }
    }
    if (under != nullptr && under != m_pTouched) {
        if (auto* figure = dynamic_cast<SceneStationGoods*>(m_pTouched)) figure->OnRollOutGoods();
        m_pTouched = under;
    }
}

void SceneTrain::touchEnded(engine::Touch* /*touch*/) {
    engine::Node* touched = m_pTouched;
    // Cleared before the click, which may take the touched child off the train; the guards cover
    // this train and the child while the handlers run.
    m_pTouched = nullptr;
    m_bDragging = false;
    if (touched == nullptr) return;
    engine::CalleeGuard keep(this);
    engine::CalleeGuard keepChild(touched);
    if (touched == m_pDriver) {
        OnClickCaptain(this);
    } else if (auto* figure = dynamic_cast<SceneStationGoods*>(touched)) {
        figure->OnRollOutGoods();
        if (figure->isVisible()) figure->OnClickThis();
    }
}

void SceneTrain::touchCancelled(engine::Touch* /*touch*/) {
    if (auto* figure = dynamic_cast<SceneStationGoods*>(m_pTouched)) figure->OnRollOutGoods();
    m_pTouched = nullptr;
    m_bDragging = false;
}

// ---- icon, opacity and name plate ------------------------------------------------------------

void SceneTrain::SetIconSize(const engine::Size& box) {
    if (m_pBody == nullptr) return;
    engine::Size s = m_pBody->getContentSize();
    // These types are measured 30 higher. If the body does not fit the box at kIconScale, the
    // tighter side decides: a measured size of 400 by 130 in a box of 200 by 26 gives min(0.5,
    // 0.2) = 0.2.
    if (m_iType == 100 || m_iType == 101) s.height += 30.f;
    float scale = kIconScale;
    if (s.width > 0.f && s.height > 0.f && (s.width * kIconScale > box.width || s.height * kIconScale > box.height)) {
        scale = std::min(box.width / s.width, box.height / s.height);
    }
    setScale(scale);
}

// Affects the body and the driver only; the carriages, seats and goods keep their opacity.
void SceneTrain::MySetOpacity(unsigned char opacity) {
    if (m_pBody != nullptr) m_pBody->setOpacity(opacity);
    if (m_pDriver != nullptr) m_pDriver->setOpacity(opacity);
}

void SceneTrain::OnPhileOk(engine::Node* /*node*/, void* data) {
    auto* info = static_cast<PHIData*>(data);
    // The answer may come with no data, and then the avatar and the placeholder name stay as they
    // are.
    if (info != nullptr && m_pAvatar != nullptr) m_pAvatar->DoLoad(m_iNamePlayerId, *info->GetMui());
}

void SceneTrain::ShowTrainName() {
    // INT_MIN stands for no name plate. The call also does nothing before the picture exists, and
    // EnsureBuilt repeats it once it does. The two null tests below keep later calls from making a
    // second plate.
    if (m_pBody == nullptr || m_iNamePlayerId == INT_MIN || m_pPicture == nullptr) return;
    const engine::Vec2 at = m_pBody->getPosition();
    int shownId = m_iNamePlayerId;
    if (m_pNameLabel == nullptr) {
        m_pNameLabel = MyLabelTTF::createL("……", FN_HEITI, 18, engine::Size(146, 18), 0, 1);
        m_pNameLabel->SetStoke(engine::Color3B(0, 0, 0), 2, 168);
        m_pNameLabel->setPosition(at.x + 187.f, at.y + 51.f);
        m_pPicture->addChild(m_pNameLabel, 100);
        m_pAvatar = AvatarLoader::create();
        m_pAvatar->setPosition(at.x + 30.f, at.y + 30.f);
        m_pAvatar->Scale2(60.f, 60.f);
        // The label starts with a placeholder and is handed to the avatar loader as its name
        // label.
        m_pAvatar->SetAliasLabel(m_pNameLabel);
        m_pPicture->addChild(m_pAvatar, 100);
        if (m_iNamePlayerId == RobotID) {
            const int n = Func::RandRange(100, 1000);
            const int own = g_pGamePlayer != nullptr && g_pGamePlayer->GetPlayerInfo() != nullptr
                                ? g_pGamePlayer->GetPlayerInfo()->GetPlayerID()
                                : 0;
            m_pAvatar->LoadRobotLadderHead(n, own);
            // The robot is shown under a made-up number: n = 250 gives 9753. Both labels are
            // normally made in the same call, so this number reaches the info label below.
            shownId = 10003 - n;
        } else if (g_pPHIManager != nullptr) {
            // The profile arrives through OnPhileOk, and the destructor withdraws the request.
            g_pPHIManager->OptPhile(m_iNamePlayerId, this, &SceneTrain::OnPhileOk);
        }
    }
    if (m_pInfoLabel == nullptr) {
        char text[64];
        snprintf(text, sizeof(text), "昵称：\n编号：%d", shownId);
        m_pInfoLabel = MyLabelTTF::create(text, FN_HEITI, 18, engine::Size(200, 36));
        m_pInfoLabel->SetStoke(engine::Color3B(0, 0, 0), 2, 168);
        m_pInfoLabel->setPosition(at.x + 160.f, at.y + 42.f);
        m_pPicture->addChild(m_pInfoLabel, 100);
    }
}
