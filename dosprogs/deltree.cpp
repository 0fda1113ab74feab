// DELTREE [/Y] path...: deletes files and folders with everything below them, asking first
// unless /Y is given.
#include <string>
#include <utility>
#include <vector>

#include "dos/dos.h"
#include "dosprog.h"

namespace {

bool failed = false; // something could not be deleted

// The line that tells why `path` could not be deleted.
std::string failure(uint16_t error, const std::string& path) {
    return dosErrorText(error) + " - " + upper(path);
}

// Deletes a folder with everything in it; the lines telling what could not be deleted.
std::vector<std::string> deleteFolder(const std::string& path) {
    // An empty folder, or a link to one, goes at once: a link's folder is not emptied.
    if (dosRemoveDirectory(path.c_str()) == DOS_OK) {
        return {};
    }
    // Every entry, hidden ones too. Aliases stay with their files, but the folder is listed
    // again after every pass that deleted something, whatever another program changed.
    std::vector<std::string> failures;
    for (bool progress = true; progress;) {
        progress = false;
        failures.clear();
        for (const FoundEntry& entry :
             findEntries(joinPath(path, "*.*"), ATTR_DIRECTORY | ATTR_HIDDEN | ATTR_SYSTEM)) {
            std::string inside = joinPath(path, entry.name);
            std::vector<std::string> left;
            if (entry.attribute & ATTR_DIRECTORY) {
                left = deleteFolder(inside);
            } else if (uint16_t error = dosDeleteFile(inside.c_str()); error != DOS_OK) {
                left.push_back(failure(error, inside));
            }
            progress = progress || left.empty();
            failures.insert(failures.end(), left.begin(), left.end());
        }
    }
    uint16_t error = dosRemoveDirectory(path.c_str());
    if (error != DOS_OK) {
        failures.push_back(failure(error, path));
    }
    return failures;
}

void report(const std::vector<std::string>& failures) {
    for (const std::string& line : failures) {
        outLine(line);
    }
    failed = failed || !failures.empty();
}

int runProgram(const std::vector<std::string>& arguments) {
    bool ask = true;
    std::vector<std::string> paths;
    for (const std::string& argument : arguments) {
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
        // Every question first, then the deletions from the last name to the first, so each
        // name still means the entry that was asked about.
        std::vector<std::pair<std::string, bool>> chosen; // path, whether a folder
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
            if (!ask || askYesNo(question)) {
                chosen.emplace_back(full, folder);
            }
        }
        for (auto entry = chosen.rbegin(); entry != chosen.rend(); ++entry) {
            const std::string& full = entry->first;
            outLine("Deleting " + upper(full) + "...");
            if (entry->second) {
                report(deleteFolder(full));
            } else if (uint16_t error = dosDeleteFile(full.c_str()); error != DOS_OK) {
                report({failure(error, full)});
            }
        }
    }
    return failed ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    return dosprogMain(argc, argv,
                       {"DELTREE",
                        {"Deletes directories with everything in them, and files.", "",
                         "DELTREE [/Y] path...", "  /Y  deletes without asking"}},
                       runProgram);
}
