#include "ui/TitleInfoPanel.h"

#include "data/GamePlayer.h"
#include "data/NewbieGuideMgr.h"
#include "data/StationData.h"
#include "data/TrainData.h"
#include "ui/TitleInfoEventPanel.h"
#include "ui/shop/MainQuestLabel.h"
#include "util/ScreenGlobals.h"

TitleInfoPanel* g_pTitleInfoPanel = nullptr;

namespace {

long long IdOf(TrainData* train) { return train != nullptr ? train->GetInBagID() : -1; }

NewbieGuideMgr* Hints() { return g_pGamePlayer != nullptr ? g_pGamePlayer->GetNewbieGuideMgr() : nullptr; }

engine::Node* Placed(engine::Node* parent, float x, float y) {
    engine::Node* node = engine::Node::create();
    node->setPosition(x, y);
    parent->addChild(node, 100);
    return node;
}

// The hints of the running, map and route modes, in their order.
void MovingHints(bool withBuyStation) {
    NewbieGuideMgr* hints = Hints();
    if (hints == nullptr) return;
    hints->CSGWillBuyStation();
    hints->CSGWillBuyTrain();
    hints->CSGWillDepotTrain();
    hints->CSGTargetStation(false);
    hints->CSGLoadGoods();
    hints->CSGOtherStation();
    if (withBuyStation) hints->CSGBuyStation();
}

}  // namespace

TitleInfoPanel::TitleInfoPanel() { g_pTitleInfoPanel = this; }

TitleInfoPanel::~TitleInfoPanel() {
    if (g_pTitleInfoPanel == this) g_pTitleInfoPanel = nullptr;
}

bool TitleInfoPanel::init() {
    if (!LeastPanel<engine::Layer>::init()) return false;
    m_pEventPanel = TitleInfoEventPanel::create();
    if (m_pEventPanel != nullptr) addChild(m_pEventPanel, 10);
    m_pDepartBtn = Placed(this, SCR_W - 57, 57);
    m_pTrainListBtn = Placed(this, 798, 38);
    m_pMapBtn = Placed(this, 646, 38);
    m_pGuideNode = engine::Node::create();
    addChild(m_pGuideNode, 200);
    m_pQuestLabel = MainQuestLabel::create();
    m_pQuestLabel->setPosition(0, SCR_H - 215);
    addChild(m_pQuestLabel, 80);
    return true;
}

void TitleInfoPanel::OnShowStationPanel() {
    Mode(CUR_PANEL_STATION, "OnShowStationPanel");
    if (NewbieGuideMgr* hints = Hints()) {
        hints->CSGWillBuyStation();
        hints->CSGWillBuyTrain();
        hints->CSGTargetStation(false);
        hints->CSGLoadGoods();
        hints->CSGOtherStation();
        hints->CSGWillDepotTrain();
    }
}

void TitleInfoPanel::OnShowRunPanel() {
    Mode(CUR_PANEL_RUN, "OnShowRunPanel");
    MovingHints(false);
}

void TitleInfoPanel::OnShowMapPanel() {
    Mode(CUR_PANEL_MAP, "OnShowMapPanel");
    MovingHints(true);
}

void TitleInfoPanel::OnShowMapPanelWp() {
    Mode(CUR_PANEL_MAP_WP, "OnShowMapPanelWp");
    MovingHints(true);
}

void TitleInfoPanel::ShowCurTrain(TrainData* train) { Called("ShowCurTrain", IdOf(train)); }

void TitleInfoPanel::ShowRunInfo(TrainData* train) { Called("ShowRunInfo", IdOf(train)); }

void TitleInfoPanel::ShowStationInfo(TrainData* train, int stationId) {
    Called("ShowStationInfo", IdOf(train), static_cast<long long>(stationId));
}

void TitleInfoPanel::ShowCurStation(StationData* station, int64_t now) {
    Called("ShowCurStation", static_cast<long long>(station != nullptr ? station->GetStationID() : -1),
           static_cast<long long>(now));
}

void TitleInfoPanel::EnableDeportTrainBtn(bool enabled) {
    Called("EnableDeportTrainBtn", enabled ? 1LL : 0LL);
    m_bDeportEnabled = enabled;
    if (NewbieGuideMgr* hints = Hints()) hints->CSGTargetStation(enabled);
}

void TitleInfoPanel::isFinishMission(bool finished) {
    Called("isFinishMission", finished ? 1LL : 0LL);
    if (m_pQuestLabel != nullptr) m_pQuestLabel->setVisible(!finished);
}
