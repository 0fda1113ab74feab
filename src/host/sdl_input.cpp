// Host input to the emulated PC: keys through the key table into the keyboard queue, text
// input for printable keys, the host pointer as mickeys that take the shell's pointer to it.
#include "host/sdl_keys.h"
#include "host/sdl_state.h"
#include "pc/machine.h"
#include "pc/mouse.h"
#include "vga/video.h"

namespace {

constexpr size_t MOUSE_QUEUE_LIMIT = 64; // changes kept while the shell does not read the mouse

void typeText(const char* text) {
    for (char code : sdlTypedCodes(text)) {
        machineKeyPress(uint8_t(code));
    }
}

bool pressKey(const SDL_KeyboardEvent& key) {
    KeyAction action = sdlKeyAction(key.keysym.sym, key.keysym.mod);
    // A key SDL cannot name has no meaning of its own here: its text is the input.
    sdl.textExpected = action.kind == KEY_TEXT || key.keysym.sym == SDLK_UNKNOWN;
    bool first = key.repeat == 0; // hotkeys act once, not at every repeat
    switch (action.kind) {
    case HOTKEY_FULLSCREEN:
        if (first) {
            sdlToggleFullscreen();
        }
        return true;
    case HOTKEY_SCREENSHOT:
        if (first) {
            sdlTakeScreenshot();
        }
        return true;
    case HOTKEY_GRAB:
        if (first) {
            sdlToggleGrab();
        }
        return true;
    case HOTKEY_SCALING:
        if (first) {
            sdlToggleScaling();
        }
        return true;
    default:
        break;
    }
    if (sdl.showOnly) {
        return false;
    }
    switch (action.kind) {
    case KEY_CHARACTER:
        machineKeyPress(action.code);
        return true;
    case KEY_EXTENDED:
        machineExtendedKeyPress(action.code);
        return true;
    case KEY_BREAK:
        machineBreak();
        return true;
    default:
        return false;
    }
}

void queueChange(const MouseChange& change) {
    // Moves in a row are one move: the shell sees where the pointer is, not its path.
    if (!change.buttons && !sdl.mouseQueue.empty() && !sdl.mouseQueue.back().buttons) {
        sdl.mouseQueue.back() = change;
        return;
    }
    sdl.mouseQueue.push_back(change);
    // A shell that does not read the mouse for long gets where the mouse is now.
    if (sdl.mouseQueue.size() > MOUSE_QUEUE_LIMIT) {
        MouseChange last = sdl.mouseQueue.back();
        MouseChange move;
        for (const MouseChange& queued : sdl.mouseQueue) {
            if (!queued.buttons) {
                move = queued;
            }
        }
        sdl.mouseQueue.clear();
        sdl.mouseQueue.push_back(move);
        if (last.buttons) {
            sdl.mouseQueue.push_back(last);
        }
    }
}

void queueMove(int windowX, int windowY) {
    MouseChange move;
    move.x = windowX;
    move.y = windowY;
    queueChange(move);
}

// Takes the shell's pointer to the host pointer's place in the current mode.
void moveTo(int windowX, int windowY) {
    sdlAdapterPoint(windowX, windowY, &sdl.askedX, &sdl.askedY);
    mouseHostMoveTo(sdl.askedX, sdl.askedY);
    mouseDriverPosition(&sdl.settledX, &sdl.settledY);
    sdl.pointerKnown = true;
    sdl.pointerX = windowX;
    sdl.pointerY = windowY;
}

// Gives one mickey of a move towards its place; false when the move goes nowhere.
bool giveFirstStep(const MouseChange& change) {
    int x = 0;
    int y = 0;
    int driverX = 0;
    int driverY = 0;
    sdlAdapterPoint(change.x, change.y, &x, &y);
    mouseDriverPosition(&driverX, &driverY);
    const int stepX = (x > driverX) - (x < driverX);
    const int stepY = (y > driverY) - (y < driverY);
    if (stepX == 0 && stepY == 0) {
        return false;
    }
    mouseHostMove(stepX, stepY);
    sdl.stepUnread = true;
    sdl.motionReadsAtMove = mouseMotionReads();
    return true;
}

void queueButtons(uint16_t buttons) {
    if (buttons == sdl.hostButtons) {
        return;
    }
    sdl.hostButtons = buttons;
    MouseChange change;
    change.buttons = true;
    change.buttonBits = buttons;
    queueChange(change);
}

uint16_t buttonBit(uint8_t button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 1;
    case SDL_BUTTON_RIGHT:
        return 2;
    default:
        return 0; // the shell ignores a middle button
    }
}

bool windowEvent(const SDL_WindowEvent& window) {
    switch (window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
        sdlWindowMoved();
        sdl.presentWanted = true;
        return true;
    case SDL_WINDOWEVENT_MOVED:
        sdlWindowMoved();
        return false;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        sdlReleaseAll();
        return true;
    default:
        return false;
    }
}

} // namespace

