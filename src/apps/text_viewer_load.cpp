// Reading a text file into the viewer's list in blocks, one allocation per line, and laying the
// list and its scroll bars out for the window's size.
#include "apps/text_viewer.h"

#include <cstring>

#include "gfx/gfx.h"
#include "platform/file.h"
#include "platform/heap.h"
#include "widgets/message_box.h"
#include "widgets/widget.h"
#include "wm/window.h"

namespace {

constexpr int16_t WIDGET_LIST = 0;       // the lines
constexpr int16_t WIDGET_VERTICAL = 1;   // scroll bar of the first line shown
constexpr int16_t WIDGET_HORIZONTAL = 2; // scroll bar of the first column shown

constexpr size_t READ_BLOCK = 64 * 1024; // bytes read from the file at a time
constexpr uint8_t CTRL_Z = 0x1A;         // ends a DOS text file

// The file's bytes as they are on disk, a window of them at a time: from the start of the line
// being read on, as far as it needs to be kept.
struct LineReader {
    File* file = nullptr;     // opened in byte mode
    uint8_t* bytes = nullptr; // the window
    size_t capacity = 0;      // its size in bytes
    size_t length = 0;        // bytes in it
    size_t lineStart = 0;     // where the current line begins in it
    bool ended = false;       // the file (or its text, at Ctrl+Z) has no more bytes
};

// More of the file behind what the window holds; false when there is no more.
bool readMore(LineReader& reader) {
    if (reader.ended) {
        return false;
    }
    if (reader.lineStart > 0) {
        memmove(reader.bytes, reader.bytes + reader.lineStart, reader.length - reader.lineStart);
        reader.length -= reader.lineStart;
        reader.lineStart = 0;
    }
    const size_t room = reader.capacity - reader.length;
    const size_t got = fileRead(reader.bytes + reader.length, 1, room, reader.file);
    if (got == 0) {
        reader.ended = true;
        return false;
    }
    const void* end = memchr(reader.bytes + reader.length, CTRL_Z, got);
    if (end != nullptr) {
        reader.length = static_cast<size_t>(static_cast<const uint8_t*>(end) - reader.bytes);
        reader.ended = true;
        return true;
    }
    reader.length += got;
    return true;
}

// Where a line ended when it was measured.
struct LineSpan {
    long length;   // file bytes up to and including its line break
    size_t shown;  // its characters (a CR before the line break is part of the break)
    size_t next;   // where the next line begins in the window
    bool lastLine; // it ended at the end of the file, not at a line break
};

// Finds the end of the line that starts at the window's lineStart. Its first characters stay
// in the window, as many as a line may keep; the rest of a longer line is passed over.
LineSpan measureLine(LineReader& reader) {
    LineSpan span = {0, 0, 0, false};
    size_t scanned = reader.lineStart; // bytes of the line looked at, from the window's start
    size_t passed = 0;                 // bytes of the line dropped from the window
    for (;;) {
        const void* found = memchr(reader.bytes + scanned, '\n', reader.length - scanned);
        if (found != nullptr) {
            const size_t at =
                static_cast<size_t>(static_cast<const uint8_t*>(found) - reader.bytes);
            const size_t before = passed + at - reader.lineStart; // bytes before the line break
            const bool cr = at > reader.lineStart && reader.bytes[at - 1] == '\r';
            span.length = static_cast<long>(before + 1);
            span.shown = before - (cr ? 1 : 0);
            span.next = at + 1;
            return span;
        }
        scanned = reader.length;
        // A window full of one line: its kept part stays, what follows is dropped.
        const size_t kept = reader.length - reader.lineStart;
        if (reader.lineStart == 0 && kept == reader.capacity) {
            const size_t keep = TEXT_VIEWER_MAX_LINE + 1; // and the byte that tells a CR LF
            passed += kept - keep;
            reader.length = keep;
            scanned = keep;
        }
        const size_t before = reader.lineStart;
        if (!readMore(reader)) {
            span.length = static_cast<long>(passed + reader.length - reader.lineStart);
            span.shown = static_cast<size_t>(span.length);
            span.next = reader.length;
            span.lastLine = true;
            return span;
        }
        scanned -= before - reader.lineStart;
    }
}

// Copies the measured line into a new block, without its line break, cut after
// TEXT_VIEWER_MAX_LINE characters. A NUL byte of a binary file shows as a space instead of
// ending the line there. Null when memory ran out.
char* copyLine(LineReader& reader, const LineSpan& span) {
    const long capacity = span.length < TEXT_VIEWER_MAX_LINE ? span.length : TEXT_VIEWER_MAX_LINE;
    char* line = static_cast<char*>(farAlloc(static_cast<uint32_t>(capacity + 1)));
    if (line == nullptr) {
        return nullptr;
    }
    const size_t stored =
        span.shown < static_cast<size_t>(capacity) ? span.shown : static_cast<size_t>(capacity);
    memcpy(line, reader.bytes + reader.lineStart, stored);
    for (char* nul = static_cast<char*>(memchr(line, 0, stored)); nul != nullptr;
         nul = static_cast<char*>(memchr(nul, 0, stored - static_cast<size_t>(nul - line)))) {
        *nul = ' ';
    }
    line[stored] = 0;
    return line;
}

void releaseLines(Widget* list, uint16_t count) {
    for (uint16_t i = 0; i < count; i++) {
        farFree(list->lines[i]);
    }
    farFree(list->lines);
    list->lines = nullptr;
}

int16_t clampedLength(int32_t value, int16_t smallest) {
    return static_cast<int16_t>(value < smallest ? smallest : value);
}

} // namespace

