// The DOS error codes every room of the PC answers with; below DOS so that the host's machine
// seam can give them too.
#pragma once

#include <cstdint>

// DOS error codes. The type is [[nodiscard]]: a call's result is handled or dropped saying why.
// (clang-format cannot lay out an attribute on an enumeration with a base type.)
// clang-format off
enum [[nodiscard]] DosError : uint16_t {
    DOS_OK = 0x00,
    DOS_FILE_NOT_FOUND = 0x02,
    DOS_PATH_NOT_FOUND = 0x03,
    DOS_TOO_MANY_FILES = 0x04,
    DOS_ACCESS_DENIED = 0x05,
    DOS_NOT_ENOUGH_MEMORY = 0x08,
    DOS_BAD_ENVIRONMENT = 0x0A,
    DOS_BAD_FORMAT = 0x0B,
    DOS_INVALID_DRIVE = 0x0F,
    DOS_CURRENT_DIRECTORY = 0x10,
    DOS_NOT_SAME_DEVICE = 0x11,
    DOS_NO_MORE_FILES = 0x12,
    DOS_WRITE_PROTECTED = 0x13,
    DOS_DISK_FULL = 0x27, // the extended error of a write that found no room
    DOS_NOT_READY = 0x15,
    DOS_FILE_EXISTS = 0x50,
};
// clang-format on
