// The desktop's icons: set-up, drawing, selection, moving and opening.
#include <cstdio>
#include <cstring>

#include "apps/clock.h"
#include "apps/control_panel.h"
#include "apps/run_dialog.h"
#include "desktop/desktop.h"
#include "dos/dos.h"
#include "fileman/file_manager.h"
#include "fileman/write_error.h"
#include "gfx/gfx.h"
#include "gfx/look.h"
#include "input/input.h"
#include "launcher/launcher.h"
#include "launcher/shortcut.h"
#include "pc/heap.h"
#include "wm/desktop_layer.h"
#include "wm/keys.h"
#include "wm/window.h"

namespace {

constexpr uint16_t BUILTIN_COUNT = 4;

struct BuiltinRow {
    const char* iconFile; // image of the icon
    const char* label;    // caption under it
};
const BuiltinRow builtinRows[BUILTIN_COUNT] = {
    {"icons/runprmpt.ico", "Run program"},
    {"icons/fileman.ico", "File manager"},
    {"icons/cpanel.ico", "Control panel"},
    {"icons/clock.ico", "Clock"},
};

// Where an icon record keeps its position.
struct IconPlace {
    int16_t* x; // the record's left edge, null when the index names no icon
    int16_t* y; // the record's top edge
};

uint16_t iconCount() {
    return static_cast<uint16_t>(shell.desktop.builtinIconCount + shell.shortcutList.shortcutCount);
}

// Where the icon of a desktop index keeps its position; x null for an index naming no icon.
IconPlace placeOf(int16_t index) {
    if (index < 0) {
        return IconPlace{nullptr, nullptr};
    }
    if (index < static_cast<int16_t>(shell.desktop.builtinIconCount)) {
        return IconPlace{&shell.desktop.builtinIcons[index].x,
                         &shell.desktop.builtinIcons[index].y};
    }
    int16_t k = static_cast<int16_t>(index - shell.desktop.builtinIconCount);
    if (k < static_cast<int16_t>(shell.shortcutList.shortcutCount)) {
        return IconPlace{&shell.shortcutList.shortcuts[k].x, &shell.shortcutList.shortcuts[k].y};
    }
    return IconPlace{nullptr, nullptr};
}

// Writes a moved shortcut back to its file; built-in icons move only in memory. A shortcut
// that cannot be written goes back to (x, y), where its file still has it, and the user is told.
void saveIfShortcut(int16_t index, int16_t x, int16_t y, MouseState* mouse) {
    if (index < static_cast<int16_t>(shell.desktop.builtinIconCount)) {
        return;
    }
    const uint16_t k = static_cast<uint16_t>(index - shell.desktop.builtinIconCount);
    const DosError error = saveShortcut(k);
    if (error == DOS_OK) {
        return;
    }
    shell.shortcutList.shortcuts[k].x = x;
    shell.shortcutList.shortcuts[k].y = y;
    redrawDesktop();
    redrawWindows();
    char name[24];
    snprintf(name, sizeof name, "DESKTOP\\%s", shell.shortcutList.shortcuts[k].fileName);
    showWriteError(name, error, mouse);
}

// Where the icons were before a smaller screen moved them in, and where it put them, for
// iconHomeCount icons (0: none kept). An icon still where the screen put it goes back.

void forgetIconHomes() {
    farFree(shell.desktop.iconHomes);
    farFree(shell.desktop.iconFitted);
    shell.desktop.iconHomes = nullptr;
    shell.desktop.iconFitted = nullptr;
    shell.desktop.iconHomeCount = 0;
}

// A coordinate of an icon on a screen whose last icon place is `limit`: with icons beyond it,
// every icon's coordinate shrinks in proportion, which keeps their order and their gaps' order.
int16_t fitCoordinate(int16_t at, int32_t largest, int32_t limit) {
    if (at < 0) {
        return 0;
    }
    if (largest <= limit) {
        return at;
    }
    return static_cast<int16_t>(static_cast<int32_t>(at) * (limit > 0 ? limit : 0) / largest);
}

} // namespace

