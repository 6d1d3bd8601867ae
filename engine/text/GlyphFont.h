#pragma once
// The one font the software renderer writes text with: a TrueType (or
// TrueType collection) file read with stb_truetype, by default the CJK
// font of the Debian package fonts-wqy-microhei. Glyphs are fitted into the
// advance boxes of Label's metrics (a character below U+0080 is size / 2
// wide, any other size; every line is size high), so the layout never
// depends on the font. Without a readable font file glyphs stay filled
// boxes (logged once).
//
// The file is RAILWAY_FONT_FILE when that is set, else the first of the
// standard places that exists; setFontFile chooses another (tests).
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class GlyphFont {
public:
    static GlyphFont& shared();
    ~GlyphFont();

    // Loads this file instead (an empty path: back to the default search).
    // False, logged, when it cannot be read as a font.
    bool setFontFile(const std::string& path);
    // The file in use; empty when no font could be loaded.
    std::string fontFile();
    // While on, every glyph is the plain box of old, whatever the font
    // (tests that measure the layout pixel by pixel).
    void setBoxes(bool on);
    bool isBoxes();
    // Changes at every setFontFile and setBoxes: glyphs drawn before may
    // look different now (for caches of drawn text).
    uint32_t generation() const { return generation_.load(std::memory_order_relaxed); }

    // Writes the glyph of one character into a premultiplied white RGBA
    // buffer of w × h pixels (row 0 on top) inside its cell: left edge x,
    // top y, `advance` wide and `size` high; pixels outside the cell and
    // the buffer are left alone. Without a font: a box inside the cell.
    void drawGlyph(uint32_t codePoint, float size, float x, float y, float advance, uint8_t* rgba, int w, int h);

private:
    GlyphFont() = default;
    struct Face;
    struct Bitmap {
        int w = 0, h = 0, dx = 0, dy = 0;  // offset from the cell's top-left
        std::vector<uint8_t> coverage;
    };
    bool loadLocked(const std::string& path);
    void ensureLoadedLocked();
    const Bitmap& glyphLocked(uint32_t codePoint, float size, float advance);

    std::mutex mutex_;
    std::atomic<uint32_t> generation_{0};
    bool tried_ = false;
    bool boxes_ = false;
    std::string file_;
    std::unique_ptr<Face> face_;
    // (code point, size in 1/4 points, advance in 1/4 points) -> bitmap
    std::map<std::pair<uint32_t, std::pair<int, int>>, Bitmap> cache_;
};

}  // namespace engine
