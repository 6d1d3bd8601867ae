/*
 * Keeps a text label, an outline sprite and a background box as children of one layer, at depths
 * 10, 5 and 0. The outline picture already contains the text in its own colour, so the label is
 * hidden while the outline stands in for it. Setters that change the text's shape end in Rebuild,
 * which redraws whichever of the two extras exist from their stored settings. Outlines come from
 * CreateStroke, by way of the stroke cache when a key can be made for the label.
 */
#include "zel/control/MyLabelTTF.h"

#include <cmath>

#include "base/Log.h"
#include "render/DrawNode.h"
#include "render/RenderTexture.h"
#include "sprites/Sprite.h"
#include "sprites/Texture2D.h"
#include "text/Label.h"
#include "zel/control/StrokeCache.h"

const char* FN_HEITI = "Default";
const char* FN_HAIBAO = "Default";

MyLabelTTF* MyLabelTTF::Make(const char* text, const char* font, float size, const engine::Size& dimensions,
                             int hAlign, int vAlign) {
    auto* label = new MyLabelTTF();
    if (!label->init()) {
        delete label;
        return nullptr;
    }
    label->doCreate(text, font, size, dimensions, hAlign, vAlign);
    label->autorelease();
    return label;
}

MyLabelTTF* MyLabelTTF::create(const char* text, const char* font, float size) {
    // The empty size means no fixed box; 1 and 0 are centre and top.
    return Make(text, font, size, engine::Size(), 1, 0);
}

MyLabelTTF* MyLabelTTF::create(const char* text, const char* font, float size, const engine::Size& dimensions) {
    return Make(text, font, size, dimensions, 1, 0);
}

MyLabelTTF* MyLabelTTF::createLT(const char* text, const char* font, float size, const engine::Size& dimensions,
                                 int hAlign, int vAlign) {
    return Make(text, font, size, dimensions, hAlign, vAlign);
}

MyLabelTTF* MyLabelTTF::createL(const char* text, const char* font, float size, const engine::Size& dimensions,
                                int hAlign, int vAlign) {
    return Make(text, font, size, dimensions, hAlign, vAlign);
}

MyLabelTTF* MyLabelTTF::createR(const char* text, const char* font, float size, const engine::Size& dimensions,
                                int hAlign, int vAlign) {
    return Make(text, font, size, dimensions, hAlign, vAlign);
}

MyLabelTTF::~MyLabelTTF() = default;

void MyLabelTTF::doCreate(const char* text, const char* font, float size, const engine::Size& dimensions,
                          int hAlign, int vAlign) {
    m_pLabel = engine::Label::create(text != nullptr ? text : "", font != nullptr ? font : FN_HEITI, size, dimensions,
                                     hAlign, vAlign);
    if (m_pLabel != nullptr) addChild(m_pLabel, 10);
    // Named after its text, so the host finds it even while an outline
    // stands in for the text label.
    setName(text != nullptr ? text : "");
}

// Reports the text's size, so the margin an outline adds around it is not included.
engine::Size MyLabelTTF::getContentSize() const {
    if (m_pLabel != nullptr) return m_pLabel->getContentSize();
    return engine::LayerRGBA::getContentSize();
}

void MyLabelTTF::onEnter() { engine::LayerRGBA::onEnter(); }

void MyLabelTTF::setOpacity(uint8_t opacity) { SetOpacity(opacity); }

void MyLabelTTF::Rebuild() {
    if (m_pBk != nullptr) DrawBg();
    // The colour is passed by reference to m_cStroke itself, so SetStoke must not overwrite that
    // field before it has finished drawing.
    if (m_pStroke != nullptr) SetStoke(m_cStroke, m_iStrokeWidth, m_iStrokeOpacity);
}

void MyLabelTTF::SetString(const char* text) {
    if (m_pLabel == nullptr) return;
    m_pLabel->setString(text != nullptr ? text : "");
    setName(m_pLabel->getString());
    Rebuild();
}

const char* MyLabelTTF::GetString() const { return m_pLabel != nullptr ? m_pLabel->getString().c_str() : ""; }

void MyLabelTTF::SetFontSize(float size) {
    if (m_pLabel == nullptr) return;
    m_pLabel->setFontSize(size);
    Rebuild();
}

void MyLabelTTF::SetDimensions(const engine::Size& dimensions) {
    if (m_pLabel == nullptr) return;
    m_pLabel->setDimensions(dimensions);
    Rebuild();
}

