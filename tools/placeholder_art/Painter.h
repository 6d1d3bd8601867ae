#pragma once
// Draws one piece of placeholder art into its own RGBA picture (straight
// alpha): a flat shape with a darker border, the piece's name, and what
// tells the piece apart on screen:
//   - a state read from the name (pressed, selected, disabled, locked, on,
//     off) changes the colour and adds a mark, so two states never look
//     alike;
//   - a window ("panel") is opaque with a thick border and an inner line,
//     its name small in a corner so the texts laid over it stay readable;
//   - a content picture ("card") carries its name or caption in large
//     letters and a pattern of its own, so two pictures tell apart;
//   - a rail strip ("rail") shows two rails on sleepers;
//   - a ring ("ring") is open in the middle, over what it points out.
#include <cstdint>
#include <string>
#include <vector>

struct ArtPiece {
    std::string name;
    int w = 0, h = 0;
    std::string shape;     // rect, oval, round, ring, panel, card, rail
    uint32_t rgb = 0;
    std::string caption;   // optional text written instead of the name
};

class Painter {
public:
    enum class State { Normal, Pressed, Selected, Disabled, Locked, On, Off };

    Painter(int w, int h);
    static State stateOf(const std::string& name);
    static bool knownShape(const std::string& shape);

    void paint(const ArtPiece& piece);
    // Text centred on (cx, cy), at most maxWidth wide (shrunk to fit).
    void text(const std::string& utf8, double cx, double cy, double px, double maxWidth, uint32_t rgb,
              uint8_t alpha = 255);
    void fillRect(int x, int y, int w, int h, uint32_t rgb, uint8_t alpha = 255);
    // Copies the picture into a larger one at (x, y).
    void blitInto(std::vector<uint8_t>& dst, int dstWidth, int x, int y) const;

    int width() const { return w_; }
    int height() const { return h_; }
    const std::vector<uint8_t>& pixels() const { return px_; }

    static uint32_t darker(uint32_t rgb, int percent);
    static uint32_t mix(uint32_t a, uint32_t b, double t);
    static int luminance(uint32_t rgb);

private:
    void makeMask(const std::string& shape);
    bool inside(int x, int y) const;
    void put(int x, int y, uint32_t rgb, uint8_t alpha = 255);
    void blend(int x, int y, uint32_t rgb, double coverage);
    void line(double x0, double y0, double x1, double y1, double thick, uint32_t rgb);
    void mark(State state, uint32_t base);
    void pattern(const std::string& seed, uint32_t base);
    void rails(uint32_t base);

    int w_, h_;
    std::vector<uint8_t> px_;
    std::vector<uint8_t> mask_;  // 1 inside the shape
};
