// What the files of the DOS layer share: the drive table, DOS paths, the 8.3 view of host
// folders and confined host access. Never included by the shell.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "dos/dos.h"

constexpr int DOS_DRIVE_COUNT = 26; // A: .. Z:
constexpr uint8_t DRIVE_A = 0;
constexpr uint8_t DRIVE_B = 1;
constexpr uint8_t DRIVE_C = 2;

struct DosDrive {
    std::string hostFolder;                    // absolute host folder; empty: unmapped or no disk
    int rootFd = -1;                           // directory handle of hostFolder, -1 when none
    bool readOnly = false;                     // ":ro": DOS sees a write-protected disk
    std::vector<std::string> currentDirectory; // DOS names from the root down, upper case
};

extern DosDrive dosDrives[DOS_DRIVE_COUNT]; // A: .. Z:, indexed 0 = A
extern uint8_t dosCurrentDrive;             // current drive, 0 = A

void dosDrivesReset();                 // no drives, current drive C:, root directories
bool dosDriveExists(uint8_t drive);    // mapped, or a floppy drive (A:, B:) with or without disk
bool dosDriveHasMedium(uint8_t drive); // a host folder stands behind it

// --- device errors (INT 24h) -------------------------------------------------------------------
// Disk areas of the critical-error flags.
enum DosArea : uint8_t {
    AREA_DIRECTORY = 1, // lookups and changes of directory entries
    AREA_FILES = 3,     // file data
};
// DOS_OK when `drive` can be read (and written, when `writing`); otherwise raises INT 24h
// (retrying while the handler asks for it) and returns DOS_NOT_READY, DOS_WRITE_PROTECTED or,
// for a drive that does not exist, DOS_PATH_NOT_FOUND.
DosError dosCheckDrive(uint8_t drive, bool writing, uint8_t area);

// --- DOS paths ---------------------------------------------------------------------------------
struct DosPath {
    uint8_t drive = 0;              // 0 = A
    std::vector<std::string> parts; // components from the root, upper case, . and .. resolved
    bool device = false;            // the last component names a DOS device (CON, NUL, ...)
};
// Canonicalises a DOS path: drive, / as \, upper case (of code page 437), . and .. resolved
// (.. stops at the root), relative paths from the drive's current directory. Wildcards only in
// the last component when `wildcards`. Touches no host file. DOS_OK or DOS_PATH_NOT_FOUND /
// DOS_FILE_NOT_FOUND.
DosError dosParsePath(const char* path, DosPath* result, bool wildcards);
bool dosIsDeviceName(const std::string& component); // CON, NUL.TXT, LPT1, ... (upper case)
std::string dosPathText(const DosPath& path);       // "C:\DIR\FILE"

// --- the 8.3 view of host names ------------------------------------------------------------------
struct DosName {
    std::string hostName; // name in the host folder
    std::string dosName;  // what DOS shows: the 8.3 name in upper case, or a generated alias
};
// Host names are UTF-8; DOS sees them in code page 437.
// A host name in code page 437, upper case; *exact false when it has characters the code page
// lacks (shown as '_') or bytes that are not UTF-8.
std::string dosShownName(const std::string& hostName, bool* exact);
std::string dosHostNameFor(const std::string& dosName); // the host name of a new DOS entry
// A valid 8.3 name, upper or lower case, every character in the code page.
bool dosIsShortName(const std::string& hostName);
// DOS names handed out before, by host name.
using DosGivenNames = std::unordered_map<std::string, std::string>;
// The DOS names of a folder's host names, sorted by DOS name. A name in `given` keeps the DOS
// name it had. Valid 8.3 names show in upper case (the first of names equal but for case
// wins); every other name gets an alias that depends on the name alone: "MYFILE~1.TXT" when
// it loses only blanks, dots and case, else two characters and a hash of the whole name
// ("LO3F9A~1.TXT"). A clash with a name already taken moves on to ~2, ~3, ...
std::vector<DosName> dosNamesOf(std::vector<std::string> hostNames,
                                const DosGivenNames* given = nullptr);
