#pragma once
// The map's tiles: a grid of JPEG pictures, each showing land near the
// stations of the static data and sea elsewhere, a thin grid line on its
// top and left edges and, on land, its column and row, so a player sees where on the
// map a view is and the tiles line up.
#include <string>
#include <vector>

class MapTiles {
public:
    struct Grid {
        std::string pattern;    // printf pattern of the file, with the tile's index
        int cols = 0, rows = 0;
        int cell = 0;           // map units a tile covers
        int pixels = 0;         // the picture's side
        int originX = 0, originY = 0;  // map units of tile 0's top-left (y down)
    };

    // Reads the stations' map positions from <dataDir>/static_data/StaticStation.js
    // (none: all sea, reported).
    explicit MapTiles(const std::string& dataDir);
    bool write(const std::string& outDir, const Grid& grid) const;
    size_t stationCount() const { return points_.size(); }

private:
    bool land(double x, double y) const;

    struct Point { double x, y; };
    std::vector<Point> points_;
    // Coarse nearest-station test: one flag per kCell map units.
    std::vector<unsigned char> landCells_;
    int gridW_ = 0, gridH_ = 0;
};
