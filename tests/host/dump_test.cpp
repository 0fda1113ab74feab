// The dump read straight from the shell's records: names of fields, texts as UTF-8, the text
// screen, the exit status.
#include <gtest/gtest.h>

#include "desktop/desktop.h"
#include "host/dump.h"
#include "vga/video.h"
#include "widgets/widget.h"
#include "wm/window.h"

namespace {

// The records are built on the stack and hung into the global shell, so the dump reads them where
// it would read the live windows.
TEST(Dump, WindowsAndWidgetsByTheirRecords) {
    // The literal is split after \x11 because F is a hex digit: written together, the escape would
    // run on as \x11F.
    char title[] = "\x11"
                   "Files \x82";
    char rowA[] = "README.TXT", rowB[] = "DOCS\\";
    char* rows[] = {rowA, rowB};
    Widget list;
    list.kind = WK_LIST;
    list.x = 4;
    list.y = 5;
    list.width = 100;
    list.height = 60;
    list.lines = rows;
    // The row array has no end mark, so this count must match the entries in rows.
    list.count = 2;
    list.selected = 1;
    list.topRow = 0;
    Widget* widgets[] = {&list};
    Window window;
    window.title = title;
    window.x = 10;
    window.y = 20;
    window.width = 200;
    window.height = 80;
    window.flags = WF_RESIZABLE;
    window.modeless = 1;
    window.widgets = widgets;
    window.widgetCount = 1;
    Window* list1[] = {&window};
    uint16_t order[] = {0};
    shell.windows.windowList = list1;
    shell.windows.windowOrder = order;
    shell.windows.windowCount = 1;
    shell.windows.activeWindow = 0;

    nlohmann::ordered_json dump = dumpState(DUMP_RUNNING);
    // Unhooked before the checks, because a failing ASSERT leaves the test at once and would leave
    // the shell pointing at dead locals.
    shell.windows.windowList = nullptr;
    shell.windows.windowOrder = nullptr;
    shell.windows.windowCount = 0;
    shell.windows.activeWindow = -1;

    EXPECT_EQ(dump["activeWindow"], 0);
    EXPECT_EQ(dump["windowCount"], 1);
    EXPECT_EQ(dump["windowOrder"], nlohmann::json::array({0}));
    ASSERT_EQ(dump["windows"].size(), 1u);
    const auto& w = dump["windows"][0];
    EXPECT_EQ(w["title"], "\x11"
                          "Files \xC3\xA9"); // accelerator mark kept, 0x82 is e acute
    EXPECT_EQ(w["x"], 10);
    EXPECT_EQ(w["y"], 20);
    EXPECT_EQ(w["width"], 200);
    EXPECT_EQ(w["height"], 80);
    EXPECT_EQ(w["flags"], WF_RESIZABLE);
    EXPECT_EQ(w["modeless"], 1);
    ASSERT_EQ(w["widgets"].size(), 1u);
    const auto& l = w["widgets"][0];
    EXPECT_EQ(l["kind"], WK_LIST);
    EXPECT_EQ(l["x"], 4);
    EXPECT_EQ(l["y"], 5);
    // No text was given to the list, yet the key is there with an empty string.
    EXPECT_EQ(l["text"], "");
    EXPECT_EQ(l["count"], 2);
    EXPECT_EQ(l["selected"], 1);
    EXPECT_EQ(l["rows"], nlohmann::json::array({"README.TXT", "DOCS\\"}));
    EXPECT_TRUE(dump["exitStatus"].is_null());
}

TEST(Dump, TextScreenRowsAndExitStatus) {
    adapterReset(); // mode 3
    textPutCell(0, 0, 'A', 7);
    textPutCell(0, 1, 0xC4, 7); // a box line
    textPutCell(0, 5, 'B', 7);  // blanks between stay
    textPutCell(24, 79, 0xDB, 7);
    nlohmann::ordered_json dump = dumpState(0);
    ASSERT_TRUE(dump["textScreen"].is_array());
    ASSERT_EQ(dump["textScreen"].size(), 25u);
    // Blanks between characters stay and those after the last one go: columns 2 to 4 remain,
    // columns 6 to 79 do not. The byte 0xC4 becomes the three bytes of U+2500.
    EXPECT_EQ(dump["textScreen"][0], "A\xE2\x94\x80   B");
    EXPECT_EQ(dump["textScreen"][1], "");
    // The character is in the last column, so 79 blanks stay before it, and 0xDB takes three bytes
    // in UTF-8: 82 in all.
    EXPECT_EQ(dump["textScreen"][24].get<std::string>().size(), 79u + 3u);
    // Status 0 is a number here, distinct from the null of a running shell.
    EXPECT_EQ(dump["exitStatus"], 0);

    // Mode 6 is a graphics mode, which has no character cells to list.
    biosSetVideoMode(6);
    EXPECT_TRUE(dumpState(DUMP_RUNNING)["textScreen"].is_null());
    adapterReset();
}

} // namespace
