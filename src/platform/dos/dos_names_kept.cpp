// The DOS names handed out for a folder, kept so that a name stays with its file: a folder
// read again after a change gives each entry that is still there the name it had.
#include <sys/stat.h>

#include "dos/dos_internal.h"

namespace {

constexpr int KEPT_FOLDERS = 64;

struct KeptFolder {
    DosGivenNames names;  // DOS names by host name; empty: slot unused
    uint8_t drive = 0;    // drive the folder is on
    dev_t device = 0;     // host identity of the folder
    ino_t inode = 0;      // host identity of the folder
    uint64_t lastUse = 0; // use stamp, for replacing the oldest
};

KeptFolder kept[KEPT_FOLDERS]; // the folders whose names were handed out
uint64_t keptClock = 0;        // stamps for lastUse

KeptFolder* slotOf(uint8_t drive, dev_t device, ino_t inode) {
    for (KeptFolder& slot : kept) {
        if (!slot.names.empty() && slot.drive == drive && slot.device == device &&
            slot.inode == inode) {
            return &slot;
        }
    }
    return nullptr;
}

} // namespace

void dosNamesKeptReset() {
    for (KeptFolder& slot : kept) {
        slot = KeptFolder{};
    }
    keptClock = 0;
}

std::vector<DosName> dosNamesKept(uint8_t drive, dev_t device, ino_t inode,
                                  std::vector<std::string> hostNames) {
    KeptFolder* slot = slotOf(drive, device, inode);
    std::vector<DosName> names = dosNamesOf(std::move(hostNames), slot ? &slot->names : nullptr);
    if (!slot) {
        slot = &kept[0];
        for (KeptFolder& other : kept) {
            if (other.lastUse < slot->lastUse) {
                slot = &other;
            }
        }
    }
    *slot = KeptFolder{{}, drive, device, inode, ++keptClock};
    for (const DosName& name : names) {
        slot->names.emplace(name.hostName, name.dosName);
    }
    return names;
}

DosGivenNames* dosNamesKeptOf(uint8_t drive, dev_t device, ino_t inode) {
    KeptFolder* slot = slotOf(drive, device, inode);
    return slot ? &slot->names : nullptr;
}

std::string dosNameOfNew(uint8_t drive, const std::string& relative, const std::string& hostName) {
    auto names = dosFolderNames(drive, relative);
    if (!names) {
        return std::string();
    }
    for (const DosName& name : *names) {
        if (name.hostName == hostName) {
            return name.dosName;
        }
    }
    return dosNameBeside(hostName, *names);
}

std::vector<DosKeptFolder> dosNamesKeptList() {
    std::vector<DosKeptFolder> list;
    for (const KeptFolder& slot : kept) {
        if (!slot.names.empty()) {
            list.push_back({slot.drive, slot.device, slot.inode, slot.names});
        }
    }
    return list;
}

void dosNamesKeptRestore(const std::vector<DosKeptFolder>& list) {
    dosNamesKeptReset();
    for (size_t i = 0; i < list.size() && i < KEPT_FOLDERS; i++) {
        kept[i] =
            KeptFolder{list[i].names, list[i].drive, list[i].device, list[i].inode, ++keptClock};
    }
}
