// What a program leaves on DOSBox's text screen stays on the shell's when it ends, as a host
// program's does: a helper run after the program writes DOSBox's screen onto the run's own
// drive (DOSBox's private home), and the shell puts it on its own text screen, where "Press any key
// to return to shell." and COMMAND.COM's prompt follow it.
#include <cstdint>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "exec/exec.h"
#include "vga/video.h"

namespace {

// The helper, a .COM program:
//     push ds / mov ax, 40h / mov ds, ax / mov al, [49h] / mov bx, [50h] / pop ds
//     mov [head], al / mov [head+1], bx            ; video mode, page 0's cursor
//     mov ah, 3Ch / xor cx, cx / mov dx, name / int 21h / jc done
//     mov bx, ax / mov ah, 40h / mov cx, 3 / mov dx, head / int 21h
//     push ds / mov ax, 0B800h / mov ds, ax / xor dx, dx / mov cx, 4000 / mov ah, 40h / int 21h
//     pop ds / mov ah, 3Eh / int 21h
//     done: mov ax, 4C00h / int 21h
//     head db 0, 0, 0 / name db "SCREEN.DAT", 0
constexpr uint8_t SCREEN_PROGRAM[] = {
    0x1e, 0xb8, 0x40, 0x00, 0x8e, 0xd8, 0xa0, 0x49, 0x00, 0x8b, 0x1e, 0x50, 0x00, 0x1f,
    0xa2, 0x45, 0x01, 0x89, 0x1e, 0x46, 0x01, 0xb4, 0x3c, 0x31, 0xc9, 0xba, 0x48, 0x01,
    0xcd, 0x21, 0x72, 0x20, 0x89, 0xc3, 0xb4, 0x40, 0xb9, 0x03, 0x00, 0xba, 0x45, 0x01,
    0xcd, 0x21, 0x1e, 0xb8, 0x00, 0xb8, 0x8e, 0xd8, 0x31, 0xd2, 0xb9, 0xa0, 0x0f, 0xb4,
    0x40, 0xcd, 0x21, 0x1f, 0xb4, 0x3e, 0xcd, 0x21, 0xb8, 0x00, 0x4c, 0xcd, 0x21, 0x00,
    0x00, 0x00, 0x53, 0x43, 0x52, 0x45, 0x45, 0x4e, 0x2e, 0x44, 0x41, 0x54, 0x00,
};
constexpr size_t SCREEN_BYTES = 3 + 80 * 25 * 2; // mode, column, row; the cells

bool writeAll(const std::string& path, const void* bytes, size_t size) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return false;
    }
    bool written = write(fd, bytes, size) == static_cast<ssize_t>(size);
    return close(fd) == 0 && written;
}

} // namespace

bool execScreenCopyPrepare(const DosBoxRunDrive& run, ExecScreenCopy* copy) {
    if (run.letter == 0 ||
        !writeAll(run.folder + "/SCREEN.COM", SCREEN_PROGRAM, sizeof SCREEN_PROGRAM)) {
        return false;
    }
    copy->folder = run.folder;
    copy->letter = run.letter;
    return true;
}

void execScreenCopyCommands(const ExecScreenCopy& copy, std::vector<std::string>* commands) {
    if (copy.letter == 0 || commands->empty()) {
        return;
    }
    // After the program and its exit code (before the last "exit"): the helper's own code
    // would be the one IF ERRORLEVEL saw.
    const std::string letter(1, copy.letter);
    commands->insert(commands->end() - 1, {letter + ":", "SCREEN.COM"});
}

bool execScreenCopyTake(const ExecScreenCopy& copy) {
    if (copy.letter == 0 || !adapterIsTextMode()) {
        return false;
    }
    std::vector<uint8_t> screen(SCREEN_BYTES + 1);
    int fd = open((copy.folder + "/SCREEN.DAT").c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        return false;
    }
    ssize_t got = read(fd, screen.data(), screen.size());
    close(fd);
    // An 80-column colour or monochrome text mode; anything else is not the shell's to show.
    const uint8_t mode = screen[0];
    if (got != static_cast<ssize_t>(SCREEN_BYTES) || (mode != 2 && mode != 3 && mode != 7)) {
        return false;
    }
    for (int row = 0; row < 25; ++row) {
        for (int column = 0; column < 80; ++column) {
            const size_t at = 3 + (static_cast<size_t>(row) * 80 + column) * 2;
            textPutCell(row, column, screen[at], screen[at + 1]);
        }
    }
    const int column = screen[1] < 80 ? screen[1] : 79;
    const int row = screen[2] < 25 ? screen[2] : 24;
    textSetCursor(row, column);
    return true;
}
