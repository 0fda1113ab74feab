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
#include "app/settings.h"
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
        dragArea = nullptr;
        useMode(0x12);
        ActiveTitleColor = 1;
        InactiveTitleColor = 2;
        TitleTextColor = 15;
        WindowColor = 7;
        DesktopColor = 3;
        LightFrameColor = 15;
        DarkFrameColor = 8;
        MenuColor = 7;
        MenuSelectedColor = 4;
        MenuLineColor = 8;
        MenuSelectedTextColor = 15;
        TextColor = 0;
        SelectedIconColor = 14;
        IconColor = 0;
    }

    void TearDown() override {
        dragArea = nullptr;
        std::filesystem::remove_all(drive);
    }

    static void useMode(uint8_t mode) {
        setVideoMode(mode);
        FontHeight = 8;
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
        return getPixel(static_cast<int16_t>(x), static_cast<int16_t>(y), VideoMemory);
    }

    // windowOrder holds each index once and the active window, when there is one, is on top
    // and not minimised.
    static void expectListInvariants() {
        std::vector<int> seen(windowCount, 0);
        for (uint16_t i = 0; i < windowCount; i++) {
            ASSERT_LT(windowOrder[i], windowCount);
            seen[windowOrder[i]]++;
        }
        for (uint16_t i = 0; i < windowCount; i++) {
            EXPECT_EQ(seen[i], 1) << "index " << i << " in windowOrder";
        }
        if (activeWindow >= 0) {
            ASSERT_LT(activeWindow, windowCount);
            EXPECT_EQ(windowOrder[windowCount - 1], activeWindow);
            EXPECT_EQ(windowList[activeWindow]->flags & WF_MINIMIZED, 0);
        } else {
            EXPECT_EQ(activeWindow, -1);
        }
    }

    static Window* plainWindow(int16_t x, int16_t y, uint8_t resizable = 1, uint8_t minimizable = 1,
                               WindowHandler handler = nullptr) {
        return createWindow(x, y, 200, 100, "Test", resizable, minimizable, nullptr, handler);
    }

    std::string drive; // host folder of C:
};
