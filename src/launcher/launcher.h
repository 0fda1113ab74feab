// Program launcher: finding programs on the PATH, running them through DOS EXEC with the screen,
// drive, directory and interrupt vectors handed over and taken back, and the shell's Ctrl-Break
// and critical-error handlers.
#pragma once

#include <cstdint>

#include "dos/dos.h"
#include "state/shell_state.h"

struct MouseState;

// --- program lookup ------------------------------------------------------------------------
// The n-th entry (from 1) of a ";"-separated list as a new 67-byte block, or null.
[[nodiscard]] char* pathEntry(const char* list, uint16_t n);
// A new 81-byte block with the path under which the file exists (current directory, then
// each PATH entry), or null.
[[nodiscard]] char* findOnPath(const char* name);
// findOnPath with ".COM", ".EXE", then ".BAT" tried when the name has no ".". Caller frees.
[[nodiscard]] char* findProgram(const char* name);

// --- running programs ----------------------------------------------------------------------
// Looks the program up, switches to text mode, runs it, restores drive, directory, handlers and
// the graphics mode, redraws. workDir and arguments may be null; waitForKey 1 asks for a key.
void runProgram(const char* workDir, const char* program, const char* arguments, MouseState* mouse,
                uint16_t waitForKey);
// "COMMAND.COM /C command" through runProgram, waiting for a key. 0 when memory was lacking.
int16_t runWithCommandInterpreter(const char* workDir, const char* command, MouseState* mouse);
// DOS EXEC with the command tail built from arguments: 0 when the program ran, else the DOS
// error code (8 when the tail or the parameter block could not be allocated).
uint16_t execProgram(const char* program, const char* arguments);

// --- interrupt handlers --------------------------------------------------------------------
void breakHandler(CpuRegisters* registers);         // INT 23h: redraw, push Ctrl+C back
void criticalErrorHandler(CpuRegisters* registers); // INT 24h: "I/O Error" box, AL = 3 (fail)
