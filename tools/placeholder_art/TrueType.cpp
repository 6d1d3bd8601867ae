/*
 * Finds one usable font file on first use and turns code points into pixel metrics and coverage
 * bitmaps through stb_truetype. The constructor keeps the file's bytes in data_, and the metric
 * and glyph methods read them through info_. They scale font units by the same pixel-height
 * factor, so the numbers for one size agree. Without a font they return fixed proportions, empty
 * glyphs or zero instead of failing.
 */
#include "TrueType.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace {
const char* const kFonts[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/wqy-microhei/wqy-microhei.ttc",
};
}  // namespace

TrueType& TrueType::shared() {
    static TrueType face;
    return face;
}

// Tries the path in RAILWAY_FONT_FILE first, if it is set and not empty, then the fixed paths. A
// file that can't be opened or that stb_truetype rejects just gives way to the next one.
TrueType::TrueType() {
    std::vector<std::string> paths;
    if (const char* env = std::getenv("RAILWAY_FONT_FILE")) {
        if (*env != '\0') paths.emplace_back(env);
    }
    for (const char* p : kFonts) paths.emplace_back(p);
    for (const std::string& path : paths) {
        std::ifstream in(path, std::ios::binary);
        if (!in) continue;
        data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        const int offset = stbtt_GetFontOffsetForIndex(data_.data(), 0);
        // info_ keeps pointing into data_, so data_ must not be resized or reassigned once this
        // succeeds.
        if (offset >= 0 && stbtt_InitFont(&info_, data_.data(), offset)) {
            loaded_ = true;
            return;
        }
    }
    data_.clear();
}

int TrueType::ascent(float px) const {
    if (!loaded_) return static_cast<int>(px * 0.8f);
    int a = 0, d = 0, g = 0;
    stbtt_GetFontVMetrics(&info_, &a, &d, &g);
    return static_cast<int>(std::lround(a * stbtt_ScaleForPixelHeight(&info_, px)));
}

int TrueType::descent(float px) const {
    if (!loaded_) return -static_cast<int>(px * 0.2f);
    int a = 0, d = 0, g = 0;
    stbtt_GetFontVMetrics(&info_, &a, &d, &g);
    return static_cast<int>(std::lround(d * stbtt_ScaleForPixelHeight(&info_, px)));
}

// Index 0 is the font's missing-glyph entry, so it counts as not found.
bool TrueType::hasGlyph(uint32_t cp) const {
    return loaded_ && stbtt_FindGlyphIndex(&info_, static_cast<int>(cp)) != 0;
}

TrueType::Glyph TrueType::render(uint32_t cp, float px) const {
    Glyph g;
    if (!loaded_) return g;
    // Sizes are rounded to sixteenths for the key: 12.5 and 12.51 both give 200 and share
    // whichever glyph was drawn first.
    const auto key = std::make_pair(cp, static_cast<int>(std::lround(px * 16.f)));
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    const float scale = stbtt_ScaleForPixelHeight(&info_, px);
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&info_, static_cast<int>(cp), &adv, &lsb);
    g.advance = static_cast<int>(std::lround(adv * scale));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&info_, static_cast<int>(cp), scale, scale, &x0, &y0, &x1, &y1);
    g.width = std::max(0, x1 - x0);
    g.height = std::max(0, y1 - y0);
    g.xOffset = x0;
    g.yOffset = y0;
    if (g.width > 0 && g.height > 0) {
        g.coverage.assign(static_cast<size_t>(g.width) * g.height, 0);
        stbtt_MakeCodepointBitmap(&info_, g.coverage.data(), g.width, g.height, g.width, scale, scale,
                                  static_cast<int>(cp));
    }
    glyphs_[key] = g;
    return g;
}

// Adds the unrounded advances and rounds up once at the end, so the result can differ from the sum
// of Glyph::advance: three advances of 7.4 give 23 here, not 21.
int TrueType::measure(const std::string& utf8, float px) const {
    if (!loaded_) return 0;
    const float scale = stbtt_ScaleForPixelHeight(&info_, px);
    float w = 0.f;
    for (uint32_t cp : codePoints(utf8)) {
        int adv = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&info_, static_cast<int>(cp), &adv, &lsb);
        w += adv * scale;
    }
    return static_cast<int>(std::ceil(w));
}

std::vector<uint32_t> TrueType::codePoints(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length, 0 for a stray continuation byte. C3
        // A9 has length 2: the lead leaves 3, and (3 << 6) | 0x29 is 0xE9.
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k < n; ++k) {
            const unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d >> 6) != 2) ok = false;
            cp = (cp << 6) | (d & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // After a bad sequence only its lead byte is skipped, so a valid character starting right
        // behind it is still found.
        i += ok ? n : 1;
    }
    return out;
}
