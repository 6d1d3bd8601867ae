/*
 * Draws one batch as a figure and turns touches on it into loading or unloading through the
 * player. SetData reads the batch and its goods row, picks an action through SetAct, then places
 * the labels around the resulting sprite box. From then on MyUpdate, run on the figure's own
 * clock, plays the ticket, the strolls, the walk frames and the press-and-hold. The current action
 * in m_pAct is the state these parts share: strolls start from standing, and flights switch it to
 * walking and back. A batch change shows after SetData or RefreshData has run again.
 */
#include "scene/SceneStationGoods.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "actions/RepeatForever.h"
#include "app/Main.h"
#include "base/CalleeGuard.h"
#include "base/Log.h"
#include "data/GamePlayer.h"
#include "data/GoodsData.h"
#include "data/PlayerScreens.h"
#include "data/TrainData.h"
#include "data/TrainGuide.h"
#include "scene/SceneNames.h"
#include "scene/SceneStation.h"
#include "scene/SceneStationBoard.h"
#include "sprites/Animate.h"
#include "sprites/Animation.h"
#include "sprites/AnimationCache.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteFrameCache.h"
#include "static/StaticMgr.h"
#include "text/LabelBMFont.h"
#include "util/Func.h"
#include "util/FuncDefine.h"
#include "util/PosMgr.h"
#include "util/SoundFactory.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

const char* const kFontGold = "fonts/goodsGold.fnt";
const char* const kFontToken = "fonts/goodsToken.fnt";
const char* const kFontAlliance = "fonts/goodsAllianceNum.fnt";
const char* const kFontGray = "fonts/goodsNumGray.fnt";
const char* const kFontName = "fonts/goodsName.fnt";
const char* const kFontStation = "fonts/mapStationName.fnt";
const float kWalkFrameTime = 0.3f;
const float kWalkSpeed = 10.f;

engine::Animation* FindAnimation(const std::string& name) {
    return engine::AnimationCache::shared().animationByName(name);
}

bool StationViewShown() {
    SceneStation* view = screens::StationView();
    return view != nullptr && view->isVisible();
}

void HudText(const char* text) {
    if (g_pMain != nullptr) g_pMain->ShowHudTxt(text);
}

void Guide(int op) {
    if (g_pGamePlayer != nullptr && g_pGamePlayer->GetGuide() != nullptr) g_pGamePlayer->GetGuide()->TryDoGuide(op);
}

}  // namespace

SceneStationGoods* SceneStationGoods::create() {
    auto* goods = new SceneStationGoods();
    if (!goods->init()) {
        delete goods;
        return nullptr;
    }
    goods->autorelease();
    return goods;
}

// The two animations are the references this class retains itself. The sprites and labels are
// children of the node and are released with it.
SceneStationGoods::~SceneStationGoods() {
    if (m_pAni != nullptr) m_pAni->release();
    if (m_pTicketAni != nullptr) m_pTicketAni->release();
}

bool SceneStationGoods::init() {
    if (!SpFlyXObj::init()) return false;
    SetClassName(CLASS_NAME_SSG);
    return true;
}

void SceneStationGoods::onEnter() {
    SpFlyXObj::onEnter();
    EnsureTicket();
}

// Called from both onEnter and SetData, since either may come first; the early return makes
// repeats harmless. Without the animation an empty sprite is made, so later code can use m_pTicket
// without a null test.
void SceneStationGoods::EnsureTicket() {
    if (m_pTicket != nullptr) return;
    static const std::string kTicket = "ticket_same_city";
    m_pTicketAni = FindAnimation(kTicket);
    if (m_pTicketAni != nullptr) m_pTicketAni->retain();
    engine::SpriteFrame* first = m_pTicketAni != nullptr ? m_pTicketAni->getSpriteFrameAt(0) : nullptr;
    m_pTicket = first != nullptr ? engine::Sprite::createWithSpriteFrame(first) : engine::Sprite::create();
    m_pTicket->setVisible(false);
    addChild(m_pTicket, 100);
}

// ---- actions ---------------------------------------------------------------------------------

