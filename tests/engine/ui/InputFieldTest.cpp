#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/draw/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/TextEditor.h"

using namespace engine;

namespace {

TEST(TextEditor, EditsWholeCharactersAtTheCaret) {
    TextEditor e;
    EXPECT_TRUE(e.insert("cafe"));
    // An accent typed after its letter joins it: one character, taken away by one backspace.
    EXPECT_TRUE(e.insert("\xCC\x81"));
    EXPECT_EQ(TextEditor::length(e.text()), 4);
    EXPECT_TRUE(e.backspace());
    EXPECT_EQ(e.text(), "caf");

    e.home();
    e.right();
    EXPECT_TRUE(e.insert("h\xC3\xA9"));  // "hé" after the c
    EXPECT_EQ(e.text(),
              "ch\xC3\xA9"
              "af");
    EXPECT_EQ(e.caretCharacter(), 3);
    EXPECT_TRUE(e.deleteForward());
    EXPECT_EQ(e.text(),
              "ch\xC3\xA9"
              "f");
    e.left();
    EXPECT_EQ(e.caret(), 2u) << "over the two bytes of é at once";
    e.setCaret(3);  // inside é: back to its start
    EXPECT_EQ(e.caret(), 2u);
    e.end();
    EXPECT_FALSE(e.deleteForward());
    e.home();
    EXPECT_FALSE(e.backspace());
}

TEST(TextEditor, TheLimitCountsCharactersAndCutsWhatComesIn) {
    TextEditor e;
    e.setCharacterLimit(5);
    e.insert("\xF0\x9F\xA7\xA9 abcdef");  // a puzzle-piece emoji is one character of four bytes
    EXPECT_EQ(e.text(), "\xF0\x9F\xA7\xA9 abc");
    EXPECT_FALSE(e.insert("x")) << "full";
    e.setCharacterLimit(2);
    EXPECT_EQ(e.text(), "\xF0\x9F\xA7\xA9 ");
    EXPECT_LE(e.caret(), e.text().size());
    e.setCharacterLimit(0);
    e.setText("a much longer text than five");
    EXPECT_EQ(e.text(), "a much longer text than five");
}

TEST(TextEditor, HostileTextComesOutCleanOnOneLine) {
    // Invalid UTF-8, a lone continuation byte, control characters and line breaks.
    EXPECT_EQ(TextEditor::clean("ab\xFF\x80"
                                "c\x01\x1B[2J"
                                "d\r\ne\tf"),
              "abc[2Jd  e f");
    EXPECT_EQ(TextEditor::clean("\xE2\x80\xA8"
                                "x"),
              " x")
        << "a Unicode line separator too";
    EXPECT_EQ(TextEditor::clean("\xC3"), "") << "a character cut short";
    EXPECT_EQ(TextEditor::masked("h\xC3\xA9\xCC\x81!", "*"), "***");
}

// The shop's search bar: a field with a background that takes presses, its text and a placeholder.
class SearchBar : public uitest::UiFixture {
  protected:
    SearchBar() {
        Text& t = box(bar, "Text", {0, 0}, {380, 60}, false).add<Text>();
        t.setRaycastTarget(false);
        TextStyle style;
        style.size = 40;
        style.align = HAlign::Left;
        style.valign = VAlign::Middle;
        style.wrap = false;
        t.setStyle(style);
        field.setTextComponent(&t);
        field.setPlaceholder(&box(bar, "Placeholder", {0, 0}, {380, 60}, false));
        field.onFocusGained.subscribe(listening, [this] { log.push_back("gained"); });
        field.onFocusLost.subscribe(listening, [this] { log.push_back("lost"); });
        field.onValueChanged.subscribe(listening,
                                       [this](const std::string& s) { log.push_back("value " + s); });
        field.onEndEdit.subscribe(listening, [this](const std::string& s) { log.push_back("end " + s); });
    }
    Text& text() { return *field.textComponent(); }

