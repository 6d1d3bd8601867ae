// ChinaMap, second half: route planning with its range ring and preview,
// and the rail lines and icons of running trains.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/Globals.h"
#include "app/Main.h"
#include "data/GamePlayer.h"
#include "data/GoodsData.h"
#include "data/StationData.h"
#include "data/TrainData.h"
#include "scene/Boss.h"
#include "scene/ChinaMap.h"
#include "scene/Engine.h"
#include "scene/Station.h"
#include "static/StaticBeans.h"
#include "static/StaticMgr.h"
#include "ui/TitleInfoPanel.h"
#include "util/Func.h"
#include "util/ScreenGlobals.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Ranges below this use ring sprite A, the others ring sprite B.
const float kRingBFrom = 1500.f;
const float kRingPictureRadius = 252.5f;
const double kTwoPi = 6.283185307179586;

void EnableDepart(bool on) {
    if (g_pTitleInfoPanel != nullptr) g_pTitleInfoPanel->EnableDeportTrainBtn(on);
}

// The index is padded to two digits: 5 gives train10005.png. Both heading functions return 0 to 35
// to fit this pattern.
void HeadingFrame(char* out, size_t size, int index) { std::snprintf(out, size, "train100%02d.png", index); }

// The two segments' crossing when both line parameters lie in [0, 1].
bool ccpSegmentIntersectPoint(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& c,
                              const engine::Vec2& d, engine::Vec2& out) {
    const double rx = b.x - a.x, ry = b.y - a.y, qx = d.x - c.x, qy = d.y - c.y;
    // The cross product of the two directions is zero for parallel lines and for a segment of no
    // length, so a line running along a rectangle edge meets only the two edges across it.
    const double den = rx * qy - ry * qx;
    if (den == 0) return false;
    // s is the position along a-b and t the position along c-d. For (0,0)-(10,0) and (4,-2)-(4,2),
    // den is 40, s is 0.4 and t is 0.5, so the crossing is (4,0).
    const double s = ((c.x - a.x) * qy - (c.y - a.y) * qx) / den;
    const double t = ((c.x - a.x) * ry - (c.y - a.y) * rx) / den;
    if (s < 0 || s > 1 || t < 0 || t > 1) return false;
    out = engine::Vec2(static_cast<float>(a.x + s * rx), static_cast<float>(a.y + s * ry));
    return true;
}

}  // namespace

// ---- helpers shared with the tests -------------------------------------------------------------

bool ChinaMap::ClipLineInRect(const engine::Vec2& p1, const engine::Vec2& p2, const engine::Rect& rect,
                              engine::Vec2& out1, engine::Vec2& out2) {
    // Collects the distinct crossings with the four edges and decides by their number: two mean
    // the line passes through, one means an end lies inside, none means it is wholly inside or
    // wholly outside.
    const float x0 = rect.getMinX(), x1 = rect.getMaxX(), y0 = rect.getMinY(), y1 = rect.getMaxY();
    const engine::Vec2 edges[4][2] = {{{x0, y0}, {x0, y1}},
                                      {{x0, y1}, {x1, y1}},
                                      {{x1, y1}, {x1, y0}},
                                      {{x1, y0}, {x0, y0}}};
    engine::Vec2 found[4];
    int count = 0;
    for (const auto& edge : edges) {
        engine::Vec2 p;
        if (!ccpSegmentIntersectPoint(p1, p2, edge[0], edge[1], p)) continue;
        // A line through a corner meets two edges at the same place. Points closer than one unit
        // count as one, so a full diagonal gives two crossings and not four.
        bool seen = false;
        for (int i = 0; i < count; ++i) seen = seen || found[i].distance(p) < 1.f;
        if (!seen) found[count++] = p;
    }
    if (count == 1) {
        // The crossing comes first, whichever end is inside, and two crossings come in edge order.
        // Callers therefore can't take out1 to be the p1 side.
        out1 = found[0];
        // One crossing with neither end inside is a mere touch of a corner, which leaves nothing
        // to draw.
        if (rect.containsPoint(p1)) out2 = p1;
        else if (rect.containsPoint(p2)) out2 = p2;
        else return false;
        return true;
    }
    if (count == 2) {
        out1 = found[0];
        out2 = found[1];
        return true;
    }
    if (rect.containsPoint(p1) && rect.containsPoint(p2)) {
        out1 = p1;
        out2 = p2;
        return true;
    }
    return false;
}

