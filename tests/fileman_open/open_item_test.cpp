// Opening and viewing entries: what each kind of entry gives back, associated programs run
// with the file's path, the "Open file with program" dialog, shortcuts read again.
#include <cstring>

#include "apps/text_viewer.h"
#include "open_fixture.h"

namespace {

class OpenItemTest : public OpenTest {
  protected:
    void SetUp() override {
        OpenTest::SetUp();
        // A program that ends at once, in the root (the current directory).
        put("EDIT.COM", "#!/bin/sh\nexit 0\n", true);
        put("DOCS/README.TXT", "read me\n");
    }

    static const ExecRecord* lastRun() {
        return machineExecRecords().empty() ? nullptr : &machineExecRecords().back();
    }

    // The command tail's text: without its count byte, its final space and CR.
    static std::string tailText(const ExecRecord& run) {
        std::string text(run.tail.begin() + 1, run.tail.end());
        while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) {
            text.pop_back();
        }
        return text;
    }
};

TEST_F(OpenItemTest, EntryKindDecidesTheResult) {
    put("FILEASSC.DAT", "TXT EDIT.COM\n");
    put("DOCS/SETUP.BAT", "@echo off\n");
    put("DOCS/NOTE.com", "lower-case ending\n");
    put("DOCS/COM", "no ending\n");
    struct Case {
        const char* entry; // listed in \DOCS\ .
        uint8_t mode;      // Open or View
        int16_t result;    // what openItem gives
        bool viewer;       // a viewer window was opened
    } cases[] = {
        {"GAME.EXE", OPEN_MODE_OPEN, OPEN_RUN_PROGRAM, false},
        {"GAME.EXE", OPEN_MODE_VIEW, OPEN_RUN_PROGRAM, false},
        {"TOOL.COM", OPEN_MODE_VIEW, OPEN_RUN_PROGRAM, false},
        {"SETUP.BAT", OPEN_MODE_OPEN, OPEN_RUN_BATCH, false},
        {"SETUP.BAT", OPEN_MODE_VIEW, OPEN_DONE, true},
        {"README.TXT", OPEN_MODE_VIEW, OPEN_DONE, true},
        {"NOTE.com", OPEN_MODE_VIEW, OPEN_DONE, true}, // endings are compared exactly
        {"COM", OPEN_MODE_VIEW, OPEN_DONE, true},      // too short to have an ending
    };
    for (const Case& c : cases) {
        char directory[67] = "\\DOCS\\";
        EXPECT_EQ(openItem(directory, c.entry, c.mode, nullptr), c.result) << c.entry;
        EXPECT_STREQ(directory, "\\DOCS\\") << c.entry;
        EXPECT_EQ(shell.windows.windowCount, c.viewer ? 1 : 0) << c.entry;
        if (c.viewer) {
            EXPECT_EQ(topWindow()->handler, textViewerHandler);
            EXPECT_EQ(std::string(topWindow()->title), std::string(c.entry) + " - Text viewer");
        }
        closeAll();
    }
    EXPECT_TRUE(machineExecRecords().empty()); // the caller runs programs and batch files
    EXPECT_EQ(messageBoxRecordCount(), 0);
}

TEST_F(OpenItemTest, DirectoryIsEnteredByOpenAndView) {
    for (uint8_t mode : {OPEN_MODE_OPEN, OPEN_MODE_VIEW}) {
        char directory[67] = "\\";
        EXPECT_EQ(openItem(directory, "DOCS\\", mode, nullptr), OPEN_ENTERED);
        EXPECT_EQ(shell.windows.windowCount, 0);
    }
}

