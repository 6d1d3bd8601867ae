#pragma once
// A label drawn with a bitmap font (".fnt", text form: "common lineHeight",
// "page id file", "char id x y width height xoffset yoffset xadvance").
// Anchor (0.5, 0.5); content size = the widest line's advance × line
// height × lines. A missing or broken font file is logged; the label then
// measures like a Label of size 20 and draws placeholder boxes.
#include <map>
#include <memory>
#include <string>

#include "scene/Node.h"

namespace engine {

class Texture2D;

struct BMFontGlyph {
    float x = 0, y = 0, width = 0, height = 0, xOffset = 0, yOffset = 0, xAdvance = 0;
};

struct BMFontData {
    float lineHeight = 0.f;
    std::string pageFile;  // resolved next to the .fnt
    std::map<uint32_t, BMFontGlyph> glyphs;
    // Parses the text form; false (logged) when nothing usable was found.
    bool parse(const std::string& text, const std::string& fntPath);
};

class LabelBMFont : public Node {
public:
    static LabelBMFont* create(const std::string& text, const std::string& fntFile);
    static LabelBMFont* create(const std::string& text, const char* fntFile);
    LabelBMFont();
    ~LabelBMFont() override;
    using Node::init;
    bool init(const std::string& text, const std::string& fntFile);
    bool init(const std::string& text, const char* fntFile);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::string& getFntFile() const { return *fntFile_; }
    bool hasFont() const { return font_ != nullptr; }

    void draw(Canvas& canvas, const AffineTransform& nodeToWorld) override;

private:
    void relayout();

    std::string text_;
    const std::string* fntFile_;  // the font cache's name of the font
    std::shared_ptr<const BMFontData> font_;
    Texture2D* page_ = nullptr;
};

}  // namespace engine
