// Drive letters on host folders: mapping, floppy disks, the current drive.
#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "dos/dos_internal.h"
#include "pc/machine.h"

DosDrive dosDrives[DOS_DRIVE_COUNT];
uint8_t dosCurrentDrive = DRIVE_C;

namespace {

int driveIndex(char letter) {
    if (letter >= 'a' && letter <= 'z') {
        letter = static_cast<char>(letter - 'a' + 'A');
    }
    if (letter < 'A' || letter > 'Z') {
        return -1;
    }
    return letter - 'A';
}

void unmap(DosDrive* drive) {
    if (drive->rootFd >= 0) {
        close(drive->rootFd);
    }
    *drive = DosDrive{};
}

// Opens a host folder as the drive's root; the handle is what every later access goes through.
bool mapFolder(int index, const std::string& hostFolder, bool readOnly) {
    if (hostFolder.empty()) {
        return false;
    }
    int fd = open(hostFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    char absolute[PATH_MAX];
    std::string folder = realpath(hostFolder.c_str(), absolute) ? absolute : hostFolder;
    unmap(&dosDrives[index]);
    dosFolderCacheReset(); // the folders known on the drive were another folder's
    dosDrives[index].hostFolder = folder;
    dosDrives[index].rootFd = fd;
    dosDrives[index].readOnly = readOnly;
    return true;
}

} // namespace

void dosDrivesReset() {
    for (DosDrive& drive : dosDrives) {
        unmap(&drive);
    }
    dosCurrentDrive = DRIVE_C;
}

bool dosDriveExists(uint8_t drive) {
    if (drive >= DOS_DRIVE_COUNT) {
        return false;
    }
    return drive <= DRIVE_B || dosDrives[drive].rootFd >= 0;
}

bool dosDriveHasMedium(uint8_t drive) {
    return drive < DOS_DRIVE_COUNT && dosDrives[drive].rootFd >= 0;
}

bool machineMapDrive(char letter, const std::string& hostFolder, bool readOnly) {
    int index = driveIndex(letter);
    return index >= 0 && mapFolder(index, hostFolder, readOnly);
}

bool machineSetFloppy(char letter, const std::string& hostFolder) {
    int index = driveIndex(letter);
    if (index != DRIVE_A && index != DRIVE_B) {
        return false;
    }
    if (hostFolder.empty()) {
        unmap(&dosDrives[index]);
        return true;
    }
    return mapFolder(index, hostFolder, false);
}

std::string machineHostFolder(char letter) {
    int index = driveIndex(letter);
    return index < 0 ? std::string() : dosDrives[index].hostFolder;
}

std::string machineDriveMap() {
    std::string map;
    for (int i = 0; i < DOS_DRIVE_COUNT; i++) {
        const DosDrive& drive = dosDrives[i];
        if (drive.rootFd < 0) {
            continue;
        }
        if (!map.empty()) {
            map += ';';
        }
        map += static_cast<char>('A' + i);
        map += '=';
        // The characters that separate the map stand for themselves only escaped, so that a
        // folder named "a;b" or "x:ro" reaches the program as that folder.
        for (char c : drive.hostFolder) {
            if (c == '%' || c == ';' || c == ':') {
                static const char hex[] = "0123456789ABCDEF";
                map += '%';
                map += hex[static_cast<unsigned char>(c) >> 4];
                map += hex[c & 0x0F];
            } else {
                map += c;
            }
        }
        if (drive.readOnly) {
            map += ":ro";
        }
    }
    return map;
}

uint8_t dosGetDrive() {
    return dosCurrentDrive;
}

void dosSetDrive(uint8_t drive) {
    if (dosDriveExists(drive)) {
        dosCurrentDrive = drive;
    }
}
