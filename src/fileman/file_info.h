// The file manager's two read-only information windows ("File info", "Drive info") and the
// size formatting they share.
#pragma once

#include <cstdint>

#include "state/shell_state.h"

// The byte count as "N bytes", "N kilobytes" or "N megabytes" in sizeText.
char* formatSize(uint64_t bytes);
// The free-space figures of the directory text's drive ("\" or "" the current one), or null
// when DOS reports an error.
DriveSpace* getDriveSpace(const char* directory);
// The file's size in bytes, or -1 when it cannot be opened.
int32_t fileSize(const char* path);

// Opens the "File info" window of the entry listed in directory; fullPath names it.
void showFileInfo(const char* directory, const char* entry, const char* fullPath);
// Opens the "Drive info" window of the directory's drive; a lower-case drive letter in the
// directory text becomes a capital.
void showDriveInfo(char* directory);
