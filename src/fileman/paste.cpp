// Paste: a file copied block by block by the shell itself, a directory through XCOPY (hidden
// entries too); after a Cut the source goes once the copy is complete. Copies keep the host
// names of their sources.
#include <cstdio>
#include <cstring>

#include "dos/dos.h"
#include "dos/file.h"
#include "fileman/clipboard.h"
#include "fileman/file_manager.h"
#include "fileman/file_operations.h"
#include "fileman/paste_progress.h"
#include "fileman/write_error.h"
#include "launcher/launcher.h"
#include "pc/heap.h"
#include "widgets/message_box.h"

namespace {

constexpr uint16_t ARGUMENTS_SIZE = 165; // bytes of XCOPY's argument text
constexpr int MESSAGE_SIZE = 96;         // bytes of a box text with a name in it
constexpr int CHAIN_SIZE = 160;          // bytes of a path climbed with "\.." steps

bool askYes(int16_t width, const char* text, const char* title, MouseState* mouse) {
    return showMessageBox(20, 20, messageWidth(width, text), 50, MB_YES_NO, 0, 0, text, title,
                          nullptr, mouse) == 0;
}

void tell(int16_t width, uint16_t beep, const char* text, const char* title, MouseState* mouse) {
    showMessageBox(20, 20, messageWidth(width, text), 50, MB_OK, 0, beep, text, title, nullptr,
                   mouse);
}

// Whether `inner` is `outer` or lies somewhere below it: climbed one ".." at a time until
// the root, where ".." leads to itself.
bool insideOf(const char* inner, const char* outer) {
    char path[CHAIN_SIZE];
    snprintf(path, sizeof path, "%s", inner[0] != '\0' ? inner : ".");
    for (;;) {
        if (dosSameFile(path, outer)) {
            return true;
        }
        const size_t length = strlen(path);
        if (length + 4 > sizeof path) {
            return false;
        }
        char parent[CHAIN_SIZE];
        memcpy(parent, path, length);
        memcpy(parent + length, "\\..", 4);
        if (dosSameFile(parent, path)) {
            return false;
        }
        memcpy(path, parent, sizeof path);
    }
}

constexpr size_t COPY_BLOCK = 1024 * 1024; // bytes copied between two looks at the box

// What went wrong in a copy, told once the copy's traces are gone.
struct CopyFailure {
    DosError writeError = DOS_OK; // why the destination could not be written, DOS_OK if it could
    DosError readError = DOS_OK;  // why the source could not be read, DOS_OK if it could
};

void tellFailure(const CopyFailure& failure, MouseState* mouse) {
    if (failure.writeError != DOS_OK) {
        showWriteError(shell.clipboard.clipboardName, failure.writeError, mouse);
    }
    if (failure.readError != DOS_OK) {
        char text[MESSAGE_SIZE];
        snprintf(text, sizeof text, "%s when reading %s!", dosErrorText(failure.readError),
                 shell.clipboard.clipboardName);
        tell(220, 1, text, "Error", mouse);
    }
}

// The reason a stream's write failed; a stream that failed without one was refused.
DosError writeErrorOf(File* file) {
    const DosError error = fileWriteError(file);
    return error != DOS_OK ? error : DOS_ACCESS_DENIED;
}

// The bytes of the source into the destination, with the progress box of a long copy; true
// when the copy is complete, false when a side failed (said in *failure) or the user stopped it.
bool copyBytes(File* source, File* destination, CopyFailure* failure, MouseState* mouse) {
    fileSeek(source, 0, FILE_SEEK_END);
    const long size = fileTell(source);
    fileSeek(source, 0, FILE_SEEK_SET);
    PasteProgress progress;
    progressBegin(&progress, shell.clipboard.clipboardName);
    uint64_t copied = 0;
    bool stopped = false;
    for (;;) {
        const size_t got = fileCopyBytes(source, destination, COPY_BLOCK);
        if (got == 0 || fileError(destination)) {
            break;
        }
        copied += got;
        if (!progressStep(&progress, copied, size > 0 ? uint64_t(size) : 0, mouse)) {
            stopped = true;
            break;
        }
    }
    progressEnd(&progress, stopped, mouse);
    if (stopped) {
        return false;
    }
    // A write that fails only when the buffer goes to the disk counts as well.
    if (fileError(destination) || fileFlush(destination) != 0) {
        failure->writeError = writeErrorOf(destination);
    }
    if (fileError(source)) {
        failure->readError = DOS_ACCESS_DENIED;
    }
    return failure->writeError == DOS_OK && failure->readError == DOS_OK;
}

int16_t pasteFile(const char* directory, MouseState* mouse) {
    char text[MESSAGE_SIZE];

    // 3. The destination. Pasted where it came from, the file would be truncated before it
    // is read: it stays as it is.
    char destination[FULL_PATH_SIZE];
    if (!joinPath(destination, sizeof destination, directory, shell.clipboard.clipboardName)) {
        tell(200, 1, "Path too long!", "Error", mouse);
        return 0;
    }
    if (dosSameFile(shell.clipboard.clipboardPath, destination)) {
        snprintf(text, sizeof text, "Cannot paste %s onto itself!", shell.clipboard.clipboardName);
        tell(250, 0, text, "Info", mouse);
        return 0;
    }
    File* existing = fileOpen(destination, "rb");
    const bool replacing = existing != nullptr;
    if (existing != nullptr) {
        fileClose(existing);
        snprintf(text, sizeof text, "Replace %s in the destination directory?",
                 shell.clipboard.clipboardName);
        if (!askYes(300, text, "File exists!", mouse)) {
            return 0;
        }
    }

    // 4.-5. Both files; without them nothing is touched. The copy is written under a free
    // name beside the destination and takes its place once complete, so a copy that fails on
    // the way (a full disk) leaves the file it was to replace whole and no part of itself.
    CopyFailure failure;
    File* source = fileOpen(shell.clipboard.clipboardPath, "rb");
    if (source == nullptr) {
        return 0; // gone since the Copy: there is nothing to paste
    }
    char temporary[FULL_PATH_SIZE];
    const bool named = dosTemporaryName(directory, temporary, sizeof temporary);
    DosError opening = DOS_ACCESS_DENIED;
    File* target = named ? fileOpen(temporary, "wb", &opening) : nullptr;
    if (target == nullptr) {
        fileClose(source);
        failure.writeError = opening;
        tellFailure(failure, mouse);
        return 0;
    }

    // 6.-8. The copy.
    bool complete = copyBytes(source, target, &failure, mouse);
    fileClose(source);
    DosError closing = DOS_OK;
    if (fileClose(target, &closing) != 0 && failure.writeError == DOS_OK) {
        failure.writeError = closing;
        complete = false;
    }
    if (complete) {
        // A new file is named like the one copied: under its DOS name it keeps its host name.
        // A name that cannot be made there fails the paste as a failed write does.
        const DosError created =
            replacing ? DOS_OK : dosCreateLike(destination, shell.clipboard.clipboardPath, false);
        const DosError error = created != DOS_OK ? created : dosReplaceFile(temporary, destination);
        if (error != DOS_OK) {
            if (!replacing && created == DOS_OK) {
                // The empty file made above; the failure is told whether or not it goes.
                (void)dosDeleteFile(destination);
            }
            complete = false;
            failure.writeError = error;
        }
    }
    // The partial copy goes before the box tells of it: nothing of it is left on the drive.
    if (!complete) {
        (void)dosDeleteFile(temporary); // a copy that cannot even be deleted has nothing to lose
    }
    tellFailure(failure, mouse);

    // 9. A Cut moves the file only when it arrived whole.
    if (shell.clipboard.clipboardMode == CLIP_CUT && complete) {
        const DosError error = dosDeleteFile(shell.clipboard.clipboardPath);
        if (error != DOS_OK) {
            snprintf(text, sizeof text, "%s: %s was copied, not moved.", dosErrorText(error),
                     shell.clipboard.clipboardName);
            tell(250, 1, text, "Error", mouse);
        }
    }
    return 1;
}

} // namespace

