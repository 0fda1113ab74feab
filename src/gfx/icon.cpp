// Loading and drawing icons.
#include "dos/file.h"
#include "gfx/gfx.h"
#include "pc/heap.h"

int16_t loadIconFile(IconBitmap** destination, const char* path) {
    // Zero-filled, so a file shorter than an icon leaves the rest of the image clear.
    auto* icon = static_cast<IconBitmap*>(farCalloc(1, sizeof(IconBitmap)));
    *destination = icon;
    if (icon == nullptr) {
        return 0;
    }
    File* file = fileOpen(path, "rb");
    if (file == nullptr) {
        farFree(icon);
        *destination = nullptr;
        return 0;
    }
    fileRead(icon->bits, 1, ICON_BYTES, file);
    fileClose(file);
    return 1;
}

void drawIcon(int16_t x, int16_t y, const IconBitmap* bitmap, const char* caption, uint8_t colour) {
    if (bitmap != nullptr) {
        for (int r = 0; r < ICON_HEIGHT; ++r) {
            for (int b = 0; b < ICON_WIDTH / 8; ++b) {
                const uint8_t bits = bitmap->bits[r * (ICON_WIDTH / 8) + b];
                for (int k = 7; k >= 0; --k) {
                    if (bits & (1 << k)) {
                        putPixel(static_cast<int16_t>(x + 8 * b + (7 - k)),
                                 static_cast<int16_t>(y + r), colour, shell.screen.videoMemory);
                    }
                }
            }
        }
    }
    // The caption's bottom row is y + 35 whatever the font height.
    drawText(x, static_cast<int16_t>(y + 36 - shell.look.fontHeight), caption, colour,
             shell.look.fontHeight, static_cast<int16_t>(x + 70), 0);
}
