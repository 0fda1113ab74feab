// Loading a font file whole into memory.
#include "dos/file.h"
#include "gfx/font_index.h"
#include "gfx/gfx.h"
#include "gfx/memory_report.h"
#include "pc/heap.h"

void loadFont(const char* fileName, uint8_t** destination) {
    // 1. An unopenable file leaves the destination as it was.
    File* file = fileOpen(fileName, "rb");
    if (file == nullptr) {
        return;
    }
    // 2. Count the bytes by reading to the end, then rewind.
    uint8_t chunk[512];
    uint32_t size = 0;
    size_t got = 0;
    while ((got = fileRead(chunk, 1, sizeof chunk, file)) > 0) {
        size += static_cast<uint32_t>(got);
    }
    fileSeek(file, 0, FILE_SEEK_SET);
    // 3. One zero-filled block (at least a byte, so an empty file still loads).
    auto* font = static_cast<uint8_t*>(farCalloc(size != 0 ? size : 1, 1));
    *destination = font;
    if (font == nullptr) {
        fileClose(file);
        reportOutOfMemory(nullptr);
        return;
    }
    // 4. Read it whole; what the second read finds is what the glyph lookups may use.
    const auto loaded = static_cast<uint32_t>(fileRead(font, 1, size, file));
    fileClose(file);
    fontIndexAdd(font, loaded);
}
