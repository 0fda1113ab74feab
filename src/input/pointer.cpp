// The software pointer: its shape, and drawing it over a save-under buffer.
#include "dos/file.h"
#include "gfx/gfx.h"
#include "input/input.h"
#include "pc/heap.h"

void loadPointerShape(const char* fileName) {
    if (shell.pointer.pointerShape == nullptr) {
        shell.pointer.pointerShape = static_cast<PointerShape*>(farCalloc(1, sizeof(PointerShape)));
        if (shell.pointer.pointerShape == nullptr) {
            return;
        }
    }
    // A missing or short file leaves the rest of the shape transparent.
    *shell.pointer.pointerShape = PointerShape{};
    File* file = fileOpen(fileName, "rb");
    if (file == nullptr) {
        return;
    }
    fileRead(shell.pointer.pointerShape->rows, 1, POINTER_HEIGHT, file);
    fileClose(file);
}

namespace {

// Each phase walks rows bottom to top and columns right to left.
template <typename Visit> void walkArea(Visit visit) {
    for (int row = POINTER_HEIGHT - 1; row >= 0; --row) {
        for (int column = POINTER_WIDTH - 1; column >= 0; --column) {
            visit(row, column);
        }
    }
}

// Puts the saved pixels back where they were taken from, not at the state's position, which may
// have moved since.
void restoreArea(FarPtr target) {
    walkArea([target](int row, int column) {
        putPixel(static_cast<int16_t>(shell.pointer.pointerSaveUnder.x + column),
                 static_cast<int16_t>(shell.pointer.pointerSaveUnder.y + row),
                 shell.pointer.pointerSaveUnder.pixels[row * POINTER_WIDTH + column], target);
    });
}

// The position is stored along with the pixels, since restoreArea has nothing else to tell it
// where they belong.
void saveArea(const MouseState* state, FarPtr target) {
    walkArea([state, target](int row, int column) {
        shell.pointer.pointerSaveUnder.pixels[row * POINTER_WIDTH + column] = getPixel(
            static_cast<int16_t>(state->x + column), static_cast<int16_t>(state->y + row), target);
    });
    shell.pointer.pointerSaveUnder.x = state->x;
    shell.pointer.pointerSaveUnder.y = state->y;
}

void drawShape(const MouseState* state, FarPtr target) {
    if (shell.pointer.pointerShape == nullptr) {
        return;
    }
    walkArea([state, target](int row, int column) {
        // Column 0 tests bit 7 and column 3 tests 0x10. Clear bits draw nothing, so the background
        // shows through.
        if (shell.pointer.pointerShape->rows[row] & (0x80 >> column)) {
            putPixel(static_cast<int16_t>(state->x + column), static_cast<int16_t>(state->y + row),
                     0, target);
        }
    });
}

} // namespace

// PTR_DRAW starts by restoring, so the buffer must already hold real screen content: PTR_SAVE
// comes before the first draw, or stale pixels are painted at the buffer's position.
void updatePointer(MouseState* state, FarPtr target, int16_t operation) {
    if (state == nullptr) {
        return;
    }
    switch (operation) {
    case PTR_HIDE:
        restoreArea(target);
        break;
    case PTR_SAVE:
        saveArea(state, target);
        break;
    case PTR_DRAW:
        // Restoring must come before saving. When the pointer moves from x = 160 to 163, columns
        // 163 to 167 belong to both places, and saving first would keep the old pointer's pixels
        // as background.
        restoreArea(target);
        saveArea(state, target);
        drawShape(state, target);
        break;
    default:
        break;
    }
}
