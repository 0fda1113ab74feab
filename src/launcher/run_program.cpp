// Running a program: text mode, DOS's own handlers, EXEC, drive and directory back, the
// shell's handlers and graphics mode back, a full redraw.
#include <cstdio>
#include <cstring>

#include "dos/dos.h"
#include "gfx/gfx.h"
#include "launcher/launcher.h"
#include "pc/heap.h"
#include "pc/machine.h"
#include "widgets/message_box.h"
#include "wm/window.h"

namespace {

constexpr size_t TAIL_SIZE = 127;     // count byte, at most 124 characters, space, CR
constexpr size_t MAX_ARGUMENTS = 124; // characters of argument text that fit the tail
constexpr size_t DIRECTORY_SIZE = 68; // "C:\" and the 64-byte directory of DOS
constexpr size_t COMMAND_SIZE = 127;  // "/C " and the command

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

bool endsWithBat(const char* path) {
    size_t length = strlen(path);
    if (length < 4) {
        return false;
    }
    const char* extension = path + length - 4;
    return extension[0] == '.' && upper(extension[1]) == 'B' && upper(extension[2]) == 'A' &&
           upper(extension[3]) == 'T';
}

void cannotFind(const char* program, MouseState* mouse) {
    char text[120];
    snprintf(text, sizeof text, "Cannot find %s", program);
    showMessageBox(20, 20, 150, 100, MB_OK, 0, 0, text, "Error!", nullptr, mouse);
}

// Programs run with all the user's rights: said once, before the first one starts.
void warnUnconfined(MouseState* mouse) {
    if (shell.launcher.toldUnconfined || machineProgramsConfined()) {
        return;
    }
    shell.launcher.toldUnconfined = true;
    showMessageBox(10, 20, 620, 50, MB_OK, 0, 1,
                   "Programs are not confined: they reach all your files, the network, the "
                   "display, the session bus, your terminals, and outlive the shell.",
                   "Warning", nullptr, mouse);
}

} // namespace

