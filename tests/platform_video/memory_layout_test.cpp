// Video memory as the CPU sees it in every mode, and the planar data path.
#include "adapter_fixture.h"

namespace {

constexpr FarPtr A000 = farPtr(0xA000, 0);

TEST_F(AdapterTest, ModeSetGivesGeometryAndWindow) {
    struct Case {
        uint8_t mode;
        int width, height;
        uint16_t segment; // where memory answers; the other window reads FFh
        uint16_t other;
    } cases[] = {
        {0x03, 640, 400, 0xB800, 0xA000}, {0x06, 640, 200, 0xB800, 0xA000},
        {0x0F, 640, 350, 0xA000, 0xB800}, {0x10, 640, 350, 0xA000, 0xB800},
        {0x11, 640, 480, 0xA000, 0xB800}, {0x12, 640, 480, 0xA000, 0xB800},
        {0x13, 320, 200, 0xA000, 0xB800}, {0x42, 640, 200, 0xA000, 0xC000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        biosSetVideoMode(c.mode);
        EXPECT_EQ(adapterMode(), c.mode);
        EXPECT_EQ(adapterWidth(), c.width);
        EXPECT_EQ(adapterHeight(), c.height);
        EXPECT_EQ(adapterIsTextMode(), c.mode == 3);
        memWrite(farPtr(c.segment, 100), 0x5A);
        EXPECT_EQ(memRead(farPtr(c.segment, 100)), 0x5A);
        memWrite(farPtr(c.other, 100), 0x33);
        EXPECT_EQ(memRead(farPtr(c.other, 100)), 0xFF);
    }
}

TEST_F(AdapterTest, Mode6KeepsOddRowsInTheSecondBank) {
    biosSetVideoMode(0x06);
    memWrite(farPtr(0xB800, 0x2000), 0x80); // pixel (0, 1)
    memWrite(farPtr(0xB800, 81), 0x40);     // pixel (9, 2)
    EXPECT_EQ(adapterLinearByte(0x2000), 0x80);
    std::vector<uint8_t> frame = render();
    struct Pixel {
        int x, y;
        uint32_t rgb;
    } pixels[] = {{0, 1, 0xFFFFFF}, {0, 0, 0}, {1, 1, 0}, {9, 2, 0xFFFFFF}, {8, 2, 0}, {9, 3, 0}};
    for (const Pixel& p : pixels) {
        EXPECT_EQ(pixelAt(frame, p.x, p.y), p.rgb) << p.x << "," << p.y;
    }
    // The 16 KB repeat through the 32 KB window.
    EXPECT_EQ(memRead(farPtr(0xB800, 0x6000)), 0x80);
}

TEST_F(AdapterTest, ModeSetClearsMemoryAndRestoresBiosRegisters) {
    biosSetVideoMode(0x12);
    memFill(A000, 0xFF, 0xFFFF);
    gcWrite(0x05, 0x02);
    gcWrite(0x08, 0x0F);
    gcWrite(0x04, 0x03);
    biosSetVideoMode(0x12);
    for (uint8_t reg : {0x04, 0x05, 0x08}) {
        portOut(0x3CE, reg);
        EXPECT_EQ(portIn(0x3CF), reg == 0x08 ? 0xFF : 0x00) << int(reg);
    }
    for (int plane = 0; plane < 4; plane++) {
        EXPECT_EQ(adapterPlaneByte(plane, 1234), 0);
    }
    biosSetVideoMode(0x03);
    EXPECT_EQ(textCharAt(24, 79), ' ');
    EXPECT_EQ(textAttributeAt(24, 79), 0x07);
}

// Each block answers at its index and data ports; an index beyond the block reaches nothing.
TEST_F(AdapterTest, RegisterBlocksAnswerAtTheirPorts) {
    struct Case {
        uint16_t indexPort; // where the register is chosen
        uint8_t index;      // register chosen
        uint8_t written;    // byte written to the data port
        uint8_t read;       // what the data port reads back
    };
    const Case cases[] = {
        {0x3C4, 0x02, 0x05, 0x05}, // Map Mask
        {0x3C4, 0x05, 0x33, 0xFF}, // beyond the sequencer's five registers
        {0x3CE, 0x03, 0x18, 0x18}, // Data Rotate
        {0x3CE, 0x09, 0x44, 0xFF}, // beyond the graphics controller's nine
    };
    for (const Case& c : cases) {
        const auto dataPort = uint16_t(c.indexPort + 1);
        portOut(c.indexPort, c.index);
        portOut(dataPort, c.written);
        EXPECT_EQ(portIn(c.indexPort), c.index) << std::hex << c.indexPort;
        EXPECT_EQ(portIn(dataPort), c.read) << std::hex << c.indexPort << " " << int(c.index);
    }
    EXPECT_EQ(portIn(0x3DB), 0xFF) << "nothing answers there";
}

// The planar path as a pixel write does it: write mode 2, bit mask, read to load the latches,
// write the colour.
TEST_F(AdapterTest, WriteMode2SetsOnePixelAndKeepsTheLatchedOthers) {
    biosSetVideoMode(0x12);
    const FarPtr at = farPtr(0xA000, 80 * 7 + 3);
    // A different pattern in each plane, written one plane at a time through the map mask.
    const uint8_t background[4] = {0xF0, 0x0F, 0xAA, 0x55};
    for (int plane = 0; plane < 4; plane++) {
        portOut(0x3C4, 0x02);
        portOut(0x3C5, uint8_t(1 << plane));
        memWrite(at, background[plane]);
    }
    portOut(0x3C5, 0x0F);

    gcWrite(0x05, 0x02);
    gcWrite(0x08, 0x20); // pixel x = 2 inside the byte
    memRead(at);
    memWrite(at, 0x1A); // only the low four bits count: pixel value 10

    gcWrite(0x05, 0x00);
    portOut(0x3CE, 0x04);
    for (int plane = 0; plane < 4; plane++) {
        portOut(0x3CF, uint8_t(plane));
        bool set = (10 >> plane) & 1;
        uint8_t expected = uint8_t((background[plane] & ~0x20) | (set ? 0x20 : 0));
        EXPECT_EQ(memRead(at), expected) << "plane " << plane;
        EXPECT_EQ(adapterPlaneByte(plane, 80 * 7 + 3), expected);
    }
}

// Write mode 0 under the bit mask and map mask, and the latch-driven modes, in one table.
TEST_F(AdapterTest, WriteModesCombineCpuDataLatchesAndMasks) {
    struct Case {
        const char* what;
        uint8_t mode, bitMask, mapMask, rotate, enableSetReset, setReset, cpu;
        uint8_t expected[4]; // per plane, latches F0 0F AA 55, target memory 0
    } cases[] = {
        {"mode 0 all", 0x00, 0xFF, 0x0F, 0x00, 0x00, 0x00, 0x3C, {0x3C, 0x3C, 0x3C, 0x3C}},
        {"mode 0 bit mask", 0x00, 0x0F, 0x0F, 0x00, 0x00, 0x00, 0x3C, {0xFC, 0x0C, 0xAC, 0x5C}},
        {"mode 0 map mask", 0x00, 0xFF, 0x05, 0x00, 0x00, 0x00, 0x3C, {0x3C, 0x00, 0x3C, 0x00}},
        {"mode 0 set/reset", 0x00, 0xFF, 0x0F, 0x00, 0x03, 0x01, 0x3C, {0xFF, 0x00, 0x3C, 0x3C}},
        {"mode 0 xor", 0x00, 0xFF, 0x0F, 0x18, 0x00, 0x00, 0xFF, {0x0F, 0xF0, 0x55, 0xAA}},
        {"mode 0 rotate", 0x00, 0xFF, 0x0F, 0x01, 0x00, 0x00, 0x03, {0x81, 0x81, 0x81, 0x81}},
        {"mode 1 latches", 0x01, 0x00, 0x0F, 0x00, 0x00, 0x00, 0x00, {0xF0, 0x0F, 0xAA, 0x55}},
        {"mode 2", 0x02, 0x81, 0x0F, 0x00, 0x00, 0x00, 0x05, {0xF1, 0x0E, 0xAB, 0x54}},
        {"mode 3", 0x03, 0xFF, 0x0F, 0x00, 0x00, 0x0C, 0x0F, {0xF0, 0x00, 0xAF, 0x5F}},
    };
    const uint8_t latches[4] = {0xF0, 0x0F, 0xAA, 0x55};
    const FarPtr source = farPtr(0xA000, 10);
    const FarPtr target = farPtr(0xA000, 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        biosSetVideoMode(0x10);
        for (int plane = 0; plane < 4; plane++) {
            portOut(0x3C4, 0x02);
            portOut(0x3C5, uint8_t(1 << plane));
            memWrite(source, latches[plane]);
        }
        portOut(0x3C5, c.mapMask);
        gcWrite(0x05, c.mode);
        gcWrite(0x08, c.bitMask);
        gcWrite(0x03, c.rotate);
        gcWrite(0x01, c.enableSetReset);
        gcWrite(0x00, c.setReset);
        memRead(source);
        memWrite(target, c.cpu);
        for (int plane = 0; plane < 4; plane++) {
            EXPECT_EQ(adapterPlaneByte(plane, 20), c.expected[plane]) << "plane " << plane;
        }
    }
}

TEST_F(AdapterTest, ReadMode1ComparesColours) {
    biosSetVideoMode(0x12);
    gcWrite(0x05, 0x02);
    const uint8_t colours[8] = {10, 3, 10, 0, 15, 10, 2, 8};
    for (int x = 0; x < 8; x++) {
        gcWrite(0x08, uint8_t(0x80 >> x));
        memRead(A000);
        memWrite(A000, colours[x]);
    }
    gcWrite(0x05, 0x08);
    gcWrite(0x02, 10);
    EXPECT_EQ(memRead(A000), 0xA4);
    gcWrite(0x07, 0x02); // compare plane 1 only: 10, 3, 10, 15, 10, 2 have it
    EXPECT_EQ(memRead(A000), 0xEE);
}

// memFill is REP STOSB: the same result as writing byte by byte, wrapping inside the segment,
// across the edges of the window, the installed memory and the planes.
TEST_F(AdapterTest, FillMatchesRepeatedWrites) {
    struct Case {
        uint8_t mode;
        uint16_t segment, offset, count;
        uint8_t mapMask; // Sequencer Map Mask: planes written
    } cases[] = {
        {0x12, 0xA000, 0xFFF0, 0x30, 0x0F}, // DI wraps to the start of the segment
        {0x12, 0x9FFF, 0x0000, 0x40, 0x05}, // starts below the window, two planes enabled
        {0x06, 0xB800, 0x1FF0, 0x40, 0x0F},
        {0x06, 0xB800, 0x3FF0, 0x40, 0x0F}, // the 16 KB repeat
        {0x03, 0xB800, 0x7FF0, 0x40, 0x0F}, // runs off the end of the window
        {0x13, 0xA000, 5, 64000, 0x0F},
        {0x0D, 0xAFFF, 0x0000, 0x40, 0x0F}, // unknown mode: linear memory into the next plane
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.mode) << " at " << c.segment << ":" << c.offset);
        std::vector<uint8_t> byWrites, byFill;
        for (bool fill : {false, true}) {
            biosSetVideoMode(c.mode);
            gcWrite(0x05, 0x02);
            gcWrite(0x08, 0x3C);
            portOut(0x3C4, 0x02);
            portOut(0x3C5, c.mapMask);
            memRead(farPtr(c.segment, 0));
            if (fill) {
                memFill(farPtr(c.segment, c.offset), 0x0B, c.count);
            } else {
                for (uint32_t i = 0; i < c.count; i++) {
                    memWrite(farPtr(c.segment, uint16_t(c.offset + i)), 0x0B);
                }
            }
            std::vector<uint8_t>& planes = fill ? byFill : byWrites;
            for (int plane = 0; plane < 4; plane++) {
                for (uint32_t offset = 0; offset < 0x10000; offset++) {
                    planes.push_back(adapterPlaneByte(plane, offset));
                }
            }
        }
        EXPECT_EQ(byWrites, byFill);
    }
}

