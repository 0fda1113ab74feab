// Moving and resizing a window with the mouse, shown as an outline while the button is held.
#include "gfx/gfx.h"
#include "input/input.h"
#include "wm/window.h"
#include "wm/window_mouse.h"

namespace {

bool leftDown(const MouseState* mouse) {
    return (mouse->buttons & 1) != 0;
}

int16_t outlineHeight(const Window* window) {
    return static_cast<int16_t>(window->height + FontHeight + 2);
}

// Waits for the first movement with the button held. When it comes the window leaves the
// screen and its outline appears; false when the button was released first. The pointer
// stays hidden until the caller redraws.
bool beginOutline(MouseState* mouse, Window* window) {
    while (leftDown(mouse)) {
        if (readMouse(mouse) == nullptr) {
            continue;
        }
        if (!leftDown(mouse)) {
            return false;
        }
        window->flags |= WF_OUTLINED;
        updatePointer(mouse, VideoMemory, PTR_HIDE);
        fullRedraw();
        dragFrame(window->x, window->y, window->width, outlineHeight(window), DF_BEGIN);
        return true;
    }
    return false;
}

void endOutline(Window* window) {
    dragFrame(window->x, window->y, window->width, outlineHeight(window), DF_END);
    window->flags &= static_cast<uint8_t>(~WF_OUTLINED);
}

} // namespace

void dragWindow(MouseState* mouse, Window* window) {
    if (!beginOutline(mouse, window)) {
        return;
    }
    while (leftDown(mouse)) {
        const MouseMotion* motion = readMouse(mouse);
        if (motion == nullptr) {
            continue;
        }
        window->x = static_cast<int16_t>(window->x + motion->dx);
        window->y = static_cast<int16_t>(window->y + motion->dy);
        if (dragArea != nullptr) {
            dragArea->x1 = static_cast<int16_t>(dragArea->x1 + motion->dx);
            dragArea->x2 = static_cast<int16_t>(dragArea->x2 + motion->dx);
            dragArea->y1 = static_cast<int16_t>(dragArea->y1 + motion->dy);
            dragArea->y2 = static_cast<int16_t>(dragArea->y2 + motion->dy);
        }
        dragFrame(window->x, window->y, window->width, outlineHeight(window), DF_MOVE);
    }
    endOutline(window);
}

void resizeWindowWithMouse(MouseState* mouse, Window* window) {
    if (!beginOutline(mouse, window)) {
        return;
    }
    while (leftDown(mouse)) {
        const MouseMotion* motion = readMouse(mouse);
        if (motion == nullptr) {
            continue;
        }
        // Each dimension stops at the smallest size on its own; the top-left corner stays.
        window->width = static_cast<int16_t>(window->width + motion->dx);
        if (window->width < MinResizeSize) {
            window->width = MinResizeSize;
        }
        window->height = static_cast<int16_t>(window->height + motion->dy);
        if (window->height < MinResizeSize) {
            window->height = MinResizeSize;
        }
        if (dragArea != nullptr) {
            dragArea->x2 = static_cast<int16_t>(window->x + window->width);
        }
        dragFrame(window->x, window->y, window->width, outlineHeight(window), DF_RESIZE);
    }
    endOutline(window);
}
