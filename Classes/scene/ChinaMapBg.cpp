/*
 * Turns a visible map rectangle into a range of grid cells and keeps one sprite per cell in a flat
 * slot array, indexed by column plus columns times row. The detail path keeps its sprites between
 * calls: it flags the cells in view, loads those without a sprite, hides the rest, then frees the
 * longest unused above the bound. The overview path rebuilds on each call and puts its own,
 * smaller numbering into the same slots, so the mode flag makes the next detail call empty them
 * first. Both paths index the arrays unchecked, so init must have sized them.
 */
#include "scene/ChinaMapBg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "scene/Engine.h"

// Shared by all instances and enforced only at the end of ShowArea, so a changed bound takes
// effect at the next detail call.
size_t ChinaMapBg::s_maxLoaded = 300;

namespace {

const float kFixX = 288.f;
const float kFixY = 422.f;
const float kMapH = 5550.f;

// Loads with the 16-bit default format and restores the previous one.
engine::Sprite* LoadTile(const std::string& file) {
    // The default pixel format belongs to the shared cache, so it is put back right after the
    // load; otherwise later textures of other code would also become 16-bit.
    engine::TextureCache& cache = engine::TextureCache::shared();
    engine::PixelFormat old = cache.getDefaultPixelFormat();
    cache.setDefaultPixelFormat(engine::PixelFormat::RGB5A1);
    engine::Sprite* sprite = engine::Sprite::create(file);
    cache.setDefaultPixelFormat(old);
    // A tile that cannot be read stays a gap in the map (named once by the
    // loader), not a placeholder box.
    if (sprite != nullptr && sprite->isPlaceholder()) return nullptr;
    return sprite;
}

// [first, last) of the cells a span covers, clamped to [0, count).
void CellRange(float start, float length, float origin, float cell, int count, int& first, int& last) {
    // With origin 288 and cell 128, start 1000 and length 1280 give floor(5.56) = 5 and
    // floor(15.56 + 1) = 16, so cells 5 to 15. Clamping happens while the values are still
    // doubles, because converting an out-of-range double to int is undefined.
    double a = std::floor((start - origin) / cell);
    double b = std::floor((start - origin + length) / cell + 1);
    if (!(a == a) || !(b == b)) a = b = 0;  // NaN: nothing
    first = static_cast<int>(std::max(0.0, std::min(a, static_cast<double>(count))));
    last = static_cast<int>(std::max(0.0, std::min(b, static_cast<double>(count))));
}

}  // namespace

ChinaMapBg* ChinaMapBg::create() { return engine::createObject<ChinaMapBg>(); }

bool ChinaMapBg::init() {
    if (!engine::Layer::init()) return false;
    setAnchorPoint(engine::Vec2(0, 0));
    ignoreAnchorPointForPosition(true);
    m_vTiles.assign(kCols * kRows, nullptr);
    m_vNeeded.assign(kCols * kRows, 0);
    m_vLastNeeded.assign(kCols * kRows, 0);
    m_vMissing.assign(kCols * kRows, 0);
    return true;
}

void ChinaMapBg::GetPicFileName(std::string& out, int index) {
    char name[64];
    std::snprintf(name, sizeof name, "pic/map/oy_%d.jpg", index);
    out = name;
}

void ChinaMapBg::GetMinPicFileName(std::string& out, int index) {
    char name[64];
    std::snprintf(name, sizeof name, "pic/map/xoy_%d.jpg", index);
    out = name;
}

engine::Sprite* ChinaMapBg::GetTile(int index) const {
    return index >= 0 && static_cast<size_t>(index) < m_vTiles.size() ? m_vTiles[index] : nullptr;
}

bool ChinaMapBg::IsNeeded(int index) const {
    return index >= 0 && static_cast<size_t>(index) < m_vNeeded.size() && m_vNeeded[index] != 0;
}

std::vector<int> ChinaMapBg::GetShownTiles() const {
    std::vector<int> out;
    for (size_t i = 0; i < m_vTiles.size(); ++i)
        if (m_vTiles[i] != nullptr && m_vTiles[i]->isVisible()) out.push_back(static_cast<int>(i));
    return out;
}

void ChinaMapBg::DropTiles() {
    // Removing the children can destroy the sprites, so every slot is nulled with them. m_vMissing
    // is kept, so detail files known to be missing are still not retried after a visit to the
    // overview.
    removeAllChildren();
    std::fill(m_vTiles.begin(), m_vTiles.end(), nullptr);
    std::fill(m_vNeeded.begin(), m_vNeeded.end(), 0);
    m_iLoaded = 0;
}

