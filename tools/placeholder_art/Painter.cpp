/*
 * Draws pieces of art into an RGBA buffer held by the object. For a whole piece, paint() reads a
 * state from the name, adjusts the fill colour, builds the shape's mask, fills shape and border,
 * then lays pattern or rails, state mark and label on top in that order. Drawing goes through
 * put(), which replaces a pixel, or blend(), which mixes by coverage; both clip to the picture,
 * and neither looks at the mask. fillRect() and text() also work alone, without paint().
 */
#include "Painter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "TrueType.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_EASY_FONT_IMPLEMENTATION
#include <stb_easy_font.h>
#pragma GCC diagnostic pop

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Drops folders and the extension: "art/btn_down.png" gives "btn_down".
std::string stemOf(const std::string& name) {
    const size_t dot = name.rfind('.');
    const size_t slash = name.rfind('/');
    std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    if (slash != std::string::npos && slash < stem.size()) stem = stem.substr(slash + 1);
    return stem;
}

// This is 32-bit FNV-1a, with unsigned wraparound as part of the method. Reading bytes as unsigned
// keeps the result the same whether or not the platform's char is signed.
uint32_t hashOf(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

}  // namespace

// The picture starts fully transparent, and the mask starts as all ones, so the whole rectangle is
// inside until makeMask() runs.
Painter::Painter(int w, int h)
    : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 4, 0), mask_(static_cast<size_t>(w) * h, 1) {}

// The state comes from the end of the stem, once a trailing frame number and one underscore are
// gone: "btn_down_02.png" becomes "btn_down" and is Pressed.
Painter::State Painter::stateOf(const std::string& name) {
    std::string stem = stemOf(name);
    // Numbered frames of an animation keep the state of their stem.
    while (!stem.empty() && std::isdigit(static_cast<unsigned char>(stem.back()))) stem.pop_back();
    if (!stem.empty() && stem.back() == '_') stem.pop_back();
    // No tail here is the ending of another, so the order of the entries does not matter. The tab
    // test below has to run before the table is searched, or its "_pushed" would match as Pressed.
    static const struct { const char* tail; State state; } kTails[] = {
        {"_down", State::Pressed},     {"_pushed", State::Pressed},  {"_press", State::Pressed},
        {"_down_skin", State::Pressed}, {"_selected", State::Selected}, {"_select", State::Selected},
        {"_sel", State::Selected},     {"_disable", State::Disabled}, {"_disabled", State::Disabled},
        {"_dis", State::Disabled},     {"_gray", State::Disabled},    {"_grey", State::Disabled},
        {"_lock", State::Locked},      {"_locked", State::Locked},    {"_on", State::On},
        {"_off", State::Off},
    };
    // A pushed tab is the selected one.
    if (stem.compare(0, 7, "topitem") == 0 && endsWith(stem, "_pushed")) return State::Selected;
    for (const auto& t : kTails)
        if (endsWith(stem, t.tail)) return t.state;
    // Only reached when no tail matched, so a name such as "door_lock_down" is Pressed, while
    // "door_lock_big" is Locked.
    if (stem.find("_lock") != std::string::npos) return State::Locked;
    // The ticked check box beside its empty frame.
    if (stem == "set_up_fuxuan") return State::Selected;
    return State::Normal;
}

bool Painter::knownShape(const std::string& shape) {
    return shape == "rect" || shape == "oval" || shape == "round" || shape == "ring" || shape == "panel" ||
           shape == "card" || shape == "rail";
}

// The percentage is what remains, not what is taken away: 50 turns 0xC86432 into 0x643219. Keep it
// within 0 to 100, since a channel above 255 would spill into the one beside it.
uint32_t Painter::darker(uint32_t rgb, int percent) {
    auto c = [&](int shift) { return ((rgb >> shift) & 0xFFu) * static_cast<uint32_t>(percent) / 100u; };
    return (c(16) << 16) | (c(8) << 8) | c(0);
}

uint32_t Painter::mix(uint32_t a, uint32_t b, double t) {
    auto c = [&](int shift) {
        const double x = ((a >> shift) & 0xFF) * (1.0 - t) + ((b >> shift) & 0xFF) * t;
        return static_cast<uint32_t>(std::lround(std::min(255.0, std::max(0.0, x))));
    };
    return (c(16) << 16) | (c(8) << 8) | c(0);
}

// Weights of 3, 6 and 1 tenths keep the result within 0 to 255; pure green gives 153.
int Painter::luminance(uint32_t rgb) {
    return static_cast<int>(((rgb >> 16) & 0xFF) * 3 + ((rgb >> 8) & 0xFF) * 6 + (rgb & 0xFF)) / 10;
}

