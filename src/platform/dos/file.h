// Buffered file streams on DOS paths. "rb"/"wb"/"ab" are plain bytes; "r", "w", "a", "rt",
// "wt" and "at" are DOS text: CR LF reads as LF and LF writes as CR LF. "+" adds the other
// direction. Positions from fileTell round-trip through fileSeek in both modes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "dos/dos.h" // DosError

struct File;

constexpr int FILE_EOF = -1;
enum FileSeekOrigin : int { FILE_SEEK_SET = 0, FILE_SEEK_CUR = 1, FILE_SEEK_END = 2 };

// Null on failure, with why in *why (DOS_OK after a success) when `why` is given.
File* fileOpen(const char* path, const char* mode, DosError* why = nullptr);
// A stream on a host descriptor opened outside the DOS layer (a file of the scratch folder);
// the stream owns it. Null for a bad mode.
File* fileFromDescriptor(int fd, const char* mode);
// The new file that dosCreateLike makes, open for writing ("wb") without looking it up again;
// null with the error in `*error` when it was not made.
File* fileCreateLike(const char* path, const char* like, DosError* error);
// 0, or FILE_EOF when flushing failed, with why in *why (DOS_OK after a success) when given.
int fileClose(File* file, DosError* why = nullptr);
size_t fileRead(void* buffer, size_t size, size_t count, File* file);
size_t fileWrite(const void* buffer, size_t size, size_t count, File* file);
// At most `count` bytes from `from` to `to`, as fileRead and fileWrite of plain bytes would
// move them, the host copying them itself where it can; the bytes moved, 0 at the end of
// `from` or when a side failed (fileError tells which).
size_t fileCopyBytes(File* from, File* to, size_t count);
// The size the host file had when fileOpen opened it to read only ("r", "rb"); -1 for any
// other stream.
long fileOpenedSize(File* file);
int fileGetc(File* file);                           // a byte, or FILE_EOF
int filePutc(int character, File* file);            // the byte, or FILE_EOF
char* fileGets(char* buffer, int size, File* file); // as fgets
int filePuts(const char* text, File* file);         // as fputs
int filePrintf(File* file, const char* format, ...) __attribute__((format(printf, 2, 3)));
long fileTell(File* file);
int fileSeek(File* file, long offset, int origin); // 0 on success
bool fileAtEnd(File* file);
bool fileError(File* file);
// Why the stream's first failed write failed (DOS_DISK_FULL, DOS_WRITE_PROTECTED, ...), 0 when
// none did.
DosError fileWriteError(File* file);
int fileFlush(File* file);
