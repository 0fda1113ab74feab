// Reading and writing buffered streams. The buffer holds the bytes as they are on disk, so a
// position is always a plain file offset; text mode translates at the edge of the buffer.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "dos/dos.h"
#include "dos/dos_internal.h"
#include "dos/file_stream.h"
#include "pc/machine.h"

namespace {

// Moves bytes between callers and a host descriptor through one buffer per stream, which holds
// either bytes read ahead or bytes waiting to be written, as `writing` tells. Reading flushes
// pending writes first; writing first gives up the read-ahead, so that the host offset agrees with
// the stream's position. Large plain transfers bypass the buffer, and fileCopyBytes lets the host
// copy where it can. Failures stay recorded in `failed` and `writeError`, which a seek does not
// clear. Open streams are linked from openFiles until fileClose unlinks and frees them.
constexpr int CTRL_Z = 0x1A; // end of a DOS text file

// A write the host refused: the stream has failed, and the first reason is kept. A write of
// nothing without an error is a full disk.
void writeFailed(File* file, ssize_t written) {
    file->failed = true;
    if (file->writeError == DOS_OK) {
        // Reads errno, so a caller passing a negative count must come here before another call can
        // change it.
        file->writeError = written == 0 ? DOS_DISK_FULL : dosErrorOf(errno, DOS_ACCESS_DENIED);
    }
}

// Writes the pending bytes; false when the host refused some.
bool flushWrites(File* file) {
    if (!file->writing) {
        return true;
    }
    size_t done = 0;
    bool ok = true;
    // A device has no descriptor to write to: its pending bytes count as done, which skips the
    // loop and discards them.
    if (file->device != DEVICE_NONE) {
        done = file->length;
    }
    while (done < file->length) {
        ssize_t written = write(file->fd, file->buffer + done, file->length - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // Zero counts as a refusal too; otherwise a host that takes nothing would keep this loop
        // running forever.
        if (written <= 0) {
            writeFailed(file, written);
            ok = false;
            break;
        }
        done += static_cast<size_t>(written);
    }
    file->bufferStart += static_cast<long>(done);
    if (file->fd >= 0) { // appending writes land at the end, wherever the stream stood
        off_t now = lseek(file->fd, 0, SEEK_CUR);
        if (now >= 0) {
            file->bufferStart = static_cast<long>(now);
        }
    }
    // The buffer is emptied after a refusal as well, so a later flush does not try the same bytes
    // again.
    file->length = 0;
    file->writing = false;
    if (!ok) {
        file->failed = true;
    }
    return ok;
}

// Gives up what was read ahead: the host file's offset goes back to the stream's position.
void dropReadAhead(File* file) {
    // Pending writes are not read-ahead; clearing the buffer here would lose them.
    if (file->writing) {
        return;
    }
    // While reading, the host offset stands at the end of the buffer, not at `position`. With
    // bufferStart 0, 4096 bytes buffered and 10 handed out, the host is at 4096 and is sent back
    // to 10.
    long logical = file->bufferStart + static_cast<long>(file->position);
    if (file->fd >= 0 && file->length != file->position) {
        lseek(file->fd, logical, SEEK_SET);
    }
    file->bufferStart = logical;
    file->length = 0;
    file->position = 0;
}

// Replaces a used-up buffer with the next block. Needs `writing` to be false and the old bytes
// consumed, since they are overwritten. False means end of file, a device or a read error; only
// the error sets `failed`.
bool refill(File* file) {
    file->bufferStart += static_cast<long>(file->length);
    file->length = 0;
    file->position = 0;
    if (file->fd < 0) {
        return false;
    }
    for (;;) {
        ssize_t got = read(file->fd, file->buffer, FILE_BUFFER_SIZE);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            file->failed = true;
        }
        if (got <= 0) {
            return false;
        }
        file->length = static_cast<size_t>(got);
        return true;
    }
}

// The next raw byte without taking it, or FILE_EOF.
int peekRaw(File* file) {
    if (file->position >= file->length && !refill(file)) {
        return FILE_EOF;
    }
    return file->buffer[file->position];
}

// The next byte as the program sees it. Text mode turns CR LF into one LF, while a CR followed by
// anything else comes through unchanged.
int readByte(File* file) {
    if (!file->canRead) {
        file->failed = true;
        return FILE_EOF;
    }
    // Reads and writes share the buffer, so pending bytes must go out before a refill can
    // overwrite them.
    if (file->writing && !flushWrites(file)) {
        return FILE_EOF;
    }
    int c = peekRaw(file);
    // Ctrl+Z is not consumed: `position` stays on it, so further reads end here too until a seek
    // moves the stream.
    if (c == FILE_EOF || (file->text && c == CTRL_Z)) {
        file->atEnd = true;
        return FILE_EOF;
    }
    file->position++;
    // The CR may be the last byte buffered, and this peek then refills the buffer; `c` already
    // holds the CR, so nothing is lost.
    if (file->text && c == '\r' && peekRaw(file) == '\n') {
        file->position++;
        return '\n';
    }
    return c;
}

// Flushes only when another byte needs room, so a full buffer may stay pending. The caller must
// have dropped any read-ahead, or the byte would be appended to bytes that were read.
bool writeRaw(File* file, uint8_t byte) {
    if (file->length >= FILE_BUFFER_SIZE && !flushWrites(file)) {
        return false;
    }
    file->buffer[file->length++] = byte;
    file->writing = true;
    return true;
}

bool writeByte(File* file, uint8_t byte) {
    if (!file->canWrite) {
        file->failed = true;
        return false;
    }
    if (file->device == DEVICE_CON) { // the console shows each character at once
        if (file->text && byte == '\n') {
            dosWriteChar('\r');
        }
        dosWriteChar(static_cast<char>(byte));
        return true;
    }
    // On a switch from reading to writing, the host offset must return to the stream's position,
    // or the bytes would land after the read-ahead.
    if (!file->writing) {
        dropReadAhead(file);
    }
    if (file->text && byte == '\n' && !writeRaw(file, '\r')) {
        return false;
    }
    return writeRaw(file, byte);
}

File* openFiles = nullptr; // the most recently opened stream first

void unregisterOpenFile(File* file) {
    // Without a previous stream this one is the head of the list, so the head itself has to move
    // on.
    if (file->previousOpen) {
        file->previousOpen->nextOpen = file->nextOpen;
    } else {
        openFiles = file->nextOpen;
    }
    if (file->nextOpen) {
        file->nextOpen->previousOpen = file->previousOpen;
    }
}

} // namespace

