// The state dump. Each subsystem's fields come from one small function below; a field whose
// subsystem is not there yet is written empty (0, [], null) so readers always find it.
#include <fstream>

#include "app/main_loop.h"
#include "apps/settings.h"
#include "desktop/desktop.h"
#include "dos/cp437.h"
#include "dos/dos.h"
#include "fileman/clipboard.h"
#include "gfx/gfx.h"
#include "host/dump.h"
#include "input/input.h"
#include "launcher/shortcut.h"
#include "pc/heap.h"
#include "pc/machine.h"
#include "vga/video.h"
#include "widgets/message_box.h"
#include "widgets/widget.h"
#include "wm/window.h"

namespace {

using Json = nlohmann::ordered_json;

// A zero-terminated shell text as UTF-8: control codes (such as the accelerator mark 0x11)
// stay as they are, the upper half reads as code page 437.
std::string text437(const char* text) {
    return text ? cp437ToUtf8(text) : std::string();
}

// videoMode (as the adapter has it), screenWidth, screenHeight, fontHeight, textScreen.
void dumpScreen(Json& dump) {
    dump["videoMode"] = adapterMode();
    dump["screenWidth"] = shell.screen.screenWidth;
    dump["screenHeight"] = shell.screen.screenHeight;
    dump["fontHeight"] = shell.look.fontHeight;
    if (!adapterIsTextMode()) {
        dump["textScreen"] = nullptr;
        return;
    }
    Json rows = Json::array();
    for (int row = 0; row < TEXT_ROWS; row++) {
        int length = TEXT_COLUMNS;
        while (length > 0 &&
               (textCharAt(row, length - 1) == ' ' || textCharAt(row, length - 1) == 0)) {
            length--;
        }
        std::string line;
        for (int column = 0; column < length; column++) {
            appendUtf8(&line, cp437ScreenToUnicode(textCharAt(row, column)));
        }
        rows.push_back(line);
    }
    dump["textScreen"] = rows;
}

// settings: the 23 settings by their names.
void dumpSettings(Json& dump) {
    Json settings = Json::object();
    for (const ByteSetting& setting : byteSettings) {
        settings[setting.name] = *setting.value;
    }
    settings["SaverTimeout"] = shell.settings.saverTimeout;
    settings["SaverProgram"] = text437(shell.settings.saverProgram);
    dump["settings"] = settings;
}

// A list's rows from whichever array it uses.
Json widgetRows(const Widget& widget) {
    Json rows = Json::array();
    if ((widget.kind & 0x1F) != WK_LIST || (!widget.lines && !widget.items && !widget.rowSource)) {
        return rows;
    }
    for (uint16_t i = 0; i < widget.count; i++) {
        rows.push_back(text437(listRow(&widget, i)));
    }
    return rows;
}

Json dumpWidget(const Widget& widget) {
    Json record = Json::object();
    record["kind"] = widget.kind & 0x1F;
    record["x"] = widget.x;
    record["y"] = widget.y;
    record["width"] = widget.width;
    record["height"] = widget.height;
    record["text"] = text437(widget.text);
    record["flags"] = widget.flags;
    record["count"] = widget.count;
    record["selected"] = widget.selected;
    record["topRow"] = widget.topRow;
    record["position"] = widget.position;
    record["rows"] = widgetRows(widget);
    return record;
}

// activeWindow, windowCount, windowOrder, windows (each with its widgets), in windowList order.
void dumpWindows(Json& dump) {
    dump["activeWindow"] = shell.windows.activeWindow;
    dump["windowCount"] = shell.windows.windowCount;
    Json order = Json::array();
    Json windows = Json::array();
    for (uint16_t i = 0;
         i < shell.windows.windowCount && shell.windows.windowList && shell.windows.windowOrder;
         i++) {
        order.push_back(shell.windows.windowOrder[i]);
        const Window* window = shell.windows.windowList[i];
        if (!window) {
            windows.push_back(nullptr);
            continue;
        }
        Json widgets = Json::array();
        for (uint16_t k = 0; k < window->widgetCount && window->widgets; k++) {
            widgets.push_back(window->widgets[k] ? dumpWidget(*window->widgets[k]) : Json());
        }
        Json record = Json::object();
        record["title"] = text437(window->title);
        record["x"] = window->x;
        record["y"] = window->y;
        record["width"] = window->width;
        record["height"] = window->height;
        record["flags"] = window->flags;
        record["modeless"] = window->modeless;
        record["widgets"] = widgets;
        windows.push_back(record);
    }
    dump["windowOrder"] = order;
    dump["windows"] = windows;
}

// selectedIcon, icons: the built-in ones, then the shortcuts'.
void dumpIcons(Json& dump) {
    dump["selectedIcon"] = shell.desktop.selectedIcon;
    Json icons = Json::array();
    for (uint16_t i = 0; i < shell.desktop.builtinIconCount && shell.desktop.builtinIcons; i++) {
        icons.push_back({{"label", text437(shell.desktop.builtinIcons[i].label)},
                         {"x", shell.desktop.builtinIcons[i].x},
                         {"y", shell.desktop.builtinIcons[i].y}});
    }
    for (uint16_t i = 0; i < shell.shortcutList.shortcutCount && shell.shortcutList.shortcuts;
         i++) {
        icons.push_back({{"label", text437(shell.shortcutList.shortcuts[i].label)},
                         {"x", shell.shortcutList.shortcuts[i].x},
                         {"y", shell.shortcutList.shortcuts[i].y}});
    }
    dump["icons"] = icons;
}

// shortcuts: the records read from DESKTOP\*.LNK.
void dumpShortcuts(Json& dump) {
    Json records = Json::array();
    for (uint16_t i = 0; i < shell.shortcutList.shortcutCount && shell.shortcutList.shortcuts;
         i++) {
        const Shortcut& shortcut = shell.shortcutList.shortcuts[i];
        records.push_back(
            {{"fileName", text437(shortcut.fileName)},
             {"program", text437(shortcut.program)},
             {"label", text437(shortcut.label)},
             {"x", shortcut.x},
             {"y", shortcut.y},
             {"promptBeforeRun", shortcut.promptBeforeRun},
             {"iconFile", shortcut.iconFile ? Json(text437(shortcut.iconFile)) : Json(nullptr)}});
    }
    dump["shortcuts"] = records;
}

// clipboard: the file manager's mode, path and name.
void dumpClipboard(Json& dump) {
    dump["clipboard"] = {{"mode", shell.clipboard.clipboardMode},
                         {"path", text437(shell.clipboard.clipboardPath)},
                         {"name", text437(shell.clipboard.clipboardName)}};
}

// pointer: the MouseState position, null without a mouse.
void dumpPointer(Json& dump) {
    if (shell.pointer.loopMouse) {
        dump["pointer"] = {{"x", shell.pointer.loopMouse->x}, {"y", shell.pointer.loopMouse->y}};
    } else {
        dump["pointer"] = nullptr;
    }
}

// idleSeconds: the main loop's count of seconds without input.
void dumpIdle(Json& dump) {
    dump["idleSeconds"] = shell.mainLoop.idleSeconds;
}

// messageBoxes: every box shown so far; result null while the box is still up.
void dumpMessageBoxes(Json& dump) {
    Json boxes = Json::array();
    for (uint16_t i = 0; i < messageBoxRecordCount(); i++) {
        const MessageBoxRecord* box = messageBoxRecord(i);
        if (!box) {
            continue;
        }
        boxes.push_back({{"title", text437(box->title)},
                         {"text", text437(box->text)},
                         {"result", box->done ? Json(box->result) : Json(nullptr)}});
    }
    dump["messageBoxes"] = boxes;
}

// programsRun: every EXEC so far.
void dumpPrograms(Json& dump) {
    Json programs = Json::array();
    for (const ExecRecord& record : machineExecRecords()) {
        Json tail = Json::array();
        for (uint8_t byte : record.tail) {
            tail.push_back(byte);
        }
        programs.push_back({{"program", text437(record.program.c_str())},
                            {"tail", tail},
                            {"drive", record.drive ? std::string(1, record.drive) : ""},
                            {"directory", text437(record.directory.c_str())},
                            {"result", record.result}});
    }
    dump["programsRun"] = programs;
}

// currentDrive ("C") and currentDirectory ("\DIR") as DOS sees them.
void dumpDos(Json& dump) {
    char directory[64] = {};
    (void)dosGetCurrentDirectory(0, directory); // the current drive is always mapped
    dump["currentDrive"] = std::string(1, static_cast<char>('A' + dosGetDrive()));
    dump["currentDirectory"] = "\\" + text437(directory);
}

// farHeap: the allocations the run has made (a bound for failing each one in turn) and the
// bytes still in use.
void dumpHeap(Json& dump) {
    dump["farHeap"] = {{"allocations", heapAllocationCount()}, {"bytesInUse", heapBytesInUse()}};
}

} // namespace

nlohmann::ordered_json dumpState(int exitStatus) {
    Json dump = Json::object();
    dumpScreen(dump);
    dumpSettings(dump);
    dumpWindows(dump);
    dumpIcons(dump);
    dumpShortcuts(dump);
    dumpClipboard(dump);
    dumpPointer(dump);
    dumpIdle(dump);
    dumpMessageBoxes(dump);
    dumpPrograms(dump);
    dumpDos(dump);
    dumpHeap(dump);
    if (exitStatus == DUMP_RUNNING) {
        dump["exitStatus"] = nullptr;
    } else {
        dump["exitStatus"] = exitStatus;
    }
    return dump;
}

bool writeDump(const std::string& path, int exitStatus, std::string* error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) {
        out << dumpState(exitStatus).dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
    }
    if (!out) {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}
