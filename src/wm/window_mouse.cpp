// Classifying a mouse press on the windows and carrying out the window manager's part of it.
#include "wm/window_mouse.h"

#include "gfx/gfx.h"
#include "input/input.h"
#include "widgets/widget.h"
#include "wm/window.h"

namespace {

bool inRect(int16_t px, int16_t py, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return left <= px && px <= right && top <= py && py <= bottom;
}

bool inHitRect(const Window* window, const HitRect& rect, int16_t px, int16_t py) {
    return window->x + rect.x1 <= px && px < window->x + rect.x2 && window->y + rect.y1 <= py &&
           py < window->y + rect.y2;
}

// Strictly inside the window's outline, frame excluded.
bool strictlyInside(const Window* window, int16_t px, int16_t py) {
    return window->x < px && px < window->x + window->width && window->y < py &&
           py < window->y + window->height + shell.look.fontHeight + 2;
}

// Hit rectangles from the last down; a press that ends outside its own rectangle may still
// choose an earlier one at the pointer's new place. None when none was chosen.
WindowEvent pressHitRects(MouseState* mouse, Window* window) {
    for (int32_t i = static_cast<int32_t>(window->hitRectCount) - 1; i >= 0; i--) {
        if (!inHitRect(window, window->hitRects[i], mouse->x, mouse->y)) {
            continue;
        }
        // A thumb dragged off its bar has moved all the same: its owner must hear of it.
        const uint16_t index = window->hitRects[i].widget;
        const Widget* widget = index < window->widgetCount ? window->widgets[index] : nullptr;
        const bool bar = widget != nullptr && (widget->kind & 0x1F) == WK_SCROLLBAR;
        const uint16_t before = bar ? widget->position : 0;
        pressWidget(mouse, window, static_cast<uint16_t>(i));
        if (inHitRect(window, window->hitRects[i], mouse->x, mouse->y) ||
            (bar && widget->position != before)) {
            return hitEvent(static_cast<int16_t>(i));
        }
    }
    return noEvent();
}

// Another window under the pointer comes to the front; Activated, or none when none is there.
WindowEvent activateWindowBelow(MouseState* mouse) {
    for (uint16_t slot = shell.windows.windowCount; slot > 0; slot--) {
        const uint16_t index = shell.windows.windowOrder[slot - 1];
        Window* other =
            index < shell.windows.windowCount ? shell.windows.windowList[index] : nullptr;
        if (other == nullptr || (other->flags & WF_MINIMIZED) != 0 ||
            !strictlyInside(other, mouse->x, mouse->y)) {
            continue;
        }
        updatePointer(mouse, shell.screen.videoMemory, PTR_HIDE);
        activateWindow(static_cast<int16_t>(index), true);
        updatePointer(mouse, shell.screen.videoMemory, PTR_SAVE);
        // The activating click does nothing else: the next pass must not find the button
        // still held over the window's widgets.
        waitForRelease(mouse, true);
        return eventOf(WindowEventKind::ACTIVATED);
    }
    return noEvent();
}

void noteInput() {
    if (shell.hooks.inputActivity != nullptr) {
        shell.hooks.inputActivity();
    }
}

} // namespace

bool leftButtonDown(const MouseState* mouse) {
    return (mouse->buttons & 1) != 0;
}

bool followPointer(MouseState* mouse) {
    if (readMouse(mouse) == nullptr) {
        return false;
    }
    updatePointer(mouse, shell.screen.videoMemory, PTR_DRAW);
    return true;
}

void waitForRelease(MouseState* mouse, bool follow) {
    while (leftButtonDown(mouse)) {
        if (follow) {
            followPointer(mouse);
        } else {
            readMouse(mouse);
        }
    }
}

