/*
 * Shows one train's idle-run data as text rows and two check boxes, read anew from the player's
 * data on each refresh. OnShow stores the train's bag id and calls Fresh, which builds the nodes
 * if needed, then requires the saved routes and the train before it writes anything. The route,
 * the train's power and its captain feed ScreenCalc, whose result fills the two departure lines
 * beside the boxes. Choosing a box sends the recharge setting for the stored id.
 */
#include "ui/train/GjTrainInfoPanel.h"

#include <cstdio>
#include <map>

#include "app/Globals.h"
#include "data/CaptainData.h"
#include "data/PlayerScreens.h"
#include "data/TrainData.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "ui/common/LabelLook.h"
#include "ui/common/ScreenFrame.h"
#include "ui/common/TabGroup.h"
#include "util/Func.h"
#include "util/SafeNum.h"
#include "util/ScreenCalc.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Black text unless a colour is given.
const LabelLook kText = LabelLook().Color(engine::Color3B(0, 0, 0));

// An id without a table row gives an empty name, so callers can format the result without a null
// test.
std::string StationName(int id) {
    StaticStationBean* row = StaticMgr::GetStation(id);
    return row != nullptr ? row->Name : std::string();
}

}  // namespace

bool GjTrainInfoPanel::init() {
    if (!engine::Layer::init()) return false;
    setName("GjTrainInfoPanel");
    return true;
}

void GjTrainInfoPanel::onEnter() {
    engine::Layer::onEnter();
    Build();
}

void GjTrainInfoPanel::Build() {
    if (m_bBuilt) return;
    m_bBuilt = true;
    engine::Node* content = engine::Node::create();
    addChild(content);
    ScreenFrame* frame = ScreenFrame::create("机车信息", engine::Vec2(793.f, 535.f), ScreenFrame::kNine,
                                             engine::Size(640.f, 500.f));
    frame->SetOnClose(this, &GjTrainInfoPanel::OnClickClose);
    content->addChild(frame, -1);
    if (engine::Sprite* pic = ScreenFrame::Picture("pic/gj_train_info.png")) {
        pic->setPosition(480.f, 300.f);
        content->addChild(pic);
    }
    // Each row pairs a caption with the address of the member that will hold its value label. The
    // loop below creates the label and stores it through that address, so a new row needs an entry
    // here and a higher loop limit.
    struct Row {
        const char* caption;
        MyLabelTTF** out;
    } rows[] = {{"路线：", &m_pRoute},          {"挂机剩余：", &m_pIdleLeft}, {"所在车站：", &m_pStation},
                {"机车名称：", &m_pName},       {"司机：", &m_pCaptain},      {"车队：", &m_pGroup},
                {"车厢：", &m_pCarriage}};
    for (int i = 0; i < 7; ++i) {
        // Rows step down by 36: the first is at 450, the seventh at 450 - 216 = 234, above the
        // check boxes at 170 and 120.
        const float y = 450.f - 36.f * i;
        PlaceBoxLabel(content, rows[i].caption, engine::Vec2(300.f, y), engine::Size(120.f, 26.f),
                      kText.Sized(20).Align(2));
        *rows[i].out = PlaceBoxLabel(content, "", engine::Vec2(510.f, y), engine::Size(300.f, 26.f), kText.Sized(20));
    }
    m_pBoxes = TabGroup::createFrames("set_up_fuxuan_frame.png", "set_up_fuxuan.png");
    m_pBoxes->Add(nullptr, engine::Vec2(260.f, 170.f));
    m_pBoxes->Add(nullptr, engine::Vec2(260.f, 120.f));
    // The first box is chosen before the handler is attached, so setting the opening state can't
    // send a recharge request.
    m_pBoxes->Select(0, false);
    m_pBoxes->SetOnSelect(this, &GjTrainInfoPanel::OnRecharge);
    content->addChild(m_pBoxes, 3);
    PlaceBoxLabel(content, "不自动充电", engine::Vec2(350.f, 170.f), engine::Size(120.f, 26.f), kText.Sized(20));
    PlaceBoxLabel(content, "自动充电", engine::Vec2(350.f, 120.f), engine::Size(120.f, 26.f), kText.Sized(20));
    m_pTrips = PlaceBoxLabel(content, "", engine::Vec2(560.f, 170.f), engine::Size(300.f, 26.f), kText.Sized(20));
    m_pTripsRecharge =
        PlaceBoxLabel(content, "", engine::Vec2(560.f, 120.f), engine::Size(300.f, 26.f), kText.Sized(20));
    Func::AdjustPos(content, false);
}

void GjTrainInfoPanel::OnShow(short trainBagId) {
    // The id is read as unsigned, so a short of -25536 becomes 40000. This keeps shown ids at 0 or
    // above and leaves -1 to mean that no train has been shown yet.
    m_iTrainId = static_cast<unsigned short>(trainBagId);
    Fresh();
}

