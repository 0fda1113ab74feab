// COMMAND.COM's help: "/?" after an internal command, and HELP, which lists them all.
#include <string>
#include <vector>

#include "command.h"
#include "dosprog.h"

namespace {

// The pointers are to string literals, so an entry owns nothing and findHelp can hand out its
// address for as long as the program runs.
struct CommandHelp {
    const char* names;   // the command's names, the first one listed by HELP ("DEL ERASE")
    const char* summary; // what it does, one line
    const char* usage;   // how it is written, lines separated by '\n'
};

// HELP lists the entries in this order. Names are in capitals because findHelp compares them
// exactly with a name already put in capitals. An entry here only gives a command its help:
// runLine and runCommand do the dispatching, so a new command needs both.
const CommandHelp COMMANDS[] = {
    {"CALL", "Runs a batch file from another and comes back.",
     "CALL [drive:][path]name [arguments]"},
    {"CD CHDIR", "Shows or changes the current directory.", "CD [drive:][path]\nCD .."},
    {"CLS", "Clears the screen.", "CLS"},
    {"COPY", "Copies files, or joins them into one.",
     "COPY [/A | /B] source [destination]\nCOPY source1+source2[+...] [destination]\n"
     "COPY *.TXT ALL.TXT   joins the files\nCOPY CON file        what is typed, up to Ctrl+Z\n"
     "  /A  text: each source up to its Ctrl+Z, which ends the copy (joining)\n"
     "  /B  whole files"},
    {"DEL ERASE", "Deletes files.",
     "DEL [drive:][path]name\nThe name may hold wildcards: DEL A?.*  DEL *.BAK"},
    {"DIR", "Lists the files in a directory.",
     "DIR [drive:][path][name] [/W] [/B] [/P] [/S] [/L] [/A[[:]attr]] [/O[[:]order]]\n"
     "  /W  wide    /B  names only    /P  a screen at a time\n"
     "  /S  the directories below too   /L  lower case\n"
     "  /A  with attributes D H S R A (-H: not hidden); /A alone: all\n"
     "  /O  in order: N name, E extension, S size, D date, G directories first;\n"
     "      - before a letter reverses it\n"
     "The DIRCMD variable holds switches used every time: SET DIRCMD=/O:N\n"
     "A switch with - turns one of DIRCMD's off: /-W"},
    {"ECHO", "Shows a message, or turns the showing of batch lines on or off.",
     "ECHO [ON | OFF]\nECHO message\nECHO.   (an empty line)"},
    {"EXIT", "Leaves the command interpreter.", "EXIT"},
    {"FOR", "Runs a command for each file of a set.",
     "FOR %v IN (set) DO command   (%%v in a batch file)\nThe set may hold wildcards: (*.TXT "
     "DOCS\\*.DOC)"},
    {"GOTO", "Goes on at a label of the batch file.",
     "GOTO label\nThe label is a line of its own: :label"},
    {"HELP", "Lists the commands, or tells of one.", "HELP [command]"},
    {"IF", "Runs a command when a condition holds.",
     "IF [NOT] EXIST name command\nIF [NOT] ERRORLEVEL number command\nIF [NOT] text1==text2 "
     "command\nERRORLEVEL number holds when the last program's exit code is number or more."},
    {"MD MKDIR", "Makes a directory.", "MD [drive:]path"},
    {"PATH", "Shows or sets where programs are looked for.", "PATH [[drive:]path[;...]]"},
    {"PAUSE", "Waits for a key.", "PAUSE"},
    {"RD RMDIR", "Removes an empty directory.", "RD [drive:]path"},
    {"REM", "A remark in a batch file.", "REM [text]"},
    {"REN RENAME", "Renames files.",
     "REN [drive:][path]name newname\nBoth may hold wildcards: REN *.TXT *.BAK  REN A?.DAT "
     "B?.DAT\n? keeps the character there, * the rest of the name."},
    {"SET", "Shows or sets environment variables.",
     "SET [name=[value]]\nIn a batch file %name% stands for its value."},
    {"SHIFT", "Moves the batch file's arguments down by one: %2 becomes %1.", "SHIFT"},
    {"TYPE", "Shows a text file.", "TYPE [drive:][path]name"},
    {"VER", "Shows the command interpreter's version.", "VER"},
};

// Kept out of COMMANDS so that HELP's list leaves it out, while "HELP COMMAND" and "COMMAND /?"
// still find it.
const CommandHelp INTERPRETER = {
    "COMMAND", "Starts the command interpreter.",
    "COMMAND [/C command]\n  /C  runs the command, then returns\nAfter a command:\n  > file   "
    "its output goes to the file\n  >> file  its output is added at the end of the file\n  < file "
    "  its input comes from the file\n  | other its output is the other command's input: DIR | "
    "MORE\nNUL takes and gives nothing; a | in quotes is text. HELP lists the commands."};

// Expects `name` in capitals and whole: "DE" does not find DEL. The result points into the
// constant tables and is not to be freed; it is null when no entry has the name.
const CommandHelp* findHelp(const std::string& name) {
    // This compares the whole string, unlike the table's names, which are split at blanks, so a
    // second name added to INTERPRETER would stop both from matching.
    if (name == INTERPRETER.names) {
        return &INTERPRETER;
    }
    for (const CommandHelp& help : COMMANDS) {
        // "DEL ERASE" gives DEL and ERASE, so either name leads to the one entry.
        for (const std::string& each : words(help.names)) {
            if (each == name) {
                return &help;
            }
        }
    }
    return nullptr;
}

} // namespace

// Takes the name in any case. When it is unknown nothing is printed and false comes back, which
// lets asksHelp pass the line on: "SORT /?" goes to runExternal, and the program receives the "/?"
// itself.
bool showCommandHelp(const std::string& name) {
    const CommandHelp* help = findHelp(upper(name));
    if (!help) {
        return false;
    }
    outLine(help->summary);
    outLine("");
    outLine(help->usage);
    return true;
}

// Only the first word counts: "HELP DEL COPY" tells of DEL alone. The result is 1 just for a name
// without an entry.
int commandHelp(const std::string& arguments) {
    std::vector<std::string> parts = words(arguments);
    if (!parts.empty()) {
        if (showCommandHelp(parts[0])) {
            return 0;
        }
        // The name may still be a program's, which the tables do not know, so the message points
        // to its own "/?".
        outLine(upper(parts[0]) + " is no command of the interpreter; try " + upper(parts[0]) +
                " /?");
        return 1;
    }
    for (const CommandHelp& help : COMMANDS) {
        // Taking the first word requires each entry to have at least one name.
        std::string name = words(help.names)[0];
        // Pads the name to a column of eight: "DEL" gets five blanks. A longer name would be cut,
        // and one of exactly eight letters would touch its summary.
        name.resize(8, ' ');
        outLine(name + help.summary);
    }
    // A fixed text: the folder is not read, so this line does not follow what is installed there.
    outLine("Programs in C:\\DOS: MORE FIND SORT ATTRIB MOVE XCOPY DELTREE EDIT PREFSET ...");
    outLine("Type a command or program and /? to see how it is written.");
    return 0;
}