TEST_F(OpenItemTest, OpenRunsTheAssociatedProgramWithTheFullPath) {
    put("FILEASSC.DAT", "DOC WP.EXE\nTXT EDIT.COM\n NOEXT.COM\n");
    put("MY.DIR/README", "no extension, a dotted directory\n");
    put("NOEXT.COM", "#!/bin/sh\nexit 0\n", true);
    struct Case {
        const char* directory; // the directory text
        const char* entry;     // the entry opened
        const char* program;   // what EXEC was given (found in the current directory)
        const char* tail;      // the argument text
    } cases[] = {
        {"\\DOCS\\", "README.TXT", "EDIT.COM", "\\DOCS\\README.TXT"},
        {"C:\\MY.DIR\\", "README", "NOEXT.COM", "C:\\MY.DIR\\README"},
    };
    for (const Case& c : cases) {
        char directory[67];
        strcpy(directory, c.directory);
        EXPECT_EQ(openItem(directory, c.entry, OPEN_MODE_OPEN, nullptr), OPEN_DONE);
        const ExecRecord* run = lastRun();
        ASSERT_NE(run, nullptr) << c.entry;
        EXPECT_EQ(run->program, c.program);
        EXPECT_EQ(tailText(*run), c.tail);
        EXPECT_EQ(run->result, DOS_OK);
        EXPECT_EQ(run->directory, "\\");         // no working directory of its own
        EXPECT_EQ(shell.windows.windowCount, 0); // no dialog
    }
    EXPECT_EQ(messageBoxRecordCount(), 0);
}

TEST_F(OpenItemTest, FileWithoutAssociationOpensTheDialog) {
    put("FILEASSC.DAT", "TXT EDIT.COM\n");
    put("DOCS/PHOTO.BMP", "BM");
    for (const char* entry : {"PHOTO.BMP", "README.TXT"}) {
        char directory[67] = "\\DOCS\\";
        if (strcmp(entry, "README.TXT") == 0) {
            put("FILEASSC.DAT", "DOC WP.EXE\n"); // nothing for TXT
        }
        EXPECT_EQ(openItem(directory, entry, OPEN_MODE_OPEN, nullptr), OPEN_DONE);
        Window* dialog = topWindow();
        ASSERT_NE(dialog, nullptr);
        EXPECT_STREQ(dialog->title, "Open file with program");
        EXPECT_EQ(dialog->width, 200);
        EXPECT_EQ(dialog->height, 110);
        EXPECT_EQ(dialog->handler, openWithHandler);
        ASSERT_EQ(dialog->widgetCount, 5);
        EXPECT_EQ(dialog->hitRectCount, 2);
        const std::string fullPath = std::string("\\DOCS\\") + entry;
        EXPECT_EQ(labels(dialog),
                  (std::vector<std::string>{"Open file", fullPath, "using the \x11program:"}));
        const Widget* field = dialog->widgets[0];
        EXPECT_EQ(field->kind, WK_TEXTFIELD);
        EXPECT_EQ(field->x, 10);
        EXPECT_EQ(field->y, 70);
        EXPECT_EQ(field->width, 130);
        EXPECT_EQ(field->count, OPEN_WITH_PROGRAM_SIZE);
        EXPECT_STREQ(field->text, "");
        EXPECT_EQ(dialog->widgets[1]->kind, WK_BUTTON);
        EXPECT_STREQ(dialog->widgets[1]->text, "Go");
        closeAll();
    }
    // Without the file every Open asks.
    ASSERT_EQ(dosDeleteFile("C:\\FILEASSC.DAT"), DOS_OK);
    char directory[67] = "\\DOCS\\";
    openItem(directory, "README.TXT", OPEN_MODE_OPEN, nullptr);
    ASSERT_NE(topWindow(), nullptr);
    EXPECT_EQ(topWindow()->handler, openWithHandler);
    EXPECT_TRUE(machineExecRecords().empty());
}