// Positions off the picture count as outside the shape, so callers may probe past its edges.
bool Painter::inside(int px, int py) const {
    if (px < 0 || py < 0 || px >= w_ || py >= h_) return false;
    return mask_[static_cast<size_t>(py) * w_ + px] != 0;
}

// Shapes other than oval, ring and round keep the full rectangle, including names not known here.
void Painter::makeMask(const std::string& shape) {
    mask_.assign(static_cast<size_t>(w_) * h_, 1);
    const bool ring = shape == "ring";
    const bool oval = shape == "oval" || ring, round = shape == "round";
    if (!oval && !round) return;
    const double cx = w_ / 2.0, cy = h_ / 2.0, r = std::min(w_, h_) * 0.2;
    for (int py = 0; py < h_; ++py)
        for (int px = 0; px < w_; ++px) {
            const double x = px + 0.5, y = py + 0.5;
            bool in;
            if (oval) {
                // Dividing by the half sizes turns the ellipse into a unit circle. As d is a
                // squared distance, the ring's limit of 0.72 lies at about 0.85 of the radius,
                // leaving a band of roughly 15 percent.
                const double dx = (x - cx) / cx, dy = (y - cy) / cy;
                const double d = dx * dx + dy * dy;
                // A ring is a band inside the oval's edge, open in the middle.
                in = d <= 1.0 && (!ring || d >= 0.72);
            } else {
                // Both distances are zero along the straight sides, so only corners are cut. For
                // 100 by 50, r is 10; at (2.5, 2.5) both are 7.5, and 112.5 exceeds 100, so that
                // pixel is outside.
                const double qx = std::max(std::fabs(x - cx) - (cx - r), 0.0);
                const double qy = std::max(std::fabs(y - cy) - (cy - r), 0.0);
                in = qx * qx + qy * qy <= r * r;
            }
            mask_[static_cast<size_t>(py) * w_ + px] = in ? 1 : 0;
        }
}

// Overwrites colour and alpha together, so a mark drawn this way can make a transparent pixel
// opaque.
void Painter::put(int x, int y, uint32_t rgb, uint8_t alpha) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    uint8_t* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
    p[0] = static_cast<uint8_t>(rgb >> 16);
    p[1] = static_cast<uint8_t>(rgb >> 8);
    p[2] = static_cast<uint8_t>(rgb);
    p[3] = alpha;
}

// Paints over what is there with a coverage (0..1); transparent pixels stay
// transparent outside the shape.
void Painter::blend(int x, int y, uint32_t rgb, double coverage) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || coverage <= 0.0) return;
    uint8_t* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
    const uint32_t under = (static_cast<uint32_t>(p[0]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[2];
    // A fully transparent pixel has no colour worth mixing; using its stored black would darken
    // the edges of text drawn over nothing.
    const uint32_t c = p[3] == 0 ? rgb : mix(under, rgb, std::min(1.0, coverage));
    p[0] = static_cast<uint8_t>(c >> 16);
    p[1] = static_cast<uint8_t>(c >> 8);
    p[2] = static_cast<uint8_t>(c);
    // Alpha can rise but not fall, so text leaves an opaque background opaque.
    p[3] = static_cast<uint8_t>(std::max<double>(p[3], std::min(1.0, coverage) * 255.0));
}

void Painter::fillRect(int x, int y, int w, int h, uint32_t rgb, uint8_t alpha) {
    for (int j = std::max(0, y); j < std::min(h_, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(w_, x + w); ++i) put(i, j, rgb, alpha);
}

void Painter::line(double x0, double y0, double x1, double y1, double thick, uint32_t rgb) {
    const double len = std::hypot(x1 - x0, y1 - y0);
    // Two steps per pixel of length leave no gaps, and at least one step avoids dividing by zero
    // when both ends coincide. The brush is a square of side 2r + 1: a thickness of 3 gives r = 1
    // and three pixels.
    const int steps = std::max(1, static_cast<int>(len * 2));
    const int r = std::max(0, static_cast<int>(thick / 2));
    for (int s = 0; s <= steps; ++s) {
        const double t = static_cast<double>(s) / steps;
        const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t));
        const int y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) put(x + dx, y + dy, rgb);
    }
}

