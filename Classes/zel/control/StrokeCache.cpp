/*
 * Keeps finished label outline textures so that equal drawings share one picture. KeyOf reads a
 * label into a value key; Get looks that key up and either moves the kept entry to the front or
 * calls the caller's draw function and stores the result; Trim drops entries from the back of the
 * list once a bound is passed. A map finds the entries and a list orders them by use, and each
 * points into the other, so both must change together.
 */
#include "zel/control/StrokeCache.h"

#include <tuple>

#include "text/GlyphFont.h"
#include "text/Label.h"

namespace {

// Both comparisons go through this one list of fields, so equality and map order cannot disagree.
// A field added to Key must be added here too, or two labels that differ just in it would share
// one picture.
auto Tied(const StrokeCache::Key& k) {
    return std::tie(k.text, k.font, k.fontSize, k.boxW, k.boxH, k.contentW, k.contentH, k.hAlign, k.vAlign, k.shadow,
                    k.shadowX, k.shadowY, k.shadowOpacity, k.ringColor.r, k.ringColor.g, k.ringColor.b, k.textColor.r,
                    k.textColor.g, k.textColor.b, k.ringOpacity, k.textOpacity, k.textBlend.src, k.textBlend.dst,
                    k.anchorX, k.anchorY, k.scaleX, k.scaleY, k.rotation, k.ignoreAnchor, k.flipX, k.flipY,
                    k.glyphFilter, k.width, k.fontGeneration);
}

// The colour and opacity a node is drawn with when its own are these.
void AsDrawn(engine::Node* node, const engine::Color3B& color, uint8_t opacity, engine::Color3B& drawnColor,
             uint8_t& drawnOpacity) {
    // The displayed values depend on the node's own ones and on its parents, so the node briefly
    // takes the given colour and opacity, is read, and then gets its own back.
    const engine::Color3B ownColor = node->getColor();
    const uint8_t ownOpacity = node->getOpacity();
    node->setColor(color);
    node->setOpacity(opacity);
    drawnColor = node->getDisplayedColor();
    drawnOpacity = node->getDisplayedOpacity();
    node->setColor(ownColor);
    node->setOpacity(ownOpacity);
}

}  // namespace

bool StrokeCache::Key::operator<(const Key& o) const { return Tied(*this) < Tied(o); }

bool StrokeCache::Key::operator==(const Key& o) const { return Tied(*this) == Tied(o); }

StrokeCache& StrokeCache::shared() {
    static StrokeCache cache;
    return cache;
}

StrokeCache::~StrokeCache() { Clear(); }

std::optional<StrokeCache::Key> StrokeCache::KeyOf(engine::Label* label, const engine::Color3B& ringColor, int width,
                                                   uint8_t ringOpacity) {
    // A label with children of its own draws them into the outline too.
    if (label == nullptr || label->getChildrenCount() != 0) return std::nullopt;
    Key k;
    k.text = label->getString();
    k.font = label->getFontName();
    k.fontSize = label->getFontSize();
    k.boxW = label->getDimensions().width;
    k.boxH = label->getDimensions().height;
    const engine::Size content = label->getContentSize();
    k.contentW = content.width;
    k.contentH = content.height;
    k.hAlign = static_cast<int>(label->getHorizontalAlignment());
    k.vAlign = static_cast<int>(label->getVerticalAlignment());
    k.shadow = label->isShadowEnabled();
    // The offsets of a switched-off shadow stay at zero in the key, so labels that differ only in
    // them still match.
    if (k.shadow) {
        k.shadowX = label->getShadowOffset().width;
        k.shadowY = label->getShadowOffset().height;
        k.shadowOpacity = label->getShadowOpacity();
    }
    AsDrawn(label, ringColor, ringOpacity, k.ringColor, k.ringOpacity);
    k.textColor = label->getDisplayedColor();
    k.textOpacity = label->getDisplayedOpacity();
    k.textBlend = label->getBlendFunc();
    k.anchorX = label->getAnchorPoint().x;
    k.anchorY = label->getAnchorPoint().y;
    k.scaleX = label->getScaleX();
    k.scaleY = label->getScaleY();
    k.rotation = label->getRotation();
    k.ignoreAnchor = label->isIgnoreAnchorPointForPosition();
    k.flipX = label->isFlipX();
    k.flipY = label->isFlipY();
    engine::Texture2D* glyphs = label->getGlyphTexture();
    k.glyphFilter = glyphs != nullptr ? glyphs->getFilter() : engine::TextureFilter::Linear;
    k.width = width;
    k.fontGeneration = engine::GlyphFont::shared().generation();
    return k;
}

engine::Texture2D* StrokeCache::Get(const Key& key, const std::function<engine::Texture2D*()>& make) {
    auto found = m_mIndex.find(key);
    if (found != m_mIndex.end()) {
        // splice moves the list node without copying it, so the iterator kept in the map stays
        // valid.
        m_lEntries.splice(m_lEntries.begin(), m_lEntries, found->second);
        ++m_iShared;
        return found->second->texture;
    }
    engine::Texture2D* texture = make ? make() : nullptr;
    if (texture == nullptr) return nullptr;
    ++m_iDrawn;
    texture->retain();
    Entry entry;
    entry.texture = texture;
    // Counted as four bytes a pixel: two 1024 x 1024 pictures just fill the default 8 MiB, and a
    // third brings 12 MiB, which makes Trim drop the least recently used one.
    entry.bytes = static_cast<size_t>(texture->getPixelsWide()) * static_cast<size_t>(texture->getPixelsHigh()) * 4;
    m_lEntries.push_front(entry);
    auto placed = m_mIndex.emplace(key, m_lEntries.begin()).first;
    // The entry points at the key inside the map, whose nodes do not move, so Trim can erase by it
    // without a second copy of the strings.
    m_lEntries.front().key = &placed->first;
    m_iBytes += entry.bytes;
    Trim();
    return texture;
}

void StrokeCache::SetLimits(size_t entries, size_t bytes) {
    m_iMaxEntries = entries;
    m_iMaxBytes = bytes;
    Trim();
}

void StrokeCache::Trim() {
    // The newest entry stays whatever its size: it is being handed out.
    while (m_lEntries.size() > 1 && (m_lEntries.size() > m_iMaxEntries || m_iBytes > m_iMaxBytes)) {
        Entry& last = m_lEntries.back();
        m_iBytes -= last.bytes;
        engine::Texture2D* texture = last.texture;
        m_mIndex.erase(*last.key);
        m_lEntries.pop_back();
        texture->release();
    }
}

void StrokeCache::Clear() {
    for (Entry& e : m_lEntries) e.texture->release();
    m_lEntries.clear();
    m_mIndex.clear();
    m_iBytes = 0;
}
