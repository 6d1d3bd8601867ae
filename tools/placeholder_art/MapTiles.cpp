/*
 * Turns the station positions into a coarse grid of land flags and draws the map's tiles from it.
 * The constructor reads the positions and marks each cell whose centre is near a station; write()
 * then only looks cells up, so its cost does not grow with the number of stations. Tiles with no
 * land nearby share one picture encoded up front, and the others are painted pixel by pixel.
 */
#include "MapTiles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include <rapidjson/document.h>

#include "ArtFiles.h"
#include "Painter.h"

namespace {
const int kCell = 32;             // map units of one land flag
const double kLandRadius = 520.0; // map units of land around a station
const int kMapW = 27168, kMapH = 5550;
const uint32_t kSea = 0x5d9bd5, kLand = 0xcfd9a4, kShore = 0xe8dfb0;
}  // namespace

MapTiles::MapTiles(const std::string& dataDir) {
    // A file that cannot be opened leaves the text empty, which fails to parse, so it ends in the
    // same all-sea map as a file without usable rows.
    std::ifstream in(dataDir + "/static_data/StaticStation.js", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    rapidjson::Document doc;
    doc.Parse(text.c_str());
    if (!doc.HasParseError() && doc.IsArray()) {
        for (const auto& row : doc.GetArray()) {
            // Elements 5 and 6 of a row are its x and y, hence the minimum of seven; other rows
            // are skipped without stopping the load.
            if (!row.IsArray() || row.Size() < 7 || !row[5].IsNumber() || !row[6].IsNumber()) continue;
            points_.push_back(Point{row[5].GetDouble(), row[6].GetDouble()});
        }
    }
    if (points_.empty()) std::fprintf(stderr, "gen_placeholder_art: no station positions; the map is all sea\n");
    // The division rounds down, so the spare cells cover the remainder: 5550 / 32 gives 173, and
    // 175 rows reach past the map's bottom edge.
    gridW_ = kMapW / kCell + 2;
    gridH_ = kMapH / kCell + 2;
    landCells_.assign(static_cast<size_t>(gridW_) * gridH_, 0);
    // Only cells this close can pass the distance test below: 520 / 32 is 16.25, cut to 16 and
    // raised to 17. The loops stay in that square, clipped to the grid.
    const int reach = static_cast<int>(kLandRadius / kCell) + 1;
    for (const Point& p : points_) {
        const int ci = static_cast<int>(p.x / kCell), cj = static_cast<int>(p.y / kCell);
        for (int j = std::max(0, cj - reach); j <= std::min(gridH_ - 1, cj + reach); ++j)
            for (int i = std::max(0, ci - reach); i <= std::min(gridW_ - 1, ci + reach); ++i) {
                const double dx = (i + 0.5) * kCell - p.x, dy = (j + 0.5) * kCell - p.y;
                if (dx * dx + dy * dy <= kLandRadius * kLandRadius) landCells_[static_cast<size_t>(j) * gridW_ + i] = 1;
            }
    }
}

bool MapTiles::land(double x, double y) const {
    // Rounding with floor keeps a small negative position out of cell 0: -5 / 32 becomes -1 and
    // counts as sea, where a plain cast would give 0.
    const int i = static_cast<int>(std::floor(x / kCell)), j = static_cast<int>(std::floor(y / kCell));
    if (i < 0 || j < 0 || i >= gridW_ || j >= gridH_) return false;
    return landCells_[static_cast<size_t>(j) * gridW_ + i] != 0;
}

bool MapTiles::write(const std::string& outDir, const Grid& g) const {
    const double unitsPerPixel = static_cast<double>(g.cell) / g.pixels;
    const uint32_t gridLine = 0x7a8a90;
    // Open sea is one picture, written once and copied: most of the map.
    std::vector<uint8_t> sea;
    {
        Painter p(g.pixels, g.pixels);
        p.fillRect(0, 0, g.pixels, g.pixels, kSea);
        p.fillRect(0, 0, g.pixels, 1, gridLine);
        p.fillRect(0, 0, 1, g.pixels, gridLine);
        // The pattern is passed only for its extension, which picks the format, so the shared
        // bytes suit each sea tile's name.
        sea = ArtFiles::encodePicture(g.pattern, g.pixels, g.pixels, p.pixels());
    }
    char name[256];
    for (int j = 0; j < g.rows; ++j) {
        for (int i = 0; i < g.cols; ++i) {
            // Tiles are numbered row by row: with 10 columns, column 3 of row 2 is tile 23.
            std::snprintf(name, sizeof name, g.pattern.c_str(), i + g.cols * j);
            const double x0 = g.originX + static_cast<double>(g.cell) * i;
            const double y0 = g.originY + static_cast<double>(g.cell) * j;
            bool anyLand = false;
            // Steps of one cell cannot jump over a flag. The margin of a cell on each side means
            // that land just outside the tile also sends it down the slower path.
            for (double my = y0 - kCell; my <= y0 + g.cell + kCell && !anyLand; my += kCell)
                for (double mx = x0 - kCell; mx <= x0 + g.cell + kCell && !anyLand; mx += kCell)
                    anyLand = land(mx, my);
            if (!anyLand) {
                if (!ArtFiles::writeBytes(outDir + "/" + name, sea)) return false;
                continue;
            }
            // Land: its shore, and the tile's column and row.
            Painter p(g.pixels, g.pixels);
            // No land cell has the number -1, so starting with sea as the remembered colour is
            // right even if the first pixel's cell works out to -1.
            long lastCell = -1;
            uint32_t c = kSea;
            for (int y = 0; y < g.pixels; ++y)
                for (int x = 0; x < g.pixels; ++x) {
                    const double mx = x0 + (x + 0.5) * unitsPerPixel, my = y0 + (y + 0.5) * unitsPerPixel;
                    // One colour per land flag's cell.
                    const long cell = static_cast<long>(std::floor(my / kCell)) * gridW_ +
                                      static_cast<long>(std::floor(mx / kCell));
                    if (cell != lastCell) {
                        lastCell = cell;
                        c = kSea;
                        if (land(mx, my)) {
                            // A land cell with sea on any of its four sides is shore. Positions
                            // off the grid count as sea, so land at the grid's edge is shore too.
                            const bool shore = !land(mx - kCell, my) || !land(mx + kCell, my) ||
                                               !land(mx, my - kCell) || !land(mx, my + kCell);
                            c = shore ? kShore : kLand;
                        }
                    }
                    p.fillRect(x, y, 1, 1, c);
                }
            p.fillRect(0, 0, g.pixels, 1, gridLine);
            p.fillRect(0, 0, 1, g.pixels, gridLine);
            char label[32];
            std::snprintf(label, sizeof label, "%d,%d", i, j);
            // The label grows with the tile but not below 9 pixels: a 256 pixel tile gets about
            // 21. Its centre is offset by multiples of that size to stay near the top left corner.
            const double px = std::max(9.0, g.pixels / 12.0);
            p.text(label, 4 + px * 1.2, 3 + px * 0.6, px, g.pixels / 2.0, 0x2a3a48, 200);
            if (!ArtFiles::writePicture(outDir + "/" + name, g.pixels, g.pixels, p.pixels())) return false;
        }
    }
    return true;
}
