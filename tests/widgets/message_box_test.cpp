// Message boxes: answers by key and by mouse, the help box, the window list while shown, the
// beep, and running out of memory.
#include <cstring>
#include <string>

#include "dos/dos.h"
#include "gfx/gfx.h"
#include "input/input.h"
#include "pc/heap.h"
#include "pc/speaker.h"
#include "widget_fixture.h"
#include "widgets/message_box.h"
#include "widgets/widget.h"
#include "wm/window.h"

namespace {

constexpr int F1 = 59, ALT_M = 50, DOWN = 80;

// What a box looked like while it was shown.
struct Seen {
    bool shown = false;
    uint16_t windowCount = 0;
    int16_t activeWindow = 0;
    uint16_t topOfOrder = 0;
    std::string title;
    int16_t x = 0, y = 0, width = 0, height = 0;
    uint8_t modeless = 1;
    std::vector<std::string> texts; // label first, then the buttons
    std::vector<HitRect> rects;
    DragRect drag{};
};

class MessageBoxTest : public WidgetTest {
  protected:
    // The first box that appears on top of the window list, as it was then.
    Seen watchFirstBox() {
        seen = Seen{};
        const uint16_t base = shell.windows.windowCount;
        onPoll([this, base] {
            if (seen.shown || shell.windows.windowCount <= base) {
                return;
            }
            const Window* box = shell.windows.windowList[shell.windows.windowCount - 1];
            seen.shown = true;
            seen.windowCount = shell.windows.windowCount;
            seen.activeWindow = shell.windows.activeWindow;
            seen.topOfOrder = shell.windows.windowOrder[shell.windows.windowCount - 1];
            seen.title = box->title;
            seen.x = box->x;
            seen.y = box->y;
            seen.width = box->width;
            seen.height = box->height;
            seen.modeless = box->modeless;
            for (uint16_t i = 0; i < box->widgetCount; i++) {
                seen.texts.push_back(box->widgets[i]->text);
            }
            seen.rects.assign(box->hitRects, box->hitRects + box->hitRectCount);
            seen.drag = *shell.pointer.dragArea;
        });
        return seen;
    }
    int16_t yesNoHelp(MouseState* pointer) {
        return showMessageBox(20, 20, 200, 50, MB_YES_NO, 1, 1, "Exit to dos?", "Exit",
                              "Press [Yes] to exit, [No] to cancel", pointer);
    }
    Seen seen;
};

TEST_F(MessageBoxTest, KeysAnswer) {
    struct Case {
        const char* name;
        uint16_t buttons;
        uint8_t help;
        std::vector<InputStep> keys;
        int16_t result;
        uint16_t boxes; // records made, the help boxes included
    } cases[] = {
        {"enter", MB_YES_NO, 0, {key(13)}, 0, 1},
        {"esc", MB_YES_NO, 0, {key(27)}, -73, 1},
        {"d is the first button", MB_YES_NO, 0, {key('d')}, 0, 1},
        {"e is the second", MB_YES_NO, 0, {key('e')}, 1, 1},
        {"f is the third", MB_YES_NO_CANCEL, 0, {key('f')}, 2, 1},
        {"no buttons, enter", 7, 0, {key(13)}, 0, 1},
        {"other keys wait", MB_OK, 0, {key('x'), ext(72), key(13)}, 0, 1},
        {"f1 without help", MB_OK, 0, {ext(F1), key(13)}, 0, 1},
        {"f1 opens help", MB_YES_NO, 1, {ext(F1), key(13), key(27)}, -73, 2},
        {"enter is help without buttons", 4, 1, {key(13), key(13), key('e')}, 1, 2},
        {"close from the menu", MB_YES_NO, 0, {ext(ALT_M), ext(DOWN), key(13)}, -98, 1},
        {"menu left with esc", MB_YES_NO, 0, {ext(ALT_M), key(27), key(13)}, 0, 1},
        {"keyboard move", MB_OK, 0, {ext(ALT_M), key(13), ext(77), key(13), key(13)}, 0, 1},
    };
    for (const Case& c : cases) {
        resetMessageBoxes();
        feed(c.keys);
        const int16_t result = showMessageBox(20, 20, 200, 50, c.buttons, c.help, 0, "Text",
                                              "Title", "Help text", mouse);
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_TRUE(inputConsumed()) << c.name;
        ASSERT_EQ(messageBoxRecordCount(), c.boxes) << c.name;
        EXPECT_STREQ(messageBoxRecord(0)->title, "Title");
        EXPECT_EQ(messageBoxRecord(0)->result, c.result);
        if (c.boxes == 2) {
            EXPECT_STREQ(messageBoxRecord(1)->title, "Help");
            EXPECT_STREQ(messageBoxRecord(1)->text, "Help text");
        }
        EXPECT_EQ(shell.windows.windowCount, 0) << c.name;
    }
}

TEST_F(MessageBoxTest, ButtonLayoutForEverySet) {
    struct Case {
        uint16_t buttons;
        uint8_t help;
        std::vector<std::string> texts;
        std::vector<int16_t> lefts; // x1 of each hit rectangle
    } cases[] = {
        {MB_OK, 0, {"Text", "OK"}, {10}},
        {MB_OK, 1, {"Text", "OK", "Help [F1]"}, {10, 70}},
        {MB_OK_CANCEL, 0, {"Text", "OK", "Cancel"}, {10, 70}},
        {MB_YES_NO, 1, {"Text", "Yes", "No", "Help [F1]"}, {10, 70, 130}},
        {MB_YES_NO_CANCEL, 1, {"Text", "Yes", "No", "Cancel", "Help [F1]"}, {10, 70, 130, 190}},
        {9, 1, {"Text", "Help [F1]"}, {70}},
        {9, 0, {"Text"}, {}},
    };
    for (const Case& c : cases) {
        watchFirstBox();
        feed({key(27)});
        showMessageBox(20, 20, 300, 50, c.buttons, c.help, 0, "Text", "Title", "Help", mouse);
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(seen.texts, c.texts);
        ASSERT_EQ(seen.rects.size(), c.lefts.size());
        for (size_t i = 0; i < c.lefts.size(); i++) {
            EXPECT_EQ(seen.rects[i].x1, c.lefts[i]) << i;
            EXPECT_EQ(seen.rects[i].y1, 40) << i;        // body 30 + title bar 10
            EXPECT_EQ(seen.rects[i].y2, 50) << i;        // fontHeight + 2 high
            EXPECT_EQ(seen.rects[i].widget, i + 1) << i; // the label is widget 0
            const bool helpButton = c.help && i + 1 == c.lefts.size();
            EXPECT_EQ(seen.rects[i].x2 - seen.rects[i].x1, helpButton ? 60 : 50) << i;
        }
    }
}

TEST_F(MessageBoxTest, TheBoxIsOnTopOfTheListOnlyWhileShown) {
    Window* below = addWindow(300, 200, 200, 100);
    (void)below;
    watchFirstBox();
    feed({key(13)});
    EXPECT_EQ(yesNoHelp(mouse), 0);
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.windowCount, 2);
    EXPECT_EQ(seen.activeWindow, 0); // on top without being active
    EXPECT_EQ(seen.topOfOrder, 1);
    EXPECT_EQ(seen.title, "Exit");
    EXPECT_EQ(seen.modeless, 0);
    EXPECT_EQ(seen.x, 20);
    EXPECT_EQ(seen.width, 200);
    EXPECT_EQ(seen.height, 50);
    EXPECT_EQ(seen.drag.x1, 20); // a drag starts on the box's title bar
    EXPECT_EQ(seen.drag.y1, 20);
    EXPECT_EQ(seen.drag.x2, 220);
    EXPECT_EQ(seen.drag.y2, 30);
    // Afterwards the window below is active again, with its own title bar as drag area.
    EXPECT_EQ(shell.windows.windowCount, 1);
    EXPECT_EQ(shell.windows.activeWindow, 0);
    EXPECT_EQ(shell.windows.windowOrder[0], 0);
    EXPECT_EQ(shell.pointer.dragArea->x1, 300);
    EXPECT_EQ(shell.pointer.dragArea->y1, 200);
    ASSERT_EQ(messageBoxRecordCount(), 1);
    EXPECT_STREQ(messageBoxRecord(0)->text, "Exit to dos?");
    EXPECT_EQ(messageBoxRecord(0)->done, 1);
}