void SceneStationGoods::SetAct(const char* action) {
    if (action == nullptr) return;
    engine::SpriteFrame* frame = nullptr;
    std::string missing;
    engine::Animation* ani = nullptr;
    // The names are put together without printf: a row of 800 figures
    // asks for them 800 times.
    std::string name;
    if (!m_bCargo) {
        m_pAct = action;
        name.append("p_").append(std::to_string(m_iGoodsType)).append("_").append(action);
        ani = FindAnimation(name);
        // A passenger type without its own animation borrows that of type 10. If that fails too,
        // the name of its first picture, ending in "0001.png", is kept for the by-name lookup
        // below.
        if (ani == nullptr) {
            name.assign("p_10_").append(action);
            ani = FindAnimation(name);
        }
        if (ani != nullptr) frame = ani->getSpriteFrameAt(0);
        if (frame == nullptr) missing = name + "0001.png";
        m_iWalkFrame = 0;
    } else {
        m_pAct = ACT_STAY;
        name.append("c_").append(std::to_string(m_iGoodsType)).append("_stay.png");
        frame = engine::SpriteFrameCache::shared().spriteFrameByName(name);
        if (frame == nullptr) {
            frame = engine::SpriteFrameCache::shared().spriteFrameByName("c_88_stay.png");
            if (frame == nullptr) missing = "c_88_stay.png";
        }
    }
    // The new animation is retained before the old one is released, because both can be the same
    // object and releasing first could destroy it.
    if (ani != nullptr) ani->retain();
    if (m_pAni != nullptr) m_pAni->release();
    m_pAni = ani;

    if (m_pMc == nullptr) {
        m_pMc = frame != nullptr ? engine::Sprite::createWithSpriteFrame(frame)
                                 : engine::Sprite::createWithSpriteFrameName(missing);
        addChild(m_pMc, 10);
        // Applies a direction that was set before the sprite existed; later changes go through
        // SetMcRotationY.
        m_pMc->setFlipX(m_fDirection >= 90.f);
    } else {
        m_pMc->stopAllActions();
        if (frame != nullptr) {
            m_pMc->setDisplayFrame(frame);
        } else if (!m_pMc->setDisplayFrameName(missing)) {
            // The placeholder of the missing picture stays.
        }
    }

    engine::Vec2 offset;
    if (m_pOffsets != nullptr) {
        if (m_pAct == ACT_STAND) offset = m_pOffsets->stand;
        else if (m_pAct == ACT_WAIT) offset = m_pOffsets->wait;
        else if (m_pAct == ACT_WALK) offset = m_pOffsets->walk;
        else if (m_pAct == ACT_STAY) offset = m_pOffsets->stay;
        else if (m_pAct == ACT_JUMP) offset = m_pOffsets->jump;
    }
    const engine::Size size = m_pMc->getContentSize();
    const float w = size.width > 0.f ? size.width : 1.f;
    const float h = size.height > 0.f ? size.height : 1.f;
    if (m_pAct == ACT_JUMP) offset.y = -h;
    // The offsets count from the picture's upper right corner, so a zero offset gives anchor (1,
    // 1). For a 40 by 60 picture, offset (-20, -60) gives (0.5, 0): centred, with its lower edge
    // on the figure's origin. A jump forces y to -h for the same footing whatever the frame's
    // height. Sizes of zero were raised to 1 above to avoid dividing by zero.
    m_pMc->setAnchorPoint(engine::Vec2((w + offset.x) / w, (h + offset.y) / h));

    // Standing, waiting and jumping loop by themselves. Walking is left out because MyUpdate steps
    // its frames through ShowWalkFrame, and a running animation would compete with it.
    if (m_pAni != nullptr && (m_pAct == ACT_STAND || m_pAct == ACT_WAIT || m_pAct == ACT_JUMP)) {
        if (engine::Animate* animate = engine::Animate::create(m_pAni)) {
            m_pMc->runAction(engine::RepeatForever::create(animate));
        }
    }
}

// The index wraps around, so callers can keep adding 1: with 4 frames, index 4 shows frame 0
// again.
void SceneStationGoods::ShowWalkFrame(int index) {
    if (m_pMc == nullptr || m_pAni == nullptr || m_pAni->getFrameCount() == 0) return;
    m_iWalkFrame = index % static_cast<int>(m_pAni->getFrameCount());
    if (engine::SpriteFrame* frame = m_pAni->getSpriteFrameAt(static_cast<size_t>(m_iWalkFrame))) {
        m_pMc->setDisplayFrame(frame);
    }
}

