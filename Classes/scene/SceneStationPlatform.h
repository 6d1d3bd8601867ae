#pragma once
// SceneStationPlatform: the scrolling strip along the bottom of the station
// view. It shows the batches waiting at the current station grouped by
// destination: a board per destination followed by one figure per batch,
// at most 41 figures in all. A tap on a figure loads or unloads it, a hold
// loads every suitable batch of its destination, a drag scrolls the strip,
// and from level 10 a tap on a board folds or unfolds it. The station's
// goods are asked for at every half-hour boundary of server time.
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "scene/Layer.h"

class GoodsData;
class SceneStationBoard;
class SceneStationGoods;

class SceneStationPlatform : public engine::Layer {
public:
    static const int kMaxShownGoods = 41;
    static constexpr float kMargin = 111.f;
    static constexpr float kBoardSlot = 133.f;
    static constexpr float kGoodsSlot = 78.f;

    static SceneStationPlatform* create();
    bool init() override;
    void onEnter() override;
    void update(float dt) override;

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;

    // Lays the row out again from the current station's batches.
    void RefreshData(bool unused);
    // One batch loaded or unloaded: the row moves instead of being rebuilt.
    void OnLoadGoods(GoodsData* batch) { UpdateNeedWalk(batch, true); }
    void OnUnLoadGoods(GoodsData* batch) { UpdateNeedWalk(batch, false); }
    // Refreshes every figure and starts the pending flights.
    void OnLoadRefreshData();
    void OnUnLoadRefreshData() { OnLoadRefreshData(); }
    void SetShowGoodsMode(int mode);
    int GetShowGoodsMode() const { return m_iShowGoodsMode; }
    void SetNextShowRefreshTm(int64_t ms) { m_llNextRefresh = ms; }
    int64_t GetNextShowRefreshTm() const { return m_llNextRefresh; }
    void ClearSelectedSsg();
    // The first visible figure, in row order, whose batch can be loaded and
    // whose goods are of the sub type; null when none.
    SceneStationGoods* GetFirstCanLoadGoodsBySubType(int subType);
    // Clamps the scroll to the row.
    void CheckDragPos();
    // Drops every figure and board batch (the batches are about to go).
    void ForgetGoods();

    // Whether a batch shows in a show-goods mode (0 all, 1 transit, 2 box
    // and prestige, 3 points, 4 daily mission cargo).
    static bool PassesFilter(GoodsData* batch, int mode);

    // The row, for the screens and hints that read it.
    engine::Node* GetStrip() const { return m_pStrip; }
    engine::Node* GetGoodsBox() const { return m_pGoodsBox; }
    const std::vector<SceneStationBoard*>& GetBoards() const { return m_vBoards; }
    std::vector<SceneStationGoods*> GetFigures() const;
    float GetContentWidth() const { return m_fContentWidth; }
    SceneStationGoods* GetSelectedGoods() const { return m_pSelGoods; }
    SceneStationBoard* GetSelectedBoard() const { return m_pSelBoard; }
    // Screen point of an item's place on the strip.
    engine::Vec2 ScreenOf(engine::Node* item) const;

    ~SceneStationPlatform() override;

private:
    void UpdateNeedWalk(GoodsData* batch, bool loading);
    void TestAllInView();
    float PlatformY() const;
    SceneStationGoods* FigureAt(const engine::Vec2& screen) const;
    SceneStationBoard* BoardAt(const engine::Vec2& screen) const;
    int BoardIndex(SceneStationBoard* board) const;
    void Select(SceneStationGoods* goods);
    static int Level();

    engine::Node* m_pStrip = nullptr;
    engine::Node* m_pBoardBox = nullptr;
    engine::Node* m_pGoodsBox = nullptr;
    std::vector<SceneStationBoard*> m_vBoards;  // retained
    float m_fContentWidth = 0.f;
    SceneStationGoods* m_pSelGoods = nullptr;
    SceneStationBoard* m_pSelBoard = nullptr;
    bool m_bDragging = false;
    bool m_bMoved = false;
    float m_fDragStartX = 0.f;
    engine::Vec2 m_touchStart;
    float m_fDragMin = 0.f;
    float m_fDragMax = 0.f;
    int64_t m_llNextRefresh = 0;
    int m_iShowGoodsMode = 0;
    std::map<int, std::set<int>> m_mapUnfolded;
    int m_iLastStation = -100;
};
