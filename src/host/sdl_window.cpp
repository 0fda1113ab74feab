// The window and its picture: a streaming texture of the adapter's frame, scaled to 4:3 with
// nearest-neighbour sampling, presented at most 60 times a second.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <sys/stat.h>

#include "host/screenshot.h"
#include "host/sdl_state.h"
#include "host/sdl_view.h"
#include "platform/cp437.h"
#include "platform/machine.h"
#include "platform/video.h"

namespace {

constexpr uint64_t FRAME_MS = 17;         // at most 60 presents a second
constexpr uint64_t CURSOR_BLINK_MS = 267; // each half of the text cursor's blink

// The 16 text colours, for the cursor's blink.
constexpr uint32_t TEXT_COLOURS[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};
constexpr int CURSOR_FIRST_LINE = 13; // the adapter draws the cursor on scan lines 13 and 14
constexpr int CURSOR_LAST_LINE = 14;

// SDL's video drivers that put a window on a screen a person looks at.
bool driverShowsWindows(const char* driver) {
    return std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0 &&
           std::strcmp(driver, "evdev") != 0;
}

const char* modeName(uint8_t mode) {
    switch (mode) {
    case 0x03:
        return "text 80 x 25";
    case 0x06:
        return "640 x 200, 2 colours";
    case 0x0F:
        return "640 x 350, 2 colours";
    case 0x10:
        return "640 x 350, 16 colours";
    case 0x11:
        return "640 x 480, 2 colours";
    case 0x12:
        return "640 x 480, 16 colours";
    case 0x13:
        return "320 x 200, 256 colours";
    default:
        return "no picture";
    }
}

// The texture follows the frame's size, which changes with the mode.
bool fitTexture(int width, int height) {
    if (sdl.texture != nullptr && sdl.textureWidth == width && sdl.textureHeight == height) {
        return true;
    }
    if (sdl.texture != nullptr) {
        SDL_DestroyTexture(sdl.texture);
    }
    sdl.texture = SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_RGBA32,
                                    SDL_TEXTUREACCESS_STREAMING, width, height);
    if (sdl.texture == nullptr) {
        sdl.textureWidth = sdl.textureHeight = 0;
        return false;
    }
    SDL_SetTextureScaleMode(sdl.texture, SDL_ScaleModeNearest);
    sdl.textureWidth = width;
    sdl.textureHeight = height;
    return true;
}

// In the cursor's dark half of the blink, the cell's own glyph lines replace the underline
// that the adapter drew.
void hideTextCursor(uint8_t* rgba) {
    int row = 0;
    int column = 0;
    textGetCursor(&row, &column);
    if (row < 0 || row >= TEXT_ROWS || column < 0 || column >= TEXT_COLUMNS) {
        return;
    }
    uint8_t character = textCharAt(row, column);
    uint8_t attribute = textAttributeAt(row, column);
    uint32_t fg = TEXT_COLOURS[attribute & 0x0F];
    uint32_t bg = TEXT_COLOURS[attribute >> 4];
    for (int line = CURSOR_FIRST_LINE; line <= CURSOR_LAST_LINE; ++line) {
        uint8_t bits = sdl.hasGlyphs ? sdl.glyphs[character * CONSOLE_GLYPH_BYTES + line] : 0;
        uint8_t* pixel = rgba + (size_t(row * 16 + line) * 640 + size_t(column) * 8) * 4;
        for (int x = 0; x < 8; ++x, pixel += 4) {
            uint32_t rgb = (bits & (0x80 >> x)) ? fg : bg;
            pixel[0] = uint8_t(rgb >> 16);
            pixel[1] = uint8_t(rgb >> 8);
            pixel[2] = uint8_t(rgb);
        }
    }
}

// Renders the adapter into the texture.
void uploadFrame() {
    int width = adapterWidth();
    int height = adapterHeight();
    sdl.frame.resize(size_t(width) * height * 4);
    adapterRenderRgba(sdl.frame.data());
    if (adapterIsTextMode() && !sdl.cursorShown && width == 640 && height == 400) {
        hideTextCursor(sdl.frame.data());
    }
    if (fitTexture(width, height)) {
        SDL_UpdateTexture(sdl.texture, nullptr, sdl.frame.data(), width * 4);
    }
}

