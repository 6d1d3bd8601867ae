/*
 * Small value types carry colours as bytes or as floats, and pair the two factors that weight
 * source and destination when drawing. Byte colours go to floats by division by 255 and come back
 * through a clamp and rounding, so a byte survives the round trip unchanged. A default Color3B is
 * opaque-looking white, while a default Color4B or Color4F is fully transparent black.
 */
#pragma once
// Colours and blend functions.
#include <cstdint>

namespace engine {

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t pr, uint8_t pg, uint8_t pb) : r(pr), g(pg), b(pb) {}
    bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Color3B& o) const { return !(*this == o); }
    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t pr, uint8_t pg, uint8_t pb, uint8_t pa) : r(pr), g(pg), b(pb), a(pa) {}
    bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color4B& o) const { return !(*this == o); }
};

// Components 0..1.
struct Color4F {
    float r = 0.f, g = 0.f, b = 0.f, a = 0.f;
    constexpr Color4F() = default;
    constexpr Color4F(float pr, float pg, float pb, float pa) : r(pr), g(pg), b(pb), a(pa) {}
    static Color4F fromColor4B(const Color4B& c) { return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f}; }
    Color4B toColor4B() const {
        // Clamping comes before the cast because a float outside the byte range must not be
        // converted. Adding 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
        auto q = [](float v) -> uint8_t { return v <= 0.f ? 0 : v >= 1.f ? 255 : static_cast<uint8_t>(v * 255.f + 0.5f); };
        return {q(r), q(g), q(b), q(a)};
    }
    bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

enum class BlendFactor { Zero, One, SrcAlpha, OneMinusSrcAlpha, DstAlpha, OneMinusDstAlpha, SrcColor, DstColor };

// A default BlendFunc equals alphaPremultiplied(), which expects colour already multiplied by its
// alpha.
struct BlendFunc {
    BlendFactor src = BlendFactor::One;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    bool operator!=(const BlendFunc& o) const { return !(*this == o); }
    // (ONE, ONE_MINUS_SRC_ALPHA): the default of every sprite and label.
    static constexpr BlendFunc alphaPremultiplied() { return {BlendFactor::One, BlendFactor::OneMinusSrcAlpha}; }
    // (SRC_ALPHA, ONE): additive glow.
    static constexpr BlendFunc additive() { return {BlendFactor::SrcAlpha, BlendFactor::One}; }
    // For straight colour: the blend itself multiplies the source by its alpha.
    static constexpr BlendFunc alphaNonPremultiplied() { return {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha}; }
};

}  // namespace engine
