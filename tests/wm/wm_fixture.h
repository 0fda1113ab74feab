// A clean shell on a scratch drive in mode 0x12 (640 x 480, 16 colours) with distinct colours,
// for the window manager, desktop, main loop and clock tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "apps/settings.h"
#include "desktop/desktop.h"
#include "gfx/gfx.h"
#include "input/input.h"
#include "launcher/shortcut.h"
#include "pc/heap.h"
#include "pc/machine.h"
#include "support/shell_reset.h"
#include "widgets/message_box.h"
#include "wm/keys.h"
#include "wm/window.h"

class WmTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/velmora_wm_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        drive = pattern;
        resetShellState();
        ASSERT_TRUE(machineMapDrive('C', drive, false));
        machineSetCurrentDirectory("C:\\");
        shell.pointer.dragArea = nullptr;
        useMode(0x12);
        shell.look.activeTitleColor = 1;
        shell.look.inactiveTitleColor = 2;
        shell.look.titleTextColor = 15;
        shell.look.windowColor = 7;
        shell.look.desktopColor = 3;
        shell.look.lightFrameColor = 15;
        shell.look.darkFrameColor = 8;
        shell.look.menuColor = 7;
        shell.look.menuSelectedColor = 4;
        shell.look.menuLineColor = 8;
        shell.look.menuSelectedTextColor = 15;
        shell.look.textColor = 0;
        shell.look.selectedIconColor = 14;
        shell.look.iconColor = 0;
    }

    void TearDown() override {
        shell.pointer.dragArea = nullptr;
        std::filesystem::remove_all(drive);
    }

    static void useMode(uint8_t mode) {
        setVideoMode(mode);
        shell.look.fontHeight = 8;
    }

    // A file on the scratch drive, relative to its root.
    void writeFile(const std::string& name, const std::string& bytes) {
        std::filesystem::path path = std::filesystem::path(drive) / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // Keys for the emulated keyboard: a character, or {0, scan} for an extended key.
    struct Key {
        uint8_t code; // character code, 0 for an extended key
        uint8_t scan; // scan code of an extended key
    };
    static void pressKeys(const std::vector<Key>& keys) {
        for (const Key& key : keys) {
            if (key.code == 0) {
                machineExtendedKeyPress(key.scan);
            } else {
                machineKeyPress(key.code);
            }
        }
    }

    static uint8_t pixel(int x, int y) {
        return getPixel(static_cast<int16_t>(x), static_cast<int16_t>(y), shell.screen.videoMemory);
    }

    // windowOrder holds each index once and the active window, when there is one, is on top
    // and not minimised.
    static void expectListInvariants() {
        std::vector<int> seen(shell.windows.windowCount, 0);
        for (uint16_t i = 0; i < shell.windows.windowCount; i++) {
            ASSERT_LT(shell.windows.windowOrder[i], shell.windows.windowCount);
            seen[shell.windows.windowOrder[i]]++;
        }
        for (uint16_t i = 0; i < shell.windows.windowCount; i++) {
            EXPECT_EQ(seen[i], 1) << "index " << i << " in windowOrder";
        }
        if (shell.windows.activeWindow >= 0) {
            ASSERT_LT(shell.windows.activeWindow, shell.windows.windowCount);
            EXPECT_EQ(shell.windows.windowOrder[shell.windows.windowCount - 1],
                      shell.windows.activeWindow);
            EXPECT_EQ(shell.windows.windowList[shell.windows.activeWindow]->flags & WF_MINIMIZED,
                      0);
        } else {
            EXPECT_EQ(shell.windows.activeWindow, -1);
        }
    }

    static Window* plainWindow(int16_t x, int16_t y, uint8_t resizable = 1, uint8_t minimizable = 1,
                               WindowHandler handler = nullptr) {
        return createWindow(x, y, 200, 100, "Test", resizable, minimizable, nullptr, handler);
    }

    std::string drive; // host folder of C:
};
