// XCOPY source [destination] [/S] [/E] [/H] [/Y]: copies files, and with /S or /E the folders
// below them, creating the destination folders it needs. Copies keep the host names of their
// sources (dosCreateLike).
#include <string>
#include <vector>

#include "dos/dos.h"
#include "dosprog.h"

namespace {

struct Options {
    bool subfolders = false; // /S or /E
    bool empty = false;      // /E: also folders without files
    bool overwrite = false;  // /Y: replace existing files without asking
    bool hidden = false;     // /H, and /E: hidden and system entries too
};

constexpr uint32_t BIG_FILE = 1 << 20; // a file whose copy takes long enough to be seen

unsigned copied = 0;  // files copied so far
bool failed = false;  // a copy went wrong
bool skipped = false; // a file was left out at the user's answer

bool isDirectory(const std::string& path) {
    uint8_t attributes = 0;
    return dosGetAttributes(path.c_str(), &attributes) == DOS_OK && (attributes & ATTR_DIRECTORY);
}

bool exists(const std::string& path) {
    uint8_t attributes = 0;
    return dosGetAttributes(path.c_str(), &attributes) == DOS_OK;
}

// A DOS path made absolute and canonical by string rules: "C:\\DIR\\SUB", "C:\\" for a root.
std::string canonical(const std::string& path) {
    std::string text = upper(path);
    for (char& c : text) {
        c = c == '/' ? '\\' : c;
    }
    std::string drive(1, static_cast<char>('A' + dosGetDrive()));
    if (text.size() >= 2 && text[1] == ':') {
        drive = text.substr(0, 1);
        text = text.substr(2);
    }
    if (text.empty() || text[0] != '\\') {
        char current[64] = {};
        // A drive that is not there has no directory: the path starts at its root.
        (void)dosGetCurrentDirectory(static_cast<uint8_t>(drive[0] - 'A' + 1), current);
        text = std::string("\\") + current + "\\" + text;
    }
    std::vector<std::string> parts;
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find('\\', at);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string part = text.substr(at, end - at);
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
    std::string result = drive + ":";
    for (const std::string& part : parts) {
        result += "\\" + part;
    }
    return parts.empty() ? result + "\\" : result;
}

// Whether `path` (which need not exist yet) is `folder` or lies below it. Folders are
// compared as the host knows them, so an alias and a name in another case are the same.
bool within(const std::string& path, const std::string& folder) {
    for (std::string at = canonical(path);; at = folderOf(at)) {
        if (dosSameFile(at.c_str(), folder.c_str())) {
            return true;
        }
        if (folderOf(at) == at) {
            return false;
        }
    }
}

// Makes a folder, named like the folder `like` it copies, and every missing one above it,
// each named like the folder above `like` at its level.
bool makeFolders(const std::string& path, const std::string& like = "") {
    if (isDirectory(path)) {
        return true;
    }
    std::string full = canonical(path);
    std::string parent = folderOf(full);
    std::string likeParent = like.empty() ? std::string() : folderOf(canonical(like));
    if (parent != full && !makeFolders(parent, likeParent)) {
        return false;
    }
    return dosCreateLike(full.c_str(), like.c_str(), true) == DOS_OK;
}

void copyFolder(const std::string& from, const std::string& pattern, const std::string& to,
                const Options& options) {
    const uint8_t special = options.hidden ? ATTR_HIDDEN | ATTR_SYSTEM : 0;
    std::vector<FoundEntry> files = findEntries(joinPath(from, pattern), special);
    if (!files.empty() || options.empty) {
        if (!makeFolders(to, from)) {
            outLine("Unable to create directory - " + to);
            failed = true;
            return;
        }
    }
    for (const FoundEntry& file : files) {
        std::string source = joinPath(from, file.name);
        std::string target = joinPath(to, file.name);
        uint8_t attributes = 0;
        const DosError present = dosGetAttributes(target.c_str(), &attributes);
        if (present == DOS_OK && !options.overwrite && !askYesNo("Overwrite " + upper(target))) {
            skipped = true;
            continue;
        }
        if (file.size >= BIG_FILE) {
            dosprogShowOutput(); // the lines so far stay in sight while it is copied
        }
        uint16_t error = copyFile(source, target, present == DOS_FILE_NOT_FOUND);
        if (error != DOS_OK) {
            outLine(dosErrorText(error) + " - " + upper(source));
            failed = true;
            continue;
        }
        outLine(upper(source));
        ++copied;
    }
    if (!options.subfolders) {
        return;
    }
    for (const FoundEntry& folder :
         findEntries(joinPath(from, "*.*"), static_cast<uint8_t>(ATTR_DIRECTORY | special))) {
        if (folder.attribute & ATTR_DIRECTORY) {
            copyFolder(joinPath(from, folder.name), pattern, joinPath(to, folder.name), options);
        }
    }
}

int runProgram(const std::vector<std::string>& arguments) {
    Options options;
    std::vector<std::string> paths;
    for (const std::string& argument : arguments) {
        std::string option = upper(argument);
        if (option == "/S") {
            options.subfolders = true;
        } else if (option == "/E") {
            options.subfolders = true;
            options.empty = true;
            options.hidden = true; // a tree copied whole, so that a move leaves nothing behind
        } else if (option == "/H") {
            options.hidden = true;
        } else if (option == "/Y") {
            options.overwrite = true;
        } else if (!option.empty() && option[0] == '/') {
            outLine("Invalid switch - " + argument);
            return 4;
        } else {
            paths.push_back(argument);
        }
    }
    if (paths.empty() || paths.size() > 2) {
        outLine(paths.empty() ? "Required parameter missing" : "Too many parameters - " + paths[2]);
        outLine("XCOPY source [destination] [/S] [/E] [/H] [/Y]");
        return 4;
    }
    // 1. What to copy: a folder's files, or the files a name or pattern matches.
    std::string source = paths[0];
    std::string folder;
    std::string pattern;
    if (isDirectory(source)) {
        folder = source;
        pattern = "*.*";
    } else {
        size_t slash = source.find_last_of("\\:");
        folder = slash == std::string::npos ? "." : folderOf(source);
        pattern = slash == std::string::npos ? source : source.substr(slash + 1);
    }
    std::string target = paths.size() > 1 ? paths[1] : ".";
    if (!isDirectory(folder)) {
        outLine("Invalid path - " + source);
        return 4;
    }
    // 2. A copy of a folder into itself would never end.
    if (options.subfolders && within(target, folder)) {
        outLine("Cannot perform a cyclic copy");
        return 4;
    }
    // 3. A single file onto a name that is not a folder is copied under that name.
    bool single = pattern.find_first_of("*?") == std::string::npos && !isDirectory(source);
    if (single && !isDirectory(target) && target.back() != '\\') {
        if (exists(target) && !options.overwrite && !askYesNo("Overwrite " + upper(target))) {
            return 0;
        }
        uint16_t error = copyFile(source, target);
        if (error != DOS_OK) {
            outLine(dosErrorText(error) + " - " + upper(source));
            return 4;
        }
        outLine(upper(source));
        outLine("1 File(s) copied");
        return 0;
    }
    if (target.size() > 1 && target.back() == '\\') {
        target.pop_back();
    }
    dosprogBatchOutput(true);
    copyFolder(folder, pattern, target, options);
    dosprogBatchOutput(false);
    outLine(std::to_string(copied) + " File(s) copied");
    // 2 when a file was left out at the user's answer: the tree did not arrive whole.
    return failed ? 4 : skipped ? 2 : (copied == 0 ? 1 : 0);
}

} // namespace

int main(int argc, char** argv) {
    return dosprogMain(
        argc, argv,
        {"XCOPY",
         {"Copies files and directory trees.", "", "XCOPY source [destination] [/S] [/E] [/H] [/Y]",
          "  /S  the subdirectories too, empty ones left out",
          "  /E  the subdirectories too, empty ones included, hidden ones too",
          "  /H  hidden and system files too", "  /Y  replaces files without asking"}},
        runProgram);
}
