// The file manager window: its widgets, the listing and its slice, the cursor keys, the
// fields, floppy drives, refresh requests and a new size.
#include <string>
#include <vector>

#include "fileman/file_manager.h"
#include "fileman_fixture.h"
#include "pc/machine.h"
#include "widgets/message_box.h"
#include "widgets/widget.h"
#include "wm/window.h"

namespace {

using Rows = std::vector<std::string>;

// The number is padded to two digits so that the order by name is also the order by number:
// N02.TXT sorts before N10.TXT, which N2.TXT would not.
std::string many(int n) {
    char name[32];
    snprintf(name, sizeof name, "N%02d.TXT", n);
    return name;
}

// Entry n (from 1) of \MANY: ".", "..", then N01.TXT ... N23.TXT.
std::string entry(int n) {
    // The two dot entries come first, so a file's number lags its entry number by two: entry(16)
    // is N14.TXT and entry(25) is N23.TXT.
    return n == 1 ? ".\\" : n == 2 ? "..\\" : many(n - 2);
}

class ListingTest : public FileManagerTest {
  protected:
    // The files are put here, before a test calls open(), so the first listing already shows them.
    // Files put later appear only once the directory is read again.
    void SetUp() override {
        FileManagerTest::SetUp();
        put("A.TXT", "a");
        put("B.DOC", "b");
        put("GAMES/DOOM/DOOM.EXE", "d");
        put("GAMES/README.TXT", "r");
    }
    Widget* list(Window* window) { return window->widgets[FM_LIST]; }
    Widget* bar(Window* window) { return window->widgets[FM_SCROLL_BAR]; }
    void putTwentyFive() {
        // 23 files and the two dot entries make 25 entries. Ten slots show at once, so the last
        // scroll position is 25 - 10 = 15.
        for (int i = 1; i <= 23; i++) {
            put("MANY/" + many(i), "x");
        }
    }
};

TEST_F(ListingTest, ANewWindowListsTheRootOfTheCurrentDrive) {
    Window* window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(window->title, "File Manager");
    EXPECT_EQ(directory(window), "\\");
    EXPECT_STREQ(window->widgets[FM_MASK_FIELD]->text, "*.*");
    // The list is 100 pixels high and a row takes 10, hence ten slots, the unused ones read as "".
    // Files and directories are sorted together by name, and the root has no dot entries, unlike a
    // subdirectory. FONTS comes from the fixture's drive.
    EXPECT_EQ(rows(window), (Rows{"A.TXT", "B.DOC", "FONTS\\", "GAMES\\", "", "", "", "", "", ""}));
    EXPECT_EQ(list(window)->selected, -1);
    EXPECT_EQ(bar(window)->position, 0);
    // The bar's count is its highest position, not the number of entries: four entries in ten
    // slots leave nothing to scroll.
    EXPECT_EQ(bar(window)->count, 0);
    EXPECT_EQ(window->width, 250);
    EXPECT_EQ(window->height, 190);
    EXPECT_EQ(window->handler, fileManagerHandler);
    EXPECT_TRUE(window->flags & WF_RESIZABLE);
    EXPECT_TRUE(window->flags & WF_MINIMIZABLE);
}

TEST_F(ListingTest, TheWidgetsStandWhereTheirEventsSayAndCarryTheirAccelerators) {
    struct Case {
        int16_t index; // widget
        uint8_t kind;  // WK_*
        int16_t x, y;  // body position
        int16_t width; // pixels (a scroll bar's track)
        const char* text;
    };
    // The byte \x11 stands just before the accelerator letter. Where that letter is also a
    // hexadecimal digit (C, D, F), the literal must stay split in two, or the compiler would read
    // the letter as part of the escape.
    const Case cases[] = {
        {0, WK_TEXTFIELD, 70, 3, 170, "\\"},
        {1, WK_TEXTFIELD, 70, 23, 170, "*.*"},
        {2, WK_LABEL, 10, 3, 0,
         "\x11"
         "Directory:"},
        {3, WK_LABEL, 10, 23, 0,
         "\x11"
         "File names:"},
        {4, WK_LIST, 10, 43, 150, nullptr},
        {5, WK_SCROLLBAR, 161, 43, 74, nullptr},
        {6, WK_BUTTON, 180, 43, 60, "Open"},
        {7, WK_BUTTON, 180, 63, 60, "\x11View"},
        {8, WK_BUTTON, 180, 83, 60, "Copy"},
        {9, WK_BUTTON, 180, 103, 60, "Cut"},
        {10, WK_BUTTON, 180, 123, 60, "Paste"},
        {11, WK_BUTTON, 180, 143, 60, "Delete"},
        {12, WK_BUTTON, 10, 148, 60, "F\x11ile info"},
        {13, WK_BUTTON, 10, 168, 133,
         "\x11"
         "Create directory"},
        {14, WK_BUTTON, 180, 163, 60, "Re\x11name"},
        {15, WK_BUTTON, 75, 148, 68, "Drive inf\x11o"},
    };
    Window* window = open();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->widgetCount, 16);
    // The two labels take no hit rectangle, so 16 widgets give 14 rectangles, and an event number
    // is not a widget index: Open is widget 6 but event 4.
    ASSERT_EQ(window->hitRectCount, 14);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const Widget* widget = window->widgets[c.index];
        EXPECT_EQ(widget->kind, c.kind);
        EXPECT_EQ(widget->x, c.x);
        EXPECT_EQ(widget->y, c.y);
        // A label's width is not compared, so the 0 in its table row is only a filler.
        if (c.kind != WK_LABEL) {
            EXPECT_EQ(widget->width, c.width);
        }
        if (c.text) {
            EXPECT_STREQ(widget->text, c.text);
        }
    }
    // The hit rectangles are numbered as the handler's events: the list is event 2.
    EXPECT_EQ(window->hitRects[FM_EV_LIST].widget, FM_LIST);
    EXPECT_EQ(window->hitRects[FM_EV_DRIVE_INFO].widget, 15);
    // In a text field, count is the size of its text buffer; in the list it is the number of
    // slots, and in the scroll bar the highest position.
    EXPECT_EQ(window->widgets[FM_DIRECTORY_FIELD]->count, DIRECTORY_TEXT_SIZE);
    EXPECT_EQ(window->widgets[FM_MASK_FIELD]->count, MASK_TEXT_SIZE);
}

