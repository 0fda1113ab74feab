// Message boxes: a modal window with one line of text, a row of buttons and an optional help
// box, living only for the duration of the call.
#include "widgets/message_box.h"

#include "dos/dos.h"
#include "gfx/gfx.h"
#include "gfx/look.h"
#include "gfx/memory_report.h"
#include "input/input.h"
#include "pc/bios.h"
#include "pc/heap.h"
#include "pc/speaker.h"
#include "widgets/widget.h"
#include "wm/keys.h"
#include "wm/window.h"
#include "wm/window_mouse.h"

namespace {

constexpr uint16_t BeepFrequencyHz = 500;    // the alert beep's tone
constexpr uint32_t BeepMicroseconds = 12000; // and how long it sounds

const char* const buttonCaptions[4][3] = {
    {"OK", nullptr, nullptr},
    {"OK", "Cancel", nullptr},
    {"Yes", "No", nullptr},
    {"Yes", "No", "Cancel"},
};

const char* const boxMenu[2] = {"Move window", "Close window"};

void beepAlert() {
    speakerOn(BeepFrequencyHz);
    biosWait(BeepMicroseconds);
    speakerOff();
}

// Puts the box on top of the stacking order without making it the active window.
bool enterWindowList(Window* box) {
    if (!growWindowArrays()) {
        return false;
    }
    shell.windows.windowList[shell.windows.windowCount] = box;
    shell.windows.windowOrder[shell.windows.windowCount] = shell.windows.windowCount;
    shell.windows.windowCount += 1;
    return true;
}

// Takes the box out again; the arrays keep their length.
void leaveWindowList(Window* box) {
    const int16_t index = windowIndex(box);
    if (index < 0) {
        return;
    }
    uint16_t slot = 0;
    while (slot < shell.windows.windowCount &&
           shell.windows.windowOrder[slot] != static_cast<uint16_t>(index)) {
        slot++;
    }
    for (; slot + 1 < shell.windows.windowCount; slot++) {
        shell.windows.windowOrder[slot] = shell.windows.windowOrder[slot + 1];
    }
    shell.windows.windowCount -= 1;
    shell.windows.windowList[index] = nullptr;
    shell.windows.windowOrder[shell.windows.windowCount] = 0;
}

// The buttons of the set and the help button; false when one could not be made.
bool addButtons(Window* box, uint16_t buttons, uint8_t help) {
    const int16_t height = static_cast<int16_t>(shell.look.fontHeight + 2);
    int16_t made = 0;
    if (buttons < 4) {
        for (; made < 3 && buttonCaptions[buttons][made] != nullptr; made++) {
            if (newButton(box, static_cast<int16_t>(10 + 60 * made), 30, 50, height,
                          buttonCaptions[buttons][made], shell.look.textColor) == nullptr) {
                return false;
            }
        }
    }
    if (help) {
        const int16_t slot = made > 0 ? made : 1;
        if (newButton(box, static_cast<int16_t>(10 + 60 * slot), 30, 60, height, "Help [F1]",
                      shell.look.textColor) == nullptr) {
            return false;
        }
    }
    return true;
}

void showHelp(const char* helpText, MouseState* mouse) {
    showMessageBox(50, 50, 250, 50, MB_OK, 0, 0, helpText, "Help", nullptr, mouse);
}

// The box takes a key's code for an event: codes from 'd' click its hit rectangles in order (the
// buttons, then the help button), smaller ones choose window-menu items (1 "Move window").
WindowEvent keyAsEvent(uint8_t code) {
    constexpr uint8_t FIRST_HIT_CODE = 'd';
    return code >= FIRST_HIT_CODE ? hitEvent(static_cast<int16_t>(code - FIRST_HIT_CODE))
                                  : menuEvent(code);
}

// Runs the box's loop until an answer; gives the result: the button, MB_ESCAPE or MB_CLOSED.
int16_t runBox(Window* box, uint8_t help, const char* helpText, MouseState* mouse) {
    const int16_t helpRect = help ? static_cast<int16_t>(box->hitRectCount - 1) : -1;
    for (;;) {
        // 1. The mouse, through the window manager as in the main loop.
        WindowEvent k = mouse != nullptr ? handleWindowMouse(mouse, box) : noEvent();
        // 2. A key replaces the mouse's event.
        if (dosKeyWaiting()) {
            const uint8_t code = dosReadKey();
            if (code == KEY_ENTER) {
                k = hitEvent(0);
            } else if (code == KEY_ESC) {
                return MB_ESCAPE;
            } else if (code != 0) {
                k = keyAsEvent(code);
            } else {
                const uint8_t scanCode = dosReadKey();
                if (scanCode == SCAN_F1 && help) {
                    showHelp(helpText, mouse);
                    continue;
                }
                // A menu left without a choice still needs its area repainted.
                k = scanCode == SCAN_ALT_M ? menuChoiceEvent(runWindowMenu(box, mouse))
                                           : keyAsEvent(scanCode);
            }
        }
        // 3. The help button opens the help box and the question stays open.
        if (helpRect >= 0 && isHit(k, helpRect)) {
            showHelp(helpText, mouse);
            continue;
        }
        // 4. Keys share their codes with the mouse's events: "d" chooses the first button.
        if (k == menuEvent(MENU_MOVE)) {
            keyboardMoveWindow(box);
            updatePointer(mouse, shell.screen.videoMemory, PTR_SAVE);
        } else if (k == menuEvent(MENU_CLOSE)) {
            return MB_CLOSED;
        } else if (k.kind == WindowEventKind::REDRAW) {
            updatePointer(mouse, shell.screen.videoMemory, PTR_HIDE);
            fullRedraw();
            updatePointer(mouse, shell.screen.videoMemory, PTR_SAVE);
        } else if (k.kind == WindowEventKind::HIT && k.index >= 0 && k.index <= 2) {
            return k.index;
        }
    }
}

// Releases the box, redraws the screen and activates the top window again; gives `result`.
int16_t endBox(Window* box, int16_t result, int16_t activeBefore, MouseState* mouse) {
    leaveWindowList(box);
    releaseWindowWidgets(box);
    farFree(box->menuItems);
    box->menuItems = nullptr;
    updatePointer(mouse, shell.screen.videoMemory, PTR_HIDE);
    fullRedraw();
    bool activated = false;
    for (uint16_t slot = shell.windows.windowCount; slot > 0 && !activated; slot--) {
        const uint16_t index = shell.windows.windowOrder[slot - 1];
        if (index < shell.windows.windowCount && shell.windows.windowList[index] != nullptr &&
            (shell.windows.windowList[index]->flags & WF_MINIMIZED) == 0) {
            activateWindow(static_cast<int16_t>(index), true);
            activated = true;
        }
    }
    // With no window to activate the one active before stays so, if it still exists; a
    // nested box must never leave activeWindow naming the slot it vacated.
    if (!activated) {
        shell.windows.activeWindow =
            activeBefore < static_cast<int16_t>(shell.windows.windowCount) ? activeBefore : -1;
    }
    updatePointer(mouse, shell.screen.videoMemory, PTR_SAVE);
    return result;
}

} // namespace

