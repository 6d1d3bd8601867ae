#pragma once
// SceneStation: the view of the station the player is in: a painted
// background chosen by the city's size, foreground decorations, the
// station's name, the train chosen for loading at the platform and, in
// front of it, the platform strip with its boards and waiting goods.
// Stations with a special price (foreign cities) get their own dressings
// and a national flag.
#include <string>
#include <vector>

#include "data/ModelRef.h"
#include "scene/Geometry.h"
#include "scene/Layer.h"

namespace engine {
class Sprite;
class SpriteFrame;
}  // namespace engine
class GoodsData;
class MyLabelTTF;
class SceneStationPlatform;
class SceneTrain;
class StationData;
class TrainData;
struct StaticStationBean;

// One decoration: a picture, or a text when the frame is null.
struct StationFgFrames_t {
    std::string frameName;  // empty for a text
    engine::Vec2 pos;
    std::string text;
    int z = 10;
};

// One dressing of the view.
struct StationFrames_t {
    std::string bgName;
    std::vector<StationFgFrames_t> fgs;
    int nameZ = 80;
    engine::Vec2 namePos;
    engine::Vec2 flagPos;
    float flagScale = 1.f;
    float nameFontSize = 38.f;
    bool nameShadow = false;
};

class SceneStation : public engine::Layer {
public:
    static const int kClasses = 5;

    static SceneStation* create();
    bool init() override;
    void onEnter() override;
    void update(float dt) override;
    ~SceneStation() override;

    // Dresses the view for the station (no rebuild for the same one) and
    // asks for its goods on the platform's next update.
    void ShowStation(StationData* station);
    // Puts the train at the platform; null removes it.
    void ShowTrain(TrainData* train, bool refresh = false);
    void RefreshTrain();
    void RefreshData();
    void freshGoodsState();
    void OnLoadRefreshData();
    void OnUnLoadRefreshData();
    void OnLoadGoods(GoodsData* batch);
    void OnUnLoadGoods(GoodsData* batch);
    void SetShowGoodsMode(int mode);
    int GetShowGoodsMode() const;
    void loadCaptain();

    SceneTrain* GetSceneTrain() const { return m_pSceneTrain; }
    TrainData* GetCurShowTd() const { return m_curTrain.Get(); }
    SceneStationPlatform* GetStationPlatform() const { return m_pPlatform; }

    // What shows, for the screens and tests that read it.
    StaticStationBean* GetCurStationBean() const;
    engine::Sprite* GetBackground() const { return m_pBg; }
    engine::Node* GetForeground() const { return m_pFg; }
    engine::Node* GetTrainLayer() const { return m_pTrainLayer; }
    engine::Sprite* GetFlag() const { return m_pFlag; }
    MyLabelTTF* GetNameLabel() const { return m_pName; }
    // How many times a station was dressed, and the view redrawn.
    int GetDressCount() const { return m_iDressCount; }
    int GetRefreshCount() const { return m_iRefreshCount; }
    // The dressing of a class (0 to 4) in the domestic or foreign table.
    const StationFrames_t* GetDressing(bool foreign, int stationClass) const;

private:
    void BuildTables();
    void Build();
    void OnPlayerReplaced(engine::Ref* sender);
    void DropTrainPicture();

    bool m_bBuilt = false;
    engine::Sprite* m_pBg = nullptr;
    engine::Node* m_pTrainLayer = nullptr;
    engine::Node* m_pFg = nullptr;
    MyLabelTTF* m_pName = nullptr;
    SceneStationPlatform* m_pPlatform = nullptr;
    SceneTrain* m_pSceneTrain = nullptr;
    TrainRef m_curTrain;
    int m_iCurStation = -1;
    engine::Sprite* m_pFlag = nullptr;
    std::vector<StationFrames_t> m_vDomestic;
    std::vector<StationFrames_t> m_vForeign;
    int m_iDressCount = 0;
    int m_iRefreshCount = 0;
};
