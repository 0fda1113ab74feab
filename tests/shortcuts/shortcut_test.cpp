// Shortcut files: the field rules on reading, the exact text on writing, and the limits.
#include <cstring>
#include <string>

#include "desktop/desktop.h"
#include "gfx/gfx.h"
#include "gfx/icon.h"
#include "launcher/launcher_fixture.h"

namespace {

struct ShortcutTest : LauncherTest {
    void link(const std::string& name, const std::string& text) { put("DESKTOP/" + name, text); }
    std::string linkText(const std::string& name) { return readFile(drive.onC("DESKTOP/" + name)); }
};

TEST_F(ShortcutTest, FieldsAreRead) {
    // Marked first and last bytes show that all 100 bytes of the icon arrive, and the text after
    // them must not matter.
    std::string icon(100, '\0');
    icon[0] = '\x81';
    icon[99] = '\x7E';
    put("icons/wp.ico", icon + "extra bytes");
    struct Case {
        const char* text;     // the file
        const char* program;  // program
        const char* label;    // label
        int16_t x;            // x
        int16_t y;            // y
        // One byte wide, so a 300 in the file is expected as 300 - 256 = 44.
        uint8_t prompt;       // promptBeforeRun
        const char* iconFile; // null: no icon
    } cases[] = {
        {"C:\\WP\\WP.EXE;Write;300;100;1;icons\\wp.ico", "C:\\WP\\WP.EXE", "Write", 300, 100, 1,
         "icons\\wp.ico"},
        {"C:\\WP\\WP.EXE;Write;300;100;1;icons\\wp.ico\r\n", "C:\\WP\\WP.EXE", "Write", 300, 100, 1,
         nullptr},
        {"C:\\DOS\\EDIT.COM;Editor;-5;20;0;", "C:\\DOS\\EDIT.COM", "Editor", -5, 20, 0, nullptr},
        {"P;L; +7;-0012x;300;", "P", "L", 7, -12, 44, nullptr},
        {"P;L;;;;", "P", "L", 0, 0, 0, nullptr},
        {"C:\\X.EXE;Lab", "C:\\X.EXE", "Lab", 0, 0, 0, nullptr},
        {"C:\\X.EXE;Lab;12", "C:\\X.EXE", "Lab", 12, 0, 0, nullptr},
        {"", "", "", 0, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case has to start without records, because the count asserted below is for its one
        // file.
        shortcutsReset();
        link("ONE.LNK", c.text);
        // The result tells success, not a number of files: other tests here get 1 for two links
        // and for none, and 0 when memory runs out.
        ASSERT_EQ(loadShortcuts(), 1);
        ASSERT_EQ(shell.shortcutList.shortcutCount, 1);
        const Shortcut& s = shell.shortcutList.shortcuts[0];
        EXPECT_STREQ(s.fileName, "ONE.LNK");
        EXPECT_STREQ(s.program, c.program);
        EXPECT_STREQ(s.label, c.label);
        EXPECT_EQ(s.x, c.x);
        EXPECT_EQ(s.y, c.y);
        EXPECT_EQ(s.promptBeforeRun, c.prompt);
        if (c.iconFile) {
            ASSERT_NE(s.iconFile, nullptr);
            EXPECT_STREQ(s.iconFile, c.iconFile);
            // Asserted, since the lines below dereference the icon.
            ASSERT_NE(s.icon, nullptr);
            EXPECT_EQ(s.icon->bits[0], 0x81);
            EXPECT_EQ(s.icon->bits[99], 0x7E);
        } else {
            EXPECT_EQ(s.iconFile, nullptr);
            EXPECT_EQ(s.icon, nullptr);
        }
    }
}

// Program, label, x and icon name are all too long: 100 characters of program are cut to 80 and 40
// of label to 32. The excess has to be dropped up to the next separator, or the rest of x would
// spill into y, which must still be 12.
TEST_F(ShortcutTest, OverlongFieldsAreCutAtTheirLimits) {
    std::string program(100, 'P');
    std::string label(40, 'L');
    std::string icon(120, 'I');
    link("LONG.LNK", program + ";" + label + ";0000001234;12;3;" + icon);
    ASSERT_EQ(loadShortcuts(), 1);
    ASSERT_EQ(shell.shortcutList.shortcutCount, 1);
    EXPECT_EQ(std::string(shell.shortcutList.shortcuts[0].program), program.substr(0, 80));
    EXPECT_EQ(std::string(shell.shortcutList.shortcuts[0].label), label.substr(0, 32));
    EXPECT_EQ(shell.shortcutList.shortcuts[0].x, 0); // six characters kept: "000000"
    EXPECT_EQ(shell.shortcutList.shortcuts[0].y, 12);
    EXPECT_EQ(shell.shortcutList.shortcuts[0].promptBeforeRun, 3);
    EXPECT_EQ(shell.shortcutList.shortcuts[0].iconFile, nullptr);
}

TEST_F(ShortcutTest, SavedFilesReproduceWhatWasRead) {
    link("EDIT.LNK", "C:\\DOS\\EDIT.COM;Editor;-5;20;0;");
    link("ABCDEFGH.LNK", "C:\\G.EXE;Game;10;10;300;icons\\g.ico");
    put("icons/g.ico", std::string(100, 'x'));
    link("IGNORED.TXT", "not a shortcut");
    ASSERT_EQ(loadShortcuts(), 1);
    ASSERT_EQ(shell.shortcutList.shortcutCount, 2);
    // Written to the drive second, yet expected first: the order is by name, not by creation.
    EXPECT_STREQ(shell.shortcutList.shortcuts[0].fileName, "ABCDEFGH.LNK");
    EXPECT_STREQ(shell.shortcutList.shortcuts[1].fileName, "EDIT.LNK");
    shell.shortcutList.shortcuts[0].x = 25;
    EXPECT_EQ(saveShortcut(0), DOS_OK);
    shell.shortcutList.shortcuts[1].y = 30;
    EXPECT_EQ(saveShortcut(1), DOS_OK);
    // The prompt byte is written as held, 44, not as the 300 first read, and the icon name stays
    // the last field.
    EXPECT_EQ(linkText("ABCDEFGH.LNK"), "C:\\G.EXE;Game;25;10;44;icons\\g.ico");
    EXPECT_EQ(linkText("EDIT.LNK"), "C:\\DOS\\EDIT.COM;Editor;-5;30;0;");
    EXPECT_EQ(saveShortcut(7), DOS_OK); // no such record: nothing happens
    // Reading again from disk proves that the changed positions were in the files and not just in
    // memory.
    reloadShortcuts();
    ASSERT_EQ(shell.shortcutList.shortcutCount, 2);
    EXPECT_EQ(shell.shortcutList.shortcuts[0].x, 25);
    EXPECT_EQ(shell.shortcutList.shortcuts[1].y, 30);
}

TEST_F(ShortcutTest, MovingByKeyRewritesTheFile) {
    link("EDITOR.LNK", "C:\\DOS\\EDIT.COM;Editor;-5;20;0;");
    ASSERT_EQ(loadShortcuts(), 1);
    resetDesktop(); // no built-in icons: desktop index 0 is the shortcut
    setVideoMode(6);
    shell.desktop.selectedIcon = 0;
    // -5 taken as 16 unsigned bits is 65531, far right of the screen, so the move is refused and x
    // stays.
    moveIconByKey(157); // Alt+Right: a negative x is beyond the bound without its sign
    EXPECT_EQ(shell.shortcutList.shortcuts[0].x, -5);
    // One step down adds 10 to y, 20 to 30, and saves the link with no call to saveShortcut here.
    moveIconByKey(160); // Alt+Down
    EXPECT_EQ(linkText("EDITOR.LNK"), "C:\\DOS\\EDIT.COM;Editor;-5;30;0;");
}

TEST_F(ShortcutTest, NoDesktopMeansNoShortcuts) {
    EXPECT_EQ(loadShortcuts(), 1);
    EXPECT_EQ(shell.shortcutList.shortcutCount, 0);
}

TEST_F(ShortcutTest, OutOfMemoryKeepsWhatWasRead) {
    link("A.LNK", "A;A;1;1;0;");
    link("B.LNK", "B;B;2;2;0;");
    heapFailNth(2); // the array grown for the second record
    // Failure is reported, but the record for A stays complete and counted, and B adds nothing.
    EXPECT_EQ(loadShortcuts(), 0);
    ASSERT_EQ(shell.shortcutList.shortcutCount, 1);
    EXPECT_STREQ(shell.shortcutList.shortcuts[0].program, "A");
}

TEST_F(ShortcutTest, ReloadWithoutMemoryEndsTheProgram) {
    link("A.LNK", "A;A;1;1;0;");
    ASSERT_EQ(loadShortcuts(), 1);
    // The block runs in a child process, so neither the failing allocation nor the exit reaches
    // the test process. Where loadShortcuts returns 0, reloadShortcuts ends the program.
    EXPECT_EXIT(
        {
            heapFailNth(1);
            reloadShortcuts();
        },
        ::testing::ExitedWithCode(EXIT_FAILURE), "");
}

} // namespace

namespace {

TEST_F(ShortcutTest, MalformedFilesStayInsideTheirRecords) {
    struct Case {
        // A std::string and not a C string, because one case holds NUL bytes and is given its
        // length, 16, explicitly.
        std::string text;    // the file
        size_t programChars; // characters of program kept
        // The six digits 999999 do not fit in 16 bits: 999999 - 15 * 65536 = 16959 is what x
        // holds. A lone minus sign reads as 0.
        int16_t x;           // x as read
        const char* label;   // label as read
    } cases[] = {
        {std::string(5000, 'x'), 80, 0, ""},                // no separator at all
        {std::string(30, ';'), 0, 0, ""},                   // separators only; the rest is the icon
        {std::string("ab\0cd;L\0M;7;8;9;", 16), 2, 7, "L"}, // NUL bytes inside fields
        {"P;L;99999999999999999999;1;1;", 1, int16_t(999999), "L"}, // six digits kept
        {"P;L;-;+-5;;", 1, 0, "L"},
        {std::string(80, 'p') + ";" + std::string(32, 'l') + ";1;1;1;", 80, 1,
         "llllllllllllllllllllllllllllllll"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        shortcutsReset();
        link("BAD.LNK", c.text);
        ASSERT_EQ(loadShortcuts(), 1);
        ASSERT_EQ(shell.shortcutList.shortcutCount, 1);
        // The length checks the terminator too: 5000 characters without a separator must end after
        // 80, and ab followed by a NUL counts 2.
        EXPECT_EQ(strlen(shell.shortcutList.shortcuts[0].program), c.programChars);
        EXPECT_STREQ(shell.shortcutList.shortcuts[0].label, c.label);
        EXPECT_EQ(shell.shortcutList.shortcuts[0].x, c.x);
        EXPECT_EQ(shell.shortcutList.shortcuts[0].icon, nullptr);
    }
}

} // namespace
