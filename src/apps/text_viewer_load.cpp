// Reading a text file into the viewer's list, one allocation per line, and laying the list and
// its scroll bars out for the window's size.
#include "apps/text_viewer.h"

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

// Where a line ended when it was measured.
struct LineSpan {
    long start;    // stream position of its first character
    long length;   // stream bytes up to and including its line break
    bool lastLine; // it ended at the end of the file, not at a line break
};

LineSpan measureLine(File* file) {
    LineSpan span = {fileTell(file), 0, false};
    int c = fileGetc(file);
    while (c != FILE_EOF && c != '\n') {
        c = fileGetc(file);
    }
    span.lastLine = c == FILE_EOF;
    span.length = fileTell(file) - span.start;
    return span;
}

// Copies the measured line into a new block, without its line break, cut after
// TEXT_VIEWER_MAX_LINE characters. A NUL byte of a binary file shows as a space instead of
// ending the line there. Null when memory ran out.
char* copyLine(File* file, const LineSpan& span) {
    const long capacity = span.length < TEXT_VIEWER_MAX_LINE ? span.length : TEXT_VIEWER_MAX_LINE;
    char* line = static_cast<char*>(farAlloc(static_cast<uint32_t>(capacity + 1)));
    if (line == nullptr) {
        return nullptr;
    }
    fileSeek(file, span.start, FILE_SEEK_SET);
    long stored = 0;
    int c = fileGetc(file);
    while (c != FILE_EOF && c != '\n') {
        if (stored == capacity) {
            // Cut: the stream goes on after the line break all the same.
            fileSeek(file, span.start + span.length, FILE_SEEK_SET);
            break;
        }
        line[stored++] = c == 0 ? ' ' : static_cast<char>(c);
        c = fileGetc(file);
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

uint32_t countLineBreaks(File* stream) {
    // Counting stops one past the limit: that is enough to call the file too big, and a huge
    // file is not read through for nothing (nor can the count wrap around).
    uint32_t breaks = 0;
    for (int c = fileGetc(stream); c != FILE_EOF && breaks <= TEXT_VIEWER_MAX_BREAKS;
         c = fileGetc(stream)) {
        if (c == '\n') {
            breaks++;
        }
    }
    fileSeek(stream, 0, FILE_SEEK_SET);
    return breaks;
}

int16_t loadTextFile(const char* fullPath, Widget* list, Widget* scrollBar, Window* window) {
    (void)scrollBar; // layoutTextViewer sets its largest position from the line count

    // 1. The file, in text mode: CR LF reads as one line break.
    File* file = fileOpen(fullPath, "r");
    if (file == nullptr) {
        return 0;
    }

    // 2. Too many lines make it too big.
    const uint32_t breaks = countLineBreaks(file);
    if (breaks > TEXT_VIEWER_MAX_BREAKS) {
        fileClose(file);
        return 0;
    }

    // 3.-4. One slot per line: a line more than there are line breaks.
    const auto count = static_cast<uint16_t>(breaks + 1);
    list->lines = static_cast<char**>(farCalloc(count, sizeof(char*)));
    if (list->lines == nullptr) {
        fileClose(file);
        showOutOfMemory(nullptr);
        return 0;
    }
    list->count = count;
    layoutTextViewer(window);

    // 5. Each line is measured, then read again into a block of its size. A file that grew
    // since it was counted is read only as far as the slots go.
    for (uint16_t i = 0; i < count; i++) {
        const LineSpan span = measureLine(file);
        list->lines[i] = copyLine(file, span);
        if (list->lines[i] == nullptr) {
            releaseLines(list, i);
            list->count = 0;
            layoutTextViewer(window);
            fileClose(file);
            showOutOfMemory(nullptr);
            return 0;
        }
        if (span.lastLine) {
            break;
        }
    }

    // 6.
    fileClose(file);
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