TEST_F(MessageBoxTest, ABoxWithoutWindowsLeavesNoneActive) {
    feed({key('e')});
    EXPECT_EQ(yesNoHelp(mouse), 1);
    EXPECT_EQ(shell.windows.windowCount, 0);
    EXPECT_EQ(shell.windows.activeWindow, -1);
}

TEST_F(MessageBoxTest, TheHelpButtonOpensHelpAndTheQuestionWaits) {
    // The box at (20, 20): its body starts at y 30, the help button of a Yes/No box at
    // body (130, 30), that is screen (150, 60), 60 x 10.
    placePointer(160, 100, false);
    int helpShownWhileAsking = 0;
    onPoll([&] {
        if (shell.windows.windowCount == 2 &&
            strcmp(shell.windows.windowList[1]->title, "Help") == 0) {
            helpShownWhileAsking = shell.windows.windowList[0] != nullptr &&
                                   strcmp(shell.windows.windowList[0]->title, "Exit") == 0;
        }
    });
    // The Enter comes a few polls later, once the help box is up; a key in the same pass
    // as the click would replace the click.
    feed({moveTo(170, 64), down(), up(), waitPolls(5), key(13), key(13)});
    EXPECT_EQ(yesNoHelp(mouse), 0);
    EXPECT_TRUE(helpShownWhileAsking);
    ASSERT_EQ(messageBoxRecordCount(), 2);
    EXPECT_STREQ(messageBoxRecord(1)->title, "Help");
    EXPECT_STREQ(messageBoxRecord(1)->text, "Press [Yes] to exit, [No] to cancel");
    EXPECT_EQ(messageBoxRecord(1)->result, 0);
}

