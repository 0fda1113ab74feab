/*
 * Builds the path of a per-user file from environment variables alone, without checking that the
 * folder or the file exists.
 */
#include "host/xdg_path.h"

#include <cstdlib>

std::string xdgPath(const char* variable, const char* homeFolder, const char* name) {
    const char* xdg = std::getenv(variable);
    if (xdg != nullptr && xdg[0] == '/') {
        return std::string(xdg) + "/" + name;
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return std::string(home) + "/" + homeFolder + "/" + name;
    }
    return "";
}
