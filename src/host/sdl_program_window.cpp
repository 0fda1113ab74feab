// A program with a window of its own (DOSBox) takes the shell's window's place: it opens
// where the shell's window is, at its size and full-screen state, with the sound device and the
// keyboard, without a frame of the window manager's and under the shell's title. DOSBox shows
// its logo in its window before it starts the PC, and only then changes the window's title from
// "DOSBox" to its status: until then the shell's window stays on top. DOSBox 0.74 shows the text
// screen at 16:10 (its 640 x 400 pixels square), so in text mode its window is centred on the
// shell's, which stays behind it; a picture that covers the shell's window hides it. When the
// program ends the shell's window comes back as it was.
#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dos/dos.h"
#include "host/sdl_state.h"
#include "pc/frontend.h"
#include "pc/machine.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#endif

namespace {

// How long after DOSBox's status title its window may take to reach the shell's window's
// size (or, in text mode, its width): output other than OpenGL keeps DOSBox's own size, and the
// program is shown as it is. On a loaded machine the resize itself can take a second.
constexpr uint64_t RESIZE_WAIT_MS = 3000;
// How long the window must have been ready before it is shown: a window just resized shows
// what it held before until DOSBox has drawn its first frame into it.
constexpr uint64_t SETTLE_MS = 250;
// How often the program's window is looked at once it is shown, in milliseconds.
constexpr uint64_t LOOK_MS = 50;

struct ProgramState {
    bool active = false;       // between programWindowBegin and programWindowEnd
    int pid = 0;               // the program's host process, 0 until it runs
    uint64_t startedMs = 0;    // SDL ticks when DOSBox's title first showed its status, or 0
    uint64_t readyMs = 0;      // SDL ticks since when its window has been at its size, or 0
    bool focused = false;      // the program's window has been given the keyboard
    bool shown = false;        // the program's window is above the shell's
    bool hidden = false;       // the shell's window is hidden behind the program's
    uint64_t lookedMs = 0;     // SDL ticks of the last look at the program's window
    ProgramWindow place;       // the shell's window when the program started
    std::string title;         // the program's window's title
    bool keyboardGrab = false; // the grab as it was
    bool audio = false;        // the shell's sound device was open
};

ProgramState program;

#if defined(SDL_VIDEO_DRIVER_X11)
int ignoreXError(Display*, XErrorEvent*) {
    return 0; // the program's window may go away between two requests
}

// A top-level window (or one a window manager has framed) of process `pid`, shown unless
// `anyState`: in full screen DOSBox shows its picture in a window of its own above every
// other, and its top-level window may stay unmapped.
Window windowOf(Display* display, Window parent, unsigned long pid, bool anyState, int depth) {
    Window root = 0;
    Window parentOut = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &parentOut, &children, &count)) {
        return 0;
    }
    Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    Window found = 0;
    for (unsigned int i = 0; i < count && found == 0 && pidAtom != None; ++i) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        bool ours = XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL,
                                       &type, &format, &items, &after, &data) == Success &&
                    data != nullptr && format == 32 && items == 1 &&
                    *reinterpret_cast<unsigned long*>(data) == pid;
        if (data != nullptr) {
            XFree(data);
        }
        XWindowAttributes attributes{};
        if (ours && XGetWindowAttributes(display, children[i], &attributes) &&
            (anyState || attributes.map_state == IsViewable)) {
            found = children[i];
        } else if (depth > 0) {
            found = windowOf(display, children[i], pid, anyState, depth - 1);
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

// The title DOSBox's window has while it shows its logo.
bool showsLogo(Display* display, Window window) {
    XTextProperty name{};
    if (!XGetWMName(display, window, &name) || name.value == nullptr) {
        return true;
    }
    std::string title(reinterpret_cast<const char*>(name.value), name.nitems);
    XFree(name.value);
    return title == "DOSBox";
}

// The shell's title instead of DOSBox's status, which it sets again now and then.
void retitle(Display* display, Window window) {
    XTextProperty name{};
    bool same = false;
    if (XGetWMName(display, window, &name) && name.value != nullptr) {
        same = std::string(reinterpret_cast<const char*>(name.value), name.nitems) == program.title;
        XFree(name.value);
    }
    if (!same) {
        XStoreName(display, window, program.title.c_str());
        XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                        XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(program.title.data()),
                        static_cast<int>(program.title.size()));
    }
}

