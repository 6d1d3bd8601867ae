// Outlined labels: one picture per distinct drawing, shared by the labels
// that show it, kept while nothing changed, and the very pixels of the
// ring drawn afresh (CreateStroke on the same text label).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlFixture.h"
#include "scene/LayerRGBA.h"
#include "text/GlyphFont.h"
#include "text/Label.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/StrokeCache.h"

namespace {

class StrokeCacheTest : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        StrokeCache::shared().Clear();
    }
    void TearDown() override {
        StrokeCache::shared().SetLimits(StrokeCache::kDefaultEntries, StrokeCache::kDefaultBytes);
        StrokeCache::shared().Clear();
        engine::GlyphFont::shared().setBoxes(false);
        ControlFixture::TearDown();
    }

    // The ring drawn anew, uncached, around the label's text as it stands.
    static engine::Texture2D* Fresh(MyLabelTTF* label) {
        engine::RenderTexture* rt = MyLabelTTF::CreateStroke(
            label->GetLabel(), static_cast<float>(label->GetStrokeWidth()), Ring(label), Opacity(label),
            label->GetLabel()->getFontSize());
        return rt != nullptr ? rt->getTexture() : nullptr;
    }
    static engine::Color3B Ring(MyLabelTTF* label) { return label->GetStrokeColor(); }
    static uint8_t Opacity(MyLabelTTF* label) { return label->GetStrokeOpacity(); }

    // The outline shown is the fresh drawing, byte for byte.
    static void ExpectFreshPicture(MyLabelTTF* label, const std::string& what) {
        ASSERT_NE(label->GetSprite(), nullptr) << what;
        engine::Texture2D* shown = label->GetSprite()->getTexture();
        engine::Texture2D* fresh = Fresh(label);
        ASSERT_NE(shown, nullptr) << what;
        ASSERT_NE(fresh, nullptr) << what;
        EXPECT_EQ(shown->getPixelsWide(), fresh->getPixelsWide()) << what;
        EXPECT_EQ(shown->getPixelsHigh(), fresh->getPixelsHigh()) << what;
        EXPECT_EQ(shown->getFilter(), fresh->getFilter()) << what;
        const size_t n = static_cast<size_t>(shown->getPixelsWide()) * shown->getPixelsHigh() * 4;
        ASSERT_EQ(n, static_cast<size_t>(fresh->getPixelsWide()) * fresh->getPixelsHigh() * 4) << what;
        EXPECT_EQ(std::vector<uint8_t>(shown->getData(), shown->getData() + n),
                  std::vector<uint8_t>(fresh->getData(), fresh->getData() + n))
            << what;
    }

    struct Look {
        const char* what;
        const char* text;
        float size;
        engine::Size box;  // (0, 0): fitted to the text
        int hAlign, vAlign;
        engine::Color3B color;
        bool shadow;
        engine::Color3B ring;
        int width;
        uint8_t ringOpacity;
        uint8_t parentOpacity;  // of a cascading parent
        engine::Color3B parentColor;
    };
    // A label of that look in a parent of its own, outlined.
    MyLabelTTF* Make(const Look& l) {
        auto* parent = engine::LayerRGBA::create();
        parent->setOpacity(l.parentOpacity);
        parent->setColor(l.parentColor);
        main->addChild(parent);
        MyLabelTTF* label = l.box.width > 0.f
                                ? MyLabelTTF::createLT(l.text, FN_HEITI, l.size, l.box, l.hAlign, l.vAlign)
                                : MyLabelTTF::create(l.text, FN_HEITI, l.size);
        label->SetColor(l.color);
        if (l.shadow) label->EnableShadow(engine::Size(3.8f, -2.1f), 0.f, 2.f, true);
        parent->addChild(label);
        label->SetStoke(l.ring, l.width, l.ringOpacity);
        return label;
    }

    const engine::Color3B kWhite{255, 255, 255};
    const engine::Color3B kBlack{0, 0, 0};
};

TEST_F(StrokeCacheTest, OutlinesAreTheFreshDrawingAndRepeatedOnesShareIt) {
    const Look looks[] = {
        {"a card's hint", "点击查看属性", 16, {}, 1, 0, kWhite, false, kBlack, 1, 255, 255, kWhite},
        {"a button's caption", "转成材料", 18, {}, 1, 0, kWhite, false, kBlack, 2, 80, 255, kWhite},
        {"under a faded parent", "启用", 24, {}, 1, 0, kWhite, false, kBlack, 2, 80, 128, kWhite},
        {"under a tinted parent", "启用", 24, {}, 1, 0, kWhite, false, kBlack, 2, 80, 255, {200, 120, 40}},
        {"right-aligned in a box", "3级车厢", 15, {100, 16}, 2, 1, kWhite, false, kBlack, 2, 255, 255, kWhite},
        {"with a shadow", "10", 42, {}, 1, 0, {255, 128, 0}, true, kBlack, 1, 200, 255, kWhite},
        {"small text, wide ring", "金币+500", 12, {}, 1, 0, {255, 255, 0}, false, {255, 0, 0}, 3, 255, 255, kWhite},
        {"two lines", "A\nBBBB", 20, {}, 1, 0, kWhite, false, {23, 208, 243}, 6, 255, 255, kWhite},
    };
    const size_t drawnBefore = StrokeCache::shared().Drawn();
    std::vector<engine::Texture2D*> shown;
    for (const Look& l : looks) {
        MyLabelTTF* label = Make(l);
        ExpectFreshPicture(label, l.what);
        shown.push_back(label->GetSprite()->getTexture());
    }
    // Every look is its own picture: the faded and tinted parents too.
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) EXPECT_NE(shown[i], shown[j]) << looks[i].what << " / " << looks[j].what;
    const size_t drawn = StrokeCache::shared().Drawn();
    EXPECT_EQ(drawn - drawnBefore, std::size(looks));
    // The same looks again (another card of the page): nothing is drawn,
    // each label shows the picture already made.
    for (size_t i = 0; i < std::size(looks); ++i) {
        MyLabelTTF* again = Make(looks[i]);
        EXPECT_EQ(again->GetSprite()->getTexture(), shown[i]) << looks[i].what;
        ExpectFreshPicture(again, looks[i].what);
    }
    EXPECT_EQ(StrokeCache::shared().Drawn(), drawn);
    Step();
}