void Painter::text(const std::string& utf8, double cx, double cy, double px, double maxWidth, uint32_t rgb,
                   uint8_t alpha) {
    if (utf8.empty() || px < 4.0 || maxWidth < 4.0) return;
    const TrueType& face = TrueType::shared();
    if (face.loaded()) {
        double size = px;
        const int tw = face.measure(utf8, static_cast<float>(size));
        // Shrinks in proportion: text 200 wide at size 20 with room for 100 drops to size 10.
        // Below size 6 nothing is drawn.
        if (tw > maxWidth) size = size * maxWidth / tw;
        if (size < 6.0) return;
        const float fs = static_cast<float>(size);
        // Measured again at the final size, because centring depends on the width actually drawn.
        const int width = face.measure(utf8, fs);
        double pen = cx - width / 2.0;
        // With the descent negative, this centres the span from ascent to descent on cy: ascent 16
        // and descent -4 put the baseline 6 below it.
        const double base = cy + (face.ascent(fs) + face.descent(fs)) / 2.0;
        for (uint32_t cp : TrueType::codePoints(utf8)) {
            TrueType::Glyph g = face.render(cp, fs);
            const int gx = static_cast<int>(std::lround(pen)) + g.xOffset;
            const int gy = static_cast<int>(std::lround(base)) + g.yOffset;
            for (int y = 0; y < g.height; ++y)
                for (int x = 0; x < g.width; ++x) {
                    const double cov = g.coverage[static_cast<size_t>(y) * g.width + x] / 255.0 * alpha / 255.0;
                    blend(gx + x, gy + y, rgb, cov);
                }
            pen += g.advance;
        }
        return;
    }
    // ASCII strokes when no font file is there.
    std::string ascii;
    // Each character outside ASCII becomes one '?', however many bytes it took.
    for (uint32_t cp : TrueType::codePoints(utf8)) ascii.push_back(cp < 0x80 ? static_cast<char>(cp) : '?');
    const int tw = stb_easy_font_width(const_cast<char*>(ascii.c_str()));
    if (tw <= 0) return;
    const double scale = std::min(px / 10.0, maxWidth / tw);
    if (scale <= 0.3) return;
    // A quad takes 64 bytes, so this holds 1024 of them; longer text is cut off.
    std::vector<char> quads(64 * 1024);
    const int n = stb_easy_font_print(0, 0, const_cast<char*>(ascii.c_str()), nullptr, quads.data(),
                                      static_cast<int>(quads.size()));
    const double ox = cx - tw * scale / 2.0, oy = cy - 7 * scale / 2.0;
    const float* v = reinterpret_cast<const float*>(quads.data());
    for (int q = 0; q < n; ++q) {
        // A vertex is 16 bytes, the size of four floats, and a quad is four vertices. The pointers
        // therefore pick the first vertex and the third, its opposite corner.
        const float* a = v + q * 16;
        const float* c = v + q * 16 + 8;
        // Rounding outward keeps strokes thinner than a pixel visible.
        const int x0 = static_cast<int>(std::floor(ox + a[0] * scale)), y0 = static_cast<int>(std::floor(oy + a[1] * scale));
        const int x1 = static_cast<int>(std::ceil(ox + c[0] * scale)), y1 = static_cast<int>(std::ceil(oy + c[1] * scale));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) blend(x, y, rgb, alpha / 255.0);
    }
}