TEST_F(AdapterTest, DirtyFlagFollowsChanges) {
    biosSetVideoMode(0x13);
    EXPECT_TRUE(adapterTakeDirty());
    EXPECT_FALSE(adapterTakeDirty());
    memWrite(A000, 0); // same value: nothing changed
    EXPECT_FALSE(adapterTakeDirty());
    memWrite(A000, 7);
    EXPECT_TRUE(adapterTakeDirty());
    memRead(A000);
    portOut(0x3CE, 5);
    EXPECT_FALSE(adapterTakeDirty());
    biosSetVideoMode(0x03);
    adapterTakeDirty();
    textPutCell(3, 4, 'x', 0x1F);
    EXPECT_TRUE(adapterTakeDirty());
    textSetCursor(5, 6);
    EXPECT_TRUE(adapterTakeDirty());
}

TEST_F(AdapterTest, PortLogKeepsTheLatestWritesInOrder) {
    portOut(0x3CE, 5);
    portOut(0x3CF, 2);
    portOut(0x61, 3);
    EXPECT_EQ(adapterPortWriteCount(), 3u);
    PortWrite got[8];
    ASSERT_EQ(adapterRecentPortWrites(got, 2), 2u);
    EXPECT_EQ(got[0].port, 0x3CF);
    EXPECT_EQ(got[0].value, 2);
    EXPECT_EQ(got[1].port, 0x61);
    EXPECT_EQ(adapterRecentPortWrites(got, 8), 3u);
    EXPECT_EQ(got[0].port, 0x3CE);

    adapterClearPortLog();
    EXPECT_EQ(adapterPortWriteCount(), 0u);
    EXPECT_EQ(adapterRecentPortWrites(got, 8), 0u);
    for (int i = 0; i < 10000; i++) {
        portOut(0x3CF, uint8_t(i));
    }
    EXPECT_EQ(adapterPortWriteCount(), 10000u);
    ASSERT_EQ(adapterRecentPortWrites(got, 2), 2u);
    EXPECT_EQ(got[0].value, uint8_t(9998));
    EXPECT_EQ(got[1].value, uint8_t(9999));
}

} // namespace
