/*
 * Bakes a set of characters into one page picture and a text file saying where each glyph sits in
 * it. Glyphs are rendered first, then placed left to right in rows, and only then is the page
 * allocated, since its height follows from the placing. The same placed list drives the drawing
 * and the char lines, which keeps their positions in step. The picture goes out before the text,
 * so a failed picture ends the run with no new text file pointing at it.
 */
#include "FontBaker.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "ArtFiles.h"
#include "TrueType.h"

namespace {
const int kOutline = 1;
const int kPad = 1;
const int kPageWidth = 2048;
}  // namespace

bool FontBaker::write(const std::string& outDir, const std::string& fntPath, const std::set<uint32_t>& chars) const {
    const TrueType& face = TrueType::shared();
    if (!face.loaded()) {
        std::fprintf(stderr, "gen_placeholder_art: no TrueType font for %s\n", fntPath.c_str());
        return false;
    }
    struct Placed {
        uint32_t cp;
        TrueType::Glyph g;
        int x = 0, y = 0;  // in the page
    };
    std::vector<Placed> glyphs;
    for (uint32_t cp : chars) {
        // Characters the face lacks are dropped from the page and the count. The space is kept
        // regardless, because text needs its advance.
        if (cp != ' ' && !face.hasGlyph(cp)) continue;
        glyphs.push_back(Placed{cp, face.render(cp, px_)});
    }
    // Rows of glyphs, each with its outline.
    int x = 0, y = 0, rowH = 0;
    for (Placed& p : glyphs) {
        const int w = p.g.width + 2 * kOutline, h = p.g.height + 2 * kOutline;
        // A cell that would cross the right edge opens a new row below the tallest cell of this
        // one. At x = 2030 a glyph 20 wide needs 22 with its outline, and 2052 exceeds 2048, so it
        // moves to x = 0.
        if (x + w > kPageWidth) {
            x = 0;
            y += rowH + kPad;
            rowH = 0;
        }
        p.x = x;
        p.y = y;
        x += w + kPad;
        rowH = std::max(rowH, h);
    }
    // With no glyphs at all the page is still one pixel high, so there is a picture to encode.
    const int height = std::max(1, y + rowH);
    std::vector<uint8_t> page(static_cast<size_t>(kPageWidth) * height * 4, 0);
    const uint8_t r = static_cast<uint8_t>(rgb_ >> 16), gr = static_cast<uint8_t>(rgb_ >> 8),
                  b = static_cast<uint8_t>(rgb_);
    for (const Placed& p : glyphs) {
        const int w = p.g.width, h = p.g.height;
        // Zero outside the glyph lets the outline loops sample past its box without reading beyond
        // the coverage array.
        auto cov = [&](int gx, int gy) -> int {
            if (gx < 0 || gy < 0 || gx >= w || gy >= h) return 0;
            return p.g.coverage[static_cast<size_t>(gy) * w + gx];
        };
        for (int j = 0; j < h + 2 * kOutline; ++j)
            for (int i = 0; i < w + 2 * kOutline; ++i) {
                const int c = cov(i - kOutline, j - kOutline);
                int around = 0;
                for (int dy = -kOutline; dy <= kOutline; ++dy)
                    for (int dx = -kOutline; dx <= kOutline; ++dx)
                        around = std::max(around, cov(i - kOutline + dx, j - kOutline + dy));
                // Scaling by coverage equals laying the colour over black: red 255 at c = 128
                // becomes 128, and a pixel with only a covered neighbour stays black but takes
                // that neighbour's alpha.
                uint8_t* q = &page[(static_cast<size_t>(p.y + j) * kPageWidth + p.x + i) * 4];
                // Fill colour over the dark outline.
                q[0] = static_cast<uint8_t>(r * c / 255);
                q[1] = static_cast<uint8_t>(gr * c / 255);
                q[2] = static_cast<uint8_t>(b * c / 255);
                q[3] = static_cast<uint8_t>(std::max(c, around));
            }
    }
    const std::string fnt = outDir + "/" + fntPath;
    const size_t slash = fntPath.rfind('/');
    const std::string base = fntPath.substr(slash == std::string::npos ? 0 : slash + 1);
    const std::string pageName = base.substr(0, base.rfind('.')) + ".png";
    const std::string pagePath = fnt.substr(0, fnt.rfind('/') + 1) + pageName;
    if (!ArtFiles::writePicture(pagePath, kPageWidth, height, page)) return false;

    const int ascent = face.ascent(px_), descent = face.descent(px_);
    const int lineHeight = ascent - descent + 2 * kOutline;
    std::ostringstream out;
    out << "info face=\"placeholder\" size=" << static_cast<int>(px_) << " bold=0 italic=0 charset=\"\" unicode=1\n";
    out << "common lineHeight=" << lineHeight << " base=" << ascent + kOutline << " scaleW=" << kPageWidth
        << " scaleH=" << height << " pages=1 packed=0\n";
    out << "page id=0 file=\"" << pageName << "\"\n";
    out << "chars count=" << glyphs.size() << "\n";
    for (const Placed& p : glyphs) {
        const bool blank = p.g.width == 0 || p.g.height == 0;
        // The cell starts one outline above the glyph while the base sits one outline below the
        // ascent, so the two cancel and yoffset needs no outline term. The extra unit of xadvance
        // makes room for the outline.
        out << "char id=" << p.cp << " x=" << p.x << " y=" << p.y
            << " width=" << (blank ? 0 : p.g.width + 2 * kOutline) << " height=" << (blank ? 0 : p.g.height + 2 * kOutline)
            << " xoffset=" << p.g.xOffset - kOutline << " yoffset=" << ascent + p.g.yOffset
            << " xadvance=" << p.g.advance + 1 << " page=0 chnl=15\n";
    }
    return ArtFiles::writeText(fnt, out.str());
}