// The DOS name `hostName` gets when it joins `names` (in DOS name order, as dosNamesOf gives
// them), which keep theirs.
std::string dosNameBeside(const std::string& hostName, const std::vector<DosName>& names);
// Pattern or name as the 11 characters of an FCB: name padded to 8, extension to 3; a '*'
// in a pattern fills the rest of its field with '?'.
void dosFcbName(const std::string& name, char fcb[11]);
bool dosFcbMatch(const char pattern[11], const char name[11]); // '?' matches any character

// --- confined host access ------------------------------------------------------------------------
// The kernel has no openat2 (tests set it too): paths are walked one component at a time
// and symbolic links are not followed at all.
extern bool hostWithoutOpenat2;
// Opens `relative` ("" = the root, components joined by '/') beneath `rootFd`; no symbolic link
// leads outside. -1 with errno set on failure.
int hostOpenBeneath(int rootFd, const std::string& relative, int flags, mode_t mode);
std::string hostJoin(const std::string& folder, const std::string& name); // "a/b" + "c"
// The DOS names of a folder of a drive (without . and ..); null when it cannot be read.
// Kept in a small cache while the folder stays unchanged.
std::shared_ptr<const std::vector<DosName>> dosFolderNames(uint8_t drive,
                                                           const std::string& relative);
void dosFolderCacheReset(); // forgets every folder
// After a change made through DOS: folders the host does not watch may have changed within
// their timestamp tick, unseen, and are read again; the watched ones hear of it themselves.
void dosFolderCacheChanged();
// Within one DOS call what the host told of its folders is taken once, at the first look: a
// change the host makes while the call runs may as well have come just after it. Scopes nest;
// the outermost one counts.
struct DosOneLook {
    DosOneLook();
    ~DosOneLook();
    DosOneLook(const DosOneLook&) = delete;
    DosOneLook& operator=(const DosOneLook&) = delete;
};
// The DOS names of a folder read afresh: the names its entries had before (while they are
// there) kept, remembered for the next time. `device` and `inode` name the folder.
std::vector<DosName> dosNamesKept(uint8_t drive, dev_t device, ino_t inode,
                                  std::vector<std::string> hostNames);
// The DOS name a new entry `hostName` would get beside the folder's entries now; "" when the
// folder cannot be read.
std::string dosNameOfNew(uint8_t drive, const std::string& relative, const std::string& hostName);
void dosNamesKeptReset(); // forgets every DOS name handed out
// The names handed out, folder by folder, for another process of the shell to go on with.
struct DosKeptFolder {
    uint8_t drive;       // drive the folder is on
    dev_t device;        // host identity of the folder
    ino_t inode;         // host identity of the folder
    DosGivenNames names; // DOS names by host name
};
std::vector<DosKeptFolder> dosNamesKeptList();
void dosNamesKeptRestore(const std::vector<DosKeptFolder>& list); // in place of the names kept
// The DOS names handed out for the folder `device`/`inode`, by host name, to follow an entry
// made or removed; null when they are no longer kept.
DosGivenNames* dosNamesKeptOf(uint8_t drive, dev_t device, ino_t inode);
// A folder changed this recently may change again within the same timestamp tick, unseen: its
// names are not kept. Tests set it below zero to keep every folder.
extern time_t dosFolderSettledSeconds;
// A folder this size on the host (ext4: some 5,000 entries) is not read for one plain name
// that it has as such. Tests set it to 0 to find every such name so.
extern off_t dosFolderBigBytes;
// The entry of `names` whose DOS name is `component`, else (for a component that is no valid
// 8.3 name) whose host name equals it but for case; null when none.
const DosName* dosFindName(const std::vector<DosName>& names, const std::string& component);
// The second half of dosFindName: the entry whose host name equals `component` but for case,
// for a component that is no valid 8.3 name; null when none.
const DosName* dosFindHostName(const std::vector<DosName>& names, const std::string& component);

