// What the programs on the drive's DOS folder share: the drives and current directory the
// shell handed them (VELMORA_DRIVES, VELMORA_CWD), its DOS rules through the platform's DOS
// layer, and the terminal they run in, which speaks UTF-8 while their texts are code page 437.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Maps the drives, enters the current directory, takes the environment as the DOS
// environment, answers device errors on the terminal and takes the terminal for readLine and
// readKey until the program ends. False (with a message) when the program was not started by
// the shell.
bool dosprogStart(const char* programName);
// The terminal as the program found it, for a program it starts; and taken again afterwards.
void dosprogReleaseTerminal();
void dosprogTakeTerminal();

// The arguments after the program name, in code page 437.
std::vector<std::string> dosprogArguments(int argc, char** argv);
// When one of the arguments is "/?": shows the help lines and gives true.
bool dosprogHelp(const std::vector<std::string>& arguments, const std::vector<const char*>& help);

// What a program's main hands dosprogMain.
struct DosprogInfo {
    const char* name;              // as its messages name it ("XCOPY")
    std::vector<const char*> help; // the lines "/?" shows; empty: the program answers "/?" itself
    int notStarted = 1;            // exit status when the shell did not start it
};
// Every program's main: dosprogStart, the arguments, the help when one of them is "/?", then
// `body` with the arguments; its result is the exit status.
int dosprogMain(int argc, char** argv, const DosprogInfo& info,
                int (*body)(const std::vector<std::string>& arguments));

// A DOS file taking the place of the terminal for out/outLine, and for readLine/readKey
// (a command's redirected output and input); null gives the terminal back.
struct File;
void dosprogSetOutput(File* file);
void dosprogSetInput(File* file);

// Code page 437 text to the terminal (in its UTF-8), or as it stands to a redirected output.
void out(const std::string& text);
void outLine(const std::string& text); // the same and a line break
// Terminal output kept back and written in larger pieces, still shown every few tens of
// milliseconds and whenever a key or a line is read; false writes what is kept back.
void dosprogBatchOutput(bool batched);
void dosprogShowOutput(); // what is kept back, now
// A line typed at the terminal; false at its end. Like DOS, the line is shown as it is read,
// so text typed ahead appears after the question that takes it.
bool readLine(std::string* line);
int readKey();                              // one key without echo, -1 at the end of input
bool askYesNo(const std::string& question); // "question [Y/N]?" until Y or N; N at the end
// A key from the terminal even while the input comes from a file (MORE's), without echo; -1
// when there is no terminal.
int readTerminalKey();
// The input's lines (a redirected file, a pipe's, or typed) up to its end or a Ctrl+Z.
std::vector<std::string> readInputLines();
// The lines of a DOS text file up to a Ctrl+Z; false when it cannot be opened.
bool readTextUpToEnd(const std::string& path, std::vector<std::string>* lines);
// The arguments as one text, a blank between each two ("FIND" takes a quoted text with blanks).
std::string joinArguments(const std::vector<std::string>& arguments);

// The main question of a program that edits one file.
enum EditorChoice : uint8_t {
    CHOICE_LEAVE, // Q (confirmed when there are unsaved changes), or the end of input
    CHOICE_SAVE,  // S
    CHOICE_AGAIN, // Q not confirmed: ask again
    CHOICE_OTHER, // any other answer, in upper case in *answer
};
EditorChoice askEditorChoice(const std::string& prompt, bool changed, std::string* answer);
// The lines of a DOS text file without their line breaks, at most `most`; false when it
// cannot be opened.
bool readTextLines(const char* path, size_t most, std::vector<std::string>* lines);
// Writes lines as a DOS text file (whole, as writeWholeFile) and says whether it worked
// ("SETUP.INI saved.").
bool writeTextLines(const char* path, const std::vector<std::string>& lines);

std::string upper(const std::string& text); // DOS's upper case of code page 437 text
std::string utf8ToCp437(const std::string& text);
std::string dosErrorText(uint16_t error); // "File not found" and the like

// The current drive and directory as "C:\DIR".
std::string currentDirectory();
// A path from its drive on, in upper case ("X.TXT" in C:\DOCS gives "C:\DOCS\X.TXT").
std::string wholePath(const std::string& path);
// DOS path of `name` inside folder `folder` ("C:\X" + "Y" = "C:\X\Y").
std::string joinPath(const std::string& folder, const std::string& name);
// A free name beside `path`, for a file written first and put in its place afterwards; ""
// when none is free.
std::string temporaryBeside(const std::string& path);
// The folder part of a path: "C:\A\B*.TXT" gives "C:\A", "C:\X" gives "C:\", "\X" gives
// "\", "C:X" gives "C:", "X.TXT" gives "".
std::string folderOf(const std::string& path);

// One directory entry as the search gives it.
struct FoundEntry {
    std::string name;  // 8.3 name
    uint8_t attribute; // DOS attribute bits
    uint32_t size;     // bytes
    uint16_t time;     // DOS packed time
    uint16_t date;     // DOS packed date
};
// Every entry matching `pattern` with `attributes` (0x10 adds folders), "." and ".." left out.
std::vector<FoundEntry> findEntries(const std::string& pattern, uint8_t attributes);

// Copies one file byte by byte; DOS_OK or the error. A new file under the source's own DOS
// name gets the source's host name (dosCreateLike). `toMissing`: the caller has just been told
// DOS_FILE_NOT_FOUND for `to`, which is not asked again.
uint16_t copyFile(const std::string& from, const std::string& to, bool toMissing = false);
// Writes `text` as DOS text (LF as CR LF) to be the whole of the file at `path`: under a free
// name beside it first, which then takes the place of the old file, so that a write failing on
// the way (a full disk) leaves the old file as it was. DOS_OK or the error.
// `mode` "wb" writes the bytes as they are.
uint16_t writeWholeFile(const std::string& path, const std::string& text, const char* mode = "w");