void SceneStationGoods::SetMcRotationY(float degrees) {
    m_fDirection = degrees;
    if (m_pMc != nullptr) m_pMc->setFlipX(degrees >= 90.f);
}

// The box follows from the anchor: a 40 by 60 picture anchored at (0.5, 0) covers x from -20 to 20
// and y from 0 to 60. It is empty until SetAct has made the sprite.
engine::Rect SceneStationGoods::GetClickRect() const {
    if (m_pMc == nullptr) return engine::Rect();
    const engine::Size size = m_pMc->getContentSize();
    const engine::Vec2 a = m_pMc->getAnchorPoint();
    return engine::Rect(-size.width * a.x, -size.height * a.y, size.width, size.height);
}

// ---- binding ---------------------------------------------------------------------------------

void SceneStationGoods::SetData(GoodsData* batch) {
    m_pGd = batch;
    StaticGoodsBean* row = batch != nullptr ? batch->GetSgb() : nullptr;
    if (batch == nullptr || row == nullptr) {
        engine::log("SceneStationGoods : a batch without a goods row is not drawn");
        return;
    }
    m_iGoodsType = row->GoodsID;
    m_bCargo = row->SubType != GOODS_SUB_TYPE_PASSENGERS;
    // Named after where it goes and whether it is aboard, as the host's
    // driver finds the figures.
    StaticStationBean* end = StaticMgr::GetStation(batch->GetEndStationID());
    {
        std::string name;
        name.reserve(48);
        name.append("goods to ");
        if (end != nullptr) name.append(end->Name);
        else name.append(std::to_string(batch->GetEndStationID()));
        if (batch->GetLoaded()) name.append(" (aboard)");
        setName(std::move(name));
    }
    TrainData* train = batch->GetCurTrainData();
    // The captain's same-city figure of the train carrying the batch, or 1 when it is on no train.
    // It feeds the bonus line below.
    const int m = train != nullptr ? Func::getCapMutByTrainID(train->GetInBagID(), CaptainSkillIndex_SameCity) : 1;
    m_pOffsets = PosMgr::SharedPosMgr()->GetGoodsPos(row->GoodsID);

    // Value, unit, bonus line and font.
    int value = 0;
    const char* unit = "";
    const char* font = nullptr;
    bool bonusLine = false;
    engine::Color3B tint;
    bool tinted = false;
    // Chooses what the value line shows: tokens for the green result type, gold for award rows of
    // use type 2 or 3 and for the remaining result types. Other award rows keep a null font, which
    // means no value line at all.
    if (row->ResultType == GOODS_RESULT_TYPE_GREEN) {
        value = batch->GetToken();
        unit = "点卷";
        font = kFontToken;
    } else if (row->ResultType == GOODS_RESULT_TYPE_AWARD && (row->UseType == 2 || row->UseType == 3)) {
        value = batch->GetGold();
        unit = "金";
        font = kFontGold;
        bonusLine = true;
        tint = row->UseType == 2 ? engine::Color3B(255, 0, 255) : engine::Color3B(255, 0, 0);
        tinted = true;
    } else if (row->ResultType == GOODS_RESULT_TYPE_AWARD) {
        font = nullptr;
    } else {
        value = batch->GetGold();
        unit = "金";
        font = kFontGold;
        bonusLine = true;
    }
    if (font != nullptr && row->UseType == GOODS_USE_TYPE_EVENT) font = kFontAlliance;
    const bool loaded = batch->GetLoaded();
    // This test comes last so that grey wins over the gold, token and event fonts for a waiting
    // batch that cannot be loaded. A null font stays null through both overrides.
    if (font != nullptr && !loaded && !batch->GetIsCanLoad()) font = kFontGray;

    // Action and label scale.
    if (loaded) {
        // A figure already waiting or jumping keeps its action, so a refresh neither restarts the
        // loop nor cuts short the jump that goes with the ticket. The platform branch spares a
        // walk in the same way.
        if (m_pAct != ACT_WAIT && m_pAct != ACT_JUMP) SetAct(ACT_WAIT);
        m_fLabelScale = 16.f / 22.f;
    } else {
        if (m_pAct != ACT_STAND && m_pAct != ACT_WALK) SetAct(ACT_STAND);
        m_fLabelScale = 1.f;
    }
    if (m_bCargo && m_pAct != ACT_STAY) SetAct(ACT_STAY);

    const engine::Rect box = GetClickRect();
    const float top = box.origin.y + box.size.height;
    if (loaded) {
        // Made the first time the batch is aboard, then hidden and shown again rather than
        // rebuilt. With a box top of 60 it stands at 90, above the name at 68.
        if (m_pDest == nullptr) {
            StaticStationBean* end = StaticMgr::GetStation(batch->GetEndStationID());
            m_pDest = engine::LabelBMFont::create(end != nullptr ? end->Name : std::string(), kFontStation);
            addChild(m_pDest, 80);
        }
        m_pDest->setVisible(true);
        m_pDest->setPosition(0.f, top + 30.f);
    } else if (m_pDest != nullptr) {
        m_pDest->setVisible(false);
    }
    if (m_pName == nullptr) {
        m_pName = engine::LabelBMFont::create(row->Name, kFontName);
        if (tinted) m_pName->setColor(tint);
        // Smaller aboard than on the platform, kept as made.
        m_pName->setScale(m_fLabelScale);
        addChild(m_pName, 80);
    }
    m_pName->setPosition(0.f, top + 8.f);

    if (batch->GetIsTransit() && m_pTransit == nullptr) {
        m_pTransit = engine::Sprite::createWithSpriteFrameName("zhongzhuan.png");
        m_pTransit->setPosition(16.f, 8.f);
        addChild(m_pTransit, 80);
    }

    // Value line and the same-city ticket.
    // Put together without printf: a row of 800 figures makes 800 of them.
    std::string text;
    if (font != nullptr) {
        text.append(std::to_string(value)).append(unit);
        if (batch->GetIsSameCity() && bonusLine) {
            // The same-city bonus is a percentage of the gold, rounded down: 250 gold with m at 5
            // gives 250 * 30 / 100 = 75. The product is formed in long long so that a large gold
            // value does not overflow an int.
            const long long bonus = static_cast<long long>(batch->GetGold()) * (m + 25) / 100;
            text.append("\n+").append(std::to_string(bonus)).append(unit);
        }
    }
    EnsureTicket();
    if (batch->GetIsSameCity()) {
        TrainData* current = g_pGamePlayer != nullptr ? g_pGamePlayer->GetTrainData() : nullptr;
        // The ticket needs a visible station view and a current train whose carriage number is 0.
        // Setting the flag and frame 0 just arms it: MyUpdate plays the rest, and a further
        // SetData under the same conditions starts it over, sound included.
        if (StationViewShown() && current != nullptr && current->GetTrainElement() != nullptr &&
            current->GetTrainElement()->GetCarriageNum() == 0) {
            m_bTicketShown = true;
            m_iTicketFrame = 0;
            if (m_pTicketAni != nullptr) {
                if (engine::SpriteFrame* first = m_pTicketAni->getSpriteFrameAt(0)) m_pTicket->setDisplayFrame(first);
            }
            m_pTicket->setPosition(0.f, top + 30.f);
            m_pTicket->setVisible(true);
            SoundFactory::OnSameCity();
        }
    } else {
        m_bTicketShown = false;
        m_pTicket->setVisible(false);
    }

    if (font == nullptr) {
        if (m_pValue != nullptr) {
            m_pValue->removeFromParent();
            m_pValue = nullptr;
        }
    } else if (m_pValue == nullptr || text != m_sValueText || std::strcmp(m_sValueFont, font) != 0) {
        if (m_pValue != nullptr) m_pValue->removeFromParent();
        m_pValue = engine::LabelBMFont::create(text, font);
        m_pValue->setPosition(0.f, -11.f);
        addChild(m_pValue, 80);
    }
    if (m_pValue != nullptr) m_pValue->setScale(m_fLabelScale);
    m_sValueText = std::move(text);
    m_sValueFont = font != nullptr ? font : "";
}