int ChinaMap::RailLength(float length) {
    // Written as a negated comparison so that NaN is rejected too; the upper limit keeps the
    // conversion to int in range.
    if (!(length >= 0.f) || length > 1e7f) return 0;
    int l = static_cast<int>(length);
    // Rounds up to a multiple of 3, so 100.7 becomes 100 and then 102, while 99.9 becomes 99.
    // Lengths close to each other thus share one cached rail picture in DrawRunningLine.
    if (l % 3 > 0) l = l - l % 3 + 3;
    return l;
}

int ChinaMap::HintHeading(double angle) {
    if (!std::isfinite(angle)) return 1;
    // Steps of 10 degrees, shifted by one and wrapped: 95 degrees gives floor(10.5) = 10, and 355
    // degrees gives 36, which wraps to 0. The remainder of a negative value is negative, hence the
    // correction on return.
    int index = static_cast<int>(std::floor(1 + angle / kTwoPi * 36)) % 36;
    return index < 0 ? index + 36 : index;
}

int ChinaMap::IconHeading(double angle) {
    if (!std::isfinite(angle)) return 0;
    // No shift here, so 95 degrees gives 9 where HintHeading gives 10. Angles outside one turn are
    // clamped to the first or last frame, not wrapped.
    int index = static_cast<int>(std::floor(angle / kTwoPi * 36));
    return std::max(0, std::min(35, index));
}

// ---- usage and planning --------------------------------------------------------------------------

void ChinaMap::SetUsetage(int usage) {
    // Stored before anything else because UpdateRunningTrainState reads it to enable or disable
    // the train icons. A usage other than the two below is only stored.
    m_iUsage = usage;
    if (usage == CHINA_MAP_USETAGE_NORMAL) {
        ClearGraphicsLine();
        ClearGraphicsRange();
        UpdateStationState();
        UpdateRunningTrainState();
        ClearArrow();
    } else if (usage == CHINA_MAP_USETAGE_START_TRAIN) {
        ClearRunningLine();
        ClearArrow();
        // The depart button stays off until SetTargetStation has accepted a stop.
        EnableDepart(false);
        UpdateRunningTrainState();
    }
}

// Makes the train current and cuts its route back to the source station. Only the pointer is kept,
// and update goes on using it, so the train must outlive its time as m_pTrain.
void ChinaMap::InitTrainData(TrainData& train) {
    m_pTrain = &train;
    ClearGraphicsRange();
    ClearGraphicsLine();
    std::vector<int> route;
    if (train.GetTrainElement() != nullptr) route.push_back(train.GetTrainElement()->GetSrcStationID());
    // Without a train element the stored route is empty, and SetTargetStation then refuses every
    // stop because it has no station to start from.
    train.SetTransferStationArray(route);
    if (route.empty()) return;
    if (m_iUsage == CHINA_MAP_USETAGE_START_TRAIN || m_iUsage == CHINA_MAP_USETAGE_START_TRAIN_GUAJI) {
        ShowRange(route.front());
        UpdateRangeStationState(route.front());
    }
    EnableDepart(false);
    UpdateArrow();
    const std::vector<GoodsData*>& loaded = train.GetVecLoadGoodsData();
    // Comes after ClearGraphicsRange and ShowRange, which both hide the heading sprite. The hint
    // stands at the source and points to the destination of the first loaded batch.
    if (!loaded.empty() && loaded.front() != nullptr) ShowDir(route.front(), loaded.front()->GetEndStationID(), false);
}

