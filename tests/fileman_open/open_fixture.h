// A clean shell for the information windows, opening entries and the text viewer: a
// temporary C: drive with the fonts, mode 0x12 with distinct colours, no windows, no boxes.
#pragma once

#include <sys/stat.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/main_loop.h"
#include "apps/settings.h"
#include "desktop/desktop.h"
#include "exec/exec.h"
#include "fileman/file_info.h"
#include "fileman/file_manager.h"
#include "fileman/open_item.h"
#include "gfx/gfx.h"
#include "input/input.h"
#include "launcher/launcher.h"
#include "launcher/shortcut.h"
#include "pc/frontend.h"
#include "pc/heap.h"
#include "pc/machine.h"
#include "support/scripted_input.h"
#include "support/shell_reset.h"
#include "support/velmora_test.h"
#include "widgets/message_box.h"
#include "widgets/widget.h"
#include "wm/window.h"

class OpenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetShellState();
        // The keys are queued before the calls that read them; a box that waits for one
        // nobody queued fails the test instead of hanging it.
        scriptedInputReset();
        platformSetFrontEnd(scriptedFrontEnd());
        ASSERT_TRUE(machineMapDrive('C', drive.driveC, false));
        ASSERT_TRUE(machineSetCurrentDirectory("C:\\"));
        shell.pointer.dragArea = nullptr;
        setVideoMode(0x12);
        shell.look.fontHeight = 8;
        shell.look.windowColor = 7;
        shell.look.desktopColor = 3;
        shell.look.textColor = 0;
        shell.look.fieldColor = 15;
        shell.look.fieldTextColor = 1;
        baseline = heapBytesInUse();
    }

    void TearDown() override {
        closeAll();
        platformSetFrontEnd(nullptr);
        shortcutsReset();
        gfxReset();
        heapReset();
    }

    // A file on C: (relative to its root, '/' separated).
    void put(const std::string& relative, const std::string& contents, bool runnable = false) {
        writeFile(drive.onC(relative), contents);
        if (runnable) {
            chmod(drive.onC(relative).c_str(), 0755);
        }
    }

    // Keys that answer boxes or feed editing loops, queued before the call that reads them.
    static void keys(const std::vector<int>& codes) {
        for (int code : codes) {
            if (code >= 256) {
                machineExtendedKeyPress(static_cast<uint8_t>(code - 256));
            } else {
                machineKeyPress(static_cast<uint8_t>(code));
            }
        }
    }

    // Keys left over after the call are thrown away, so the next case starts with none.
    static void dropKeys() {
        while (!machineKeyQueueEmpty()) {
            dosReadKey();
        }
    }

    static std::vector<std::string> boxTexts() {
        std::vector<std::string> texts;
        for (uint16_t i = 0; i < messageBoxRecordCount(); i++) {
            texts.push_back(messageBoxRecord(i)->text);
        }
        return texts;
    }

    // The texts of the window's labels, in creation order.
    static std::vector<std::string> labels(const Window* window) {
        std::vector<std::string> texts;
        for (uint16_t i = 0; i < window->widgetCount; i++) {
            const Widget* w = window->widgets[i];
            if ((w->kind & 0x1F) == WK_LABEL) {
                texts.push_back(w->text ? w->text : "");
            }
        }
        return texts;
    }

    static const Widget* labelAt(const Window* window, int16_t x, int16_t y) {
        for (uint16_t i = 0; i < window->widgetCount; i++) {
            const Widget* w = window->widgets[i];
            if ((w->kind & 0x1F) == WK_LABEL && w->x == x && w->y == y) {
                return w;
            }
        }
        return nullptr;
    }

    static Window* topWindow() {
        return shell.windows.activeWindow >= 0
                   ? shell.windows.windowList[shell.windows.activeWindow]
                   : nullptr;
    }

    // Destroys every window, the active one first, so nothing stays allocated.
    static void closeAll() {
        while (shell.windows.windowCount > 0) {
            if (shell.windows.activeWindow < 0) {
                activateWindow(static_cast<int16_t>(shell.windows.windowCount - 1), false);
            }
            destroyWindow(shell.windows.windowList[shell.windows.activeWindow]);
        }
    }

    // Every block the test allocated has been given back.
    void expectNoLeak() {
        closeAll();
        resetWindows(); // the list's own arrays
        EXPECT_EQ(heapBytesInUse(), baseline);
    }

    TempDrive drive{ASSETS_FONTS};
    uint32_t baseline = 0; // heap bytes in use after SetUp
};

constexpr int KEY_ENTER = 13;
constexpr int EXT = 256; // EXT + scan code: an extended key