// After a change of screen: icons a smaller screen moved in go back to their places when they
// are still where it put them; then, when some icon lies off the new screen, all are moved in
// in proportion. Only the records change: a shortcut's file is rewritten when the user moves it.
void fitDesktopIcons() {
    const uint16_t count = iconCount();
    // 1. Back home.
    if (shell.desktop.iconHomeCount == count) {
        for (uint16_t i = 0; i < count; i++) {
            const IconPlace place = placeOf(static_cast<int16_t>(i));
            if (*place.x == shell.desktop.iconFitted[i].x &&
                *place.y == shell.desktop.iconFitted[i].y) {
                *place.x = shell.desktop.iconHomes[i].x;
                *place.y = shell.desktop.iconHomes[i].y;
            }
        }
    }
    forgetIconHomes();

    // 2. The largest coordinates against the last places an icon fits at.
    int32_t largestX = 0;
    int32_t largestY = 0;
    bool negative = false;
    for (uint16_t i = 0; i < count; i++) {
        const IconPlace place = placeOf(static_cast<int16_t>(i));
        largestX = *place.x > largestX ? *place.x : largestX;
        largestY = *place.y > largestY ? *place.y : largestY;
        negative = negative || *place.x < 0 || *place.y < 0;
    }
    const int32_t limitX = shell.screen.screenWidth - ICON_BOX_WIDTH;
    const int32_t limitY = shell.screen.screenHeight - ICON_BOX_HEIGHT - 1;
    if (count == 0 || (largestX <= limitX && largestY <= limitY && !negative)) {
        return;
    }

    // 3. Moved in, the old places kept; without memory for them the icons still move in.
    shell.desktop.iconHomes = static_cast<IconPosition*>(farAlloc(count * sizeof(IconPosition)));
    shell.desktop.iconFitted = static_cast<IconPosition*>(farAlloc(count * sizeof(IconPosition)));
    const bool keep = shell.desktop.iconHomes != nullptr && shell.desktop.iconFitted != nullptr;
    for (uint16_t i = 0; i < count; i++) {
        const IconPlace place = placeOf(static_cast<int16_t>(i));
        if (keep) {
            shell.desktop.iconHomes[i] = IconPosition{*place.x, *place.y};
        }
        *place.x = fitCoordinate(*place.x, largestX, limitX);
        *place.y = fitCoordinate(*place.y, largestY, limitY);
        if (keep) {
            shell.desktop.iconFitted[i] = IconPosition{*place.x, *place.y};
        }
    }
    if (keep) {
        shell.desktop.iconHomeCount = count;
    } else {
        forgetIconHomes();
    }
}

namespace {

int16_t distance(int16_t a, int16_t b) {
    int16_t d = static_cast<int16_t>(a - b);
    return d < 0 ? static_cast<int16_t>(-d) : d;
}

void drawOneIcon(int16_t index, int16_t x, int16_t y, const IconBitmap* icon, const char* label) {
    const bool chosen = index == shell.desktop.selectedIcon;
    drawFrame(x, y, ICON_BOX_WIDTH, ICON_BOX_HEIGHT, chosen ? FS_LIGHT : FS_DESKTOP);
    const uint8_t colour = chosen ? shell.look.selectedIconColor : shell.look.iconColor;
    const char* caption = label != nullptr ? label : "";
    // An icon without an image of its own shows the default window icon.
    const IconBitmap* image = icon != nullptr ? icon : shell.desktop.defaultIcon;
    if (image != nullptr) {
        drawIcon(x, y, image, caption, colour);
    } else {
        drawText(x, static_cast<int16_t>(y + 36 - shell.look.fontHeight), caption, colour,
                 shell.look.fontHeight, static_cast<int16_t>(x + 70), 0);
    }
}

bool hits(const MouseState* mouse, int16_t x, int16_t y) {
    return x < mouse->x && mouse->x < x + ICON_BOX_WIDTH && y < mouse->y &&
           mouse->y < y + ICON_BOX_HEIGHT;
}

// The desktop index of the icon under the pointer, built-ins first, each from the last; -1.
int16_t iconUnder(const MouseState* mouse) {
    for (int i = shell.desktop.builtinIconCount - 1; i >= 0; i--) {
        if (hits(mouse, shell.desktop.builtinIcons[i].x, shell.desktop.builtinIcons[i].y)) {
            return static_cast<int16_t>(i);
        }
    }
    for (int k = shell.shortcutList.shortcutCount - 1; k >= 0; k--) {
        if (hits(mouse, shell.shortcutList.shortcuts[k].x, shell.shortcutList.shortcuts[k].y)) {
            return static_cast<int16_t>(shell.desktop.builtinIconCount + k);
        }
    }
    return -1;
}

} // namespace

void resetDesktop() {
    for (uint16_t i = 0;
         shell.desktop.builtinIcons != nullptr && i < shell.desktop.builtinIconCount; i++) {
        farFree(shell.desktop.builtinIcons[i].icon);
        farFree(shell.desktop.builtinIcons[i].label);
    }
    farFree(shell.desktop.builtinIcons);
    farFree(shell.desktop.defaultIcon);
    forgetIconHomes();
    shell.desktop.builtinIcons = nullptr;
    shell.desktop.builtinIconCount = 0;
    shell.desktop.selectedIcon = 0;
    shell.desktop.defaultIcon = nullptr;
}

