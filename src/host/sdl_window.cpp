// The window and its picture: a streaming texture of the adapter's frame, scaled to 4:3 by
// whole multiples, sharply or filling the window, presented at most 60 times a second; its
// place, size and scaling kept from one run to the next.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>

#include "dos/cp437.h"
#include "host/options.h"
#include "host/screenshot.h"
#include "host/screenshot_folder.h"
#include "host/sdl_state.h"
#include "host/sdl_view.h"
#include "host/window_state.h"
#include "pc/machine.h"
#include "vga/video.h"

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

const char* const SCALING_NAMES[] = {"integer", "sharp", "fill"};

ScalingMode scalingNamed(const std::string& name) {
    for (int mode = SCALING_INTEGER; mode <= SCALING_FILL; ++mode) {
        if (name == SCALING_NAMES[mode]) {
            return ScalingMode(mode);
        }
    }
    return SCALING_INTEGER;
}

// A GPU's render node. Without one, an OpenGL renderer is Mesa's software one: slower to
// start and 60 MB larger than SDL's own renderer, which draws as fast on the CPU.
bool hasRenderNode() {
    DIR* dir = opendir("/dev/dri");
    bool found = false;
    while (dir != nullptr && !found) {
        dirent* entry = readdir(dir);
        if (entry == nullptr) {
            break;
        }
        found = std::strncmp(entry->d_name, "renderD", 7) == 0;
    }
    if (dir != nullptr) {
        closedir(dir);
    }
    return found;
}

// The program the window waits for, by its file name (code page 437).
std::string waitedProgram() {
    std::string program = machineRunningProgram();
    program = program.substr(program.find_last_of("\\:") + 1);
    return program.empty() ? std::string("the program") : program;
}

// Where the window's client area is now, in desktop points.
SDL_Rect clientArea() {
    SDL_Rect area = {};
    SDL_GetWindowPosition(sdl.window, &area.x, &area.y);
    SDL_GetWindowSize(sdl.window, &area.w, &area.h);
    return area;
}

// Under a window manager the frame goes where the client area was asked for, and the frame's
// borders are known only once it has framed the window: then the client area is put where it
// was saved, and the title bar is kept on the desktop.
struct Placement {
    bool pending = false; // waiting for the frame's borders
    bool restore = false; // `x`, `y` are the saved client area's place
    int x = 0;            // where the client area goes
    int y = 0;            //
    SDL_Rect usable = {}; // the desktop's usable area
    uint64_t untilMs = 0; // without a window manager there are no borders: give up then
};
Placement placement;

constexpr uint64_t PLACEMENT_WAIT_MS = 3000;

void placeByClientArea() {
    if (!placement.pending || sdl.window == nullptr || sdl.fullscreen) {
        return;
    }
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    bool framed = SDL_GetWindowBordersSize(sdl.window, &top, &left, &bottom, &right) == 0 &&
                  (top > 0 || left > 0);
    if (!framed && SDL_GetTicks64() < placement.untilMs) {
        return;
    }
    placement.pending = false;
    SDL_Rect area = clientArea();
    int x = placement.restore ? placement.x : area.x;
    int y = placement.restore ? placement.y : area.y;
    x = std::max(x, placement.usable.x + left);
    y = std::max(y, placement.usable.y + top);
    if (x != area.x || y != area.y) {
        SDL_SetWindowPosition(sdl.window, x, y);
    }
}

// The window's size from its scale, lowered to the largest that fits the desktop.
int fittedScale(int scale, const SDL_Rect& usable) {
    const int fits = sdlDefaultScale(usable.w, usable.h);
    if (scale <= 0) {
        return fits;
    }
    if (scale > fits) {
        std::fprintf(stderr, "velmora: scale %d does not fit the desktop (%d x %d); using %d\n",
                     scale, usable.w, usable.h, fits);
        return fits;
    }
    return scale;
}

