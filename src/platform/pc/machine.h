// The host's side of the emulated PC: configuring it, feeding it input and reading its records.
// The shell never includes this header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/dos_error.h"

// Every device back to power-on: no drives, empty environment, DOS vectors, empty queues.
void machineReset();

// Writes out what every open DOS file stream still buffers; also done when the process exits,
// so a run ended from outside (a closed window, a script used up) leaves no file half-written.
void machineFlushFiles();

// --- drives --------------------------------------------------------------------------------
// Maps drive letter (A..Z) to a host folder. False when the folder cannot be opened.
bool machineMapDrive(char letter, const std::string& hostFolder, bool readOnly);
// A: and B:: insert a disk (a host folder) or take it out (empty string).
bool machineSetFloppy(char letter, const std::string& hostFolder);
// The current drive and directory, as "C:\DIR" (used at start-up and for VELMORA_CWD).
bool machineSetCurrentDirectory(const std::string& dosPath);
std::string machineCurrentDirectory();
// "C=/host/dir;D=/other:ro", for VELMORA_DRIVES; a '%', ';' or ':' of a folder as %25, %3B, %3A.
std::string machineDriveMap();
std::string machineHostFolder(char letter); // empty when unmapped or no disk
// The host path of an existing file or folder named by a DOS path, found by the DOS layer's
// own rules (aliases, any case, confined to its drive); empty, with the DOS error code in
// `error`, when there is none.
std::string machineHostPath(const std::string& dosPath, DosError* error);

// --- environment ---------------------------------------------------------------------------
void machineSetEnv(const std::string& name, const std::string& value);

// --- clock ---------------------------------------------------------------------------------
// Fixes the time of day at a start ("YYYY-MM-DDTHH:MM:SS"); it then moves only by
// machineAdvanceClock. False for a malformed text.
bool machineSetFixedClock(const std::string& isoDateTime);
bool machineClockFixed();
void machineAdvanceClock(uint64_t microseconds);

// --- keyboard ------------------------------------------------------------------------------
void machineKeyPress(uint8_t code);             // a character code
void machineExtendedKeyPress(uint8_t scanCode); // 0, then the scan code
void machineBreak();                            // Ctrl-Break
bool machineKeyQueueEmpty();                    // the shell has read every key given to it
uint32_t machineKeyReads();                     // keys read by the shell so far

// --- programs ------------------------------------------------------------------------------
struct ExecRecord {
    std::string program;       // DOS path handed to EXEC
    std::vector<uint8_t> tail; // command tail bytes: length, text, CR
    char drive;                // current drive letter at the call
    std::string directory;     // current directory at the call, "\DIR"
    DosError result;           // what EXEC returned
};
const std::vector<ExecRecord>& machineExecRecords();
void machineSetExecTimeout(int seconds); // headless: end a program still running after this
// Programs started are confined to the drives (the default) or not (--no-confine).
void machineSetConfinement(bool confined);
bool machineProgramsConfined();
// Text typed into the running program's terminal ("\r" already turned into CR by the caller).
void machineSendToChild(const std::string& bytes);
bool machineChildRunning();
// Whether the running program reads typed input and has none left to read (a host program:
// blocked on its terminal with no input queued); true for one that reads no terminal (DOSBox)
// and when no program runs in a terminal.
bool machineChildWaitsForInput();
std::string machineRunningProgram(); // the DOS path of the program running now, or empty
