// Memory running out anywhere in the file manager leaves the windows, the clipboard and the
// heap as they were, or stops where its description says.
#include <string>
#include <vector>

#include "dos/dos.h"
#include "exec/exec.h"
#include "fileman/clipboard.h"
#include "fileman/file_manager.h"
#include "fileman/file_operations.h"
#include "fileman_fixture.h"
#include "pc/heap.h"
#include "pc/machine.h"
#include "widgets/message_box.h"
#include "widgets/widget.h"
#include "wm/window.h"

namespace {

// Measures the DOS heap around calls that run out of memory. The pattern is to note liveBytes(),
// arm a failure with heapFailNth(n), make the call, disarm with heapFailNth(0), drop the unread
// keys and measure again. Setup fills the root directory with four files and opens one plain
// window, which is the one window the counts expect to remain.
class MemoryTest : public FileManagerTest {
  protected:
    void SetUp() override {
        FileManagerTest::SetUp();
        put("A.TXT", "a");
        put("B.TXT", "b");
        put("C.TXT", "c");
        put("D.TXT", "d");
        // A window that stays open, so the window list never runs empty.
        ASSERT_NE(createWindow(0, 0, 50, 50, "Keep", 0, 0, nullptr, nullptr), nullptr);
    }

    // Live heap bytes with the window list arrays cut to their entries: message boxes leave
    // them one entry longer, which is no leak.
    uint32_t liveBytes() {
        // The results are stored unchecked, so failure injection must be off when this runs: a
        // null here would lose the window list. The kept window makes the count at least 1, so
        // neither request is for zero bytes.
        shell.windows.windowList = static_cast<Window**>(
            farRealloc(shell.windows.windowList, shell.windows.windowCount * sizeof(Window*)));
        shell.windows.windowOrder = static_cast<uint16_t*>(
            farRealloc(shell.windows.windowOrder, shell.windows.windowCount * sizeof(uint16_t)));
        return heapBytesInUse();
    }