TEST_F(ListingTest, CursorKeysMoveTheSelectionAndThenTheSliceUntilItsEnd) {
    putTwentyFive();
    Window* window = open();
    ASSERT_NE(window, nullptr);
    setDirectory(window, "\\MANY\\");
    ASSERT_EQ(bar(window)->count, 15); // 25 entries in 10 slots

    struct Step {
        int keys;          // Down presses (negative: Up)
        int16_t selected;  // slot selected afterwards
        uint16_t position; // scroll position afterwards
        int firstRow;      // number of the entry in slot 0
    };
    // The steps build on each other, each starting from the state the one before left, so their
    // order matters. After 1 + 9 + 1 + 14 presses of Down the slice starts at position 15 and slot
    // 0 shows entry 16.
    const Step steps[] = {
        {1, 0, 0, 1},    // nothing selected: slot 0
        {9, 9, 0, 1},    // the last row
        {1, 9, 1, 2},    // the slice moves by one entry
        {14, 9, 15, 16}, // up to the last position
        {3, 9, 15, 16},  // and stays there
        {-9, 0, 15, 16}, // Up moves the selection first
        {-2, 0, 13, 14}, // then the slice
    };
    for (const Step& step : steps) {
        for (int i = 0; i < (step.keys < 0 ? -step.keys : step.keys); i++) {
            // Scan code 72 is Up and 80 is Down. The handler answers with the scroll event even
            // for a press that moves nothing, as in the three presses at the end of the list.
            EXPECT_EQ(pressExt(window, step.keys < 0 ? 72 : 80), hitEvent(FM_EV_SCROLL));
        }
        SCOPED_TRACE(step.keys);
        EXPECT_EQ(list(window)->selected, step.selected);
        EXPECT_EQ(bar(window)->position, step.position);
        EXPECT_EQ(rows(window)[0], entry(step.firstRow));
    }
}

