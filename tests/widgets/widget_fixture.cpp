// The widget test fixture and its stepwise input.
#include "widget_fixture.h"
#include "support/shell_reset.h"

#include "app/main_loop.h"
#include "apps/settings.h"
#include "desktop/desktop.h"
#include "gfx/gfx.h"
#include "input/input.h"
#include "pc/frontend.h"
#include "pc/heap.h"
#include "pc/machine.h"
#include "pc/mouse.h"
#include "pc/speaker.h"
#include "vga/video.h"
#include "widgets/message_box.h"
#include "widgets/widget.h"
#include "wm/window.h"

namespace {

// A font file whose 222 glyphs are 8-wide records with columns 0 to 5 set: advance 7.
std::string fixedFont() {
    std::string font;
    // Codes 33 to 254 give 254 - 33 + 1 = 222 glyphs. Each takes nine bytes, a width byte and
    // eight rows, so the font is 1998 bytes long. No height is stored, so it fits only a font
    // height of 8.
    for (int code = 33; code <= 254; code++) {
        font += static_cast<char>(8);
        font += std::string(8, static_cast<char>(0xFC));
    }
    return font;
}

} // namespace

// A failed ASSERT here returns at once; googletest then skips the test body but still runs
// TearDown.
void WidgetTest::SetUp() {
    resetShellState();
    scriptedInputReset();

    writeFile(drive.onC("FONTS/CGA.FON"), fixedFont());
    writeFile(drive.onC("TEST.ICO"), std::string(100, static_cast<char>(0xAA)));
    ASSERT_TRUE(machineMapDrive('C', drive.driveC, false));
    // The font is loaded below by a relative name, so the drive has to be mapped and its root made
    // current first.
    ASSERT_TRUE(machineSetCurrentDirectory("C:\\"));

    setVideoMode(0x12);
    // The limits come from the screen size, so the video mode is set before them.
    mouseSetLimits(shell.screen.screenWidth, shell.screen.screenHeight);
    shell.look.fontHeight = 8;
    loadFont("FONTS/CGA.FON", &shell.screen.normalFont);
    ASSERT_NE(shell.screen.normalFont, nullptr);

    shell.look.textColor = TEXT;
    shell.look.windowColor = WINDOW;
    shell.look.fieldColor = FIELD;
    shell.look.focusedFieldColor = FOCUSED;
    shell.look.fieldTextColor = FIELD_TEXT;
    shell.look.selectedItemColor = SELECTED;
    shell.look.selectedItemTextColor = SELECTED_TEXT;
    shell.look.scrollBarColor = SCROLL;
    shell.look.activeTitleColor = ACTIVE_TITLE;
    shell.look.inactiveTitleColor = INACTIVE_TITLE;
    shell.look.titleTextColor = TITLE_TEXT;
    shell.look.desktopColor = DESKTOP;
    shell.look.lightFrameColor = LIGHT;
    shell.look.darkFrameColor = DARK;

    mouse = initPointer();
    ASSERT_NE(mouse, nullptr);
    // addWindow writes through this pointer without checking it.
    ASSERT_NE(shell.pointer.dragArea, nullptr);
    platformSetFrontEnd(scriptedFrontEnd());
}

void WidgetTest::clearWindows() {
    resetWindows();
}

void WidgetTest::TearDown() {
    // The scripted front end is detached before the shell is taken down. The heap goes last,
    // because the window records, their titles and both window arrays are allocated from it.
    platformSetFrontEnd(nullptr);
    clearWindows();
    resetDesktop();
    inputReset();
    gfxReset();
    heapReset();
}

void WidgetTest::feed(const std::vector<InputStep>& steps) {
    scriptedInputFeed(steps);
}

void WidgetTest::onPoll(std::function<void()> probe) {
    // The wrapper drops both arguments, so a probe cannot tell one kind of poll from another.
    scriptedInputProbe([probe = std::move(probe)](PollKind, bool) { probe(); });
}

bool WidgetTest::inputConsumed() const {
    return scriptedInputConsumed();
}

void WidgetTest::placePointer(int16_t x, int16_t y, bool leftDown) {
    int16_t dx = 0;
    int16_t dy = 0;
    mouseHostMoveTo(x, y);
    // Reading the counters uses up the jump to (x, y), so it does not show up later as pointer
    // movement.
    mouseMotionCounters(&dx, &dy); // the driver settles there
    mouseHostButtons(leftDown ? 1 : 0);
    // The shell's record is set by hand as well, so a test can call hitTestWindows straight away
    // without a poll.
    mouse->x = x;
    mouse->y = y;
    mouse->buttons = leftDown ? 1 : 0;
}

uint8_t WidgetTest::pixel(int x, int y) const {
    return getPixel(static_cast<int16_t>(x), static_cast<int16_t>(y), shell.screen.videoMemory);
}

Window* WidgetTest::addWindow(int16_t x, int16_t y, int16_t width, int16_t height, uint8_t flags) {
    Window* window = static_cast<Window*>(farCalloc(1, sizeof(Window)));
    *window = Window{};
    // Two zeroed bytes: the letter and its terminator.
    window->title = static_cast<char*>(farCalloc(1, 2));
    window->title[0] = 'W';
    window->x = x;
    window->y = y;
    window->width = width;
    window->height = height;
    window->flags = flags;
    // A window with modeless 0 keeps presses outside it from reaching other windows.
    window->modeless = 1;
    const uint32_t count = shell.windows.windowCount + 1u;
    // Only the array of pointers may move here. The records are separate allocations, so windows
    // returned earlier stay valid.
    shell.windows.windowList =
        static_cast<Window**>(farRealloc(shell.windows.windowList, count * sizeof(Window*)));
    shell.windows.windowOrder =
        static_cast<uint16_t*>(farRealloc(shell.windows.windowOrder, count * sizeof(uint16_t)));
    shell.windows.windowList[shell.windows.windowCount] = window;
    // The last entry of the order is the front window. A second window gets index 1, order entry 1
    // and becomes active window 1.
    shell.windows.windowOrder[shell.windows.windowCount] = shell.windows.windowCount;
    shell.windows.windowCount += 1;
    // The drag area set next covers the title bar: at (100, 100), 200 wide with font height 8, it
    // runs from (100, 100) to (300, 110).
    shell.windows.activeWindow = static_cast<int16_t>(shell.windows.windowCount - 1);
    *shell.pointer.dragArea = DragRect{x, y, static_cast<int16_t>(x + width),
                                       static_cast<int16_t>(y + shell.look.fontHeight + 2)};
    return window;
}