// No frame from the window manager: Motif's hints, no decorations. SDL takes them away whenever
// DOSBox sets a video mode, so they are looked at every time.
void undecorate(Display* display, Window window) {
    Atom hintsAtom = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    bool set = XGetWindowProperty(display, window, hintsAtom, 0, 5, False, hintsAtom, &type,
                                  &format, &items, &after, &data) == Success &&
               data != nullptr && format == 32 && items >= 3 &&
               reinterpret_cast<unsigned long*>(data)[2] == 0;
    if (data != nullptr) {
        XFree(data);
    }
    if (!set) {
        // flags: the decorations field counts; decorations: none.
        unsigned long hints[5] = {1UL << 1, 0, 0, 0, 0};
        XChangeProperty(display, window, hintsAtom, hintsAtom, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(hints), 5);
    }
}

// The picture fits the shell's window: as wide and no taller, or as tall and no wider.
bool fitsPlace(int width, int height) {
    const ProgramWindow& place = program.place;
    return (width == place.width && height <= place.height) ||
           (height == place.height && width <= place.width);
}

// The window centred on the shell's (SDL puts it back at the corner at every video mode).
void centre(Display* display, Window window, const XWindowAttributes& attributes) {
    const int x = program.place.x + (program.place.width - attributes.width) / 2;
    const int y = program.place.y + (program.place.height - attributes.height) / 2;
    int atX = 0;
    int atY = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &atX, &atY, &child);
    if (atX != x || atY != y) {
        XMoveWindow(display, window, x, y);
    }
}

// The keyboard to the program's window: a window manager moves the focus when asked; without
// one the focus is set here.
void giveFocus(Display* display, Window window) {
    Window root = DefaultRootWindow(display);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2; // asked for by the user's action
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
}

// The host key of a key the shell was given (a character code, or 0 and a scan code), with
// Control for the control characters; NoSymbol for one DOSBox is not handed.
KeySym keySymOf(uint8_t code, uint8_t scan, unsigned int* state) {
    struct Extended {
        uint8_t scan;
        KeySym key;
    };
    static const Extended extended[] = {
        {72, XK_Up},     {80, XK_Down},   {75, XK_Left},  {77, XK_Right},
        {71, XK_Home},   {79, XK_End},    {73, XK_Prior}, {81, XK_Next},
        {82, XK_Insert}, {83, XK_Delete}, {133, XK_F11},  {134, XK_F12},
    };
    *state = 0;
    if (code != 0) {
        switch (code) {
        case 8:
            return XK_BackSpace;
        case 9:
            return XK_Tab;
        case 13:
            return XK_Return;
        case 27:
            return XK_Escape;
        default:
            break;
        }
        if (code >= 1 && code <= 26) {
            *state = ControlMask;
            return XK_a + (code - 1);
        }
        return code >= 0x20 && code < 0x7F ? static_cast<KeySym>(code) : NoSymbol;
    }
    if (scan >= 59 && scan <= 68) {
        return XK_F1 + (scan - 59);
    }
    for (const Extended& key : extended) {
        if (key.scan == scan) {
            return key.key;
        }
    }
    return NoSymbol;
}

