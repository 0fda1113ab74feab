// Clipping and filling rectangles, with byte-wise fast paths for the 1-bit, planar and
// 256-colour layouts.
#include "gfx/gfx.h"
#include "gfx/layout.h"
#include "vga/video.h"

bool clipRect(int16_t& x, int16_t& y, int16_t& w, int16_t& h) {
    // 1. and 2. Cut off what lies above or left of the screen.
    if (y < 0) {
        if (static_cast<uint16_t>(-y) >= static_cast<uint16_t>(h)) {
            return false;
        }
        h = static_cast<int16_t>(h + y);
        y = 0;
    }
    if (x < 0) {
        if (static_cast<uint16_t>(-x) >= static_cast<uint16_t>(w)) {
            return false;
        }
        w = static_cast<int16_t>(w + x);
        x = 0;
    }
    // 3. Wholly below or right of the screen.
    if (static_cast<uint16_t>(y) > shell.screen.screenHeight ||
        static_cast<uint16_t>(x) > shell.screen.screenWidth) {
        return false;
    }
    // 4. Cut off what lies below or right of it; sums in 32 bits so a huge size cannot wrap.
    if (int32_t{y} + h > shell.screen.screenHeight) {
        h = static_cast<int16_t>(shell.screen.screenHeight - y);
    }
    if (int32_t{x} + w > shell.screen.screenWidth) {
        w = static_cast<int16_t>(shell.screen.screenWidth - x);
    }
    return w > 0 && h > 0;
}

void fillPixels(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t colour, FarPtr target) {
    for (int row = y + h - 1; row >= y; --row) {
        for (int column = x + w - 1; column >= x; --column) {
            putPixel(static_cast<int16_t>(column), static_cast<int16_t>(row), colour, target);
        }
    }
}

namespace {

// How one row of a clipped rectangle splits into bytes.
struct RowSplit {
    uint16_t leftByte;   // byte column of the left partial byte (or of the combined one)
    uint8_t leftMask;    // pixels of that byte to fill, 0 when there is none
    uint16_t wholeByte;  // byte column of the first whole byte
    uint16_t wholeCount; // whole bytes in the row
    uint16_t rightByte;  // byte column of the right partial byte
    uint8_t rightMask;   // pixels of that byte to fill, 0 when there is none
};

RowSplit splitRow(int x, int w) {
    const int left = x & 7;
    const int end = x + w;
    const int endDown = end & ~7;
    RowSplit split{static_cast<uint16_t>(x >> 3),   0, static_cast<uint16_t>(x >> 3), 0,
                   static_cast<uint16_t>(end >> 3), 0};
    if (left != 0 && endDown < x) {
        // Starts and ends inside the same byte: one byte with both masks.
        split.leftMask = static_cast<uint8_t>((0xFF >> left) & ~(0xFF >> (end & 7)));
        return split;
    }
    if (left != 0) {
        split.leftMask = static_cast<uint8_t>(0xFF >> left);
        split.wholeByte = static_cast<uint16_t>(split.leftByte + 1);
    }
    split.wholeCount = static_cast<uint16_t>((endDown - x) / 8);
    if ((end & 7) != 0) {
        split.rightMask = static_cast<uint8_t>(~(0xFF >> (end & 7)));
    }
    return split;
}

// The byte of column `byteColumn` in row `row` for the 1-bit layouts.
FarPtr oneBitByte(FarPtr target, uint16_t byteColumn, int row) {
    if (shell.screen.videoMode == 0x06) {
        return farOffset(shell.screen.videoMemory, cgaOffset(static_cast<uint16_t>(byteColumn * 8),
                                                             static_cast<uint16_t>(row)));
    }
    return farOffset(target,
                     static_cast<uint16_t>(row * (shell.screen.screenWidth / 8) + byteColumn));
}

void oneBitColumn(FarPtr target, uint16_t byteColumn, uint8_t mask, int y, int h, uint8_t colour) {
    if (mask == 0) {
        return;
    }
    for (int row = y; row < y + h; ++row) {
        const FarPtr at = oneBitByte(target, byteColumn, row);
        const uint8_t old = memRead(at);
        memWrite(at, colour ? static_cast<uint8_t>(old | mask) : static_cast<uint8_t>(old & ~mask));
    }
}

void fillOneBit(const RowSplit& split, FarPtr target, int y, int h, uint8_t colour) {
    oneBitColumn(target, split.leftByte, split.leftMask, y, h, colour);
    if (split.wholeCount != 0) {
        for (int row = y; row < y + h; ++row) {
            memFill(oneBitByte(target, split.wholeByte, row), colour ? 0xFF : 0x00,
                    split.wholeCount);
        }
    }
    oneBitColumn(target, split.rightByte, split.rightMask, y, h, colour);
}

void planarColumn(FarPtr target, uint16_t byteColumn, uint8_t mask, int y, int h, uint8_t colour) {
    if (mask == 0) {
        return;
    }
    portOut(GC_DATA, mask);
    for (int row = y; row < y + h; ++row) {
        const FarPtr at = farOffset(
            target, static_cast<uint16_t>(row * (shell.screen.screenWidth / 8) + byteColumn));
        memRead(at); // loads the latches, which keep the pixels outside the mask
        memWrite(at, colour);
    }
}

void fillPlanar(const RowSplit& split, FarPtr target, int y, int h, uint8_t colour) {
    planarEnterWriteState();
    planarColumn(target, split.leftByte, split.leftMask, y, h, colour);
    if (split.wholeCount != 0) {
        portOut(GC_DATA, 0xFF);
        for (int row = y; row < y + h; ++row) {
            memFill(farOffset(target, static_cast<uint16_t>(row * (shell.screen.screenWidth / 8) +
                                                            split.wholeByte)),
                    colour, split.wholeCount);
        }
    }
    planarColumn(target, split.rightByte, split.rightMask, y, h, colour);
}

} // namespace

void fillRect(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t colour, FarPtr target) {
    if (!clipRect(x, y, w, h)) {
        return;
    }
    switch (shell.screen.videoMode) {
    case 0x10:
    case 0x12:
        fillPlanar(splitRow(x, w), target, y, h, colour);
        break;
    case 0x06:
    case 0x0F:
    case 0x11:
        fillOneBit(splitRow(x, w), target, y, h, colour);
        break;
    case 0x13:
        // One byte a pixel: each row is one run of bytes.
        for (int row = y; row < y + h; ++row) {
            memFill(farOffset(target, static_cast<uint16_t>(row * 320 + x)), colour,
                    static_cast<uint16_t>(w));
        }
        break;
    default:
        fillPixels(x, y, w, h, colour, target);
        break;
    }
}