void initDesktop() {
    // 1. The window list starts with room for one entry; createWindow grows it. Arrays a
    // message box shown earlier in start-up has grown are kept, not lost.
    if (shell.windows.windowList == nullptr) {
        shell.windows.windowList = static_cast<Window**>(farAlloc(sizeof(Window*)));
    }
    if (shell.windows.windowOrder == nullptr) {
        shell.windows.windowOrder = static_cast<uint16_t*>(farAlloc(sizeof(uint16_t)));
    }

    // 2. and 3. The built-in records and the default window icon.
    shell.desktop.builtinIcons =
        static_cast<BuiltinIcon*>(farCalloc(BUILTIN_ICON_ROOM, sizeof(BuiltinIcon)));
    loadIconFile(&shell.desktop.defaultIcon, "icons/wndwdflt.ico");
    if (shell.desktop.builtinIcons == nullptr) {
        return;
    }

    // 4. The four built-ins in a row; a missing label copy leaves the icon without caption.
    while (shell.desktop.builtinIconCount < BUILTIN_COUNT) {
        BuiltinIcon& record = shell.desktop.builtinIcons[shell.desktop.builtinIconCount];
        const BuiltinRow& row = builtinRows[shell.desktop.builtinIconCount];
        loadIconFile(&record.icon, row.iconFile);
        size_t length = strlen(row.label) + 1;
        record.label = static_cast<char*>(farAlloc(static_cast<uint32_t>(length)));
        if (record.label != nullptr) {
            memcpy(record.label, row.label, length);
        }
        record.x = static_cast<int16_t>(20 + 60 * shell.desktop.builtinIconCount);
        record.y = 20;
        shell.desktop.builtinIconCount++;
    }
}

void drawDesktopIcons() {
    for (int i = shell.desktop.builtinIconCount - 1; i >= 0; i--) {
        const BuiltinIcon& icon = shell.desktop.builtinIcons[i];
        drawOneIcon(static_cast<int16_t>(i), icon.x, icon.y, icon.icon, icon.label);
    }
    for (int k = shell.shortcutList.shortcutCount - 1; k >= 0; k--) {
        const Shortcut& shortcut = shell.shortcutList.shortcuts[k];
        drawOneIcon(static_cast<int16_t>(shell.desktop.builtinIconCount + k), shortcut.x,
                    shortcut.y, shortcut.icon, shortcut.label);
    }
}

WindowEvent pressDesktopIcons(MouseState* mouse) {
    // 1. The icon under the pointer.
    int16_t index = iconUnder(mouse);
    if (index < 0) {
        return noEvent();
    }

    // 2. and 3. A release without movement selects, or opens what is already selected.
    MouseMotion* motion = nullptr;
    while ((mouse->buttons & 1) && (motion = readMouse(mouse)) == nullptr) {
    }
    if (motion == nullptr) {
        if (index == shell.desktop.selectedIcon) {
            return eventOf(WindowEventKind::OPEN_ICON);
        }
        shell.desktop.selectedIcon = index;
        return eventOf(WindowEventKind::ICON_SELECTED);
    }

    // 4. A drag: the movement that started it is not applied; the pointer stays hidden.
    IconPlace place = placeOf(index);
    const int16_t fromX = *place.x;
    const int16_t fromY = *place.y;
    while (mouse->buttons & 1) {
        motion = readMouse(mouse);
        if (motion != nullptr) {
            *place.x = static_cast<int16_t>(*place.x + motion->dx);
            *place.y = static_cast<int16_t>(*place.y + motion->dy);
            redrawDesktop();
        }
    }
    saveIfShortcut(index, fromX, fromY, mouse);
    return eventOf(WindowEventKind::ICON_MOVED);
}

