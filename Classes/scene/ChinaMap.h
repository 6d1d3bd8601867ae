#pragma once
// ChinaMap: the map of China, the first of the three game views. A root
// container (its position is the pan offset) holds five layers, bottom to
// top: the tiled background, the rail lines of running trains, the planned
// route, the station markers with the boss markers, and the top layer with
// the range ring, the heading hint and the train icons. The background,
// route and station layers scale with the zoom about their top-left corner
// and hold their children at map point (x, 5550 - y); the other two do not
// scale and hold theirs at (x·s, 5550 - y·s).
//
// Map units: the whole picture is 27168 × 5550 with y growing downwards
// (station and province rows use them); background tiles cover the area
// (288, 422, 26880, 5120).
//
// The map takes all touches of an event at once at priority -128: one
// finger pans (each axis within its own bounds) and presses the station
// buttons of the one shared station menu, two fingers pinch. A drag of more
// than 18 px never opens a station.
//
// The second half (route planning, the range ring, the rail lines and the
// train icons) is in ChinaMap_route.cpp.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "scene/Layer.h"

namespace engine {
class DrawNode;
class Sprite;
class Touch;
}
class Boss;
class ChinaMapBg;
class MyButton;
class MyMenu;
class Station;
class TrainData;

constexpr float CHINA_MAP_BG_WIDTH = 27168.f;
constexpr float CHINA_MAP_BG_HEIGHT = 5550.f;
constexpr float CHINA_MAP_BG_FIX_X = 288.f;
constexpr float CHINA_MAP_BG_FIX_Y = 422.f;
constexpr float CHINA_MAP_BG_WIDTH_FIXED = 26880.f;
constexpr float CHINA_MAP_BG_HEIGHT_FIXED = 5120.f;

constexpr int CHINA_MAP_USETAGE_NORMAL = 0;
constexpr int CHINA_MAP_USETAGE_START_TRAIN = 1;
constexpr int CHINA_MAP_USETAGE_VISIT = 2;
constexpr int CHINA_MAP_USETAGE_START_TRAIN_GUAJI = 3;

class ChinaMap : public engine::Layer {
public:
    static constexpr float kMinScale = 0.2f;
    static constexpr float kMaxScale = 2.0f;
    static constexpr float kScaleStep = 0.2f;
    // A drag longer than this (px from the touch start) cancels a press.
    static constexpr float kCancelPressPx = 18.f;
    // Wall-clock periods of the timers.
    static constexpr int64_t kRedrawMs = 500;
    static constexpr int64_t kPreviewMs = 30;
    // The preview plays the route this many times faster than it runs.
    static constexpr int kPreviewSpeedUp = 480;

    static ChinaMap* create();
    ChinaMap();
    ~ChinaMap() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // ---- view ------------------------------------------------------------
    // Once, after the holder made the map: markers, zoom, looks, timers, bosses.
    void InitShow();
    void DrawStation();
    void _drawBoss();
    // Once per map: the first train's station, else the first owned
    // station, else station 47.
    void InitFocus();
    void FocusTo(float x, float y);
    void FocusToStation(int stationId);
    void OnZoom(float scale);
    void OnZoomUp();
    void OnZoomDown();
    float GetCurScale() const { return m_fScale; }
    void SetCurScale(float scale) { m_fScale = scale; }
    void ShowBgArea(float px, float oy);
    void CheckShowAllStation();
    void UpdateStationState();
    void ActiveStation(int stationId);
    void DisableStation(int stationId);
    void StationUpgrade(int stationId);
    void StationUpgradeOver(int stationId);
    // The owner's head and name on the station's marker.
    void ShowStationHead(int playerId, int stationId, const std::string& name);
    bool IsUpgrading(int stationId);
    Station* GetStationByID(int stationId) const;
    void ShowOpenProvinceStation();
    void HideAllBoss();
    void ShowNearBoss();
    void SetBossProgress(int provinceId, int64_t value);
    Boss* GetBoss(int provinceId) const;
    engine::Node* GetNodeNewbieGuide() const { return m_pGuideNode; }
    void OnClickSale(engine::Ref* sender);
    void OnClickUpgrade(engine::Ref* sender);
    // Box callbacks of the two confirmations.
    void DoSale0(engine::Ref* sender);
    void DoSale(engine::Ref* sender);
    void DoUpgrade(engine::Ref* sender);
    void DoNothing(engine::Ref* sender) { (void)sender; }

