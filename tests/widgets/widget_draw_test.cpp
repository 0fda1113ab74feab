// Widget drawing, checked pixel by pixel with the fixed-advance test font.
#include <cstring>

#include "pc/heap.h"
#include "widget_fixture.h"
#include "widgets/widget.h"
#include "wm/window.h"

namespace {

char* heapString(const char* text) {
    char* copy = static_cast<char*>(farAlloc(static_cast<uint32_t>(strlen(text) + 1)));
    strcpy(copy, text);
    return copy;
}

class WidgetDrawTest : public WidgetTest {
  protected:
    Window window{};
    void SetUp() override {
        WidgetTest::SetUp();
        window.x = 100;
        window.y = 50;
        window.width = 300;
        window.height = 200;
    }
    void TearDown() override {
        releaseWindowWidgets(&window);
        WidgetTest::TearDown();
    }
    // Screen position of a body coordinate.
    int sx(int x) const { return window.x + x; }
    int sy(int y) const { return window.y + 10 + y; }
};

// Row i of the list is i + 1 characters long, so the drawn length names the row.
TEST_F(WidgetDrawTest, ListShowsTheRowsThatFitFromTopRow) {
    char* rows[10];
    for (int i = 0; i < 10; i++) {
        rows[i] = heapString(std::string(static_cast<size_t>(i + 1), 'x').c_str());
    }
    Widget* list = newList(&window, 10, 10, 200, 45, rows, 10);
    struct Case {
        uint16_t topRow;
        int16_t selected;
        int shown[4]; // row drawn at each of the 4 visible places, -1 = none
    } cases[] = {
        {0, -1, {0, 1, 2, 3}},
        {8, -1, {8, 9, -1, -1}},
        {2, 3, {2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        list->topRow = c.topRow;
        list->selected = c.selected;
        drawWidget(&window, 0);
        for (int place = 0; place < 4; place++) {
            SCOPED_TRACE("top row " + std::to_string(c.topRow) + " place " + std::to_string(place));
            const int rowY = sy(10) + place * 10;
            const int row = c.shown[place];
            const bool selected = row >= 0 && row == c.selected;
            const uint8_t text = selected ? SELECTED_TEXT : FIELD_TEXT;
            const uint8_t back = selected ? SELECTED : FIELD;
            if (row < 0) {
                EXPECT_EQ(pixel(sx(12), rowY + 2), FIELD);
                continue;
            }
            EXPECT_EQ(pixel(sx(12) + GlyphAdvance * row, rowY + 2), text);
            EXPECT_EQ(pixel(sx(12) + GlyphAdvance * (row + 1), rowY + 2), back);
            EXPECT_EQ(pixel(sx(10) + 199, rowY), back); // the bar spans the width
        }
        // Nothing below the four rows that fit into 45 pixels.
        EXPECT_EQ(pixel(sx(12), sy(10) + 42), FIELD);
    }
}

TEST_F(WidgetDrawTest, ListRowShorterThanTheHorizontalOffsetKeepsOnlyItsBar) {
    char* rows[2] = {heapString("abc"), heapString("abcdefgh")};
    Widget* list = newList(&window, 0, 0, 200, 40, rows, 2);
    list->position = 5;
    list->selected = 0;
    drawWidget(&window, 0);
    EXPECT_EQ(pixel(sx(2), sy(2)), SELECTED);    // bar, no text
    EXPECT_EQ(pixel(sx(2), sy(12)), FIELD_TEXT); // "fgh"
    EXPECT_EQ(pixel(sx(2) + 3 * GlyphAdvance, sy(12)), FIELD);
}

TEST_F(WidgetDrawTest, ScrollBarThumbSitsAtItsShareOfTheTrack) {
    struct Case {
        uint8_t horizontal;
        uint16_t count, position;
        int thumb; // offset of the thumb from the track's start, -1 = none
    } cases[] = {
        {0, 50, 25, 44}, {0, 50, 0, 0}, {0, 50, 50, 88}, {0, 0, 0, -1}, {1, 50, 25, 44},
    };
    for (const Case& c : cases) {
        Widget* bar = newScrollBar(&window, 20, 20, c.horizontal, 100, c.count, -1, nullptr);
        bar->position = c.position;
        drawWidget(&window, static_cast<int16_t>(window.widgetCount - 1));
        SCOPED_TRACE(std::to_string(c.count) + "/" + std::to_string(c.position));
        // Along the axis: a = offset from the track start (X or Y + 13); across: 5.
        auto at = [&](int along) {
            return c.horizontal ? pixel(sx(20) + 13 + along, sy(20) + 5)
                                : pixel(sx(20) + 5, sy(20) + 13 + along);
        };
        if (c.thumb < 0) {
            for (int along = 0; along < 100; along += 11) {
                EXPECT_EQ(at(along), SCROLL);
            }
            continue;
        }
        EXPECT_EQ(at(c.thumb), WINDOW);
        EXPECT_EQ(at(c.thumb + 11), WINDOW);
        if (c.thumb > 0) {
            EXPECT_EQ(at(c.thumb - 1), SCROLL);
        }
        if (c.thumb + 12 < 100) {
            EXPECT_EQ(at(c.thumb + 12), SCROLL);
        }
    }
}

TEST_F(WidgetDrawTest, TextIsCutAtItsLimits) {
    // A label stops at the window's right edge; a caption 10 pixels right of its button.
    newLabel(&window, 250, 0, "abcdefghijklmnop", TEXT);
    newButton(&window, 0, 40, 30, 10, "abcdefghijklmnop", TEXT);
    newTextField(&window, 0, 80, 40, 12, "abcdefghijklmnop", 30);
    for (int16_t i = 0; i < 3; i++) {
        drawWidget(&window, i);
    }
    // Label at X = 350: a glyph follows while x + 8 < 400; the last starts at 385.
    EXPECT_EQ(pixel(385, sy(0)), TEXT);
    EXPECT_EQ(pixel(392, sy(0)), 0);
    // Button at X = 100: text from 110, limit 140: the last glyph starts at 131 (past the
    // button's right frame at 130).
    EXPECT_EQ(pixel(131, sy(41)), TEXT);
    EXPECT_EQ(pixel(138, sy(41)), 0);
    // Field text from 102, limit 140: the last glyph at 102 + 4 * 7 = 130.
    EXPECT_EQ(pixel(130, sy(82)), FIELD_TEXT);
    EXPECT_EQ(pixel(137, sy(82)), FIELD);
}

TEST_F(WidgetDrawTest, IconButtonUsesTheTextColourSetting) {
    Widget* button = newIconButton(&window, 0, 0, "Run", "TEST.ICO");
    button->textColor = 13;
    drawWidget(&window, 0);
    // The icon's bits 10101010... : its first pixel is set.
    EXPECT_EQ(pixel(sx(0), sy(0)), TEXT);
    EXPECT_EQ(pixel(sx(1), sy(0)), 0);
}

TEST_F(WidgetDrawTest, MissingTextsDrawFrameAndBackgroundOnly) {
    newTextField(&window, 0, 0, 40, 12, nullptr, 0);
    newList(&window, 0, 20, 40, 30, nullptr, 5);
    newLabel(&window, 0, 60, nullptr, TEXT);
    for (int16_t i = 0; i < 3; i++) {
        drawWidget(&window, i);
    }
    EXPECT_EQ(pixel(sx(2), sy(2)), FIELD);
    EXPECT_EQ(pixel(sx(2), sy(22)), FIELD);
    EXPECT_EQ(pixel(sx(0), sy(60)), 0);
    drawWidget(&window, 7); // no such widget: nothing
}

} // namespace