// ---- per frame -------------------------------------------------------------------------------

void SceneStationGoods::MyUpdate(float dt) {
    m_fClock += dt;
    if (m_bTicketShown) {
        const size_t frames = m_pTicketAni != nullptr ? m_pTicketAni->getFrameCount() : 0;
        // The jump starts with the first update after SetData armed the ticket. One ticket frame
        // passes per update whatever dt is: with 10 frames, nine updates show frames 1 to 9 and
        // the tenth hides the ticket and returns to waiting. With no frames it ends in the first
        // update.
        if (m_iTicketFrame == 0) SetAct(ACT_JUMP);
        ++m_iTicketFrame;
        if (m_iTicketFrame < static_cast<int>(frames)) {
            if (engine::SpriteFrame* f = m_pTicketAni->getSpriteFrameAt(static_cast<size_t>(m_iTicketFrame))) {
                m_pTicket->setDisplayFrame(f);
            }
        } else {
            m_bTicketShown = false;
            m_pTicket->setVisible(false);
            m_iTicketFrame = 0;
            SetAct(ACT_WAIT);
        }
    }
    if (!IsFlying()) {
        if (m_pAct == ACT_STAND) {
            // A negative time means no stroll has been planned yet, so the first one is put off by
            // 5 to 15 seconds instead of starting at once.
            if (m_fNextWander < 0.f) m_fNextWander = m_fClock + Func::RandRangeNF(5.f, 15.f);
            if (m_fClock > m_fNextWander) {
                // The next try is planned before the draw, so a figure that stays put waits
                // another full interval. Of 100 outcomes, 1 to 25 walk left, 26 to 49 walk right
                // and the rest do nothing.
                m_fNextWander = m_fClock + Func::RandRangeNF(5.f, 15.f);
                const int r = Func::RandRange(1, 100);
                if (r <= 49) {
                    m_fHomeX = m_fStartX = getPositionX();
                    SetAct(ACT_WALK);
                    m_fWalkStart = m_fClock;
                    m_fInitDirection = r <= 25 ? 0.f : 180.f;
                    SetMcRotationY(m_fInitDirection);
                    // SetAct starts no animation for walking, so the first step is shown by hand.
                    // The next frame time is counted from the start of the stroll here, whereas
                    // the flight branch below counts it on the figure's clock.
                    ShowWalkFrame(1);
                    m_fNextWalkFrame = kWalkFrameTime;
                }
            }
        } else if (m_pAct == ACT_WALK) {
            const float t = m_fClock - m_fWalkStart;
            setPositionX(m_fDirection >= 90.f ? m_fStartX + kWalkSpeed * t : m_fStartX - kWalkSpeed * t);
            if (t > 1.f && m_fDirection == m_fInitDirection) {
                SetMcRotationY(static_cast<float>((static_cast<int>(m_fDirection) + 180) % 360));
                m_fStartX = getPositionX();
            }
            if (t > 2.f) {
                SetAct(ACT_STAND);
                // Returns to the x where the stroll began, so repeated strolls do not move the
                // figure away from its place in the row.
                setPositionX(m_fHomeX);
            } else if (t > m_fNextWalkFrame) {
                m_fNextWalkFrame = t + kWalkFrameTime;
                ShowWalkFrame(m_iWalkFrame + 1);
            }
        }
    } else if (m_fClock > m_fNextWalkFrame) {
        m_fNextWalkFrame = m_fClock + kWalkFrameTime;
        ShowWalkFrame(m_iWalkFrame + 1);
    }
    if (m_fPressStart >= 0.f) {
        const float t = m_fClock - m_fPressStart;
        if (t >= 1.f) {
            // The press is cleared first so that one hold acts once. The call can refresh the
            // station view, and with it this figure, while this method is still running; hence the
            // guard, and hence its place as the last step of the update.
            m_fPressStart = -1.f;
            setScale(1.f);
            engine::CalleeGuard keep(this);
            OneKeyOperate();
        } else if (t > 0.f) {
            // The figure swells as the hold goes on, to 1.075 after half a second and nearly 1.15
            // just before it fires.
            setScale(1.f + 0.15f * t);
        }
    }
}

