// The host side of DOS EXEC beyond machine.h: how a program found on a drive is started as a
// host process under a pseudo-terminal or in DOSBox.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dos/cp437.h" // the code page the terminal speaks
#include "dos/dos.h"   // DosError

void execReset(); // no records, default timeout, no child running

// --- what the runners share ------------------------------------------------------------------
// What a started program needs besides its path.
struct ExecLaunch {
    std::string hostProgram;          // host path of the program file
    int programFd = -1;               // the program file, opened beneath its drive
    int directoryFd = -1;             // the current DOS directory, opened beneath its drive
    std::string dosProgram;           // the program as DOS named it
    std::string tailText;             // the command tail's text, without count byte and CR
    std::string hostDirectory;        // host folder of the current DOS directory
    std::vector<std::string> environ; // NAME=VALUE strings for the program (UTF-8)
    int inputFd = -1;                 // host descriptor for its standard input, -1: keyboard
    int outputFd = -1;                // host descriptor for its standard output, -1: screen
};

// How a file runs: a host executable (ELF, or "#!" with the run bit), a DOS program (MZ
// header, or a .COM that is not a host executable), or not at all. Read from an open file.
enum ExecKind : uint8_t { EXEC_HOST, EXEC_DOS, EXEC_NONE };
ExecKind execClassify(int fd, const std::string& dosName);

// A program opened to be run: the file and the current DOS directory are opened beneath their
// drive's root by the DOS layer's rules, and everything after uses those descriptors, so a name
// swapped for a link after the lookup changes nothing.
struct ExecProgram {
    int fd = -1;          // the program file
    int directoryFd = -1; // the current DOS directory
    ExecKind kind = EXEC_NONE;
    std::string hostPath;      // host path of the file, for the program's argv[0]
    std::string hostDirectory; // host path of the directory
};
// DOS_OK with both opened and the kind read, else the DOS error (a folder: access denied; a
// file that runs neither way: bad format).
DosError execOpenProgram(const char* dosPath, ExecProgram* program);
// The launch of an opened program under the DOS name `dosProgram`, with the environment EXEC
// gives; its standard input and output are the keyboard and the screen.
ExecLaunch execLaunchOf(const ExecProgram& program, const std::string& dosProgram,
                        const std::string& tailText);
// A host descriptor (open(2) flags) on an existing file named by a DOS path, opened beneath its
// drive's root by the same rules; -1 when there is none. For what a child program inherits.
int execOpenFile(const char* dosPath, int flags);
void execCloseProgram(ExecProgram* program);
// In a child, after execPrepareChild: enters the directory, takes on the confinement the
// parent prepared and executes the program's descriptor. Returns only on failure, with errno
// set and *entered false when the directory could not be entered. Async-signal-safe.
struct ExecConfinement;
void execRunProgram(int programFd, int directoryFd, const ExecConfinement& confinement, char** argv,
                    char** envp, bool* entered);
// The DOS environment plus VELMORA_DRIVES and VELMORA_CWD, in UTF-8. PATH is the host's, so
// that host programs find host tools; the DOS PATH goes as VELMORA_DOSPATH, which the drive's
// own DOS-side programs take back as their PATH.
std::vector<std::string> execEnvironment();
// The words of a command tail's text (split at blanks), in UTF-8.
std::vector<std::string> execSplitTail(const std::string& tailText);
// The texts as execve takes them: their characters, then a null. The texts must outlive it.
std::vector<char*> execPointers(std::vector<std::string>& texts);

// One entry of the drive map machineDriveMap gives.
struct ExecDrive {
    char letter;        // A..Z
    std::string folder; // host folder
    bool readOnly;      // mapped with :ro
};
// "C=/dir;D=/other:ro", with %XX escapes in the folders, as machineDriveMap writes it.
std::vector<ExecDrive> execParseDriveMap(const std::string& map);

DosError execHostProcess(const ExecLaunch& launch); // pseudo-terminal and libvterm
DosError execInDosBox(const ExecLaunch& launch);    // DOSBox; 11 when it is not installed

// The host program `name` on the host's PATH (an executable regular file), or empty.
std::string execFindOnPath(const std::string& name);

