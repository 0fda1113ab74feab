// A clean emulated PC with a temporary C: drive for the launcher's tests.
#pragma once

#include <string>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "app/main_loop.h"
#include "apps/settings.h"
#include "desktop/desktop.h"
#include "dos/dos.h"
#include "dos/file.h"
#include "exec/exec.h"
#include "gfx/gfx.h"
#include "input/input.h"
#include "launcher/launcher.h"
#include "launcher/shortcut.h"
#include "pc/frontend.h"
#include "pc/heap.h"
#include "pc/machine.h"
#include "support/shell_reset.h"
#include "support/velmora_test.h"
#include "vga/video.h"
#include "widgets/message_box.h"
#include "wm/window.h"

struct LauncherTest : ::testing::Test {
    TempDrive drive{ASSETS_NONE}; // C: and what the test puts on it

    void SetUp() override {
        resetShellState();
        ASSERT_TRUE(machineMapDrive('C', drive.driveC, false));
        ASSERT_TRUE(machineSetCurrentDirectory("C:\\"));
        biosSetVideoMode(3);
    }

    void TearDown() override {
        platformSetFrontEnd(nullptr);
        resetWindows();
        resetDesktop();
        shortcutsReset();
        heapReset();
    }

    // A file on C: (a path relative to its root, '/' separated).
    void put(const std::string& relative, const std::string& contents, bool runnable = false) {
        writeFile(drive.onC(relative), contents);
        if (runnable) {
            chmod(drive.onC(relative).c_str(), 0755);
        }
    }

    // The text of the last message box, or "" when none was shown.
    static std::string lastBoxText() {
        uint16_t count = messageBoxRecordCount();
        return count ? messageBoxRecord(static_cast<uint16_t>(count - 1))->text : "";
    }

    // Row `row` of the text screen without trailing blanks.
    static std::string textRow(int row) {
        std::string text;
        for (int column = 0; column < TEXT_COLUMNS; ++column) {
            text += static_cast<char>(textCharAt(row, column));
        }
        size_t end = text.find_last_not_of(' ');
        return end == std::string::npos ? "" : text.substr(0, end + 1);
    }

    static std::string textScreen() {
        std::string text;
        for (int row = 0; row < TEXT_ROWS; ++row) {
            text += textRow(row) + "\n";
        }
        return text;
    }
};
