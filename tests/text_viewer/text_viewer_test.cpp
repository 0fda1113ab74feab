// The text viewer: lines as the file holds them, the limits, scrolling by keys, the fonts,
// the layout after a size change, and memory running out while a file is read.
#include <cstring>

#include "apps/text_viewer.h"
#include "dos/file.h"
#include "fileman_open/open_fixture.h"

namespace {

class TextViewerTest : public OpenTest {
  protected:
    // A viewer of C:\<name> holding `contents`.
    Window* view(const std::string& contents, const char* name = "TEXT.TXT") {
        put(name, contents);
        return showTextViewer(name, (std::string("C:\\") + name).c_str(), nullptr);
    }

    static Widget* list(Window* w) { return w->widgets[0]; }
    static Widget* vertical(Window* w) { return w->widgets[1]; }
    static Widget* horizontal(Window* w) { return w->widgets[2]; }

    static std::vector<std::string> lines(Window* w) {
        std::vector<std::string> text;
        for (uint16_t i = 0; list(w)->rowSource != nullptr && i < list(w)->count; i++) {
            const char* row = listRow(list(w), i);
            text.push_back(row ? row : "(null)");
        }
        return text;
    }

    // An extended key as the main loop hands it over: 0 in the key cell, the scan code still
    // to be read.
    static void extendedKey(Window* w, uint8_t scanCode) {
        keys({EXT + scanCode});
        int16_t key = static_cast<int16_t>(dosReadKey());
        ASSERT_EQ(key, 0);
        EXPECT_EQ(textViewerHandler(w, noEvent(), nullptr, &key), noEvent());
        EXPECT_EQ(key, 0); // the viewer leaves the key in its cell
    }

    static WindowEvent characterKey(Window* w, int16_t key) {
        return textViewerHandler(w, noEvent(), nullptr, &key);
    }

    static void resize(Window* w, int16_t width, int16_t height) {
        w->width = width;
        w->height = height;
        w->flags = static_cast<uint8_t>(w->flags | WF_RESIZED);
        EXPECT_EQ(textViewerHandler(w, noEvent(), nullptr, nullptr), noEvent());
        EXPECT_EQ(w->flags & WF_RESIZED, 0);
    }

