/*
 * Draws text from a bitmap font, one textured quad per glyph. On the first request for a font
 * name, init reads and parses the file into a process-wide cache; later labels share that parsed
 * data, and a failed load is cached as null. The label then retains the font's page texture and
 * relayout sets the content size. draw walks the text again with the same advances and line
 * height, so the two walks must stay in step or glyphs leave the measured box.
 */
#include "text/LabelBMFont.h"

#include <algorithm>
#include <sstream>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "render/Canvas.h"
#include "sprites/Texture2D.h"
#include "sprites/TextureCache.h"
#include "text/Label.h"
#include "text/Utf8.h"

namespace engine {

namespace {
const float kFallbackSize = 20.f;

// key=value pairs of one line (values may be quoted).
std::map<std::string, std::string> fieldsOf(const std::string& line) {
    std::map<std::string, std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        size_t eq = line.find('=', i);
        if (eq == std::string::npos) break;
        std::string key = line.substr(i, eq - i);
        // The first key still carries the line's tag: in "char id=65 x=10" the text before the
        // first "=" is "char id", and cutting after the last space leaves "id".
        size_t sp = key.rfind(' ');
        if (sp != std::string::npos) key = key.substr(sp + 1);
        size_t v = eq + 1;
        std::string value;
        if (v < line.size() && line[v] == '"') {
            size_t close = line.find('"', v + 1);
            // An unclosed quote takes the rest of the line; i then lands past the end and the loop
            // stops.
            if (close == std::string::npos) close = line.size();
            value = line.substr(v + 1, close - v - 1);
            i = close + 1;
        } else {
            size_t end = line.find(' ', v);
            if (end == std::string::npos) end = line.size();
            value = line.substr(v, end - v);
            i = end;
        }
        out[key] = value;
    }
    return out;
}

// A missing key and a value that isn't a number both read as 0, so optional fields need no check
// by the caller.
float num(const std::map<std::string, std::string>& f, const char* key) {
    auto it = f.find(key);
    if (it == f.end()) return 0.f;
    return std::strtof(it->second.c_str(), nullptr);
}

// Every font asked for, loaded or not (null), under its file name. Entries
// are never removed, so a label keeps a pointer to its font's name.
using FontCache = std::map<std::string, std::shared_ptr<const BMFontData>, std::less<>>;
// Built on first use. The transparent std::less<> lets init look up a const char* without building
// a std::string.
FontCache& fontCache() {
    static FontCache cache;
    return cache;
}

const std::string kNoFont;
}  // namespace

bool BMFontData::parse(const std::string& text, const std::string& fntPath) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto f = fieldsOf(line);
        // The trailing space in the tags matters: without it a "chars count=..." line would be
        // read as a "char " glyph.
        if (line.compare(0, 7, "common ") == 0) {
            lineHeight = num(f, "lineHeight");
        } else if (line.compare(0, 5, "page ") == 0) {
            std::string file = f["file"];
            // The page name is joined to the font's folder: "fonts/a.fnt" with "a.png" gives
            // "fonts/a.png". A refused name leaves pageFile empty, so the label keeps its glyph
            // metrics but draws a placeholder.
            size_t slash = fntPath.rfind('/');
            // Only a name next to the font file.
            if (!file.empty() && file.find("..") == std::string::npos && file[0] != '/')
                pageFile = (slash == std::string::npos ? std::string() : fntPath.substr(0, slash + 1)) + file;
        } else if (line.compare(0, 5, "char ") == 0) {
            BMFontGlyph g;
            g.x = num(f, "x");
            g.y = num(f, "y");
            // Negative sizes become 0, which draw treats as a glyph without an image.
            g.width = std::max(0.f, num(f, "width"));
            g.height = std::max(0.f, num(f, "height"));
            g.xOffset = num(f, "xoffset");
            g.yOffset = num(f, "yoffset");
            g.xAdvance = num(f, "xadvance");
            // A repeated id overwrites the earlier glyph.
            glyphs[static_cast<uint32_t>(num(f, "id"))] = g;
        }
    }
    if (lineHeight <= 0.f || glyphs.empty()) {
        log("LabelBMFont: '%s' has no usable glyphs", fntPath.c_str());
        return false;
    }
    return true;
}

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile) {
    return createObject<LabelBMFont>(text, fntFile.c_str());
}

