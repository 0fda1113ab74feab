// The host file behind a DOS path, for the programs EXEC starts: the path is made canonical
// (upper case, "\" separators, "." and ".." resolved, ".." stopping at the root) and each
// component is matched against its host folder without case; symbolic links are not followed,
// so the result never leaves the drive's folder.
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>

#include "platform/dos.h"
#include "platform/exec.h"
#include "platform/machine.h"

namespace {

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

std::string upperText(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        c = upper(c);
    }
    return out;
}

// The host name in `folder` whose upper-case form is `name`, or empty.
std::string matchEntry(const std::string& folder, const std::string& name) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) {
        return "";
    }
    std::string found;
    while (dirent* entry = readdir(dir)) {
        std::string host = entry->d_name;
        if (host == "." || host == "..") {
            continue;
        }
        if (host == name) {
            found = host;
            break;
        }
        if (found.empty() && upperText(host) == name) {
            found = host;
        }
    }
    closedir(dir);
    return found;
}

} // namespace

bool execHostPath(const char* dosPath, std::string* hostPath, uint16_t* error) {
    *error = DOS_FILE_NOT_FOUND;
    std::string path = dosPath ? dosPath : "";
    for (char& c : path) {
        c = c == '/' ? '\\' : upper(c);
    }
    // 1. The drive, and the current directory for a relative path.
    char letter = static_cast<char>('A' + dosGetDrive());
    if (path.size() >= 2 && path[1] == ':') {
        letter = path[0];
        path.erase(0, 2);
    }
    if (letter < 'A' || letter > 'Z') {
        *error = DOS_INVALID_DRIVE;
        return false;
    }
    std::string root = machineHostFolder(letter);
    if (root.empty()) {
        *error = DOS_INVALID_DRIVE;
        return false;
    }
    if (path.empty() || path[0] != '\\') {
        char current[64] = {};
        if (dosGetCurrentDirectory(static_cast<uint8_t>(letter - 'A' + 1), current) != DOS_OK) {
            *error = DOS_INVALID_DRIVE;
            return false;
        }
        path = std::string("\\") + current + (current[0] ? "\\" : "") + path;
    }
    // 2. Components, with "." and ".." resolved inside the drive.
    std::vector<std::string> parts;
    size_t at = 0;
    while (at <= path.size()) {
        size_t end = path.find('\\', at);
        if (end == std::string::npos) {
            end = path.size();
        }
        std::string part = path.substr(at, end - at);
        at = end + 1;
        if (part.empty() || part == ".") {
            continue;
        }
        if (part == "..") {
            if (!parts.empty()) {
                parts.pop_back();
            }
            continue;
        }
        parts.push_back(part);
    }
    // 3. Each component matched in its host folder; a link is never followed.
    std::string host = root;
    while (host.size() > 1 && host.back() == '/') {
        host.pop_back();
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        std::string name = matchEntry(host, parts[i]);
        bool last = i + 1 == parts.size();
        if (name.empty()) {
            *error = last ? DOS_FILE_NOT_FOUND : DOS_PATH_NOT_FOUND;
            return false;
        }
        host += "/" + name;
        struct stat info {};
        if (lstat(host.c_str(), &info) != 0 || S_ISLNK(info.st_mode) ||
            (!last && !S_ISDIR(info.st_mode))) {
            *error = last ? DOS_FILE_NOT_FOUND : DOS_PATH_NOT_FOUND;
            return false;
        }
    }
    *hostPath = host;
    *error = DOS_OK;
    return true;
}