bool sdlHandleEvent(const SDL_Event& event) {
    bool mouse = sdl.mouse && !sdl.showOnly;
    switch (event.type) {
    case SDL_QUIT:
        // A program the shell started may be writing files: the run ends when it has ended,
        // unless the window is closed a second time.
        if (machineChildRunning() && !sdl.quitRequested) {
            sdl.quitRequested = true;
            sdl.frameChanged = true; // the notice on the picture
            sdlRetitle();
            return true;
        }
        sdlQuit();
    case SDL_WINDOWEVENT:
        return windowEvent(event.window);
    case SDL_KEYDOWN:
        return pressKey(event.key);
    case SDL_KEYUP:
        // Text that comes later has no key of its own (an input method, a composed letter).
        sdl.textExpected = true;
        return false;
    case SDL_TEXTINPUT: {
        // Only the text that comes with a key mapped otherwise (Alt+X) is that key's.
        bool expected = sdl.textExpected;
        sdl.textExpected = true;
        if (!expected || sdl.showOnly) {
            return false;
        }
        typeText(event.text.text);
        return true;
    }
    case SDL_MOUSEMOTION:
        if (!mouse) {
            return false;
        }
        queueMove(event.motion.x, event.motion.y);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        uint16_t bit = buttonBit(event.button.button);
        if (!mouse || bit == 0) {
            return false;
        }
        queueMove(event.button.x, event.button.y);
        bool down = event.type == SDL_MOUSEBUTTONDOWN;
        queueButtons(down ? (sdl.hostButtons | bit) : (sdl.hostButtons & ~bit));
        return true;
    }
    default:
        return false;
    }
}

bool sdlFeedMouse() {
    bool fed = false;
    // The text screen is a program's (or the prompt after it): the shell does not read the
    // mouse there, so nothing is held for it, and a click made there is over when it returns.
    bool hold = !adapterIsTextMode();
    while (!sdl.mouseQueue.empty()) {
        // After a button change nothing more is given until the shell has read it, so a quick
        // click is a press and a release, never nothing, and a drag starts where the press was.
        if (sdl.buttonsUnread && hold) {
            if (mouseButtonReads() == sdl.buttonReadsAtChange) {
                break;
            }
        }
        sdl.buttonsUnread = false;
        // The shell takes the first movement after a press as the start of a drag and does
        // not apply it: a drag's first host motion goes in two parts, one pixel and the rest,
        // so a quick drag whose first motion is the whole way is not lost.
        if (sdl.stepUnread && hold && mouseMotionReads() == sdl.motionReadsAtMove) {
            break;
        }
        sdl.stepUnread = false;
        MouseChange change = sdl.mouseQueue.front();
        if (!change.buttons && sdl.stepAfterPress && hold) {
            sdl.stepAfterPress = false;
            if (giveFirstStep(change)) {
                fed = true;
                continue; // the change itself follows once the step has been read
            }
        }
        // A press after a move waits until the shell has read the move: given in the same
        // poll, it could be read with the buttons after the counters, at the old place.
        if (change.buttons && sdl.moveUnread && hold &&
            mouseMotionReads() == sdl.motionReadsAtMove) {
            break;
        }
        sdl.moveUnread = false;
        sdl.mouseQueue.pop_front();
        if (change.buttons) {
            sdl.stepAfterPress = (change.buttonBits & ~sdl.givenButtons) != 0;
            sdl.givenButtons = change.buttonBits;
            mouseHostButtons(change.buttonBits);
            sdl.buttonsUnread = hold;
            sdl.buttonReadsAtChange = mouseButtonReads();
        } else {
            moveTo(change.x, change.y);
            sdl.moveUnread = hold;
            sdl.motionReadsAtMove = mouseMotionReads();
        }
        fed = true;
    }
    // A driver reset or a mode change moves the driver's pointer away from the host's without
    // any host motion: it is brought back.
    if (sdl.mouseQueue.empty() && sdl.pointerKnown && !fed) {
        int x = 0;
        int y = 0;
        int driverX = 0;
        int driverY = 0;
        sdlAdapterPoint(sdl.pointerX, sdl.pointerY, &x, &y);
        mouseDriverPosition(&driverX, &driverY);
        if (x != sdl.askedX || y != sdl.askedY || driverX != sdl.settledX ||
            driverY != sdl.settledY) {
            moveTo(sdl.pointerX, sdl.pointerY);
            fed = true;
        }
    }
    return fed;
}

void sdlReleaseAll() {
    // SDL forgets the keys held (no Alt stays down after the host's Alt+Tab) ...
    SDL_ResetKeyboard();
    sdl.textExpected = true;
    // ... and the buttons go up for the shell too.
    if (sdl.mouse && !sdl.showOnly) {
        queueButtons(0);
    }
}
