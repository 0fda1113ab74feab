// Widget construction: fields, hit rectangles, own copies, release, and failed allocations.
#include <cstring>
#include <functional>

#include "pc/heap.h"
#include "widget_fixture.h"
#include "widgets/widget.h"
#include "wm/window.h"

namespace {

// Builds widgets of different kinds on a window that is never drawn and checks the records, the
// hit rectangles and the heap balance that result. Constructors append to the window's widget
// array and, except for labels, to a separate rectangle array whose entries refer back by widget
// index. The fixture owns one window for most tests, while the allocation test makes its own and
// must release each one itself. List rows come from heapString, because a list takes over strings
// allocated with farAlloc and frees them on release.
char* heapString(const char* text) {
    char* copy = static_cast<char*>(farAlloc(static_cast<uint32_t>(strlen(text) + 1)));
    strcpy(copy, text);
    return copy;
}

// Expected corners relative to the window, with the 10 pixel title bar already added to y. The far
// edge is start plus size: a button at x 10, 50 wide, has x2 = 60.
struct RectCase {
    int16_t x1, y1, x2, y2;
};

// Uses EXPECT rather than ASSERT, so one wrong edge does not hide the other three.
void expectRect(const HitRect& rect, RectCase want) {
    EXPECT_EQ(rect.x1, want.x1);
    EXPECT_EQ(rect.y1, want.y1);
    EXPECT_EQ(rect.x2, want.x2);
    EXPECT_EQ(rect.y2, want.y2);
}

// Starts from a zeroed window, with null arrays and zero counts. TearDown releases it even when a
// test has already done so, so releaseWindowWidgets has to accept an emptied window.
class WidgetCreateTest : public WidgetTest {
  protected:
    Window window{};
    void TearDown() override {
        releaseWindowWidgets(&window);
        WidgetTest::TearDown();
    }
};

TEST_F(WidgetCreateTest, LabelsHaveNoHitRectangleAndTheOthersPointAtTheirWidget) {
    ASSERT_NE(newLabel(&window, 5, 5, "Name:", TEXT), nullptr);
    Widget* button = newButton(&window, 10, 30, 50, 10, "OK", TEXT);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(newList(&window, 0, 50, 100, 45, nullptr, 3), nullptr);
    ASSERT_EQ(window.widgetCount, 3);
    ASSERT_EQ(window.hitRectCount, 2);
    // The label took index 0 without adding a rectangle, so rectangle 0 belongs to widget 1 and
    // rectangle 1 to widget 2.
    EXPECT_EQ(window.hitRects[0].widget, 1);
    EXPECT_EQ(window.hitRects[1].widget, 2);
    // With fontHeight 8 the body starts 10 pixels below the window's y.
    expectRect(window.hitRects[0], {10, 40, 60, 50});
    EXPECT_EQ(button->kind, WK_BUTTON);
    EXPECT_STREQ(button->text, "OK");
    Widget* list = window.widgets[2];
    EXPECT_EQ(list->flags, WG_SELECTABLE);
    EXPECT_EQ(list->count, 3); // kept without rows
    EXPECT_EQ(list->items, nullptr);
    EXPECT_EQ(list->selected, -1);
    EXPECT_EQ(list->linkIndex, -1);
}

TEST_F(WidgetCreateTest, ScrollBarRectanglesBeforeAndAfterRecomputing) {
    uint16_t linked = 0;
    Widget* vertical = newScrollBar(&window, 200, 0, 0, 100, 50, 3, &linked);
    ASSERT_NE(vertical, nullptr);
    ASSERT_NE(newScrollBar(&window, 0, 150, 1, 100, 50, -1, nullptr), nullptr);
    EXPECT_EQ(vertical->width, 100);
    EXPECT_EQ(vertical->count, 50);
    EXPECT_EQ(vertical->linkIndex, 3);
    EXPECT_EQ(vertical->linkedValue, &linked);
    EXPECT_EQ(window.widgets[1]->flags, WG_HORIZONTAL);
    // The length of 100 covers only part of the bar: the rectangle runs 26 further, from 10 to
    // 136, and is 12 across.
    expectRect(window.hitRects[0], {200, 10, 212, 136});
    expectRect(window.hitRects[1], {0, 160, 126, 174}); // 14 high at first
    recomputeHitRects(&window);
    expectRect(window.hitRects[0], {200, 10, 212, 136});
    expectRect(window.hitRects[1], {0, 160, 126, 172}); // 12 high afterwards
}

TEST_F(WidgetCreateTest, RecomputingFollowsMovedWidgetsAndSkipsLabels) {
    newButton(&window, 0, 0, 20, 10, "A", TEXT);
    newLabel(&window, 0, 0, "x", TEXT);
    newTextField(&window, 0, 20, 80, 12, "", 10);
    // Moving a widget does not touch its rectangle; the stored ones are stale until
    // recomputeHitRects runs.
    window.widgets[0]->x = 30;
    window.widgets[2]->y = 40;
    window.widgets[2]->width = 90;
    recomputeHitRects(&window);
    expectRect(window.hitRects[0], {30, 10, 50, 20});
    // Rectangle 1 has to skip the label and pair with widget 2: y is 40 + 10 = 50, and the height
    // of 12 ends it at 62.
    expectRect(window.hitRects[1], {0, 50, 90, 62});
    EXPECT_EQ(window.hitRects[1].widget, 2);
}

TEST_F(WidgetCreateTest, TextFieldBufferAlwaysEndsInZero) {
    // The size counts the terminating zero, so size 5 holds four characters and size 1 holds none.
    // With size 0 there is no buffer at all and text stays null.
    struct Case {
        const char* initial;
        uint16_t size;
        const char* held;
    } cases[] = {
        {"abcdefgh", 5, "abcd"}, {"ab", 5, "ab"}, {nullptr, 5, ""},
        {"abcd", 5, "abcd"},     {"x", 1, ""},
    };
    for (const Case& c : cases) {
        Widget* field = newTextField(&window, 0, 0, 100, 12, c.initial, c.size);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->count, c.size);
        EXPECT_STREQ(field->text, c.held) << c.initial;
        EXPECT_EQ(field->text[c.size - 1], 0);
    }
    EXPECT_EQ(newTextField(&window, 0, 0, 100, 12, "abc", 0)->text, nullptr);
}