void Painter::mark(State state, uint32_t base) {
    // The lower limits keep marks visible on tiny pieces. At 96 by 48, m is 16 and t is 3.
    const int m = std::max(6, std::min(w_, h_) / 3);  // the mark's size
    const int t = std::max(2, std::min(w_, h_) / 16);  // its stroke
    switch (state) {
    case State::Normal:
        return;
    case State::Pressed: {
        // Sunk: a dark inner edge above and left, a down triangle top right.
        const uint32_t shade = darker(base, 45);
        // The shade follows the mask, so none of it lands in the cut corners of a round or oval
        // piece.
        for (int k = 0; k < t + 1; ++k) {
            for (int x = 0; x < w_; ++x) if (inside(x, k + 1)) put(x, k + 1, shade);
            for (int y = 0; y < h_; ++y) if (inside(k + 1, y)) put(k + 1, y, shade);
        }
        const int x0 = w_ - m - t - 2, y0 = t + 2;
        // Each row loses a pixel at both ends: for m = 16 the widths run 16, 14 and so on down to
        // 2.
        for (int y = 0; y < m / 2; ++y)
            for (int x = y; x < m - y; ++x) put(x0 + x, y0 + y, 0x202020);
        return;
    }
    case State::Selected:
    case State::On: {
        // A bright yellow frame and a tick.
        const uint32_t gold = 0xFFD700;
        // This frame ignores the mask and runs along the picture's own edges, so an oval piece
        // gets a rectangular one.
        for (int k = 0; k < t + 1; ++k) {
            for (int x = 0; x < w_; ++x) { put(x, k, gold); put(x, h_ - 1 - k, gold); }
            for (int y = 0; y < h_; ++y) { put(k, y, gold); put(w_ - 1 - k, y, gold); }
        }
        const double s = std::min(w_, h_) * 0.6;
        const double x0 = w_ / 2.0 - s / 2, y0 = h_ / 2.0;
        // The tick's short stroke falls to a low point 35 percent along, and the long one rises
        // from there to the right.
        line(x0, y0, x0 + s * 0.35, y0 + s * 0.3, t + 1, 0x1A7F2E);
        line(x0 + s * 0.35, y0 + s * 0.3, x0 + s, y0 - s * 0.45, t + 1, 0x1A7F2E);
        return;
    }
    case State::Off: {
        // A hollow ring left of centre.
        const double r = std::min(w_, h_) * 0.3, cx = w_ * 0.3, cy = h_ / 2.0;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                if (d <= r && d >= r - t - 1) put(x, y, 0x505050);
            }
        return;
    }
    // Pixels with equal x + y form the diagonals. The alpha test confines the hatching to what is
    // already painted, leaving a ring's middle open.
    case State::Disabled:
        // Grey hatching.
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x)
                if ((x + y) % std::max(6, m / 2) < std::max(1, t / 2) && px_[(static_cast<size_t>(y) * w_ + x) * 4 + 3])
                    put(x, y, 0x8A8A8A);
        return;
    case State::Locked: {
        // A padlock: shackle and body, centred.
        const int bw = std::max(8, std::min(w_, h_) / 2), bh = bw * 3 / 4;
        const int bx = (w_ - bw) / 2, by = h_ / 2 - bh / 4;
        const double r = bw * 0.3, cx = w_ / 2.0, cy = by;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                if (y < cy && d <= r && d >= r - t - 1) put(x, y, 0x303030);
            }
        fillRect(bx, by, bw, bh, 0x303030);
        fillRect(bx + bw / 2 - t / 2, by + bh / 3, std::max(2, t), bh / 3, 0xE0C040);
        return;
    }
    }
}

// Shapes of its own for a content picture: a row of coloured tokens whose
// count, colours and forms follow from the name.
void Painter::pattern(const std::string& seed, uint32_t base) {
    uint32_t h = hashOf(seed);
    // Gives 3 to 6 tokens. For a width of 176 and four tokens, each slot is 40 wide and a token at
    // most 34; where slots are 6 or narrower, no token is drawn.
    const int count = 3 + static_cast<int>(h % 4);
    const int band = std::max(8, h_ / 4);
    const int y0 = h_ - band - std::max(4, h_ / 12);
    const int slot = (w_ - 16) / count;
    for (int i = 0; i < count; ++i) {
        // Each token steps the number on, with wraparound intended, so colours and forms vary
        // along the row yet repeat exactly for the same name.
        h = h * 1103515245u + 12345u;
        const uint32_t colour = mix(darker(base, 60), (h >> 8) & 0xFFFFFF, 0.7);
        const int size = std::min(band, slot - 6);
        const int x0 = 8 + i * slot + (slot - size) / 2;
        const bool round = (h >> 4) & 1;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const double dx = x + 0.5 - size / 2.0, dy = y + 0.5 - size / 2.0;
                if (!round || dx * dx + dy * dy <= size * size / 4.0) put(x0 + x, y0 + y, colour);
            }
    }
}

void Painter::rails(uint32_t base) {
    // Sleepers across, two rails along the strip's length.
    const bool across = w_ >= h_;
    const int len = across ? w_ : h_, wide = across ? h_ : w_;
    const uint32_t wood = darker(base, 70), steel = 0xF0F0F0;  // bright: the strip is added onto the map
    // A strip 24 wide gets a sleeper every 12 pixels, each 4 thick. The last may run past the end,
    // where put() clips it.
    for (int s = 0; s < len; s += std::max(6, wide / 2))
        for (int k = 0; k < std::max(2, wide / 6); ++k)
            for (int c = 1; c < wide - 1; ++c) across ? put(s + k, c, wood) : put(c, s + k, wood);
    // Drawn after the sleepers so the steel lies over the wood. Each rail is two pixels thick: at
    // width 24 they cover 5 to 6 and 17 to 18.
    for (int r : {wide / 4, wide * 3 / 4})
        for (int c = 0; c < len; ++c)
            for (int k = -1; k <= 0; ++k) across ? put(c, r + k, steel) : put(r + k, c, steel);
}