void MyLabelTTF::SetColor(const engine::Color3B& color) {
    if (m_pLabel != nullptr) m_pLabel->setColor(color);
}

void MyLabelTTF::SetOpacity(uint8_t opacity) {
    // The qualified call is needed: this class's own setOpacity forwards here, and an unqualified
    // call would recurse without end.
    engine::LayerRGBA::setOpacity(opacity);
    if (m_pStroke != nullptr) m_pStroke->setOpacity(opacity);
    if (m_pLabel != nullptr) m_pLabel->setOpacity(opacity);
}

// Works in three stages: keep the present outline if its key matches, otherwise remove it, then
// draw or fetch a new one. The settings are stored only once an outline is in place.
void MyLabelTTF::SetStoke(const engine::Color3B& color, int width, uint8_t opacity) {
    // The same outline as the one shown: it stays as it is.
    std::optional<StrokeCache::Key> key;
    if (width >= 1 && m_pLabel != nullptr) key = StrokeCache::KeyOf(m_pLabel, color, width, opacity);
    if (key && m_pStroke != nullptr && m_pStroke->getParent() == this && m_oStrokeKey && *m_oStrokeKey == *key) {
        m_cStroke = color;
        m_iStrokeWidth = width;
        m_iStrokeOpacity = opacity;
        m_pLabel->setVisible(false);
        return;
    }
    if (m_pStroke != nullptr && m_pStroke->getParent() == this) {
        removeChild(m_pStroke, true);
    }
    // Cleared before the steps that can fail, so no early return leaves a pointer to a removed
    // sprite.
    m_pStroke = nullptr;
    m_oStrokeKey.reset();
    if (width < 1) {
        // With the outline gone the label has to show the text itself again.
        if (m_pLabel != nullptr) m_pLabel->setVisible(true);
        return;
    }
    if (m_pLabel == nullptr) return;
    auto draw = [&]() -> engine::Texture2D* {
        engine::RenderTexture* rt = CreateStroke(m_pLabel, static_cast<float>(width), color, opacity,
                                                 m_pLabel->getFontSize());
        return rt != nullptr ? rt->getTexture() : nullptr;
    };
    // Drawn once per distinct picture; labels showing the same share it.
    engine::Texture2D* texture = key ? StrokeCache::shared().Get(*key, draw) : draw();
    if (texture == nullptr) return;
    m_pStroke = engine::Sprite::createWithTexture(texture);
    if (m_pStroke == nullptr) return;
    // Render textures hold their rows bottom up compared with loaded images.
    m_pStroke->setFlipY(true);
    addChild(m_pStroke, 5);
    m_oStrokeKey = std::move(key);
    m_cStroke = color;
    m_iStrokeWidth = width;
    m_iStrokeOpacity = opacity;
    m_pLabel->setVisible(false);
}

engine::RenderTexture* MyLabelTTF::CreateStroke(engine::Sprite* s, float r, const engine::Color3B& c, uint8_t o,
                                                float f) {
    if (s == nullptr) return nullptr;
    auto* label = dynamic_cast<engine::Label*>(s);
    // A label is measured by its glyph texture, another sprite by its plain texture, and by its
    // content size when it has none.
    engine::Texture2D* tex = label != nullptr ? label->getGlyphTexture() : s->getTexture();
    engine::Size ts = tex != nullptr ? tex->getContentSize() : s->getContentSize();
    float w = ts.width;
    float h = ts.height;
    // The margin of r on each side holds the ring exactly: a 100 x 30 text with r = 3 needs 106 x
    // 36.
    engine::RenderTexture* rt = engine::RenderTexture::create(static_cast<int>(w + 2.f * r),
                                                              static_cast<int>(h + 2.f * r),
                                                              engine::PixelFormat::RGBA4444);
    if (rt == nullptr) return nullptr;
    // The sprite drawn is the live node itself, so whatever is changed for the drawing is saved
    // here and put back below.
    engine::Vec2 pos = s->getPosition();
    engine::Color3B color = s->getColor();
    uint8_t opacity = s->getOpacity();
    bool visible = s->isVisible();
    engine::BlendFunc blend = s->getBlendFunc();

    s->setColor(c);
    s->setOpacity(o);
    // The label may be hidden behind an earlier outline, and a hidden node would draw nothing.
    s->setVisible(true);
    s->setBlendFunc(engine::BlendFunc{engine::BlendFactor::One, engine::BlendFactor::OneMinusSrcAlpha});
    const engine::Vec2& anchor = s->getAnchorPoint();
    // Places the anchor so that the picture sits centred in the target: for 100 x 30, r = 3 and
    // anchor 0.5, at (53, 18).
    float cx = r + w * anchor.x;
    float cy = r + h * anchor.y;
    rt->beginWithClear(0.f, 0.f, 0.f, 0.f);
    // Steps of 15 degrees give 24 copies; the first lies straight above the centre, the one at 90
    // degrees straight to its right.
    for (int i = 0; i < 360; i += 15) {
        float rad = static_cast<float>(i) * (static_cast<float>(M_PI) / 180.f);
        s->setPosition(cx + static_cast<float>(sin(static_cast<double>(rad))) * r,
                       cy + static_cast<float>(cos(static_cast<double>(rad))) * r);
        rt->visit(s);
    }
    s->setPosition(cx, cy);
    // Colour, opacity and blending go back before the last pass, so the copy on top looks like the
    // original. Position and visibility must wait until drawing is over.
    s->setColor(color);
    s->setOpacity(opacity);
    s->setBlendFunc(blend);
    rt->visit(s);
    rt->end();
    s->setPosition(pos);
    s->setVisible(visible);
    // Small text keeps hard pixel edges, larger text is smoothed: size 12 falls on the first side,
    // 20 on the second.
    if (f < 12.5f) rt->getTexture()->setAliasTexParameters();
    else rt->getTexture()->setAntiAliasTexParameters();
    return rt;
}