TEST_F(WidgetCreateTest, IconButtonLoadsItsIconAndNeedsIt) {
    Widget* button = newIconButton(&window, 4, 4, "Run", "TEST.ICO");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->width, 68);
    EXPECT_EQ(button->height, 39);
    ASSERT_NE(button->icon, nullptr);
    expectRect(window.hitRects[0], {4, 14, 72, 53});
    // A failed icon load must leave no trace, so both counts still show just the first button.
    EXPECT_EQ(newIconButton(&window, 4, 4, "Gone", "MISSING.ICO"), nullptr);
    EXPECT_EQ(window.widgetCount, 1);
    EXPECT_EQ(window.hitRectCount, 1);
}

TEST_F(WidgetCreateTest, ReleaseFreesEverythingTheWidgetsOwn) {
    // Taken before the rows are allocated, so the final comparison also proves that the list's
    // strings were freed.
    const uint32_t before = heapBytesInUse();
    newLabel(&window, 0, 0, "label", TEXT);
    newButton(&window, 0, 0, 10, 10, "button", TEXT);
    newTextField(&window, 0, 0, 10, 10, "text", 20);
    char* rows[2] = {heapString("one"), heapString("two")};
    newList(&window, 0, 0, 10, 10, rows, 2);
    Widget* viewer = newList(&window, 0, 0, 10, 10, nullptr, 0);
    // Fills in lines by hand, since newList only sets items; release has to free both the array
    // and the string in it.
    viewer->lines = static_cast<char**>(farAlloc(sizeof(char*)));
    viewer->lines[0] = heapString("line");
    viewer->count = 1;
    newScrollBar(&window, 0, 0, 0, 50, 10, -1, nullptr);
    newIconButton(&window, 0, 0, "icon", "TEST.ICO");
    releaseWindowWidgets(&window);
    EXPECT_EQ(window.widgets, nullptr);
    EXPECT_EQ(window.hitRects, nullptr);
    EXPECT_EQ(window.widgetCount, 0);
    EXPECT_EQ(window.hitRectCount, 0);
    EXPECT_EQ(heapBytesInUse(), before);
}

