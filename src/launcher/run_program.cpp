// Running a program: text mode, DOS's own handlers, EXEC, drive and directory back, graphics.
#include "launcher/launcher.h"

void runProgram(const char* workDir, const char* program, const char* arguments, MouseState* mouse,
                uint16_t waitForKey) {
    (void)workDir;
    (void)program;
    (void)arguments;
    (void)mouse;
    (void)waitForKey;
}

int16_t runWithCommandInterpreter(const char* workDir, const char* command, MouseState* mouse) {
    (void)workDir;
    (void)command;
    (void)mouse;
    return 1;
}

uint16_t execProgram(const char* program, const char* arguments) {
    (void)program;
    (void)arguments;
    return DOS_FILE_NOT_FOUND;
}
