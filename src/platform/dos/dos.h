// DOS (INT 21h) over host folders: drives, directories, searches, keyboard, console, time,
// environment, interrupt vectors and EXEC. Errors are DOS error codes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pc/dos_error.h"
#include "pc/farptr.h"

// File attribute bits.
enum DosAttribute : uint8_t {
    ATTR_READ_ONLY = 0x01,
    ATTR_HIDDEN = 0x02,
    ATTR_SYSTEM = 0x04,
    ATTR_VOLUME = 0x08,
    ATTR_DIRECTORY = 0x10,
    ATTR_ARCHIVE = 0x20,
};

// --- drives and directories ----------------------------------------------------------------
uint8_t dosGetDrive();           // 19h: current drive, 0 = A
void dosSetDrive(uint8_t drive); // 0Eh: 0 = A; an unmapped drive is ignored
// 47h: current directory of drive (0 = current, 1 = A) without drive or leading '\', at most
// 64 bytes with the terminator.
DosError dosGetCurrentDirectory(uint8_t drive, char* buffer64);
DosError dosChangeDirectory(const char* path);                    // 3Bh
DosError dosMakeDirectory(const char* path);                      // 39h
DosError dosRemoveDirectory(const char* path);                    // 3Ah
DosError dosDeleteFile(const char* path);                         // 41h
DosError dosRename(const char* from, const char* to);             // 56h
DosError dosGetAttributes(const char* path, uint8_t* attributes); // 4300h
// The host's name of an existing entry (not the DOS name it shows under), in the code page:
// characters it lacks become '?'. Cut to `size` - 1 bytes; "" for a drive's root.
DosError dosHostName(const char* path, char* name, size_t size);
// 4301h. What the host keeps of them: read-only as its write permission, hidden as a host name
// beginning with a dot (so the entry's DOS name may change with it); archive and system are
// not kept.
DosError dosSetAttributes(const char* path, uint8_t attributes);
// Creates the new empty file, or the folder when `folder`, `path` named like the entry `like`
// that it is to copy: when the last name of `path` is the DOS name `like` shows under, the new
// entry takes like's host name (a long name stays long) if that name is free in its folder and
// shows there under that DOS name; any other name is used as given. DOS_ACCESS_DENIED when
// `path` exists. A rename keeping the DOS name keeps the host name likewise.
DosError dosCreateLike(const char* path, const char* like, bool folder);
// Puts the file `from` in the place of the existing file `to` (same drive) in one step: `to`
// keeps its host name and permissions, and a reader sees the old or the new file, never a
// part. A `to` that does not exist is a rename; a read-only file, a folder or a device is
// refused (access denied).
DosError dosReplaceFile(const char* from, const char* to);
// A name for a file to be written first and put in its place with dosReplaceFile afterwards:
// "VMnnnnnn.$$$" in `directory` (a DOS path ending in '\' or ':', or "" for the current
// directory) that no entry has yet. False when the name does not fit in `size` bytes or every
// name is taken; a directory that cannot be read gives its first name.
[[nodiscard]] bool dosTemporaryName(const char* directory, char* path, size_t size);

// 36h: drive 0 = current, 1 = A.
struct DiskFree {
    uint16_t sectorsPerCluster; // always 64
    uint16_t availableClusters; // free clusters, at most 65535
    uint16_t bytesPerSector;    // always 512
    uint16_t totalClusters;     // clusters on the drive, at most 65535
};
DosError dosDiskFree(uint8_t drive, DiskFree* result);

// 4Eh / 4Fh with the disk transfer area. Attribute 0 finds ordinary files; 10h adds folders.
struct DosFindData {
    uint8_t reserved[21]; // search state kept by DOS between calls
    uint8_t attribute;    // attribute bits of the entry found
    uint16_t time;        // DOS packed time of last write
    uint16_t date;        // DOS packed date of last write
    uint32_t size;        // file size in bytes
    char name[13];        // 8.3 name, upper case, zero-terminated
};
DosError dosFindFirst(const char* pattern, uint8_t attributes, DosFindData* dta);
DosError dosFindNext(DosFindData* dta);
// As find first followed by `skip` finds next, without walking the entries passed over, and
// the number of entries the search matches in all (`matches`, also when it finds none).
DosError dosFindFrom(const char* pattern, uint8_t attributes, uint32_t skip, DosFindData* dta,
                     uint32_t* matches);

// Whether two DOS paths name the same existing file (same host device and inode).
[[nodiscard]] bool dosSameFile(const char* first, const char* second);

// --- time and date -------------------------------------------------------------------------
struct DosTime {
    uint8_t hour;       // 0..23
    uint8_t minute;     // 0..59
    uint8_t second;     // 0..59
    uint8_t hundredths; // 0..99
};
struct DosDate {
    uint16_t year;   // 1980..2099
    uint8_t month;   // 1..12
    uint8_t day;     // 1..31
    uint8_t weekday; // 0 = Sunday
};
void dosGetTime(DosTime* time); // 2Ch
void dosGetDate(DosDate* date); // 2Ah

// --- keyboard and console ------------------------------------------------------------------
bool dosKeyWaiting();                  // 0Bh; Ctrl-Break waiting calls INT 23h first
uint8_t dosReadKey();                  // 08h: waits; extended keys come as 0, then the scan code
bool dosPushKey(uint8_t code);         // one place in front of the input; false when occupied
void dosWriteChar(char character);     // 02h: to the text screen at the cursor
void dosWriteString(const char* text); // each character as dosWriteChar

// --- environment ---------------------------------------------------------------------------
const char* dosGetEnv(const char* name); // the value inside the DOS environment, or null
// The environment as NAME=VALUE strings; returns the count, fills at most `max` pointers.
size_t dosEnvironment(const char** entries, size_t max);

// --- interrupt vectors (35h / 25h) ---------------------------------------------------------
struct CpuRegisters {
    uint16_t ax; // AH:AL; INT 24h: AH flags, AL drive (0 = A), and AL the handler's answer
    uint16_t bx; // BH:BL, not used by the two handlers
    uint16_t cx; // CH:CL, not used by the two handlers
    uint16_t dx; // DH:DL, not used by the two handlers
    uint16_t si; // not used by the two handlers
    uint16_t di; // INT 24h: the error code in the low byte (0 write protect, 2 not ready)
};
using InterruptVector = void (*)(CpuRegisters* registers);
constexpr uint8_t INT_BREAK = 0x23;    // Ctrl-Break
constexpr uint8_t INT_CRITICAL = 0x24; // critical error: AH flags, AL drive, DI code; AL 3 = fail
InterruptVector dosGetVector(uint8_t interrupt);
void dosSetVector(uint8_t interrupt, InterruptVector handler);
InterruptVector dosDefaultVector(uint8_t interrupt); // DOS's own handler

// --- programs ------------------------------------------------------------------------------
struct ExecParamBlock {
    uint16_t environmentSegment; // 0 = inherit the shell's environment
    const uint8_t* commandTail;  // length byte, the text, CR
    FarPtr fcb1;                 // PSP:5Ch
    FarPtr fcb2;                 // PSP:6Ch
};
uint16_t dosGetPsp(); // 51h: segment of the shell's program segment prefix
// 4B00h: 0 when the program ran to its end, else a DOS error code.
DosError dosExec(const char* path, const ExecParamBlock* block);
// 4Dh: how the program the last EXEC ran ended: AL its exit code, AH 0 when it ended by itself
// (1 when it was broken off). 0 when EXEC ran nothing.
uint16_t dosReturnCode();
