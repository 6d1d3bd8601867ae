/*
 * Keeps a picture of the chosen train over the moving landscape and lets another train cross from
 * time to time. ShowTrain selects the train and its record in m_vInfo; update runs the clock and,
 * when that record falls due, requests a page of alliance members or picks a robot.
 * ShowOtherPlayerTrain then writes type, owner and direction into the current record, and a
 * nonzero trainType tells update to draw the crossing.
 */
#include "scene/RunScene.h"

#include <algorithm>

#include "base/Log.h"
#include "data/AllianceMgr.h"
#include "data/GamePlayer.h"
#include "data/TrainData.h"
#include "scene/NotificationCenter.h"
#include "scene/RunSceneBg.h"
#include "scene/SceneNames.h"
#include "scene/SceneTrain.h"
#include "static/StaticMgr.h"
#include "ui/TitleInfoPanel.h"
#include "util/Func.h"
#include "util/ScreenGlobals.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

const float kPassSpeed = 70.f;
const float kPassLeft = -700.f;
const float kPassRight = 1700.f;

}  // namespace

RunScene* RunScene::create() {
    auto* view = new RunScene();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

RunScene::~RunScene() { engine::NotificationCenter::shared().removeAllObservers(this); }

bool RunScene::init() {
    if (!engine::Layer::init()) return false;
    setName("RunScene");
    return true;
}

void RunScene::onEnter() {
    engine::Layer::onEnter();
    Build();
}

void RunScene::Build() {
    // ShowTrain and RefreshShowTrain need m_pBg even before onEnter has run, so they call this
    // too; only the first call does the work.
    if (m_bBuilt) return;
    m_bBuilt = true;
    m_pBg = RunSceneBg::create();
    addChild(m_pBg);
    addChild(engine::Node::create(), 20);
    scheduleUpdate();
}

OtherPlayerTrainInfo_t* RunScene::CurInfo() {
    // Looked up by index on each call, because the push_back in ShowTrain may move the elements.
    // Null before the first ShowTrain.
    return m_iCurInfo >= 0 && m_iCurInfo < static_cast<int>(m_vInfo.size()) ? &m_vInfo[static_cast<size_t>(m_iCurInfo)]
                                                                           : nullptr;
}

const OtherPlayerTrainInfo_t* RunScene::GetCurInfo() const {
    return m_iCurInfo >= 0 && m_iCurInfo < static_cast<int>(m_vInfo.size()) ? &m_vInfo[static_cast<size_t>(m_iCurInfo)]
                                                                           : nullptr;
}

void RunScene::DropPassing() {
    if (m_pPassing != nullptr) {
        m_pPassing->removeFromParent();
        m_pPassing = nullptr;
    }
}

// ---- the running train -----------------------------------------------------------------------

void RunScene::ShowTrain(TrainData* train) {
    if (train == nullptr) return;
    Build();
    m_train.Set(train->GetInBagID());
    // Speeds from 100 up all scroll at factor 1; below that the factor falls gently: speed 30
    // gives -70 / 350 + 1 = 0.8.
    m_fSpeed = std::min(static_cast<float>(train->GetTrainSpeed()), 100.f);
    m_pBg->SetSpeed((m_fSpeed - 100.f) / 350.f + 1.f);
    RefreshShowTrain(train);
    const int bagId = train->GetInBagID();
    auto it = std::find_if(m_vInfo.begin(), m_vInfo.end(),
                           [bagId](const OtherPlayerTrainInfo_t& info) { return info.bagId == bagId; });
    if (it == m_vInfo.end()) {
        OtherPlayerTrainInfo_t info;
        // A train shown for the first time waits a full interval: shown at clock 10, its first
        // crossing is due at 310.
        info.nextTime = m_fClock + FriendTrainPassInterval / 1000.f;
        info.startTime = m_fClock;
        info.bagId = bagId;
        m_vInfo.push_back(info);
        it = m_vInfo.end() - 1;
    }
    m_iCurInfo = static_cast<int>(it - m_vInfo.begin());
    // This picture belongs to the previous train's record; update makes a new one if the current
    // record has a crossing under way.
    DropPassing();
}

void RunScene::RefreshShowTrain(TrainData* train) {
    Build();
    if (m_pTrainPicture != nullptr) {
        m_pTrainPicture->removeFromParent();
        m_pTrainPicture = nullptr;
    }
    if (train == nullptr) return;
    StaticTrainBean* row = train->GetStb();
    m_pTrainPicture = SceneTrain::create(row != nullptr ? row->TrainTypeID : 0, ACT_RUN, 0);
    if (m_pTrainPicture != nullptr) {
        m_pTrainPicture->setPosition(SCR_W2 + 20.f, 175.f);
        m_pBg->GetTrainShowLayer()->addChild(m_pTrainPicture);
        m_pTrainPicture->SetCurTD(train);
    }
    if (g_pTitleInfoPanel != nullptr) g_pTitleInfoPanel->EnabledTrainInfoBtn(true);
}

void RunScene::OnTrainGoodsChanged(TrainData* train) {
    if (train != nullptr && m_pTrainPicture != nullptr && m_train.GetId() == train->GetInBagID()) {
        m_pTrainPicture->SetCurTD(train);
    }
}

void RunScene::loadCaptain() {
    if (m_pTrainPicture != nullptr) m_pTrainPicture->loadCaptain();
}

// ---- passing trains --------------------------------------------------------------------------

void RunScene::update(float dt) {
    // The clock runs on while the view is hidden, so a crossing may fall due or end meanwhile.
    // Only the pictures go; the records stay, and the running train's picture returns with the
    // next RefreshShowTrain.
    m_fClock += dt;
    if (!isVisible()) {
        DropPassing();
        if (m_pTrainPicture != nullptr) {
            m_pTrainPicture->removeFromParent();
            m_pTrainPicture = nullptr;
        }
        return;
    }
    OtherPlayerTrainInfo_t* info = CurInfo();
    if (info == nullptr) return;
    if (info->nextTime > 0.f && m_fClock >= info->nextTime) {
        // Set before the request, so a slow answer does not cause a new request on every frame.
        // startTime counts from here too: an answer 2 s later puts a rightward train at 2.01 * 70
        // - 700 = -559.3 at once.
        info->nextTime = m_fClock + FriendTrainPassInterval / 1000.f;
        info->startTime = m_fClock;
        AllianceMgr* alliance = g_pGamePlayer != nullptr ? g_pGamePlayer->GetAllianceMgr() : nullptr;
        CGAlliedInfoNotice* ain = alliance != nullptr ? alliance->GetAin() : nullptr;
        const int members = ain != nullptr ? static_cast<unsigned short>(ain->GetCurMember()) : 0;
        if (ain != nullptr && members > 0) {
            // Pages hold six members, rounded up: 13 members give (13 + 5) / 6 = 3, so one of
            // pages 1 to 3.
            g_pGamePlayer->ReqAlliiedMemberList(Func::RandRange(1, (members + 5) / 6), true);
        } else {
            // No alliance, or one that counts no member: a robot passes.
            ShowOtherPlayerTrain(RobotID);
            info = CurInfo();
        }
    }
    if (info == nullptr || info->trainType == 0) return;
    if (m_pPassing == nullptr || m_pPassing->GetTypeId() != info->trainType ||
        m_pPassing->GetTrainNamePlayerId() != info->playerId) {
        DropPassing();
        m_pPassing = SceneTrain::create(info->trainType, ACT_RUN, 0);
        if (m_pPassing == nullptr) return;
        m_pPassing->SetTrainNamePlayerId(info->playerId);
        m_pPassing->setPositionY(175.f);
        (info->direction > 0.f ? m_pBg->GetLowLevelTrainLayer() : m_pBg->GetHightLevelTrainLayer())->addChild(m_pPassing);
    }
    // The position follows from elapsed time, so the frame rate does not shift it. The extra 0.01
    // s starts the train 0.7 points inside its edge.
    const float t = (m_fClock - info->startTime + 0.01f) * kPassSpeed;
    const float x = info->direction > 0.f ? t + kPassLeft : kPassRight - t;
    m_pPassing->setPositionX(x);
    if (x > kPassRight || x < kPassLeft) {
        info->trainType = 0;
        DropPassing();
    }
}

void RunScene::OnAlliedMemberListRes(CGAlliedMemberListRes* res) {
    const int n = res != nullptr && res->GetPMemberList() != nullptr ? res->GetMemberListLen() : 0;
    const int self = g_pGamePlayer != nullptr && g_pGamePlayer->GetPlayerInfo() != nullptr
                         ? g_pGamePlayer->GetPlayerInfo()->GetPlayerID()
                         : 0;
    if (n > 0) {
        // Walks the page once from a random place, wrapping round: n = 4 and start = 2 visit 2, 3,
        // 0, 1. Null entries and the player are passed over; a robot entry, or a page without a
        // usable member, ends in a robot.
        const int start = Func::RandRange(0, n - 1);
        for (int k = 0; k < n; ++k) {
            CGAlliedMemberListElement* member = res->GetPMemberList()[(start + k) % n];
            if (member == nullptr || member->GetPlayerID() == self) continue;
            if (member->GetPlayerID() == RobotID) break;
            if (g_pGamePlayer != nullptr) g_pGamePlayer->ReqPlayerTrainList(member->GetPlayerID(), true);
            return;
        }
    }
    ShowOtherPlayerTrain(RobotID);
}

void RunScene::ShowOtherPlayerTrain(int playerId) {
    StaticTrainBean* chosen = nullptr;
    if (playerId == RobotID) {
        const KeyVector<StaticTrainBean>* table = StaticMgr::GetTrainVec();
        const int rows = table != nullptr ? static_cast<int>(table->GetVec().size()) : 0;
        // An empty table lets no robot pass.
        if (rows > 0) chosen = table->GetVec()[static_cast<size_t>(Func::RandRange(0, rows - 1))];
    } else if (g_pGamePlayer != nullptr) {
        const GamePlayer::PlayerGarage_t* garage = g_pGamePlayer->GetPlayerData(playerId);
        if (garage != nullptr) {
            int best = -1;
            bool gemOnly = false;
            for (const auto& e : garage->trains) {
                if (e == nullptr) continue;
                StaticTrainBean* row = StaticMgr::GetTrain(static_cast<unsigned short>(e->GetTrainTypeID()));
                if (row == nullptr) continue;
                // Trains with a gem price take precedence: the first one resets best to -1, so its
                // draw beats whatever came before, and from then on the others are skipped. Among
                // equals the highest draw wins, and a tie keeps the earlier train.
                const bool gem = row->GemPrice >= 1;
                if (gemOnly && !gem) continue;
                if (gem && !gemOnly) {
                    gemOnly = true;
                    best = -1;
                }
                const int draw = Func::RandRange(0, 10000);
                if (draw > best) {
                    best = draw;
                    chosen = row;
                }
            }
        }
    }
    if (chosen == nullptr) return;
    OtherPlayerTrainInfo_t* info = CurInfo();
    TrainData* running = m_train.Get();
    // The record must belong to the train m_train still resolves to, since the direction compares
    // the two speeds.
    if (info == nullptr || running == nullptr || info->bagId != running->GetInBagID()) return;
    info->trainType = chosen->TrainTypeID;
    info->playerId = playerId;
    // A slower train crosses left to right behind the own one; an equally fast or faster one
    // crosses right to left in front.
    info->direction = running->GetTrainSpeed() > static_cast<double>(chosen->Speed) ? 1.f : -1.f;
}
