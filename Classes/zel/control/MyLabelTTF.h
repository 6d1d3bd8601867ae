#pragma once
// The text of every screen: one engine text label wrapped in a small
// layer that adds an outline (the glyphs drawn 24 times around a circle
// into an offscreen texture), an optional filled and bordered background
// box, and the creation functions with the alignments the screens use.
// A label is positioned by its centre. Every change of text, font size or
// box size redraws the background and brings the outline up to date: an
// outline whose picture would come out the same stays, and identical
// outlines share one texture (StrokeCache).
#include <optional>
#include <string>

#include "scene/LayerRGBA.h"
#include "zel/control/StrokeCache.h"

namespace engine {
class DrawNode;
class Label;
class RenderTexture;
class Sprite;
}  // namespace engine

// The two font names of the game; both are the platform's default font.
extern const char* FN_HEITI;
extern const char* FN_HAIBAO;

class MyLabelTTF : public engine::LayerRGBA {
public:
    // Fits the text; centred, top-aligned.
    static MyLabelTTF* create(const char* text, const char* font, float size);
    static MyLabelTTF* create(const char* text, const char* font, float size, const engine::Size& dimensions);
    // Alignment values: horizontal 0 left, 1 centre, 2 right; vertical 0
    // top, 1 centre, 2 bottom.
    static MyLabelTTF* createLT(const char* text, const char* font, float size, const engine::Size& dimensions,
                                int hAlign, int vAlign);
    static MyLabelTTF* createL(const char* text, const char* font, float size, const engine::Size& dimensions,
                               int hAlign, int vAlign);
    static MyLabelTTF* createR(const char* text, const char* font, float size, const engine::Size& dimensions,
                               int hAlign, int vAlign);

    MyLabelTTF() = default;
    ~MyLabelTTF() override;

    engine::Size getContentSize() const override;
    void onEnter() override;
    void setOpacity(uint8_t opacity) override;

    void SetString(const char* text);
    const char* GetString() const;
    void SetFontSize(float size);
    void SetDimensions(const engine::Size& dimensions);
    // Tints the text; an existing outline keeps its colours until its next
    // rebuild.
    void SetColor(const engine::Color3B& color);
    void SetOpacity(uint8_t opacity);
    // An outline of that colour and width (a width below 1 removes it).
    void SetStoke(const engine::Color3B& color, int width, uint8_t opacity);
    engine::Sprite* GetSprite() const { return m_pStroke; }
    // A background box behind the text (colour components 0..1).
    void SetBk(const engine::Color4F& fill, float borderWidth, const engine::Color4F& border);
    void EnableShadow(const engine::Size& offset, float opacity, float blur, bool update);
    void DisableShadow(bool update);
    void setAliasTexParameters();
    // Removes the text label; outline and background stay as a picture.
    void Lock();
    // Kept for the screens' calling pattern: changes nothing.
    void ReleaseLabel() {}

    engine::Label* GetLabel() const { return m_pLabel; }
    engine::DrawNode* GetBkNode() const { return m_pBk; }
    int GetStrokeWidth() const { return m_iStrokeWidth; }
    const engine::Color3B& GetStrokeColor() const { return m_cStroke; }
    uint8_t GetStrokeOpacity() const { return m_iStrokeOpacity; }

    // A title picture: outline (0, 96, 156) width 3, then a second ring
    // (23, 208, 243) radius 6 around it.
    static engine::Sprite* GreateTitleSp(const char* text, const char* font, float size);
    // Draws the sprite 24 times around a circle of radius r in colour c at
    // opacity o, then once in its own colour on top, into a render texture
    // (autoreleased, null when it cannot be made) of (w + 2r) x (h + 2r),
    // w x h the sprite's texture. Show its texture flipped vertically.
    static engine::RenderTexture* CreateStroke(engine::Sprite* sprite, float radius, const engine::Color3B& color,
                                               uint8_t opacity, float fontSize);

private:
    static MyLabelTTF* Make(const char* text, const char* font, float size, const engine::Size& dimensions,
                            int hAlign, int vAlign);
    void doCreate(const char* text, const char* font, float size, const engine::Size& dimensions, int hAlign,
                  int vAlign);
    void DrawBg();
    void Rebuild();

    engine::DrawNode* m_pBk = nullptr;
    engine::Label* m_pLabel = nullptr;
    engine::Color4F m_cFill;
    float m_fBorderWidth = 0.f;
    engine::Color4F m_cBorder;
    engine::Sprite* m_pStroke = nullptr;
    engine::Color3B m_cStroke;
    int m_iStrokeWidth = 0;
    uint8_t m_iStrokeOpacity = 0;
    // What the outline shown was drawn from (empty: drawn uncached).
    std::optional<StrokeCache::Key> m_oStrokeKey;
};