void runProgram(const char* workDir, const char* program, const char* arguments, MouseState* mouse,
                uint16_t waitForKey) {
    // 1. The mode to come back to.
    uint8_t mode = shell.screen.videoMode;
    shell.launcher.lastRunResult = RUN_NOTHING;

    // 2. The current drive and directory, as "C:\DIR".
    char* directory = static_cast<char*>(farAlloc(DIRECTORY_SIZE));
    if (!directory) {
        showOutOfMemory(mouse);
        return;
    }
    directory[0] = static_cast<char>('A' + dosGetDrive());
    directory[1] = ':';
    directory[2] = '\\';
    (void)dosGetCurrentDirectory(0, directory + 3); // the current drive is always mapped

    // 3. The program: looked up unless it names a directory.
    char* found = nullptr;
    const char* path = program;
    if (!strchr(program, '\\')) {
        found = findProgram(program);
        if (!found) {
            cannotFind(program, mouse);
            farFree(directory);
            redrawDesktop();
            redrawWindows();
            return;
        }
        path = found;
    }
    // A batch file found by the lookup cannot go to EXEC itself: the command interpreter
    // runs it, with the arguments after its name.
    char* interpreter = nullptr;
    char* batchArguments = nullptr;
    // What the run holds is released and the shell's screen painted again, however it ends.
    auto releaseAndRedraw = [&] {
        farFree(interpreter);
        farFree(batchArguments);
        farFree(found);
        farFree(directory);
        redrawDesktop();
        redrawWindows();
    };
    if (found && endsWithBat(found)) {
        interpreter = findOnPath("COMMAND.COM");
        batchArguments = static_cast<char*>(farAlloc(COMMAND_SIZE));
        if (!interpreter || !batchArguments) {
            if (!interpreter) {
                cannotFind("COMMAND.COM", mouse);
            } else {
                showOutOfMemory(mouse);
            }
            releaseAndRedraw();
            return;
        }
        snprintf(batchArguments, MAX_ARGUMENTS + 1, "/C %s%s%s", found,
                 arguments && *arguments ? " " : "", arguments ? arguments : "");
        path = interpreter;
        arguments = batchArguments;
    }

    warnUnconfined(mouse);

    // 4. The working directory, on its own drive when it names one.
    bool switchedDrive = false;
    if (workDir && *workDir) {
        if (workDir[0] != '\\' && workDir[1] == ':') {
            shell.launcher.savedDrive = static_cast<uint16_t>(dosGetDrive() + 1);
            dosSetDrive(static_cast<uint8_t>(upper(workDir[0]) - 'A'));
            switchedDrive = true;
        }
        // One that is not there leaves the program in the current directory.
        (void)dosChangeDirectory(workDir);
    }

    // 5.-7. Text mode, DOS's own handlers, the program.
    setVideoMode(3);
    dosSetVector(INT_BREAK, shell.launcher.savedBreakVector);
    dosSetVector(INT_CRITICAL, shell.launcher.savedCriticalVector);
    uint16_t code = execProgram(path, arguments);
    shell.launcher.lastRunResult = code;

    // 8.-9. The drive and directory as they were.
    if (switchedDrive) {
        dosSetDrive(static_cast<uint8_t>(shell.launcher.savedDrive - 1));
    }
    (void)dosChangeDirectory(directory); // it was the current one before the run

    // 10. The text screen stays until a key when asked; an extended key is read whole.
    if (waitForKey) {
        dosWriteString("Press any key to return to shell.\r\n");
        if (dosReadKey() == 0) {
            dosReadKey();
        }
    }

    // 11.-12. The shell's handlers, then its graphics mode.
    shell.launcher.savedCriticalVector = dosGetVector(INT_CRITICAL);
    dosSetVector(INT_CRITICAL, criticalErrorHandler);
    shell.launcher.savedBreakVector = dosGetVector(INT_BREAK);
    dosSetVector(INT_BREAK, breakHandler);
    setVideoMode(mode);

    // 13.-15. Release, redraw, report.
    releaseAndRedraw();
    if (code != 0) {
        char text[32];
        snprintf(text, sizeof text, "Error code: %X", unsigned(code));
        showMessageBox(20, 20, 150, 100, MB_OK, 1, 1, text, "Error!",
                       "This dialog shows error codes.", mouse);
    }
}

int16_t runWithCommandInterpreter(const char* workDir, const char* command, MouseState* mouse) {
    char* arguments = static_cast<char*>(farAlloc(COMMAND_SIZE));
    if (!arguments) {
        showOutOfMemory(mouse);
        return 0;
    }
    // A command too long for the tail is cut where the tail ends.
    snprintf(arguments, MAX_ARGUMENTS + 1, "/C %s", command);
    runProgram(workDir, "COMMAND.COM", arguments, mouse, 1);
    farFree(arguments);
    return 1;
}

uint16_t execProgram(const char* program, const char* arguments) {
    // 1. The tail and the parameter block.
    uint8_t* tail = static_cast<uint8_t*>(farAlloc(TAIL_SIZE));
    ExecParamBlock* block = static_cast<ExecParamBlock*>(farCalloc(1, sizeof(ExecParamBlock)));
    if (!tail || !block) {
        farFree(tail);
        farFree(block);
        return DOS_NOT_ENOUGH_MEMORY;
    }
    // 2. Count (the text and its space), the text, a space, CR; or 0 and CR without arguments.
    if (arguments) {
        size_t length = strlen(arguments);
        if (length > MAX_ARGUMENTS) {
            length = MAX_ARGUMENTS;
        }
        tail[0] = static_cast<uint8_t>(length + 1);
        memcpy(tail + 1, arguments, length);
        tail[length + 1] = ' ';
        tail[length + 2] = '\r';
    } else {
        tail[0] = 0;
        tail[1] = '\r';
    }
    uint16_t psp = dosGetPsp();
    block->environmentSegment = 0;
    block->commandTail = tail;
    block->fcb1 = farPtr(psp, 0x5C);
    block->fcb2 = farPtr(psp, 0x6C);

    // 3.-4. EXEC, release.
    uint16_t result = dosExec(program, block);
    farFree(tail);
    farFree(block);
    return result;
}