// Keys the shell was given while the program's window could not take them yet (typed before it
// opened, or into the shell's window behind it) go on to the program, in their order, as keys
// typed at the keyboard: DOSBox takes no key an X client sends it. Only while the program's
// window has the keyboard, so that none comes back to the shell.
void forwardKeys(Display* display, Window window) {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    if (focus != window || machineKeyQueueEmpty()) {
        return;
    }
    const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
    const KeyCode control = XKeysymToKeycode(display, XK_Control_L);
    while (!machineKeyQueueEmpty()) {
        uint8_t code = dosReadKey();
        uint8_t scan = code == 0 ? dosReadKey() : 0;
        unsigned int state = 0;
        KeySym key = keySymOf(code, scan, &state);
        KeyCode keyCode = key == NoSymbol ? 0 : XKeysymToKeycode(display, key);
        if (keyCode == 0) {
            continue;
        }
        if (XkbKeycodeToKeysym(display, keyCode, 0, 0) != key) {
            state |= ShiftMask; // the key's second level: a capital, a shifted sign
        }
        std::vector<KeyCode> held;
        if ((state & ShiftMask) && shift != 0) {
            held.push_back(shift);
        }
        if ((state & ControlMask) && control != 0) {
            held.push_back(control);
        }
        for (KeyCode modifier : held) {
            XTestFakeKeyEvent(display, modifier, True, CurrentTime);
        }
        XTestFakeKeyEvent(display, keyCode, True, CurrentTime);
        XTestFakeKeyEvent(display, keyCode, False, CurrentTime);
        for (KeyCode modifier : held) {
            XTestFakeKeyEvent(display, modifier, False, CurrentTime);
        }
    }
}

// One look at the program's window: framed, titled and placed as the shell's; the keyboard
// from the moment it can take keys; shown once DOSBox shows the program at the shell's window's
// size (or given time to get there). Until then the shell's window is kept over it.
void lookAtProgram(Display* display, Window shell) {
    int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(ignoreXError);
    Window root = DefaultRootWindow(display);
    Window window = windowOf(display, root, static_cast<unsigned long>(program.pid),
                             program.place.fullscreen, 2);
    XWindowAttributes attributes{};
    if (window != 0 && XGetWindowAttributes(display, window, &attributes)) {
        if (!program.place.fullscreen) {
            undecorate(display, window);
        }
        if (!program.shown) {
            // Kept above at every look, not once: DOSBox makes its window anew when it changes
            // its video mode, and a new window opens on top.
            XRaiseWindow(display, shell);
        }
    }
    if (window != 0 && !showsLogo(display, window)) {
        uint64_t now = SDL_GetTicks64();
        if (program.startedMs == 0) {
            program.startedMs = now;
        }
        retitle(display, window);
        // The keyboard once DOSBox runs the PC (it drops what comes before); what was typed
        // until then follows.
        if (!program.focused && attributes.map_state == IsViewable) {
            SDL_SetWindowKeyboardGrab(sdl.window, SDL_FALSE);
            giveFocus(display, window);
            program.focused = true;
        } else if (program.focused) {
            forwardKeys(display, window);
        }
        const bool fits = fitsPlace(attributes.width, attributes.height);
        if (fits && !program.place.fullscreen) {
            centre(display, window, attributes);
        }
        const bool ready =
            program.place.fullscreen || fits || now >= program.startedMs + RESIZE_WAIT_MS;
        if (!ready) {
            program.readyMs = 0;
        } else if (program.readyMs == 0) {
            program.readyMs = now;
        }
        if (!program.shown && ready && now >= program.readyMs + SETTLE_MS) {
            // Around a smaller picture the shell's window is black, as a monitor's border.
            SDL_SetRenderDrawColor(sdl.renderer, 0, 0, 0, 255);
            SDL_RenderClear(sdl.renderer);
            SDL_RenderPresent(sdl.renderer);
            SDL_SetWindowAlwaysOnTop(sdl.window, SDL_FALSE);
            XRaiseWindow(display, window);
            giveFocus(display, window);
            program.shown = true;
        }
        // A picture that covers the shell's window hides it; a smaller one (text mode) has it
        // behind, and takes the keyboard back when the shell's window is clicked.
        const bool covers = program.place.fullscreen || (attributes.width == program.place.width &&
                                                         attributes.height == program.place.height);
        if (program.shown && !program.hidden && covers) {
            SDL_HideWindow(sdl.window);
            sdlReleaseAll(); // what was held when the program started is the program's now
            program.hidden = true;
            XSync(display, False);
            giveFocus(display, window); // the window manager may have moved it on
        } else if (program.focused) {
            // The keyboard back to it when the shell's window behind it was clicked, or when
            // DOSBox made its window anew and the focus went with the old one.
            Window focus = 0;
            int revert = 0;
            XGetInputFocus(display, &focus, &revert);
            if (focus == shell || focus == None || focus == PointerRoot) {
                XRaiseWindow(display, window);
                giveFocus(display, window);
            }
        }
    }
    XSync(display, False);
    XSetErrorHandler(previous);
}
#endif

