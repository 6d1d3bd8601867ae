#pragma once
// ChinaMapBg: the background of the map of China, drawn from picture tiles
// loaded only while they are on screen. From map scale 0.5 up it shows the
// detail tiles (128 map units each, "pic/map/oy_%d.jpg"); below, the
// overview tiles (2560 map units each, "pic/map/xoy_%d.jpg", drawn at 5×),
// rebuilt on every call. Tiles load as 16-bit textures.
//
// Detail tiles that leave the screen stay loaded but hidden, so panning back
// costs nothing; once more than GetMaxLoadedTiles() are loaded, the ones
// needed longest ago (never one in view) are released.
#include <string>
#include <vector>

#include "scene/Layer.h"

namespace engine {
class Sprite;
}

class ChinaMapBg : public engine::Layer {
public:
    static constexpr int kCols = 210;
    static constexpr int kRows = 40;
    static constexpr int kTile = 128;
    static constexpr int kMinCols = 11;
    static constexpr int kMinRows = 2;
    static constexpr int kMinTile = 2560;

    static ChinaMapBg* create();
    bool init() override;

    // The visible map rectangle in map units (y down from the top edge).
    void ShowArea(int x, int y, int w, int h);
    void ShowAreaMin(int x, int y, int w, int h);
    static void GetPicFileName(std::string& out, int index);
    static void GetMinPicFileName(std::string& out, int index);

    // The bound on loaded detail tiles (a setting; a few hundred by default).
    static void SetMaxLoadedTiles(size_t bound) { s_maxLoaded = bound; }
    static size_t GetMaxLoadedTiles() { return s_maxLoaded; }

    // ---- readers ---------------------------------------------------------
    size_t GetLoadedCount() const { return m_iLoaded; }
    engine::Sprite* GetTile(int index) const;
    bool IsNeeded(int index) const;
    // Indices of the tiles shown now (detail or overview), ascending.
    std::vector<int> GetShownTiles() const;
    bool IsOverview() const { return m_bOverview; }

private:
    void ReleaseBeyondBound();
    void DropTiles();

    std::vector<engine::Sprite*> m_vTiles;   // kCols × kRows slots (overview: kMinCols × kMinRows)
    std::vector<char> m_vNeeded;
    std::vector<char> m_vMissing;            // detail files found missing (not retried)
    std::vector<unsigned> m_vLastNeeded;     // the ShowArea call that last needed the tile
    unsigned m_iCall = 0;
    size_t m_iLoaded = 0;
    bool m_bOverview = false;
    static size_t s_maxLoaded;
};
