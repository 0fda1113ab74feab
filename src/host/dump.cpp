// The state dump. Each subsystem's fields come from one small function below; a field whose
// subsystem is not there yet is written empty (0, [], null) so readers always find it.
#include <fstream>

#include "host/dump.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "platform/video.h"

namespace {

using Json = nlohmann::ordered_json;

// Code page 437 as UTF-8, so that the shell's 8-bit texts read as they look on screen.
const char* const cp437[256] = {
    " ", "☺", "☻", "♥", "♦", "♣", "♠", "•", "◘", "○", "◙", "♂", "♀", "♪", "♫", "☼",  "►",  "◄", "↕",
    "‼", "¶", "§", "▬", "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼", " ", "!", "\"", "#",  "$", "%",
    "&", "'", "(", ")", "*", "+", ",", "-", ".", "/", "0", "1", "2", "3", "4", "5",  "6",  "7", "8",
    "9", ":", ";", "<", "=", ">", "?", "@", "A", "B", "C", "D", "E", "F", "G", "H",  "I",  "J", "K",
    "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "[",  "\\", "]", "^",
    "_", "`", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n",  "o",  "p", "q",
    "r", "s", "t", "u", "v", "w", "x", "y", "z", "{", "|", "}", "~", "⌂", "Ç", "ü",  "é",  "â", "ä",
    "à", "å", "ç", "ê", "ë", "è", "ï", "î", "ì", "Ä", "Å", "É", "æ", "Æ", "ô", "ö",  "ò",  "û", "ù",
    "ÿ", "Ö", "Ü", "¢", "£", "¥", "₧", "ƒ", "á", "í", "ó", "ú", "ñ", "Ñ", "ª", "º",  "¿",  "⌐", "¬",
    "½", "¼", "¡", "«", "»", "░", "▒", "▓", "│", "┤", "╡", "╢", "╖", "╕", "╣", "║",  "╗",  "╝", "╜",
    "╛", "┐", "└", "┴", "┬", "├", "─", "┼", "╞", "╟", "╚", "╔", "╩", "╦", "╠", "═",  "╬",  "╧", "╨",
    "╤", "╥", "╙", "╘", "╒", "╓", "╫", "╪", "┘", "┌", "█", "▄", "▌", "▐", "▀", "α",  "ß",  "Γ", "π",
    "Σ", "σ", "µ", "τ", "Φ", "Θ", "Ω", "δ", "∞", "φ", "ε", "∩", "≡", "±", "≥", "≤",  "⌠",  "⌡", "÷",
    "≈", "°", "∙", "·", "√", "ⁿ", "²", "■", " ",
};

// A zero-terminated shell text (code page 437) as UTF-8.
[[maybe_unused]] std::string text437(const char* text) {
    std::string result;
    for (const char* p = text; p && *p; p++)
        result += cp437[static_cast<uint8_t>(*p)];
    return result;
}

// videoMode, screenWidth, screenHeight, fontHeight, textScreen.
void dumpScreen(Json& dump) {
    dump["videoMode"] = adapterMode();
    dump["screenWidth"] = adapterWidth();
    dump["screenHeight"] = adapterHeight();
    dump["fontHeight"] = 0;
    if (!adapterIsTextMode()) {
        dump["textScreen"] = nullptr;
        return;
    }
    Json rows = Json::array();
    for (int row = 0; row < TEXT_ROWS; row++) {
        std::string bytes;
        for (int column = 0; column < TEXT_COLUMNS; column++)
            bytes += static_cast<char>(textCharAt(row, column));
        size_t end = bytes.find_last_not_of(std::string(" \0", 2));
        bytes.resize(end == std::string::npos ? 0 : end + 1);
        std::string line;
        for (char c : bytes)
            line += cp437[static_cast<uint8_t>(c)];
        rows.push_back(line);
    }
    dump["textScreen"] = rows;
}

// settings: the 23 settings by their names.
void dumpSettings(Json& dump) {
    dump["settings"] = Json::object();
}

// activeWindow, windowCount, windowOrder, windows (each with its widgets).
void dumpWindows(Json& dump) {
    dump["activeWindow"] = -1;
    dump["windowCount"] = 0;
    dump["windowOrder"] = Json::array();
    dump["windows"] = Json::array();
}

// selectedIcon, icons: the built-in ones, then the shortcuts'.
void dumpIcons(Json& dump) {
    dump["selectedIcon"] = nullptr;
    dump["icons"] = Json::array();
}

// shortcuts: the records read from DESKTOP\*.LNK.
void dumpShortcuts(Json& dump) {
    dump["shortcuts"] = Json::array();
}

// clipboard: the file manager's mode, path and name.
void dumpClipboard(Json& dump) {
    dump["clipboard"] = nullptr;
}

// pointer: the MouseState position, null without a mouse.
void dumpPointer(Json& dump) {
    dump["pointer"] = nullptr;
}

// idleSeconds: the main loop's count of seconds without input.
void dumpIdle(Json& dump) {
    dump["idleSeconds"] = 0;
}

// messageBoxes: every box shown so far with the button that closed it.
void dumpMessageBoxes(Json& dump) {
    dump["messageBoxes"] = Json::array();
}

// programsRun: every EXEC so far.
void dumpPrograms(Json& dump) {
    Json programs = Json::array();
    for (const ExecRecord& record : machineExecRecords()) {
        Json tail = Json::array();
        for (uint8_t byte : record.tail)
            tail.push_back(byte);
        programs.push_back({{"program", text437(record.program.c_str())},
                            {"tail", tail},
                            {"drive", std::string(1, record.drive)},
                            {"directory", text437(record.directory.c_str())},
                            {"result", record.result}});
    }
    dump["programsRun"] = programs;
}

// currentDrive ("C") and currentDirectory ("\DIR") as DOS sees them.
void dumpDos(Json& dump) {
    char directory[64] = {};
    dosGetCurrentDirectory(0, directory);
    dump["currentDrive"] = std::string(1, static_cast<char>('A' + dosGetDrive()));
    dump["currentDirectory"] = "\\" + text437(directory);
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
    if (exitStatus == DUMP_RUNNING)
        dump["exitStatus"] = nullptr;
    else
        dump["exitStatus"] = exitStatus;
    return dump;
}

bool writeDump(const std::string& path, int exitStatus, std::string* error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out)
        out << dumpState(exitStatus).dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
    if (!out) {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}
