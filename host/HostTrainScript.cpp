/*
 * Plays one train trip from goods list to landing by queuing steps in steps_. Those after the
 * opening screens step consist of a name and three functions: one starts the step, one says
 * whether it is done, one traces the result. The goods step chooses trainId_ and waits until
 * PickBatches finds a routable pair; the departure step picks the pair again, loads it and fills
 * stops_, toastMark_ and typeName_; the arrival step waits on those values. The order of the steps
 * therefore matters, as departure and arrival read fields that an earlier step set.
 */
#include "HostTrainScript.h"

#include <algorithm>

#include "HostSession.h"
#include "app/Main.h"
#include "data/GamePlayer.h"
#include "data/GoodsData.h"
#include "data/PlayerScreens.h"
#include "data/StationData.h"
#include "data/TrainData.h"
#include "scene/ChinaMap.h"
#include "scene/GameSceneLayer.h"
#include "scene/RunScene.h"
#include "scene/SceneStation.h"
#include "scene/SceneStationGoods.h"
#include "scene/SceneStationPlatform.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/TitleInfoEventPanel.h"
#include "ui/TitleInfoPanel.h"
#include "touch/TouchInjector.h"
#include "util/Func.h"
#include "util/ScreenGlobals.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Taps the platform figure of the batch as a player does (the strip
// scrolled to it first); false when the platform shows no figure for it.
bool TapFigure(GoodsData* batch) {
    SceneStation* view = screens::StationView();
    if (view == nullptr || !view->isVisible() || view->GetStationPlatform() == nullptr) return false;
    SceneStationPlatform* platform = view->GetStationPlatform();
    // The figure is matched by the batch's pointer, so the batch must come from the same goods
    // list the platform was built from. A hidden figure counts as no figure, and the caller then
    // loads the batch without a tap.
    for (SceneStationGoods* figure : platform->GetFigures()) {
        if (figure->GetGd() != batch) continue;
        if (!figure->IsOVisible()) return false;
        const float x = platform->ScreenOf(figure).x;
        if (x < 150.f || x > SCR_W - 40.f) {
            // Shifts the strip by the figure's distance from the screen's middle: a figure 300 to
            // the right of SCR_W2 moves the strip 300 to the left. The cap at 0 keeps the strip
            // from being pulled right of its start, so a figure near the left end may stay off
            // centre.
            const float to = platform->GetStrip()->getPositionX() - (x - SCR_W2);
            platform->GetStrip()->setPositionX(std::min(0.f, to));
            platform->CheckDragPos();
        }
        // The figure's position is read again here, because the scroll above has made x stale.
        engine::tapAt(engine::Vec2(platform->ScreenOf(figure).x, platform->convertToWorldSpace(engine::Vec2()).y + 20.f));
        return true;
    }
    return false;
}

const double kStepSeconds = 20.0;

GamePlayer* P() { return g_pGamePlayer; }

std::string StationName(int id) {
    StaticStationBean* row = StaticMgr::GetStation(id);
    return row != nullptr ? row->Name : std::to_string(id);
}

// Points at the panel's live log rather than a copy, so its size at one moment can serve as a mark
// for the toasts that follow. Null while the title panel or its event panel does not exist.
const std::vector<TitleInfoEventPanel::Short_t>* Toasts() {
    if (g_pTitleInfoPanel == nullptr || g_pTitleInfoPanel->GetEventPannel() == nullptr) return nullptr;
    return &g_pTitleInfoPanel->GetEventPannel()->GetShortLog();
}

// The toasts from the mark on about trains of that type.
std::vector<const TitleInfoEventPanel::Short_t*> ToastsOf(size_t mark, const std::string& typeName) {
    // The type is compared as a prefix of the title, so an empty typeName matches every toast from
    // the mark on. The result points into the log's own storage and must be used before the log
    // changes.
    std::vector<const TitleInfoEventPanel::Short_t*> out;
    const auto* all = Toasts();
    for (size_t i = mark; all != nullptr && i < all->size(); ++i) {
        if ((*all)[i].title.compare(0, typeName.size(), typeName) == 0) out.push_back(&(*all)[i]);
    }
    return out;
}

}  // namespace

HostTrainScript::HostTrainScript(HostSession& session, Main* main)
    : HostScript(session, "depart", "no player for the departure", kStepSeconds), main_(main) {
    Build();
}

// The result is ordered last stop first, and is worked out anew on each call from the current
// list. From station 1, with batches A for 5 and B for 7, it returns {B, A} when 1 to 5 and 5 to 7
// are both within range; 7 itself may be out of range from 1.
std::vector<GoodsData*> HostTrainScript::PickBatches() const {
    // Two batches for owned stations the map accepts as stops: the second's
    // station in range of the source, the first's in range of the second's
    // (the same station is one stop).
    TrainData* train = P()->GetTrainDataByID(trainId_);
    StationData* here = P()->GetCurSrcStationData();
    if (train == nullptr || here == nullptr) return {};
    const double range = train->GetTrainRange();
    const int src = here->GetStationID();
    // An end station must differ from the source and be one the player owns.
    auto routable = [&](int end) { return end != src && P()->GetStationDataByID(end) != nullptr; };
    const std::vector<GoodsData*> all(here->GetGoodsVec().GetVec());
    for (GoodsData* via : all) {
        if (!routable(via->GetEndStationID()) || Func::GetStationDistanceByID(src, via->GetEndStationID()) > range)
            continue;
        for (GoodsData* last : all) {
            if (last == via || !routable(last->GetEndStationID())) continue;
            if (Func::GetStationDistanceByID(via->GetEndStationID(), last->GetEndStationID()) > range) continue;
            return {last, via};
        }
    }
    return {};
}

