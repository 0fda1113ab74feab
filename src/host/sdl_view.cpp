/*
 * Pure arithmetic without shared state: the rectangle that places the picture in the output also
 * maps output pixels back to adapter pixels, so a caller must build it from the size and scaling
 * in use on screen.
 */
#include "host/sdl_view.h"

#include <algorithm>
#include <cstdint>

ViewRect sdlViewRect(int outputWidth, int outputHeight, bool integerScaling) {
    ViewRect view;
    // Both divisions round down: 1920 x 1080 gives min(3, 2) = 2, a 1280 x 960 picture at (320,
    // 60).
    int factor = std::min(outputWidth / VIEW_WIDTH, outputHeight / VIEW_HEIGHT);
    if (integerScaling && factor >= 1) {
        view.width = VIEW_WIDTH * factor;
        view.height = VIEW_HEIGHT * factor;
    } else if (int64_t(outputWidth) * VIEW_HEIGHT <= int64_t(outputHeight) * VIEW_WIDTH) {
        // Width is the tighter side: 600 x 480 gives 600 x 450, also under integer scaling, since
        // its factor is 0.
        view.width = outputWidth;
        view.height = int(int64_t(outputWidth) * VIEW_HEIGHT / VIEW_WIDTH);
    } else {
        view.height = outputHeight;
        view.width = int(int64_t(outputHeight) * VIEW_WIDTH / VIEW_HEIGHT);
    }
    // A 1 x 1 output would round the height to 0, and sdlFramePoint divides by these sizes.
    view.width = std::max(view.width, 1);
    view.height = std::max(view.height, 1);
    view.x = (outputWidth - view.width) / 2;
    view.y = (outputHeight - view.height) / 2;
    return view;
}

void sdlFramePoint(const ViewRect& view, int outputX, int outputY, int frameWidth, int frameHeight,
                   int* x, int* y) {
    // Floor division, so the pixels left of and above the picture clamp to its edge.
    auto map = [](int offset, int span, int frame) {
        int64_t scaled = int64_t(offset) * frame;
        int64_t cell = scaled >= 0 ? scaled / span : -((-scaled + span - 1) / span);
        // The clamp needs a frame of at least 1 pixel.
        return int(std::clamp<int64_t>(cell, 0, frame - 1));
    };
    *x = map(outputX - view.x, view.width, frameWidth);
    *y = map(outputY - view.y, view.height, frameHeight);
}

int sdlDefaultScale(int usableWidth, int usableHeight) {
    constexpr int FRAME_WIDTH = 32;  // window borders, in pixels
    constexpr int FRAME_HEIGHT = 48; // title bar and borders, in pixels
    // A 1920 x 1440 desktop gets 2, not 3, because 1392 / 480 rounds down.
    int factor = std::min((usableWidth - FRAME_WIDTH) / VIEW_WIDTH,
                          (usableHeight - FRAME_HEIGHT) / VIEW_HEIGHT);
    return std::max(factor, 1);
}