struct DosResolved {
    std::string folder;   // host path of the folder holding the last component ("" = root)
    std::string hostName; // host name of the last component; empty when it does not exist
    std::string dosName;  // DOS name of the last component when it exists
    std::vector<std::string> dosParts; // DOS names of every component that exists
    bool root = false;                 // the path is the drive's root
};
// Finds a canonical path's host names: DOS_OK with hostName empty when only the last
// component is missing, DOS_PATH_NOT_FOUND when a folder on the way is.
DosError dosResolve(const DosPath& path, DosResolved* result);
std::string dosResolvedHost(const DosResolved& resolved); // folder + hostName

// The host name of a new entry `dosName` in `folder` (host path) of `drive` that copies or
// moves `like`: like's host name when dosName is like's DOS name, that host name is free there
// and shows there as dosName; else dosName itself in UTF-8.
std::string dosHostNameLike(uint8_t drive, const std::string& folder, const std::string& dosName,
                            const DosResolved& like);

// Status of a host entry of a drive, symbolic links followed only while they stay inside.
bool hostStatBeneath(uint8_t drive, const std::string& relative, struct stat* status);

struct DosEntry {
    std::string dosName;  // 8.3 name or alias, upper case
    std::string hostName; // name in the host folder ("." and ".." for those)
    uint8_t attribute;    // DOS attribute bits
    uint32_t size;        // file size in bytes, 0 for folders
    uint16_t time;        // DOS packed time of last write
    uint16_t date;        // DOS packed date of last write
};
// A folder's entries as DOS lists them: . and .. first (not in a root), then by DOS name.
// Entries that cannot be reached from inside the drive are left out.
DosError dosListFolder(uint8_t drive, const std::string& relative, bool root,
                       std::vector<DosEntry>* entries);

struct DosFcbText {
    char text[11]; // a name as dosFcbName gives it
};
struct DosListing {
    std::vector<DosEntry> entries; // as dosListFolder lists them
    std::vector<DosFcbText> fcbs;  // each entry's DOS name as an FCB, for matching patterns
    bool followsLinks = false;     // an entry is a link, whose target changes unseen here
    // The entries the last search placed by dosFindFrom matched, found once for the listing.
    mutable std::vector<uint32_t> matched; // their indexes, in order
    mutable std::string matchedKey;        // the search they answer; empty: none yet
};
// The listing of a folder of a drive; null when it cannot be read. Kept with the folder's names
// and given again until something in the folder changes (the host tells of every change to its
// entries, their sizes and their attributes; without that word the entries are read anew).
std::shared_ptr<const DosListing> dosFolderListing(uint8_t drive, const std::string& relative,
                                                   bool root);
// The listing read from the folder open as `folderFd`, whose DOS names are `names`.
DosListing dosReadListing(uint8_t drive, const std::string& relative, bool root, int folderFd,
                          const std::vector<DosName>& names);
// The entry of the folder's names as dosFindName finds it: 1 found (copied into `found`), 0
// none, -1 the folder cannot be read.
int dosFolderLookup(uint8_t drive, const std::string& relative, const std::string& component,
                    DosName* found);

// Attribute bits of a host entry from its status (directory, read-only, archive).
uint8_t dosAttributesOf(const struct stat& status, const std::string& hostName);
DosError dosErrorOf(int hostErrno, DosError missing); // host errno as a DOS error code
void dosPackTime(time_t when, uint16_t* time, uint16_t* date);

// Host byte counts as DOS figures: 512-byte sectors, 64 per cluster, at most 65535 clusters.
void dosFreeFigures(uint64_t totalBytes, uint64_t availableBytes, DiskFree* result);

// --- resets of the parts of the DOS layer --------------------------------------------------------
void dosFindReset();
void dosKeyboardReset();
void dosEnvReset();
void dosVectorsReset();
