/*
 * Loads pictures, sheet lists and animation lists from a temporary directory and follows them into
 * textures, frames, animations and sprites. SetUp writes a 16 x 8 picture and the list that cuts
 * it up; tests add further files beside them. The shared caches link the steps: a sheet must be
 * loaded before its frames are found by name, and the frames before an animation that names them.
 * A load on the worker needs a wait for the worker and then a frame step, which delivers the
 * callback. Bad or absent input is tested too and ends in null, false, zero or a placeholder
 * sprite.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "EngineFixture.h"

using namespace engine;

namespace {

// A w x h picture: left half red, right half blue, opaque.
std::string writePng(const std::string& path, int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            // For the 16-wide sheet, x 0 to 7 are red and 8 to 15 blue.
            p[0] = x < w / 2 ? 255 : 0;
            p[1] = 0;
            p[2] = x < w / 2 ? 0 : 255;
            p[3] = 255;
        }
    Image* img = Image::create();
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be used
    // in a function that returns a string.
    EXPECT_TRUE(img->initWithRawData(px.data(), w, h));
    EXPECT_TRUE(img->saveToFile(path));
    return path;
}

// The stream closes when it goes out of scope, so the text is on disk by the time the caller reads
// the file.
void writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
}

// Three entries for three cases: a plain frame, a rotated and trimmed one whose source size is
// larger than its cut, and one without the frame key, which the loader has to skip. The picture is
// named without a directory, so it must be looked up beside the list.
const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
<key>frames</key><dict>
  <key>red.png</key><dict>
    <key>frame</key><string>{{0,0},{8,8}}</string>
    <key>offset</key><string>{0,0}</string>
    <key>rotated</key><false/>
    <key>sourceSize</key><string>{8,8}</string>
  </dict>
  <key>trimmed.png</key><dict>
    <key>frame</key><string>{{8,0},{4,6}}</string>
    <key>offset</key><string>{1,-1}</string>
    <key>rotated</key><true/>
    <key>sourceSize</key><string>{10,12}</string>
  </dict>
  <key>broken.png</key><dict><key>nothing</key><string>here</string></dict>
</dict>
<key>metadata</key><dict><key>textureFileName</key><string>sheet.png</string></dict>
</dict></plist>
)";

// One animation mixes two known frames with an unknown one and should keep the two; the other
// names only an unknown frame and should not be added at all.
const char* kAnimations = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>animations</key><dict>
  <key>walk</key><dict>
    <key>frames</key><array><string>red.png</string><string>trimmed.png</string><string>nope.png</string></array>
    <key>delay</key><real>0.1</real>
  </dict>
  <key>empty</key><dict><key>frames</key><array><string>nope.png</string></array></dict>
</dict></dict></plist>
)";

}  // namespace

// Each test finds the sheet picture and its list on disk, but SetUp does not load them, so a test
// chooses when and how the caches read them.
class SpriteTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir = tempDir();
        writePng(dir + "/sheet.png", 16, 8);
        writeText(dir + "/sheet.plist", kSheet);
    }
    std::string dir;
};

TEST_F(SpriteTest, SheetPlistFramesWithOffsetsRotationAndSourceSizes) {
    LogCapture capture;
    // Two of the three entries count; the broken one is left out and named in the log.
    EXPECT_EQ(SpriteFrameCache::shared().addSpriteFramesWithFile(dir + "/sheet.plist"), 2u);
    EXPECT_TRUE(capture.contains("broken.png"));
    SpriteFrame* red = SpriteFrameCache::shared().spriteFrameByName("red.png");
    SpriteFrame* trimmed = SpriteFrameCache::shared().spriteFrameByName("trimmed.png");
    ASSERT_NE(red, nullptr);
    ASSERT_NE(trimmed, nullptr);
    // The sheet's picture sits in the texture cache under its full path, directory included, so
    // frames and direct lookups share one texture.
    EXPECT_EQ(red->getTexture(), TextureCache::shared().textureForKey(dir + "/sheet.png"));
    EXPECT_TRUE(trimmed->isRotated());
    EXPECT_EQ(trimmed->getOffset(), Vec2(1, -1));
    EXPECT_EQ(trimmed->getOriginalSize(), Size(10, 12));
    Sprite* s = Sprite::createWithSpriteFrameName("trimmed.png");
    // The sprite takes the untrimmed source size of 10 x 12, not the 4 x 6 cut, so trimming does
    // not change the layout.
    EXPECT_EQ(s->getContentSize(), Size(10, 12));
    EXPECT_FALSE(s->isPlaceholder());
    EXPECT_EQ(SpriteFrameCache::shared().spriteFrameByName("missing.png"), nullptr);

    SpriteFrameCache::shared().removeSpriteFramesFromFile(dir + "/sheet.plist");
    EXPECT_EQ(SpriteFrameCache::shared().spriteFrameByName("red.png"), nullptr);
    // With an explicit texture.
    Texture2D* t = TextureCache::shared().addImage(dir + "/sheet.png");
    // The caller's texture is passed in here, and the same two frames result.
    EXPECT_EQ(SpriteFrameCache::shared().addSpriteFramesWithFile(dir + "/sheet.plist", t), 2u);
}

TEST_F(SpriteTest, MissingFilesAndMissingFramesGiveNamedPlaceholders) {
    LogCapture capture;
    // The name says picture but the content is text, so this file can be opened and fails only at
    // decoding.
    writeText(dir + "/fake.png", "not a picture");
    // A picture file missing or not decodable shows as its named placeholder.
    for (const std::string& file : {dir + "/nothing.png", dir + "/fake.png"}) {
        Sprite* s = Sprite::create(file);
        ASSERT_NE(s, nullptr) << file;
        EXPECT_TRUE(s->isPlaceholder());
        EXPECT_EQ(s->getContentSize(), SpriteFrameCache::missingFrameSize());
        // When a rectangle is given, the placeholder takes its size, 30 x 12, instead of the
        // default one.
        Sprite* cut = Sprite::create(file, Rect(0, 0, 30, 12));
        ASSERT_NE(cut, nullptr);
        EXPECT_EQ(cut->getContentSize(), Size(30, 12));
        EXPECT_TRUE(capture.contains(file)) << Joined(capture);
    }
    // Unlike a bad file, an empty file name gives no sprite at all.
    EXPECT_EQ(Sprite::create(std::string()), nullptr);
    EXPECT_EQ(TextureCache::shared().addImage(dir + "/nothing.png"), nullptr);
    // Each unreadable picture is named once, however often it is asked for.
    size_t named = 0;
    // The file was asked for three times, by two sprites and one direct load. Only lines that also
    // mention TextureCache are counted, since other code may log the same path.
    for (const std::string& line : capture.lines())
        if (line.find("TextureCache") != std::string::npos && line.find("nothing.png") != std::string::npos) ++named;
    EXPECT_EQ(named, 1u) << Joined(capture);
    // A list that cannot be read counts as zero frames.
    EXPECT_EQ(SpriteFrameCache::shared().addSpriteFramesWithFile(dir + "/none.plist"), 0u);
    Sprite* p = Sprite::createWithSpriteFrameName("no_such.png");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isPlaceholder());
    EXPECT_EQ(p->getContentSize(), SpriteFrameCache::missingFrameSize());
    EXPECT_TRUE(capture.contains("no_such.png"));
}

TEST_F(SpriteTest, ImagesDecodeFromMemoryWithSniffing) {
    Image* png = Image::create();
    ASSERT_TRUE(png->initWithImageFile(dir + "/sheet.png"));
    std::vector<uint8_t> bytes = png->encodePng();
    Image* again = Image::create();
    // Only bytes are passed, no file name, so the format has to be found from the content.
    ASSERT_TRUE(again->initWithImageData(bytes.data(), bytes.size()));
    EXPECT_EQ(again->getFormat(), Image::Format::Png);
    EXPECT_EQ(again->getWidth(), 16);
    EXPECT_EQ(again->getData()[0], 255);
    static const unsigned char junk[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    LogCapture capture;
    EXPECT_FALSE(Image::create()->initWithImageData(junk, sizeof junk));
    // Twenty bytes hold the PNG signature but end inside the header chunk, so the format is
    // recognisable and decoding must still fail.
    EXPECT_FALSE(Image::create()->initWithImageData(bytes.data(), 20));  // truncated PNG
    EXPECT_EQ(Image::detectFormat("\xff\xd8\xff\xe0", 4), Image::Format::Jpeg);
}

TEST_F(SpriteTest, DefaultPixelFormatIsRecordedPerTexture) {
    TextureCache& cache = TextureCache::shared();
    EXPECT_EQ(cache.getDefaultPixelFormat(), PixelFormat::RGBA8888);
    cache.setDefaultPixelFormat(PixelFormat::RGB5A1);
    Texture2D* t = cache.addImage(dir + "/sheet.png");
    // The default is put back before the assertion below, which may leave the test early, because
    // the cache is shared. The texture still has to report the format that was set when it was
    // made.
    cache.setDefaultPixelFormat(PixelFormat::RGBA8888);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPixelFormat(), PixelFormat::RGB5A1);
    t->setAliasTexParameters();
    EXPECT_EQ(t->getFilter(), TextureFilter::Nearest);
    cache.removeTextureForKey(dir + "/sheet.png");
    EXPECT_EQ(cache.textureForKey(dir + "/sheet.png"), nullptr);
}

TEST_F(SpriteTest, AsyncTextureCallbackArrivesInALaterFrameAndMayChain) {
    writePng(dir + "/second.png", 4, 4);
    std::vector<std::string> order;
    Texture2D* first = nullptr;
    // The callbacks hold references to locals of this test, so both must have run before it
    // returns; the waits and steps below see to that.
    TextureCache::shared().addImageAsync(dir + "/sheet.png", [&](Texture2D* t) {
        first = t;
        order.push_back("first");
        TextureCache::shared().addImageAsync(dir + "/second.png", [&](Texture2D* t2) {
            order.push_back(t2 ? "second" : "second-null");
        });
    });
    EXPECT_TRUE(order.empty());  // never inside the call
    // Waiting completes the worker's part only; the callback is still held back until a frame
    // step.
    TextureCache::shared().waitForAsyncLoads();
    EXPECT_TRUE(order.empty());  // only in a frame step
    step();
    // The second load was requested inside the first callback, during this step, so it needs a
    // wait and a step of its own.
    ASSERT_EQ(order, (std::vector<std::string>{"first"}));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TextureCache::shared().textureForKey(dir + "/sheet.png"), first);
    TextureCache::shared().waitForAsyncLoads();
    step();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));

    LogCapture capture;
    bool gotNull = false;
    // A failed load still calls back, with null, so a caller waiting for it is not left hanging.
    TextureCache::shared().addImageAsync(dir + "/missing.png", [&](Texture2D* t) { gotNull = (t == nullptr); });
    TextureCache::shared().waitForAsyncLoads();
    step();
    EXPECT_TRUE(gotNull);
}

TEST_F(SpriteTest, AsyncLoadWithMemberCallback) {
    struct Loader : Ref {
        bool init() { return true; }
        Ref* got = nullptr;
        // The member callback receives the texture as a plain Ref, so the test checks only that
        // something arrived.
        void loaded(Ref* texture) { got = texture; }
    };
    auto* loader = createObject<Loader>();
    // Keeps the target alive across the frame step and until its result has been read; the release
    // at the end pairs with it.
    loader->retain();
    TextureCache::shared().addImageAsync(dir + "/sheet.png", loader, handler(&Loader::loaded));
    TextureCache::shared().waitForAsyncLoads();
    step();
    EXPECT_NE(loader->got, nullptr);
    loader->release();
}

TEST_F(SpriteTest, FrameAnimationChangesFramePerDelayUnit) {
    // Frames first: the animation list refers to them by name, and names not in the frame cache
    // are dropped.
    SpriteFrameCache::shared().addSpriteFramesWithFile(dir + "/sheet.plist");
    writeText(dir + "/ani.plist", kAnimations);
    LogCapture capture;
    EXPECT_EQ(AnimationCache::shared().addAnimationsWithFile(dir + "/ani.plist"), 1u);
    EXPECT_TRUE(capture.contains("nope.png"));
    Animation* walk = AnimationCache::shared().animationByName("walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(AnimationCache::shared().animationByName("empty"), nullptr);
    ASSERT_EQ(walk->getFrameCount(), 2u);
    // Two frames of 0.1 each; the dropped third name adds no time.
    EXPECT_NEAR(walk->getDuration(), 0.2f, 1e-6f);
    SpriteFrame* red = walk->getSpriteFrameAt(0);
    SpriteFrame* trimmed = walk->getSpriteFrameAt(1);
    // An index past the end gives null.
    EXPECT_EQ(walk->getSpriteFrameAt(5), nullptr);

    Sprite* s = Sprite::createWithSpriteFrameName("red.png");
    scene->addChild(s);
    s->runAction(RepeatForever::create(Animate::create(walk)));
    std::vector<SpriteFrame*> seen;
    // Steps of half a delay show both the change and the holding of a frame. The expected index is
    // the elapsed time over 0.1, rounded down, modulo 2: 0.15 gives 1 (trimmed), and 0.25 gives 2,
    // which wraps to 0 (red).
    for (int i = 0; i < 6; ++i) {
        step(0.05f);
        seen.push_back(s->getDisplayFrame());
    }
    // 0.05 0.1 0.15 0.2(->wrap) 0.25 0.3
    EXPECT_EQ(seen, (std::vector<SpriteFrame*>{red, trimmed, trimmed, red, red, trimmed}));

    AnimationCache::shared().removeAnimationByName("walk");
    EXPECT_EQ(AnimationCache::shared().animationByName("walk"), nullptr);
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}

TEST_F(SpriteTest, OneShotAnimationEndsOnLastFrameThenCallsBack) {
    SpriteFrameCache::shared().addSpriteFramesWithFile(dir + "/sheet.plist");
    SpriteFrame* red = SpriteFrameCache::shared().spriteFrameByName("red.png");
    SpriteFrame* trimmed = SpriteFrameCache::shared().spriteFrameByName("trimmed.png");
    Animation* a = Animation::createWithSpriteFrames({red, trimmed}, 0.1f);
    Sprite* s = Sprite::createWithSpriteFrame(red);
    scene->addChild(s);
    int calls = 0;
    // The callback gets the node that runs the sequence and removes it from the scene while that
    // sequence is still being stepped, which the engine has to survive.
    s->runAction(Sequence::create(Animate::create(a), CallFuncN::create([&](Node* n) {
                                      ++calls;
                                      n->removeFromParent();
                                  })));
    // Half of the 0.2 total: the last frame is showing but has not had its own delay yet, so the
    // callback must wait.
    step(0.1f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(s->getDisplayFrame(), trimmed);
    // The animation ends and the callback runs in the same step. The sprite is not touched after
    // this, since its parent has let go of it.
    step(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// A picture with every kind of alpha reaches the texture premultiplied the
// same way on each road: loaded at once, loaded on the worker (the
// decoder's buffer handed through to the texture), reloaded from its file,
// and made from an Image the caller keeps.
TEST_F(SpriteTest, EveryLoadingRoadGivesTheSamePremultipliedPixels) {
    const int w = 9, h = 7;
    std::vector<uint8_t> straight(static_cast<size_t>(w) * h * 4);
    std::vector<uint8_t> expected(straight.size());
    for (int i = 0; i < w * h; ++i) {
        // The first two pixels pin the extremes, alpha 0 and 255. The others get differing values,
        // such as 2 * 53 = 106 for pixel 2.
        const uint8_t a = static_cast<uint8_t>(i == 0 ? 0 : i == 1 ? 255 : (i * 53) % 256);
        for (int c = 0; c < 3; ++c) {
            const uint8_t v = static_cast<uint8_t>((i * 31 + c * 97) % 256);
            straight[static_cast<size_t>(i) * 4 + c] = v;
            // Adding 127 before the division rounds to the nearest value: 159 at alpha 106 gives
            // (16854 + 127) / 255 = 66.
            expected[static_cast<size_t>(i) * 4 + c] = a == 255 ? v : static_cast<uint8_t>((v * a + 127) / 255);
        }
        straight[static_cast<size_t>(i) * 4 + 3] = a;
        expected[static_cast<size_t>(i) * 4 + 3] = a;
    }
    Image* source = Image::create();
    source->retain();  // past the frames below
    ASSERT_TRUE(source->initWithRawData(straight.data(), w, h));
    // PNG stores straight colours, so the multiplication by alpha is left to each loading road.
    ASSERT_TRUE(source->saveToFile(dir + "/alpha.png"));
    // A null texture or one without pixels gives an empty vector, so the comparison fails cleanly
    // instead of reading through null.
    auto bytesOf = [](Texture2D* t) {
        return t != nullptr && t->getData() != nullptr ? std::vector<uint8_t>(t->getData(), t->getData() + t->dataSize())
                                                      : std::vector<uint8_t>();
    };

    Texture2D* now = TextureCache::shared().addImage(dir + "/alpha.png");
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->getPixelsWide(), w);
    EXPECT_EQ(now->getPixelsHigh(), h);
    EXPECT_EQ(bytesOf(now), expected) << "loaded at once";

    // Otherwise the cache would still hold the texture just checked, and the worker's road would
    // not be tested.
    TextureCache::shared().removeTextureForKey(dir + "/alpha.png");
    Texture2D* later = nullptr;
    TextureCache::shared().addImageAsync(dir + "/alpha.png", [&](Texture2D* t) {
        later = t;
        // Retained inside the callback because the test uses the texture well after the frame that
        // delivered it.
        if (t != nullptr) t->retain();
    });
    TextureCache::shared().waitForAsyncLoads();
    step();
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(bytesOf(later), expected) << "loaded on the worker";

    // Set before the reload, because the check afterwards looks for this filter.
    later->setAliasTexParameters();
    TextureCache::shared().reloadAllTextures();
    EXPECT_EQ(bytesOf(later), expected) << "reloaded";
    EXPECT_EQ(later->getFilter(), TextureFilter::Nearest) << "the reload keeps the filter";
    // Pairs with the retain in the callback.
    later->release();

    Texture2D* made = TextureCache::shared().addUIImage(source, "");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(bytesOf(made), expected) << "made from an image";
    EXPECT_EQ(source->getData(), straight) << "the image keeps its own straight pixels";
    source->release();
}