void ChinaMapBg::ShowArea(int x, int y, int w, int h) {
    if (m_bOverview) {
        DropTiles();
        m_bOverview = false;
    }
    ++m_iCall;
    int c0, c1, r0, r1;
    CellRange(static_cast<float>(x), static_cast<float>(w), kFixX, kTile, kCols, c0, c1);
    CellRange(static_cast<float>(y), static_cast<float>(h), kFixY, kTile, kRows, r0, r1);
    // Flags are rebuilt from zero, so after the loops a zero flag means out of view; both the
    // hiding pass and ReleaseBeyondBound depend on that.
    std::fill(m_vNeeded.begin(), m_vNeeded.end(), 0);
    std::string file;
    for (int j = r0; j < r1; ++j) {
        for (int i = c0; i < c1; ++i) {
            const int index = i + kCols * j;
            m_vNeeded[index] = 1;
            m_vLastNeeded[index] = m_iCall;
            engine::Sprite* tile = m_vTiles[index];
            if (tile != nullptr) {
                tile->setVisible(true);
                continue;
            }
            if (m_vMissing[index] != 0) continue;
            GetPicFileName(file, index);
            tile = LoadTile(file);
            if (tile == nullptr) {
                m_vMissing[index] = 1;  // logged once by the loader, not retried
                continue;
            }
            tile->setAnchorPoint(engine::Vec2(0, 0));
            // Rows count down from the top while y grows upwards, so the row offset is taken from
            // kMapH. A 128-high tile in row 0 lands at 5550 - 128 - 422 = 5000.
            tile->setPosition(kFixX + kTile * i, kMapH - tile->getContentSize().height - (kFixY + kTile * j));
            addChild(tile);
            m_vTiles[index] = tile;
            ++m_iLoaded;
        }
    }
    for (size_t k = 0; k < m_vTiles.size(); ++k)
        if (m_vTiles[k] != nullptr && m_vNeeded[k] == 0) m_vTiles[k]->setVisible(false);
    ReleaseBeyondBound();
}

void ChinaMapBg::ReleaseBeyondBound() {
    // With 310 tiles loaded, 250 of them needed and a bound of 300, the 10 longest unused go. If
    // the view alone needs more than the bound, the count stays above it.
    if (m_iLoaded <= s_maxLoaded) return;
    std::vector<int> spare;
    for (size_t k = 0; k < m_vTiles.size(); ++k)
        if (m_vTiles[k] != nullptr && m_vNeeded[k] == 0) spare.push_back(static_cast<int>(k));
    std::sort(spare.begin(), spare.end(), [this](int a, int b) { return m_vLastNeeded[a] < m_vLastNeeded[b]; });
    for (int k : spare) {
        if (m_iLoaded <= s_maxLoaded) break;
        engine::Sprite* tile = m_vTiles[k];
        m_vTiles[k] = nullptr;
        // The key is looked up before removeChild, which may destroy the sprite that leads to the
        // texture.
        std::string key = engine::TextureCache::shared().keyForTexture(tile->getTexture());
        removeChild(tile, true);
        if (!key.empty()) engine::TextureCache::shared().removeTextureForKey(key);
        --m_iLoaded;
    }
}

void ChinaMapBg::ShowAreaMin(int x, int y, int w, int h) {
    DropTiles();
    m_bOverview = true;
    int c0, c1, r0, r1;
    CellRange(static_cast<float>(x), static_cast<float>(w), kFixX, kMinTile, kMinCols, c0, c1);
    CellRange(static_cast<float>(y), static_cast<float>(h), kFixY, kMinTile, kMinRows, r0, r1);
    std::string file;
    for (int j = r0; j < r1; ++j) {
        for (int i = c0; i < c1; ++i) {
            const int index = i + kMinCols * j;
            GetMinPicFileName(file, index);
            engine::Sprite* tile = LoadTile(file);
            if (tile == nullptr) continue;
            tile->setAnchorPoint(engine::Vec2(0, 0));
            tile->setPosition(kFixX + kMinTile * i, (kMapH - kMinTile) - (kFixY + kMinTile * j));
            tile->setScale(5.f);
            addChild(tile);
            // Slot 12 means column 1, row 1 here but column 12, row 0 in detail mode. A failed
            // overview load is not recorded in m_vMissing, where it would block the detail tile of
            // the same index.
            m_vTiles[index] = tile;
            m_vNeeded[index] = 1;
            ++m_iLoaded;
        }
    }
}