// One look at the program's window (none when it cannot be looked for: it is taken as shown).
void programWindowLook() {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(sdl.window, &info) && info.subsystem == SDL_SYSWM_X11) {
        lookAtProgram(info.info.x11.display, info.info.x11.window);
        return;
    }
#endif
    if (!program.shown) {
        SDL_SetWindowAlwaysOnTop(sdl.window, SDL_FALSE);
        SDL_SetWindowKeyboardGrab(sdl.window, SDL_FALSE);
        SDL_HideWindow(sdl.window);
        sdlReleaseAll();
        program.shown = true;
        program.hidden = true;
    }
}

} // namespace

bool sdlProgramWindowBegin(ProgramWindow* place) {
    if (sdl.window == nullptr || sdl.showOnly) {
        return false;
    }
    program = ProgramState{};
    program.active = true;
    SDL_GetWindowPosition(sdl.window, &program.place.x, &program.place.y);
    SDL_GetWindowSize(sdl.window, &program.place.width, &program.place.height);
    program.place.fullscreen = sdl.fullscreen;
    program.place.sound = sdl.audio != 0;
    program.keyboardGrab = sdl.keyboardGrab;
    program.audio = sdl.audio != 0;
    program.title = place->title != nullptr ? place->title : "";
    program.place.title = program.title.c_str();
    // The program plays through the device the shell had; its window opens below the shell's.
    sdlAudioClose();
    SDL_SetWindowAlwaysOnTop(sdl.window, SDL_TRUE);
    *place = program.place;
    return true;
}

void sdlProgramWindowStarted(int pid) {
    program.pid = pid;
}

void sdlProgramWindowPoll() {
    if (!program.active || program.pid == 0 || sdl.window == nullptr) {
        return;
    }
    // Looked at while it runs: a new video mode takes its frame, title and place away again.
    uint64_t now = SDL_GetTicks64();
    if (program.shown && now < program.lookedMs + LOOK_MS) {
        return;
    }
    program.lookedMs = now;
    programWindowLook();
}

bool sdlProgramWindowOver() {
    return program.active && program.shown && !program.hidden;
}

void sdlProgramWindowEnd() {
    if (!program.active) {
        return;
    }
    if (sdl.window != nullptr) {
        SDL_SetWindowAlwaysOnTop(sdl.window, SDL_FALSE);
    }
    if ((program.shown || program.focused) && sdl.window != nullptr) {
        SDL_ShowWindow(sdl.window); // full screen again if it was
        if (!program.place.fullscreen) {
            SDL_SetWindowSize(sdl.window, program.place.width, program.place.height);
            SDL_SetWindowPosition(sdl.window, program.place.x, program.place.y);
        }
        SDL_RaiseWindow(sdl.window);
        SDL_SetWindowKeyboardGrab(sdl.window, program.keyboardGrab ? SDL_TRUE : SDL_FALSE);
        sdlReleaseAll();
        sdl.frameChanged = true; // the desktop drawn again, whole
        sdl.presentWanted = true;
    }
    if (program.audio) {
        sdlAudioOpen();
    }
    program = ProgramState{};
}
