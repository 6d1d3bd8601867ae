#pragma once
// Bakes a bitmap font (the text .fnt format: info, common, page, chars,
// char lines) and its page picture from the TrueType face: each glyph filled
// with the font's colour inside a dark outline, so the labels read on light
// and dark places alike.
#include <cstdint>
#include <set>
#include <string>

class FontBaker {
public:
    FontBaker(float px, uint32_t rgb) : px_(px), rgb_(rgb) {}
    // Writes <outDir>/<fntPath> and its page (<name>.png beside it).
    bool write(const std::string& outDir, const std::string& fntPath, const std::set<uint32_t>& chars) const;

private:
    float px_;
    uint32_t rgb_;
};
