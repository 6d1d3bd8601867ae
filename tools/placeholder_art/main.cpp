// gen_placeholder_art OUT_DIR [ART_LIST]
//
// Writes our own placeholder art under OUT_DIR from the list (art.txt, its
// format described at its top): the sprite sheets (<sheet>.png with each
// frame drawn by Painter, and <sheet>.plist: "frames" and "metadata"), the
// whole pictures the client loads by file, the animation plists that play
// frames of the sheets, the map's tiles (MapTiles) and the bitmap fonts
// (FontBaker). Tiles and fonts read the static data already generated under
// OUT_DIR (station positions; the characters of every text).
#include <dirent.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <plist/plist.h>
#include <rapidjson/document.h>

#include "ArtFiles.h"
#include "FontBaker.h"
#include "MapTiles.h"
#include "Painter.h"
#include "TrueType.h"

namespace {

struct Frame {
    // The piece's name is the key of the frame in the sheet's plist; its w and h are the space
    // that shelfPack reserves.
    ArtPiece piece;
    int x = 0, y = 0;  // place in the sheet
};

struct Sheet {
    // Relative to the output directory and without an extension: writeSheet adds .png and .plist
    // to it.
    std::string path;
    std::vector<Frame> frames;
};

struct Anim {
    // first is a prefix, not a whole frame name: writeAnims appends a four-digit number and .png
    // to it.
    std::string plist, name, first;
    int count = 0;
    double delay = 0.1;
};

struct Font {
    std::string path;
    float px = 0.f;
    uint32_t rgb = 0;
};

// Gap in pixels left between neighbouring frames, both along a row and between rows.
const int kPad = 2;
// Also the greatest width readPiece accepts, which guarantees that writeSheet's search over row
// lengths runs at least once.
const int kMaxRow = 2048;
const int kMaxSheetH = 4096;

std::string rectText(int x, int y, int w, int h) {
    return "{{" + std::to_string(x) + "," + std::to_string(y) + "},{" + std::to_string(w) + "," + std::to_string(h) +
           "}}";
}

// Shelf packing: the frames from the tallest down (the list's order among
// equals), in rows of at most rowLimit pixels, left to right. Places the
// frames and gives the sheet's size.
void shelfPack(std::vector<Frame>& frames, int rowLimit, int& width, int& height) {
    // Sorting pointers leaves the vector itself in the list's order, so the plist entries don't
    // depend on the packing.
    std::vector<Frame*> order;
    for (Frame& f : frames) order.push_back(&f);
    std::stable_sort(order.begin(), order.end(), [](const Frame* a, const Frame* b) {
        // Among equal heights the wider frame goes first; only frames equal in both keep the
        // list's order.
        return a->piece.h != b->piece.h ? a->piece.h > b->piece.h : a->piece.w > b->piece.w;
    });
    int x = 0, y = 0, rowH = 0;
    width = 1;
    for (Frame* f : order) {
        // With a rowLimit of 100 and frames of 60x40, 50x40 and 30x20, the second would end at 62
        // + 50 = 112 and opens a row at y = 42; the third fits beside it at x = 52. The sheet
        // becomes 82x82. The test of x > 0 keeps a frame at the start of a row from opening
        // another, empty one.
        if (x > 0 && x + f->piece.w > rowLimit) {
            x = 0;
            y += rowH + kPad;
            rowH = 0;
        }
        f->x = x;
        f->y = y;
        x += f->piece.w + kPad;
        rowH = std::max(rowH, f->piece.h);
        // Measured to the frame's own edge, so the padding after the last frame of a row doesn't
        // widen the sheet.
        width = std::max(width, f->x + f->piece.w);
    }
    // Together with the starting width of 1, this makes a sheet without frames 1x1 rather than
    // empty.
    height = std::max(1, y + rowH);
}

bool writeSheet(const std::string& outDir, Sheet& sheet) {
    // The row length that gives the smallest sheet no taller than
    // kMaxSheetH (a sheet's pixels are held whole while the game runs);
    // rows of kMaxRow when none does.
    int widest = 1;
    // No row may be shorter than the widest frame, so the search starts there.
    for (const Frame& f : sheet.frames) widest = std::max(widest, f.piece.w);
    int bestRow = kMaxRow;
    long long bestArea = -1;
    // Tries rows in steps of 16 and clamps the last step so that kMaxRow itself is tried; kMaxRow
    // + 1 then ends the loop. From 2040 the next row is 2048, not 2056.
    for (int row = widest; row <= kMaxRow; row = row == kMaxRow ? kMaxRow + 1 : std::min(kMaxRow, row + 16)) {
        int w = 0, h = 0;
        shelfPack(sheet.frames, row, w, h);
        const long long area = static_cast<long long>(w) * h;
        // The strict comparison keeps the shortest row among equal areas. bestArea stays negative
        // until a layout fits the height limit.
        if (h <= kMaxSheetH && (bestArea < 0 || area < bestArea)) {
            bestArea = area;
            bestRow = row;
        }
    }
    int width = 0, height = 0;
    // The search left the frames where its last attempt put them, so the chosen row has to be
    // packed again before anything reads x and y.
    shelfPack(sheet.frames, bestRow, width, height);
    // Four bytes per pixel, starting at zero, so the gaps and unused corners stay zero.
    std::vector<uint8_t> img(static_cast<size_t>(width) * height * 4, 0);
    for (const Frame& f : sheet.frames) {
        Painter p(f.piece.w, f.piece.h);
        p.paint(f.piece);
        p.blitInto(img, width, f.x, f.y);
    }
    if (!ArtFiles::writePicture(outDir + "/" + sheet.path + ".png", width, height, img)) return false;

    plist_t root = plist_new_dict();
    plist_t frames = plist_new_dict();
    for (const Frame& f : sheet.frames) {
        const int w = f.piece.w, h = f.piece.h;
        plist_t d = plist_new_dict();
        plist_dict_set_item(d, "frame", plist_new_string(rectText(f.x, f.y, w, h).c_str()));
        // Frames are stored whole and upright, so the offset is zero, and the source rectangle and
        // source size both repeat the frame's own size.
        plist_dict_set_item(d, "offset", plist_new_string("{0,0}"));
        plist_dict_set_item(d, "rotated", plist_new_bool(0));
        plist_dict_set_item(d, "sourceColorRect", plist_new_string(rectText(0, 0, w, h).c_str()));
        plist_dict_set_item(d, "sourceSize", plist_new_string(("{" + std::to_string(w) + "," + std::to_string(h) + "}").c_str()));
        plist_dict_set_item(frames, f.piece.name.c_str(), d);
    }
    // The parent dictionary owns what is set into it, so the single plist_free(root) below
    // releases the whole tree.
    plist_dict_set_item(root, "frames", frames);
    plist_t meta = plist_new_dict();
    plist_dict_set_item(meta, "format", plist_new_uint(2));
    // Keeps only the part after the last slash: "ui/main" gives "main.png". Without a slash, rfind
    // returns npos, and npos + 1 wraps to 0, which keeps the whole path.
    const std::string file = sheet.path.substr(sheet.path.rfind('/') + 1) + ".png";
    plist_dict_set_item(meta, "textureFileName", plist_new_string(file.c_str()));
    plist_dict_set_item(meta, "size", plist_new_string(("{" + std::to_string(width) + "," + std::to_string(height) + "}").c_str()));
    plist_dict_set_item(root, "metadata", meta);
    const bool ok = ArtFiles::writePlist(root, outDir + "/" + sheet.path + ".plist");
    plist_free(root);
    return ok;
}

bool writeAnims(const std::string& outDir, const std::vector<Anim>& anims) {
    // Animations that share a plist are gathered first, because each file is written once as a
    // whole; writing them one by one would leave only the last. The pointers refer into anims,
    // which must outlive the map.
    std::map<std::string, std::vector<const Anim*>> byFile;
    for (const Anim& a : anims) byFile[a.plist].push_back(&a);
    for (const auto& entry : byFile) {
        plist_t root = plist_new_dict();
        plist_t all = plist_new_dict();
        for (const Anim* a : entry.second) {
            plist_t d = plist_new_dict();
            plist_t frames = plist_new_array();
            // Numbering starts at 1: a first of "walk_" with a count of 2 gives walk_0001.png and
            // walk_0002.png. The names aren't checked against the frames of any sheet.
            for (int i = 1; i <= a->count; ++i) {
                char name[256];
                std::snprintf(name, sizeof name, "%s%04d.png", a->first.c_str(), i);
                plist_array_append_item(frames, plist_new_string(name));
            }
            plist_dict_set_item(d, "frames", frames);
            plist_dict_set_item(d, "delay", plist_new_real(a->delay));
            plist_dict_set_item(all, a->name.c_str(), d);
        }
        plist_dict_set_item(root, "animations", all);
        const bool ok = ArtFiles::writePlist(root, outDir + "/" + entry.first);
        // Freed before the result is looked at, so a failed write doesn't leak the tree.
        plist_free(root);
        if (!ok) return false;
    }
    return true;
}

// Every character of the generated static data, with ASCII and the signs
// numbers are shown with.
std::set<uint32_t> charactersOfData(const std::string& outDir) {
    std::set<uint32_t> chars;
    for (uint32_t c = 32; c < 127; ++c) chars.insert(c);
    for (uint32_t cp : TrueType::codePoints("万亿×＋－：，。、（）％")) chars.insert(cp);
    const std::string dir = outDir + "/static_data";
    // If the directory can't be opened, the set keeps just the ASCII and the signs added above.
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            // The length test comes first because size() - 3 would wrap around for shorter names.
            if (name.size() < 4 || name.compare(name.size() - 3, 3, ".js") != 0) continue;
            // The whole file is scanned as text, not parsed. ASCII is already in the set, and
            // 0xFFFD is left out because codePoints also puts it in place of malformed bytes.
            std::ifstream in(dir + "/" + name, std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (uint32_t cp : TrueType::codePoints(text))
                if (cp >= 0x80 && cp != 0xFFFD) chars.insert(cp);
        }
        closedir(d);
    }
    return chars;
}