// Checks a stop, draws its leg and appends it to the route. A repeat of the last stop or an
// unknown station is ignored silently, while an upgrading or too distant one is reported in a
// message box.
void ChinaMap::SetTargetStation(int stationId) {
    if (m_pTrain == nullptr) return;
    std::vector<int> route = m_pTrain->GetTransferStationArray();
    if (route.empty() || route.back() == stationId) return;
    Station* marker = GetStationByID(stationId);
    if (marker == nullptr) return;
    MyMsgBox* box = MsgBox();
    if (marker->GetUpgrading()) {
        if (box != nullptr) box->Ok(nullptr, "无法发车到正在升级的车站", nullptr, "确定", nullptr, 24);
        return;
    }
    const int last = route.back();
    // The range limits each single leg, measured from the last stop. With a range of 500, legs of
    // 400 and 450 are both accepted although they add up to 850.
    if (Func::GetStationDistanceByID(last, stationId) > m_pTrain->GetTrainRange()) {
        if (box != nullptr) box->Ok(nullptr, "超出列车单程距离", nullptr, "确定", nullptr, 24);
        return;
    }
    ShowLine(last, stationId);
    ShowRange(stationId);
    UpdateRangeStationState(stationId);
    FocusToStation(stationId);
    EnableDepart(true);
    // The new stop must be stored before _drawRunningTrain is called below, since that reads the
    // route from the train.
    route.push_back(stationId);
    m_pTrain->SetTransferStationArray(route);
    // ShowRange has just hidden the heading sprite through ClearGraphicsRange, so it is shown
    // again for the preview.
    if (m_pDir != nullptr) m_pDir->setVisible(true);
    m_iPreviewStart = Func::GetServerTm();
    _drawRunningTrain(m_pTrain, true);
    // A nonzero time switches on the repeated preview in update.
    m_iPreviewTm = Func::MillisecondNow() + kPreviewMs;
}

void ChinaMap::ClearWayPoint() {
    if (m_iUsage != CHINA_MAP_USETAGE_START_TRAIN && m_iUsage != CHINA_MAP_USETAGE_START_TRAIN_GUAJI) return;
    if (g_pTitleInfoPanel != nullptr) g_pTitleInfoPanel->ClearTopBar();
    // InitTrainData does the actual reset, leaving only the source in the route and the depart
    // button off.
    if (m_pTrain != nullptr) InitTrainData(*m_pTrain);
}

void ChinaMap::RollBack() {
    if (m_pTrain == nullptr) return;
    const std::vector<int>& route = m_pTrain->GetTransferStationArray();
    // The stops after the source are copied before ClearWayPoint resets the route. From A, B, C, D
    // the copy is B, C, D; the last is dropped and B and C are clicked again in order, which runs
    // their checks anew. The size test avoids stepping past the end of an empty route.
    std::vector<int> stops(route.size() > 1 ? route.begin() + 1 : route.end(), route.end());
    ClearWayPoint();
    if (!stops.empty()) stops.pop_back();
    for (int id : stops) {
        if (g_pGamePlayer == nullptr) break;
        g_pGamePlayer->ClickStationByID(id);
    }
}

// ---- range ring, route, heading -------------------------------------------------------------------

void ChinaMap::ShowRange(int stationId) {
    // Also hides the heading sprite, so callers that want a heading must show it after this call.
    ClearGraphicsRange();
    Station* marker = GetStationByID(stationId);
    if (marker == nullptr || m_pTrain == nullptr) return;
    const float range = static_cast<float>(m_pTrain->GetTrainRange());
    engine::Sprite* ring = range < kRingBFrom ? m_pRingA : m_pRingB;
    // The radius the animated circle grows to, equal to that of the scaled picture: range 1010 at
    // map scale 0.5 gives 505 here, and a sprite scale of 4 * 0.5 = 2 on a picture radius of 252.5
    // is also 505.
    m_fRingTarget = range * m_fScale;
    StaticStationBean* row = marker->GetStationBean();
    ring->setPosition(TopPoint(static_cast<float>(row->MapX), static_cast<float>(row->MapY)));
    ring->setScale(range / kRingPictureRadius * m_fScale);
    ring->setVisible(true);
}

void ChinaMap::UpdateRangeStationState(int from) {
    if (m_pTrain == nullptr) return;
    const double range = m_pTrain->GetTrainRange();
    for (auto& entry : m_mStations) {
        Station* marker = entry.second;
        // Inactive stations keep the look they have; only active ones switch between the disabled
        // and the active drawing.
        if (!marker->GetIsActive()) continue;
        engine::log("active sation =%s", marker->GetStationBean()->Name.c_str());
        if (Func::GetStationDistanceByID(from, entry.first) > range) marker->OnlyDrawDisable();
        else marker->OnlyDrawActive();
    }
}

void ChinaMap::ShowLine(int from, int to) {
    if (from == to || m_pRouteDraw == nullptr) return;
    Station* a = GetStationByID(from);
    Station* b = GetStationByID(to);
    if (a == nullptr || b == nullptr) return;
    // Segments add up in the draw node, one for each accepted stop, until ClearGraphicsLine wipes
    // the whole route.
    m_pRouteDraw->drawSegment(a->getPosition(), b->getPosition(), 2.f, engine::Color4F(0.76f, 1.f, 0.f, 1.f));
}

