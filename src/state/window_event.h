// The event of a pass of the main loop, as the window manager, the desktop, the keys and the
// windows' handlers hand it on; plain data, so the main loop's mail can hold one.
#pragma once

#include <cstdint>

// What the window manager, the desktop, the keyboard or a window's handler asks the main loop
// to do; `index` says which item or rectangle where the kind has one.
enum class WindowEventKind : uint8_t {
    NONE,          // nothing to do
    REDRAW,        // a window was dragged or resized, or its menu left: draw the active one again
    TITLE_BAR,     // press classification: the title bar (drag)
    MENU_BUTTON,   // press classification: the window-menu button
    RESIZE_GRIP,   // press classification: the resize grip
    ACTIVATED,     // a click brought another window to the front
    MAXIMIZE,      // the maximise button was clicked
    MINIMIZE,      // the minimise button was clicked
    OPEN_ICON,     // open the selected desktop icon
    ICON_SELECTED, // another desktop icon was selected
    ICON_MOVED,    // a desktop icon was dragged
    MINIMIZE_ALL,  // Alt+F2
    TILE,          // Alt+F5
    CASCADE,       // Alt+F6
    MENU_ITEM,     // window-menu item `index` (MENU_MOVE ..) was chosen; also Alt+F4 and Alt+F3
    HIT,           // hit rectangle `index` of the active window was clicked
    COMMAND,       // a command of the window's own, `index` its number (a key gave it)
    HANDLED,       // the handler dealt with the event, or closed its window: nothing is left to do
};

struct WindowEvent {
    WindowEventKind kind = WindowEventKind::NONE; // what happened
    int16_t index = 0; // MENU_ITEM: the item from 1; HIT: the hit rectangle; COMMAND: its number
    bool operator==(const WindowEvent&) const = default;
};

constexpr WindowEvent noEvent() {
    return {WindowEventKind::NONE, 0};
}
constexpr WindowEvent eventOf(WindowEventKind kind) {
    return {kind, 0};
}
constexpr WindowEvent hitEvent(int16_t rect) {
    return {WindowEventKind::HIT, rect};
}
constexpr WindowEvent menuEvent(int16_t item) {
    return {WindowEventKind::MENU_ITEM, item};
}
// Whether the event is a click on hit rectangle `rect`.
constexpr bool isHit(WindowEvent event, int16_t rect) {
    return event.kind == WindowEventKind::HIT && event.index == rect;
}
// The hit rectangle the event clicked, -1 for an event of another kind.
constexpr int16_t hitIndexOf(WindowEvent event) {
    return event.kind == WindowEventKind::HIT ? event.index : -1;
}