    static std::string numberedLines(int count) {
        std::string text;
        for (int i = 0; i < count; i++) {
            text += "line " + std::to_string(i) + (i + 1 < count ? "\n" : "");
        }
        return text;
    }
};

TEST_F(TextViewerTest, WindowAndWidgetsAsCreated) {
    Window* w = view("A\nB");
    ASSERT_NE(w, nullptr);
    EXPECT_STREQ(w->title, "TEXT.TXT - Text viewer");
    EXPECT_EQ(w->width, 300);
    EXPECT_EQ(w->height, 190);
    EXPECT_EQ(w->flags & (WF_RESIZABLE | WF_MINIMIZABLE), WF_RESIZABLE | WF_MINIMIZABLE);
    EXPECT_EQ(w->handler, textViewerHandler);
    ASSERT_EQ(w->widgetCount, 5);
    struct Expected {
        uint8_t kind;  // WK_*
        int16_t x, y;  // position in the body
        int16_t width; // width or track length
        uint16_t count;
    } expected[] = {
        {WK_LIST, 10, 32, 275, 2},           {WK_SCROLLBAR, 286, 32, 99, 0},
        {WK_SCROLLBAR, 10, 158, 249, 64000}, {WK_BUTTON, 10, 10, 120, 0},
        {WK_BUTTON, 132, 10, 100, 0},
    };
    for (uint16_t i = 0; i < 5; i++) {
        const Widget* widget = w->widgets[i];
        EXPECT_EQ(widget->kind, expected[i].kind) << i;
        EXPECT_EQ(widget->x, expected[i].x) << i;
        EXPECT_EQ(widget->y, expected[i].y) << i;
        EXPECT_EQ(widget->width, expected[i].width) << i;
        EXPECT_EQ(widget->count, expected[i].count) << i;
    }
    EXPECT_EQ(list(w)->height, 125);
    EXPECT_EQ(list(w)->flags & WG_SELECTABLE, 0);
    EXPECT_EQ(vertical(w)->linkIndex, 0);
    EXPECT_EQ(vertical(w)->linkedValue, &list(w)->topRow);
    EXPECT_EQ(horizontal(w)->flags & WG_HORIZONTAL, WG_HORIZONTAL);
    EXPECT_EQ(horizontal(w)->linkedValue, &list(w)->position);
    EXPECT_STREQ(w->widgets[3]->text, "\x11Monospace font");
    EXPECT_STREQ(w->widgets[4]->text, "\x11Normal font");
    EXPECT_EQ(messageBoxRecordCount(), 0);
}

TEST_F(TextViewerTest, LinesAreTheTextBetweenLineBreaks) {
    struct Case {
        const char* name;               // what the case shows
        std::string contents;           // the file's bytes
        std::vector<std::string> shown; // the list's lines
    } cases[] = {
        {"no final break", "A\nB", {"A", "B"}},
        {"final break", "A\nB\n", {"A", "B", ""}},
        {"empty file", "", {""}},
        {"CR LF", "A\r\nB\r\n", {"A", "B", ""}},
        {"lone CR stays", "A\rB", {"A\rB"}},
        {"Ctrl-Z ends the text",
         std::string("A\nB\x1A"
                     "C\nD"),
         {"A", "B"}},
        {"NUL shows as a space", std::string("A\0B\n", 4), {"A B", ""}},
        {"bytes above 127", "\xC4\xB3\xFF", {"\xC4\xB3\xFF"}},
        {"empty lines", "\n\n", {"", "", ""}},
    };
    for (const Case& c : cases) {
        Window* w = view(c.contents);
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_EQ(lines(w), c.shown) << c.name;
        EXPECT_EQ(vertical(w)->count, 0) << c.name; // fewer lines than the 12 rows
        closeAll();
    }
    EXPECT_EQ(messageBoxRecordCount(), 0);
    expectNoLeak();
}

TEST_F(TextViewerTest, LineBreakLimitAndUnreadableFiles) {
    struct Case {
        const char* name;     // what the case shows
        std::string contents; // the file's bytes; empty name below means no file
        bool exists;          // the file is there
        bool shown;           // the text was loaded
        uint16_t count;       // lines in the list
    } cases[] = {
        {"16000 breaks", std::string(16000, '\n'), true, true, 16001},
        {"16001 breaks", std::string(16001, '\n'), true, false, 0},
        {"far more breaks", std::string(200000, '\n'), true, false, 0},
        {"missing file", "", false, false, 0},
    };
    for (const Case& c : cases) {
        resetMessageBoxes();
        keys({KEY_ENTER});
        Window* w =
            c.exists ? view(c.contents) : showTextViewer("GONE.TXT", "C:\\GONE.TXT", nullptr);
        dropKeys();
        ASSERT_NE(w, nullptr) << c.name; // the window stays open either way
        EXPECT_EQ(shell.windows.windowCount, 1);
        EXPECT_EQ(list(w)->count, c.count) << c.name;
        EXPECT_EQ(list(w)->rowSource != nullptr, c.shown) << c.name;
        if (c.shown) {
            EXPECT_EQ(messageBoxRecordCount(), 0) << c.name;
            EXPECT_EQ(vertical(w)->count, c.count - 12) << c.name;
        } else {
            ASSERT_EQ(messageBoxRecordCount(), 1) << c.name;
            EXPECT_STREQ(messageBoxRecord(0)->text, "Too big file! Use text editor to open it.");
            EXPECT_STREQ(messageBoxRecord(0)->title, "Info");
        }
        closeAll();
    }
    expectNoLeak();
}

TEST_F(TextViewerTest, CountingStopsPastTheLimitAndRewinds) {
    put("MANY.TXT", std::string(50000, '\n'));
    put("FEW.TXT", "a\nb\r\nc");
    File* many = fileOpen("C:\\MANY.TXT", "r");
    ASSERT_NE(many, nullptr);
    EXPECT_EQ(countLineBreaks(many), TEXT_VIEWER_MAX_BREAKS + 1);
    EXPECT_EQ(fileTell(many), 0);
    fileClose(many);
    File* few = fileOpen("C:\\FEW.TXT", "r");
    ASSERT_NE(few, nullptr);
    EXPECT_EQ(countLineBreaks(few), 2u);
    EXPECT_EQ(fileTell(few), 0);
    EXPECT_EQ(fileGetc(few), 'a');
    fileClose(few);
}

TEST_F(TextViewerTest, OverlongLinesAreCut) {
    const std::string longLine(70000, 'x');
    Window* w = view(longLine + "\r\nB\n" + std::string(65534, 'y') + "\n" + longLine);
    ASSERT_NE(w, nullptr);
    const std::vector<std::string> shown = lines(w);
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0], std::string(TEXT_VIEWER_MAX_LINE, 'x'));
    EXPECT_EQ(shown[1], "B"); // the rest of the cut line is not a line of its own
    EXPECT_EQ(shown[2], std::string(65534, 'y'));
    EXPECT_EQ(shown[3], std::string(TEXT_VIEWER_MAX_LINE, 'x'));
    EXPECT_EQ(messageBoxRecordCount(), 0);
}

