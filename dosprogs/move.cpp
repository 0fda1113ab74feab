// MOVE [/Y|/-Y] source[,source...] destination: moves files (a wildcard's too) into a
// directory or to a new name, and renames directories. A file keeps its host name as COPY's
// copies do.
#include <string>
#include <utility>
#include <vector>

#include "dos/dos.h"
#include "dosprog.h"

namespace {

// Compares the first character of the whole paths, the drive, so that a name typed without a drive
// can be compared with one that has it.
bool sameDrive(const std::string& a, const std::string& b) {
    return wholePath(a)[0] == wholePath(b)[0];
}

// One file or directory to its new place; the error, DOS_OK when it moved.
uint16_t moveOne(const std::string& from, const std::string& to, bool folder) {
    if (sameDrive(from, to)) {
        return dosRename(from.c_str(), to.c_str());
    }
    if (folder) {
        return DOS_NOT_SAME_DEVICE; // a directory is renamed only on its own drive
    }
    uint16_t error = copyFile(from, to);
    // The source is deleted only after the copy succeeded. If that deletion fails, its error is
    // returned and the file exists in both places.
    return error != DOS_OK ? error : uint16_t{dosDeleteFile(from.c_str())};
}

int runProgram(const std::vector<std::string>& arguments) {
    bool ask = true;
    std::vector<std::string> names;
    for (const std::string& argument : arguments) {
        std::string word = upper(argument);
        if (word == "/Y" || word == "/-Y") {
            // The last of several /Y and /-Y switches decides, wherever it stands among the names.
            ask = word == "/-Y";
        } else if (word[0] == '/') {
            outLine("Invalid switch - " + argument);
            return 1;
        } else {
            // "A,B" is two sources.
            size_t at = 0;
            // For "A,B", of length 3, the rounds start at 0 and 2, and `at` becomes 4, past the
            // length, to end the loop. Empty parts, as after a trailing comma, are dropped.
            for (size_t comma = argument.find(','); at <= argument.size();
                 comma = argument.find(',', at)) {
                std::string part = argument.substr(
                    at, comma == std::string::npos ? std::string::npos : comma - at);
                if (!part.empty()) {
                    names.push_back(part);
                }
                at = comma == std::string::npos ? argument.size() + 1 : comma + 1;
            }
        }
    }
    if (names.size() < 2) {
        outLine("Required parameter missing");
        return 1;
    }
    std::string target = names.back();
    names.pop_back();
    uint8_t targetAttributes = 0;
    // A trailing backslash marks the target as a directory even when its attributes cannot be
    // read. Empty names were dropped above, so back() has a character to look at.
    bool intoFolder = (dosGetAttributes(target.c_str(), &targetAttributes) == DOS_OK &&
                       (targetAttributes & ATTR_DIRECTORY)) ||
                      target.back() == '\\';
    // All sources are gathered before the first move, so that their number can be checked while
    // nothing has changed yet.
    std::vector<std::pair<std::string, bool>> sources; // path, whether a directory
    for (const std::string& name : names) {
        std::vector<FoundEntry> entries = findEntries(name, ATTR_DIRECTORY);
        if (entries.empty()) {
            outLine("File not found - " + upper(name));
        }
        bool pattern = name.find_first_of("*?") != std::string::npos;
        for (const FoundEntry& entry : entries) {
            bool folder = (entry.attribute & ATTR_DIRECTORY) != 0;
            // A wildcard moves files only; a directory is named by itself.
            if (!(folder && pattern)) {
                sources.emplace_back(pattern ? joinPath(folderOf(name), entry.name) : name, folder);
            }
        }
    }
    // Counted after wildcards are expanded: *.TXT with a plain target name is accepted when it
    // matches one file and refused when it matches two.
    if (!intoFolder && sources.size() > 1) {
        outLine("Cannot move multiple files to a single file");
        return 1;
    }
    // With no source at all the loop below does not run, and this starting value makes the program
    // end with 1.
    bool failed = sources.empty();
    for (const auto& [from, folder] : sources) {
        std::string to = target;
        if (intoFolder) {
            // The colon counts as a separator too, so C:A.TXT goes into the target directory as
            // A.TXT.
            size_t slash = from.find_last_of("\\:");
            to = joinPath(target, slash == std::string::npos ? from : from.substr(slash + 1));
        }
        uint8_t existing = 0;
        // The dosSameFile test matters because a file being replaced is deleted before the move: a
        // file moved onto itself would otherwise delete its own source.
        bool replacing = !folder && dosGetAttributes(to.c_str(), &existing) == DOS_OK &&
                         !(existing & ATTR_DIRECTORY) && !dosSameFile(from.c_str(), to.c_str());
        // Answering no skips this file without counting as a failure.
        if (replacing && ask && !askYesNo("Overwrite " + wholePath(to))) {
            continue;
        }
        if (replacing && dosDeleteFile(to.c_str()) != DOS_OK) {
            outLine(wholePath(from) + " => " + wholePath(to) + " [Access denied]");
            failed = true;
            continue;
        }
        uint16_t error = moveOne(from, to, folder);
        outLine(wholePath(from) + " => " + wholePath(to) +
                (error == DOS_OK ? " [ok]" : " [" + dosErrorText(error) + "]"));
        // One failed move does not stop the others, but is remembered for the exit code.
        failed = failed || error != DOS_OK;
    }
    return failed ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    return dosprogMain(argc, argv,
                       {"MOVE",
                        {"Moves files, and renames directories.", "",
                         "MOVE [/Y | /-Y] [drive:][path]filename[,...] destination",
                         "MOVE [drive:][path]dirname1 dirname2",
                         "  /Y   replaces a file of the destination without asking",
                         "  /-Y  asks first (as without a switch)"}},
                       runProgram);
}
