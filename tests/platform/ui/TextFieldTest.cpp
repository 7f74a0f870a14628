/*
 * Checks a text field's keyboard focus, editing and submitting by playing clicks, typed text and
 * keys against two fields, A and B. The fixture builds a fresh scene for each test, and Play runs
 * a script's frames before the text is looked at. At most one field has the keyboard, and typed
 * text goes to that one or is lost.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/RenderModule.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UiModule.h"
#include "tests/platform/ui/UiEngineOptions.h"
#include "tests/platform/ui/UiTestTypes.h"
#include "tests/support/EngineHarness.h"

namespace ms::test {
namespace {

/// Two 400 x 40 fields, one above the other in the middle of the screen, each submitting to "Counter".
class TextFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The label's anchors span 0 to 1 with no extra size, so it fills the field. Centres at 50
        // and -50 with a height of 40 keep the fields 60 units apart.
        auto field = [](const std::string& name, int y) {
            return R"({"name": ")" + name + R"(", "components": [
                {"type": "RectTransform", "anchoredPosition": [0, )" +
                   std::to_string(y) + R"(], "sizeDelta": [400, 40]},
                {"type": "UiImage"},
                {"type": "TextField", "label": "Canvas/)" +
                   name + R"(/Label#Text", "placeholder": "type here",
                 "maxLength": 12, "onSubmit": [{"target": "Counter#ActionCounter", "action": "Hit"}]}],
              "children": [{"name": "Label", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"type": "Text", "fontSize": 16}]}]})";
        };
        t.BuildAll(R"([{"name": "Counter", "components": [{"type": "ActionCounter"}]},
                       {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
                   field("A", 50) + "," + field("B", -50) + "]}]");
        t.Step();
        a = t.Find("Canvas/A").GetComponent<TextField>();
        b = t.Find("Canvas/B").GetComponent<TextField>();
    }
    // The default of 3 frames covers script frames 0 to 2; a line for a later frame is not reached
    // before Play returns unless `frames` is larger.
    void Play(const std::string& script, int frames = 3) {
        t.PlayScript(script);
        t.Step(frames);
    }
    std::string Shown(const char* field) {
        return t.Find(std::string("Canvas/") + field + "/Label").GetComponent<Text>()->text;
    }

    EngineHarness t{UiEngineOptions(RegisterUiTestTypes)};
    // Both point into the scene held by `t` and are set in SetUp.
    TextField* a = nullptr;
    TextField* b = nullptr;
};

TEST_F(TextFieldTest, AClickGivesTheKeyboardAndTypingGoesToTheEnd) {
    EXPECT_EQ(Shown("A"), "type here");
    Play("0 type lost\n");  // nothing has the keyboard yet
    EXPECT_EQ(a->text, "");
    Play("0 click Canvas/A\n1 type http://x\n2 type /y z\n");
    EXPECT_TRUE(a->IsFocused());
    EXPECT_EQ(TextField::Focused().Get(), a);
    EXPECT_EQ(a->text, "http://x/y z");
    EXPECT_EQ(b->text, "");
    // Compares the first 12 characters only, so whatever the label of a focused field shows after
    // its text does not matter.
    EXPECT_EQ(Shown("A").substr(0, 12), "http://x/y z");
}

TEST_F(TextFieldTest, BackspaceTakesAWholeCharacterAndLengthIsCapped) {
    // The last character takes two bytes, and one Backspace removes both.
    Play("0 click Canvas/A\n1 type ab\xC5\xA1\n2 key down Backspace\n3 key up Backspace\n");
    EXPECT_EQ(a->text, "ab");
    Play("0 type 0123456789abcdef\n");
    EXPECT_EQ(a->text, "ab0123456789") << "12 bytes at most";
    // 1 + 7 x 2 = 15 bytes. A cut at 12 would split the sixth two-byte character, so five stay: 1
    // + 5 x 2 = 11.
    a->SetText("x\xC5\xA1\xC5\xA1\xC5\xA1\xC5\xA1\xC5\xA1\xC5\xA1\xC5\xA1");
    EXPECT_EQ(a->text.size(), 11u) << "never cut inside a character";
}

TEST_F(TextFieldTest, AClickSelectsTheWholeTextForTheFirstEdit) {
    a->SetText("http://old");
    Play("0 click Canvas/A\n");
    EXPECT_TRUE(a->IsAllSelected());
    // The first typing replaces the selected 10 bytes with 10 new ones; of the second, only /p
    // still fits.
    Play("0 type http://new\n1 type /page\n");
    EXPECT_EQ(a->text, "http://new/p") << "replaced, then added to (12 bytes at most)";
    EXPECT_FALSE(a->IsAllSelected());
    // Escape gives the keyboard up, so that the next click selects the whole text again.
    Play("0 key down Escape\n1 key up Escape\n2 click Canvas/A\n3 key down Backspace\n4 key up Backspace\n", 6);
    EXPECT_EQ(a->text, "") << "Backspace on a fresh click clears";
}

TEST_F(TextFieldTest, EnterSubmitsAndGivesTheKeyboardUp) {
    auto& counter = *t.Find("Counter").GetComponent<ActionCounter>();
    Play("0 click Canvas/A\n1 type go\n2 key down Enter\n3 key up Enter\n");
    EXPECT_EQ(counter.hits, 1);
    EXPECT_FALSE(a->IsFocused());
    EXPECT_EQ(a->text, "go");
    EXPECT_EQ(Shown("A"), "go");
    Play("0 type more\n");
    EXPECT_EQ(a->text, "go");
}

TEST_F(TextFieldTest, EscapeAClickElsewhereOrAnotherFieldTakeTheKeyboardAway) {
    Play("0 click Canvas/A\n");
    EXPECT_TRUE(TextField::IsTyping(t.engine()));
    Play("0 key down Escape\n1 key up Escape\n");
    EXPECT_FALSE(a->IsFocused());
    EXPECT_FALSE(TextField::IsTyping(t.engine())) << "the frames after the Escape are the scene's again";
    // The three frames run the mouse down at frame 2 but not the up at frame 3, so the press alone
    // has to take the keyboard away.
    Play("0 click Canvas/A\n1 mouse move 20 20\n2 mouse down 0\n3 mouse up 0\n");
    EXPECT_FALSE(a->IsFocused());
    Play("0 click Canvas/A\n1 click Canvas/B\n2 type b\n");
    EXPECT_FALSE(a->IsFocused());
    EXPECT_TRUE(b->IsFocused());
    EXPECT_EQ(a->text, "");
    EXPECT_EQ(b->text, "b");
}

TEST_F(TextFieldTest, PastedLineBreaksAndControlsDoNotEnter) {
    Play("0 click Canvas/A\n");
    // Goes around the script: the characters are put straight into the input and read by a direct
    // Update. The tab becomes a space; bytes 0x01 and 0x7f are dropped.
    t.input().AddTypedText("a\tb\x01\x7f");
    a->Update();
    EXPECT_EQ(a->text, "a b");
}

}  // namespace
}  // namespace ms::test