TEST_F(OpenItemTest, DialogRunsTheTypedProgramAndStaysOpen) {
    Window* dialog = showOpenWithDialog("\\DOCS\\README.TXT");
    ASSERT_NE(dialog, nullptr);
    // The field is being edited as the dialog opens; Enter there goes on as "Go".
    keys({'E', 'D', 'I', 'T', '.', 'C', 'O', 'M', KEY_ENTER});
    int16_t key = -1;
    EXPECT_EQ(openWithHandler(dialog, noEvent(), nullptr, &key), hitEvent(1));
    EXPECT_EQ(key, -1);
    ASSERT_EQ(machineExecRecords().size(), 1u);
    EXPECT_EQ(lastRun()->program, "EDIT.COM"); // found in the current directory
    EXPECT_EQ(tailText(*lastRun()), "\\DOCS\\README.TXT");
    EXPECT_EQ(shell.windows.windowCount, 1);
    EXPECT_EQ(topWindow(), dialog);
    // Enter alone runs it again; a click on "Go" too.
    key = KEY_ENTER;
    EXPECT_EQ(openWithHandler(dialog, noEvent(), nullptr, &key), hitEvent(1));
    EXPECT_EQ(openWithHandler(dialog, hitEvent(1), nullptr, nullptr), hitEvent(1));
    EXPECT_EQ(machineExecRecords().size(), 3u);
    // Other keys do nothing but are used up, an extended key with its scan code.
    keys({EXT + 59, 'q'});
    key = static_cast<int16_t>(dosReadKey());
    EXPECT_EQ(openWithHandler(dialog, noEvent(), nullptr, &key), noEvent());
    EXPECT_EQ(key, -1);
    EXPECT_EQ(dosReadKey(), 'q');
    key = 'x';
    EXPECT_EQ(openWithHandler(dialog, noEvent(), nullptr, &key), noEvent());
    EXPECT_EQ(machineExecRecords().size(), 3u);
    // Esc in the field runs nothing.
    keys({'Z', 27});
    EXPECT_EQ(openWithHandler(dialog, hitEvent(0), nullptr, nullptr), hitEvent(0));
    EXPECT_EQ(machineExecRecords().size(), 3u);
    EXPECT_EQ(messageBoxRecordCount(), 0);
}

TEST_F(OpenItemTest, OpeningAShortcutReadsTheShortcutsAgain) {
    put("FILEASSC.DAT", "LNK EDIT.COM\n");
    put("DESKTOP/FIRST.LNK", "C:\\EDIT.COM;First;10;10;0;");
    ASSERT_EQ(loadShortcuts(), 1);
    ASSERT_EQ(shell.shortcutList.shortcutCount, 1);
    // The associated program would change the file; here the test does it beforehand.
    put("DESKTOP/FIRST.LNK", "C:\\EDIT.COM;Renamed;10;10;0;");
    char directory[67] = "\\DESKTOP\\";
    EXPECT_EQ(openItem(directory, "FIRST.LNK", OPEN_MODE_OPEN, nullptr), OPEN_DONE);
    ASSERT_NE(lastRun(), nullptr);
    EXPECT_EQ(tailText(*lastRun()), "\\DESKTOP\\FIRST.LNK");
    ASSERT_EQ(shell.shortcutList.shortcutCount, 1);
    EXPECT_STREQ(shell.shortcutList.shortcuts[0].label, "Renamed");
}

TEST_F(OpenItemTest, DialogMemoryFailuresLeaveNoWindow) {
    bool completed = false;
    for (uint32_t n = 1; !completed && n < 200; n++) {
        resetMessageBoxes();
        keys({KEY_ENTER, KEY_ENTER, KEY_ENTER});
        heapFailNth(n);
        Window* dialog = showOpenWithDialog("\\DOCS\\README.TXT");
        heapFailNth(0);
        dropKeys();
        if (dialog != nullptr) {
            EXPECT_EQ(dialog->widgetCount, 5);
            EXPECT_EQ(messageBoxRecordCount(), 0);
            completed = true;
        } else {
            EXPECT_EQ(shell.windows.windowCount, 0) << "n=" << n;
            ASSERT_GE(messageBoxRecordCount(), 1) << "n=" << n;
            EXPECT_EQ(boxTexts().back(), "Not enough memory.") << "n=" << n;
        }
        expectNoLeak();
    }
    EXPECT_TRUE(completed);
}

} // namespace