    // Keys left over from boxes that did not come: gone before the next try.
    void dropKeys() {
        while (dosKeyWaiting()) {
            dosReadKey();
        }
    }
};

TEST_F(MemoryTest, AFileManagerThatCannotBeMadeLeavesNothingBehind) {
    const uint32_t bytes = liveBytes();
    bool made = false;
    // Pass n makes the nth allocation fail, so the failure moves one step further into the
    // creation each time. The first pass in which a window comes back ends the loop. The limit of
    // 200 only stops an endless run, and the check after the loop reports reaching it.
    for (uint32_t failing = 1; failing < 200 && !made; failing++) {
        SCOPED_TRACE(failing);
        resetMessageBoxes();
        queueKeys({13, 13}); // the box of createWindow and the file manager's own
        heapFailNth(failing);
        Window* window = createFileManager();
        heapFailNth(0);
        if (window != nullptr) {
            made = true;
            EXPECT_EQ(messageBoxRecordCount(), 0);
            destroyWindow(window);
        } else {
            EXPECT_EQ(shell.windows.windowCount, 1);
            // One or two boxes may come, depending on which step failed. This is an ASSERT because
            // record 0 is read next.
            ASSERT_GE(messageBoxRecordCount(), 1);
            EXPECT_STREQ(messageBoxRecord(0)->text, "Not enough memory.");
        }
        // A pass with fewer than two boxes leaves a key behind, which would answer a box of the
        // next pass.
        dropKeys();
        EXPECT_EQ(liveBytes(), bytes);
    }
    EXPECT_TRUE(made);
}

TEST_F(MemoryTest, ANewSizeWithoutMemoryForItsSlotsClosesTheWindow) {
    const uint32_t bytes = liveBytes();
    bool laidOut = false;
    for (uint32_t failing = 1; failing < 40 && !laidOut; failing++) {
        SCOPED_TRACE(failing);
        // Each pass needs a new window, because a failed layout closes the one it was given.
        Window* window = open();
        ASSERT_NE(window, nullptr);
        window->width = 300;
        window->height = 250;
        // The size and the flag are set by hand, so the handler does the new layout on an event
        // that carries nothing else.
        window->flags |= WF_RESIZED;
        resetMessageBoxes();
        queueKeys({13});
        heapFailNth(failing);
        const WindowEvent result = send(window, noEvent());
        heapFailNth(0);
        // A negative index means that the handler closed the window. The pointer is dead then, so
        // the other branch looks only at the result and the window count.
        if (windowIndex(window) >= 0) {
            laidOut = true;
            EXPECT_EQ(window->widgets[FM_LIST]->count, 16);
            destroyWindow(window);
        } else {
            EXPECT_EQ(result, eventOf(WindowEventKind::HANDLED));
            EXPECT_EQ(shell.windows.windowCount, 1);
            ASSERT_EQ(messageBoxRecordCount(), 1);
            EXPECT_STREQ(messageBoxRecord(0)->text, "Not enough memory.");
        }
        dropKeys();
        EXPECT_EQ(liveBytes(), bytes);
    }
    EXPECT_TRUE(laidOut);
}

TEST_F(MemoryTest, AListingWithoutMemoryKeepsTheSlotsItFilled) {
    Window* window = open();
    ASSERT_NE(window, nullptr);
    put("E.TXT", "e");
    heapFailNth(3); // the third entry of the slice
    // Two entries are filled before the failure. The listing stops there without a box, so rows 2
    // and 3 stay empty although C.TXT and D.TXT exist.
    pressExt(window, 63);
    heapFailNth(0);
    const std::vector<std::string> shown = rows(window);
    EXPECT_EQ(shown[0], "A.TXT");
    EXPECT_EQ(shown[1], "B.TXT");
    EXPECT_EQ(shown[2], "");
    EXPECT_EQ(shown[3], "");
    EXPECT_EQ(window->widgets[FM_SCROLL_BAR]->count, 0);
    EXPECT_EQ(boxCount(), 0);
    // With memory back, the same key reads the directory again and fills the missing row.
    pressExt(window, 63);
    EXPECT_EQ(rows(window)[2], "C.TXT");
}

TEST_F(MemoryTest, ADialogThatCannotBeMadeLeavesNothingBehind) {
    struct Dialog {
        const char* title;
        // Lambdas without captures convert to plain function pointers, so both dialogs go through
        // the same loop.
        Window* (*show)();
    };
    const Dialog dialogs[] = {
        {"Create directory", [] { return showCreateDirectoryDialog("\\DOCS\\"); }},
        {"Change file name", [] { return showChangeNameDialog("\\DOCS\\", "A.TXT"); }},
    };
    for (const Dialog& dialog : dialogs) {
        SCOPED_TRACE(dialog.title);
        const uint32_t bytes = liveBytes();
        bool made = false;
        for (uint32_t failing = 1; failing < 60 && !made; failing++) {
            SCOPED_TRACE(failing);
            resetMessageBoxes();
            queueKeys({13, 13});
            heapFailNth(failing);
            Window* window = dialog.show();
            heapFailNth(0);
            if (window != nullptr) {
                made = true;
                EXPECT_STREQ(window->title, dialog.title);
                destroyWindow(window);
            } else {
                EXPECT_EQ(shell.windows.windowCount, 1);
                ASSERT_GE(messageBoxRecordCount(), 1);
                EXPECT_STREQ(messageBoxRecord(0)->text, "Not enough memory.");
            }
            dropKeys();
            EXPECT_EQ(liveBytes(), bytes);
        }
        EXPECT_TRUE(made);
    }
}

TEST_F(MemoryTest, ADirectoryPasteWithoutMemoryRunsNothingAndKeepsTheClipboard) {
    put("GAMES/DOOM.EXE", "d");
    put("BACKUP/X.TXT", "x");
    snprintf(shell.clipboard.clipboardPath, sizeof shell.clipboard.clipboardPath, "\\GAMES\\");
    snprintf(shell.clipboard.clipboardName, sizeof shell.clipboard.clipboardName, "GAMES\\");
    shell.clipboard.clipboardMode = CLIP_CUT;
    const uint32_t bytes = liveBytes();
    // The paste has to give up at its first and at its second allocation alike, before it makes
    // the directory or starts a tool.
    for (uint32_t failing = 1; failing <= 2; failing++) {
        SCOPED_TRACE(failing);
        resetMessageBoxes();
        queueKeys({13});
        heapFailNth(failing);
        EXPECT_EQ(pasteDirectory("\\BACKUP\\", mouse), 0);
        heapFailNth(0);
        EXPECT_EQ(messageBoxRecordCount(), 0); // the caller shows the box
        EXPECT_STREQ(shell.clipboard.clipboardPath, "\\GAMES\\");
        EXPECT_STREQ(shell.clipboard.clipboardName, "GAMES\\");
        EXPECT_EQ(shell.clipboard.clipboardMode, CLIP_CUT);
        EXPECT_FALSE(onC("BACKUP/GAMES"));
        EXPECT_TRUE(machineExecRecords().empty());
        dropKeys();
        EXPECT_EQ(liveBytes(), bytes);
    }

    // Through Paste: the question, then the out-of-memory box.
    resetMessageBoxes();
    queueKeys({13, 13});
    // This failure goes by size and not by count, so the question can still be built and answered
    // before the large request fails.
    heapFailAbove(100); // the argument buffer, not the boxes
    pasteClipboard("\\BACKUP\\", mouse);
    heapFailAbove(0);
    ASSERT_EQ(messageBoxRecordCount(), 2);
    EXPECT_STREQ(messageBoxRecord(1)->text, "Not enough memory.");
    EXPECT_EQ(shell.clipboard.clipboardMode, CLIP_CUT);
    EXPECT_TRUE(machineExecRecords().empty());
}

} // namespace