void registerOpenFile(File* file) {
    // A static's initializer runs once, so the exit handler is registered with the first stream
    // and not again for later ones.
    static const bool flushAtExit = std::atexit(machineFlushFiles) == 0;
    (void)flushAtExit;
    file->nextOpen = openFiles;
    if (openFiles) {
        openFiles->previousOpen = file;
    }
    openFiles = file;
}

void machineFlushFiles() {
    for (File* file = openFiles; file; file = file->nextOpen) {
        flushWrites(file);
    }
}

// Flushes, closes, unlinks and frees in that order. The stream is gone even when the result is
// FILE_EOF, so the reason is copied to `*why` before the delete and `file` must not be used again.
int fileClose(File* file, DosError* why) {
    if (why != nullptr) {
        *why = DOS_OK;
    }
    if (!file) {
        return FILE_EOF;
    }
    bool ok = flushWrites(file);
    if (file->fd >= 0 && close(file->fd) != 0) {
        writeFailed(file, -1);
        ok = false;
    }
    if (!ok && why != nullptr) {
        *why = file->writeError != DOS_OK ? file->writeError : DOS_ACCESS_DENIED;
    }
    unregisterOpenFile(file);
    delete file;
    return ok ? 0 : FILE_EOF;
}

int fileGetc(File* file) {
    return readByte(file);
}

// The result is the byte as unsigned: a character of -1 is written as 0xFF and returns 255,
// distinct from FILE_EOF.
int filePutc(int character, File* file) {
    return writeByte(file, static_cast<uint8_t>(character)) ? static_cast<uint8_t>(character)
                                                            : FILE_EOF;
}