namespace {

// Line breaks of a stream from its position on, counted up to one more than
// TEXT_VIEWER_MAX_BREAKS and, in a byte-mode stream, only before a Ctrl+Z; rewound afterwards.
uint32_t countBreaks(File* stream, bool bytes) {
    // Counting stops one past the limit: that is enough to call the file too big, and a huge
    // file is not read through for nothing (nor can the count wrap around).
    uint32_t breaks = 0;
    static char block[READ_BLOCK];
    while (breaks <= TEXT_VIEWER_MAX_BREAKS) {
        const size_t got = fileRead(block, 1, sizeof block, stream);
        if (got == 0) {
            break;
        }
        const void* stop = bytes ? memchr(block, CTRL_Z, got) : nullptr;
        const char* end = stop ? static_cast<const char*>(stop) : block + got;
        for (const char* at = block; breaks <= TEXT_VIEWER_MAX_BREAKS; at++) {
            at = static_cast<const char*>(memchr(at, '\n', static_cast<size_t>(end - at)));
            if (at == nullptr) {
                break;
            }
            breaks++;
        }
        if (stop != nullptr) {
            break;
        }
    }
    fileSeek(stream, 0, FILE_SEEK_SET);
    return breaks;
}

uint32_t countTextBreaks(File* bytes) {
    return countBreaks(bytes, true);
}

} // namespace

uint32_t countLineBreaks(File* stream) {
    return countBreaks(stream, false);
}

int16_t loadTextFile(const char* fullPath, Widget* list, Widget* scrollBar, Window* window) {
    (void)scrollBar; // layoutTextViewer sets its largest position from the line count

    // 1. The file as bytes, read in blocks; CR LF is one line break and Ctrl+Z ends the text,
    // as in text mode.
    File* bytes = fileOpen(fullPath, "rb");
    if (bytes == nullptr) {
        return 0;
    }

    // 2. Too many lines make it too big.
    const uint32_t breaks = countTextBreaks(bytes);
    if (breaks > TEXT_VIEWER_MAX_BREAKS) {
        fileClose(bytes);
        return 0;
    }

    // 3.-4. One slot per line: a line more than there are line breaks.
    const auto count = static_cast<uint16_t>(breaks + 1);
    list->lines = static_cast<char**>(farCalloc(count, sizeof(char*)));
    if (list->lines == nullptr) {
        fileClose(bytes);
        showOutOfMemory(nullptr);
        return 0;
    }
    list->count = count;
    layoutTextViewer(window);

    // 5. Each line is measured, then copied into a block of its size. A file that grew since
    // it was counted is read only as far as the slots go.
    static uint8_t held[TEXT_VIEWER_MAX_LINE + 1 + READ_BLOCK];
    LineReader reader;
    reader.file = bytes;
    reader.bytes = held;
    reader.capacity = sizeof held;
    for (uint16_t i = 0; i < count; i++) {
        const LineSpan span = measureLine(reader);
        list->lines[i] = copyLine(reader, span);
        if (list->lines[i] == nullptr) {
            releaseLines(list, i);
            list->count = 0;
            layoutTextViewer(window);
            fileClose(bytes);
            showOutOfMemory(nullptr);
            return 0;
        }
        reader.lineStart = span.next;
        if (span.lastLine) {
            break;
        }
    }

    // 6.
    fileClose(bytes);
    return 1;
}

void layoutTextViewer(Window* window) {
    Widget* list = window->widgets[WIDGET_LIST];
    Widget* vertical = window->widgets[WIDGET_VERTICAL];
    Widget* horizontal = window->widgets[WIDGET_HORIZONTAL];

    // The list fills the window but for the margins, the buttons above and the bars. A window
    // made very small keeps sizes the drawing can take: none negative, tracks at least as
    // long as their thumb.
    list->width = clampedLength(window->width - 25, 0);
    list->height = clampedLength(window->height - 65, 0);
    const int16_t rows = static_cast<int16_t>(list->height / (FontHeight + 2));

    vertical->x = static_cast<int16_t>(list->x + list->width + 1);
    vertical->width = clampedLength(list->height - 26, ScrollBarThickness);
    vertical->count = rows < list->count ? static_cast<uint16_t>(list->count - rows) : 0;
    // A taller window can show the end with fewer lines above it.
    if (list->topRow > vertical->count) {
        list->topRow = vertical->count;
    }
    vertical->position = list->topRow;

    horizontal->y = static_cast<int16_t>(list->y + list->height + 1);
    horizontal->width = clampedLength(list->width - 26, ScrollBarThickness);

    recomputeHitRects(window);
}