    Object& bar = box(canvas, "Input - Search", {0, 300}, {400, 70});
    InputField& field = bar.add<InputField>();
    Object& elsewhere = box(canvas, "Button - Shop", {0, -300}, {300, 120});
    std::vector<std::string> log;
    // Goes before the log does: the field still ends its edit as the world is torn down.
    Lifetime listening;
};

TEST_F(SearchBar, TypingPastingAndBackspaceEditTheText) {
    EXPECT_TRUE(field.placeholder()->activeSelf());
    tap(screenAt(bar));
    EXPECT_TRUE(field.isFocused());
    EXPECT_EQ(events->focused(), &bar);
    EXPECT_EQ(textInput, std::vector<bool>{true}) << "the keyboard comes up with the focus";

    TakenInput taken =
        frame({TextTyped{"Sea"}, TextTyped{"ls"}, KeyPress{Key::Backspace}, KeyPress{Key::Back}});
    EXPECT_TRUE(taken.tookEvent(0) && taken.tookEvent(1) && taken.tookEvent(2));
    EXPECT_FALSE(taken.tookEvent(3)) << "the back key stays the game's";
    EXPECT_EQ(field.text(), "Seal");
    EXPECT_FALSE(field.placeholder()->activeSelf());
    frame({KeyPress{Key::Home}, TextPasted{"Big\n"}, KeyPress{Key::End}, TextTyped{"s"}});
    EXPECT_EQ(field.text(), "Big Seals");
    EXPECT_EQ(text().text(), "Big Seals");
    // One change for each typed or pasted piece and each key that changed something.
    EXPECT_EQ(log, (std::vector<std::string>{"gained", "value Sea", "value Seals", "value Seal",
                                             "value Big Seal", "value Big Seals"}));

    // A press elsewhere ends the edit: one end, then the focus goes, and the keyboard with it.
    log.clear();
    tap(screenAt(elsewhere));
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(log, (std::vector<std::string>{"end Big Seals", "lost"}));
    EXPECT_EQ(textInput, (std::vector<bool>{true, false}));
    taken = frame({TextTyped{"x"}});
    EXPECT_FALSE(taken.tookEvent(0)) << "no field has the focus";
    EXPECT_EQ(field.text(), "Big Seals");
}

TEST_F(SearchBar, EnterEndsTheEditAndTheGameCanTakeTheFocusAway) {
    tap(screenAt(bar));
    frame({TextTyped{"owls"}, KeyPress{Key::Enter}});
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(log.back(), "lost");
    EXPECT_EQ(std::count(log.begin(), log.end(), "end owls"), 1);

    // The clear button's way: the game empties the field and gives it the focus again.
    field.setText("");
    field.activate();
    EXPECT_TRUE(field.isFocused());
    EXPECT_TRUE(field.placeholder()->activeSelf());
    events->clearFocus();
    EXPECT_EQ(log.back(), "lost");
    EXPECT_EQ(textInput, (std::vector<bool>{true, false, true, false}));

    // Not interactable: a press does not focus it.
    field.setInteractable(false);
    tap(screenAt(bar));
    EXPECT_FALSE(field.isFocused());
}

TEST_F(SearchBar, PasswordsShowDotsAndTheLimitHolds) {
    field.setContentType(InputField::ContentType::Password);
    field.setCharacterLimit(6);
    tap(screenAt(bar));
    frame({TextTyped{"s3cr"}, TextPasted{"et-and-more"}});
    EXPECT_EQ(field.text(), "s3cret");
    EXPECT_EQ(text().text(), "\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2");
    field.setContentType(InputField::ContentType::Standard);
    EXPECT_EQ(text().text(), "s3cret");
}

TEST_F(SearchBar, TheCaretBlinksAndFollowsTheFinger) {
    tap(screenAt(bar));
    frame({TextTyped{"wide meadow"}});
    Object* caret = text().object().find("Caret");
    ASSERT_NE(caret, nullptr);
    auto* image = caret->get<Image>();
    EXPECT_TRUE(image->enabled());
    const float atEnd = caret->transform().anchoredPosition().x;
    EXPECT_GT(atEnd, 100);
    // Half a second on, half a second off.
    for (int i = 0; i < 32; ++i) world.step(uitest::kFrame);
    EXPECT_FALSE(image->enabled());
    for (int i = 0; i < 32; ++i) world.step(uitest::kFrame);
    EXPECT_TRUE(image->enabled());

    // A press near the text's left end puts the caret before its first letter.
    const ScreenRect r = ScreenRectOf(text().transform());
    down({r.x + 2, r.y + r.h / 2});
    up({r.x + 2, r.y + r.h / 2});
    EXPECT_EQ(field.caret(), 0u);
    EXPECT_LT(caret->transform().anchoredPosition().x, atEnd);
    frame({TextTyped{"A "}});
    EXPECT_EQ(field.text(), "A wide meadow");
}

TEST_F(SearchBar, LongTextShowsThePartAroundTheCaretWhileEditing) {
    tap(screenAt(bar));
    const std::string longText = "a very long search for pictures of lighthouses at dawn";
    frame({TextTyped{longText}});
    const std::string shown = text().text();
    EXPECT_LT(shown.size(), longText.size());
    EXPECT_TRUE(longText.ends_with(shown)) << "the end, where the caret is, shows";
    frame({KeyPress{Key::Home}});
    EXPECT_TRUE(longText.starts_with(text().text())) << "the caret at the start shows the start";
    events->clearFocus();
    EXPECT_EQ(text().text(), longText) << "at rest the whole text, cut by its overflow";
}

}  // namespace