size_t fileRead(void* buffer, size_t size, size_t count, File* file) {
    if (size == 0 || count == 0) {
        return 0;
    }
    uint8_t* out = static_cast<uint8_t*>(buffer);
    size_t total = size * count;
    size_t done = 0;
    if (!file->canRead) {
        file->failed = true;
        return 0;
    }
    if (file->writing && !flushWrites(file)) {
        return 0;
    }
    while (done < total) {
        size_t left = total - done;
        if (file->position >= file->length) {
            // Nothing buffered: a plain read of a block or more goes straight to the caller.
            if (!file->text && file->fd >= 0 && left >= FILE_BUFFER_SIZE) {
                // The used-up buffer is counted into bufferStart and cleared first, so that
                // fileTell stays right once the bytes read past the buffer are added.
                file->bufferStart += static_cast<long>(file->length);
                file->length = 0;
                file->position = 0;
                ssize_t got = read(file->fd, out + done, left);
                if (got < 0 && errno == EINTR) {
                    continue;
                }
                if (got <= 0) {
                    if (got < 0) {
                        file->failed = true;
                    }
                    file->atEnd = true;
                    break;
                }
                file->bufferStart += static_cast<long>(got);
                done += static_cast<size_t>(got);
                continue;
            }
            if (!refill(file)) {
                file->atEnd = true;
                break;
            }
        }
        // The buffered bytes up to the first one text mode treats apart (CR, Ctrl+Z).
        const uint8_t* from = file->buffer + file->position;
        size_t run = std::min(left, file->length - file->position);
        if (file->text) {
            const void* cr = memchr(from, '\r', run);
            if (cr) {
                run = static_cast<size_t>(static_cast<const uint8_t*>(cr) - from);
            }
            const void* end = memchr(from, CTRL_Z, run);
            if (end) {
                run = static_cast<size_t>(static_cast<const uint8_t*>(end) - from);
            }
        }
        // The next byte is a CR or Ctrl+Z, which readByte translates or stops at. For "AB", CR,
        // LF, "C" the loop copies "AB", gets one LF here, then copies "C".
        if (run == 0) {
            int c = readByte(file);
            if (c == FILE_EOF) {
                break;
            }
            out[done++] = static_cast<uint8_t>(c);
            continue;
        }
        memcpy(out + done, from, run);
        file->position += run;
        done += run;
    }
    // Only whole items count: 10 bytes read with a size of 4 return 2, though the stream has moved
    // on by all 10.
    return done / size;
}

size_t fileWrite(const void* buffer, size_t size, size_t count, File* file) {
    if (size == 0 || count == 0) {
        return 0;
    }
    const uint8_t* in = static_cast<const uint8_t*>(buffer);
    size_t total = size * count;
    size_t done = 0;
    // Text mode and the console go byte by byte; plain bytes to a file in blocks.
    if (file->text || !file->canWrite || file->device == DEVICE_CON) {
        // `done` counts the caller's bytes, so a CR added before an LF does not show in the
        // result. A stream not open for writing also comes this way, so that writeByte marks it
        // failed.
        while (done < total && writeByte(file, in[done])) {
            done++;
        }
        return done / size;
    }
    if (!file->writing) {
        dropReadAhead(file);
    }
    while (done < total) {
        size_t left = total - done;
        // Only with an empty buffer, since pending bytes come earlier in the file and must be
        // written first.
        if (file->length == 0 && file->fd >= 0 && left >= FILE_BUFFER_SIZE) {
            ssize_t written = write(file->fd, in + done, left);
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written <= 0) {
                writeFailed(file, written);
                break;
            }
            done += static_cast<size_t>(written);
            // Asks the host where it stands, because an appending write lands at the end of the
            // file whatever bufferStart said.
            off_t now = lseek(file->fd, 0, SEEK_CUR);
            file->bufferStart =
                now >= 0 ? static_cast<long>(now) : file->bufferStart + static_cast<long>(written);
            continue;
        }
        if (file->length >= FILE_BUFFER_SIZE && !flushWrites(file)) {
            break;
        }
        // With 100 bytes pending and 5000 to write, 3996 fill the buffer; the next round flushes
        // it and leaves the last 1004 pending.
        size_t run = std::min(left, FILE_BUFFER_SIZE - file->length);
        memcpy(file->buffer + file->length, in + done, run);
        file->length += run;
        file->writing = true;
        done += run;
    }
    return done / size;
}

namespace {

// A block read from one stream and written to the other.
size_t copyThroughBuffer(File* from, File* to, size_t count) {
    // One static block serves all calls, so its contents do not outlast a copy.
    static uint8_t block[64 * 1024];
    size_t got = fileRead(block, 1, count < sizeof block ? count : sizeof block, from);
    return got > 0 ? fileWrite(block, 1, got, to) : 0;
}

} // namespace