TEST_F(ListingTest, PageKeysMoveByTheRowsShown) {
    putTwentyFive();
    Window* window = open();
    ASSERT_NE(window, nullptr);
    setDirectory(window, "\\MANY\\");
    pressExt(window, 81); // PgDn from nothing selected: slot 9, position 0
    EXPECT_EQ(list(window)->selected, 9);
    EXPECT_EQ(bar(window)->position, 0);
    // The selection is already on the last row, so this press moves the slice instead, by the ten
    // rows shown.
    pressExt(window, 81);
    EXPECT_EQ(bar(window)->position, 10);
    pressExt(window, 81); // stops at the maximum
    EXPECT_EQ(bar(window)->position, 15);
    // Position 15 plus slot 9 is the 25th entry, so the last page ends exactly on the last file.
    EXPECT_EQ(rows(window).back(), entry(25));

    // The position is set directly to a value smaller than a page. A page up from 4 would pass the
    // start, so it has to stop at 0, and the selected slot stays as it was.
    bar(window)->position = 4;
    select(window, 3);
    pressExt(window, 73); // PgUp with position 4 and 10 rows
    EXPECT_EQ(bar(window)->position, 0);
    EXPECT_EQ(list(window)->selected, 3);
    EXPECT_EQ(rows(window)[0], entry(1));
}

TEST_F(ListingTest, AShortDirectoryLetsTheSelectionReachEmptySlotsWhereOpenDoesNothing) {
    Window* window = open();
    ASSERT_NE(window, nullptr);
    // The first press selects slot 0, so seven presses end on slot 6, past the four entries of the
    // root.
    for (int i = 0; i < 7; i++) {
        pressExt(window, 80);
    }
    EXPECT_EQ(list(window)->selected, 6);
    EXPECT_EQ(bar(window)->position, 0);
    EXPECT_EQ(rows(window)[6], "");
    const Rows before = rows(window);
    // In order: Enter, the View accelerator in both cases, Ctrl+C, Ctrl+X, and the accelerators of
    // File info and Rename. Each acts on the selected entry, and here there is none.
    for (int16_t key : {13, int('v'), int('V'), 3, 24, int('i'), int('n')}) {
        SCOPED_TRACE(key);
        press(window, key);
        EXPECT_EQ(rows(window), before);
        EXPECT_EQ(shell.windows.windowCount, 1);
    }
    EXPECT_EQ(boxCount(), 0);
    pressExt(window, 83); // Del on an empty slot asks nothing
    EXPECT_EQ(boxCount(), 0);
}

