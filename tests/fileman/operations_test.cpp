// Copy, cut and paste of files and directories, delete, and the two dialogs, driven through
// the file manager window's handler.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "dos/dos.h"
#include "exec/exec.h"
#include "fileman/clipboard.h"
#include "fileman/file_manager.h"
#include "fileman/file_operations.h"
#include "fileman/paste_progress.h"
#include "fileman_fixture.h"
#include "pc/machine.h"
#include "robust/disk_limit.h"
#include "widgets/widget.h"
#include "wm/window.h"

namespace {

using Texts = std::vector<std::string>;
using ::testing::Contains;

constexpr int YES = 13; // Enter answers a question with its first button
constexpr int NO = 27;  // Esc counts as No

// Bytes a text-mode copy would change: CR LF, a DOS end-of-file mark, a NUL and a high byte.
const std::string SOURCE_BYTES = std::string("line\r\n\x1A\xFF", 8) + std::string(1, '\0') + "end";

// Drives the window through keys and then checks three things: the files on the host, the text of
// the last box and the shared clipboard. Setup provides one source file and two empty directories
// to paste into. A key press runs the whole operation, boxes included, before it returns, so the
// answers must be queued beforehand.
class OperationsTest : public FileManagerTest {
  protected:
    void SetUp() override {
        FileManagerTest::SetUp();
        put("DOCS/README.TXT", SOURCE_BYTES);
        put("TMP/");
        put("THIRD/");
        window = open();
        ASSERT_NE(window, nullptr);
    }

    // Lists the directory and acts on the entry with a key.
    void onEntry(const std::string& dir, const std::string& entry, int16_t key) {
        setDirectory(window, dir);
        selectEntry(window, entry);
        press(window, key);
    }
    // Lists the directory and pastes there; boxKeys answer the boxes of the paste.
    void pasteIn(const std::string& dir, const std::vector<int>& boxKeys = {}) {
        setDirectory(window, dir);
        queueKeys(boxKeys);
        // Key 22 is Ctrl+V and pastes, as 3 (Ctrl+C) copies and 24 (Ctrl+X) cuts.
        press(window, 22);
    }

