// The record behind a File and what the stream files share. Never included by the shell.
#pragma once

#include <cstddef>
#include <cstdint>

#include "dos/file.h"

constexpr size_t FILE_BUFFER_SIZE = 4096;

enum FileDevice : uint8_t {
    DEVICE_NONE, // a host file
    DEVICE_NUL,  // discards writes, reads end of file
    DEVICE_CON,  // writes to the console, reads end of file
};

struct File {
    int fd = -1;                           // host file, -1 for a device
    uint8_t device = DEVICE_NONE;          // FileDevice
    bool text = true;                      // CR LF on disk, LF in the program
    bool canRead = false;                  // opened for reading
    bool canWrite = false;                 // opened for writing
    bool atEnd = false;                    // a read met the end of the file
    bool failed = false;                   // a read or write failed
    DosError writeError = DOS_OK;          // DOS error of the first failed write, DOS_OK for none
    bool writing = false;                  // the buffer holds bytes not yet written
    uint8_t buffer[FILE_BUFFER_SIZE] = {}; // raw bytes as on disk
    size_t length = 0;                     // bytes in the buffer (read or to be written)
    size_t position = 0;                   // next byte to hand out while reading
    long bufferStart = 0;                  // file offset of buffer[0]
    long openedSize = -1;                  // host size when opened to read only, else -1
    File* previousOpen = nullptr;          // the open files form a list, so exit can flush them
    File* nextOpen = nullptr;              // next in that list
};

// Enters a new stream into the list of open ones (flushed when the process exits).
void registerOpenFile(File* file);
