// A clean adapter, heap and graphics state for each test, with video memory read back
// through the adapter's inspection calls (not through getPixel, which is under test).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "gfx/gfx.h"
#include "pc/frontend.h"
#include "pc/heap.h"
#include "pc/mouse.h"
#include "vga/video.h"

constexpr uint8_t ALL_MODES[] = {0x06, 0x0F, 0x10, 0x11, 0x12, 0x13};

// A set of (x, y) pixel positions.
using Points = std::set<std::pair<int, int>>;

inline bool isPlanar(uint8_t mode) {
    return mode == 0x10 || mode == 0x12;
}

class GfxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platformSetFrontEnd(nullptr);
        adapterReset();
        mouseDriverReset();
        heapReset();
        gfxReset();
    }
    void TearDown() override { gfxReset(); }

    // Sets a mode the way the shell does: a full clear follows every mode set, and its planar
    // path is what puts the controller into write mode 2.
    static void startMode(uint8_t mode) {
        setVideoMode(mode);
        clearScreen(0);
    }

    // Every byte of the current mode's frame buffer (each plane in turn when planar).
    static std::vector<uint8_t> snapshot() {
        std::vector<uint8_t> bytes;
        if (isPlanar(shell.screen.videoMode)) {
            const uint32_t size =
                uint32_t(shell.screen.screenWidth / 8) * shell.screen.screenHeight;
            for (int plane = 0; plane < 4; ++plane) {
                for (uint32_t i = 0; i < size; ++i) {
                    bytes.push_back(adapterPlaneByte(plane, i));
                }
            }
            return bytes;
        }
        const uint32_t size =
            shell.screen.videoMode == 0x13 ? 64000u
            : shell.screen.videoMode == 0x06
                ? 0x4000u
                : uint32_t(shell.screen.screenWidth / 8) * shell.screen.screenHeight;
        for (uint32_t i = 0; i < size; ++i) {
            bytes.push_back(adapterLinearByte(i));
        }
        return bytes;
    }

    // Every pixel of the 320 x 200 screen of mode 13h that is not 0.
    static Points setPixels() {
        Points points;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 320; ++x) {
                if (adapterLinearByte(uint32_t(y * 320 + x)) != 0) {
                    points.insert({x, y});
                }
            }
        }
        return points;
    }

    // The pixel value at (x, y), read from memory or from a snapshot of it.
    static uint8_t pixel(int x, int y) { return pixelIn(nullptr, x, y); }
    static uint8_t pixelIn(const std::vector<uint8_t>* snap, int x, int y) {
        const uint32_t planeSize =
            uint32_t(shell.screen.screenWidth / 8) * shell.screen.screenHeight;
        auto byteAt = [&](int plane, uint32_t offset) -> uint8_t {
            if (snap != nullptr) {
                return (*snap)[plane * planeSize + offset];
            }
            return isPlanar(shell.screen.videoMode) ? adapterPlaneByte(plane, offset)
                                                    : adapterLinearByte(offset);
        };
        const uint8_t mask = uint8_t(0x80 >> (x & 7));
        switch (shell.screen.videoMode) {
        case 0x13:
            return byteAt(0, uint32_t(y * 320 + x));
        case 0x06:
            return (byteAt(0, uint32_t((y / 2) * 80 + x / 8 + (y & 1) * 0x2000)) & mask) ? 1 : 0;
        case 0x10:
        case 0x12: {
            uint8_t value = 0;
            for (int plane = 3; plane >= 0; --plane) {
                value =
                    uint8_t(value * 2 + ((byteAt(plane, uint32_t(y * 80 + x / 8)) & mask) ? 1 : 0));
            }
            return value;
        }
        default:
            return (byteAt(0, uint32_t(y * 80 + x / 8)) & mask) ? 1 : 0;
        }
    }

    // What a colour reads back as in the current mode.
    static uint8_t stored(uint8_t colour) {
        if (shell.screen.videoMode == 0x13) {
            return colour;
        }
        if (isPlanar(shell.screen.videoMode)) {
            return colour & 0x0F;
        }
        return colour ? 1 : 0;
    }

    // A pattern of every colour the mode has over rows y0 .. y1 (clipped), drawn with putPixel.
    static void paintBackground(int y0, int y1) {
        for (int y = y0 < 0 ? 0 : y0; y <= y1 && y < shell.screen.screenHeight; ++y) {
            for (int x = 0; x < shell.screen.screenWidth; ++x) {
                putPixel(int16_t(x), int16_t(y), uint8_t((x * 7 + y * 3) ^ (x >> 2)),
                         shell.screen.videoMemory);
            }
        }
    }
};