void GjTrainInfoPanel::Fresh() {
    Build();
    GamePlayer* player = g_pGamePlayer;
    if (player == nullptr) return;
    std::map<int, WayPointData>* routes = player->GetMapSaveWp();
    // Without the saved routes this call only requests them; the labels keep their present text
    // until Fresh runs again.
    if (routes == nullptr) {
        player->ReqGetSaveWp();
        return;
    }
    TrainData* train = player->GetTrainDataByID(m_iTrainId);
    CGItemListElementTrain* e = train != nullptr ? train->GetTrainElement() : nullptr;
    if (e == nullptr) return;
    // The box follows the stored setting: 0 selects "不自动充电", any other value "自动充电".
    m_pBoxes->Select(e->GetIsAutoRecharge() != 0 ? 1 : 0, false);
    const int64_t now = Func::GetServerTm();
    if (e->GetGjEndTm() > static_cast<double>(now)) {
        std::string left;
        Func::FmtCDMS(SafeNum::ToTime(e->GetGjEndTm()) - now, left);
        m_pIdleLeft->SetString(left.c_str());
    }
    m_pName->SetString(train->GetShowName().c_str());
    // Station ids are widened as unsigned too, so ids above 32767 don't turn negative before the
    // table lookup.
    const int src = static_cast<unsigned short>(e->GetSrcStationID());
    m_pStation->SetString(StationName(src).c_str());
    CaptainData* captain = player->GetCaptainDataByTrainID(train->GetInBagID());
    if (captain != nullptr && captain->getIec() != nullptr) m_pCaptain->SetString(captain->getIec()->GetName().c_str());
    // One buffer serves all the formatted lines below. snprintf cuts a longer text at 95 bytes and
    // still ends it with a zero.
    char text[96];
    std::snprintf(text, sizeof text, "%d级", static_cast<int>(e->GetGroupNum()));
    m_pGroup->SetString(text);
    Func::setTrainGroupLevelText(m_pGroup, e->GetGroupNum());
    m_pGroup->SetStoke(engine::Color3B::black(), 1, 255);
    std::snprintf(text, sizeof text, "%d级", static_cast<int>(e->GetCarriageNum()));
    m_pCarriage->SetString(text);

    std::string routeText;
    int64_t tripMs = 0;
    // Routes are keyed from 0 but shown from 1, so key 0 reads "路线1". The text needs two or more
    // stops and both end ids at 1 or above; the trip time is computed for a found route even when
    // its text is left out.
    auto found = routes->find(e->GetGjWpId());
    if (found != routes->end()) {
        const std::vector<short>& stops = found->second.getVec();
        if (stops.size() >= 2 && stops.front() >= 1 && stops.back() >= 1) {
            std::snprintf(text, sizeof text, "路线%d %s<-->%s", found->first + 1,
                          StationName(static_cast<unsigned short>(stops.front())).c_str(),
                          StationName(static_cast<unsigned short>(stops.back())).c_str());
            routeText = text;
        }
        tripMs = ScreenCalc::IdleTripTime(train, stops);
    }
    // For a running train, its own two stations replace the saved route's text. The trip time
    // still comes from the saved route, and stays 0 if none was found.
    if (train->IsRunning()) {
        std::snprintf(text, sizeof text, "%s<-->%s", StationName(src).c_str(),
                      StationName(static_cast<unsigned short>(e->GetGjStationId())).c_str());
        routeText = text;
    }
    m_pRoute->SetString(routeText.empty() ? "无路线" : routeText.c_str());
    // One result serves both boxes: trips on the present power for the line without recharging,
    // trips per day and the recharges for the other.
    const IdleTrips_t trips = ScreenCalc::IdleTrips(tripMs, static_cast<int>(train->GetTrainPower()),
                                                    ScreenCalc::CaptainHalvesTrip(captain, now));
    std::snprintf(text, sizeof text, "可发车%lld次", static_cast<long long>(trips.tripsOnPower));
    m_pTrips->SetString(text);
    std::snprintf(text, sizeof text, "可发车%lld次，充电%lld次", static_cast<long long>(trips.tripsPerDay),
                  static_cast<long long>(trips.recharges));
    m_pTripsRecharge->SetString(text);
}

void GjTrainInfoPanel::OnRecharge(int box) {
    // The id test drops a choice made before OnShow has given a train. Box 1 sends 1, any other
    // box 0.
    if (g_pGamePlayer != nullptr && m_iTrainId >= 0) g_pGamePlayer->reqTrainAutoRechange(m_iTrainId, box == 1 ? 1 : 0);
}

void GjTrainInfoPanel::OnClickClose(engine::Ref* /*sender*/) {
    // The frame's close button has played the close sound.
    if (MainPanel* root = UiRoot()) root->OnHideGjTrainInfoPanel();
}