void selectIconByArrow(uint8_t scanCode) {
    if (scanCode != SCAN_UP && scanCode != SCAN_DOWN && scanCode != SCAN_LEFT &&
        scanCode != SCAN_RIGHT) {
        return;
    }
    const IconPlace current = placeOf(shell.desktop.selectedIcon);
    if (current.x == nullptr) {
        return;
    }

    // 1. A table of every icon's position in desktop order.
    const uint16_t count = iconCount();
    auto* table = static_cast<IconPosition*>(farAlloc(count * sizeof(IconPosition)));
    if (table == nullptr) {
        return;
    }
    for (uint16_t i = 0; i < count; i++) {
        const IconPlace place = placeOf(static_cast<int16_t>(i));
        table[i] = IconPosition{*place.x, *place.y};
    }
    const int16_t cx = *current.x;
    const int16_t cy = *current.y;

    // 2. The nearest icon along the key's axis that is no farther off the axis than the best
    // so far; scanning downwards, ties go to the lower index.
    const bool horizontal = scanCode == SCAN_LEFT || scanCode == SCAN_RIGHT;
    int16_t primary = static_cast<int16_t>(scanCode == SCAN_RIGHT  ? shell.screen.screenWidth
                                           : scanCode == SCAN_DOWN ? shell.screen.screenHeight
                                                                   : 0);
    int16_t secondary =
        static_cast<int16_t>(horizontal ? shell.screen.screenHeight : shell.screen.screenWidth);
    int16_t best = -1;
    for (int i = count - 1; i >= 0; i--) {
        const int16_t x = table[i].x;
        const int16_t y = table[i].y;
        const int16_t along = horizontal ? x : y;
        const int16_t offAxis = horizontal ? distance(y, cy) : distance(x, cx);
        bool lies = false;
        bool nearer = false;
        switch (scanCode) {
        case SCAN_RIGHT:
            lies = x > cx;
            nearer = x <= primary;
            break;
        case SCAN_LEFT:
            lies = x < cx;
            nearer = x >= primary;
            break;
        case SCAN_DOWN:
            lies = y > cy;
            nearer = y <= primary;
            break;
        default:
            lies = y < cy;
            nearer = y >= primary;
            break;
        }
        if (lies && nearer && offAxis <= secondary) {
            best = static_cast<int16_t>(i);
            primary = along;
            secondary = offAxis;
        }
    }

    // 3. Select it, if any.
    if (best >= 0) {
        shell.desktop.selectedIcon = best;
    }
    farFree(table);
}

void moveIconByKey(uint8_t scanCode) {
    const IconPlace place = placeOf(shell.desktop.selectedIcon);
    if (place.x == nullptr) {
        return;
    }
    int16_t& x = *place.x;
    int16_t& y = *place.y;
    const int16_t fromX = x;
    const int16_t fromY = y;
    // Up and Left are bounded with sign, Down and Right without: an icon at a negative x
    // moves neither way.
    bool moved = false;
    switch (scanCode) {
    case SCAN_ALT_UP:
        moved = y >= 10;
        y = static_cast<int16_t>(y - (moved ? 10 : 0));
        break;
    case SCAN_ALT_DOWN:
        moved = static_cast<uint16_t>(y) < static_cast<uint16_t>(shell.screen.screenHeight - 20);
        y = static_cast<int16_t>(y + (moved ? 10 : 0));
        break;
    case SCAN_ALT_LEFT:
        moved = x >= 10;
        x = static_cast<int16_t>(x - (moved ? 10 : 0));
        break;
    case SCAN_ALT_RIGHT:
        moved = static_cast<uint16_t>(x) < static_cast<uint16_t>(shell.screen.screenWidth - 20);
        x = static_cast<int16_t>(x + (moved ? 10 : 0));
        break;
    default:
        break;
    }
    if (moved) {
        saveIfShortcut(shell.desktop.selectedIcon, fromX, fromY, shell.pointer.loopMouse);
    }
}

void openSelectedIcon(MouseState* mouse) {
    // 1. The built-in applications; each opening makes a new window.
    switch (shell.desktop.selectedIcon) {
    case 0:
        showRunDialog(nullptr);
        return;
    case 1:
        createFileManager();
        return;
    case 2:
        createControlPanel();
        return;
    case 3:
        createClockWindow();
        return;
    default:
        break;
    }

    // 2. A shortcut runs its program, or offers it in the Run program dialog first.
    int16_t k = static_cast<int16_t>(shell.desktop.selectedIcon - shell.desktop.builtinIconCount);
    if (shell.desktop.selectedIcon < static_cast<int16_t>(BUILTIN_COUNT) || k < 0 ||
        k >= static_cast<int16_t>(shell.shortcutList.shortcutCount)) {
        return;
    }
    const Shortcut& shortcut = shell.shortcutList.shortcuts[k];
    if (shortcut.promptBeforeRun != 0) {
        showRunDialog(shortcut.program);
    } else {
        runProgram(nullptr, shortcut.program, nullptr, mouse, 0);
    }
}

void desktopArrowKey(uint8_t scanCode) {
    moveIconByKey(scanCode);
    selectIconByArrow(scanCode);
}
