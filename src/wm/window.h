// Window records, the window list and the window manager's operations: creating, stacking,
// drawing, the window menu and moving or resizing from the keyboard.
#pragma once

#include <cstdint>

#include "state/shell_state.h"
#include "state/window_event.h"

struct Widget;     // widgets/widget.h
struct MouseState; // input/pointer state
struct IconBitmap; // gfx: the 100-byte, 40 x 20 one-bit icon image

// A clickable rectangle of a widget, relative to its window's top-left corner.
struct HitRect {
    int16_t x1 = 0;      // left edge in pixels from the window's x
    int16_t y1 = 0;      // top edge in pixels from the window's y (the top of the title bar)
    int16_t x2 = 0;      // right edge, exclusive, from the window's x
    int16_t y2 = 0;      // bottom edge, exclusive, from the window's y
    uint16_t widget = 0; // index into the window's widgets of the widget it belongs to
};

struct Window;

// A window's event callback: (window, the event of the pass or none for a window that is not
// active, mouse or null, key cell or null) gives the loop's event; a handler that does nothing
// returns the event it was given.
using WindowHandler = WindowEvent (*)(Window* window, WindowEvent event, MouseState* mouse,
                                      int16_t* key);

// One on-screen window. The record owns its title copy, icon, menu array, widgets, hit
// rectangles and appData; destroyWindow releases them.
// A window's place on the screen: its left and top edge, width and body height in pixels.
struct ScreenPlace {
    int16_t x = 0;
    int16_t y = 0;
    int16_t width = 0;
    int16_t height = 0;
    bool operator==(const ScreenPlace&) const = default;
};

struct Window {
    char* title = nullptr;            // own copy of the title, NUL-terminated
    int16_t x = 0;                    // left edge of the window (and its title bar) in pixels
    int16_t y = 0;                    // top edge of the title bar in pixels
    int16_t savedX = 0;               // x kept while maximised
    int16_t savedY = 0;               // y kept while maximised
    int16_t savedWidth = 0;           // width kept while maximised
    int16_t savedHeight = 0;          // body height kept while maximised
    int16_t width = 0;                // width of title bar and body in pixels
    int16_t height = 0;               // body height in pixels, title bar (fontHeight + 2) excluded
    uint8_t flags = 0;                // WF_* bits
    Widget** widgets = nullptr;       // the window's widgets in the order they were added
    const char** menuItems = nullptr; // window-menu labels; array owned, texts shared constants
    uint8_t menuItemCount = 0;        // number of entries in menuItems
    uint16_t widgetCount = 0;         // number of entries in widgets
    uint16_t hitRectCount = 0;        // number of entries in hitRects
    HitRect* hitRects = nullptr;      // clickable rectangles of the widgets
    IconBitmap* icon = nullptr;       // picture shown while minimised, or null for defaultIcon
    uint8_t modeless = 0;             // 1: clicks outside may reach other windows; 0: modal
    WindowHandler handler = nullptr;  // the application's event handler, or null
    void* appData = nullptr;          // application data, released with the window
    ScreenPlace ownPlace{};           // where it was before a smaller screen moved it in
    ScreenPlace fittedPlace{};        // where that screen put it; still there, it goes back
    uint8_t placeKept = 0;            // 1: ownPlace waits for a screen it fits on
};

// Window flags.
constexpr uint8_t WF_RESIZABLE = 0x01;   // maximise button, resize grip, "(Un)maximize"/"Resize"
constexpr uint8_t WF_MINIMIZABLE = 0x02; // minimise button and "Minimize"
constexpr uint8_t WF_MAXIMIZED = 0x08;   // covers the screen; saved* hold the normal geometry
constexpr uint8_t WF_MINIMIZED = 0x10;   // shown only in the minimised strip, gets no events
constexpr uint8_t WF_RESIZED = 0x20;     // size changed; the handler lays out again and clears it
constexpr uint8_t WF_OUTLINED = 0x40;    // being moved or resized as an outline, not drawn

