// libFuzzer target for the font and icon readers: any bytes as a loaded font drawn at both
// glyph heights, and their first 100 bytes as an icon. AddressSanitizer reports a read past
// the loaded block.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "gfx/font_index.h"
#include "gfx/gfx.h"
#include "platform/heap.h"
#include "platform/video.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool started = false;
    if (!started) {
        adapterReset();
        setVideoMode(0x13);
        started = true;
    }
    // The block holds exactly the input, as loadFont would leave it.
    auto* font = static_cast<uint8_t*>(farAlloc(size != 0 ? uint32_t(size) : 1));
    if (font == nullptr) {
        return 0;
    }
    std::memcpy(font, data, size);
    fontIndexAdd(font, uint32_t(size));
    NormalFont = font;
    MonoFont = font;
    char text[257];
    for (int i = 0; i < 256; ++i) {
        text[i] = char(i == 0 ? 1 : i);
    }
    text[256] = '\0';
    for (uint8_t height : {uint8_t(8), uint8_t(16)}) {
        for (int code = 0; code < 256; ++code) {
            drawGlyph(uint8_t(code), 10, 10, 7, height, font);
        }
        drawText(0, 20, text, 3, height, 32000, 0);
        drawText(0, 40, text, 3, height, 32000, 1);
        drawTextRun(0, 60, text, 3, height, 32000, 0);
    }
    IconBitmap icon{};
    std::memcpy(icon.bits, data, size < sizeof icon.bits ? size : sizeof icon.bits);
    drawIcon(100, 100, &icon, text + 1, 5);
    NormalFont = nullptr;
    MonoFont = nullptr;
    fontIndexReset();
    farFree(font);
    return 0;
}
