// gen_placeholder_art OUT_DIR [ART_LIST]
//
// Writes our own placeholder art under OUT_DIR: for each sheet of the list
// a picture (<sheet>.png) with every frame drawn as a flat shape with a
// darker border and its name written in it, and the sheet's plist
// (<sheet>.plist: "frames" and "metadata"); and the animation plists that
// play frames of those sheets. The list format is described in art.txt.
#include <plist/plist.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_EASY_FONT_IMPLEMENTATION
#include <stb_easy_font.h>
#pragma GCC diagnostic pop

namespace {

struct Frame {
    std::string name;
    int w = 0, h = 0;
    std::string shape;
    uint32_t rgb = 0;
    int x = 0, y = 0;  // place in the sheet
};

struct Sheet {
    std::string path;
    std::vector<Frame> frames;
};

struct Anim {
    std::string plist, name, first;
    int count = 0;
    double delay = 0.1;
};

const int kPad = 2;
const int kMaxRow = 2048;

void makeDirs(const std::string& path) {
    for (size_t i = 1; i < path.size(); ++i) {
        if (path[i] == '/') mkdir(path.substr(0, i).c_str(), 0755);
    }
}

bool inside(const Frame& f, int px, int py) {
    const double cx = f.w / 2.0, cy = f.h / 2.0;
    const double x = px + 0.5, y = py + 0.5;
    if (f.shape == "oval") {
        const double dx = (x - cx) / cx, dy = (y - cy) / cy;
        return dx * dx + dy * dy <= 1.0;
    }
    if (f.shape == "round") {
        const double r = std::min(f.w, f.h) * 0.2;
        const double qx = std::max(std::fabs(x - cx) - (cx - r), 0.0);
        const double qy = std::max(std::fabs(y - cy) - (cy - r), 0.0);
        return qx * qx + qy * qy <= r * r;
    }
    return true;
}

void put(std::vector<uint8_t>& img, int width, int x, int y, uint32_t rgb, uint8_t a) {
    uint8_t* p = &img[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = static_cast<uint8_t>(rgb >> 16);
    p[1] = static_cast<uint8_t>(rgb >> 8);
    p[2] = static_cast<uint8_t>(rgb);
    p[3] = a;
}

uint32_t darker(uint32_t rgb) {
    auto c = [&](int shift) { return ((rgb >> shift) & 0xFF) * 3 / 5; };
    return (c(16) << 16) | (c(8) << 8) | c(0);
}

// The name in black (or white on dark shapes), scaled to fit.
void writeName(std::vector<uint8_t>& img, int width, const Frame& f) {
    const int tw = stb_easy_font_width(const_cast<char*>(f.name.c_str()));
    const int th = 12;
    if (tw <= 0) return;
    double scale = std::min({2.0, (f.w - 4.0) / tw, (f.h - 2.0) / th});
    if (scale < 0.5) scale = std::min(1.0, (f.w - 2.0) / tw);
    if (scale <= 0.2) return;
    std::vector<char> quads(64 * 1024);
    const int n = stb_easy_font_print(0, 0, const_cast<char*>(f.name.c_str()), nullptr, quads.data(),
                                      static_cast<int>(quads.size()));
    const int lum = static_cast<int>(((f.rgb >> 16) & 0xFF) * 3 + ((f.rgb >> 8) & 0xFF) * 6 + (f.rgb & 0xFF)) / 10;
    const uint32_t ink = lum < 110 ? 0xFFFFFF : 0x000000;
    const double ox = (f.w - tw * scale) / 2.0, oy = (f.h - 7 * scale) / 2.0;
    const float* v = reinterpret_cast<const float*>(quads.data());
    for (int q = 0; q < n; ++q) {
        const float* a = v + q * 16;        // 4 vertices of x, y, z, colour
        const float* c = v + q * 16 + 8;    // the opposite corner
        const int x0 = static_cast<int>(std::floor(ox + a[0] * scale)), y0 = static_cast<int>(std::floor(oy + a[1] * scale));
        const int x1 = static_cast<int>(std::ceil(ox + c[0] * scale)), y1 = static_cast<int>(std::ceil(oy + c[1] * scale));
        for (int y = std::max(0, y0); y < std::min(f.h, y1); ++y) {
            for (int x = std::max(0, x0); x < std::min(f.w, x1); ++x) {
                if (inside(f, x, y)) put(img, width, f.x + x, f.y + y, ink, 255);
            }
        }
    }
}

void drawFrame(std::vector<uint8_t>& img, int width, const Frame& f) {
    for (int y = 0; y < f.h; ++y) {
        for (int x = 0; x < f.w; ++x) {
            if (!inside(f, x, y)) continue;
            const bool edge = !inside(f, x - 1, y) || !inside(f, x + 1, y) || !inside(f, x, y - 1) ||
                              !inside(f, x, y + 1) || x == 0 || y == 0 || x == f.w - 1 || y == f.h - 1;
            put(img, width, f.x + x, f.y + y, edge ? darker(f.rgb) : f.rgb, 255);
        }
    }
    writeName(img, width, f);
}

std::string rectText(int x, int y, int w, int h) {
    return "{{" + std::to_string(x) + "," + std::to_string(y) + "},{" + std::to_string(w) + "," + std::to_string(h) +
           "}}";
}

bool writePlist(plist_t root, const std::string& path) {
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root, &xml, &length);
    if (xml == nullptr) return false;
    makeDirs(path);
    std::ofstream out(path, std::ios::binary);
    out.write(xml, length);
    free(xml);
    return static_cast<bool>(out);
}

bool writeSheet(const std::string& outDir, Sheet& sheet) {
    // Shelf packing: rows of frames, left to right.
    int x = 0, y = 0, rowH = 0, width = 1;
    for (Frame& f : sheet.frames) {
        if (x > 0 && x + f.w > kMaxRow) {
            x = 0;
            y += rowH + kPad;
            rowH = 0;
        }
        f.x = x;
        f.y = y;
        x += f.w + kPad;
        rowH = std::max(rowH, f.h);
        width = std::max(width, f.x + f.w);
    }
    const int height = std::max(1, y + rowH);
    std::vector<uint8_t> img(static_cast<size_t>(width) * height * 4, 0);
    for (const Frame& f : sheet.frames) drawFrame(img, width, f);
    const std::string png = outDir + "/" + sheet.path + ".png";
    makeDirs(png);
    if (!stbi_write_png(png.c_str(), width, height, 4, img.data(), width * 4)) return false;

    plist_t root = plist_new_dict();
    plist_t frames = plist_new_dict();
    for (const Frame& f : sheet.frames) {
        plist_t d = plist_new_dict();
        plist_dict_set_item(d, "frame", plist_new_string(rectText(f.x, f.y, f.w, f.h).c_str()));
        plist_dict_set_item(d, "offset", plist_new_string("{0,0}"));
        plist_dict_set_item(d, "rotated", plist_new_bool(0));
        plist_dict_set_item(d, "sourceColorRect", plist_new_string(rectText(0, 0, f.w, f.h).c_str()));
        plist_dict_set_item(d, "sourceSize", plist_new_string(("{" + std::to_string(f.w) + "," + std::to_string(f.h) + "}").c_str()));
        plist_dict_set_item(frames, f.name.c_str(), d);
    }
    plist_dict_set_item(root, "frames", frames);
    plist_t meta = plist_new_dict();
    plist_dict_set_item(meta, "format", plist_new_uint(2));
    const std::string file = sheet.path.substr(sheet.path.rfind('/') + 1) + ".png";
    plist_dict_set_item(meta, "textureFileName", plist_new_string(file.c_str()));
    plist_dict_set_item(meta, "size", plist_new_string(("{" + std::to_string(width) + "," + std::to_string(height) + "}").c_str()));
    plist_dict_set_item(root, "metadata", meta);
    const bool ok = writePlist(root, outDir + "/" + sheet.path + ".plist");
    plist_free(root);
    return ok;
}

bool writeAnims(const std::string& outDir, const std::vector<Anim>& anims) {
    std::map<std::string, std::vector<const Anim*>> byFile;
    for (const Anim& a : anims) byFile[a.plist].push_back(&a);
    for (const auto& entry : byFile) {
        plist_t root = plist_new_dict();
        plist_t all = plist_new_dict();
        for (const Anim* a : entry.second) {
            plist_t d = plist_new_dict();
            plist_t frames = plist_new_array();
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
        const bool ok = writePlist(root, outDir + "/" + entry.first);
        plist_free(root);
        if (!ok) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: gen_placeholder_art OUT_DIR [ART_LIST]\n");
        return 2;
    }
    const std::string outDir = argv[1];
    std::ifstream list(argc > 2 ? argv[2] : ART_LIST);
    if (!list) {
        std::fprintf(stderr, "gen_placeholder_art: cannot read the art list\n");
        return 1;
    }
    std::vector<Sheet> sheets;
    std::vector<Anim> anims;
    std::string line;
    int lineNo = 0;
    while (std::getline(list, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        std::string first;
        in >> first;
        if (first == "sheet") {
            Sheet s;
            in >> s.path;
            sheets.push_back(s);
        } else if (first == "anim") {
            Anim a;
            in >> a.plist >> a.name >> a.first >> a.count >> a.delay;
            if (!in) {
                std::fprintf(stderr, "gen_placeholder_art: bad animation on line %d\n", lineNo);
                return 1;
            }
            anims.push_back(a);
        } else {
            Frame f;
            f.name = first;
            std::string colour;
            in >> f.w >> f.h >> f.shape >> colour;
            if (!in || sheets.empty() || f.w <= 0 || f.h <= 0 || f.w > kMaxRow || f.h > 4096) {
                std::fprintf(stderr, "gen_placeholder_art: bad frame on line %d\n", lineNo);
                return 1;
            }
            f.rgb = static_cast<uint32_t>(std::strtoul(colour.c_str(), nullptr, 16));
            sheets.back().frames.push_back(f);
        }
    }
    int frames = 0;
    for (Sheet& s : sheets) {
        if (!writeSheet(outDir, s)) {
            std::fprintf(stderr, "gen_placeholder_art: cannot write %s\n", s.path.c_str());
            return 1;
        }
        frames += static_cast<int>(s.frames.size());
    }
    if (!writeAnims(outDir, anims)) {
        std::fprintf(stderr, "gen_placeholder_art: cannot write the animations\n");
        return 1;
    }
    std::printf("gen_placeholder_art: %d sheets, %d frames, %d animations in %s\n", static_cast<int>(sheets.size()),
                frames, static_cast<int>(anims.size()), outDir.c_str());
    return 0;
}