void HostTrainScript::Build() {
    // Looks the train up by ID at each use, so no pointer is kept from one step to the next and
    // the lambda may be made before trainId_ is chosen.
    auto train = [this] { return P()->GetTrainDataByID(trainId_); };
    steps_.push_back(ScreensStep(main_));
    steps_.push_back({"goods at the station",
                      [this] {
                          for (TrainData* t : P()->GetTrainDataArray()) {
                              CGItemListElementTrain* e = t->GetTrainElement();
                              if (e == nullptr || t->IsRunning() || e->GetTrainPlace() != 0) continue;
                              if (P()->GetStationDataByID(static_cast<unsigned short>(e->GetSrcStationID())) == nullptr)
                                  continue;
                              trainId_ = t->GetInBagID();
                              break;
                          }
                          // trainId_ is still -1 when the loop found no train with an element,
                          // standing, at place 0 and at an owned station.
                          if (trainId_ < 0) {
                              session_.fail("no standing train at an owned station");
                              return;
                          }
                          // The switch has to come before the request, which takes no train or
                          // station as an argument.
                          P()->SwitchTrain(P()->GetTrainDataByID(trainId_));
                          P()->ReqSrcStationGoodsList(REQ_TYPE_NORMAL);
                      },
                      [this] {
                          StationData* s = P()->GetCurSrcStationData();
                          // While a goods request is pending the step just waits, so a refresh is
                          // not sent on top of an unanswered one.
                          if (s == nullptr || P()->__fReq("GoodsListReq") != nullptr) return false;
                          if (!PickBatches().empty()) return true;
                          // No two batches the map can route within the train's
                          // range: a fresh list (a free refresh, then points).
                          P()->ReqSrcStationGoodsList(REQ_TYPE_FORCE);
                          return false;
                      },
                      [this] {
                          StationData* s = P()->GetCurSrcStationData();
                          session_.trace("goods: %zu batches at %s for train %d", s->GetGoodsVec().Size(),
                                         StationName(s->GetStationID()).c_str(), trainId_);
                      }});
    steps_.push_back({"departure",
                      [this, train] {
                          std::vector<int> ends;
                          int tapped = 0;
                          for (GoodsData* g : PickBatches()) {
                              // ID and end station are read before loading, so that nothing is
                              // read from the batch afterwards.
                              const int id = g->GetGoodsID();
                              const int end = g->GetEndStationID();
                              if (TapFigure(g)) {
                                  ++tapped;
                              } else {
                                  P()->LoadGoods(g, true);
                              }
                              // Whether by tap or by LoadGoods, a batch counts once the train
                              // itself reports its ID as loaded. PickBatches puts the last stop
                              // first, so ends[0] is the destination and ends[1] the station on
                              // the way.
                              if (train()->HasLoadedGoodsID(id)) ends.push_back(end);
                          }
                          session_.trace("platform: %d of %zu batches loaded by a tap on their figure", tapped,
                                         ends.size());
                          if (ends.size() < 2) {
                              session_.fail("fewer than two batches could be loaded");
                              return;
                          }
                          // The second batch's station on the way when the two differ.
                          P()->WillStartTrain();
                          // With ends {7, 5} the clicks go to 5 and then 7; with {7, 7} a single
                          // click on 7 makes the route.
                          if (ends[1] != ends[0]) P()->ClickStationByID(ends[1]);
                          P()->ClickStationByID(ends[0]);
                          // The route array starts with the source station, hence the minus one:
                          // 1, 5, 7 gives two stops.
                          stops_ = static_cast<int>(train()->GetTransferStationArray().size()) - 1;
                          // The mark is taken before the start request, so toasts of earlier trips
                          // are left out and those of this one are counted.
                          toastMark_ = Toasts() != nullptr ? Toasts()->size() : 0;
                          typeName_ = train()->GetStb() != nullptr ? train()->GetStb()->Name : "";
                          P()->ReqStartTrain(-1);
                      },
                      [train] {
                          // The train must be running and the start request gone from the pending
                          // ones before the departure is traced.
                          return train() != nullptr && train()->IsRunning() &&
                                 P()->__fReq("StartTrainsReq_td") == nullptr;
                      },
                      [this, train] {
                          CGItemListElementTrain* e = train()->GetTrainElement();
                          session_.trace("depart: train %d with %zu batches, %d stop(s), to %s, power %d", trainId_,
                                         train()->GetVecLoadGoodsData().size(), stops_,
                                         StationName(static_cast<unsigned short>(e->GetDestStationID())).c_str(),
                                         static_cast<unsigned short>(e->GetTrainPower()));
                      }});
    steps_.push_back({"arrival",
                      [] {},
                      [this, train] {
                          // Standing still is not enough: a toast per stop must have come too, so
                          // a trip with two stops waits for two. The lower bound of 1 still asks
                          // for one toast if the route was empty and stops_ came out as -1.
                          return train() != nullptr && !train()->IsRunning() &&
                                 ToastsOf(toastMark_, typeName_).size() >= static_cast<size_t>(std::max(stops_, 1));
                      },
                      [this, train] {
                          CGItemListElementTrain* e = train()->GetTrainElement();
                          // After landing, the train's source station is the place where it
                          // stands.
                          session_.trace("arrival: train %d stands at %s with %zu batches aboard", trainId_,
                                         StationName(static_cast<unsigned short>(e->GetSrcStationID())).c_str(),
                                         train()->GetVecLoadGoodsData().size());
                          for (const auto* toast : ToastsOf(toastMark_, typeName_)) {
                              session_.trace("toast: %s / %s", toast->title.c_str(), toast->body.c_str());
                          }
                      }});
}