int16_t pasteDirectory(const char* directory, MouseState* mouse) {
    // 1. The buffers.
    char* arguments = static_cast<char*>(farAlloc(ARGUMENTS_SIZE));
    char* target = static_cast<char*>(farAlloc(FULL_PATH_SIZE));
    if (arguments == nullptr || target == nullptr) {
        farFree(arguments);
        farFree(target);
        return 0;
    }

    // 2.-5. The paths without their final backslash: the new directory, and XCOPY's arguments.
    // They are checked before the clipboard changes: a path cut short by the program's command
    // tail, or a directory pasted into itself, would copy the wrong tree, and a Cut would
    // delete the source afterwards.
    const size_t nameLength = strlen(shell.clipboard.clipboardName) - 1;
    const size_t pathLength = strlen(shell.clipboard.clipboardPath) - 1;
    const int targetLength = snprintf(target, FULL_PATH_SIZE, "%s%.*s", directory,
                                      static_cast<int>(nameLength), shell.clipboard.clipboardName);
    const int argumentsLength =
        snprintf(arguments, ARGUMENTS_SIZE, "%.*s %s /E /H", static_cast<int>(pathLength),
                 shell.clipboard.clipboardPath, target);
    const char* refusal = nullptr;
    char text[MESSAGE_SIZE];
    if (targetLength >= FULL_PATH_SIZE || argumentsLength > COMMAND_TAIL_TEXT) {
        refusal = "Path too long!";
    } else if (insideOf(target, shell.clipboard.clipboardPath)) {
        snprintf(text, sizeof text, "Cannot paste %s into itself!", shell.clipboard.clipboardName);
        refusal = text;
    }
    if (refusal != nullptr) {
        farFree(arguments);
        farFree(target);
        tell(250, 1, refusal, "Error", mouse);
        return -1;
    }
    shell.clipboard.clipboardName[nameLength] = '\0';
    shell.clipboard.clipboardPath[pathLength] = '\0';
    // A folder that cannot be made here (a full or read-only disk) is told, and XCOPY not run;
    // one there already is merged into.
    const DosError made = dosCreateLike(target, shell.clipboard.clipboardPath, true);
    if (made == DOS_DISK_FULL || made == DOS_WRITE_PROTECTED) {
        showWriteError(shell.clipboard.clipboardName, made, mouse);
        farFree(arguments);
        farFree(target);
        shell.clipboard.clipboardMode = CLIP_EMPTY;
        return 1;
    }
    runProgram(nullptr, "XCOPY", arguments, mouse, 0);
    // XCOPY ends with 0 when it copied everything and 1 when there was nothing to copy.
    const bool copied = shell.launcher.lastRunResult == 0 && dosReturnCode() <= 1;
    if (!copied && made == DOS_OK) {
        (void)dosRemoveDirectory(target); // only while empty: what XCOPY did copy stays
    }

    // 6.-8. A Cut removes the source tree; DELTREE asks before it does. After a copy that
    // failed the source stays: deleting it would lose what did not arrive.
    farFree(arguments);
    farFree(target);
    if (shell.clipboard.clipboardMode == CLIP_CUT && copied) {
        runProgram(nullptr, "DELTREE", shell.clipboard.clipboardPath, mouse, 0);
    } else if (!copied) {
        snprintf(text, sizeof text, "XCOPY failed: %s was not %s.", shell.clipboard.clipboardName,
                 shell.clipboard.clipboardMode == CLIP_CUT ? "moved" : "copied");
        tell(250, 1, text, "Error", mouse);
    }
    shell.clipboard.clipboardMode = CLIP_EMPTY;
    return 1;
}

int16_t pasteClipboard(const char* directory, MouseState* mouse) {
    // 1. Nothing remembered.
    if (shell.clipboard.clipboardMode == CLIP_EMPTY) {
        tell(200, 0, "Nothing to paste!", "Info", mouse);
        return 0;
    }

    // 2. A directory goes through XCOPY.
    const size_t nameLength = strlen(shell.clipboard.clipboardName);
    if (nameLength > 0 && shell.clipboard.clipboardName[nameLength - 1] == '\\') {
        char text[MESSAGE_SIZE];
        snprintf(text, sizeof text, "Copy directory %s using XCOPY?",
                 shell.clipboard.clipboardName);
        if (!askYes(250, text, "Copy directory", mouse)) {
            return 0;
        }
        const int16_t result = pasteDirectory(directory, mouse);
        if (result == 0) {
            showOutOfMemory(mouse);
        }
        return result > 0 ? 1 : 0;
    }

    // 3.-9. A file.
    return pasteFile(directory, mouse);
}
