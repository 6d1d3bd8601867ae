// The keyboard's text from the host (com.pelmor.host.Renderer.nativeInsertText):
// it reaches the field attached to the input method and only that one,
// nothing happens while none is attached, and text that is not UTF-8
// arrives as replacement characters instead of breaking the field.
#include <gtest/gtest.h>

#include <jni.h>

#include <string>

#include "JvmHarness.h"
#include "platform/HostRenderer.h"
#include "platform/JniHelper.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "text/IMEDispatcher.h"
#include "text/TextFieldTTF.h"
#include "text/Utf8.h"

#include "UnderTsan.h"

extern "C" jboolean Java_com_pelmor_host_Renderer_nativeInsertText(JNIEnv* env, jclass, jstring text);

using engine::IMEDispatcher;
using engine::TextFieldTTF;

namespace {

const std::string kReplacement = "\xEF\xBF\xBD";

class HostTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::shared().reset();
        IMEDispatcher::shared().reset();
        scene = engine::Scene::create();
        engine::Director::shared().runWithScene(scene);
        field = TextFieldTTF::create("请输入", "Arial", 20);
        other = TextFieldTTF::create("请输入", "Arial", 20);
        scene->addChild(field);
        scene->addChild(other);
    }
    void TearDown() override {
        IMEDispatcher::shared().reset();
        engine::Director::shared().reset();
    }

    // The native as the Java host calls it, with a string made of UTF-16 units.
    static bool typeFromJava(const std::u16string& units) {
        JNIEnv* env = engine::JniHelper::getEnv();
        if (env == nullptr) {
            ADD_FAILURE() << "no JVM";
            return false;
        }
        jstring s = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
        const bool took = Java_com_pelmor_host_Renderer_nativeInsertText(env, nullptr, s) == JNI_TRUE;
        env->DeleteLocalRef(s);
        return took;
    }

    engine::Scene* scene = nullptr;
    TextFieldTTF* field = nullptr;
    TextFieldTTF* other = nullptr;
};

}  // namespace

TEST_F(HostTextTest, TypedTextReachesTheAttachedFieldOnly) {
    ASSERT_TRUE(field->attachWithIME());
    EXPECT_TRUE(engine::hostInsertText("大家好"));
    EXPECT_TRUE(engine::hostInsertText("abc"));
    EXPECT_EQ(field->getString(), "大家好abc") << "each piece the keyboard sends is appended";
    EXPECT_EQ(field->getCharCount(), 6u);
    EXPECT_EQ(field->getShownString(), "大家好abc");
    EXPECT_EQ(other->getString(), "");

    // The keyboard moves to the other field with a tap there.
    ASSERT_TRUE(other->attachWithIME());
    EXPECT_TRUE(engine::hostInsertText("7"));
    EXPECT_EQ(other->getString(), "7");
    EXPECT_EQ(field->getString(), "大家好abc");

    // The keyboard's return key ends the input: the field lets the keyboard go.
    EXPECT_TRUE(engine::hostInsertText("8\n"));
    EXPECT_EQ(other->getString(), "78");
    EXPECT_EQ(IMEDispatcher::shared().attachedDelegate(), nullptr);
}

TEST_F(HostTextTest, NothingHappensWithoutAnAttachedField) {
    EXPECT_FALSE(engine::hostInsertText("abc"));
    EXPECT_EQ(field->getString(), "");
    EXPECT_EQ(field->getShownString(), "请输入") << "the placeholder still shows";

    // A field that was attached and let the keyboard go takes nothing more.
    ASSERT_TRUE(field->attachWithIME());
    ASSERT_TRUE(engine::hostInsertText("x"));
    ASSERT_TRUE(field->detachWithIME());
    EXPECT_FALSE(engine::hostInsertText("y"));
    EXPECT_EQ(field->getString(), "x");
    EXPECT_EQ(other->getString(), "");
}

TEST_F(HostTextTest, BytesThatAreNotUtf8ArriveAsReplacementCharacters) {
    struct Case {
        const char* what;
        std::string typed;
        std::string arrives;
    };
    const Case cases[] = {
        {"a stray continuation byte", "a\x80" "b", "a" + kReplacement + "b"},
        {"bytes no character starts with", "\xFF\xFE", kReplacement + kReplacement},
        {"a character cut short at the end", "好\xE4\xBD", "好" + kReplacement + kReplacement},
        {"a lead byte before an ASCII byte", "\xE4" "a", kReplacement + "a"},
        {"an encoded surrogate", "\xED\xA0\x80", kReplacement},
        {"past U+10FFFF", "\xF7\xBF\xBF\xBF", kReplacement},
        {"an overlong slash, written again short", "\xC0\xAF", "/"},
        {"a NUL inside", std::string("a\0b", 3), "ab"},
        {"only bad bytes and NULs", std::string("\0", 1), ""},
    };
    for (const Case& c : cases) {
        field->setString("");
        ASSERT_TRUE(field->attachWithIME());
        EXPECT_TRUE(engine::hostInsertText(c.typed)) << c.what;
        EXPECT_EQ(field->getString(), c.arrives) << c.what;
        EXPECT_EQ(field->getCharCount(), engine::utf8Length(c.arrives)) << c.what;
    }
}

// Through the JNI entry point itself, with the strings a Java keyboard can
// hand over: astral characters as surrogate pairs, a lone surrogate, none.
class HostTextJniTest : public HostTextTest {
protected:
    void SetUp() override {
#ifdef UNDER_TSAN
        GTEST_SKIP() << "the JVM does not run under the thread sanitizer";
#endif
        ASSERT_NE(JvmHarness::vm(), nullptr) << "could not start the JVM";
        HostTextTest::SetUp();
    }
};

TEST_F(HostTextJniTest, TheNativeHandsTheKeyboardsStringToTheAttachedField) {
    EXPECT_FALSE(typeFromJava(u"无人")) << "no field attached";
    EXPECT_EQ(field->getString(), "");

    ASSERT_TRUE(field->attachWithIME());
    EXPECT_TRUE(typeFromJava(u"列车🚄"));
    EXPECT_EQ(field->getString(), "列车\xF0\x9F\x9A\x84") << "the pair as one four-byte character";
    EXPECT_TRUE(typeFromJava(std::u16string(u"a") + char16_t(0xD800) + u"b"));
    EXPECT_EQ(field->getString(), "列车\xF0\x9F\x9A\x84" "a" + kReplacement + "b") << "a lone surrogate";
    EXPECT_TRUE(typeFromJava(u""));
    EXPECT_EQ(field->getCharCount(), 6u);

    JNIEnv* env = engine::JniHelper::getEnv();
    ASSERT_NE(env, nullptr);
    EXPECT_EQ(Java_com_pelmor_host_Renderer_nativeInsertText(env, nullptr, nullptr), JNI_TRUE) << "a null string";
    EXPECT_EQ(field->getCharCount(), 6u);
}
