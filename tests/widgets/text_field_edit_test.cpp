// Text-field editing: caret placement, keys, the buffer's bounds and the scrolled view.
#include <cstring>

#include "widget_fixture.h"
#include "widgets/text_field_edit.h"
#include "widgets/widget.h"
#include "wm/keys.h"
#include "wm/window.h"

namespace {

class TextFieldTest : public WidgetTest {
  protected:
    Window window{};
    Widget* field = nullptr;
    int16_t X = 0; // the field's left edge on the screen
    int16_t Y = 0; // its top edge
    void SetUp() override {
        WidgetTest::SetUp();
        window.x = 100;
        window.y = 50;
        window.width = 300;
        window.height = 100;
    }
    void TearDown() override {
        releaseWindowWidgets(&window);
        WidgetTest::TearDown();
    }
    void makeField(const char* text, uint16_t size, int16_t width = 100) {
        releaseWindowWidgets(&window);
        field = newTextField(&window, 20, 10, width, 12, text, size);
        ASSERT_NE(field, nullptr);
        X = 120;
        Y = 70;
    }
    int16_t press(TextFieldEdit* edit, uint8_t code, uint8_t scan = 0) {
        const int16_t result = textFieldKey(&window, 0, edit, code, scan);
        redrawTextFieldEdit(&window, 0, edit);
        return result;
    }
    // The column of the caret: the one column of the field's top rows drawn in text colour
    // at Y + 1 (glyphs start at Y + 2).
    int caretX() {
        for (int x = X; x < X + field->width; x++) {
            if (pixel(x, Y + 1) == FIELD_TEXT) {
                return x;
            }
        }
        return -1;
    }
};

// Character k of the text starts at X + 2 + 7k.
TEST_F(TextFieldTest, CaretGoesToTheBoundaryAtOrRightOfThePointer) {
    makeField("abcdef", 20);
    struct Case {
        int16_t pointerX;
        uint16_t cursor;
    } cases[] = {
        {static_cast<int16_t>(X + 12), 2}, // inside "b": before "c"
        {static_cast<int16_t>(X + 16), 2}, // exactly on the boundary before "c"
        {static_cast<int16_t>(X - 30), 1}, // left of the text: after the first character
        {static_cast<int16_t>(X + 90), 6}, // right of the text: at its end
    };
    for (const Case& c : cases) {
        TextFieldEdit edit = beginTextFieldEdit(&window, 0, c.pointerX);
        EXPECT_EQ(edit.cursor, c.cursor) << c.pointerX;
        EXPECT_EQ(edit.length, 6);
        EXPECT_EQ(edit.start, 0);
        EXPECT_EQ(caretX(), X + 2 + GlyphAdvance * c.cursor - 1) << c.pointerX;
        EXPECT_EQ(pixel(X + 1, Y + 6), FOCUSED);
    }
}

TEST_F(TextFieldTest, KeysMoveTheCaretAndChangeTheBuffer) {
    struct Case {
        const char* name;
        const char* text;
        uint16_t cursor;
        uint8_t code, scan;
        const char* after;
        uint16_t cursorAfter;
    } cases[] = {
        {"left", "abc", 2, 0, SCAN_LEFT, "abc", 1},
        {"left at 0", "abc", 0, 0, SCAN_LEFT, "abc", 0},
        {"right", "abc", 2, 0, SCAN_RIGHT, "abc", 3},
        {"right at end", "abc", 3, 0, SCAN_RIGHT, "abc", 3},
        {"home", "abc", 2, 0, SCAN_HOME, "abc", 0},
        {"delete", "abc", 1, 0, SCAN_DELETE, "ac", 1},
        {"delete at end", "abc", 3, 0, SCAN_DELETE, "abc", 3},
        {"backspace", "abc", 1, 8, 0, "bc", 0},
        {"backspace at 0", "abc", 0, 8, 0, "abc", 0},
        {"insert", "abc", 1, 'x', 0, "axbc", 2},
        {"control code", "abc", 3, 1, 0, "abc\x01", 4},
        {"other extended", "abc", 1, 0, 59, "abc", 1},
    };
    for (const Case& c : cases) {
        makeField(c.text, 20);
        TextFieldEdit edit{c.cursor, static_cast<uint16_t>(strlen(c.text)), 0};
        EXPECT_EQ(press(&edit, c.code, c.scan), ED_CONTINUE) << c.name;
        EXPECT_STREQ(field->text, c.after) << c.name;
        EXPECT_EQ(edit.cursor, c.cursorAfter) << c.name;
        EXPECT_EQ(edit.length, strlen(c.after)) << c.name;
    }
    makeField("abc", 20);
    TextFieldEdit edit{1, 3, 0};
    EXPECT_EQ(textFieldKey(&window, 0, &edit, 9, 0), ED_NEXT);
    EXPECT_EQ(textFieldKey(&window, 0, &edit, 13, 0), ED_ACCEPT);
    EXPECT_EQ(textFieldKey(&window, 0, &edit, 27, 0), ED_CANCEL);
}

TEST_F(TextFieldTest, AFullBufferTakesNoMoreCharacters) {
    makeField("", 5);
    TextFieldEdit edit{};
    for (char c : std::string("abcdef")) {
        press(&edit, static_cast<uint8_t>(c));
    }
    EXPECT_STREQ(field->text, "abcd");
    EXPECT_EQ(field->text[4], 0);
    EXPECT_EQ(edit.cursor, 4);
    press(&edit, 0, SCAN_HOME);
    press(&edit, 'z'); // inserting in front of a full buffer changes nothing either
    EXPECT_STREQ(field->text, "abcd");
}

TEST_F(TextFieldTest, EndAndHomeSetTheView) {
    makeField("abcdefghijklmnopqrstuvwxy", 40, 200); // 25 characters, room for all of them
    TextFieldEdit edit = beginTextFieldEdit(&window, 0, X);
    press(&edit, 0, SCAN_END);
    EXPECT_EQ(edit.cursor, 25);
    EXPECT_EQ(edit.start, 15);
    // Shown from "p": the caret after ten characters.
    EXPECT_EQ(caretX(), X + 2 + GlyphAdvance * 10 - 1);
    press(&edit, 0, SCAN_HOME);
    EXPECT_EQ(edit.cursor, 0);
    EXPECT_EQ(edit.start, 0);
    EXPECT_EQ(caretX(), X + 1);
}

// The caret's x after a repaint is X + 2 + 7 (cursor - start); the view moves for the next one.
TEST_F(TextFieldTest, TheViewFollowsTheCaretNearEitherEdge) {
    struct Case {
        uint16_t cursor, start, startAfter;
    } cases[] = {
        {9, 0, 0},  // caret at X + 65: stays
        {10, 0, 1}, // X + 72, past X + 70: one character
        {13, 0, 5}, // X + 93 (the run stops there), past X + 90: five
        {12, 2, 3}, // X + 72 again, with the view already moved
        {5, 2, 1},  // X + 23, inside X + 30 with the view moved: back by one
        {4, 3, 0},  // X + 9: back by one and by four more, not below 0
        {8, 3, 3},  // X + 37: stays
        {3, 5, 0},  // caret left of the view: shown one character in, then moved back
    };
    for (const Case& c : cases) {
        makeField("abcdefghijklmnopqrstuvwxyz", 40);
        TextFieldEdit edit{c.cursor, 26, c.start};
        redrawTextFieldEdit(&window, 0, &edit);
        EXPECT_EQ(edit.start, c.startAfter) << c.cursor << "/" << c.start;
    }
}

TEST_F(TextFieldTest, TypingAtTheRightEdgeShiftsOneCharacterPerKey) {
    makeField("", 40);
    TextFieldEdit edit = beginTextFieldEdit(&window, 0, X);
    std::vector<uint16_t> starts;
    for (int i = 0; i < 14; i++) {
        press(&edit, 'a');
        starts.push_back(edit.start);
        EXPECT_GE(caretX(), X) << i; // always visible
    }
    EXPECT_EQ(starts, (std::vector<uint16_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5}));
}

TEST_F(TextFieldTest, EditingLoopEndsOnTabEnterEscAndKeepsTheChanges) {
    struct Case {
        uint8_t last;
        int16_t result;
    } cases[] = {{27, ED_CANCEL}, {13, ED_ACCEPT}, {9, ED_NEXT}};
    for (const Case& c : cases) {
        makeField("ab", 10);
        placePointer(static_cast<int16_t>(X + 50), static_cast<int16_t>(Y + 4), false);
        feed({key('c'), ext(SCAN_HOME), key('z'), key(c.last)});
        EXPECT_EQ(editTextField(&window, 0, mouse), c.result);
        EXPECT_STREQ(field->text, "zabc");
        EXPECT_TRUE(inputConsumed());
        // Drawn normally again: no caret, the field colour.
        EXPECT_EQ(pixel(X + 1, Y + 6), FIELD);
        EXPECT_EQ(caretX(), -1);
    }
}

TEST_F(TextFieldTest, WithoutAMouseTheCaretStartsAtTheEnd) {
    makeField("abc", 10);
    feed({key('d'), key(13)});
    EXPECT_EQ(editTextField(&window, 0, nullptr), ED_ACCEPT);
    EXPECT_STREQ(field->text, "abcd");
}

} // namespace