bool openBoxWindow(Window* box, MouseState* mouse) {
    if (!enterWindowList(box)) {
        return false;
    }
    updatePointer(mouse, shell.screen.videoMemory, PTR_HIDE);
    drawWindow(box, true, WD_ALL);
    updatePointer(mouse, shell.screen.videoMemory, PTR_SAVE);
    return true;
}

void closeBoxWindow(Window* box, int16_t activeBefore, MouseState* mouse) {
    endBox(box, MB_NO_MEMORY, activeBefore, mouse);
}

int16_t showMessageBox(int16_t x, int16_t y, int16_t width, int16_t height, uint16_t buttons,
                       uint8_t help, uint16_t beep, const char* text, const char* title,
                       const char* helpText, MouseState* mouse) {
    const int16_t entry = logMessageBox(title, text);
    const int16_t activeBefore = shell.windows.activeWindow;
    // 1. The record lives here; the title stays the caller's.
    Window box{};
    box.title = const_cast<char*>(title);
    box.x = x;
    box.y = y;
    box.width = width;
    box.height = height;
    box.modeless = 0;
    box.menuItems = static_cast<const char**>(farAlloc(2 * sizeof(const char*)));
    if (box.menuItems == nullptr) {
        logMessageBoxResult(entry, MB_NOT_SHOWN);
        return MB_NOT_SHOWN;
    }
    box.menuItems[0] = boxMenu[0];
    box.menuItems[1] = boxMenu[1];
    box.menuItemCount = 2;
    // 2. Its title bar is where a drag starts.
    if (mouse != nullptr && shell.pointer.dragArea != nullptr) {
        *shell.pointer.dragArea = DragRect{x, y, static_cast<int16_t>(x + width),
                                           static_cast<int16_t>(y + shell.look.fontHeight + 2)};
    }
    // 3. The message.
    if (newLabel(&box, 10, 10, text, shell.look.textColor) == nullptr) {
        farFree(box.menuItems);
        logMessageBoxResult(entry, MB_NOT_SHOWN);
        return MB_NOT_SHOWN;
    }
    // 4.-5. The buttons, then a place on top of the stacking order.
    if (!addButtons(&box, buttons, help) || !enterWindowList(&box)) {
        const int16_t result = endBox(&box, MB_NO_MEMORY, activeBefore, mouse);
        logMessageBoxResult(entry, result);
        return result;
    }
    // 6. Show it, drawn as active although activeWindow stays where it was.
    updatePointer(mouse, shell.screen.videoMemory, PTR_HIDE);
    drawWindow(&box, true, WD_ALL);
    updatePointer(mouse, shell.screen.videoMemory, PTR_SAVE);
    if (beep == 1) {
        beepAlert();
    }
    // 7.-9. Wait for the answer, then take the box away again.
    const int16_t k = runBox(&box, help, helpText, mouse);
    const int16_t result = endBox(&box, k, activeBefore, mouse);
    logMessageBoxResult(entry, result);
    return result;
}

void showOutOfMemory(MouseState* mouse) {
    showMessageBox(20, 20, 250, 50, MB_OK, 0, 0, "Not enough memory.", "Error", nullptr, mouse);
}

Window* abandonWindow(Window* window) {
    if (window != nullptr) {
        destroyWindow(window);
    }
    showOutOfMemory(nullptr);
    return nullptr;
}
