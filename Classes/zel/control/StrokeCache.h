#pragma once
// The outline pictures of the labels, shared: one texture per distinct
// drawing (text, font, size, box, alignment, shadow, the colours and
// opacities the ring and the text are drawn with, the width, ...), so a
// caption repeated on every card of a list is drawn once.
//
// Ownership: the cache holds one reference to each texture it keeps; a
// sprite that shows one holds its own. The cache is bounded (entries and
// pixel bytes); past a bound the least recently used textures leave it,
// which only drops the cache's reference: a texture still on screen lives
// on with its sprites and is drawn again when asked for later. Main thread
// only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <optional>
#include <string>

#include "scene/Color.h"
#include "sprites/Texture2D.h"

namespace engine {
class Label;
}

class StrokeCache {
public:
    // Everything the outline picture of a text label depends on.
    struct Key {
        std::string text;
        std::string font;
        float fontSize = 0.f;
        float boxW = 0.f, boxH = 0.f;          // the label's dimensions
        float contentW = 0.f, contentH = 0.f;  // its content size
        int hAlign = 0, vAlign = 0;
        bool shadow = false;
        float shadowX = 0.f, shadowY = 0.f, shadowOpacity = 0.f;
        // As drawn: the label's own colour and opacity through the
        // cascading parents, for the ring and for the text on top.
        engine::Color3B ringColor, textColor;
        uint8_t ringOpacity = 0, textOpacity = 0;
        engine::BlendFunc textBlend;
        float anchorX = 0.f, anchorY = 0.f;
        float scaleX = 1.f, scaleY = 1.f, rotation = 0.f;
        bool ignoreAnchor = false, flipX = false, flipY = false;
        engine::TextureFilter glyphFilter = engine::TextureFilter::Linear;
        int width = 0;
        uint32_t fontGeneration = 0;

        bool operator<(const Key& o) const;
        bool operator==(const Key& o) const;
        bool operator!=(const Key& o) const { return !(*this == o); }
    };

    static StrokeCache& shared();

    static constexpr size_t kDefaultEntries = 512;
    static constexpr size_t kDefaultBytes = size_t{8} << 20;

    // The key of the outline of that label with ring colour, width and
    // opacity as it would be drawn now; empty when the drawing depends on
    // more than a key holds (the label has children of its own).
    static std::optional<Key> KeyOf(engine::Label* label, const engine::Color3B& ringColor, int width,
                                    uint8_t ringOpacity);

    // The texture of the key: the kept one, or the one `make` draws (kept
    // from then on). Null when make gives none. The pointer is valid until
    // the next call; whoever shows it retains it.
    engine::Texture2D* Get(const Key& key, const std::function<engine::Texture2D*()>& make);

    // Bounds: at most `entries` textures and `bytes` pixel bytes (the
    // texture just made stays even when it alone passes the bytes).
    void SetLimits(size_t entries, size_t bytes);
    // Lets every texture go (the cache's references).
    void Clear();

    size_t Size() const { return m_lEntries.size(); }
    size_t Bytes() const { return m_iBytes; }
    // Pictures drawn since the start (misses).
    size_t Drawn() const { return m_iDrawn; }
    // Textures handed out from the cache (hits).
    size_t Shared() const { return m_iShared; }

private:
    StrokeCache() = default;
    ~StrokeCache();
    StrokeCache(const StrokeCache&) = delete;
    StrokeCache& operator=(const StrokeCache&) = delete;

    struct Entry {
        const Key* key = nullptr;  // the map's key
        engine::Texture2D* texture = nullptr;
        size_t bytes = 0;
    };
    void Trim();

    std::list<Entry> m_lEntries;  // most recently used first
    std::map<Key, std::list<Entry>::iterator> m_mIndex;
    size_t m_iBytes = 0;
    size_t m_iMaxEntries = kDefaultEntries;
    size_t m_iMaxBytes = kDefaultBytes;
    size_t m_iDrawn = 0;
    size_t m_iShared = 0;
};