// The lines are read from the file as they are shown: a file many times the heap is shown
// whole, the heap holding where its lines begin and not their text.
TEST_F(TextViewerTest, AFileFarBiggerThanTheHeapIsShownWhole) {
    std::string text;
    for (int i = 0; i < 4000; i++) {
        text += std::to_string(i) + std::string(500, char('a' + i % 26)) + "\r\n";
    }
    heapSetLimit(heapBytesInUse() + 256 * 1024); // the file is 2 MB
    Window* w = view(text + "end");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(messageBoxRecordCount(), 0);
    const std::vector<std::string> shown = lines(w);
    ASSERT_EQ(shown.size(), 4001u);
    EXPECT_EQ(shown[0], "0" + std::string(500, 'a'));
    EXPECT_EQ(shown[3999], "3999" + std::string(500, char('a' + 3999 % 26)));
    EXPECT_EQ(shown[4000], "end");
    heapSetLimit(0);
}

// The file is read in blocks: lines, CR LF pairs and cut lines that lie across the edges of
// what is read at a time come out as from a file read byte by byte.
TEST_F(TextViewerTest, LinesAcrossTheEdgesOfTheBlocksReadStayWhole) {
    const std::string cut(TEXT_VIEWER_MAX_LINE, 'x');
    struct Case {
        const char* name;               // what the case shows
        std::string contents;           // the file's bytes
        std::vector<std::string> shown; // the list's lines
    } cases[] = {
        {"CR LF across a block edge",
         std::string(65535, 'a') + "\r\nB",
         {std::string(65535, 'a').substr(0, TEXT_VIEWER_MAX_LINE), "B"}},
        {"many short lines past a block",
         [] {
             std::string text;
             for (int i = 0; i < 12000; i++) {
                 text += "line\r\n";
             }
             return text + "end";
         }(),
         {}},
        {"a line longer than all that is held",
         std::string(300000, 'x') + "\r\nB\n",
         {cut, "B", ""}},
        {"Ctrl-Z in a later block",
         std::string(100000, 'c') + "\nD\x1A" + "E\nF",
         {std::string(100000, 'c').substr(0, TEXT_VIEWER_MAX_LINE), "D"}},
    };
    for (Case& c : cases) {
        if (c.shown.empty()) {
            c.shown.assign(12000, "line");
            c.shown.push_back("end");
        }
        Window* w = view(c.contents);
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_EQ(lines(w), c.shown) << c.name;
        closeAll();
    }
    EXPECT_EQ(messageBoxRecordCount(), 0);
    expectNoLeak();
}

