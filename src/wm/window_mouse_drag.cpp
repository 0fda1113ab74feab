// Moving and resizing a window with the mouse, shown as an outline while the button is held.
#include "gfx/gfx.h"
#include "input/input.h"
#include "wm/window.h"
#include "wm/window_mouse.h"

namespace {

int16_t outlineHeight(const Window* window) {
    return static_cast<int16_t>(window->height + shell.look.fontHeight + 2);
}

// Waits for the first movement with the button held. When it comes the window leaves the
// screen and its outline appears; false when the button was released first. The pointer
// stays hidden until the caller redraws.
bool beginOutline(MouseState* mouse, Window* window) {
    while (leftButtonDown(mouse)) {
        if (readMouse(mouse) == nullptr) {
            continue;
        }
        if (!leftButtonDown(mouse)) {
            return false;
        }
        window->flags |= WF_OUTLINED;
        updatePointer(mouse, shell.screen.videoMemory, PTR_HIDE);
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

// Follows the held button with the outline: every movement moves the window, or resizes it
// when `resize` is set. A release before any movement changes nothing.
void followWithOutline(MouseState* mouse, Window* window, bool resize) {
    if (!beginOutline(mouse, window)) {
        return;
    }
    while (leftButtonDown(mouse)) {
        const MouseMotion* motion = readMouse(mouse);
        if (motion == nullptr) {
            continue;
        }
        if (!resize) {
            moveWindowBy(window, motion->dx, motion->dy);
            dragFrame(window->x, window->y, window->width, outlineHeight(window), DF_MOVE);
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
        if (shell.pointer.dragArea != nullptr) {
            shell.pointer.dragArea->x2 = static_cast<int16_t>(window->x + window->width);
        }
        dragFrame(window->x, window->y, window->width, outlineHeight(window), DF_RESIZE);
    }
    endOutline(window);
}

} // namespace

void dragWindow(MouseState* mouse, Window* window) {
    followWithOutline(mouse, window, false);
}

void resizeWindowWithMouse(MouseState* mouse, Window* window) {
    followWithOutline(mouse, window, true);
}
