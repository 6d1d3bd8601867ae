/*
 * Lays out text by fixed advances, draws it white into a picture of its own and puts that picture
 * on the canvas in the label's colour. Setters that affect the size go through relayout, which
 * measures and then calls rebuildTexture; alignment changes only rebuild. Measuring, wrapping and
 * drawing all use advanceOf, so they must stay in step or glyphs would leave the measured box.
 * Changes that only set dirty_ are caught up on by draw or getGlyphTexture.
 */
#include "text/Label.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "render/Canvas.h"
#include "sprites/SpriteFrame.h"
#include "text/GlyphFont.h"
#include "text/Utf8.h"

namespace engine {

// At size 20 an 'A' takes 10 and a CJK character 20.
float Label::advanceOf(uint32_t codePoint, float fontSize) { return codePoint < 0x80 ? fontSize / 2.f : fontSize; }

float Label::lineWidth(const std::string& line, float fontSize) {
    float w = 0.f;
    for (uint32_t cp : utf8CodePoints(line)) w += advanceOf(cp, fontSize);
    return w;
}

namespace {

// Marks that close a phrase; a wrapped line never starts with one.
bool closesPhrase(uint32_t cp) {
    switch (cp) {
        case 0x3001: case 0x3002:                // 、 。
        case 0xFF0C: case 0xFF0E: case 0xFF1A:   // ， ． ：
        case 0xFF1B: case 0xFF01: case 0xFF1F:   // ； ！ ？
        case 0xFF09: case 0xFF3D: case 0xFF5D:   // ） ］ ｝
        case 0x300D: case 0x300F: case 0x3011:   // 」 』 】
        case 0x300B: case 0x3009: case 0x3015:   // 》 〉 〕
        case 0x3017: case 0x201D: case 0x2019:   // 〗 ” ’
        case 0x2026: case 0x00B7: case 0x30FB:   // … · ・
        case 0xFF05:                             // ％
        case ',': case '.': case ':': case ';': case '!': case '?': case ')': case ']': case '}': case '%':
            return true;
        default:
            return false;
    }
}

}  // namespace

// Breaks between any two characters, not only at spaces. Empty text gives no lines, and a maxWidth
// of zero or less breaks only at newlines.
std::vector<std::string> Label::layoutLines(const std::string& text, float fontSize, float maxWidth) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    std::vector<uint32_t> current;
    float width = 0.f;
    // Emits the first count characters as a line; the rest stay as the start of the next one, so
    // the width is summed again from them.
    auto flush = [&](size_t count) {
        std::string line;
        for (size_t i = 0; i < count; ++i) line += utf8Encode(current[i]);
        lines.push_back(line);
        current.erase(current.begin(), current.begin() + static_cast<std::ptrdiff_t>(count));
        width = 0.f;
        for (uint32_t kept : current) width += advanceOf(kept, fontSize);
    };
    for (uint32_t cp : utf8CodePoints(text)) {
        if (cp == '\n') {
            flush(current.size());
            continue;
        }
        float adv = advanceOf(cp, fontSize);
        // A line that fits exactly is not broken. The test for a non-empty line lets a character
        // wider than maxWidth stand alone instead of producing empty lines.
        if (maxWidth > 0.f && !current.empty() && width + adv > maxWidth) {
            // A closing mark takes the character before it to the next line,
            // and any marks before that one too, as long as the line keeps a
            // character; a line of marks alone breaks where it is full.
            size_t cut = current.size();
            if (closesPhrase(cp)) {
                // Steps back over the marks at the line's end, then over one character more. With
                // a line of A, B and a full stop, and a closing bracket that no longer fits, keep
                // is 2 and cut 1: A stays, and B goes down with both marks.
                size_t keep = current.size();
                while (keep > 0 && closesPhrase(current[keep - 1])) --keep;
                if (keep > 1) cut = keep - 1;
            }
            flush(cut);
        }
        current.push_back(cp);
        width += adv;
    }
    // Also runs when nothing is left, so text ending in a newline has an empty last line that
    // counts towards the height.
    flush(current.size());
    return lines;
}

Size Label::measureText(const std::string& text, float fontSize, float maxWidth) {
    if (maxWidth <= 0.f) {
        // No wrapping: the lines are the text's own, measured in one pass
        // (the same sums, line by line, as lineWidth's).
        if (text.empty()) return Size(0.f, 0.f);
        float w = 0.f, line = 0.f;
        // Newlines separate lines, so the count starts at one: "ab\nc" at size 20 measures 20 by
        // 40.
        int count = 1;
        for (size_t i = 0; i < text.size();) {
            uint32_t cp;
            // utf8Decode gives the number of bytes it used, which moves the index to the next
            // character.
            i += utf8Decode(text, i, cp);
            if (cp == '\n') {
                w = std::max(w, line);
                line = 0.f;
                ++count;
                continue;
            }
            line += advanceOf(cp, fontSize);
        }
        w = std::max(w, line);
        return Size(w, fontSize * static_cast<float>(count));
    }
    std::vector<std::string> lines = layoutLines(text, fontSize, maxWidth);
    float w = 0.f;
    // The result is the widest line as laid out, which may be less than maxWidth.
    for (const auto& l : lines) w = std::max(w, lineWidth(l, fontSize));
    return Size(w, fontSize * static_cast<float>(lines.size()));
}