// One picture per part of the static data (StaticPart.js: id, name, kind),
// named after the pattern with the part's id and captioned with its name,
// in a colour of its kind, and the table the client finds them by:
// {"part_res": ["<id>,<file>", ...]}. Returns the pictures written, -1 on a
// write failure.
struct Parts {
    std::string plist, pattern;
    // The template for each picture: writeParts copies it, then replaces the name and caption and,
    // if the row has a kind, the colour.
    ArtPiece piece;
};

int writeParts(const std::string& outDir, const Parts& parts) {
    std::ifstream in(outDir + "/static_data/StaticPart.js", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    rapidjson::Document doc;
    doc.Parse(text.c_str());
    // A missing file reads as empty text, which is a parse error too. Either way the run goes on
    // without part pictures or their table, since 0 doesn't count as a failure.
    if (doc.HasParseError() || !doc.IsArray()) {
        std::fprintf(stderr, "gen_placeholder_art: no part table; no part pictures\n");
        return 0;
    }
    static const uint32_t kKinds[] = {0x85c1e9, 0xf7dc6f, 0xe59866, 0xa9dfbf, 0xc39bd3};
    plist_t root = plist_new_dict();
    plist_t table = plist_new_array();
    const size_t slash = parts.pattern.rfind('/');
    int written = 0;
    for (const auto& row : doc.GetArray()) {
        // Rows without an integer id and a text name are skipped, and so get neither a picture nor
        // a table entry.
        if (!row.IsArray() || row.Size() < 3 || !row[0].IsInt() || !row[1].IsString()) continue;
        char path[256];
        // The pattern is used as the format itself, so it must hold exactly one conversion, a %d;
        // main checks this when it reads the list.
        std::snprintf(path, sizeof path, parts.pattern.c_str(), row[0].GetInt());
        ArtPiece piece = parts.piece;
        piece.name = path;
        piece.caption = row[1].GetString();
        // Kinds beyond the table wrap around: 7 takes entry 2. The cast to unsigned keeps a
        // negative kind from giving a negative index. A kind that isn't an integer leaves the
        // colour from the art list.
        if (row[2].IsInt()) piece.rgb = kKinds[static_cast<unsigned>(row[2].GetInt()) % 5];
        Painter p(piece.w, piece.h);
        p.paint(piece);
        if (!ArtFiles::writePicture(outDir + "/" + piece.name, piece.w, piece.h, p.pixels())) {
            // The table isn't attached to root until after the loop, so on this path both have to
            // be freed.
            plist_free(root);
            plist_free(table);
            return -1;
        }
        // The table holds bare file names: "parts/p%d.png" with id 12 writes parts/p12.png and
        // lists "12,p12.png".
        const std::string file = slash == std::string::npos ? piece.name : piece.name.substr(slash + 1);
        plist_array_append_item(table, plist_new_string((std::to_string(row[0].GetInt()) + "," + file).c_str()));
        ++written;
    }
    plist_dict_set_item(root, "part_res", table);
    const bool ok = ArtFiles::writePlist(root, outDir + "/" + parts.plist);
    plist_free(root);
    return ok ? written : -1;
}

// The rest of a line after its fixed fields: an optional caption.
std::string restOf(std::istringstream& in) {
    std::string rest;
    std::getline(in, rest);
    const size_t a = rest.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    // Trims both ends but keeps inner spaces, so a caption may have several words. The carriage
    // return is in the second set for lists with CRLF line ends.
    return rest.substr(a, rest.find_last_not_of(" \t\r") - a + 1);
}

// Reads the fields shared by pictures, parts and frames: width, height, shape, hex colour and
// optional caption. Callers read their names from the same stream first without checking, because
// a failure there is still set when this tests the stream.
bool readPiece(std::istringstream& in, ArtPiece& p) {
    std::string colour;
    in >> p.w >> p.h >> p.shape >> colour;
    // Must come before restOf: on a line without a caption its getline fails and would make a good
    // line look bad.
    if (!in || p.w <= 0 || p.h <= 0 || p.w > kMaxRow || p.h > kMaxSheetH || !Painter::knownShape(p.shape)) return false;
    // Text that doesn't start with a hex number gives 0 and doesn't reject the line.
    p.rgb = static_cast<uint32_t>(std::strtoul(colour.c_str(), nullptr, 16));
    p.caption = restOf(in);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: gen_placeholder_art OUT_DIR [ART_LIST]\n");
        return 2;
    }
    const std::string outDir = argv[1];
    // ART_LIST is the path built in at compile time, used when no second argument is given.
    std::ifstream list(argc > 2 ? argv[2] : ART_LIST);
    if (!list) {
        std::fprintf(stderr, "gen_placeholder_art: cannot read the art list\n");
        return 1;
    }
    std::vector<Sheet> sheets;
    std::vector<ArtPiece> pictures;
    std::vector<Anim> anims;
    std::vector<MapTiles::Grid> grids;
    std::vector<Font> fonts;
    std::vector<Parts> partSets;
    // Pictures are entered by name, frames as "sheet name". Names come from >> and hold no spaces,
    // so the two forms can't collide.
    std::set<std::string> names;
    std::string line;
    int lineNo = 0;
    // Returns the exit status, so that a caller can report and leave main in one statement.
    auto bad = [&](const char* what) {
        std::fprintf(stderr, "gen_placeholder_art: bad %s on line %d\n", what, lineNo);
        return 1;
    };
    // The whole list is read and checked before anything is written, so a bad line ends the run
    // with the output untouched.
    while (std::getline(list, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        std::string first;
        in >> first;
        // Catches lines of blanks alone, including the lone carriage return of an empty CRLF line,
        // which line.empty() misses.
        if (first.empty()) continue;
        if (first == "sheet") {
            Sheet s;
            in >> s.path;
            sheets.push_back(s);
        } else if (first == "anim") {
            Anim a;
            in >> a.plist >> a.name >> a.first >> a.count >> a.delay;
            if (!in) return bad("animation");
            anims.push_back(a);
        } else if (first == "picture") {
            ArtPiece p;
            in >> p.name;
            if (!readPiece(in, p)) return bad("picture");
            if (!names.insert(p.name).second) return bad("picture (named twice)");
            pictures.push_back(p);
        } else if (first == "tiles") {
            MapTiles::Grid g;
            in >> g.pattern >> g.cols >> g.rows >> g.cell >> g.pixels >> g.originX >> g.originY;
            if (!in || g.cols <= 0 || g.rows <= 0 || g.cell <= 0 || g.pixels <= 0 || g.pixels > 4096 ||
                g.pattern.find("%d") == std::string::npos || g.pattern.find('%') != g.pattern.rfind('%'))
                return bad("tiles");
            grids.push_back(g);
        } else if (first == "parts") {
            Parts ps;
            in >> ps.plist >> ps.pattern;
            if (!readPiece(in, ps.piece) || ps.pattern.find("%d") == std::string::npos ||
                ps.pattern.find('%') != ps.pattern.rfind('%'))
                return bad("parts");
            partSets.push_back(ps);
        } else if (first == "font") {
            Font f;
            std::string colour;
            in >> f.path >> f.px >> colour;
            if (!in || f.px < 6.f || f.px > 96.f) return bad("font");
            f.rgb = static_cast<uint32_t>(std::strtoul(colour.c_str(), nullptr, 16));
            fonts.push_back(f);
        } else {
            // Any other first word is a frame's name, and the frame joins the sheet opened last. A
            // frame before the first sheet line is therefore an error, and a frame can't be named
            // like one of the keywords above.
            Frame f;
            f.piece.name = first;
            if (sheets.empty() || !readPiece(in, f.piece)) return bad("frame");
            // A frame may be in two sheets (one dropped after the start-up), not twice in one.
            if (!names.insert(sheets.back().path + " " + f.piece.name).second) return bad("frame (named twice)");
            sheets.back().frames.push_back(f);
        }
    }
    int frames = 0;
    // Not const, because writeSheet stores the packed positions in the sheet's frames.
    for (Sheet& s : sheets) {
        if (!writeSheet(outDir, s)) {
            std::fprintf(stderr, "gen_placeholder_art: cannot write %s\n", s.path.c_str());
            return 1;
        }
        frames += static_cast<int>(s.frames.size());
    }
    for (const ArtPiece& piece : pictures) {
        Painter p(piece.w, piece.h);
        p.paint(piece);
        if (!ArtFiles::writePicture(outDir + "/" + piece.name, piece.w, piece.h, p.pixels())) {
            std::fprintf(stderr, "gen_placeholder_art: cannot write %s\n", piece.name.c_str());
            return 1;
        }
    }
    if (!writeAnims(outDir, anims)) {
        std::fprintf(stderr, "gen_placeholder_art: cannot write the animations\n");
        return 1;
    }
    int partPictures = 0;
    for (const Parts& ps : partSets) {
        const int n = writeParts(outDir, ps);
        // Only a negative result is a failure; 0 also stands for a missing part table.
        if (n < 0) {
            std::fprintf(stderr, "gen_placeholder_art: cannot write the parts of %s\n", ps.plist.c_str());
            return 1;
        }
        partPictures += n;
    }
    int tiles = 0;
    if (!grids.empty()) {
        // Built once for all grids, and only when the list asks for tiles.
        MapTiles map(outDir);
        for (const MapTiles::Grid& g : grids) {
            if (!map.write(outDir, g)) {
                std::fprintf(stderr, "gen_placeholder_art: cannot write the tiles %s\n", g.pattern.c_str());
                return 1;
            }
            tiles += g.cols * g.rows;
        }
    }
    if (!fonts.empty()) {
        // One character set serves every font, so the static data is scanned once however many
        // fonts there are.
        const std::set<uint32_t> chars = charactersOfData(outDir);
        for (const Font& f : fonts) {
            if (!FontBaker(f.px, f.rgb).write(outDir, f.path, chars)) {
                std::fprintf(stderr, "gen_placeholder_art: cannot write the font %s\n", f.path.c_str());
                return 1;
            }
        }
    }
    // Part pictures are counted with the listed ones, and the tile count is the sum of cols * rows
    // over the grids.
    std::printf("gen_placeholder_art: %d sheets, %d frames, %d pictures, %d animations, %d tiles, %d fonts in %s\n",
                static_cast<int>(sheets.size()), frames, static_cast<int>(pictures.size()) + partPictures,
                static_cast<int>(anims.size()), tiles, static_cast<int>(fonts.size()), outDir.c_str());
    return 0;
}
