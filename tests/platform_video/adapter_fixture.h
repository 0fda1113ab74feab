// A clean emulated PC for each test: adapter, mouse driver, heap and speaker at power-on.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "pc/frontend.h"
#include "pc/heap.h"
#include "pc/mouse.h"
#include "pc/speaker.h"
#include "vga/video.h"

class AdapterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platformSetFrontEnd(nullptr);
        adapterReset();
        mouseDriverReset();
        heapReset();
        speakerReset();
    }
    void TearDown() override { platformSetFrontEnd(nullptr); }

    // The current frame, and one pixel of it as 0xRRGGBB.
    std::vector<uint8_t> render() {
        std::vector<uint8_t> rgba(size_t(adapterWidth()) * size_t(adapterHeight()) * 4);
        adapterRenderRgba(rgba.data());
        return rgba;
    }
    static uint32_t pixelAt(const std::vector<uint8_t>& rgba, int x, int y) {
        const uint8_t* p = &rgba[(size_t(y) * size_t(adapterWidth()) + size_t(x)) * 4];
        EXPECT_EQ(p[3], 255);
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
};

inline void gcWrite(uint8_t index, uint8_t value) {
    portOut(0x3CE, index);
    portOut(0x3CF, value);
}
