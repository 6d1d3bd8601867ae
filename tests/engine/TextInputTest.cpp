/*
 * Types through the shared input dispatcher into text fields and checks their text, colours, size
 * and attachment. Typed text goes to the one attached field, which asks its delegate before
 * inserting anything. Asker records those questions and can refuse them, while Watcher records
 * keyboard notifications, which arrive without any attachment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"

using namespace engine;

namespace {

struct Asker : TextFieldDelegate {
    std::vector<std::string> asked;
    bool refuseNewline = false;
    bool refuseAll = false;
    bool refuseDetach = false;
    // Returning true refuses the text, and false lets it in. A newline is refused only when it
    // comes as a piece of its own.
    bool onTextFieldInsertText(TextFieldTTF*, const char* text, size_t length) override {
        asked.emplace_back(text, length);
        if (refuseAll) return true;
        return refuseNewline && std::string(text, length) == "\n";
    }
    bool onTextFieldDetachWithIME(TextFieldTTF*) override { return refuseDetach; }
};

// The tests never register a Watcher: constructing one as an IMEDelegate has to be enough to be
// notified.
struct Watcher : IMEDelegate {
    std::vector<std::string> seen;
    Rect end;
    void keyboardWillShow(IMEKeyboardNotificationInfo& i) override {
        seen.push_back("willShow");
        end = i.end;
    }
    void keyboardDidShow(IMEKeyboardNotificationInfo&) override { seen.push_back("didShow"); }
    void keyboardWillHide(IMEKeyboardNotificationInfo&) override { seen.push_back("willHide"); }
    void keyboardDidHide(IMEKeyboardNotificationInfo&) override { seen.push_back("didHide"); }
};

}  // namespace

class TextInputTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        field = TextFieldTTF::create("点击开始输入", "Thonburi", 36);
        scene->addChild(field);
        field->setDelegate(&asker);
    }
    TextFieldTTF* field = nullptr;
    Asker asker;
    IMEDispatcher& ime = IMEDispatcher::shared();
};

TEST_F(TextInputTest, PlaceholderColoursAndCharCount) {
    field->setColorSpaceHolder(Color3B(1, 2, 3));
    field->setTextColor(Color3B(9, 9, 9));
    EXPECT_EQ(field->getString(), "");
    EXPECT_EQ(field->getColor(), Color3B(1, 2, 3));
    // While the field is empty, its size is that of the placeholder, although getString stays
    // empty.
    EXPECT_EQ(field->getContentSize(), Label::measureText("点击开始输入", 36));
    field->setString("ab中");
    // Characters are counted, not bytes: the text is five bytes long in UTF-8.
    EXPECT_EQ(field->getCharCount(), 3u);
    EXPECT_EQ(field->getColor(), Color3B(9, 9, 9));
    // Two half-width letters of 18 and one full-width character of 36 make 72.
    EXPECT_EQ(field->getContentSize(), Size(72, 36));
}

TEST_F(TextInputTest, TypingAsksTheDelegateFirstAndDeleteRemovesOneCharacter) {
    ASSERT_TRUE(field->attachWithIME());
    EXPECT_TRUE(ime.isKeyboardRequested());
    ime.typeText("中a");
    EXPECT_EQ(field->getString(), "中a");
    asker.refuseAll = true;
    ime.typeText("zz");
    EXPECT_EQ(field->getString(), "中a");
    asker.refuseAll = false;
    // Each call removes a whole character, so two calls clear the text even though its first
    // character takes three bytes.
    ime.deleteBackward();
    ime.deleteBackward();
    EXPECT_EQ(field->getString(), "");
    ime.deleteBackward();  // nothing left: harmless
    EXPECT_EQ(field->getCharCount(), 0u);
}

TEST_F(TextInputTest, NewlineRule) {
    struct Row {
        const char* typed;
        bool refuseNewline;
        const char* text;
        bool attachedAfter;
        std::vector<std::string> asked;
    };
    // Typed text is split at the newline and each piece is asked about separately. An accepted
    // newline detaches the field and a refused one leaves it attached, but in both cases "cd" is
    // neither asked about nor inserted.
    const Row rows[] = {
        {"ab\ncd", false, "ab", false, {"ab", "\n"}},
        {"ab\ncd", true, "ab", true, {"ab", "\n"}},
        {"\n", false, "", false, {"\n"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.typed);
        field->setString("");
        asker.asked.clear();
        asker.refuseNewline = r.refuseNewline;
        ASSERT_TRUE(field->attachWithIME());
        ime.typeText(r.typed);
        EXPECT_EQ(field->getString(), r.text);
        EXPECT_EQ(field->isAttached(), r.attachedAfter);
        EXPECT_EQ(asker.asked, r.asked);
        // The refused row leaves the field attached, so it is detached here before the next row.
        field->detachWithIME();
    }
}

TEST_F(TextInputTest, AttachAndDetachCanBeRefused) {
    TextFieldTTF* other = TextFieldTTF::create("", "Default", 20);
    scene->addChild(other);
    ASSERT_TRUE(field->attachWithIME());
    asker.refuseDetach = true;
    EXPECT_FALSE(other->attachWithIME());  // the attached one refuses to let go
    EXPECT_TRUE(field->isAttached());
    asker.refuseDetach = false;
    EXPECT_TRUE(other->attachWithIME());
    EXPECT_FALSE(field->isAttached());
    ime.typeText("x");
    EXPECT_EQ(other->getString(), "x");
    EXPECT_EQ(field->getString(), "");
}

TEST_F(TextInputTest, KeyboardNotificationsReachEveryDelegate) {
    Watcher a, b;
    ime.showKeyboard(Rect(0, 0, 960, 300), 0.25f);
    ime.hideKeyboard();
    // Both calls send their will and did notices at once, with no frame step between, despite the
    // duration of 0.25.
    const std::vector<std::string> expected = {"willShow", "didShow", "willHide", "didHide"};
    EXPECT_EQ(a.seen, expected);
    EXPECT_EQ(b.seen, expected);
    EXPECT_EQ(a.end, Rect(0, 0, 960, 300));
    EXPECT_FALSE(ime.isKeyboardShown());
}

TEST_F(TextInputTest, DestroyedFieldLeavesTheDispatcher) {
    TextFieldTTF* temp = TextFieldTTF::create("", "Default", 20);
    scene->addChild(temp);
    ASSERT_TRUE(temp->attachWithIME());
    temp->removeFromParent();
    // The removal ends the scene's hold, and the frame step lets the field be destroyed before the
    // dispatcher is asked.
    step();
    EXPECT_EQ(ime.attachedDelegate(), nullptr);
    // With nothing attached, the typed text must go nowhere, and above all not to the destroyed
    // field.
    ime.typeText("safe");
}
