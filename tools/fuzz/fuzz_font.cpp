// libFuzzer target for the font reader: any bytes as a font file loaded by loadFont from the
// drive and drawn at both glyph heights, each code alone and in strings. AddressSanitizer
// reports a read past the loaded block; a glyph's advance must be one the format gives.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "fuzz_support.h"
#include "gfx/font_index.h"
#include "gfx/gfx.h"
#include "pc/heap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzScreen();
    fuzzWriteFile("F.FON", data, size);
    uint8_t* font = nullptr;
    loadFont("C:\\F.FON", &font);
    fuzzCheck(font != nullptr, "a readable font file loads");
    shell.screen.normalFont = font;
    shell.screen.monoFont = font;
    char text[257];
    for (int i = 0; i < 256; ++i) {
        text[i] = char(i == 0 ? 1 : i);
    }
    text[256] = '\0';
    for (uint8_t height : {uint8_t(8), uint8_t(16)}) {
        for (int code = 0; code < 256; ++code) {
            const uint8_t advance = drawGlyph(uint8_t(code), 630, 470, 7, height, font);
            fuzzCheck(advance == 0 || advance == 2 || advance == 3 || advance == 4 ||
                          advance == 5 || advance == 7 || advance == 8 || advance == 9,
                      "a glyph advances by a width the format has");
        }
        drawText(0, 20, text, 3, height, 32000, 0);
        drawText(-40, 470, text, 3, height, 32000, 1);
        const TextRunEnd end = drawTextRun(0, 60, text, 3, height, 600, 0);
        fuzzCheck(end.next >= text && end.next <= text + 256, "a run stops inside its text");
    }
    shell.screen.normalFont = nullptr;
    shell.screen.monoFont = nullptr;
    fontIndexReset();
    farFree(font);
    return 0;
}
