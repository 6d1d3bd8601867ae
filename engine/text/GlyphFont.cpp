/*
 * Turns characters into coverage bitmaps with stb_truetype and writes them into a caller's RGBA
 * buffer. drawGlyph clips the cell, loads a font on first need, takes the bitmap from glyphLocked
 * and merges it pixel by pixel; without a font, or in box mode, it fills a rectangle instead.
 * Font, cache and flags are shared by all callers and guarded by mutex_. The methods ending in
 * Locked expect the caller to hold that mutex, which is not recursive, so they must not call the
 * public ones.
 */
#include "text/GlyphFont.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "base/Log.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {

// Tried in this order; the first that loads wins.
const char* const kDefaultFonts[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
};

// Fonts over this size are not fonts we ship or install.
const std::streamoff kMaxFontBytes = 64LL * 1024 * 1024;

}  // namespace

// stbtt_fontinfo points into data, so the bytes must live as long as info and must not be resized
// after stbtt_InitFont.
struct GlyphFont::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float ascent = 0.f, descent = 0.f;  // font units
};

GlyphFont& GlyphFont::shared() {
    static GlyphFont font;
    return font;
}

// Defined here, where Face is complete, because unique_ptr needs the full type to delete it.
GlyphFont::~GlyphFont() = default;

// Everything is built in a local Face and taken over only after the last check, so a failure
// leaves the current font and cache untouched.
bool GlyphFont::loadLocked(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    // tellg gives -1 on failure, which the first test refuses along with empty files.
    if (size <= 0 || size > kMaxFontBytes) return false;
    in.seekg(0);
    auto face = std::make_unique<Face>();
    face->data.resize(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(face->data.data()), size)) return false;
    // Index 0 picks the first font of a collection, and for a plain TrueType file gives offset 0;
    // a negative result means the data is no font.
    const int offset = stbtt_GetFontOffsetForIndex(face->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) return false;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &gap);
    // Descent is normally negative: 900 and -200 make a line of 1100 units. glyphLocked divides by
    // this height, so it must be positive.
    if (ascent - descent <= 0) return false;
    face->ascent = static_cast<float>(ascent);
    face->descent = static_cast<float>(descent);
    face_ = std::move(face);
    file_ = path;
    cache_.clear();
    return true;
}

void GlyphFont::ensureLoadedLocked() {
    if (tried_) return;
    // Set before the search, so a failed search is neither repeated nor logged again for every
    // glyph.
    tried_ = true;
    if (const char* env = std::getenv("RAILWAY_FONT_FILE")) {
        if (*env != '\0') {
            if (loadLocked(env)) return;
            log("GlyphFont: font file '%s' unreadable; trying the standard fonts", env);
        }
    }
    for (const char* path : kDefaultFonts)
        if (loadLocked(path)) return;
    log("GlyphFont: no font file found (fonts-wqy-microhei); text is drawn as boxes");
}

bool GlyphFont::setFontFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Raised even if loading fails below, because the old font is dropped in any case and text
    // changes to boxes.
    ++generation_;
    face_.reset();
    file_.clear();
    cache_.clear();
    if (path.empty()) {
        tried_ = false;
        ensureLoadedLocked();
        return face_ != nullptr;
    }
    // Marks the search as done, so that after a failure the next drawGlyph keeps to boxes and does
    // not load a standard font.
    tried_ = true;
    if (loadLocked(path)) return true;
    log("GlyphFont: font file '%s' unreadable; text is drawn as boxes", path.c_str());
    return false;
}

std::string GlyphFont::fontFile() {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoadedLocked();
    return file_;
}

void GlyphFont::setBoxes(bool on) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Raised only on a real change, so setting the same mode twice does not invalidate text drawn
    // earlier.
    if (boxes_ != on) ++generation_;
    boxes_ = on;
}

bool GlyphFont::isBoxes() {
    std::lock_guard<std::mutex> lock(mutex_);
    return boxes_;
}

