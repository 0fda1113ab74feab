// libFuzzer target for the pointer file: any bytes as NORMAL.CUR read by loadPointerShape,
// then the pointer saved, drawn and hidden at the screen's edges. The shape must be the file's
// first bytes, and hiding must give back the screen exactly as it was.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "gfx/gfx.h"
#include "input/input.h"
#include "vga/video.h"

namespace {

std::vector<uint8_t> screenPixels() {
    std::vector<uint8_t> pixels;
    for (int16_t y = 0; y < int16_t(shell.screen.screenHeight); y += 1) {
        for (int16_t x = int16_t(shell.screen.screenWidth - 16); x < int16_t(shell.screen.screenWidth); x++) {
            pixels.push_back(getPixel(x, y, shell.screen.videoMemory));
        }
    }
    return pixels;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzScreen();
    fuzzWriteFile("NORMAL.CUR", data, size);
    loadPointerShape("C:\\NORMAL.CUR");
    fuzzCheck(shell.pointer.pointerShape != nullptr, "the shape is allocated");
    PointerShape expected{};
    std::memcpy(expected.rows, data, size < POINTER_HEIGHT ? size : POINTER_HEIGHT);
    fuzzCheck(std::memcmp(shell.pointer.pointerShape->rows, expected.rows, POINTER_HEIGHT) == 0,
              "the shape is the file's first bytes");
    // A pattern under the pointer, so that a wrong restore shows.
    for (int16_t y = int16_t(shell.screen.screenHeight - 20); y < int16_t(shell.screen.screenHeight); y++) {
        for (int16_t x = int16_t(shell.screen.screenWidth - 16); x < int16_t(shell.screen.screenWidth); x++) {
            putPixel(x, y, uint8_t((x + y) & 15), shell.screen.videoMemory);
        }
    }
    const std::vector<uint8_t> before = screenPixels();
    const int16_t edges[][2] = {{int16_t(shell.screen.screenWidth - 1), int16_t(shell.screen.screenHeight - 1)},
                                {int16_t(shell.screen.screenWidth - 4), int16_t(shell.screen.screenHeight - 7)},
                                {int16_t(shell.screen.screenWidth - 12), 0}};
    MouseState state{};
    state.x = edges[0][0];
    state.y = edges[0][1];
    updatePointer(&state, shell.screen.videoMemory, PTR_SAVE);
    for (const auto& edge : edges) {
        state.x = edge[0];
        state.y = edge[1];
        updatePointer(&state, shell.screen.videoMemory, PTR_DRAW);
    }
    updatePointer(&state, shell.screen.videoMemory, PTR_HIDE);
    fuzzCheck(screenPixels() == before, "hiding the pointer gives the screen back");
    return 0;
}
