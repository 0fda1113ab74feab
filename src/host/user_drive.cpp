// The default C: drive: the user's own for an installed velmora, the build's sample drive
// otherwise.
#include "host/user_drive.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "host/xdg_path.h"

namespace fs = std::filesystem;

#ifndef VELMORA_TEMPLATE_FROM_BINDIR
#define VELMORA_TEMPLATE_FROM_BINDIR "../share/velmora/drive_c"
#endif

namespace {

bool isFolder(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The folder holding the running program.
std::string programFolder() {
    char path[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) {
        return "";
    }
    std::string program(path, static_cast<size_t>(length));
    return program.substr(0, program.rfind('/'));
}

// Every entry of `from` copied into the empty folder `to`, the user allowed to change it.
bool copyTree(const fs::path& from, const fs::path& to, std::string* error) {
    std::error_code code;
    const fs::perms mine = fs::perms::owner_read | fs::perms::owner_write;
    for (fs::recursive_directory_iterator entry(from, code), end; !code && entry != end;
         entry.increment(code)) {
        const fs::path target = to / entry->path().lexically_relative(from);
        const fs::file_status kind = entry->symlink_status(code);
        if (code) {
            break;
        }
        if (fs::is_directory(kind)) {
            fs::create_directory(target, code);
            if (!code) {
                fs::permissions(target, mine | fs::perms::owner_exec, fs::perm_options::add, code);
            }
        } else if (fs::is_regular_file(kind)) {
            // The run bits stay: the programs on the drive are host executables.
            fs::copy_file(entry->path(), target, code);
            if (!code) {
                fs::permissions(target, mine, fs::perm_options::add, code);
            }
        }
        if (code) {
            *error = "cannot copy " + entry->path().string() + ": " + code.message();
            return false;
        }
    }
    if (code) {
        *error = "cannot read the sample drive " + from.string() + ": " + code.message();
        return false;
    }
    return true;
}

// The template's fonts the user's drive lacks, copied in: a drive made from an install that
// had no proportional fonts shows no text. A font the user has, changed or not, stays.
bool addMissingFonts(const fs::path& templateFolder, const fs::path& drive,
                     std::vector<std::string>* added, std::string* error) {
    const fs::path fonts = templateFolder / "FONTS";
    std::error_code code;
    if (!fs::is_directory(fonts, code)) {
        return true;
    }
    for (fs::directory_iterator entry(fonts, code), end; !code && entry != end;
         entry.increment(code)) {
        if (!entry->is_regular_file(code)) {
            continue;
        }
        const fs::path target = drive / "FONTS" / entry->path().filename();
        struct stat status {};
        if (lstat(target.c_str(), &status) == 0 || errno != ENOENT) {
            continue;
        }
        fs::create_directories(target.parent_path(), code);
        if (!code) {
            fs::copy_file(entry->path(), target, code);
        }
        if (!code) {
            fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write,
                            fs::perm_options::add, code);
        }
        if (code) {
            *error = "cannot copy " + entry->path().string() + " to " + target.string() + ": " +
                     code.message();
            return false;
        }
        added->push_back("FONTS/" + entry->path().filename().string());
    }
    if (code) {
        *error = "cannot read " + fonts.string() + ": " + code.message();
        return false;
    }
    return true;
}

} // namespace

std::string installedTemplate(const std::string& relativeTemplate) {
    const std::string folder = programFolder();
    if (folder.empty()) {
        return "";
    }
    const std::string candidate = folder + "/" + relativeTemplate;
    return isFolder(candidate) ? candidate : "";
}

std::string userDrivePath() {
    return xdgPath("XDG_DATA_HOME", ".local/share", "velmora/drive_c");
}

bool makeUserDrive(const std::string& templateFolder, const std::string& drive, bool* made,
                   std::string* error) {
    *made = false;
    struct stat status {};
    if (lstat(drive.c_str(), &status) == 0) {
        // The user's drive, whatever it holds now, and every font the template has.
        std::vector<std::string> added;
        const bool complete = addMissingFonts(templateFolder, drive, &added, error);
        for (const std::string& font : added) {
            std::fprintf(stderr, "velmora: added %s to your drive C: from the sample drive\n",
                         font.c_str());
        }
        return complete;
    }
    // 1. A fresh folder beside it for the copy.
    std::error_code code;
    const fs::path parent = fs::path(drive).parent_path();
    fs::create_directories(parent, code);
    if (code) {
        *error = "cannot make " + parent.string() + ": " + code.message();
        return false;
    }
    std::string scratch = (parent / ".drive_c-XXXXXX").string();
    if (mkdtemp(scratch.data()) == nullptr) {
        *error = "cannot make a folder in " + parent.string() + ": " + std::strerror(errno);
        return false;
    }
    // 2. The copy, then the rename: the drive appears whole or not at all.
    bool copied = copyTree(templateFolder, scratch, error);
    if (copied && rename(scratch.c_str(), drive.c_str()) == 0) {
        *made = true;
        return true;
    }
    const int renameError = errno;
    fs::remove_all(scratch, code);
    if (!copied) {
        return false;
    }
    if (isFolder(drive)) {
        return true; // another velmora made it meanwhile
    }
    *error = "cannot make " + drive + ": " + std::strerror(renameError);
    return false;
}

bool chooseDriveC(Options* options, std::string* error) {
    if (!options->driveCDefault) {
        return true;
    }
    DriveOption* driveC = nullptr;
    for (DriveOption& drive : options->drives) {
        if (drive.letter == 'C') {
            driveC = &drive;
        }
    }
    if (driveC == nullptr) {
        return true;
    }
    // 1. Installed: the user's own drive, made from the sample drive on the first start.
    const std::string templateFolder = installedTemplate(VELMORA_TEMPLATE_FROM_BINDIR);
    if (!templateFolder.empty()) {
        const std::string drive = userDrivePath();
        if (drive.empty()) {
            *error = "no drive C: given, and neither XDG_DATA_HOME nor HOME says where yours is";
            return false;
        }
        bool made = false;
        if (!makeUserDrive(templateFolder, drive, &made, error)) {
            return false;
        }
        if (made) {
            std::fprintf(stderr, "velmora: made your drive C: in %s from the sample drive\n",
                         drive.c_str());
        }
        driveC->folder = drive;
        return true;
    }
    // 2. From the build: ./drive_c when there is one, else the sample drive beside velmora.
    if (!isFolder(driveC->folder)) {
        const std::string built = programFolder() + "/drive_c";
        if (isFolder(built)) {
            driveC->folder = built;
        }
    }
    return true;
}
