// The RGBA frame: palettes per mode and the text screen's glyphs and cursor.
#include "adapter_fixture.h"

namespace {

// Draws into emulated video memory in several modes and checks chosen pixels of the rendered
// frame. The mode is set before anything is drawn, as it decides how bytes become pixels. The last
// test renders nothing and reads the memory back instead.
TEST_F(AdapterTest, PlanarPixelsUseTheEgaColours) {
    biosSetVideoMode(0x12);
    // Register 5 = 2 selects write mode 2: a written byte's low four bits are the colour of the
    // pixels the bit mask admits. Index 8 then stays selected, so the loop's writes to 0x3CF
    // change only that mask.
    portOut(0x3CE, 0x05);
    portOut(0x3CF, 0x02);
    portOut(0x3CE, 0x08);
    const uint32_t ega[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                              0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                              0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    // Pixel value v at (v, 479): the last row, byte 0 and 1 of it.
    for (int value = 0; value < 16; value++) {
        // Value 10 goes to byte 479 * 80 + 1 = 38321 with mask 0x80 >> 2 = 0x20.
        FarPtr at = farPtr(0xA000, uint16_t(479 * 80 + value / 8));
        portOut(0x3CF, uint8_t(0x80 >> (value % 8)));
        // The read fills the latches, from which the write restores the masked-out pixels; without
        // it, earlier pixels in this byte could be lost.
        memRead(at);
        memWrite(at, uint8_t(value));
    }
    std::vector<uint8_t> frame = render();
    for (int value = 0; value < 16; value++) {
        EXPECT_EQ(pixelAt(frame, value, 479), ega[value]) << value;
    }
    EXPECT_EQ(pixelAt(frame, 16, 479), 0u);
}

TEST_F(AdapterTest, Mode13UsesTheDefaultDacTable) {
    biosSetVideoMode(0x13);
    // Each channel is a six-bit level v widened as v << 2 | v >> 4: 24 gives 96 + 1 = 0x61.
    struct Entry {
        uint8_t index;
        uint32_t rgb;
    } entries[] = {
        {0, 0x000000},   {6, 0xAA5500},   {15, 0xFFFFFF},  {16, 0x000000},  {23, 0x616161},
        {31, 0xFFFFFF},  {32, 0x0000FF},  {36, 0xFF00FF},  {40, 0xFF0000},  {44, 0xFFFF00},
        {48, 0x00FF00},  {52, 0x00FFFF},  {55, 0x0041FF},  {56, 0x7D7DFF},  {80, 0xB6B6FF},
        {104, 0x000071}, {128, 0x383871}, {152, 0x515171}, {176, 0x000041}, {200, 0x202041},
        {224, 0x2C2C41}, {247, 0x2C3041}, {248, 0x000000}, {255, 0x000000},
    };
    for (const Entry& e : entries) {
        memWrite(farPtr(0xA000, e.index), e.index);
    }
    memWrite(farPtr(0xA000, 320 * 199 + 319), 40); // the last pixel
    std::vector<uint8_t> frame = render();
    for (const Entry& e : entries) {
        EXPECT_EQ(pixelAt(frame, e.index, 0), e.rgb) << int(e.index);
    }
    EXPECT_EQ(pixelAt(frame, 319, 199), 0xFF0000u);
}

TEST_F(AdapterTest, TwoColourModesAreBlackAndWhite) {
    for (uint8_t mode : {0x0F, 0x11}) {
        SCOPED_TRACE(mode);
        biosSetVideoMode(mode);
        int lastRow = adapterHeight() - 1;
        // Bit 0 is the rightmost pixel of its byte: 79 * 8 + 7 = 639.
        memWrite(farPtr(0xA000, uint16_t(lastRow * 80 + 79)), 0x01); // pixel (639, last row)
        std::vector<uint8_t> frame = render();
        EXPECT_EQ(pixelAt(frame, 639, lastRow), 0xFFFFFFu);
        EXPECT_EQ(pixelAt(frame, 638, lastRow), 0u);
        EXPECT_EQ(pixelAt(frame, 639, lastRow - 1), 0u);
    }
}

TEST_F(AdapterTest, UnknownModeRendersBlack) {
    biosSetVideoMode(0x13);
    // Leaves coloured pixels behind, so stale content would show up too.
    memFill(farPtr(0xA000, 0), 15, 64000);
    biosSetVideoMode(0x55);
    memFill(farPtr(0xA000, 0), 15, 64000);
    std::vector<uint8_t> frame = render();
    // Four bytes per pixel; a wrong size stops the test before pixels are looked up.
    ASSERT_EQ(frame.size(), size_t(640 * 200 * 4));
    EXPECT_EQ(pixelAt(frame, 0, 0), 0u);
    EXPECT_EQ(pixelAt(frame, 639, 199), 0u);
}

TEST_F(AdapterTest, TextCellsDrawGlyphsAndTheCursor) {
    std::vector<uint8_t> font(256 * 16, 0);
    font['A' * 16 + 0] = 0x81; // top row: leftmost and rightmost pixel
    font['A' * 16 + 15] = 0xFF;
    adapterSetTextFont(font.data());
    biosSetVideoMode(0x03);
    textPutCell(2, 3, 'A', 0x9E); // light yellow on blue, bit 7 as background intensity
    textSetCursor(24, 79);
    std::vector<uint8_t> frame = render();
    // Cell (2, 3) starts at x = 3 * 8 = 24, y = 2 * 16 = 32. The cursor's cell starts at (632,
    // 384), and only its rows 13 and 14 are lit, y 397 and 398.
    struct Pixel {
        int x, y;
        uint32_t rgb;
    } pixels[] = {
        {24, 32, 0xFFFF55},   {25, 32, 0x5555FF},   {31, 32, 0xFFFF55},   {24, 33, 0x5555FF},
        {28, 47, 0xFFFF55},   {32, 32, 0x000000},   {632, 397, 0xAAAAAA}, {639, 398, 0xAAAAAA},
        {639, 399, 0x000000}, {639, 396, 0x000000},
    };
    for (const Pixel& p : pixels) {
        EXPECT_EQ(pixelAt(frame, p.x, p.y), p.rgb) << p.x << "," << p.y;
    }
    EXPECT_EQ(textCharAt(2, 3), 'A');
    // The character is at offset 326, its attribute at 327.
    EXPECT_EQ(memRead(farPtr(0xB800, (2 * 80 + 3) * 2 + 1)), 0x9E);
}

TEST_F(AdapterTest, TextCellsExistOnlyInTextMode) {
    biosSetVideoMode(0x06);
    textPutCell(0, 0, 'Z', 0x70);
    EXPECT_EQ(memRead(farPtr(0xB800, 0)), 0);
    EXPECT_EQ(textCharAt(0, 0), 0);
}

} // namespace
