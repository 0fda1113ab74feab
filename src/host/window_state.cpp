/*
 * Turns the window's place, size, scaling and full-screen flag into short text and back, and keeps
 * that text in a file. Reading goes from readWindowState through parseWindowState, which fills a
 * local copy and hands it over only when the whole text holds up. Writing goes from
 * windowStateText into a neighbouring temporary file that is then renamed over the real one. A
 * state read back is still only a proposal until windowStateFits compares it with the present
 * desktop.
 */
#include "host/window_state.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "host/xdg_path.h"
#include "text/text_helpers.h"

namespace {

constexpr int WINDOW_STATE_LIMIT = 1 << 16; // no desktop is larger; beyond it the file is wrong
constexpr size_t WINDOW_STATE_MAX_BYTES = 4096;

bool parseNumber(const std::string& text, int lowest, int* value) {
    // Seven characters are enough for "-65536", the longest plain number in range, and keep strtol
    // far from overflow.
    if (text.empty() || text.size() > 7) {
        return false;
    }
    char* end = nullptr;
    long number = std::strtol(text.c_str(), &end, 10);
    // Text left after the digits, as in "12px", stops strtol early and fails here.
    if (*end != '\0' || number < lowest || number > WINDOW_STATE_LIMIT) {
        return false;
    }
    *value = int(number);
    return true;
}

} // namespace

std::string windowStatePath() {
    return xdgPath("XDG_STATE_HOME", ".local/state", "velmora/window.conf");
}

bool parseWindowState(const std::string& text, WindowState* state) {
    WindowState read;
    // All four make 1 + 2 + 4 + 8 = 15. A repeated key sets its bit again and the last value wins.
    int found = 0; // bits: x, y, width, height
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        line = trimmed(line, BLANKS_AND_CR);
        if (line.empty() || line[0] == '#') {
            continue;
        }
        size_t eq = line.find('=');
        if (eq == std::string::npos) {
            return false;
        }
        const std::string key = trimmed(line.substr(0, eq), BLANKS_AND_CR);
        const std::string value = trimmed(line.substr(eq + 1), BLANKS_AND_CR);
        bool good = true;
        if (key == "x" || key == "y") {
            good = parseNumber(value, -WINDOW_STATE_LIMIT, key == "x" ? &read.x : &read.y);
            found |= key == "x" ? 1 : 2;
        } else if (key == "width" || key == "height") {
            good = parseNumber(value, 1, key == "width" ? &read.width : &read.height);
            found |= key == "width" ? 4 : 8;
        } else if (key == "scaling") {
            good = value == "integer" || value == "sharp" || value == "fill";
            read.scaling = value;
        } else if (key == "fullscreen") {
            good = value == "yes" || value == "no";
            read.fullscreen = value == "yes";
        } // a key of a later version is left for it
        if (!good) {
            return false;
        }
    }
    if (found != 15) {
        return false;
    }
    read.placed = true;
    *state = read;
    return true;
}

std::string windowStateText(const WindowState& state) {
    std::string text = "# The window at the last exit; velmora rewrites this file.\n";
    text += "x = " + std::to_string(state.x) + "\n";
    text += "y = " + std::to_string(state.y) + "\n";
    text += "width = " + std::to_string(state.width) + "\n";
    text += "height = " + std::to_string(state.height) + "\n";
    if (!state.scaling.empty()) {
        text += "scaling = " + state.scaling + "\n";
    }
    text += std::string("fullscreen = ") + (state.fullscreen ? "yes" : "no") + "\n";
    return text;
}

bool readWindowState(const std::string& path, WindowState* state) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    // Room for one byte beyond the limit: a file of 4097 bytes or more fills it and is refused
    // below, not parsed as if it ended there.
    std::string text(WINDOW_STATE_MAX_BYTES + 1, '\0');
    file.read(text.data(), std::streamsize(text.size()));
    text.resize(size_t(file.gcount()));
    return text.size() <= WINDOW_STATE_MAX_BYTES && parseWindowState(text, state);
}

bool writeWindowState(const std::string& path, const WindowState& state, std::string* error) {
    namespace fs = std::filesystem;
    std::error_code code;
    fs::create_directories(fs::path(path).parent_path(), code);
    if (code) {
        *error = "cannot make the folder of " + path + ": " + code.message();
        return false;
    }
    const std::string temporary = path + ".new";
    const std::string text = windowStateText(state);
    FILE* file = std::fopen(temporary.c_str(), "w");
    bool written = file != nullptr && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Taken before fclose, which may overwrite errno, so the message can name the failed open or
    // write.
    int saved = errno;
    // fclose stands before `written` in the condition so that the file is closed even after a
    // short write. It also flushes the buffer, so a full disk may show only here.
    written = file != nullptr && std::fclose(file) == 0 && written;
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        *error = "cannot write " + path + ": " + std::strerror(written ? errno : saved);
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool windowStateFits(const WindowState& state, int deskX, int deskY, int deskWidth,
                     int deskHeight) {
    // The sums are 64-bit so that large values cannot overflow int. On a desktop from 0 with width
    // 1920, x = 1500 and width 420 end at 1920 and fit; width 421 does not.
    return state.placed && state.x >= deskX && state.y >= deskY &&
           int64_t(state.x) + state.width <= int64_t(deskX) + deskWidth &&
           int64_t(state.y) + state.height <= int64_t(deskY) + deskHeight;
}