// Window-menu items, numbered from 1: the index of a MenuItem event the loop carries out.
constexpr int16_t MENU_MOVE = 1;         // "Move window"
constexpr int16_t MENU_CLOSE = 2;        // "Close window"; Alt+F4
constexpr int16_t MENU_MAXIMIZE = 3;     // "(Un)maximize", or "Minimize" of a non-resizable window
constexpr int16_t MENU_RESIZE = 4;       // "Resize"
constexpr int16_t MENU_MINIMIZE = 5;     // "Minimize" of a resizable window; Alt+F3
constexpr int16_t MENU_ESCAPED = -1;     // runWindowMenu: left with Esc
constexpr int16_t MENU_DISMISSED = -2;   // runWindowMenu: a press outside the menu
constexpr int16_t MENU_ITEM_WIDTH = 100; // width of the window menu in pixels

// Parts of a window drawWindow paints.
constexpr uint8_t WD_ALL = 0;   // frame, title bar, body and widgets
constexpr uint8_t WD_BODY = 1;  // body and widgets only
constexpr uint8_t WD_TITLE = 2; // title bar with its buttons and title only

// Back to the state at load: no windows, no arrays, cascade at (40, 40); dragArea untouched.
void resetWindows();

// Creates, appends, activates and draws a window; x or y of -1 asks for the cascade position.
// height is the body height. Null (after the out-of-memory box) when memory ran out.
Window* createWindow(int16_t x, int16_t y, int16_t width, int16_t height, const char* title,
                     uint8_t resizable, uint8_t minimizable, const char* iconPath,
                     WindowHandler handler);
// Moves a window up and left until all of it is on the screen, never above or left of 0; a
// resizable one also shrinks to the screen. Maximised and minimised windows stay as they are.
void fitWindowOnScreen(Window* window);
// After a change of screen: a window that a smaller screen moved in, and that has not been
// moved since, goes back to its own place first; then, on a `smaller` screen, it is fitted as
// on creation, and a place it had to leave is kept for a later screen. True when its size
// changed.
bool fitWindowToNewScreen(Window* window, bool smaller);
void destroyWindow(Window* window);              // the active window; full redraw afterwards
void activateWindow(int16_t index, bool redraw); // -1 leaves no window active
void minimizeWindow(Window* window);
void restoreWindow(int16_t index);
// windowList and windowOrder one entry longer each, for windowCount + 1 windows; false when
// memory ran out (windowList back at its old length).
[[nodiscard]] bool growWindowArrays();
void maximizeWindow(Window* window);                     // draws the window
void unmaximizeWindow(Window* window);                   // does not draw
[[nodiscard]] int16_t windowIndex(const Window* window); // index in windowList, -1 when not listed

// --- drawing -------------------------------------------------------------------------------
void drawWindow(Window* window, bool active, uint8_t part);
void redrawDesktop();      // clear to desktopColor and draw the desktop icons
void redrawWindows();      // the minimised strip, then every window bottom to top
void drawMinimizedStrip(); // icons of the minimised windows along the bottom edge
void fullRedraw();         // redrawDesktop, then redrawWindows

// --- the window menu and keyboard move/resize ----------------------------------------------
void drawWindowMenu(Window* window, int16_t selected);
// The chosen item (1 .. menuItemCount), MENU_ESCAPED or MENU_DISMISSED.
int16_t runWindowMenu(Window* window, MouseState* mouse);
// The event a runWindowMenu result stands for: the item chosen, else a redraw of what the menu
// covered.
WindowEvent menuChoiceEvent(int16_t chosen);
void keyboardMoveWindow(Window* window);
void keyboardResizeWindow(Window* window);
// Moves the window, and dragArea (when there is one) with it, by dx, dy pixels.
void moveWindowBy(Window* window, int16_t dx, int16_t dy);