Label* Label::create() { return createObject<Label>(); }

Label* Label::create(const std::string& text, const std::string& font, float size) {
    return createObject<Label>(text, font, size, Size(), TextHAlignment::Center, TextVAlignment::Top);
}

Label* Label::create(const std::string& text, const std::string& font, float size, const Size& dimensions,
                     TextHAlignment h, TextVAlignment v) {
    return createObject<Label>(text, font, size, dimensions, h, v);
}

Label* Label::create(const std::string& text, const std::string& font, float size, const Size& dimensions, int h,
                     int v) {
    // Horizontally 0 is left, 2 right and any other value centre; vertically 1 is centre, 2 bottom
    // and any other value top.
    auto ha = h == 0 ? TextHAlignment::Left : h == 2 ? TextHAlignment::Right : TextHAlignment::Center;
    auto va = v == 1 ? TextVAlignment::Center : v == 2 ? TextVAlignment::Bottom : TextVAlignment::Top;
    return create(text, font, size, dimensions, ha, va);
}

bool Label::init() { return init("", "", 12.f, Size(), TextHAlignment::Center, TextVAlignment::Top); }

bool Label::init(const std::string& text, const std::string& font, float size, const Size& dimensions,
                 TextHAlignment h, TextVAlignment v) {
    text_ = text;
    fontName_ = font;
    // A negative size counts as zero, here as in setFontSize.
    fontSize_ = size < 0.f ? 0.f : size;
    dimensions_ = dimensions;
    hAlign_ = h;
    vAlign_ = v;
    relayout();
    return true;
}

void Label::relayout() {
    // A given width is kept exactly and the text wraps in it; the height is measured only if none
    // was given. Without a width a given height is ignored.
    if (dimensions_.width > 0.f) {
        float h = dimensions_.height > 0.f ? dimensions_.height
                                           : measureText(text_, fontSize_, dimensions_.width).height;
        contentSize_ = Size(dimensions_.width, h);
    } else {
        contentSize_ = measureText(text_, fontSize_);
    }
    rebuildTexture();
}

