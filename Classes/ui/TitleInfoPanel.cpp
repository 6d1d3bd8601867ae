#include "ui/TitleInfoPanel.h"

#include "data/StationData.h"
#include "data/TrainData.h"
#include "ui/TitleInfoEventPanel.h"

TitleInfoPanel* g_pTitleInfoPanel = nullptr;

namespace {

long long IdOf(TrainData* train) { return train != nullptr ? train->GetInBagID() : -1; }

}  // namespace

TitleInfoPanel::TitleInfoPanel() { g_pTitleInfoPanel = this; }

TitleInfoPanel::~TitleInfoPanel() {
    if (g_pTitleInfoPanel == this) g_pTitleInfoPanel = nullptr;
}

bool TitleInfoPanel::init() {
    if (!LeastPanel<engine::Layer>::init()) return false;
    m_pEventPanel = TitleInfoEventPanel::create();
    if (m_pEventPanel != nullptr) addChild(m_pEventPanel, 10);
    return true;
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