void ChinaMap::ShowDir(int a, int b, bool atB) {
    if (a == b || m_pDir == nullptr) return;
    Station* ma = GetStationByID(a);
    Station* mb = GetStationByID(b);
    if (ma == nullptr || mb == nullptr) return;
    StaticStationBean* ra = ma->GetStationBean();
    StaticStationBean* rb = mb->GetStationBean();
    char frame[32];
    // The heading runs from a to b in either case; atB only selects the station where the sprites
    // are placed.
    HeadingFrame(frame, sizeof frame, HintHeading(Func::GetAngle(ra->MapX, ra->MapY, rb->MapX, rb->MapY)));
    m_pDir->setDisplayFrameName(frame);
    StaticStationBean* at = atB ? rb : ra;
    const engine::Vec2 p = TopPoint(static_cast<float>(at->MapX), static_cast<float>(at->MapY));
    m_pRingA->setPosition(p);
    m_pRingB->setPosition(p);
    m_pDir->setPosition(p);
    m_pDir->setVisible(true);
}

void ChinaMap::UpdateArrow() {
    if (m_pTrain == nullptr) return;
    for (GoodsData* batch : m_pTrain->GetVecLoadGoodsData()) {
        if (batch == nullptr) continue;
        if (Station* marker = GetStationByID(batch->GetEndStationID())) marker->ShowArrow(1);
    }
}

void ChinaMap::ClearArrow() {
    if (g_pGamePlayer == nullptr) return;
    // Goes through the player's own stations and not the train's goods, so arrows can be cleared
    // when no train is current.
    for (StationData* owned : g_pGamePlayer->GetStationDataVec()) {
        if (owned == nullptr || owned->GetSle() == nullptr) continue;
        if (Station* marker = GetStationByID(owned->GetSle()->GetStationID())) marker->HideArrow();
    }
}

void ChinaMap::ClearGraphicsRange() {
    // This one test stands for the whole group: the rings and the heading sprite are used
    // unchecked and must exist whenever m_pRangeDraw does.
    if (m_pRangeDraw == nullptr) return;
    m_pRingA->setVisible(false);
    m_pRingB->setVisible(false);
    m_pDir->setVisible(false);
    m_pRangeDraw->clear();
}

void ChinaMap::ClearGraphicsLine() {
    if (m_pRouteDraw != nullptr) m_pRouteDraw->clear();
}

void ChinaMap::_drawRange() {
    if (m_iUsage == CHINA_MAP_USETAGE_NORMAL || m_pTrain == nullptr) return;
    const std::vector<int>& route = m_pTrain->GetTransferStationArray();
    if (!route.empty()) ShowRange(route.back());
}

void ChinaMap::_drawDirTrain() {
    if (m_iUsage == CHINA_MAP_USETAGE_NORMAL || m_pTrain == nullptr) return;
    const std::vector<int>& route = m_pTrain->GetTransferStationArray();
    // A heading needs a leg, so nothing is shown while the route holds only the source.
    if (route.size() >= 2) ShowDir(route[route.size() - 2], route.back(), true);
}

void ChinaMap::_drawRangeAni() {
    if (m_pRangeDraw == nullptr) return;
    engine::Sprite* ring = m_pRingA->isVisible() ? m_pRingA : (m_pRingB->isVisible() ? m_pRingB : nullptr);
    if (ring == nullptr) return;
    // Each call adds 8 up to the target, and the call after reaching it starts again from 0. A
    // target of 20 gives 8, 16, 20, 0, 8.
    float r = m_fRingRadius < m_fRingTarget ? m_fRingRadius + 8.f : 0.f;
    r = std::min(r, m_fRingTarget);
    // Catches NaN as well as a negative radius.
    if (!(r >= 0.f)) r = 0.f;
    m_fRingRadius = r;
    int k = 20;
    if (r > 0.f) {
        // Picks the angle step in whole degrees so that a step is about 3 units long, within 3 to
        // 20 degrees. Radius 30 has a circumference of 188.5, so 360 / 62.8 = 5.7 becomes 5;
        // radius 100 would give 1 and is raised to 3.
        const double steps = std::floor(360.0 / (r * kTwoPi / 3.0));
        k = steps <= 2 ? 3 : (steps >= 20 ? 20 : static_cast<int>(steps));
    }
    m_pRangeDraw->clear();
    const engine::Vec2 c = ring->getPosition();
    engine::Vec2 prev(c.x, c.y + r);
    const engine::Color4F white(1.f, 1.f, 1.f, 0.5f);
    int step = 0;
    for (int a = k; a < 360; a += k) {
        const double rad = a * kTwoPi / 360.0;
        engine::Vec2 p(c.x + r * static_cast<float>(std::sin(rad)), c.y + r * static_cast<float>(std::cos(rad)));
        // Only every second step is drawn, which makes the circle dashed.
        if (step % 2 == 0) m_pRangeDraw->drawSegment(prev, p, 0.5f, white);
        prev = p;
        ++step;
    }
}

