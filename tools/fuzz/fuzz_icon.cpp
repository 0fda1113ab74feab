// libFuzzer target for the icon reader: any bytes as an .ICO file read by loadIconFile and
// drawn at the screen's corners. The image must be the file's first 100 bytes, zero after a
// shorter file.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz_support.h"
#include "gfx/gfx.h"
#include "gfx/icon.h"
#include "pc/heap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzScreen();
    fuzzWriteFile("I.ICO", data, size);
    IconBitmap* icon = nullptr;
    fuzzCheck(loadIconFile(&icon, "C:\\I.ICO") == 1 && icon != nullptr, "a readable icon loads");
    IconBitmap expected{};
    std::memcpy(expected.bits, data, size < ICON_BYTES ? size : ICON_BYTES);
    fuzzCheck(std::memcmp(icon->bits, expected.bits, ICON_BYTES) == 0,
              "the image is the file's first 100 bytes");
    const char caption[] = "A caption longer than the icon is wide";
    drawIcon(0, 0, icon, caption, 5);
    drawIcon(int16_t(shell.screen.screenWidth - 10), int16_t(shell.screen.screenHeight - 5), icon, caption, 5);
    drawIcon(-30, -15, icon, "", 5);
    farFree(icon);
    return 0;
}