// ---- touches ---------------------------------------------------------------------------------

void SceneStationGoods::OnMouseDownThis() {
    if (Func::isCapTrain() || m_pGd == nullptr) return;
    // A waiting batch that cannot be loaded starts no hold, but a tap on it still reaches
    // OnClickThis, which can explain the refusal.
    if (m_pGd->GetLoaded() || m_pGd->GetIsCanLoad()) m_fPressStart = m_fClock;
}

void SceneStationGoods::OnRollOutGoods() {
    m_fPressStart = -1.f;
    setScale(1.f);
}

void SceneStationGoods::OnClickThis() {
    if (Func::isCapTrain() || m_pGd == nullptr || g_pGamePlayer == nullptr) return;
    engine::CalleeGuard keep(this);
    GoodsData* batch = m_pGd;
    TrainData* on = batch->GetCurTrainData();
    // A batch on a running train is left alone, though the guide step at the end is still tried.
    if (on == nullptr || !on->IsRunning()) {
        if (batch->GetLoaded()) {
            g_pGamePlayer->UnloadGoods(batch, true);
        } else if (batch->GetIsCanLoad()) {
            g_pGamePlayer->LoadGoods(batch, true);
        } else {
            SceneStation* view = screens::StationView();
            TrainData* train = view != nullptr ? view->GetCurShowTd() : nullptr;
            if (train != nullptr) {
                const int src = train->GetTrainElement() != nullptr
                                    ? static_cast<unsigned short>(train->GetTrainElement()->GetSrcStationID())
                                    : -1;
                // A batch that begins at the train's source station was refused for lack of room,
                // and the text depends on whether it is a passenger. Otherwise it is a transfer
                // batch, and a message appears just when the train has a captain.
                if (batch->GetBeginStationID() == src) {
                    char text[256];
                    snprintf(text, sizeof(text),
                             batch->IsPassenger() ? "旅客无法上车！%s没有剩余的旅客位！" : "货物无法上车！%s没有剩余的货仓位！",
                             train->GetShowName().c_str());
                    HudText(text);
                } else if (g_pGamePlayer->GetCaptainDataByTrainID(train->GetInBagID()) != nullptr) {
                    HudText("装备司机的火车，无法运输中专客货。");
                }
            } else {
                HudText("旅客无法上车！站内没有机车停靠！");
            }
        }
    }
    Guide(GuideOp_BoardTrain);
}