    // Kept for callers; they do nothing.
    void PreRunningTrain() {}
    void NextRunningTrain() {}
    void OnClickMap() {}
    // Forgets the station the ring was shown on (ShowRing).
    void HideRing() { m_pRingStation = nullptr; }
    void UpdateRing() {}
    void _updateRingMotion() {}
    void HideAllStation() {}
    void _drawStationText() {}
    void ShowTarget() {}
    int GetStationCor(int id) const { return id; }
    // Remembers a station (browsing only); entered by OnClickEnter.
    void ShowRing(Station* station);
    void OnClickEnter(engine::Ref* sender);
    void SignAllianceStation(int stationId);

    // ---- touches ---------------------------------------------------------
    void touchesBegan(const std::vector<engine::Touch*>& touches) override;
    void touchesMoved(const std::vector<engine::Touch*>& touches) override;
    void touchesEnded(const std::vector<engine::Touch*>& touches) override;
    void touchesCancelled(const std::vector<engine::Touch*>& touches) override;

    // ---- route planning and trains -----------------------------------------
    void SetUsetage(int usage);
    int GetUsetage() const { return m_iUsage; }
    void InitTrainData(TrainData& train);
    void SetTargetStation(int stationId);
    void ClearWayPoint();
    void RollBack();
    void ShowRange(int stationId);
    void UpdateRangeStationState(int stationId);
    void ShowLine(int from, int to);
    void ShowDir(int a, int b, bool atB);
    void UpdateArrow();
    void ClearArrow();
    void ClearGraphicsRange();
    void ClearGraphicsLine();
    void ClearRunningLine();
    void DrawAllTrain();
    void UpdateRunningTrainState();
    MyButton* GetTrainIconFromTrainData(TrainData* train);
    void SetTrainShow(bool show);
    void fixZoom(float scale);
    void FocusToTrain(int trainId);
    void update(float dt) override;

    // Clips the segment p1-p2 to the rectangle; false when no part shows.
    static bool ClipLineInRect(const engine::Vec2& p1, const engine::Vec2& p2, const engine::Rect& rect,
                               engine::Vec2& out1, engine::Vec2& out2);
    // The length a rail line texture is made for: the integer length
    // raised to a multiple of 3.
    static int RailLength(float length);
    // Heading frame index for an angle in radians: the hint's (1 + θ/2π·36
    // mod 36) or a running icon's (θ/2π·36).
    static int HintHeading(double angle);
    static int IconHeading(double angle);