void Painter::paint(const ArtPiece& p) {
    const State state = stateOf(p.name);
    uint32_t fill = p.rgb;
    if (state == State::Pressed) fill = darker(fill, 72);
    // The fill's own grey is mixed half and half with light grey: 0x3060C0 has luminance 91 and
    // ends as 0x868686. Border, mark and label are then derived from this changed fill.
    if (state == State::Disabled || state == State::Locked || state == State::Off) {
        const int l = luminance(fill);
        fill = mix((static_cast<uint32_t>(l) << 16) | (static_cast<uint32_t>(l) << 8) | static_cast<uint32_t>(l),
                   0xB0B0B0, 0.5);
    }
    makeMask(p.shape);
    const bool panel = p.shape == "panel";
    const int border = panel ? std::max(3, std::min(6, std::min(w_, h_) / 20)) : std::max(1, std::min(w_, h_) / 30);
    const uint32_t edge = darker(fill, 55);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            if (!inside(x, y)) continue;
            // Looking up to a border's width in four directions makes the dark edge follow curves,
            // including the inner side of a ring.
            bool isEdge = x < border || y < border || x >= w_ - border || y >= h_ - border;
            for (int k = 1; k <= border && !isEdge; ++k)
                isEdge = !inside(x - k, y) || !inside(x + k, y) || !inside(x, y - k) || !inside(x, y + k);
            put(x, y, isEdge ? edge : fill);
        }
    // Skipped on small windows, where the inner lines from opposite sides would crowd together.
    if (panel && w_ > 4 * border + 4 && h_ > 4 * border + 4) {
        // The inner line of a window.
        const uint32_t light = mix(fill, 0xFFFFFF, 0.55);
        const int in = 2 * border;
        for (int x = in; x < w_ - in; ++x) { put(x, in, light); put(x, h_ - 1 - in, light); }
        for (int y = in; y < h_ - in; ++y) { put(in, y, light); put(w_ - 1 - in, y, light); }
    }
    if (p.shape == "rail") rails(fill);
    if (p.shape == "card") pattern(p.name, fill);
    mark(state, fill);

    const std::string label = p.caption.empty() ? stemOf(p.name) : p.caption;
    // Chosen from the fill after the state has changed it, so the label keeps its contrast on a
    // darkened or greyed piece.
    const uint32_t ink = luminance(fill) < 120 ? 0xFFFFFF : 0x101010;
    if (panel) {
        // Small, in the bottom right corner, out of the way of the window's texts.
        const double px = std::min(14.0, std::max(8.0, h_ / 24.0));
        const double maxW = std::min(w_ * 0.5, 220.0);
        // Centring half of maxW in from the right keeps even the widest label inside the border.
        // For 600 by 400 the centre is (474, 374), and the text ends by x = 584.
        text(label, w_ - 2 * border - maxW / 2 - 4, h_ - 2 * border - px, px, maxW, mix(fill, ink, 0.5));
    } else if (p.shape == "card") {
        const double px = std::min(40.0, std::max(10.0, h_ / 5.0));
        text(label, w_ / 2.0, h_ * 0.32, px, w_ - 12.0, ink);
        // A caption replaces the name in large letters, so the name is added below it at under
        // half the size.
        if (!p.caption.empty()) text(stemOf(p.name), w_ / 2.0, h_ * 0.55, px * 0.45, w_ - 12.0, mix(fill, ink, 0.6));
    } else if (p.shape == "ring") {
        // Open in the middle: what it rings shows through.
    } else {
        // The name, subdued, so a caption the screen writes on the piece reads over it.
        const double px = std::min(14.0, std::max(7.0, h_ * 0.4));
        // Tall pieces carry the label along the bottom, and those under 36 pixels in the middle.
        // At 96 by 48, px is 14, the border 1 and the centre 38.
        const double cy = h_ >= 36 ? h_ - px * 0.5 - border - 2 : h_ / 2.0;
        text(label, w_ / 2.0, cy, px, w_ - 2.0 * border - 2, p.caption.empty() ? mix(fill, ink, 0.55) : ink);
    }
}

// Rows are copied whole, alpha included, so transparent pixels replace what was there. Nothing is
// clipped: the caller must ensure that x + w_ fits within dstWidth and that dst has at least y +
// h_ rows.
void Painter::blitInto(std::vector<uint8_t>& dst, int dstWidth, int x, int y) const {
    for (int j = 0; j < h_; ++j)
        std::memcpy(&dst[(static_cast<size_t>(y + j) * dstWidth + x) * 4], &px_[static_cast<size_t>(j) * w_ * 4],
                    static_cast<size_t>(w_) * 4);
}
