/*
 * Picks a default folder by trying sources in order of preference. An absolute path in the
 * environment wins. Otherwise the desktop's settings text is loaded whole and searched for a
 * pictures entry, and a file that cannot be read gives empty text, so it falls through to the home
 * folder just like a missing entry. Nothing is created on disk here.
 */
#include "host/screenshot_folder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

constexpr size_t USER_DIRS_MAX_BYTES = 64 * 1024; // the file is a dozen short lines

std::string userDirsText() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    std::string path;
    if (config != nullptr && config[0] == '/') {
        path = std::string(config) + "/user-dirs.dirs";
    } else if (home != nullptr && home[0] == '/') {
        path = std::string(home) + "/.config/user-dirs.dirs";
    }
    std::ifstream file(path);
    std::string text(USER_DIRS_MAX_BYTES, '\0');
    file.read(text.data(), std::streamsize(text.size()));
    // Reading short of the full buffer sets the stream's fail state, so a stream still good here
    // means the buffer was filled.
    text.resize(file ? 0 : size_t(file.gcount())); // a file this large is not the one meant
    return text;
}

} // namespace

std::string picturesFolderIn(const std::string& userDirs, const std::string& home) {
    std::istringstream lines(userDirs);
    const std::string key = "XDG_PICTURES_DIR=\"";
    for (std::string line; std::getline(lines, line);) {
        // A line holding only the key ends in its own opening quote; the size test rejects it
        // before the length below can wrap around.
        if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') {
            continue;
        }
        std::string folder = line.substr(key.size(), line.size() - key.size() - 1);
        if (folder.rfind("$HOME", 0) == 0 && !home.empty()) {
            folder = home + folder.substr(5);
        }
        // Only an absolute folder without further variables or quotes is taken as it is.
        if (folder.empty() || folder[0] != '/' ||
            folder.find_first_of("$\"`\\") != std::string::npos) {
            // The first well-formed entry decides, even when unusable: later lines are not tried.
            return "";
        }
        return folder;
    }
    return "";
}

std::string defaultScreenshotFolder() {
    const char* pictures = std::getenv("XDG_PICTURES_DIR");
    if (pictures != nullptr && pictures[0] == '/') {
        return std::string(pictures) + "/velmora";
    }
    const char* home = std::getenv("HOME");
    const std::string homeFolder = home != nullptr ? home : "";
    const std::string named = picturesFolderIn(userDirsText(), homeFolder);
    if (!named.empty()) {
        return named + "/velmora";
    }
    return homeFolder.empty() ? "" : homeFolder + "/Pictures/velmora";
}