LabelBMFont* LabelBMFont::create(const std::string& text, const char* fntFile) {
    return createObject<LabelBMFont>(text, fntFile != nullptr ? fntFile : "");
}

// fntFile_ starts at a real empty string because getFntFile dereferences it even before init.
LabelBMFont::LabelBMFont() : fntFile_(&kNoFont) { anchorPoint_ = Vec2(0.5f, 0.5f); }

LabelBMFont::~LabelBMFont() {
    if (page_) page_->release();
}

bool LabelBMFont::init(const std::string& text, const std::string& fntFile) { return init(text, fntFile.c_str()); }

bool LabelBMFont::init(const std::string& text, const char* fntFile) {
    auto& cache = fontCache();
    auto it = cache.find(fntFile);
    if (it == cache.end()) {
        const std::string name = fntFile;
        std::string data = FileUtils::shared().getString(name);
        auto parsed = std::make_shared<BMFontData>();
        if (!data.empty() && parsed->parse(data, name)) {
            it = cache.emplace(name, parsed).first;
        } else {
            // Remembered: later labels of this font neither read the file
            // again nor log it again.
            log("LabelBMFont: font '%s' missing or broken", fntFile);
            it = cache.emplace(name, nullptr).first;
        }
    }
    // Map nodes don't move when other fonts are added, so this pointer to the key stays valid.
    fntFile_ = &it->first;
    font_ = it->second;
    if (font_ && !font_->pageFile.empty()) {
        page_ = TextureCache::shared().addImage(font_->pageFile);
        // Balanced by the release in the destructor.
        if (page_) page_->retain();
    }
    text_ = text;
    // Must come after font_ is set, since the measurement depends on it.
    relayout();
    return true;
}

void LabelBMFont::setString(const std::string& text) {
    text_ = text;
    relayout();
}

// With line height 30 and advances A = 10, B = 12, "AB\nA" measures 22 by 60. Empty text has no
// lines and measures 0 by 0.
void LabelBMFont::relayout() {
    if (!font_) {
        setContentSize(Label::measureText(text_, kFallbackSize));
        return;
    }
    float width = 0.f, line = 0.f;
    int lines = text_.empty() ? 0 : 1;
    for (size_t i = 0; i < text_.size();) {
        uint32_t cp;
        i += utf8Decode(text_, i, cp);
        if (cp == '\n') {
            ++lines;
            line = 0.f;
            continue;
        }
        auto g = font_->glyphs.find(cp);
        // Characters the font lacks take no width, and draw skips them likewise.
        if (g != font_->glyphs.end()) line += g->second.xAdvance;
        width = std::max(width, line);
    }
    setContentSize(Size(width, font_->lineHeight * lines));
}

void LabelBMFont::draw(Canvas& canvas, const AffineTransform& toWorld) {
    const Size s = getContentSize();
    const uint8_t opacity = getDisplayedOpacity();
    if (!font_ || !page_) {
        canvas.drawPlaceholder(toWorld, Rect(0, 0, s.width, s.height), opacity, this, text_);
        return;
    }
    const Color3B c = getDisplayedColor();
    // y grows upwards, so the pen starts at the top edge and each newline lowers it by one line
    // height.
    float penX = 0.f, top = s.height;
    for (uint32_t cp : utf8CodePoints(text_)) {
        if (cp == '\n') {
            penX = 0.f;
            top -= font_->lineHeight;
            continue;
        }
        auto it = font_->glyphs.find(cp);
        if (it == font_->glyphs.end()) continue;
        // yOffset is measured down from the line's top, while the rectangle needs its bottom edge:
        // top 60, yOffset 4 and height 20 put it at 60 - 4 - 20 = 36.
        const BMFontGlyph& g = it->second;
        if (g.width > 0.f && g.height > 0.f)
            canvas.drawTexture(*page_, Rect(g.x, g.y, g.width, g.height), false, toWorld,
                               Rect(penX + g.xOffset, top - g.yOffset - g.height, g.width, g.height),
                               Color4B(c.r, c.g, c.b, opacity), BlendFunc::alphaPremultiplied(), false, false, this);
        // Also runs for glyphs without an image, such as a space, which still move the pen.
        penX += g.xAdvance;
    }
}

}  // namespace engine