WindowEvent hitTestWindows(MouseState* mouse, Window* active) {
    // 1. No active window: the press belongs to the desktop.
    if (active == nullptr) {
        return pressDesktop(mouse);
    }
    const int16_t mx = mouse->x;
    const int16_t my = mouse->y;
    const int32_t x = active->x;
    const int32_t y = active->y;
    const int32_t w = active->width;
    const int32_t h = active->height;
    const int32_t H = shell.look.fontHeight;
    // 2.-5. The resize grip and the title-bar buttons, each with its frame.
    if ((active->flags & WF_RESIZABLE) != 0) {
        if (inRect(mx, my, x + w - 1, y + h + H + 1, x + w + 1, y + h + H + 3)) {
            return eventOf(WindowEventKind::RESIZE_GRIP);
        }
        if (inRect(mx, my, x + w - H - 1, y + 1, x + w - 2, y + H)) {
            return eventOf(WindowEventKind::MAXIMIZE);
        }
    }
    if ((active->flags & WF_MINIMIZABLE) != 0 &&
        inRect(mx, my, x + w - 2 * H - 2, y + 1, x + w - H - 3, y + H)) {
        return eventOf(WindowEventKind::MINIMIZE);
    }
    if (inRect(mx, my, x + 1, y + 1, x + H, y + H)) {
        return eventOf(WindowEventKind::MENU_BUTTON);
    }
    // 6. The title bar starts a drag, except on a maximised window.
    if ((active->flags & WF_MAXIMIZED) == 0 && shell.pointer.dragArea != nullptr &&
        shell.pointer.dragArea->x1 <= mx && mx < shell.pointer.dragArea->x2 &&
        shell.pointer.dragArea->y1 <= my && my < shell.pointer.dragArea->y2) {
        return eventOf(WindowEventKind::TITLE_BAR);
    }
    // 7. The widgets.
    const WindowEvent hit = pressHitRects(mouse, active);
    if (hit.kind == WindowEventKind::HIT) {
        return hit;
    }
    // 8.-9. A modal window keeps every press; inside the window nothing was hit.
    if (active->modeless == 0 || strictlyInside(active, mouse->x, mouse->y)) {
        return noEvent();
    }
    // 10.-11. Another window, or the desktop.
    const WindowEvent activated = activateWindowBelow(mouse);
    return activated.kind != WindowEventKind::NONE ? activated : pressDesktop(mouse);
}

WindowEvent handleWindowMouse(MouseState* mouse, Window* active) {
    if (mouse == nullptr) {
        return noEvent();
    }
    // 1.-2. Follow the pointer; without a press there is nothing more to do.
    if (followPointer(mouse)) {
        noteInput();
    }
    if (!leftButtonDown(mouse)) {
        return noEvent();
    }
    // 3. Classify the press and finish what belongs to the window manager.
    noteInput();
    const WindowEvent k = hitTestWindows(mouse, active);
    switch (k.kind) {
    case WindowEventKind::TITLE_BAR:
        dragWindow(mouse, active);
        return eventOf(WindowEventKind::REDRAW);
    case WindowEventKind::MENU_BUTTON:
        return menuChoiceEvent(runWindowMenu(active, mouse));
    case WindowEventKind::RESIZE_GRIP:
        updatePointer(mouse, shell.screen.videoMemory, PTR_SAVE);
        resizeWindowWithMouse(mouse, active);
        active->flags |= WF_RESIZED;
        return eventOf(WindowEventKind::REDRAW);
    case WindowEventKind::MAXIMIZE:
    case WindowEventKind::MINIMIZE:
        return trackTitleButton(mouse, active, k);
    default:
        return k;
    }
}

WindowEvent trackTitleButton(MouseState* mouse, Window* window, WindowEvent button) {
    const int16_t H = shell.look.fontHeight;
    const int16_t left = static_cast<int16_t>(button.kind == WindowEventKind::MAXIMIZE
                                                  ? window->x + window->width - H
                                                  : window->x + window->width - 2 * H - 1);
    const int16_t top = static_cast<int16_t>(window->y + 2);
    const int16_t size = static_cast<int16_t>(H - 2);
    updatePointer(mouse, shell.screen.videoMemory, PTR_HIDE);
    drawFrame(left, top, size, size, FS_SUNKEN);
    updatePointer(mouse, shell.screen.videoMemory, PTR_SAVE);
    for (;;) {
        followPointer(mouse);
        // Released: it counts only on the button itself (its rectangle with the frame).
        const bool onButton =
            inRect(mouse->x, mouse->y, left - 1, top - 1, left + size, top + size);
        if (!leftButtonDown(mouse) && onButton) {
            return button;
        }
        // Classifying again has its usual effects: another window under the pointer comes up.
        if (!leftButtonDown(mouse) || hitTestWindows(mouse, window) != button) {
            updatePointer(mouse, shell.screen.videoMemory, PTR_HIDE);
            // The title bar shows the button raised again, in the colour the window now has.
            const bool active = shell.windows.activeWindow >= 0 &&
                                shell.windows.windowList[shell.windows.activeWindow] == window;
            drawWindow(window, active, WD_TITLE);
            updatePointer(mouse, shell.screen.videoMemory, PTR_SAVE);
            return noEvent();
        }
    }
}