TEST_F(ListingTest, EnterOrTabInAFieldListsAfreshEscKeepsTheList) {
    Window* window = open();
    ASSERT_NE(window, nullptr);
    // A slot is selected first so that the -1 expected below shows that listing afresh clears the
    // selection.
    select(window, 2);
    put("GAMES/OLD.TXT/KEEP.DAT", "k");
    setDirectory(window, "\\GAMES\\", "*.TXT");
    // The subdirectories that match are listed with the files.
    EXPECT_EQ(rows(window)[0], "OLD.TXT\\");
    EXPECT_EQ(rows(window)[1], "README.TXT");
    EXPECT_EQ(rows(window)[2], "");
    EXPECT_EQ(list(window)->selected, -1);
    EXPECT_STREQ(window->title, "File Manager"); // typing a directory keeps the title

    // Tab accepts the mask as Enter does.
    bar(window)->position = 1;
    // The keys are queued before the event because the field reads them while the handler runs.
    // End and three backspaces cut "*.TXT" to "*.", then '*' and Tab (9) make it "*.*". The scroll
    // position was set to 1 beforehand so that its return to 0 can be seen.
    queueKeys({ext(79), 8, 8, 8, '*', 9});
    EXPECT_EQ(send(window, hitEvent(FM_EV_MASK)), eventOf(WindowEventKind::HANDLED));
    EXPECT_STREQ(window->widgets[FM_MASK_FIELD]->text, "*.*");
    EXPECT_EQ(bar(window)->position, 0);
    EXPECT_EQ(rows(window)[0], ".\\");
    EXPECT_EQ(rows(window)[1], "..\\");
    EXPECT_EQ(rows(window)[2], "DOOM\\");
    EXPECT_EQ(rows(window)[3], "OLD.TXT\\");
    EXPECT_EQ(rows(window)[4], "README.TXT");

    const Rows before = rows(window);
    // Esc gives the edit up: the field names the listed directory again.
    queueKeys({ext(79), 8, 8, 8, 8, 8, 8, 27});
    // Six backspaces cut "\GAMES\" to "\" before Esc (27), so the full name expected below must
    // have been put back.
    send(window, hitEvent(FM_EV_DIRECTORY));
    EXPECT_EQ(directory(window), "\\GAMES\\");
    EXPECT_EQ(rows(window), before);
    EXPECT_TRUE(keysConsumed());
}

TEST_F(ListingTest, AnEmptyFloppyDriveKeepsTheOldListAfterItsBox) {
    Window* window = open();
    ASSERT_NE(window, nullptr);
    const Rows before = rows(window);
    for (const char* text : {"A:\\", "a:\\", "b:\\"}) {
        SCOPED_TRACE(text);
        // The 13 is the Enter that closes the error box; the loop covers both drives and a small
        // drive letter.
        setDirectory(window, text, "*.*", {13});
        EXPECT_EQ(lastBoxText(), "Cannot read from floppy!");
        EXPECT_EQ(lastBoxTitle(), "Error!");
        EXPECT_EQ(rows(window), before);
        EXPECT_TRUE(keysConsumed());
    }

    // With a disk in the drive it is listed; a relative directory beginning with A is no drive.
    TempDrive disk{ASSETS_NONE};
    writeFile(disk.onC("DISK.TXT"), "d");
    ASSERT_TRUE(machineSetFloppy('A', disk.driveC));
    // The loop above has already shown boxes, so the later check compares with this count instead
    // of 0.
    const uint16_t boxes = boxCount();
    setDirectory(window, "a:\\");
    EXPECT_EQ(rows(window)[0], "DISK.TXT");
    ASSERT_TRUE(machineSetFloppy('A', ""));
    put("ARCHIVE/OLD.ZIP", "z");
    setDirectory(window, "ARCHIVE\\");
    // Rows 0 and 1 hold the dot entries of the subdirectory.
    EXPECT_EQ(rows(window)[2], "OLD.ZIP");
    EXPECT_EQ(boxCount(), boxes);
}

TEST_F(ListingTest, F5ReadsTheDirectoryAgainAtOnce) {
    Window* window = open();
    ASSERT_NE(window, nullptr);
    put("AB.TXT", "x");
    // The new file is on the disk, but the list still shows what was read at opening; once read,
    // AB.TXT sorts between A.TXT and B.DOC.
    EXPECT_EQ(rows(window)[1], "B.DOC");
    pressExt(window, 63);
    EXPECT_EQ(rows(window)[1], "AB.TXT");
    // The key is served within the same call, and no refresh request stays pending for a later
    // event.
    EXPECT_EQ(shell.fileManager.refreshRequested, 0);
}