const GlyphFont::Bitmap& GlyphFont::glyphLocked(uint32_t codePoint, float size, float advance) {
    // Quarter-point steps: size 12.1 gives 48, the same as 12.0, so both share the bitmap made for
    // whichever came first.
    const auto key = std::make_pair(codePoint, std::make_pair(static_cast<int>(std::lround(size * 4.f)),
                                                              static_cast<int>(std::lround(advance * 4.f))));
    auto it = cache_.find(key);
    if (it != cache_.end()) return it->second;
    // The entry is made before drawing, so blank glyphs are remembered too. Map nodes do not move,
    // so the returned reference holds until the cache is cleared, and the caller must keep the
    // lock while using it.
    Bitmap& bm = cache_[key];
    Face& f = *face_;
    const int glyph = stbtt_FindGlyphIndex(&f.info, static_cast<int>(codePoint));
    // The font's line (ascent to descent) fills the cell's height.
    float scale = size / (f.ascent - f.descent);
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&f.info, glyph, &adv, &lsb);
    // A glyph wider than its box (a wide Latin letter in a half box) is
    // narrowed to fit.
    const float natural = static_cast<float>(adv) * scale;
    // With a natural width of 12 and an advance of 10, the horizontal scale becomes 10/12 of the
    // vertical one; the height stays as it is.
    const float scaleX = natural > advance && natural > 0.f ? scale * advance / natural : scale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&f.info, glyph, scaleX, scale, &x0, &y0, &x1, &y1);
    bm.w = std::max(0, x1 - x0);
    bm.h = std::max(0, y1 - y0);
    // Blank glyphs, and those over 4096 pixels on a side, are cached as empty and draw nothing.
    if (bm.w == 0 || bm.h == 0 || bm.w > 4096 || bm.h > 4096) {
        bm.w = bm.h = 0;
        return bm;
    }
    bm.coverage.assign(static_cast<size_t>(bm.w) * bm.h, 0);
    stbtt_MakeGlyphBitmap(&f.info, bm.coverage.data(), bm.w, bm.h, bm.w, scaleX, scale, glyph);
    // A narrower glyph is centred in its box: advance 20 and natural width 12 leave 4 on the left,
    // to which the bitmap's own offset x0 is added.
    const float used = std::min(natural, advance);
    bm.dx = static_cast<int>(std::lround((advance - used) / 2.f)) + x0;
    // The baseline lies ascent * scale below the cell's top, and y0 is negative above it: ascent
    // 900, descent -200 and size 22 put it at 18, so y0 = -15 gives 3.
    bm.dy = static_cast<int>(std::lround(f.ascent * scale)) + y0;
    return bm;
}

void GlyphFont::drawGlyph(uint32_t codePoint, float size, float x, float y, float advance, uint8_t* rgba, int w,
                          int h) {
    if (rgba == nullptr || w <= 0 || h <= 0 || size <= 0.f || advance <= 0.f) return;
    // The cell is widened to whole pixels and cut to the buffer; both drawing paths below stay
    // within these bounds.
    const int cx0 = std::max(0, static_cast<int>(std::floor(x)));
    const int cy0 = std::max(0, static_cast<int>(std::floor(y)));
    const int cx1 = std::min(w, static_cast<int>(std::ceil(x + advance)));
    const int cy1 = std::min(h, static_cast<int>(std::ceil(y + size)));
    std::lock_guard<std::mutex> lock(mutex_);
    // Box mode needs no font, so none is searched for while it is on.
    if (!boxes_) ensureLoadedLocked();
    if (!face_ || boxes_) {
        // No font: the box of old, inside the cell.
        const int gx0 = std::max(cx0, static_cast<int>(x + advance * 0.1f));
        const int gx1 = std::min(cx1, static_cast<int>(std::ceil(x + advance * 0.9f)));
        const int gy0 = std::max(cy0, static_cast<int>(y + size * 0.15f));
        const int gy1 = std::min(cy1, static_cast<int>(std::ceil(y + size * 0.85f)));
        for (int py = gy0; py < gy1; ++py)
            for (int px = gx0; px < gx1; ++px) std::fill_n(&rgba[(static_cast<size_t>(py) * w + px) * 4], 4, 255);
        return;
    }
    const Bitmap& bm = glyphLocked(codePoint, size, advance);
    // Rounded to whole pixels, so one cached bitmap serves every position.
    const int ox = static_cast<int>(std::lround(x)) + bm.dx;
    const int oy = static_cast<int>(std::lround(y)) + bm.dy;
    for (int by = 0; by < bm.h; ++by) {
        const int py = oy + by;
        if (py < cy0 || py >= cy1) continue;
        for (int bx = 0; bx < bm.w; ++bx) {
            const int px = ox + bx;
            if (px < cx0 || px >= cx1) continue;
            const uint8_t c = bm.coverage[static_cast<size_t>(by) * bm.w + bx];
            uint8_t* p = &rgba[(static_cast<size_t>(py) * w + px) * 4];
            // The stronger coverage wins, so overlapping neighbours do not erase each other: 80
            // over 120 leaves 120. All four channels get the same value, which keeps the white
            // premultiplied.
            if (c > p[3]) std::fill_n(p, 4, c);
        }
    }
}

}  // namespace engine