void MyLabelTTF::SetBk(const engine::Color4F& fill, float borderWidth, const engine::Color4F& border) {
    // Stored because Rebuild calls DrawBg again whenever the text size may have changed.
    m_cFill = fill;
    m_fBorderWidth = borderWidth;
    m_cBorder = border;
    DrawBg();
}

void MyLabelTTF::DrawBg() {
    if (m_pBk != nullptr) removeChild(m_pBk, true);
    m_pBk = engine::DrawNode::create();
    if (m_pBk == nullptr) return;
    addChild(m_pBk, 0);
    engine::Size s = m_pLabel != nullptr ? m_pLabel->getContentSize() : engine::Size();
    float w = s.width;
    float h = s.height;
    // The corners lie around the origin, matching a text placed by its centre: 100 x 30 runs from
    // (-50, -15) to (50, 15).
    std::vector<engine::Vec2> pts = {{-w / 2.f, -h / 2.f}, {-w / 2.f, h / 2.f}, {w / 2.f, h / 2.f}, {w / 2.f, -h / 2.f}};
    m_pBk->drawPolygon(pts, m_cFill, m_fBorderWidth, m_cBorder);
}

void MyLabelTTF::EnableShadow(const engine::Size& offset, float opacity, float blur, bool update) {
    if (m_pLabel != nullptr) m_pLabel->enableShadow(offset, opacity, blur, update);
}

void MyLabelTTF::DisableShadow(bool update) {
    if (m_pLabel != nullptr) m_pLabel->disableShadow(update);
}

// Touches only the text label; CreateStroke picks the filtering of an outline.
void MyLabelTTF::setAliasTexParameters() {
    if (m_pLabel != nullptr) m_pLabel->setAliasTexParameters();
}

void MyLabelTTF::Lock() {
    if (m_pLabel == nullptr) return;
    removeChild(m_pLabel, true);
    // The null pointer makes SetString, SetFontSize and SetDimensions return before Rebuild, so
    // they leave the remaining picture alone.
    m_pLabel = nullptr;
}

engine::Sprite* MyLabelTTF::GreateTitleSp(const char* text, const char* font, float size) {
    MyLabelTTF* label = create(text, font, size);
    if (label == nullptr) return nullptr;
    label->SetStoke(engine::Color3B(0, 96, 156), 3, 255);
    engine::Sprite* inner = label->GetSprite();
    if (inner == nullptr) return nullptr;
    // The second ring goes around the first outline's picture, not the label, so the margins add
    // up: a 100 x 30 text becomes 106 x 36, then 118 x 48. The font size of 0 selects hard pixel
    // edges.
    engine::RenderTexture* rt = CreateStroke(inner, 6.f, engine::Color3B(23, 208, 243), 255, 0.f);
    if (rt == nullptr) return nullptr;
    engine::Sprite* title = engine::Sprite::createWithTexture(rt->getTexture());
    if (title != nullptr) title->setFlipY(true);
    return title;
}