TEST_F(ListingTest, AMatchlessMaskOrAMissingDirectoryGivesAnEmptyList) {
    Window* window = open();
    ASSERT_NE(window, nullptr);
    for (const char* dir : {"\\NOWHERE\\", "\\"}) {
        // The second character tells the cases apart: "\NOWHERE\" has one and gets *.*, so only
        // the directory is at fault, while the root has none and gets a mask that matches nothing.
        setDirectory(window, dir, dir[1] ? "*.*" : "*.XYZ");
        EXPECT_EQ(rows(window), Rows(10, ""));
        EXPECT_EQ(bar(window)->count, 0);
    }
    EXPECT_EQ(boxCount(), 0);
}

TEST_F(ListingTest, AShrunkDirectoryBringsTheSliceBackIntoRange) {
    putTwentyFive();
    Window* window = open();
    ASSERT_NE(window, nullptr);
    setDirectory(window, "\\MANY\\");
    bar(window)->position = 15;
    // Removing 18 of the 23 files leaves five and the two dot entries. Seven entries fit in ten
    // slots, so the highest position drops to 0; a slice left at 15 would start past the end and
    // show nothing.
    for (int i = 1; i <= 18; i++) {
        std::remove(drive.onC("MANY/" + many(i)).c_str());
    }
    pressExt(window, 63);
    EXPECT_EQ(bar(window)->count, 0);
    EXPECT_EQ(bar(window)->position, 0);
    EXPECT_EQ(rows(window)[0], ".\\");
}

TEST_F(ListingTest, ANewSizeLaysTheWidgetsOutAgain) {
    Window* window = open();
    ASSERT_NE(window, nullptr);
    window->width = 300;
    window->height = 250;
    window->flags |= WF_RESIZED;
    // The new layout is made on the next call of the handler, even one without an event. It
    // depends on WF_RESIZED, which the handler then clears; changing width and height alone is not
    // enough here.
    send(window, noEvent());
    EXPECT_FALSE(window->flags & WF_RESIZED);
    EXPECT_EQ(list(window)->width, 200);
    EXPECT_EQ(list(window)->height, 160);
    // The list's height is the window's less 90: 250 - 90 = 160 pixels, or 16 rows of 10.
    EXPECT_EQ(list(window)->count, 16);
    EXPECT_EQ(rows(window)[3], "GAMES\\");
    EXPECT_EQ(window->widgets[FM_DIRECTORY_FIELD]->width, 220);
    EXPECT_EQ(bar(window)->x, 211);
    // The track is 26 pixels shorter than the whole bar, so 134 makes the bar as high as the list,
    // 160.
    EXPECT_EQ(bar(window)->width, 134);
    // These are the buttons of the right-hand column, which keep 10 pixels from the edge: 300 - 10
    // - 60 = 230.
    for (int16_t index : {6, 7, 8, 9, 10, 11, 14}) {
        EXPECT_EQ(window->widgets[index]->x, 230) << index;
    }
    // The buttons under the list move down by the 60 pixels the window grew: 148 becomes 208 and
    // 168 becomes 228.
    EXPECT_EQ(window->widgets[12]->y, 208);
    EXPECT_EQ(window->widgets[15]->y, 208);
    EXPECT_EQ(window->widgets[13]->y, 228);
    // The rectangles follow: the Open button's is hit rectangle 4.
    EXPECT_EQ(window->hitRects[FM_EV_OPEN].x1, 230);
    EXPECT_EQ(window->hitRects[FM_EV_DELETE].x1, 230);

    // A window made too small for the list still keeps one slot.
    window->height = 20;
    window->flags |= WF_RESIZED;
    send(window, noEvent());
    // A height of 20 less 90 is negative, so the slot count has a lower limit of 1, and that slot
    // still shows the first entry.
    EXPECT_EQ(list(window)->count, 1);
    EXPECT_EQ(rows(window)[0], "A.TXT");
}

} // namespace