void present() {
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(sdl.renderer, &outputWidth, &outputHeight);
    ViewRect view = sdlViewRect(outputWidth, outputHeight, sdl.integerScaling);
    SDL_Rect target = {view.x, view.y, view.width, view.height};
    SDL_SetRenderDrawColor(sdl.renderer, 0, 0, 0, 255);
    SDL_RenderClear(sdl.renderer);
    if (sdl.texture != nullptr) {
        SDL_RenderCopy(sdl.renderer, sdl.texture, nullptr, &target);
    }
    SDL_RenderPresent(sdl.renderer);
}

} // namespace

bool sdlWindowOpen(int scale, bool fullscreen) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "velmora: no window: %s\n", SDL_GetError());
        return false;
    }
    // Without a display SDL falls back to drivers that show nothing: a window nobody can see
    // would run on forever. Only take them when asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && !driverShowsWindows(driver) &&
        std::getenv("SDL_VIDEODRIVER") == nullptr) {
        std::fprintf(stderr, "velmora: no display to open a window on (is DISPLAY set?); "
                             "--headless runs without one\n");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // 1. Size: the chosen scale, or the largest whole scale the desktop holds.
    if (scale <= 0) {
        SDL_Rect usable = {0, 0, VIEW_WIDTH, VIEW_HEIGHT};
        SDL_GetDisplayUsableBounds(0, &usable);
        scale = sdlDefaultScale(usable.w, usable.h);
    }
    // 2. The window: resizable, HiDPI-aware so the picture stays crisp. It shows once it has
    //    its renderer: an OpenGL renderer makes the window anew, and the first one, already on
    //    the screen, would vanish under the hand (or the pointer of a tool driving it).
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    sdl.window = SDL_CreateWindow("Velmora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  VIEW_WIDTH * scale, VIEW_HEIGHT * scale, flags);
    if (sdl.window == nullptr) {
        std::fprintf(stderr, "velmora: no window: %s\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_SetWindowMinimumSize(sdl.window, VIEW_WIDTH / 2, VIEW_HEIGHT / 2);
    sdlSetWindowIcon(sdl.window);
    sdl.renderer = SDL_CreateRenderer(sdl.window, -1, 0);
    if (sdl.renderer == nullptr) {
        sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (sdl.renderer == nullptr) {
        std::fprintf(stderr, "velmora: no renderer: %s\n", SDL_GetError());
        sdlWindowClose();
        return false;
    }
    SDL_ShowWindow(sdl.window);
    sdl.fullscreen = fullscreen;
    // 3. The keyboard grab, so Alt+Tab and Alt+F4 reach the shell while the window has focus.
    SDL_SetWindowKeyboardGrab(sdl.window, sdl.keyboardGrab ? SDL_TRUE : SDL_FALSE);
    sdl.frameChanged = true;
    sdl.cursorToggleMs = SDL_GetTicks64() + CURSOR_BLINK_MS;
    sdlRetitle();
    return true;
}

void sdlWindowClose() {
    if (sdl.texture != nullptr) {
        SDL_DestroyTexture(sdl.texture);
    }
    if (sdl.renderer != nullptr) {
        SDL_DestroyRenderer(sdl.renderer);
    }
    if (sdl.window != nullptr) {
        SDL_DestroyWindow(sdl.window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    sdl.texture = nullptr;
    sdl.renderer = nullptr;
    sdl.window = nullptr;
    sdl.textureWidth = sdl.textureHeight = 0;
}

bool sdlPresentIfDue() {
    if (sdl.window == nullptr || sdlProgramWindowOver()) {
        return false; // a program's picture is over it; around it stays black
    }
    uint64_t now = SDL_GetTicks64();
    // 1. The text cursor blinks; in graphics modes there is none.
    if (adapterIsTextMode() && now >= sdl.cursorToggleMs) {
        sdl.cursorShown = !sdl.cursorShown;
        sdl.cursorToggleMs = now + CURSOR_BLINK_MS;
        sdl.frameChanged = true;
    }
    if (adapterTakeDirty()) {
        sdl.frameChanged = true;
    }
    // 2. A frame's time since the last one.
    if (!sdl.frameChanged && !sdl.presentWanted) {
        return false;
    }
    if (now < sdl.lastPresentMs + FRAME_MS) {
        return false;
    }
    if (sdl.frameChanged) {
        uploadFrame();
    }
    present();
    sdl.frameChanged = false;
    sdl.presentWanted = false;
    sdl.lastPresentMs = now;
    return true;
}

uint32_t sdlMsUntilPresent(uint32_t longest) {
    uint64_t now = SDL_GetTicks64();
    uint64_t next = UINT64_MAX;
    if (sdl.frameChanged || sdl.presentWanted) {
        next = sdl.lastPresentMs + FRAME_MS;
    }
    if (adapterIsTextMode()) {
        next = std::min(next, sdl.cursorToggleMs);
    }
    if (next == UINT64_MAX) {
        return longest;
    }
    return next <= now ? 0 : uint32_t(std::min<uint64_t>(next - now, longest));
}

void sdlRetitle() {
    if (sdl.window == nullptr) {
        return;
    }
    std::string title = std::string("Velmora - ") + modeName(adapterMode());
    if (sdl.quitRequested) {
        // The program's file name, in the window system's UTF-8.
        std::string program = machineRunningProgram();
        program = cp437ToUtf8(program.substr(program.find_last_of("\\:") + 1));
        title += " - waiting for " + (program.empty() ? std::string("the program") : program) +
                 " to end; close again to end it now";
    } else if (!sdl.keyboardGrab && !sdl.showOnly) {
        title += " - keyboard released (Ctrl+Alt+G grabs it)";
    }
    SDL_SetWindowTitle(sdl.window, title.c_str());
}

void sdlToggleFullscreen() {
    sdl.fullscreen = !sdl.fullscreen;
    SDL_SetWindowFullscreen(sdl.window, sdl.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    sdl.presentWanted = true;
}

void sdlToggleScaling() {
    sdl.integerScaling = !sdl.integerScaling;
    sdl.presentWanted = true;
}

void sdlToggleGrab() {
    sdl.keyboardGrab = !sdl.keyboardGrab;
    SDL_SetWindowKeyboardGrab(sdl.window, sdl.keyboardGrab ? SDL_TRUE : SDL_FALSE);
    sdlRetitle();
}

void sdlTakeScreenshot() {
    // 1. A name from the local time, with a number added when that second is taken.
    char stamp[32] = {};
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string name = std::string("velmora-") + stamp + ".png";
    struct stat status {};
    for (int n = 2; stat(name.c_str(), &status) == 0; ++n) {
        name = std::string("velmora-") + stamp + "-" + std::to_string(n) + ".png";
    }
    // 2. The emulated screen as the adapter has it, without the window's scaling.
    std::string error;
    if (writeScreenshot(name, &error)) {
        std::fprintf(stderr, "velmora: screenshot %s\n", name.c_str());
    } else {
        std::fprintf(stderr, "velmora: %s\n", error.c_str());
    }
}

void sdlAdapterPoint(int windowX, int windowY, int* x, int* y) {
    // Window coordinates are points; the picture is laid out in output pixels (HiDPI).
    int windowWidth = 1;
    int windowHeight = 1;
    int outputWidth = 1;
    int outputHeight = 1;
    SDL_GetWindowSize(sdl.window, &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(sdl.renderer, &outputWidth, &outputHeight);
    int outputX = int(int64_t(windowX) * outputWidth / std::max(windowWidth, 1));
    int outputY = int(int64_t(windowY) * outputHeight / std::max(windowHeight, 1));
    ViewRect view = sdlViewRect(outputWidth, outputHeight, sdl.integerScaling);
    sdlFramePoint(view, outputX, outputY, adapterWidth(), adapterHeight(), x, y);
}