// ---- trains on the map ------------------------------------------------------------------------------

void ChinaMap::_drawRunningTrain(TrainData* train, bool preview) {
    // Finds how much of the trip's time has passed, then the leg and the point where that share of
    // the distance lies. A real train moves its own icon and gets rail lines; a preview moves the
    // shared heading sprite instead.
    if (train == nullptr || train->GetTrainElement() == nullptr) return;
    const std::vector<int> route = train->GetTransferStationArray();
    if (route.empty()) return;
    double start, end;
    if (preview) {
        start = static_cast<double>(m_iPreviewStart);
        // The preview covers the whole flight time, shortened by kPreviewSpeedUp and counted from
        // the moment the last stop was added.
        end = start + static_cast<double>(Func::GetFlyTime(train)) / kPreviewSpeedUp;
    } else {
        start = train->GetTrainElement()->GetDepartTm();
        end = train->GetTrainElement()->GetArriveTm();
    }
    const double now = static_cast<double>(Func::GetServerTm());
    double f;
    if (!(end > start)) f = now >= end ? 1.0 : 0.0;  // an empty (or broken) window
    else f = std::min(1.0, (now - start) / (end - start));
    if (!std::isfinite(f)) f = 1.0;

    if (!preview) {
        // Rails are drawn for the full route, not just the part travelled. A leg with an unknown
        // station is skipped and the others still appear.
        for (size_t i = 0; i + 1 < route.size(); ++i) {
            float ax, ay, bx, by;
            if (!StationXY(route[i], ax, ay) || !StationXY(route[i + 1], bx, by)) continue;
            const engine::Vec2 a = TopPoint(ax, ay), b = TopPoint(bx, by);
            DrawRunningLine(b.x, b.y, a.x, a.y);
        }
    }

    const double total = train->GetTotalMil();
    engine::Vec2 point;
    int heading = 0;
    bool placed = false;
    float sx, sy;
    if (total <= 0 || route.size() < 2) {
        // No distance to cover: the train stands at its source.
        if (!StationXY(route.front(), sx, sy)) return;
        point = TopPoint(sx, sy);
        placed = true;
    } else {
        double before = 0;
        for (size_t i = 0; i + 1 < route.size() && !placed; ++i) {
            const double leg = Func::GetStationDistanceByID(route[i], route[i + 1]);
            const double after = before + (std::isfinite(leg) ? leg : 0);
            // Takes the first leg whose end reaches the share f. With legs of 300 and 100 and f at
            // 0.8, the first ends at 0.75, so the second is taken and t is 0.05 / 0.25 = 0.2. A
            // leg of no length would divide by zero, so its t is 1.
            if (after / total >= f) {
                double span = after / total - before / total;
                double t = span > 0 ? (f - before / total) / span : 1.0;
                // Before its departure (a server clock ahead of the train's
                // times) the train waits at its source, never behind it.
                t = std::max(0.0, std::min(1.0, t));
                float ax, ay, bx, by;
                if (!StationXY(route[i], ax, ay) || !StationXY(route[i + 1], bx, by)) return;
                const engine::Vec2 a = TopPoint(ax, ay), b = TopPoint(bx, by);
                point = a + (b - a) * static_cast<float>(t);
                heading = IconHeading(Func::GetAngle(ax, ay, bx, by));
                placed = true;
            }
            before = after;
        }
    }
    // When the legs add up to less than the share f of the total, no leg is chosen and the icon
    // keeps its last position.
    if (!placed) return;
    char frame[32];
    HeadingFrame(frame, sizeof frame, heading);
    if (preview) {
        if (m_pDir == nullptr) return;
        m_pDir->setDisplayFrameName(frame);
        m_pDir->setPosition(point);
        m_pDir->setVisible(true);
    } else {
        train->SetTrainIconImg(frame);
        if (MyButton* icon = GetTrainIconFromTrainData(train)) icon->setPosition(point);
    }
}