TEST_F(StrokeCacheTest, NothingIsRedrawnWhenNothingChanged) {
    MyLabelTTF* label = MyLabelTTF::create("启用", FN_HAIBAO, 24);
    main->addChild(label);
    label->SetStoke(kBlack, 2, 80);
    engine::Sprite* outline = label->GetSprite();
    ASSERT_NE(outline, nullptr);
    const size_t drawn = StrokeCache::shared().Drawn();
    // A caption set again as a button does it: the same text, the same size.
    label->SetString("启用");
    label->SetFontSize(24);
    label->SetDimensions(engine::Size());
    label->SetStoke(kBlack, 2, 80);
    EXPECT_EQ(label->GetSprite(), outline);
    EXPECT_EQ(StrokeCache::shared().Drawn(), drawn);
    EXPECT_FALSE(label->GetLabel()->isVisible()) << "the outline shows the text";

    // A new colour shows from the next rebuild on, as before.
    label->SetColor(engine::Color3B(255, 0, 0));
    EXPECT_EQ(label->GetSprite(), outline);
    label->SetString("启用");
    EXPECT_NE(label->GetSprite()->getTexture(), outline->getTexture());
    ExpectFreshPicture(label, "recoloured");
    label->SetString("停用");
    ExpectFreshPicture(label, "a new text");
    label->SetStoke(kBlack, 3, 80);
    ExpectFreshPicture(label, "a wider ring");
    EXPECT_EQ(label->GetSprite()->getContentSize(), engine::Size(label->getContentSize().width + 6,
                                                                 label->getContentSize().height + 6));
    // Removed and back: the plain text, then the outline anew.
    label->SetStoke(kBlack, 0, 80);
    EXPECT_EQ(label->GetSprite(), nullptr);
    EXPECT_TRUE(label->GetLabel()->isVisible());
    label->SetStoke(kBlack, 3, 80);
    ExpectFreshPicture(label, "back again");
    Step();
}

TEST_F(StrokeCacheTest, TheCacheStaysBoundedAndOutlinesOnScreenOutliveIt) {
    StrokeCache& cache = StrokeCache::shared();
    cache.SetLimits(3, StrokeCache::kDefaultBytes);
    std::vector<MyLabelTTF*> labels;
    for (const char* text : {"一", "二", "三", "四", "五"}) {
        MyLabelTTF* label = MyLabelTTF::create(text, FN_HEITI, 20);
        main->addChild(label);
        label->SetStoke(kBlack, 1, 255);
        labels.push_back(label);
    }
    EXPECT_EQ(cache.Size(), 3u);
    // The oldest left the cache but still shows its own picture.
    engine::Texture2D* first = labels[0]->GetSprite()->getTexture();
    EXPECT_GE(first->getReferenceCount(), 1u);
    ExpectFreshPicture(labels[0], "evicted but shown");
    // Asked for again, it is drawn again (and evicts the next oldest).
    const size_t drawn = cache.Drawn();
    MyLabelTTF* again = MyLabelTTF::create("一", FN_HEITI, 20);
    main->addChild(again);
    again->SetStoke(kBlack, 1, 255);
    EXPECT_EQ(cache.Drawn(), drawn + 1);
    EXPECT_NE(again->GetSprite()->getTexture(), first);
    ExpectFreshPicture(again, "drawn again");
    EXPECT_EQ(cache.Size(), 3u);

    // The bytes bound: room for one picture keeps one.
    engine::Texture2D* t = again->GetSprite()->getTexture();
    cache.SetLimits(StrokeCache::kDefaultEntries, static_cast<size_t>(t->getPixelsWide()) * t->getPixelsHigh() * 4);
    EXPECT_EQ(cache.Size(), 1u);
    // Labels leaving the screen free their pictures with the cache's gone.
    for (MyLabelTTF* label : labels) label->removeFromParent();
    again->removeFromParent();
    cache.Clear();
    EXPECT_EQ(cache.Bytes(), 0u);
    Step();
}

TEST_F(StrokeCacheTest, AnotherFontIsAnotherPicture) {
    MyLabelTTF* label = MyLabelTTF::create("AB", FN_HEITI, 20);
    main->addChild(label);
    label->SetStoke(kBlack, 2, 255);
    engine::Texture2D* glyphs = label->GetSprite()->getTexture();
    engine::GlyphFont::shared().setBoxes(true);
    MyLabelTTF* boxes = MyLabelTTF::create("AB", FN_HEITI, 20);
    main->addChild(boxes);
    boxes->SetStoke(kBlack, 2, 255);
    EXPECT_NE(boxes->GetSprite()->getTexture(), glyphs);
    ExpectFreshPicture(boxes, "boxes");
    Step();
}

}  // namespace