void Label::setString(const std::string& text) {
    // Skipping an unchanged string saves drawing the whole picture again.
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setFontSize(float size) {
    const float clamped = size < 0.f ? 0.f : size;
    // Compared after clamping, so setting -5 on a label of size 0 does nothing.
    if (clamped == fontSize_) return;
    fontSize_ = clamped;
    relayout();
}

void Label::setDimensions(const Size& dimensions) {
    if (dimensions.width == dimensions_.width && dimensions.height == dimensions_.height) return;
    dimensions_ = dimensions;
    relayout();
}

void Label::setHorizontalAlignment(TextHAlignment h) {
    // Alignment moves the lines within the content size but does not change it, so no new
    // measuring is needed.
    hAlign_ = h;
    rebuildTexture();
}

void Label::setVerticalAlignment(TextVAlignment v) {
    vAlign_ = v;
    rebuildTexture();
}

void Label::enableShadow(const Size& offset, float opacity, float blur, bool update) {
    // The shadow is not part of the picture: draw reads these fields each time and uses the same
    // glyphs. The update flag only marks the picture for rebuilding.
    shadow_ = true;
    shadowOffset_ = offset;
    shadowOpacity_ = opacity;
    shadowBlur_ = blur;
    if (update) dirty_ = true;
}

void Label::disableShadow(bool update) {
    shadow_ = false;
    if (update) dirty_ = true;
}

void Label::setAliasTexParameters() {
    // Remembered as well as applied, because each rebuild makes a new texture that has to be given
    // the filter again.
    filter_ = TextureFilter::Nearest;
    if (Texture2D* t = getTexture()) t->setAliasTexParameters();
}

void Label::setAntiAliasTexParameters() {
    filter_ = TextureFilter::Linear;
    if (Texture2D* t = getTexture()) t->setAntiAliasTexParameters();
}

Texture2D* Label::getGlyphTexture() {
    // Brings the picture up to date first; the result can be null when the label has no picture.
    if (dirty_) rebuildTexture();
    return getTexture();
}

void Label::rebuildTexture() {
    // Cleared before the early returns, so a label without a picture does not try again at every
    // draw.
    dirty_ = false;
    ++rebuilds_;
    // Rounded up so that part of a pixel still has room: a content width of 30.5 gives 31 pixels.
    const int w = static_cast<int>(std::ceil(contentSize_.width));
    const int h = static_cast<int>(std::ceil(contentSize_.height));
    if (w <= 0 || h <= 0) {
        // The old frame must go, or draw would still show the former text.
        if (frame_) {
            frame_->release();
            frame_ = nullptr;
        }
        return;
    }
    // Zeroes are transparent, and drawGlyph only ever raises a pixel, so it needs this empty
    // start.
    PixelBuffer rgba = PixelBuffer::zeroed(static_cast<size_t>(w) * h * 4);
    if (rgba.empty()) {
        log("Label: no memory for a %dx%d text picture", w, h);
        if (frame_) {
            frame_->release();
            frame_ = nullptr;
        }
        return;
    }
    // The same width that relayout measured with, so the lines match the content size.
    const float wrap = dimensions_.width > 0.f ? dimensions_.width : 0.f;
    std::vector<std::string> lines = layoutLines(text_, fontSize_, wrap);
    const float textH = fontSize_ * static_cast<float>(lines.size());
    float top = 0.f;  // texture rows grow downwards
    // Two lines of 20 in a height of 100 start at 30 when centred and at 60 at the bottom. Text
    // taller than the box gets a negative start, and drawGlyph cuts off what falls outside.
    if (vAlign_ == TextVAlignment::Center) top = (contentSize_.height - textH) / 2.f;
    else if (vAlign_ == TextVAlignment::Bottom) top = contentSize_.height - textH;
    for (size_t li = 0; li < lines.size(); ++li) {
        const float lw = lineWidth(lines[li], fontSize_);
        float pen = 0.f;
        if (hAlign_ == TextHAlignment::Center) pen = (contentSize_.width - lw) / 2.f;
        else if (hAlign_ == TextHAlignment::Right) pen = contentSize_.width - lw;
        const float lineTop = top + fontSize_ * li;
        for (uint32_t cp : utf8CodePoints(lines[li])) {
            const float adv = advanceOf(cp, fontSize_);
            // Space, tab and the ideographic space only move the pen; without this test they would
            // show as filled boxes when no font is loaded.
            if (cp != ' ' && cp != '\t' && cp != 0x3000)
                GlyphFont::shared().drawGlyph(cp, fontSize_, pen, lineTop, adv, rgba.data(), w, h);
            pen += adv;
        }
    }
    Texture2D* texture = new Texture2D();
    texture->initWithPremultipliedData(std::move(rgba), w, h, Texture2D::defaultAlphaPixelFormat());
    if (filter_ == TextureFilter::Nearest) texture->setAliasTexParameters();
    SpriteFrame* frame = SpriteFrame::create(texture, Rect(0, 0, static_cast<float>(w), static_cast<float>(h)),
                                             false, Vec2(), contentSize_);
    // Gives up the reference from new; from here on the texture lives through the frame.
    texture->release();
    // The new frame is retained before the old one is released, and frame_ is changed last.
    frame->retain();
    if (frame_) frame_->release();
    frame_ = frame;
}

void Label::draw(Canvas& canvas, const AffineTransform& nodeToWorld) {
    if (dirty_) rebuildTexture();
    if (!frame_ || !frame_->getTexture()) return;
    // The glyphs are white, so the colour and opacity passed to the canvas tint them; changing
    // either needs no rebuild.
    const Color3B c = getDisplayedColor();
    const Rect& r = frame_->getRect();
    if (shadow_) {
        // The glyphs once more in black, moved by the offset, under the text.
        const float alpha = shadowOpacity_ < 0.f ? 0.f : (shadowOpacity_ > 1.f ? 1.f : shadowOpacity_);
        // The offset comes before the node's own transform, so the shadow turns and scales with
        // the label. Its strength is the clamped shadow opacity times the label's: 0.5 of 200
        // gives 100.
        const AffineTransform shifted =
            AffineTransform::make(1, 0, 0, 1, shadowOffset_.width, shadowOffset_.height).then(nodeToWorld);
        canvas.drawTexture(*frame_->getTexture(), r, false, shifted, Rect(0, 0, r.size.width, r.size.height),
                           Color4B(0, 0, 0, static_cast<uint8_t>(alpha * getDisplayedOpacity())), blend_, flipX_, flipY_,
                           this);
    }
    // The texture is whole pixels; the quad keeps the exact content size.
    canvas.drawTexture(*frame_->getTexture(), r, false, nodeToWorld, Rect(0, 0, r.size.width, r.size.height),
                       Color4B(c.r, c.g, c.b, getDisplayedOpacity()), blend_, flipX_, flipY_, this);
}

}  // namespace engine