void ChinaMap::DrawRunningLine(float x1, float y1, float x2, float y2) {
    if (m_pRoot == nullptr || m_pRunningLines == nullptr) return;
    // The view in the root's own coordinates: moving the root by -500 brings x = 500 to the left
    // screen edge. Clipping to it keeps the rail picture from growing with the length of the leg.
    const engine::Rect visible(-m_pRoot->getPositionX(), -m_pRoot->getPositionY(), SCR_W, SCR_H);
    engine::Vec2 a, b;
    if (!ClipLineInRect(engine::Vec2(x1, y1), engine::Vec2(x2, y2), visible, a, b)) return;
    const int length = RailLength(a.distance(b));
    if (length < 1) return;
    char name[48];
    // The length is the only part of the name that varies, so all rails of equal length share one
    // picture, whatever their direction.
    std::snprintf(name, sizeof name, "rt_frame_RunningLine%d", length);
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    engine::SpriteFrame* frame = frames.spriteFrameByName(name);
    if (frame == nullptr) {
        engine::Sprite* track = engine::Sprite::create("rail_track.jpg");
        if (track == nullptr) return;  // no track picture: no line (logged by the loader)
        const float w = track->getContentSize().width;
        const float h = track->getContentSize().height;
        if (w < 1.f || h < 1.f) return;
        engine::RenderTexture* rt =
            engine::RenderTexture::create(length, static_cast<int>(h), engine::PixelFormat::RGB5A1);
        if (rt == nullptr) return;
        track->setAnchorPoint(engine::Vec2(0.f, 0.f));
        track->setBlendFunc(engine::BlendFunc::additive());
        rt->beginWithClear(0, 0, 0, 0);
        // Enough copies to cover the length: 1000 over a width of 300 gives floor(4.33) = 4. An
        // exact multiple gets one copy more, which falls outside the render texture.
        const int copies = static_cast<int>(std::floor(length / w + 1));
        for (int i = 0; i < copies; ++i) {
            track->setPosition(w * i, 0.f);
            rt->visit(track);
        }
        rt->end();
        engine::Image* image = rt->newImage();
        if (image == nullptr) return;
        engine::Texture2D* texture = engine::Texture2D::create();
        const bool ok = texture->initWithImage(*image, engine::PixelFormat::RGB5A1);
        // Released on success and failure alike, before the result is tested, so the early return
        // doesn't leak the image.
        image->release();
        if (!ok) return;
        frame = engine::SpriteFrame::create(texture, engine::Rect(0, 0, static_cast<float>(length), h));
        // Registered under its name so that the regular redraw finds it and skips the rendering
        // above.
        frames.addSpriteFrame(frame, name);
        ++m_iRailBuilt;
    }
    engine::Node* holder = engine::Node::create();
    // The holder sits at one end of the clipped line and turns around it, while the sprite inside
    // starts at the holder's origin.
    holder->setPosition(a);
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame);
    sprite->setAnchorPoint(engine::Vec2(0.f, 0.f));
    holder->addChild(sprite);
    const engine::Vec2 d = b - a;
    // atan2 gives counter-clockwise radians, while the rotation is passed as negated degrees: a
    // direction of (100, 100) becomes -45.
    holder->setRotation(static_cast<float>(-std::atan2(d.y, d.x) * 180.0 / 3.141592653589793));
    m_pRunningLines->addChild(holder);
}

void ChinaMap::ClearRunningLine() {
    if (m_pRunningLines != nullptr) m_pRunningLines->removeAllChildren();
}

void ChinaMap::DrawAllTrain() {
    if (g_pGamePlayer == nullptr) return;
    for (TrainData* train : g_pGamePlayer->GetTrainDataArray()) {
        if (train == nullptr) continue;
        MyButton* icon = GetTrainIconFromTrainData(train);
        if (icon == nullptr) continue;
        CGItemListElementTrain* e = train->GetTrainElement();
        // Both conditions must hold; a running train with another place value has its icon hidden
        // and gets no rails.
        if (train->IsRunning() && e != nullptr && e->GetTrainPlace() == 0) {
            icon->setVisible(true);
            _drawRunningTrain(train, false);
        } else {
            icon->setVisible(false);
        }
    }
}

