// The outline shown while a window is moved or resized, with the pixels it covers saved so
// that moving it restores the screen exactly.
#include "gfx/gfx.h"
#include "pc/heap.h"

namespace {

// 2w + 2h + 9 for any real outline; a negative size saves only the pixels it visits.
uint32_t outlineBytes(int16_t w, int16_t h) {
    const auto span = [](int n) { return n > 0 ? static_cast<uint32_t>(n) : 0u; };
    const uint32_t bytes = 2 * span(w + 2) + span(h + 2) + span(h + 3);
    return bytes != 0 ? bytes : 1;
}

// Visits the outline's pixels in buffer order: rows y-1 and y+h right to left, then columns
// x-1 (h+2 pixels) and x+w (h+3 pixels) bottom to top.
template <typename Visit>
void walkOutline(int16_t x, int16_t y, int16_t w, int16_t h, Visit visit) {
    uint32_t i = 0;
    auto at = [&](int px, int py) {
        visit(i++, static_cast<int16_t>(px), static_cast<int16_t>(py));
    };
    for (int px = x + w; px >= x - 1; --px) {
        at(px, y - 1);
    }
    for (int px = x + w; px >= x - 1; --px) {
        at(px, y + h);
    }
    for (int py = y + h; py >= y - 1; --py) {
        at(x - 1, py);
    }
    for (int py = y + h + 1; py >= y - 1; --py) {
        at(x + w, py);
    }
}

void saveOutline(int16_t x, int16_t y, int16_t w, int16_t h) {
    uint8_t* buffer = shell.screen.dragOutline.buffer;
    walkOutline(x, y, w, h, [buffer](uint32_t i, int16_t px, int16_t py) {
        buffer[i] = getPixel(px, py, shell.screen.videoMemory);
    });
    shell.screen.dragOutline.x = x;
    shell.screen.dragOutline.y = y;
    shell.screen.dragOutline.w = w;
    shell.screen.dragOutline.h = h;
}

void restoreOutline() {
    const uint8_t* buffer = shell.screen.dragOutline.buffer;
    walkOutline(shell.screen.dragOutline.x, shell.screen.dragOutline.y, shell.screen.dragOutline.w,
                shell.screen.dragOutline.h, [buffer](uint32_t i, int16_t px, int16_t py) {
                    putPixel(px, py, buffer[i], shell.screen.videoMemory);
                });
}

void beginOutline(int16_t x, int16_t y, int16_t w, int16_t h) {
    shell.screen.dragOutline.buffer = static_cast<uint8_t*>(farAlloc(outlineBytes(w, h)));
    if (shell.screen.dragOutline.buffer == nullptr) {
        return;
    }
    saveOutline(x, y, w, h);
    drawFrame(x, y, w, h, FS_RAISED);
}

} // namespace

void dragFrame(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t operation) {
    switch (operation) {
    case DF_BEGIN:
        // Only one outline at a time: a second begin drops the first without restoring it.
        farFree(shell.screen.dragOutline.buffer);
        shell.screen.dragOutline.buffer = nullptr;
        beginOutline(x, y, w, h);
        break;
    case DF_END:
        farFree(shell.screen.dragOutline.buffer);
        shell.screen.dragOutline.buffer = nullptr;
        break;
    case DF_RESIZE:
        if (shell.screen.dragOutline.buffer == nullptr) {
            break;
        }
        restoreOutline();
        farFree(shell.screen.dragOutline.buffer);
        shell.screen.dragOutline.buffer = nullptr;
        beginOutline(x, y, w, h);
        break;
    default:
        if (shell.screen.dragOutline.buffer == nullptr) {
            break;
        }
        restoreOutline();
        // The buffer is sized for the remembered size; a move keeps it.
        saveOutline(x, y, shell.screen.dragOutline.w, shell.screen.dragOutline.h);
        drawFrame(x, y, shell.screen.dragOutline.w, shell.screen.dragOutline.h, FS_RAISED);
        break;
    }
}
