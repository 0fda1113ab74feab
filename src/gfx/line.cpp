// Straight lines through putPixel.
#include <cstdlib>

#include "gfx/gfx.h"

// Steps one pixel at a time along the longer axis, adding the shorter length to an error that
// triggers the sideways steps; putPixel drops whatever falls off the screen.
void drawLine(int16_t x0, int16_t y0, int16_t x1, int16_t y1, uint8_t colour, FarPtr target) {
    const int dx = x1 - x0;
    const int dy = y1 - y0;
    const int ax = std::abs(dx);
    const int ay = std::abs(dy);
    // A zero delta gives -1, but its error then stays 0 and the step is never applied.
    const int stepX = dx > 0 ? 1 : -1;
    const int stepY = dy > 0 ? 1 : -1;
    int x = x0;
    int y = y0;
    putPixel(static_cast<int16_t>(x), static_cast<int16_t>(y), colour, target);
    int error = 0;
    if (ax > ay) {
        for (int i = 0; i < ax; ++i) {
            // Tested before ay is added: with ax 4 and ay 2, y first moves on the third step.
            if (error >= ax) {
                y += stepY;
                error -= ax;
            }
            x += stepX;
            error += ay;
            putPixel(static_cast<int16_t>(x), static_cast<int16_t>(y), colour, target);
        }
    } else if (ax < ay) {
        for (int i = 0; i < ay; ++i) {
            if (error >= ay) {
                x += stepX;
                error -= ay;
            }
            y += stepY;
            error += ax;
            putPixel(static_cast<int16_t>(x), static_cast<int16_t>(y), colour, target);
        }
    } else {
        // Equal lengths need no error; a single point skips the loop.
        for (int i = 0; i < ax; ++i) {
            x += stepX;
            y += stepY;
            putPixel(static_cast<int16_t>(x), static_cast<int16_t>(y), colour, target);
        }
    }
}
