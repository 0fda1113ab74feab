// DOS paths in canonical form. Nothing here touches the host: a path is resolved against the
// drive table and the current directories only, so a device name or a ".." above the root is
// settled before any host call.
#include <algorithm>
#include <cstring>

#include "dos/cp437.h"
#include "dos/dos_internal.h"

namespace {

// Characters that never belong in a DOS name (wildcards are checked separately).
bool forbidden(char c) {
    return static_cast<unsigned char>(c) < 0x20 || strchr("\"<>|:", c) != nullptr;
}

} // namespace

bool dosIsDeviceName(const std::string& component) {
    const size_t length = std::min(component.find('.'), component.size());
    // Asked of every component of every path: most names end at their length or first letter.
    if ((length != 3 && length != 4) || !memchr("ACLNP", component[0], 5)) {
        return false;
    }
    std::string base = component.substr(0, length);
    static const char* const devices[] = {"CON",  "NUL",  "PRN",  "AUX",  "COM1", "COM2",
                                          "COM3", "COM4", "LPT1", "LPT2", "LPT3"};
    for (const char* device : devices) {
        if (base == device) {
            return true;
        }
    }
    return false;
}

DosError dosParsePath(const char* path, DosPath* result, bool wildcards) {
    *result = DosPath{};
    if (!path || !*path) {
        return DOS_PATH_NOT_FOUND;
    }

    // 1. The drive: "X:" in front, else the current one.
    std::string text;
    text.reserve(strlen(path));
    for (const char* p = path; *p; p++) {
        char c = *p == '/' ? '\\' : *p;
        text += static_cast<char>(cp437Upper(static_cast<uint8_t>(c)));
    }
    size_t at = 0;
    result->drive = dosCurrentDrive;
    if (text.size() >= 2 && text[1] == ':') {
        if (text[0] < 'A' || text[0] > 'Z') {
            return DOS_PATH_NOT_FOUND;
        }
        result->drive = static_cast<uint8_t>(text[0] - 'A');
        at = 2;
    }

    // 2. Absolute from the root, or relative to that drive's current directory.
    if (at < text.size() && text[at] == '\\') {
        at++;
    } else {
        result->parts = dosDrives[result->drive].currentDirectory;
    }

    // 3. The components, with . and .. resolved; .. at the root stays at the root.
    std::vector<std::string> components;
    size_t start = at;
    for (size_t i = at; i <= text.size(); i++) {
        if (i == text.size() || text[i] == '\\') {
            if (i > start) {
                components.push_back(text.substr(start, i - start));
            }
            start = i + 1;
        }
    }
    for (size_t i = 0; i < components.size(); i++) {
        bool last = i + 1 == components.size();
        std::string component = components[i];
        DosError invalid = last ? DOS_FILE_NOT_FOUND : DOS_PATH_NOT_FOUND;
        if (component == ".") {
            continue;
        }
        if (component == "..") {
            if (!result->parts.empty()) {
                result->parts.pop_back();
            }
            continue;
        }
        // DOS ignores trailing blanks and dots ("FILE." is "FILE").
        size_t end = component.find_last_not_of(" .");
        if (end == std::string::npos) {
            return DOS_PATH_NOT_FOUND;
        }
        component.erase(end + 1);
        for (char c : component) {
            if (forbidden(c)) {
                return invalid;
            }
            if ((c == '*' || c == '?') && !(wildcards && last)) {
                return invalid;
            }
        }
        if (dosIsDeviceName(component)) {
            if (!last) {
                return DOS_PATH_NOT_FOUND;
            }
            result->device = true;
        }
        result->parts.push_back(component);
    }
    return DOS_OK;
}

std::string dosPathText(const DosPath& path) {
    std::string text(1, static_cast<char>('A' + path.drive));
    text += ":\\";
    for (size_t i = 0; i < path.parts.size(); i++) {
        if (i > 0) {
            text += '\\';
        }
        text += path.parts[i];
    }
    return text;
}