// What sharp scaling draws from: the frame at the smallest whole multiple (in each direction)
// that covers the picture, so the smooth step only shrinks it and every pixel stays even.
SDL_Texture* sharpSource(const ViewRect& view) {
    int width = sdl.textureWidth * ((view.width + sdl.textureWidth - 1) / sdl.textureWidth);
    int height = sdl.textureHeight * ((view.height + sdl.textureHeight - 1) / sdl.textureHeight);
    if (sdl.sharpTexture == nullptr || sdl.sharpWidth != width || sdl.sharpHeight != height) {
        if (sdl.sharpTexture != nullptr) {
            SDL_DestroyTexture(sdl.sharpTexture);
        }
        sdl.sharpTexture = SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_TARGET, width, height);
        sdl.sharpWidth = sdl.sharpTexture != nullptr ? width : 0;
        sdl.sharpHeight = sdl.sharpTexture != nullptr ? height : 0;
        if (sdl.sharpTexture == nullptr) {
            return nullptr;
        }
        SDL_SetTextureScaleMode(sdl.sharpTexture, SDL_ScaleModeLinear);
    }
    if (SDL_SetRenderTarget(sdl.renderer, sdl.sharpTexture) != 0) {
        return nullptr;
    }
    SDL_RenderCopy(sdl.renderer, sdl.texture, nullptr, nullptr);
    SDL_SetRenderTarget(sdl.renderer, nullptr);
    return sdl.sharpTexture;
}

// While the window waits for a program to end, a second close is explained on the picture
// too: the title is not seen in full screen.
void drawWaitNotice(uint8_t* rgba, int width, int height) {
    if (!sdl.quitRequested || !sdl.hasGlyphs) {
        return;
    }
    const std::string lines[2] = {"Waiting for " + waitedProgram() + " to end;",
                                  "close the window again to end it now."};
    const int top = height - 2 * 16;
    for (int line = 0; line < 2; ++line) {
        for (int row = 0; row < 16; ++row) {
            uint8_t* pixel = rgba + size_t(top + line * 16 + row) * size_t(width) * 4;
            for (int x = 0; x < width; ++x, pixel += 4) {
                size_t column = size_t(x / 8);
                uint8_t character =
                    column < lines[line].size() ? uint8_t(lines[line][column]) : ' ';
                uint8_t bits = sdl.glyphs[character * CONSOLE_GLYPH_BYTES + row];
                bool ink = (bits & (0x80 >> (x % 8))) != 0;
                pixel[0] = ink ? 0xFF : 0x00;
                pixel[1] = ink ? 0xFF : 0x00;
                pixel[2] = ink ? 0xFF : 0xAA;
            }
        }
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
    if (height >= 2 * 16) {
        drawWaitNotice(sdl.frame.data(), width, height);
    }
    if (fitTexture(width, height)) {
        SDL_UpdateTexture(sdl.texture, nullptr, sdl.frame.data(), width * 4);
    }
}

void present() {
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(sdl.renderer, &outputWidth, &outputHeight);
    ViewRect view = sdlViewRect(outputWidth, outputHeight, sdl.scaling == SCALING_INTEGER);
    SDL_Rect target = {view.x, view.y, view.width, view.height};
    SDL_Texture* source = sdl.texture;
    if (source != nullptr && sdl.scaling == SCALING_SHARP) {
        SDL_Texture* sharp = sharpSource(view);
        source = sharp != nullptr ? sharp : source;
    }
    SDL_SetRenderDrawColor(sdl.renderer, 0, 0, 0, 255);
    SDL_RenderClear(sdl.renderer);
    if (source != nullptr) {
        SDL_RenderCopy(sdl.renderer, source, nullptr, &target);
    }
    SDL_RenderPresent(sdl.renderer);
}

} // namespace