// Every allocation of every constructor, failed in turn, on an empty window and on one that
// already holds a widget: the constructor gives null, the window is as before and nothing
// stays allocated.
TEST_F(WidgetCreateTest, AFailedAllocationLeavesTheWindowAsItWas) {
    uint16_t linked = 0;
    char* rows[2] = {heapString("a"), heapString("b")};
    struct Case {
        const char* name;
        std::function<Widget*(Window*)> make;
    } cases[] = {
        {"label", [](Window* w) { return newLabel(w, 1, 2, "text", TEXT); }},
        {"button", [](Window* w) { return newButton(w, 1, 2, 30, 10, "OK", TEXT); }},
        {"text field", [](Window* w) { return newTextField(w, 1, 2, 30, 10, "abc", 8); }},
        {"list", [&](Window* w) { return newList(w, 1, 2, 30, 40, rows, 2); }},
        {"scroll bar", [&](Window* w) { return newScrollBar(w, 1, 2, 0, 40, 9, 0, &linked); }},
        {"icon button", [](Window* w) { return newIconButton(w, 1, 2, "Run", "TEST.ICO"); }},
    };
    for (const Case& c : cases) {
        for (bool prefilled : {false, true}) {
            Window target{};
            if (prefilled) {
                ASSERT_NE(newButton(&target, 0, 0, 5, 5, "first", TEXT), nullptr);
            }
            const uint16_t widgets = target.widgetCount;
            const uint16_t rects = target.hitRectCount;
            // Measured after the optional first button, so its memory is part of the baseline.
            const uint32_t bytes = heapBytesInUse();
            Widget* made = nullptr;
            int failures = 0;
            // Moves the failure one allocation further each round until the constructor gets
            // through. One that allocates four times fails for n = 1 to 4 and succeeds at n = 5,
            // leaving failures at 4.
            for (uint32_t n = 1; made == nullptr && n < 20; n++) {
                heapFailNth(n);
                made = c.make(&target);
                // Switches the failure off again, so that it cannot hit a later allocation when
                // the constructor made fewer than n.
                heapFailNth(0);
                if (made != nullptr) {
                    break;
                }
                failures++;
                SCOPED_TRACE(std::string(c.name) + " allocation " + std::to_string(n));
                EXPECT_EQ(target.widgetCount, widgets);
                EXPECT_EQ(target.hitRectCount, rects);
                // An empty window must get its null arrays back, not keep an array with no
                // entries; a prefilled one must keep its arrays.
                EXPECT_EQ(target.widgets == nullptr, !prefilled);
                EXPECT_EQ(target.hitRects == nullptr, !prefilled);
                if (prefilled) {
                    EXPECT_STREQ(target.widgets[0]->text, "first");
                    EXPECT_EQ(target.hitRects[0].widget, 0);
                }
                EXPECT_EQ(heapBytesInUse(), bytes);
            }
            ASSERT_NE(made, nullptr) << c.name;
            EXPECT_GE(failures, 3) << c.name; // at least record, append and rectangle
            EXPECT_EQ(target.widgetCount, widgets + 1);
            farFree(made->items); // the rows themselves belong to the next case
            // With items null, the release below neither frees the array again nor reaches the two
            // strings, which both list runs share and which are freed once at the end.
            made->items = nullptr;
            releaseWindowWidgets(&target);
        }
    }
    farFree(rows[0]);
    farFree(rows[1]);
}

} // namespace
