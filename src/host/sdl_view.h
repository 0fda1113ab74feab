// Where the emulated screen goes in the window: every mode is shown as a 4:3 picture of
// 640 x 480 units (640 x 200, 640 x 350, 320 x 200 and the 640 x 400 text screen stretched
// upright), scaled by a whole factor or filling the window, and centred.
#pragma once

constexpr int VIEW_WIDTH = 640;  // width of the 4:3 picture at scale 1, in pixels
constexpr int VIEW_HEIGHT = 480; // height of the 4:3 picture at scale 1, in pixels

struct ViewRect {
    int x = 0;      // left edge in output pixels
    int y = 0;      // top edge in output pixels
    int width = 0;  // width in output pixels
    int height = 0; // height in output pixels
};

// The picture inside an output of the given size. Integer scaling uses the largest whole
// factor that fits (filling when not even 1 fits); otherwise the largest 4:3 rectangle.
ViewRect sdlViewRect(int outputWidth, int outputHeight, bool integerScaling);

// The adapter pixel shown at output pixel (outputX, outputY), clamped to the frame: where the
// shell's pointer goes when the host pointer is there.
void sdlFramePoint(const ViewRect& view, int outputX, int outputY, int frameWidth, int frameHeight,
                   int* x, int* y);

// The window scale for a desktop of the given usable size: the largest whole factor whose
// window fits with room for its frame, at least 1.
int sdlDefaultScale(int usableWidth, int usableHeight);
