#pragma once
// A text label. There are no fonts here: text metrics are deterministic and
// public, so tests compute expected sizes with the same functions:
//   - a character below U+0080 advances size / 2, any other size;
//   - every line is `size` high; "\n" starts a new line;
//   - with a box width, lines also wrap before a character that would
//     pass it.
// Created with (text, font, size) the content size is the measured text;
// with dimensions it is the dimensions (a height of 0 or less: the wrapped
// text's height). Anchor (0.5, 0.5). Glyphs are rasterised from the font
// file (GlyphFont) inside those advance boxes into the label's texture,
// white, tinted by the colour.
#include <string>
#include <vector>

#include "sprites/Sprite.h"
#include "sprites/Texture2D.h"

namespace engine {

enum class TextHAlignment { Left = 0, Center = 1, Right = 2 };
enum class TextVAlignment { Top = 0, Center = 1, Bottom = 2 };

class Label : public Sprite {
public:
    static Label* create();
    static Label* create(const std::string& text, const std::string& font, float size);
    static Label* create(const std::string& text, const std::string& font, float size, const Size& dimensions,
                         TextHAlignment h, TextVAlignment v = TextVAlignment::Top);
    // Alignment as numbers: h 0 left, 1 centre, 2 right; v 0 top, 1 centre, 2 bottom.
    static Label* create(const std::string& text, const std::string& font, float size, const Size& dimensions,
                         int h, int v);

    // ---- metrics ------------------------------------------------------------
    static float advanceOf(uint32_t codePoint, float fontSize);
    // Lines after explicit newlines and, with maxWidth > 0, wrapping.
    static std::vector<std::string> layoutLines(const std::string& text, float fontSize, float maxWidth = 0.f);
    static float lineWidth(const std::string& line, float fontSize);
    // Width of the widest line × (number of lines × size); (0, 0) for "".
    static Size measureText(const std::string& text, float fontSize, float maxWidth = 0.f);

    bool init() override;
    bool init(const std::string& text, const std::string& font, float size, const Size& dimensions,
              TextHAlignment h, TextVAlignment v);

    virtual void setString(const std::string& text);
    virtual const std::string& getString() const { return text_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setFontName(const std::string& font) { fontName_ = font; }
    const std::string& getFontName() const { return fontName_; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextHAlignment h);
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    void setVerticalAlignment(TextVAlignment v);
    TextVAlignment getVerticalAlignment() const { return vAlign_; }

    void enableShadow(const Size& offset, float opacity, float blur, bool update = true);
    void disableShadow(bool update = true);
    bool isShadowEnabled() const { return shadow_; }
    const Size& getShadowOffset() const { return shadowOffset_; }
    float getShadowOpacity() const { return shadowOpacity_; }

    // Nearest-pixel / linear filtering of the glyph texture.
    void setAliasTexParameters();
    void setAntiAliasTexParameters();

    // The glyph texture (rebuilt after changes; null for an empty label).
    Texture2D* getGlyphTexture();
    // How many times the glyph texture was rebuilt.
    int rebuildCount() const { return rebuilds_; }

    void draw(Canvas& canvas, const AffineTransform& nodeToWorld) override;

protected:
    void relayout();
    void rebuildTexture();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 12.f;
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::Center;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    bool shadow_ = false;
    Size shadowOffset_;
    float shadowOpacity_ = 0.f;
    float shadowBlur_ = 0.f;
    TextureFilter filter_ = TextureFilter::Linear;
    bool dirty_ = true;
    int rebuilds_ = 0;
};

}  // namespace engine