TEST_F(TextViewerTest, KeysScrollWithinTheirLimits) {
    Window* w = view(numberedLines(100));
    ASSERT_NE(w, nullptr);
    resize(w, 300, 165); // a list 100 high: 10 rows
    ASSERT_EQ(list(w)->height, 100);
    EXPECT_EQ(vertical(w)->count, 90);

    constexpr uint8_t HOME = 71, UP = 72, PGUP = 73, LEFT = 75, RIGHT = 77, END = 79, DOWN = 80,
                      PGDN = 81, F1 = 59, CTRL_END = 117, CTRL_HOME = 119;
    struct Step {
        uint8_t scan;      // key pressed
        int times;         // how often
        uint16_t topRow;   // first line shown afterwards
        uint16_t position; // first column shown afterwards
    } steps[] = {
        {UP, 1, 0, 0},
        {DOWN, 1, 1, 0},
        {F1, 1, 2, 0},
        {PGDN, 1, 12, 0},
        {PGUP, 2, 0, 0},
        {PGDN, 8, 80, 0},
        {PGDN, 1, 90, 0},
        {DOWN, 5, 90, 0},
        {UP, 3, 87, 0},
        {LEFT, 1, 87, 0},
        {RIGHT, 20, 87, 20},
        {LEFT, 5, 87, 15},
        {END, 1, 87, 49},
        {HOME, 1, 87, 15},
        {HOME, 1, 87, 0},
        {END, 2000, 87, 64000},
        {RIGHT, 1, 87, 64000},
        {CTRL_HOME, 1, 0, 64000},
        {CTRL_END, 1, 90, 64000},
        {CTRL_END, 1, 90, 64000},
        {CTRL_HOME, 1, 0, 64000},
        {CTRL_END, 1, 90, 64000},
        {UP, 3, 87, 64000},
    };
    for (const Step& s : steps) {
        for (int i = 0; i < s.times; i++) {
            extendedKey(w, s.scan);
        }
        EXPECT_EQ(list(w)->topRow, s.topRow) << int(s.scan);
        EXPECT_EQ(vertical(w)->position, s.topRow) << int(s.scan);
        EXPECT_EQ(list(w)->position, s.position) << int(s.scan);
        EXPECT_EQ(horizontal(w)->position, s.position) << int(s.scan);
    }
    // Character keys other than the font letters change nothing.
    EXPECT_EQ(characterKey(w, 'x'), noEvent());
    EXPECT_EQ(list(w)->topRow, 87);
}

TEST_F(TextViewerTest, HomeAndEndMoveAnEighthOfTheListWidth) {
    Window* w = view("text");
    ASSERT_NE(w, nullptr);
    extendedKey(w, 79);
    EXPECT_EQ(list(w)->position, 34); // 275 / 8
    extendedKey(w, 71);
    EXPECT_EQ(list(w)->position, 0);
}

TEST_F(TextViewerTest, FontButtonsAndKeys) {
    Window* w = view("A\nB");
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(shell.screen.monoFont, nullptr);
    EXPECT_EQ(characterKey(w, 'm'), hitEvent(3));
    ASSERT_NE(shell.screen.monoFont, nullptr); // loaded the first time
    EXPECT_NE(list(w)->flags & WG_MONOSPACE, 0);
    const uint8_t* loaded = shell.screen.monoFont;
    EXPECT_EQ(characterKey(w, 'n'), hitEvent(4));
    EXPECT_EQ(list(w)->flags & WG_MONOSPACE, 0);
    EXPECT_EQ(textViewerHandler(w, hitEvent(3), nullptr, nullptr),
              hitEvent(3));                   // the button's click
    EXPECT_EQ(shell.screen.monoFont, loaded); // not loaded again
    EXPECT_NE(list(w)->flags & WG_MONOSPACE, 0);
    EXPECT_EQ(characterKey(w, 'N'), hitEvent(4));
    EXPECT_EQ(characterKey(w, 'M'), hitEvent(3));
    EXPECT_NE(list(w)->flags & WG_MONOSPACE, 0);
    // A second viewer starts with the proportional font.
    Window* second = view("C", "OTHER.TXT");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(list(second)->flags & WG_MONOSPACE, 0);
}

TEST_F(TextViewerTest, MissingMonospaceFontLeavesTheProportionalOne) {
    ASSERT_EQ(dosDeleteFile("C:\\FONTS\\CGAMON.FON"), DOS_OK);
    Window* w = view("A");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(characterKey(w, 'm'), hitEvent(3));
    EXPECT_EQ(shell.screen.monoFont, nullptr);
    EXPECT_EQ(list(w)->flags & WG_MONOSPACE, 0);
}