    Window* window = nullptr;
};

TEST_F(OperationsTest, PasteWithNothingOnTheClipboardOnlySaysSo) {
    pasteIn("\\TMP\\", {YES});
    EXPECT_EQ(lastBoxText(), "Nothing to paste!");
    EXPECT_EQ(lastBoxTitle(), "Info");
    // Rows 0 and 1 hold the two dot entries of a subdirectory, so row 2 is the first real entry,
    // and empty here.
    EXPECT_EQ(rows(window)[2], "");
}

TEST_F(OperationsTest, ACopiedFileIsPastedByteForByteAsOftenAsWanted) {
    onEntry("\\DOCS\\", "README.TXT", 3);
    EXPECT_EQ(shell.clipboard.clipboardMode, CLIP_COPY);
    EXPECT_STREQ(shell.clipboard.clipboardPath, "\\DOCS\\README.TXT");
    EXPECT_STREQ(shell.clipboard.clipboardName, "README.TXT");

    // One Copy serves both pastes: pasting a copied file leaves the clipboard filled.
    for (const char* dir : {"TMP", "THIRD"}) {
        pasteIn(std::string("\\") + dir + "\\");
        EXPECT_EQ(contentsOnC(std::string(dir) + "/README.TXT"), SOURCE_BYTES);
        EXPECT_EQ(rows(window)[2], "README.TXT"); // the listing was read again
    }
    EXPECT_EQ(contentsOnC("DOCS/README.TXT"), SOURCE_BYTES);
    EXPECT_EQ(shell.clipboard.clipboardMode, CLIP_COPY);
    EXPECT_EQ(boxCount(), 0);
}

TEST_F(OperationsTest, AnExistingDestinationIsReplacedOnlyAfterYes) {
    struct Case {
        int answer;              // key for "Replace ...?"
        const char* destination; // contents afterwards
    };
    // A null destination stands for SOURCE_BYTES, which contains a NUL and would be cut short as a
    // C string. NO must leave "old" in place, and YES must put the source's bytes there.
    for (const Case& c : {Case{NO, "old"}, Case{YES, nullptr}}) {
        put("TMP/README.TXT", "old");
        onEntry("\\DOCS\\", "README.TXT", 3);
        pasteIn("\\TMP\\", {c.answer});
        EXPECT_EQ(lastBoxText(), "Replace README.TXT in the destination directory?");
        EXPECT_EQ(lastBoxTitle(), "File exists!");
        EXPECT_EQ(contentsOnC("TMP/README.TXT"), c.destination ? c.destination : SOURCE_BYTES);
        EXPECT_EQ(contentsOnC("DOCS/README.TXT"), SOURCE_BYTES);
    }
}

TEST_F(OperationsTest, ACutFileMovesAndASecondPasteFindsNothing) {
    onEntry("\\DOCS\\", "README.TXT", 24);
    EXPECT_EQ(shell.clipboard.clipboardMode, CLIP_CUT);
    pasteIn("\\TMP\\");
    EXPECT_EQ(contentsOnC("TMP/README.TXT"), SOURCE_BYTES);
    EXPECT_FALSE(onC("DOCS/README.TXT"));
    // The clipboard still names the moved file after the first paste. The second one finds no
    // source there, so it creates nothing and raises no box, and the mode stays Cut.
    pasteIn("\\THIRD\\");
    EXPECT_FALSE(onC("THIRD/README.TXT"));
    EXPECT_EQ(shell.clipboard.clipboardMode, CLIP_CUT);
    EXPECT_EQ(boxCount(), 0);
}

TEST_F(OperationsTest, AFilePastedOntoItselfStaysWhole) {
    // The same directory under other names: the drive letter, "." and a lower-case spelling.
    for (int16_t key : {3, 24}) {
        for (const char* dir : {"\\DOCS\\", "C:\\DOCS\\", "\\DOCS\\.\\", "\\docs\\"}) {
            SCOPED_TRACE(dir);
            onEntry("\\DOCS\\", "README.TXT", key);
            pasteIn(dir, {YES});
            EXPECT_EQ(contentsOnC("DOCS/README.TXT"), SOURCE_BYTES);
            EXPECT_EQ(lastBoxText(), "Cannot paste README.TXT onto itself!");
            // The expected text is the same in each pass, so the used-up key is what shows that
            // this pass raised a box too.
            EXPECT_TRUE(keysConsumed());
        }
    }
}

TEST_F(OperationsTest, ADestinationThatCannotBeWrittenKeepsTheCutSource) {
    TempDrive other{ASSETS_NONE};
    // The last argument maps the drive write-protected, which is what makes the paste fail.
    ASSERT_TRUE(machineMapDrive('D', other.driveC, true));
    onEntry("\\DOCS\\", "README.TXT", 24);
    pasteIn("D:\\", {YES});
    EXPECT_EQ(lastBoxText(), "Write protection error when writing README.TXT!");
    EXPECT_FALSE(fileExists(other.onC("README.TXT")));
    EXPECT_EQ(contentsOnC("DOCS/README.TXT"), SOURCE_BYTES);
}

// A file of the pasted name that turns up in the destination while the copy runs (another
// program wrote it) is not overwritten unasked: the new file cannot be made, and the paste says
// so as a failed write, leaving that file as it is and nothing of the copy.
TEST_F(OperationsTest, AFileThatAppearsDuringTheCopyIsNotOverwritten) {
    // It is static because the hook is a plain function pointer, and a lambda that converts to one
    // cannot capture a local.
    static std::string appearing; // the host file to write when the copy looks at its clock
    appearing = drive.onC("TMP/README.TXT");
    uint32_t (*const savedClock)() = shell.hooks.progressClock;
    // The progress clock is read while the copy runs, which gives the test a point to step in
    // after the destination was found free. The first call writes the competing file and clears
    // the name, so later calls leave that file alone.
    shell.hooks.progressClock = [] {
        if (!appearing.empty()) {
            writeFile(appearing, "theirs");
            appearing.clear();
        }
        return uint32_t{0};
    };
    onEntry("\\DOCS\\", "README.TXT", 24);
    pasteIn("\\TMP\\", {YES});
    // The hook belongs to the shared shell, so it is put back before the checks.
    shell.hooks.progressClock = savedClock;
    EXPECT_EQ(lastBoxText(), "Access denied when writing README.TXT!");
    EXPECT_EQ(contentsOnC("TMP/README.TXT"), "theirs");
    DosFindData left{};
    // A match for this pattern would be a temporary file left over from the copy.
    EXPECT_NE(dosFindFirst("C:\\TMP\\*.$$$", 0, &left), DOS_OK) << left.name;
    EXPECT_EQ(contentsOnC("DOCS/README.TXT"), SOURCE_BYTES) << "a Cut keeps its source";
}

// A disk that fills up during the copy: the file it was to replace stays whole, nothing of
// the copy is left behind, and a Cut keeps its source.
TEST_F(OperationsTest, ACopyThatRunsOutOfDiskLeavesTheDestinationAsItWas) {
    // At 65,536 bytes the file is far larger than the 4,096 allowed below, so the copy cannot
    // finish.
    const std::string big(64 * 1024, 'x');
    struct Case {
        const char* existing; // the destination before the paste, null when there is none
        int16_t key;          // 3 Copy, 24 Cut
    };
    for (const Case& c : {Case{"old", 3}, Case{"old", 24}, Case{nullptr, 24}}) {
        SCOPED_TRACE(std::string(c.existing ? "replacing, key " : "new, key ") +
                     std::to_string(c.key));
        put("DOCS/BIG.DAT", big);
        if (c.existing) {
            put("TMP/BIG.DAT", c.existing);
        } else {
            (void)dosDeleteFile("C:\\TMP\\BIG.DAT"); // gone already after the first case
        }
        onEntry("\\DOCS\\", "BIG.DAT", c.key);
        {
            // The inner block lifts the limit before the contents are checked and before the next
            // case writes the big source again.
            DiskLimit full(4096);
            // With an existing file the first key answers the Replace question and the second the
            // disk-full box. Without one there is no question.
            pasteIn("\\TMP\\", {YES, YES});
        }
        EXPECT_EQ(lastBoxText(), "Disk full when writing BIG.DAT!");
        if (c.existing) {
            EXPECT_EQ(contentsOnC("TMP/BIG.DAT"), c.existing);
        } else {
            EXPECT_FALSE(onC("TMP/BIG.DAT"));
        }
        DosFindData left{};
        EXPECT_NE(dosFindFirst("C:\\TMP\\*.$$$", 0, &left), DOS_OK) << left.name;
        EXPECT_EQ(contentsOnC("DOCS/BIG.DAT"), big);
    }
}

TEST_F(OperationsTest, ASourceGoneSincePasteTouchesNothing) {
    put("TMP/README.TXT", "old");
    onEntry("\\DOCS\\", "README.TXT", 3);
    // The source is removed on the host after the Copy. The clipboard holds only its path, so the
    // loss shows up at the paste.
    std::remove(drive.onC("DOCS/README.TXT").c_str());
    pasteIn("\\TMP\\", {YES});
    // The old destination must survive, so it may not be given up before the source is known to be
    // readable.
    EXPECT_EQ(contentsOnC("TMP/README.TXT"), "old");
    pasteIn("\\THIRD\\");
    EXPECT_FALSE(onC("THIRD/README.TXT"));
}

TEST_F(OperationsTest, TheDotEntriesAreNeverCopiedDeletedOrRenamed) {
    // Fills the clipboard with a known entry first. A dot entry that was taken by Copy or Cut
    // would replace it and show in the checks after the loop.
    onEntry("\\DOCS\\", "README.TXT", 3);
    for (const char* dot : {".\\", "..\\"}) {
        // The casts give the braced list a single element type, which the loop needs to deduce it.
        for (int16_t key : {3, 24, int('n'), int('N')}) {
            onEntry("\\DOCS\\", dot, key);
        }
        pressExt(window, 83);
    }
    EXPECT_STREQ(shell.clipboard.clipboardPath, "\\DOCS\\README.TXT");
    EXPECT_EQ(shell.clipboard.clipboardMode, CLIP_COPY);
    EXPECT_EQ(shell.windows.windowCount, 1); // no rename dialog
    EXPECT_EQ(boxCount(), 0);                // no question
}

TEST_F(OperationsTest, ADirectoryNameWithAnExtensionFitsTheClipboard) {
    put("ARCHIVES.OLD/A.TXT", "a");
    onEntry("\\", "ARCHIVES.OLD\\", 3);
    // ARCHIVES.OLD is a full 8.3 name of 12 characters. With the backslash and the terminator it
    // needs 14 bytes, so a buffer sized for a file name alone would cut it.
    EXPECT_STREQ(shell.clipboard.clipboardName, "ARCHIVES.OLD\\");
    EXPECT_STREQ(shell.clipboard.clipboardPath, "\\ARCHIVES.OLD\\");
}

TEST_F(OperationsTest, AFileIsDeletedOnlyAfterYes) {
    setDirectory(window, "\\DOCS\\");
    selectEntry(window, "README.TXT");
    queueKeys({NO});
    pressExt(window, 83);
    EXPECT_EQ(lastBoxText(), "Delete file README.TXT?");
    EXPECT_EQ(lastBoxTitle(), "Delete file");
    EXPECT_TRUE(onC("DOCS/README.TXT"));
    queueKeys({YES});
    // The entry is not selected again: after a No it is still the selected one.
    pressExt(window, 83);
    EXPECT_FALSE(onC("DOCS/README.TXT"));
    EXPECT_EQ(rows(window)[2], "");
}

TEST_F(OperationsTest, ADirectoryIsDeletedByDeltreeAfterTheShellAsked) {
    putTool("DELTREE.COM");
    put("TEMP/X.TXT", "x");
    // Both answers run against the same directory, and the run list is checked once at the end, so
    // exactly one run shows that No started nothing.
    for (int answer : {NO, YES}) {
        setDirectory(window, "\\");
        selectEntry(window, "TEMP\\");
        queueKeys({answer});
        EXPECT_EQ(send(window, hitEvent(FM_EV_DELETE)), eventOf(WindowEventKind::HANDLED));
        EXPECT_EQ(lastBoxText(), "Delete directory TEMP using DELTREE?");
        EXPECT_EQ(lastBoxTitle(), "Delete directory");
        // The entry's backslash was taken off for the question; the refresh lists it whole.
        selectEntry(window, "TEMP\\");
    }
    // The path goes to DELTREE without its trailing backslash. /Y keeps DELTREE from asking again,
    // since the question was already answered in the box.
    EXPECT_EQ(runsOf("DELTREE.COM"), (Texts{"\\TEMP /Y"}));
}

TEST_F(OperationsTest, ADirectoryIsPastedWithXcopyAndACutOneRemovedWithDeltree) {
    putTool("XCOPY.COM");
    putTool("DELTREE.COM");
    put("GAMES/DOOM.EXE", "d");
    put("BACKUP/");
    struct Case {
        int16_t key;   // Copy or Cut
        Texts deltree; // DELTREE runs afterwards
    };
    for (const Case& c : {Case{3, {}}, Case{24, {"\\GAMES"}}}) {
        // Clears the recorded runs, so each case sees only its own.
        execReset();
        // Takes away the directory of the previous case, so that finding it below proves this
        // paste made it. In the first case there is nothing to remove.
        std::remove(drive.onC("BACKUP/GAMES").c_str());
        onEntry("\\", "GAMES\\", c.key);
        pasteIn("\\BACKUP\\", {YES});
        EXPECT_EQ(lastBoxText(), "Copy directory GAMES\\ using XCOPY?");
        EXPECT_EQ(lastBoxTitle(), "Copy directory");
        EXPECT_TRUE(onC("BACKUP/GAMES"));
        EXPECT_EQ(runsOf("XCOPY.COM"), (Texts{"\\GAMES \\BACKUP\\GAMES /E /H"}));
        EXPECT_EQ(runsOf("DELTREE.COM"), c.deltree);
        // A directory paste empties the clipboard even after Copy, unlike a file paste, which can
        // be repeated.
        EXPECT_EQ(shell.clipboard.clipboardMode, CLIP_EMPTY);
    }
}

TEST_F(OperationsTest, NoToTheXcopyQuestionKeepsEverything) {
    putTool("XCOPY.COM");
    put("GAMES/DOOM.EXE", "d");
    onEntry("\\", "GAMES\\", 24);
    pasteIn("\\TMP\\", {NO});
    EXPECT_FALSE(onC("TMP/GAMES"));
    EXPECT_TRUE(runsOf("XCOPY.COM").empty());
    // The clipboard is kept as it was, so the paste can still be made after a No.
    EXPECT_EQ(shell.clipboard.clipboardMode, CLIP_CUT);
    EXPECT_STREQ(shell.clipboard.clipboardName, "GAMES\\");
}

TEST_F(OperationsTest, ADirectoryIsNeverPastedIntoItself) {
    putTool("XCOPY.COM");
    putTool("DELTREE.COM");
    put("GAMES/SUB/DEEP/X.TXT", "x");
    // Its own parent (the copy would be the tree itself), the tree, and below it.
    for (const char* dir : {"\\", "\\GAMES\\", "\\GAMES\\SUB\\DEEP\\", "C:\\games\\sub\\"}) {
        SCOPED_TRACE(dir);
        // Cut is used because it would also run DELTREE on the source, so a wrong paste would
        // destroy the tree.
        onEntry("\\", "GAMES\\", 24);
        // Two keys are queued and both must be used up, so a second box comes before the paste
        // ends; the refusal is the last one.
        pasteIn(dir, {YES, YES});
        EXPECT_EQ(lastBoxText(), "Cannot paste GAMES\\ into itself!");
        EXPECT_EQ(shell.clipboard.clipboardMode, CLIP_CUT);
        EXPECT_STREQ(shell.clipboard.clipboardName, "GAMES\\");
        EXPECT_TRUE(keysConsumed());
    }
    EXPECT_TRUE(machineExecRecords().empty());
    EXPECT_TRUE(onC("GAMES/SUB/DEEP/X.TXT"));
}

TEST_F(OperationsTest, ADirectoryPasteTooLongForTheToolsIsRefused) {
    putTool("XCOPY.COM");
    // Two directories 54 characters deep: XCOPY's arguments would not fit its command tail.
    const std::string deep = "AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD/EEEEEEEE/FFFFFFFF";
    put(deep + "/LONGNAME.EXT/X.TXT", "x");
    // The first 44 characters are five of the six directories: five names of 8 and four
    // separators.
    put("TMP/" + deep.substr(0, 44) + "/");
    std::string dos = "\\" + deep + "\\";
    for (char& c : dos) {
        c = c == '/' ? '\\' : c;
    }
    onEntry(dos, "LONGNAME.EXT\\", 24);
    ASSERT_STREQ(shell.clipboard.clipboardName, "LONGNAME.EXT\\");
    std::string target = "\\TMP\\" + dos.substr(1, 44) + "\\";
    // The source is 67 characters and the target with the name added is 62. With the space between
    // them and " /E /H" that makes 136, while a DOS command tail holds at most 127.
    pasteIn(target, {YES, YES});
    EXPECT_EQ(lastBoxText(), "Path too long!");
    EXPECT_TRUE(machineExecRecords().empty());
    EXPECT_EQ(shell.clipboard.clipboardMode, CLIP_CUT);
    EXPECT_STREQ(shell.clipboard.clipboardName, "LONGNAME.EXT\\");
    // The refusal must leave the long source path whole, all 68 characters of it, so the user can
    // paste elsewhere.
    EXPECT_EQ(std::string(shell.clipboard.clipboardPath), dos + "LONGNAME.EXT\\");
    EXPECT_TRUE(keysConsumed());
}

TEST_F(OperationsTest, CreateDirectoryMakesItAndTheOpeningWindowListsIt) {
    put("GAMES/A.TXT", "a");
    Window* other = open(); // a second file manager, which did not open the dialog
    setDirectory(window, "\\GAMES\\");
    const int16_t fileManager = windowIndex(window);
    // The opening window is made the active one first, since the second file manager was opened
    // after it.
    activateWindow(fileManager, false);
    send(window, hitEvent(FM_EV_CREATE_DIR));
    ASSERT_EQ(shell.windows.windowCount, 3);
    Window* dialog = shell.windows.windowList[shell.windows.activeWindow];
    EXPECT_STREQ(dialog->title, "Create directory");
    EXPECT_STREQ(dialog->widgets[3]->text, "\\GAMES\\");
    // The refresh takes two marks: this one in the window that opened the dialog, and the shared
    // refreshRequested, which the dialog sets when it is done. A window needs both to read its
    // directory again.
    EXPECT_EQ(static_cast<FileManagerData*>(window->appData)->refreshPending, 1);

    // The name is being edited as the dialog opens; Enter in the field is "Go".
    queueText("NEW");
    queueKeys({13});
    // The value -1 means that no key is pending, and it must still be there afterwards: the keys
    // typed into the field are not passed on.
    int16_t key = -1;
    EXPECT_EQ(createDirectoryHandler(dialog, noEvent(), mouse, &key),
              eventOf(WindowEventKind::HANDLED));
    EXPECT_EQ(key, -1);
    EXPECT_TRUE(onC("GAMES/NEW"));
    // The handler closed the dialog itself, so its pointer must not be used from here on.
    EXPECT_EQ(shell.windows.windowCount, 2);
    EXPECT_EQ(shell.fileManager.refreshRequested, 1);

    // Inactive windows take the request on their turn: only the one that opened the dialog.
    idle(other);
    EXPECT_EQ(shell.fileManager.refreshRequested, 1);
    idle(window);
    EXPECT_EQ(shell.fileManager.refreshRequested, 0);
    EXPECT_EQ(rows(window)[3], "NEW\\");
}

TEST_F(OperationsTest, EscOrTabInADialogFieldEndsTheEditingWithoutActing) {
    for (int end : {27, 9}) {
        Window* dialog = showCreateDirectoryDialog("\\");
        ASSERT_NE(dialog, nullptr);
        queueText("NEW");
        queueKeys({end});
        // Widget 0 is the name field. Getting the same hit back, and not HANDLED, shows that the
        // typed name was not acted on.
        EXPECT_EQ(createDirectoryHandler(dialog, hitEvent(0), mouse, nullptr), hitEvent(0));
        EXPECT_FALSE(onC("NEW"));
        EXPECT_STREQ(dialog->widgets[0]->text, "NEW");
        // Ending the edit leaves the dialog open, so the test has to close it.
        destroyWindow(dialog);

        dialog = showChangeNameDialog("\\DOCS\\", "README.TXT");
        ASSERT_NE(dialog, nullptr);
        queueText("NEW.TXT");
        queueKeys({end});
        EXPECT_EQ(changeNameHandler(dialog, hitEvent(0), mouse, nullptr), hitEvent(0));
        EXPECT_TRUE(onC("DOCS/README.TXT"));
        destroyWindow(dialog);
    }
    EXPECT_EQ(shell.fileManager.refreshRequested, 0);
}

TEST_F(OperationsTest, RenameTakesTheBackslashOffEitherName) {
    for (const char* typed : {"NEW", "NEW\\"}) {
        SCOPED_TRACE(typed);
        // The previous pass renamed OLD away, so it is made again here.
        put("OLD/KEEP.TXT", "k");
        // The file goes first, because std::remove deletes a directory only when it is empty.
        std::remove(drive.onC("NEW/KEEP.TXT").c_str());
        std::remove(drive.onC("NEW").c_str());
        setDirectory(window, "\\");
        selectEntry(window, "OLD\\");
        press(window, 'n');
        ASSERT_EQ(shell.windows.windowCount, 2);
        Window* dialog = shell.windows.windowList[shell.windows.activeWindow];
        EXPECT_STREQ(dialog->title, "Change file name");
        // The dialog shows the entry as listed, backslash included; it has to come off before the
        // rename, as it does from a typed NEW\.
        EXPECT_STREQ(dialog->widgets[3]->text, "OLD\\");
        EXPECT_STREQ(dialog->widgets[6]->text, "\\");
        queueText(typed);
        queueKeys({13});
        int16_t key = -1;
        EXPECT_EQ(changeNameHandler(dialog, noEvent(), mouse, &key),
                  eventOf(WindowEventKind::HANDLED));
        EXPECT_TRUE(onC("NEW/KEEP.TXT"));
        EXPECT_FALSE(onC("OLD"));
        EXPECT_EQ(shell.windows.windowCount, 1);
        // The window that opened the dialog takes the refresh request on its idle turn, and only
        // then lists the new name.
        idle(window);
        EXPECT_EQ(shell.fileManager.refreshRequested, 0);
        EXPECT_THAT(rows(window), Contains("NEW\\"));
        std::remove(drive.onC("NEW/KEEP.TXT").c_str());
        std::remove(drive.onC("NEW").c_str());
    }
    EXPECT_EQ(boxCount(), 0);
}

TEST_F(OperationsTest, RenameOntoAnExistingNameReportsTheErrorAndCloses) {
    put("DOCS/OTHER.TXT", "o");
    setDirectory(window, "\\DOCS\\");
    selectEntry(window, "README.TXT");
    press(window, 'N');
    Window* dialog = shell.windows.windowList[shell.windows.activeWindow];
    queueText("OTHER.TXT");
    // The first key ends the editing and starts the rename, the second closes the error box.
    queueKeys({13, YES});
    EXPECT_EQ(changeNameHandler(dialog, hitEvent(0), mouse, nullptr),
              eventOf(WindowEventKind::HANDLED));
    EXPECT_EQ(lastBoxText(), "Access denied when renaming README.TXT!");
    EXPECT_EQ(lastBoxTitle(), "Error");
    EXPECT_EQ(contentsOnC("DOCS/OTHER.TXT"), "o");
    EXPECT_EQ(contentsOnC("DOCS/README.TXT"), SOURCE_BYTES);
    EXPECT_EQ(shell.windows.windowCount, 1);
    // The dialog asks for a refresh even when the rename failed. No idle turn follows here, so the
    // request is still standing.
    EXPECT_EQ(shell.fileManager.refreshRequested, 1);
}

TEST_F(OperationsTest, ANewDirectoryStaysOnItsDrive) {
    TempDrive other{ASSETS_NONE};
    // The drive is mapped writable, so a missing directory there cannot be put down to write
    // protection.
    ASSERT_TRUE(machineMapDrive('D', other.driveC, false));
    // The empty directory is the sharper case: put in front of the typed text it adds nothing, and
    // D:NEW alone would be a valid path on the other drive.
    for (const char* directory : {"", "\\"}) {
        Window* dialog = showCreateDirectoryDialog(directory);
        ASSERT_NE(dialog, nullptr);
        queueText("D:NEW");
        queueKeys({13});
        EXPECT_EQ(createDirectoryHandler(dialog, hitEvent(0), mouse, nullptr),
                  eventOf(WindowEventKind::HANDLED));
        EXPECT_FALSE(fileExists(other.onC("NEW")));
        EXPECT_EQ(shell.fileManager.refreshRequested, 1);
    }
}

TEST_F(OperationsTest, ARenameStaysOnItsDrive) {
    TempDrive other{ASSETS_NONE};
    ASSERT_TRUE(machineMapDrive('D', other.driveC, false));
    Window* dialog = showChangeNameDialog("\\DOCS\\", "README.TXT");
    ASSERT_NE(dialog, nullptr);
    // A full path with its own drive is typed where a bare name belongs. Neither a file on D: nor
    // a change to the source may come of it.
    queueText("D:\\X.TXT");
    // The second key is for the error box that follows the refused rename.
    queueKeys({13, YES});
    EXPECT_EQ(changeNameHandler(dialog, hitEvent(0), mouse, nullptr),
              eventOf(WindowEventKind::HANDLED));
    EXPECT_FALSE(fileExists(other.onC("X.TXT")));
    EXPECT_EQ(contentsOnC("DOCS/README.TXT"), SOURCE_BYTES);
}

} // namespace