    // ---- readers (tests and the tutorial) -----------------------------------
    engine::Layer* GetRoot() const { return m_pRoot; }
    engine::Layer* GetBgLayer() const { return m_pBgLayer; }
    engine::Layer* GetRunningLineLayer() const { return m_pLineLayer; }
    engine::Layer* GetRouteLayer() const { return m_pRouteLayer; }
    engine::Layer* GetStationLayer() const { return m_pStationLayer; }
    engine::Layer* GetTopLayer() const { return m_pTopLayer; }
    ChinaMapBg* GetMapBg() const { return m_pBg; }
    MyMenu* GetStationMenu() const { return m_pStationMenu; }
    MyMenu* GetTrainMenu() const { return m_pTrainMenu; }
    engine::DrawNode* GetRangeDraw() const { return m_pRangeDraw; }
    engine::DrawNode* GetRouteDraw() const { return m_pRouteDraw; }
    engine::Node* GetRunningLines() const { return m_pRunningLines; }
    engine::Sprite* GetRing(bool b) const { return b ? m_pRingB : m_pRingA; }
    engine::Sprite* GetDirSprite() const { return m_pDir; }
    float GetRingRadius() const { return m_fRingRadius; }
    float GetRingTarget() const { return m_fRingTarget; }
    TrainData* GetPlanTrain() const { return m_pTrain; }
    int64_t GetPreviewStart() const { return m_iPreviewStart; }
    bool IsDragging() const { return m_bDragging; }
    bool IsFocusDone() const { return m_bFocusDone; }
    float GetMarginX() const { return m_fMarginX; }
    float GetMarginY() const { return m_fMarginY; }
    const std::map<int, Station*>& GetStations() const { return m_mStations; }
    // Rail-line textures built so far (each length once).
    int GetRailTexturesBuilt() const { return m_iRailBuilt; }
    Station* GetRememberedStation() const { return m_pRingStation; }

private:
    // Node point of a map point in the scaling layers / the unscaled ones.
    static engine::Vec2 MapPoint(float x, float y);
    engine::Vec2 TopPoint(float x, float y) const;
    bool StationXY(int stationId, float& x, float& y) const;
    void SingleTouchStart(engine::Touch* touch);
    void SingleTouchMove(engine::Touch* touch);
    void SingleTouchEnd(engine::Touch* touch);
    bool TouchesAllowed() const;
    bool GuidePassed() const;
    void FixPostion(float scale);
    engine::Node* CreateBorderNode();
    void AddFrame();
    // Top offset of the root's position.
    float TopOffset() const;
    void _drawRange();
    void _drawDirTrain();
    void _drawRangeAni();
    void _drawRunningTrain(TrainData* train, bool preview);
    void DrawRunningLine(float x1, float y1, float x2, float y2);

    engine::Layer* m_pRoot = nullptr;
    engine::Layer* m_pBgLayer = nullptr;
    engine::Layer* m_pLineLayer = nullptr;
    engine::Layer* m_pRouteLayer = nullptr;
    engine::Layer* m_pStationLayer = nullptr;
    engine::Layer* m_pTopLayer = nullptr;
    ChinaMapBg* m_pBg = nullptr;
    MyMenu* m_pStationMenu = nullptr;
    engine::Node* m_pGuideNode = nullptr;
    std::map<int, Station*> m_mStations;
    std::map<int, Boss*> m_mBosses;

    float m_fScale = 1.f;
    float m_fMarginX = 0.f;
    float m_fMarginY = 0.f;
    bool m_bDragging = false;
    engine::Vec2 m_touchStart;
    engine::Rect m_dragRect;
    float m_fPinch = -1.f;
    int m_iUsage = CHINA_MAP_USETAGE_NORMAL;
    bool m_bFocusDone = false;
    bool m_bShown = false;  // InitShow ran
    // The visible area was asked for while the map was hidden: its tiles
    // load on the first frame the map shows.
    bool m_bAreaPending = false;
    Station* m_pRingStation = nullptr;

    // Route planning and trains.
    TrainData* m_pTrain = nullptr;
    engine::DrawNode* m_pRangeDraw = nullptr;
    engine::Sprite* m_pRingA = nullptr;
    engine::Sprite* m_pRingB = nullptr;
    engine::Sprite* m_pDir = nullptr;
    float m_fRingRadius = 0.f;
    float m_fRingTarget = 0.f;
    engine::DrawNode* m_pRouteDraw = nullptr;
    engine::Node* m_pRunningLines = nullptr;
    MyMenu* m_pTrainMenu = nullptr;
    int64_t m_iRedrawTm = 0;
    int64_t m_iPreviewTm = 0;
    int64_t m_iPreviewStart = 0;
    int m_iFocusTrain = -1;
    int m_iRailBuilt = 0;
};