bool sdlWindowOpen(const Options& options) {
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
    // 1. The window as it was at the last exit, under what velmora.conf and the command line
    //    say: a given scale sizes it anew, and a saved place off today's desktop is not used.
    SDL_Rect usable = {0, 0, VIEW_WIDTH, VIEW_HEIGHT};
    SDL_GetDisplayUsableBounds(0, &usable);
    sdl.rememberWindow = options.rememberWindow && !sdl.showOnly;
    sdl.screenshotFolder = options.screenshotFolder;
    WindowState saved;
    bool restored = sdl.rememberWindow && readWindowState(windowStatePath(), &saved);
    sdl.scaling = scalingNamed(!options.scaling.empty() ? options.scaling : saved.scaling);
    bool fullscreen = options.fullscreenGiven ? options.fullscreen : restored && saved.fullscreen;
    bool placed = restored && options.scale <= 0 &&
                  windowStateFits(saved, usable.x, usable.y, usable.w, usable.h);
    // 2. The size: the saved one, the chosen scale, or the largest whole scale that fits.
    int scale = fittedScale(options.scale, usable);
    SDL_Rect area = {usable.x + (usable.w - VIEW_WIDTH * scale) / 2,
                     usable.y + (usable.h - VIEW_HEIGHT * scale) / 2, VIEW_WIDTH * scale,
                     VIEW_HEIGHT * scale};
    if (placed) {
        area = {saved.x, saved.y, saved.width, saved.height};
    }
    sdl.windowed = area;
    // 3. The window: resizable, HiDPI-aware so the picture stays crisp. It shows once it has
    //    its renderer: an OpenGL renderer makes the window anew, and the first one, already on
    //    the screen, would vanish under the hand (or the pointer of a tool driving it).
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (!hasRenderNode()) {
        // SDL's own renderer on the window's surface, which SDL would otherwise make an
        // OpenGL texture of.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    sdl.window = SDL_CreateWindow("Velmora", area.x, area.y, area.w, area.h, flags);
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
    placement = {true, placed, area.x, area.y, usable, SDL_GetTicks64() + PLACEMENT_WAIT_MS};
    // 4. The keyboard grab, so Alt+Tab and Alt+F4 reach the shell while the window has focus.
    SDL_SetWindowKeyboardGrab(sdl.window, sdl.keyboardGrab ? SDL_TRUE : SDL_FALSE);
    sdl.frameChanged = true;
    sdl.cursorToggleMs = SDL_GetTicks64() + CURSOR_BLINK_MS;
    sdlRetitle();
    return true;
}

void sdlWindowMoved() {
    if (sdl.window != nullptr && !sdl.fullscreen &&
        (SDL_GetWindowFlags(sdl.window) & SDL_WINDOW_FULLSCREEN) == 0) {
        sdl.windowed = clientArea();
    }
    placeByClientArea();
}

void sdlWindowClose() {
    if (sdl.window != nullptr && sdl.rememberWindow) {
        WindowState state;
        state.placed = true;
        state.x = sdl.windowed.x;
        state.y = sdl.windowed.y;
        state.width = sdl.windowed.w;
        state.height = sdl.windowed.h;
        state.scaling = SCALING_NAMES[sdl.scaling];
        state.fullscreen = sdl.fullscreen;
        std::string error;
        const std::string path = windowStatePath();
        if (!path.empty() && !writeWindowState(path, state, &error)) {
            std::fprintf(stderr, "velmora: %s\n", error.c_str());
        }
        sdl.rememberWindow = false;
    }
    if (sdl.sharpTexture != nullptr) {
        SDL_DestroyTexture(sdl.sharpTexture);
    }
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
    sdl.sharpTexture = nullptr;
    sdl.renderer = nullptr;
    sdl.window = nullptr;
    sdl.textureWidth = sdl.textureHeight = 0;
    sdl.sharpWidth = sdl.sharpHeight = 0;
}

bool sdlPresentIfDue() {
    if (sdl.window == nullptr || sdlProgramWindowOver()) {
        return false; // a program's picture is over it; around it stays black
    }
    placeByClientArea();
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
        title +=
            " - waiting for " + cp437ToUtf8(waitedProgram()) + " to end; close again to end it now";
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
    sdl.scaling = ScalingMode((sdl.scaling + 1) % (SCALING_FILL + 1));
    sdl.presentWanted = true;
}

void sdlToggleGrab() {
    sdl.keyboardGrab = !sdl.keyboardGrab;
    SDL_SetWindowKeyboardGrab(sdl.window, sdl.keyboardGrab ? SDL_TRUE : SDL_FALSE);
    sdlRetitle();
}

void sdlTakeScreenshot() {
    // 1. The folder, made when needed.
    std::string folder =
        sdl.screenshotFolder.empty() ? defaultScreenshotFolder() : sdl.screenshotFolder;
    std::error_code code;
    if (folder.empty()) {
        folder = ".";
    } else if (!std::filesystem::create_directories(folder, code) && code) {
        std::fprintf(stderr, "velmora: cannot make the screenshot folder %s: %s\n", folder.c_str(),
                     code.message().c_str());
        return;
    }
    // 2. A name from the local time, with a number added when that second is taken.
    char stamp[32] = {};
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string name = folder + "/velmora-" + stamp + ".png";
    struct stat status {};
    for (int n = 2; stat(name.c_str(), &status) == 0; ++n) {
        name = folder + "/velmora-" + stamp + "-" + std::to_string(n) + ".png";
    }
    // 3. The emulated screen as the adapter has it, without the window's scaling.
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
    ViewRect view = sdlViewRect(outputWidth, outputHeight, sdl.scaling == SCALING_INTEGER);
    sdlFramePoint(view, outputX, outputY, adapterWidth(), adapterHeight(), x, y);
}
