// Glyph record index of the loaded fonts. Records have variable length, so finding one means
// walking the file; the walk is done once per font and glyph height and remembered here.
#include "gfx/font_index.h"

#include "gfx/font.h"

namespace {

constexpr uint32_t NO_RECORD = 0xFFFFFFFF; // the code's record is missing or cut short

void walkRecords(FontEntry& entry, uint8_t height) {
    uint32_t position = 0;
    for (uint16_t i = 0; i < GLYPH_RECORDS; ++i) {
        if (position >= entry.size) {
            entry.offsets[i] = NO_RECORD;
            continue;
        }
        const uint32_t length = 1 + (uint32_t{height} * entry.font[position]) / 8;
        entry.offsets[i] = entry.size - position >= length ? position : NO_RECORD;
        position += length;
    }
    entry.height = height;
}

} // namespace

void fontIndexAdd(const uint8_t* font, uint32_t size) {
    int slot = -1;
    for (int i = 0; i < FONT_SLOTS && slot < 0; ++i) {
        if (shell.screen.fontEntries[i].font == font) {
            slot = i;
        }
    }
    for (int i = 0; i < FONT_SLOTS && slot < 0; ++i) {
        if (shell.screen.fontEntries[i].font == nullptr) {
            slot = i;
        }
    }
    // All taken: the entry unused longest gives way. Blocks freed and loaded anew leave entries
    // that are never looked up again, so a font still drawn with keeps its entry.
    if (slot < 0) {
        slot = 0;
        for (int i = 1; i < FONT_SLOTS; ++i) {
            if (shell.screen.fontEntries[i].lastUse < shell.screen.fontEntries[slot].lastUse) {
                slot = i;
            }
        }
    }
    shell.screen.fontEntries[slot].font = font;
    shell.screen.fontEntries[slot].size = size;
    shell.screen.fontEntries[slot].height = 0;
    shell.screen.fontEntries[slot].lastUse = ++shell.screen.fontUseClock;
}

const uint8_t* fontIndexFind(const uint8_t* font, uint8_t code, uint8_t height) {
    if (font == nullptr || code < FIRST_GLYPH || code >= FIRST_GLYPH + GLYPH_RECORDS) {
        return nullptr;
    }
    for (FontEntry& entry : shell.screen.fontEntries) {
        if (entry.font != font) {
            continue;
        }
        if (entry.height != height || height == 0) {
            walkRecords(entry, height);
        }
        entry.lastUse = ++shell.screen.fontUseClock;
        const uint32_t offset = entry.offsets[code - FIRST_GLYPH];
        return offset == NO_RECORD ? nullptr : font + offset;
    }
    return nullptr;
}

void fontIndexReset() {
    for (FontEntry& entry : shell.screen.fontEntries) {
        entry.font = nullptr;
        entry.size = 0;
        entry.height = 0;
        entry.lastUse = 0;
    }
    shell.screen.fontUseClock = 0;
}
