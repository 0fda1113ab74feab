// What the parts of COMMAND.COM share: the interpreter's state, its text helpers and the
// commands each part offers the others.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern bool echoOn;        // batch lines are shown before they run
extern bool exitAsked;     // EXIT was given
extern uint8_t errorLevel; // how the last program ended, as IF ERRORLEVEL sees it

// --- text ------------------------------------------------------------------------------------
struct CommandLine {
    std::string name; // the command word, upper case
    std::string rest; // what follows it, leading blanks removed
};
// COMMAND.COM's rules for the text helpers: blanks are spaces and tabs, and a CR at the end of
// a batch line goes with them.
std::string trim(const std::string& text);
std::vector<std::string> words(const std::string& text);
// The command word ends at a blank, or where "\", "." or "/" follow an internal name
// ("CD\", "CD..", "DIR/W").
CommandLine splitCommand(const std::string& line);

// --- one command line ------------------------------------------------------------------------
// Runs a command line: IF and FOR, redirections, then the command itself.
int runLine(const std::string& line);

// --- internal commands -----------------------------------------------------------------------
bool isDirectory(const std::string& path);
int commandDir(const std::string& arguments);
int commandType(const std::string& arguments);
int commandEcho(const std::string& arguments);
int commandCd(const std::string& arguments);
int reportIf(uint16_t error, const std::string& what);
int commandDel(const std::string& arguments);
int commandCopy(const std::string& arguments);
int commandSet(const std::string& arguments);
int commandIf(const std::string& arguments);
int commandFor(const std::string& arguments);

// --- redirection -----------------------------------------------------------------------------
// What a command line says of its output and input ("> FILE", ">> FILE", "< FILE").
struct Redirection {
    std::string output;       // DOS name the output goes to, or ""
    bool append = false;      // ">>": the output is added at the end of the file
    std::string input;        // DOS name the input comes from, or ""
    bool nameMissing = false; // a sign without a name after it
};
// Whether a name is the DOS device `device` ("NUL": also "C:\DIR\NUL", "NUL.TXT", "NUL:").
bool namesDevice(const std::string& name, const char* device);
// The command line without its redirections, which go to *redirection.
std::string takeRedirections(const std::string& line, Redirection* redirection);
// Opens what a redirection names and puts it in place of the terminal; false (with a
// message) when it cannot be opened. endRedirection puts the terminal back.
bool beginRedirection(const Redirection& redirection);
void endRedirection();
// A command of a pipe: its input from the file the one before wrote, its output to the file
// the next one reads (host paths of the scratch folder, "" for none). Ended by endRedirection.
bool beginPipeStage(const std::string& inputHost, const std::string& outputHost);
// A line cut at each "|" outside quotes; and the commands of such a line run as a pipe.
std::vector<std::string> splitPipes(const std::string& line);
int runPipeline(const std::vector<std::string>& stages);
// The redirections in force, as host descriptors for a host program started now: -1 where
// the terminal stays; false when a redirected file cannot be reached from the host.
// closeChildDescriptors closes what childDescriptors opened.
struct ChildDescriptors {
    int output = -1; // host descriptor for the program's standard output
    int input = -1;  // host descriptor for its standard input
};
bool childDescriptors(ChildDescriptors* descriptors);
void closeChildDescriptors(const ChildDescriptors& descriptors);

// --- batch files -----------------------------------------------------------------------------
// Runs a batch file. Named by a line of a running batch, it takes that batch's place when the
// line is done (as in DOS); `called` (CALL) runs it to its end and comes back.
int runBatch(const std::string& path, const std::string& arguments, bool called);
size_t batchLevel(); // batch files running, CALLed ones included; 0 at the prompt
// Whether the running batch's line must stop here (GOTO, EXIT, another batch named).
bool batchLineBroken();
// Ctrl+C while batch files run (the outermost one begins and ends the watch): noted when a
// program ended by it too; batchBreakEnds asks whether to end the batches when it came, and
// tells whether they end.
void batchBreakBegin();
void batchBreakEnd();
void batchBreakNote();
bool batchBreakEnds();
int commandGoto(const std::string& arguments);
int commandShift();
int commandCall(const std::string& arguments);

// --- programs --------------------------------------------------------------------------------
// The current directory, then each PATH entry; ".COM", ".EXE", ".BAT" for a name without one.
std::string findCommand(const std::string& name);
// Runs a program or batch file found like DOS finds it ("Bad command or file name").
int runExternal(const std::string& name, const std::string& arguments, bool called);

// --- help ------------------------------------------------------------------------------------
// The help of an internal command ("DIR /?"); false when it is no internal command.
bool showCommandHelp(const std::string& name);
int commandHelp(const std::string& arguments); // HELP: every command, or HELP name