void ChinaMap::UpdateRunningTrainState() {
    if (g_pGamePlayer == nullptr) return;
    for (TrainData* train : g_pGamePlayer->GetTrainDataArray()) {
        if (train == nullptr || !train->IsRunning()) continue;
        // Icons of running trains react only in normal usage, so they can't take clicks while a
        // route is being planned.
        if (MyButton* icon = GetTrainIconFromTrainData(train)) icon->setEnabled(m_iUsage == CHINA_MAP_USETAGE_NORMAL);
    }
}

MyButton* ChinaMap::GetTrainIconFromTrainData(TrainData* train) {
    if (train == nullptr) return nullptr;
    MyButton* icon = train->GetTrainIcon();
    if (icon == nullptr || m_pTrainMenu == nullptr) return icon;
    if (icon->getParent() != m_pTrainMenu) {
        // Taking the icon from its old parent drops that parent's reference, which could be the
        // last, so one is held until the new parent has it. Passing false leaves the icon's
        // actions and callbacks in place.
        icon->retain();
        if (icon->getParent() != nullptr) icon->removeFromParentAndCleanup(false);
        m_pTrainMenu->addChild(icon);
        icon->release();
    }
    return icon;
}

void ChinaMap::SetTrainShow(bool show) {
    // Switches the two containers only; each icon keeps its own visible flag and comes back as
    // DrawAllTrain left it.
    if (m_pTrainMenu != nullptr) m_pTrainMenu->setVisible(show);
    if (m_pRunningLines != nullptr) m_pRunningLines->setVisible(show);
}

void ChinaMap::fixZoom(float scale) {
    DrawAllTrain();
    _drawRange();
    // Must precede _drawDirTrain: it hides the heading sprite, which the next call places and
    // shows again.
    _drawDirTrain();
    // Below scale 0.5 the bosses grow as the map shrinks, by a factor of 2 at 0.25; from 0.5 up
    // the factor is 1.
    for (auto& entry : m_mBosses) entry.second->setScale(scale < 0.5f ? 0.5f / scale : 1.f);
}

void ChinaMap::FocusToTrain(int trainId) {
    TrainData* train = g_pGamePlayer != nullptr ? g_pGamePlayer->GetTrainDataByID(trainId) : nullptr;
    if (train == nullptr || m_fScale <= 0.f) return;
    MyButton* icon = GetTrainIconFromTrainData(train);
    if (icon == nullptr) return;
    m_iFocusTrain = trainId;
    // Icon positions are scaled and counted from the bottom, so y is flipped and both values are
    // divided by m_fScale, which was checked above to be positive.
    FocusTo(icon->getPositionX() / m_fScale, (CHINA_MAP_BG_HEIGHT - icon->getPositionY()) / m_fScale);
}

void ChinaMap::update(float) {
    const int64_t now = Func::MillisecondNow();
    const bool shown = isVisibleInTree();
    // Focused while hidden (the login's focus comes before the map shows):
    // the tiles of the view load now, not at the first drag.
    if (shown && m_bAreaPending && m_pRoot != nullptr) ShowBgArea(m_pRoot->getPositionX(), TopOffset());
    if (now >= m_iRedrawTm) {
        // The timer moves on even while the map is hidden, so after it appears the next redraw is
        // at most kRedrawMs away.
        m_iRedrawTm = now + kRedrawMs;
        if (shown) {
            // DrawRunningLine adds new nodes each time, so the old lines must go first or they
            // would pile up.
            ClearRunningLine();
            DrawAllTrain();
        }
    }
    if (m_iPreviewTm != 0 && now >= m_iPreviewTm) {
        // Re-armed even when nothing is drawn, so the preview resumes by itself once the map is
        // shown in a planning usage again.
        m_iPreviewTm = now + kPreviewMs;
        if (shown && m_pTrain != nullptr &&
            (m_iUsage == CHINA_MAP_USETAGE_START_TRAIN || m_iUsage == CHINA_MAP_USETAGE_START_TRAIN_GUAJI))
            _drawRunningTrain(m_pTrain, true);
    }
    _drawRangeAni();
}
