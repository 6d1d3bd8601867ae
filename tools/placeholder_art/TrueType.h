#pragma once
// The CJK TrueType face the generator writes names, captions and bitmap
// fonts with (fonts-wqy-microhei, or the file in RAILWAY_FONT_FILE). Without
// a readable font file, loaded() is false and callers fall back to the
// built-in ASCII strokes.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

class TrueType {
public:
    // One glyph's coverage, with its place relative to the pen on the baseline.
    struct Glyph {
        int width = 0, height = 0;
        int xOffset = 0, yOffset = 0;  // from the pen to the bitmap's top-left (y down)
        int advance = 0;
        std::vector<uint8_t> coverage;  // width * height, 0..255
    };

    static TrueType& shared();
    bool loaded() const { return loaded_; }
    // Ascent and descent (descent negative) in pixels at a size.
    int ascent(float px) const;
    int descent(float px) const;
    bool hasGlyph(uint32_t cp) const;
    Glyph render(uint32_t cp, float px) const;
    // The width of a UTF-8 text at a size.
    int measure(const std::string& utf8, float px) const;

    static std::vector<uint32_t> codePoints(const std::string& utf8);

private:
    TrueType();
    bool loaded_ = false;
    std::vector<unsigned char> data_;
    stbtt_fontinfo info_{};
    // Glyphs already drawn, by code point and size in 1/16 pixels.
    mutable std::map<std::pair<uint32_t, int>, Glyph> glyphs_;
};