TEST_F(TextViewerTest, LayoutFollowsTheWindowSize) {
    Window* w = view(numberedLines(300));
    ASSERT_NE(w, nullptr);
    struct Case {
        int16_t width, height;         // new window width and body height
        int16_t listWidth, listHeight; // the list afterwards
        int16_t barX, barTrack;        // the vertical bar
        int16_t hBarY, hBarTrack;      // the horizontal bar
        uint16_t maximum;              // the vertical bar's largest position
    } cases[] = {
        {400, 300, 375, 235, 386, 209, 268, 349, 300 - 23},
        {300, 190, 275, 125, 286, 99, 158, 249, 300 - 12},
        {20, 30, 0, 0, 11, 12, 33, 12, 300}, // too small: nothing negative
    };
    for (const Case& c : cases) {
        resize(w, c.width, c.height);
        EXPECT_EQ(list(w)->width, c.listWidth) << c.width;
        EXPECT_EQ(list(w)->height, c.listHeight) << c.width;
        EXPECT_EQ(vertical(w)->x, c.barX) << c.width;
        EXPECT_EQ(vertical(w)->width, c.barTrack) << c.width;
        EXPECT_EQ(horizontal(w)->y, c.hBarY) << c.width;
        EXPECT_EQ(horizontal(w)->width, c.hBarTrack) << c.width;
        EXPECT_EQ(horizontal(w)->count, 64000);
        EXPECT_EQ(vertical(w)->count, c.maximum) << c.width;
        // The hit rectangles moved along: the vertical bar's is the second.
        EXPECT_EQ(w->hitRects[1].x1, c.barX);
        EXPECT_EQ(w->hitRects[1].y2 - w->hitRects[1].y1, c.barTrack + 26);
    }
}

TEST_F(TextViewerTest, GrowingTheWindowKeepsTheViewInRange) {
    Window* w = view(numberedLines(30));
    ASSERT_NE(w, nullptr);
    for (int i = 0; i < 18; i++) {
        extendedKey(w, 80);
    }
    ASSERT_EQ(list(w)->topRow, 18); // 30 lines, 12 rows
    resize(w, 300, 265);            // 20 rows: at most 10 lines above the view
    EXPECT_EQ(vertical(w)->count, 10);
    EXPECT_EQ(list(w)->topRow, 10);
    EXPECT_EQ(vertical(w)->position, 10);
}

// Every allocation is failed in turn: no window remains when the window or a widget could
// not be made; a failure while reading leaves the window open and empty after both boxes.
TEST_F(TextViewerTest, MemoryRunningOutWhileOpening) {
    put("TEXT.TXT", "one\ntwo\nthree");
    bool completed = false;
    for (uint32_t n = 1; !completed && n < 200; n++) {
        resetMessageBoxes();
        keys({KEY_ENTER, KEY_ENTER, KEY_ENTER});
        heapFailNth(n);
        Window* w = showTextViewer("TEXT.TXT", "C:\\TEXT.TXT", nullptr);
        heapFailNth(0);
        dropKeys();
        const std::vector<std::string> boxes = boxTexts();
        if (w == nullptr) {
            EXPECT_EQ(shell.windows.windowCount, 0) << "n=" << n;
            ASSERT_FALSE(boxes.empty()) << "n=" << n;
            EXPECT_EQ(boxes.back(), "Not enough memory.") << "n=" << n;
        } else if (boxes.empty()) {
            EXPECT_EQ(lines(w), (std::vector<std::string>{"one", "two", "three"}));
            completed = true;
        } else {
            EXPECT_EQ(boxes,
                      (std::vector<std::string>{"Not enough memory.",
                                                "Too big file! Use text editor to open it."}))
                << "n=" << n;
            EXPECT_EQ(list(w)->rowSource, nullptr) << "n=" << n;
            EXPECT_EQ(list(w)->count, 0) << "n=" << n;
            EXPECT_EQ(vertical(w)->count, 0) << "n=" << n;
        }
        expectNoLeak();
    }
    EXPECT_TRUE(completed);
}

} // namespace