// The DOS path of an existing file as DOS names it: drive, root, every component by its 8.3
// name or alias ("C:\GAMES\LONGNA~1.COM"). False when there is no such file.
bool execDosName(const char* dosPath, std::string* dosName);
// A text for a DOSBox startup command, read by DOSBox's own command line: "%" doubled (it
// expands variables), "<", ">" and "|" outside quotes quoted (it redirects and pipes), and
// control characters as blanks (a line break would begin a command of its own).
std::string execDosBoxText(const std::string& text);
// The run's own drive in DOSBox, a folder of the shell's: the program's standard input and
// output as files (IN.TXT, OUT.TXT) and EXITCODE.BAT, which writes how it ended to EXITCODE.TXT.
struct DosBoxRunDrive {
    char letter = 0;     // a letter no drive has; 0: none
    std::string folder;  // host folder
    bool input = false;  // the program reads IN.TXT
    bool output = false; // the program writes OUT.TXT
};
// DOSBox's startup commands: every drive mounted whose folder it can take, the current drive
// and directory ("\DIR"), the program (a DOS path) with its tail, exit.
std::vector<std::string> execDosBoxCommands(const std::vector<ExecDrive>& drives, char drive,
                                            const std::string& directory,
                                            const std::string& program, const std::string& tailText,
                                            const DosBoxRunDrive& run = {});
// The text of EXITCODE.BAT: after a program, writes its exit code (0..255) to EXITCODE.TXT
// beside it, for IF ERRORLEVEL in the shell.
std::string execDosBoxExitCodeBatch(char letter);

// In a child between fork and exec: no descriptor of the parent but 0, 1 and 2 survives the
// exec, no signal is blocked or ignored. Only async-signal-safe calls.
void execPrepareChild();
// Whether a child has ended, without reaping it: while it stays a zombie its process id
// (and so its process group) cannot be taken by another process. True also when there is
// no such child any more.
bool execChildEnded(int pid);

// Waiting on a child: the front end is polled and the exec timeout watched.
int execTimeout();                      // seconds, 0 = no limit
void execSetChildRunning(bool running); // what machineChildRunning reports
std::string execTakeChildInput();       // text given by machineSendToChild since the last call
// The terminal of the program running now (-1 when it ends), and text just typed into it; and
// whether that program waits for typed input with none left (machineChildWaitsForInput).
void execWatchTerminal(int master);
void execNoteTyped();
bool execTerminalWaitsForInput();
void execSetReturnCode(int waitStatus); // what dosReturnCode reports, from waitpid's status

// --- DOS programs a host program hands to the shell ------------------------------------------
// A program the shell runs in its terminal (COMMAND.COM) asks the shell, which owns the window,
// to run a genuine DOS program for it: it then shows in the shell's window. The channel is a
// socket pair; the child finds its end's number in its environment under this name.
constexpr const char* EXEC_SHELL_CHANNEL_NAME = "VELMORA_SHELL_CHANNEL";
struct ExecShellChannel {
    int shellEnd = -1; // the shell's end, not blocking
    int childEnd = -1; // the child's end, closed in the shell once the child has it
};
bool execOpenShellChannel(ExecShellChannel* channel); // false when no socket can be made
void execCloseShellChannel(ExecShellChannel* channel);
// In the child between fork and exec: its end kept across the exec. Async-signal-safe.
void execGiveShellChannel(int childEnd);
// In the shell, while the child runs: a request waiting on the channel is run and answered.
// True when a program ran (it may have left its text screen on the shell's).
bool execServeShellChannel(int shellEnd);
// In the child: runs DOS program `dosProgram` with `tailText` from folder `folder` ("C:\DIR")
// through the shell; *result is DOS_OK or the DOS error, *returnCode what DOS reports of the
// program's end. False when there is no shell to ask (the caller runs it itself).
bool execAskShell(const std::string& dosProgram, const std::string& tailText,
                  const std::string& folder, uint16_t* result, uint16_t* returnCode);

// --- the text screen a DOS program leaves ----------------------------------------------------
// DOSBox's text screen when the program ended, copied to the shell's text screen by a helper
// run after it on the run's own drive.
struct ExecScreenCopy {
    std::string folder; // the run's drive (DOSBox's private home), holding the helper
    char letter = 0;    // its drive letter in DOSBox, 0 when there is none
};
// The helper on the run's drive; false when it cannot be.
bool execScreenCopyPrepare(const DosBoxRunDrive& run, ExecScreenCopy* copy);
// DOSBox's startup commands with the helper's run before the last one.
void execScreenCopyCommands(const ExecScreenCopy& copy, std::vector<std::string>* commands);
// After DOSBox ended: its 80 x 25 text screen and cursor on the shell's, when it left one and
// the shell is in text mode. True when it did.
bool execScreenCopyTake(const ExecScreenCopy& copy);
