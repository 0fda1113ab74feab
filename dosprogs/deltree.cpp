// DELTREE [/Y] path...: deletes files and folders with everything below them, asking first
// unless /Y is given.
#include <string>
#include <vector>

#include "dosprog.h"
#include "platform/dos.h"

namespace {

bool failed = false; // something could not be deleted

void deleteFile(const std::string& path) {
    uint16_t error = dosDeleteFile(path.c_str());
    if (error != DOS_OK) {
        outLine(dosErrorText(error) + " - " + upper(path));
        failed = true;
    }
}

void deleteFolder(const std::string& path) {
    // An empty folder, or a link to one, goes at once: a link's folder is not emptied.
    if (dosRemoveDirectory(path.c_str()) == DOS_OK) {
        return;
    }
    for (const FoundEntry& entry : findEntries(joinPath(path, "*.*"), ATTR_DIRECTORY)) {
        std::string inside = joinPath(path, entry.name);
        if (entry.attribute & ATTR_DIRECTORY) {
            deleteFolder(inside);
        } else {
            deleteFile(inside);
        }
    }
    uint16_t error = dosRemoveDirectory(path.c_str());
    if (error != DOS_OK) {
        outLine(dosErrorText(error) + " - " + upper(path));
        failed = true;
    }
}

} // namespace

int main(int argc, char** argv) {
    if (!dosprogStart("DELTREE")) {
        return 1;
    }
    bool ask = true;
    std::vector<std::string> paths;
    for (const std::string& argument : dosprogArguments(argc, argv)) {
        if (upper(argument) == "/Y") {
            ask = false;
        } else if (!argument.empty() && argument[0] == '/') {
            outLine("Invalid switch - " + argument);
            return 1;
        } else {
            paths.push_back(argument);
        }
    }
    if (paths.empty()) {
        outLine("Required parameter missing");
        outLine("DELTREE [/Y] path...");
        return 1;
    }
    for (const std::string& path : paths) {
        std::vector<FoundEntry> matches = findEntries(path, ATTR_DIRECTORY);
        if (matches.empty()) {
            outLine("File not found - " + upper(path));
            failed = true;
            continue;
        }
        for (const FoundEntry& match : matches) {
            // A name without wildcards is deleted as given: the entry found for "." or
            // "A\.." bears the folder's own name, and rebuilding the path from it would name
            // a folder inside the one meant.
            bool pattern = path.find_first_of("*?") != std::string::npos;
            std::string full = pattern ? joinPath(folderOf(path), match.name) : path;
            bool folder = (match.attribute & ATTR_DIRECTORY) != 0;
            std::string question =
                folder ? "Delete directory \"" + upper(full) + "\" and all its subdirectories?"
                       : "Delete file \"" + upper(full) + "\"?";
            if (ask && !askYesNo(question)) {
                continue;
            }
            outLine("Deleting " + upper(full) + "...");
            if (folder) {
                deleteFolder(full);
            } else {
                deleteFile(full);
            }
        }
    }
    return failed ? 1 : 0;
}