void SceneStationGoods::OneKeyOperate() {
    if (Func::isCapTrain() || g_pGamePlayer == nullptr) return;
    engine::CalleeGuard keep(this);
    // The board tells the two uses apart: a figure with one loads its destination's batches, and a
    // figure without one unloads the current train.
    if (m_pBoard != nullptr) {
        m_pBoard->LoadAllGoods();
        Guide(GuideOp_BoardTrain);
        return;
    }
    TrainData* train = g_pGamePlayer->GetTrainData();
    if (train == nullptr) return;
    // A copy is walked, because unloading changes the train's own list. As with loading, the first
    // result below 1 stops the loop, and the refreshes run once at the end if anything came off.
    const std::vector<GoodsData*> loaded = train->GetVecLoadGoodsData();
    int done = 0;
    for (GoodsData* batch : loaded) {
        if (g_pGamePlayer->UnloadGoods(batch, false) < 1) break;
        ++done;
    }
    if (done > 0) {
        if (SceneStation* view = screens::StationView()) view->RefreshData();
        g_pGamePlayer->UnloadGoodsRefsh();
    }
}

// ---- flights ---------------------------------------------------------------------------------

void SceneStationGoods::StartFlyX(float x, float seconds) {
    m_fFlyDestX = x;
    m_bFlyDestSet = true;
    if (m_pAct != ACT_WALK) SetAct(ACT_WALK);
    // The facing is taken from the present x before the base class starts the motion: from 200 to
    // 120 it faces left, and an equal x counts as right.
    SetMcRotationY(x < getPositionX() ? 0.f : 180.f);
    SpFlyXObj::StartFlyX(x, seconds);
}

// The base class ends the flight first; standing then lets MyUpdate plan strolls again. Cargo
// keeps its still picture here.
void SceneStationGoods::FlyEndHandler(engine::Node* node) {
    SpFlyXObj::FlyEndHandler(node);
    SetAct(ACT_STAND);
}

void SceneStationGoods::PlaceAtX(float x) {
    SpFlyXObj::PlaceAtX(x);
    m_fFlyDestX = x;
    m_bFlyDestSet = true;
    // A walk (a flight or a stroll) would carry it off its new place.
    if (m_pAct == ACT_WALK) SetAct(ACT_STAND);
}

float SceneStationGoods::GetCurFlyDestX() {
    // The first call fixes the present x as the answer. Later strolls do not alter it; StartFlyX
    // and PlaceAtX do.
    if (!m_bFlyDestSet) {
        m_fFlyDestX = getPositionX();
        m_bFlyDestSet = true;
    }
    return m_fFlyDestX;
}
