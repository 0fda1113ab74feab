// Reading a text file into the viewer's list: one pass finds where each line begins, and the
// list reads the lines it shows from the file when it draws them, so a big file is never held
// whole; and laying the list and its scroll bars out for the window's size.
#include "apps/text_viewer.h"

#include <cstring>

#include "dos/file.h"
#include "gfx/gfx.h"
#include "pc/heap.h"
#include "widgets/message_box.h"
#include "widgets/widget.h"
#include "wm/window.h"

namespace {

constexpr int16_t WIDGET_LIST = 0;       // the lines
constexpr int16_t WIDGET_VERTICAL = 1;   // scroll bar of the first line shown
constexpr int16_t WIDGET_HORIZONTAL = 2; // scroll bar of the first column shown

constexpr size_t READ_BLOCK = 64 * 1024; // bytes read from the file at a time
constexpr uint8_t CTRL_Z = 0x1A;         // ends a DOS text file
constexpr uint32_t FIRST_STARTS = 1024;  // line starts the first block of them holds

// Where the lines of a stream begin, as a pass over it finds them.
struct LineStarts {
    long* starts = nullptr; // start of line i, then the end of the text; null: only counted
    uint32_t capacity = 0;  // entries `starts` has room for
    bool failed = false;    // memory ran out for them
};

// Notes `at` as entry `index`, growing the block as needed.
void noteStart(LineStarts* lines, uint32_t index, long at) {
    if (lines == nullptr || lines->failed) {
        return;
    }
    if (index >= lines->capacity) {
        const uint32_t capacity = lines->capacity == 0 ? FIRST_STARTS : lines->capacity * 2;
        void* grown = farRealloc(lines->starts, capacity * uint32_t(sizeof(long)));
        if (grown == nullptr) {
            lines->failed = true;
            return;
        }
        lines->starts = static_cast<long*>(grown);
        lines->capacity = capacity;
    }
    lines->starts[index] = at;
}

// Line breaks of a stream from its position on, counted up to one more than
// TEXT_VIEWER_MAX_BREAKS and, in a byte-mode stream, only before a Ctrl+Z; rewound afterwards.
// With `lines`, where each line begins (the stream at its start) and, after the last one, where
// the text ends.
uint32_t countBreaks(File* stream, bool bytes, LineStarts* lines) {
    // Counting stops one past the limit: that is enough to call the file too big, and a huge
    // file is not read through for nothing (nor can the count wrap around).
    uint32_t breaks = 0;
    long offset = 0; // of the block in the stream
    noteStart(lines, 0, 0);
    char block[READ_BLOCK]; // only this call reads it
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
            noteStart(lines, breaks, offset + (at - block) + 1);
        }
        offset += static_cast<long>(end - block);
        if (stop != nullptr) {
            break;
        }
    }
    noteStart(lines, breaks + 1, offset);
    fileSeek(stream, 0, FILE_SEEK_SET);
    return breaks;
}

// The viewer's lines in its file: read one at a time as the list shows them.
struct FileRows {
    RowSource source; // first, so the list's pointer is this record's
    File* file;       // the file in byte mode, open while it is shown
    long* starts;     // where line i begins; entry `count`, the text's end
    uint16_t count;   // lines
};

// The line handed out last by any viewer, and a byte for its CR: one is drawn at a time.

// The line without its line break, cut after TEXT_VIEWER_MAX_LINE characters. A NUL byte of a
// binary file shows as a space instead of ending the line there.
const char* fileRow(RowSource* source, uint16_t row) {
    FileRows* rows = reinterpret_cast<FileRows*>(source);
    if (row >= rows->count) {
        return nullptr;
    }
    // Every line but the last ends with its line break; a CR before it belongs to the break.
    const long bytes = rows->starts[row + 1] - rows->starts[row];
    const bool broken = row + 1 < rows->count;
    size_t shown = static_cast<size_t>(broken && bytes > 0 ? bytes - 1 : bytes);
    const size_t wanted =
        shown < sizeof shell.textViewer.shownLine ? shown : sizeof shell.textViewer.shownLine;
    size_t got = 0;
    if (wanted > 0 && fileSeek(rows->file, rows->starts[row], FILE_SEEK_SET) == 0) {
        got = fileRead(shell.textViewer.shownLine, 1, wanted, rows->file);
    }
    if (broken && shown > 0 && shown <= got && shell.textViewer.shownLine[shown - 1] == '\r') {
        shown--;
    }
    size_t stored = shown < got ? shown : got;
    stored = stored < TEXT_VIEWER_MAX_LINE ? stored : TEXT_VIEWER_MAX_LINE;
    for (char* nul = static_cast<char*>(memchr(shell.textViewer.shownLine, 0, stored));
         nul != nullptr;
         nul = static_cast<char*>(
             memchr(nul, 0, stored - static_cast<size_t>(nul - shell.textViewer.shownLine)))) {
        *nul = ' ';
    }
    shell.textViewer.shownLine[stored] = 0;
    return shell.textViewer.shownLine;
}

void releaseFileRows(RowSource* source) {
    FileRows* rows = reinterpret_cast<FileRows*>(source);
    fileClose(rows->file);
    farFree(rows->starts);
    farFree(rows);
}

int16_t clampedLength(int32_t value, int16_t smallest) {
    return static_cast<int16_t>(value < smallest ? smallest : value);
}

} // namespace

uint32_t countLineBreaks(File* stream) {
    return countBreaks(stream, false, nullptr);
}

int16_t loadTextFile(const char* fullPath, Widget* list, Widget* scrollBar, Window* window) {
    (void)scrollBar; // layoutTextViewer sets its largest position from the line count

    // 1. The file as bytes; CR LF is one line break and Ctrl+Z ends the text, as in text mode.
    File* bytes = fileOpen(fullPath, "rb");
    if (bytes == nullptr) {
        return 0;
    }

    // 2. Where each line begins. Too many lines make it too big.
    LineStarts lines;
    const uint32_t breaks = countBreaks(bytes, true, &lines);
    if (breaks > TEXT_VIEWER_MAX_BREAKS && !lines.failed) {
        farFree(lines.starts);
        fileClose(bytes);
        return 0;
    }

    // 3.-5. The list reads its lines from the open file: a line more than there are breaks.
    FileRows* rows = lines.failed ? nullptr : static_cast<FileRows*>(farAlloc(sizeof(FileRows)));
    if (rows == nullptr) {
        farFree(lines.starts);
        fileClose(bytes);
        showOutOfMemory(nullptr);
        return 0;
    }
    rows->source.rowText = fileRow;
    rows->source.release = releaseFileRows;
    rows->file = bytes;
    rows->starts = lines.starts;
    rows->count = static_cast<uint16_t>(breaks + 1);
    list->rowSource = &rows->source;
    list->count = rows->count;
    layoutTextViewer(window);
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
    const int16_t rows = static_cast<int16_t>(list->height / (shell.look.fontHeight + 2));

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
