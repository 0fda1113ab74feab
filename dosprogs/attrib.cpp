// ATTRIB [+R|-R] [+H|-H] [+A|-A] [+S|-S] [path] [/S]: shows or changes files' attributes.
#include <string>
#include <vector>

#include "dos/dos.h"
#include "dosprog.h"

namespace {

// Turns the switches into two bit masks and one path pattern, then walks the matching entries and
// either prints their attributes or rewrites them. runProgram fills a Change, checks that the
// pattern matches something, and passes folder and name separately to apply, which calls itself
// for the directories below. A file that can't be changed is reported and noted in the shared flag
// failed, so the walk goes on and the exit code still becomes 1.
struct Change {
    uint8_t set = 0;   // bits to turn on
    uint8_t clear = 0; // bits to turn off
};

bool failed = false;

// "A    R  C:\DOCS\X.TXT", as DOS shows a file's attributes.
std::string attributeLine(uint8_t attribute, const std::string& path) {
    // Flags are written over blanks at fixed columns, so the path begins at the same column
    // whichever are set.
    std::string flags = "           ";
    flags[0] = (attribute & ATTR_ARCHIVE) ? 'A' : ' ';
    flags[3] = (attribute & ATTR_SYSTEM) ? 'S' : ' ';
    flags[4] = (attribute & ATTR_HIDDEN) ? 'H' : ' ';
    flags[5] = (attribute & ATTR_READ_ONLY) ? 'R' : ' ';
    return flags + wholePath(path);
}

void apply(const std::string& folder, const std::string& name, const Change& change,
           bool subfolders) {
    // A DOS search leaves out hidden and system files unless asked for them; without these bits -H
    // could never find its file.
    const uint8_t every = ATTR_HIDDEN | ATTR_SYSTEM;
    for (const FoundEntry& entry : findEntries(joinPath(folder, name), every)) {
        std::string path = joinPath(folder, entry.name);
        // Two empty masks mean no + or - switch was given, so the entry is only listed.
        if (change.set == 0 && change.clear == 0) {
            outLine(attributeLine(entry.attribute, path));
            continue;
        }
        // Clearing comes last, so +R -R ends with R off. A file with A and R, given +H -R, gets A
        // and H.
        uint8_t wanted = static_cast<uint8_t>((entry.attribute | change.set) & ~change.clear);
        if (uint16_t error = dosSetAttributes(path.c_str(), wanted); error != DOS_OK) {
            outLine(dosErrorText(error) + " - " + upper(path));
            failed = true;
        }
    }
    if (subfolders) {
        // A second search over all names is needed, as a pattern such as *.TXT would miss most
        // directories. It returns ordinary files too, hence the test inside.
        for (const FoundEntry& entry :
             findEntries(joinPath(folder, "*.*"), every | ATTR_DIRECTORY)) {
            if (entry.attribute & ATTR_DIRECTORY) {
                apply(joinPath(folder, entry.name), name, change, true);
            }
        }
    }
}

int runProgram(const std::vector<std::string>& arguments) {
    Change change;
    bool subfolders = false;
    std::string pattern;
    for (const std::string& argument : arguments) {
        std::string word = upper(argument);
        // "/S" also gets the system bit here; the sign test below keeps it from being taken for an
        // attribute.
        uint8_t bit = word.size() == 2 ? (word[1] == 'R'   ? ATTR_READ_ONLY
                                          : word[1] == 'H' ? ATTR_HIDDEN
                                          : word[1] == 'A' ? ATTR_ARCHIVE
                                          : word[1] == 'S' ? ATTR_SYSTEM
                                                           : 0)
                                       : 0;
        if ((word[0] == '+' || word[0] == '-') && bit) {
            (word[0] == '+' ? change.set : change.clear) |= bit;
        } else if (word == "/S") {
            subfolders = true;
        } else if (word[0] == '/' || word[0] == '+' || word[0] == '-' || !pattern.empty()) {
            outLine("Invalid parameter - " + argument);
            return 1;
        } else {
            pattern = argument;
        }
    }
    if (pattern.empty()) {
        pattern = "*.*";
    }
    std::string folder = folderOf(pattern);
    std::string name = pattern.substr(folder.size());
    // The cut at the folder's length may leave the separator in front of the name; joinPath gets
    // the name without it.
    if (!name.empty() && name[0] == '\\') {
        name = name.substr(1);
    }
    // With /S an empty top folder is no error, since matches may lie further down.
    if (findEntries(pattern, ATTR_HIDDEN | ATTR_SYSTEM).empty() && !subfolders) {
        outLine("File not found - " + upper(pattern));
        return 1;
    }
    apply(folder, name, change, subfolders);
    return failed ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    return dosprogMain(argc, argv,
                       {"ATTRIB",
                        {"Shows or changes the attributes of files.", "",
                         "ATTRIB [+R|-R] [+H|-H] [+A|-A] [+S|-S] [[drive:][path]filename] [/S]",
                         "  +  sets an attribute, - clears it", "  R  read-only   H  hidden",
                         "  A  archive     S  system (neither is kept on this drive)",
                         "  /S  the files in the directories below too"}},
                       runProgram);
}
