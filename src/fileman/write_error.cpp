// The box of a failed write.
#include "fileman/write_error.h"

#include <cstdio>

#include "dos/dos.h"
#include "fileman/file_manager.h"
#include "widgets/message_box.h"

// Turns a DOS error code into a sentence and shows it in an error box: showWriteError supplies the
// verb, showFileError builds the text around the reason found here.
const char* dosErrorText(uint16_t error) {
    switch (error) {
    case DOS_DISK_FULL:
        return "Disk full";
    case DOS_WRITE_PROTECTED:
        return "Write protection error";
    case DOS_FILE_NOT_FOUND:
        return "File not found";
    case DOS_PATH_NOT_FOUND:
        return "Path not found";
    case DOS_TOO_MANY_FILES:
        return "Too many open files";
    case DOS_NOT_ENOUGH_MEMORY:
        return "Insufficient memory";
    case DOS_INVALID_DRIVE:
        return "Invalid drive";
    case DOS_NOT_READY:
        return "Drive not ready";
    case DOS_FILE_EXISTS:
        return "File exists";
    default:
        // Codes without a case of their own end here, so callers can print the result without a
        // null check.
        return "Access denied";
    }
}

void showFileError(const char* doing, const char* name, uint16_t error, MouseState* mouse) {
    char text[112];
    // A long name is cut to fit: at most 111 characters and the terminating zero are kept.
    snprintf(text, sizeof text, "%s when %s %s!", dosErrorText(error), doing, name);
    showMessageBox(20, 20, messageWidth(200, text), 50, MB_OK, 0, 1, text, "Error", nullptr, mouse);
}

void showWriteError(const char* name, uint16_t error, MouseState* mouse) {
    showFileError("writing", name, error, mouse);
}