// Makes one transfer, which may be shorter than `count`; a caller wanting more calls again until
// 0.
size_t fileCopyBytes(File* from, File* to, size_t count) {
    // 1. Text, a device, or bytes still in a buffer: the streams' own way, a block at a time.
    const bool plain = !from->text && !to->text && from->fd >= 0 && to->fd >= 0 && from->canRead &&
                       to->canWrite && !from->writing && from->position >= from->length;
    if (!plain || (to->writing && !flushWrites(to))) {
        return copyThroughBuffer(from, to, count);
    }
    // 2. The host copies from one file's offset to the other's.
    dropReadAhead(to);
    // Both host offsets now match their streams: `from` has nothing unread, and `to` is flushed
    // with its read-ahead dropped. The copy uses and advances those offsets, so bufferStart has to
    // follow on both sides.
    for (;;) {
        ssize_t moved = copy_file_range(from->fd, nullptr, to->fd, nullptr, count, 0);
        if (moved < 0 && errno == EINTR) {
            continue;
        }
        if (moved > 0) {
            from->bufferStart += static_cast<long>(from->length) + moved;
            from->length = 0;
            from->position = 0;
            to->bufferStart += static_cast<long>(moved);
            return static_cast<size_t>(moved);
        }
        if (moved == 0) {
            from->atEnd = true;
            return 0;
        }
        if (errno == ENOSPC || errno == EFBIG || errno == EDQUOT) {
            writeFailed(to, moved); // a full disk, a file grown too big
            return 0;
        }
        // Not between these files (another file system, an appending stream), or a failure
        // that the streams' way tells apart: a bad read from a bad write.
        return copyThroughBuffer(from, to, count);
    }
}

// Keeps the LF and reserves one place for the terminator: a size of 5 takes at most 4 characters.
// Null means that nothing was stored.
char* fileGets(char* buffer, int size, File* file) {
    if (size <= 0) {
        return nullptr;
    }
    int used = 0;
    while (used < size - 1) {
        int c = readByte(file);
        if (c == FILE_EOF) {
            break;
        }
        buffer[used++] = static_cast<char>(c);
        if (c == '\n') {
            break;
        }
    }
    buffer[used] = 0;
    return used == 0 ? nullptr : buffer;
}

int filePuts(const char* text, File* file) {
    size_t length = strlen(text);
    return fileWrite(text, 1, length, file) == length ? 0 : FILE_EOF;
}

int filePrintf(File* file, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    char small[256];
    va_list again;
    // The first vsnprintf uses up `arguments`, so a second pass over a long text needs its own
    // copy.
    va_copy(again, arguments);
    int length = vsnprintf(small, sizeof small, format, arguments);
    va_end(arguments);
    if (length < 0) {
        va_end(again);
        return -1;
    }
    std::vector<char> large;
    const char* text = small;
    // `length` leaves out the terminator: 255 characters still fit in `small`, 256 need the larger
    // buffer of 257.
    if (static_cast<size_t>(length) >= sizeof small) {
        large.resize(static_cast<size_t>(length) + 1);
        vsnprintf(large.data(), large.size(), format, again);
        text = large.data();
    }
    va_end(again);
    size_t written = fileWrite(text, 1, static_cast<size_t>(length), file);
    return written == static_cast<size_t>(length) ? length : -1;
}

// Counts bytes as on disk, not characters as the program sees them: after reading "A" and a line
// end from the start of a text file, the position is 3.
long fileTell(File* file) {
    if (file->writing) {
        return file->bufferStart + static_cast<long>(file->length);
    }
    return file->bufferStart + static_cast<long>(file->position);
}

int fileSeek(File* file, long offset, int origin) {
    if (origin != FILE_SEEK_SET && origin != FILE_SEEK_CUR && origin != FILE_SEEK_END) {
        return -1;
    }
    long base = origin == FILE_SEEK_CUR ? fileTell(file) : 0;
    // Pending bytes go out before the end is measured, so they count: 100 bytes on disk and 20
    // pending at the end make FILE_SEEK_END with -10 land on 110.
    if (!flushWrites(file)) {
        return -1;
    }
    if (origin == FILE_SEEK_END && file->fd >= 0) {
        off_t end = lseek(file->fd, 0, SEEK_END);
        if (end < 0) {
            return -1;
        }
        base = static_cast<long>(end);
    }
    long target = base + offset;
    if (target < 0) {
        return -1;
    }
    if (file->fd >= 0 && lseek(file->fd, target, SEEK_SET) < 0) {
        return -1;
    }
    // A device has no offset, so its position goes back to 0 whatever the target.
    file->bufferStart = file->fd >= 0 ? target : 0;
    file->length = 0;
    file->position = 0;
    file->atEnd = false;
    return 0;
}

bool fileAtEnd(File* file) {
    return file->atEnd;
}

bool fileError(File* file) {
    return file->failed;
}

DosError fileWriteError(File* file) {
    return file->writeError;
}

// Only pending writes are affected; a stream that is reading keeps its read-ahead and returns 0.
int fileFlush(File* file) {
    return flushWrites(file) ? 0 : FILE_EOF;
}
