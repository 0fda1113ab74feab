// The widget test fixture and its stepwise input.
#include "widget_fixture.h"
#include "support/shell_reset.h"

#include "app/main_loop.h"
#include "app/settings.h"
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
    for (int code = 33; code <= 254; code++) {
        font += static_cast<char>(8);
        font += std::string(8, static_cast<char>(0xFC));
    }
    return font;
}

} // namespace

void WidgetTest::SetUp() {
    resetShellState();
    scriptedInputReset();

    writeFile(drive.onC("FONTS/CGA.FON"), fixedFont());
    writeFile(drive.onC("TEST.ICO"), std::string(100, static_cast<char>(0xAA)));
    ASSERT_TRUE(machineMapDrive('C', drive.driveC, false));
    ASSERT_TRUE(machineSetCurrentDirectory("C:\\"));

    setVideoMode(0x12);
    mouseSetLimits(ScreenWidth, ScreenHeight);
    FontHeight = 8;
    loadFont("FONTS/CGA.FON", &NormalFont);
    ASSERT_NE(NormalFont, nullptr);

    TextColor = TEXT;
    WindowColor = WINDOW;
    FieldColor = FIELD;
    FocusedFieldColor = FOCUSED;
    FieldTextColor = FIELD_TEXT;
    SelectedItemColor = SELECTED;
    SelectedItemTextColor = SELECTED_TEXT;
    ScrollBarColor = SCROLL;
    ActiveTitleColor = ACTIVE_TITLE;
    InactiveTitleColor = INACTIVE_TITLE;
    TitleTextColor = TITLE_TEXT;
    DesktopColor = DESKTOP;
    LightFrameColor = LIGHT;
    DarkFrameColor = DARK;

    mouse = initPointer();
    ASSERT_NE(mouse, nullptr);
    ASSERT_NE(dragArea, nullptr);
    platformSetFrontEnd(scriptedFrontEnd());
}

void WidgetTest::clearWindows() {
    resetWindows();
}

void WidgetTest::TearDown() {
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
    scriptedInputProbe([probe = std::move(probe)](PollKind, bool) { probe(); });
}

bool WidgetTest::inputConsumed() const {
    return scriptedInputConsumed();
}

void WidgetTest::placePointer(int16_t x, int16_t y, bool leftDown) {
    int16_t dx = 0;
    int16_t dy = 0;
    mouseHostMoveTo(x, y);
    mouseMotionCounters(&dx, &dy); // the driver settles there
    mouseHostButtons(leftDown ? 1 : 0);
    mouse->x = x;
    mouse->y = y;
    mouse->buttons = leftDown ? 1 : 0;
}

uint8_t WidgetTest::pixel(int x, int y) const {
    return getPixel(static_cast<int16_t>(x), static_cast<int16_t>(y), VideoMemory);
}

Window* WidgetTest::addWindow(int16_t x, int16_t y, int16_t width, int16_t height, uint8_t flags) {
    Window* window = static_cast<Window*>(farCalloc(1, sizeof(Window)));
    *window = Window{};
    window->title = static_cast<char*>(farCalloc(1, 2));
    window->title[0] = 'W';
    window->x = x;
    window->y = y;
    window->width = width;
    window->height = height;
    window->flags = flags;
    window->modeless = 1;
    const uint32_t count = windowCount + 1u;
    windowList = static_cast<Window**>(farRealloc(windowList, count * sizeof(Window*)));
    windowOrder = static_cast<uint16_t*>(farRealloc(windowOrder, count * sizeof(uint16_t)));
    windowList[windowCount] = window;
    windowOrder[windowCount] = windowCount;
    windowCount += 1;
    activeWindow = static_cast<int16_t>(windowCount - 1);
    *dragArea =
        DragRect{x, y, static_cast<int16_t>(x + width), static_cast<int16_t>(y + FontHeight + 2)};
    return window;
}