TEST_F(MessageBoxTest, ButtonsAnswerByMouseAndPressesOutsideDoNothing) {
    Window* below = addWindow(300, 200, 200, 100);
    below->modeless = 1;
    struct Case {
        int x, y;
        int16_t result;
    } cases[] = {
        {35, 64, 0}, // "Yes" at screen (30, 60)
        {95, 64, 1}, // "No" at (90, 60)
    };
    for (const Case& c : cases) {
        placePointer(160, 100, false);
        // A press on the window below and one on the desktop first: nothing happens.
        feed({moveTo(400, 250), down(), up(), moveTo(600, 400), down(), up(), moveTo(c.x, c.y),
              down(), up()});
        EXPECT_EQ(yesNoHelp(mouse), c.result) << c.x;
        EXPECT_TRUE(inputConsumed());
        EXPECT_EQ(shell.windows.windowCount, 1);
        EXPECT_EQ(shell.windows.activeWindow, 0);
    }
}

TEST_F(MessageBoxTest, DraggingTheTitleBarMovesTheBox) {
    placePointer(160, 100, false);
    int16_t lastX = 0;
    onPoll([&] {
        if (shell.windows.windowCount == 1) {
            lastX = shell.windows.windowList[0]->x;
        }
    });
    feed({moveTo(100, 25), down(), moveBy(1, 0), moveBy(30, 5), up(), key(13)});
    EXPECT_EQ(yesNoHelp(mouse), 0);
    EXPECT_EQ(lastX, 50);
}

TEST_F(MessageBoxTest, WithoutAMouseTheDragAreaIsLeftAlone) {
    *shell.pointer.dragArea = DragRect{1, 2, 3, 4};
    feed({key(13)});
    EXPECT_EQ(yesNoHelp(nullptr), 0);
    EXPECT_EQ(shell.pointer.dragArea->x1, 1);
    EXPECT_EQ(shell.pointer.dragArea->y1, 2);
    EXPECT_EQ(shell.pointer.dragArea->x2, 3);
    EXPECT_EQ(shell.pointer.dragArea->y2, 4);
}

TEST_F(MessageBoxTest, BeepOnlyWhenAsked) {
    for (uint16_t beep : {0, 1, 2}) {
        speakerReset();
        feed({key(13)});
        showMessageBox(20, 20, 200, 50, MB_OK, 0, beep, "Text", "Title", nullptr, mouse);
        EXPECT_EQ(speakerBeepCount(), beep == 1 ? 1u : 0u) << beep;
        EXPECT_EQ(speakerFrequency(), 0);
    }
}

TEST_F(MessageBoxTest, OutOfMemoryBox) {
    watchFirstBox();
    feed({key(13)});
    showOutOfMemory(nullptr);
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, "Error");
    EXPECT_EQ(seen.texts, (std::vector<std::string>{"Not enough memory.", "OK"}));
    EXPECT_EQ(seen.x, 20);
    EXPECT_EQ(seen.y, 20);
    EXPECT_EQ(seen.width, 250);
    EXPECT_EQ(seen.height, 50);
}

// Each allocation of the box in turn fails: before anything is shown the answer is -200,
// afterwards -100, and the window list is as it was.
TEST_F(MessageBoxTest, RunningOutOfMemoryGivesNoButtonNumber) {
    addWindow(300, 200, 200, 100);
    addWindow(320, 220, 200, 100);
    const uint32_t listBytes = sizeof(Window*) + sizeof(uint16_t);
    std::vector<int16_t> results;
    for (uint32_t n = 1; n < 40; n++) {
        const uint32_t bytes = heapBytesInUse();
        feed({key(13)});
        heapFailNth(n);
        const int16_t result = yesNoHelp(nullptr);
        heapFailNth(0);
        results.push_back(result);
        EXPECT_EQ(shell.windows.windowCount, 2) << n;
        EXPECT_EQ(shell.windows.activeWindow, 1) << n;
        EXPECT_EQ(shell.windows.windowOrder[0], 0) << n;
        EXPECT_EQ(shell.windows.windowOrder[1], 1) << n;
        EXPECT_LE(heapBytesInUse(), bytes + listBytes) << n;
        if (result == 0) {
            break;
        }
        EXPECT_TRUE(dosKeyWaiting()) << n; // the Enter was never read
        dosReadKey();
    }
    // The menu array and the label come first (-200), then the buttons and the list (-100).
    ASSERT_GE(results.size(), 8u);
    EXPECT_EQ(results.front(), -200);
    EXPECT_EQ(results.back(), 0);
    size_t firstLate = 0;
    while (firstLate < results.size() && results[firstLate] == -200) {
        firstLate++;
    }
    EXPECT_GE(firstLate, 4u); // menu, label record, its text, its slot
    for (size_t i = firstLate; i + 1 < results.size(); i++) {
        EXPECT_EQ(results[i], -100) << i;
    }
    EXPECT_GE(results.size() - 1 - firstLate, 8u); // three buttons and the two list arrays
}

} // namespace
