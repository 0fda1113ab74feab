// Batch files as DOS users write them, run by COMMAND.COM on a test drive: each case is a
// small batch file (and the files it works on), the screen it leaves and the files it makes.
#include <deque>
#include <string>
#include <vector>

#include <dirent.h>

#include "exec/exec_confine.h"
#include "launcher/dos_programs_fixture.h"

namespace {

// Runs small DOS batch files and prompt sessions through COMMAND.COM and checks the screen, the
// files and the clean end they leave. Most constructs are rows of one table, and a single
// parameterised test body puts a row's files on the drive, runs GO and compares the results. The
// tests after it use the fixture directly where a case needs keys sent at the right moment, output
// captured in a file or a check on part of a text. Those that react to the screen set the
// whileRunning hook before calling run. The row type is declared ahead because the test class
// names it as its parameter before it is defined.
struct BatchCase;
// The fixture brings the drive, put, run and the screen readers; the parameter interface adds
// GetParam, through which the test body gets its row of the table.
struct BatchTest : DosProgramsFixture, ::testing::WithParamInterface<BatchCase> {
    // The text screen's rows down to the last one with text.
    std::vector<std::string> screenRows() {
        // Reads all the rows first and trims from the end, so empty rows between texts stay:
        // EchoAndAt expects an empty row between "ECHO is off" and "dot". A blank screen gives an
        // empty vector.
        std::vector<std::string> rows;
        for (int row = 0; row < TEXT_ROWS; ++row) {
            rows.push_back(textRow(row));
        }
        // The test for an empty vector must come first, as back() on one is undefined and a blank
        // screen removes every row.
        while (!rows.empty() && rows.back().empty()) {
            rows.pop_back();
        }
        return rows;
    }
};

// The path is a bare pointer that owns nothing, so it must be a literal or point into a string
// that outlives the table. The contents are a string of their own and may be computed.
struct FileOnDrive {
    const char* path;     // relative to C:\, '/' separated
    std::string contents; // its bytes
};

// The rows of the table fill these fields by position, so a field added or moved changes the
// meaning of each row. The typed text is last and has a default so that rows without keys can
// leave it out.
struct BatchCase {
    // Becomes the last part of the googletest name, so it must be unique in the table and hold
    // only letters, digits and underscores.
    const char* name;                // the test's name
    const char* what;                // the construct the case shows
    std::vector<FileOnDrive> given;  // the batch file GO.BAT and what it works on
    // Appended to "/C GO ", so an empty string runs GO without arguments.
    const char* arguments;           // GO's arguments
    // Compared as a whole with screenRows, so an extra row fails the case. The list must not end
    // in an empty string, because empty rows at the end are trimmed from the screen before the
    // comparison.
    std::vector<std::string> screen; // the rows the run leaves, from the top
    // Compared byte for byte, CR LF and a closing Ctrl+Z included. A file that is made but not
    // listed here goes unnoticed unless it is named in the absent list.
    std::vector<FileOnDrive> made;   // files there afterwards, with their contents
    std::vector<const char*> absent; // files or folders not there afterwards
    // Control keys are written as their bytes: "\r" is Enter and "\x1A" is Ctrl+Z.
    const char* typed = "";          // typed at the terminal while it runs
};

// A host program that says its argument and ends with it as its exit code.
const FileOnDrive EXIT_WITH = {"CODE.COM", "#!/bin/sh\necho code $1\nexit $1\n"};
// A host program that reads a line and says what it read.
// A host program that reads a line and says what it read (without the DOS line's CR).
const FileOnDrive READ_LINE = {"READ.COM",
                               "#!/bin/sh\nread line\nline=${line%\"$(printf '\\r')\"}\n"
                               "echo \"read [$line]\"\n"};

// The names F01.TXT and on from `first` to `last`; `given` and the empty files F01.TXT to
// Fnn.TXT (their names live as long as the cases).
std::vector<std::string> numberedNames(int first, int last);
// Works on its own copy of the list and appends to it, so GO.BAT stays first: a count of 24 adds
// F01.TXT to F24.TXT behind it.
std::vector<FileOnDrive> withNumberedFiles(std::vector<FileOnDrive> given, int count) {
    // Static, so the strings outlive the call, and a deque, because push_back on it never moves
    // elements already there. In a vector, growth would move the strings, and the pointers to
    // short names handed out earlier would dangle.
    static std::deque<std::string> names;
    for (const std::string& name : numberedNames(1, count)) {
        names.push_back(name);
        // The pointer is taken from the stored copy, not from the loop variable, whose string
        // belongs to a temporary list that is gone after the loop.
        given.push_back({names.back().c_str(), ""});
    }
    return given;
}
// Both ends are included, and a first number above the last gives an empty list.
std::vector<std::string> numberedNames(int first, int last) {
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i) {
        // One zero is put before numbers below 10, so 9 gives F09.TXT and 10 gives F10.TXT; the
        // names keep one width up to 99.
        names.push_back((i < 10 ? "F0" : "F") + std::to_string(i) + ".TXT");
    }
    return names;
}
// The first list is taken by value and extended, so the caller's list stays as it was. DirPauses
// uses it to put the pause prompt and F24.TXT below F02.TXT to F23.TXT.
std::vector<std::string> joinedRows(std::vector<std::string> rows,
                                    const std::vector<std::string>& more) {
    rows.insert(rows.end(), more.begin(), more.end());
    return rows;
}

const BatchCase CASES[] = {
    {"IfExist",
     "IF EXIST and IF NOT EXIST, a folder through NUL",
     {{"GO.BAT", "@ECHO OFF\r\nIF EXIST IN.TXT MD MADE\r\nIF NOT EXIST IN.TXT MD NOTMADE\r\n"
                 "IF EXIST *.TXT ECHO some text\r\nIF EXIST DOCS\\NUL ECHO a folder\r\n"
                 "IF EXIST NONE\\NUL ECHO no folder\r\nIF NOT EXIST NO.TXT ECHO no file\r\n"},
      {"IN.TXT", "x"},
      {"DOCS/KEEP", ""}},
     "",
     {"some text", "a folder", "no file"},
     {},
     {"NOTMADE"}},
    {"IfCompare",
     "IF a==b: as written, case and quotes counting; NOT; a wrong one",
     {{"GO.BAT", "@ECHO OFF\r\nIF \"%1\"==\"\" ECHO no argument\r\nIF %1==yes ECHO yes\r\n"
                 "IF NOT %1==YES ECHO not YES\r\nIF \"%1 %2\"==\"yes two\" ECHO both\r\n"
                 "IF ==x ECHO never\r\nECHO end\r\n"}},
     "yes two",
     {"yes", "not YES", "both", "Syntax error", "end"},
     {},
     {}},
    {"IfErrorlevel",
     "IF ERRORLEVEL: the last program's exit code or more",
     {{"GO.BAT",
       "@ECHO OFF\r\nCODE 3\r\nIF ERRORLEVEL 4 ECHO four\r\nIF ERRORLEVEL 3 ECHO three\r\n"
       "IF NOT ERRORLEVEL 3 ECHO below three\r\nECHO internal commands keep it\r\n"
       "IF ERRORLEVEL 1 ECHO still three\r\nCODE 0\r\nIF NOT ERRORLEVEL 1 ECHO zero\r\n"},
      EXIT_WITH},
     "",
     {"code 3", "three", "internal commands keep it", "still three", "code 0", "zero"},
     {},
     {}},
    {"GotoLoop",
     "A GOTO loop that ends, with SET and %VAR%",
     {{"GO.BAT",
       "@ECHO OFF\r\nSET N=\r\n:AGAIN\r\nSET N=%N%x\r\nECHO round %N%\r\n"
       "IF NOT %N%==xxx GOTO again\r\nGOTO :END\r\nECHO skipped\r\n:END\r\nECHO done\r\n"}},
     "",
     {"round x", "round xx", "round xxx", "done"},
     {},
     {}},
    {"MissingLabel",
     "A label that is not there ends the batch file",
     {{"GO.BAT", "@ECHO OFF\r\nECHO before\r\nGOTO NOWHERE\r\nECHO after\r\n:NOWHERE2\r\n"}},
     "",
     {"before", "Label not found"},
     {},
     {}},
    {"NestedCall",
     "Nested CALL with arguments and SHIFT, and a batch named without CALL taking over",
     {{"GO.BAT", "@ECHO OFF\r\nECHO go %1\r\nCALL ONE.BAT a b\r\nECHO go again\r\nLAST x\r\n"
                 "ECHO not here\r\n"},
      {"ONE.BAT", "@ECHO OFF\r\nECHO one %0 %1 %2\r\nSHIFT\r\nECHO one shifted %0 %1\r\n"
                  "CALL TWO %1\r\nECHO one again\r\n"},
      {"TWO.BAT", "ECHO two %1\r\n"},
      {"LAST.BAT", "ECHO last %1\r\n"}},
     "start",
     {"go start", "one ONE.BAT a b", "one shifted a b", "two b", "one again", "go again", "last x"},
     {},
     {}},
    {"ForWildcards",
     "FOR over a set with wildcards, each file's output added to one",
     {{"GO.BAT", "@ECHO OFF\r\nFOR %%f IN (DOCS\\*.TXT plain) DO ECHO item %%f\r\n"
                 "FOR %%f IN (DOCS\\*.TXT) DO TYPE %%f >> ALL.LOG\r\n"
                 "FOR %%f IN (DOCS\\*.TXT) DO FOR %%g IN (x) DO ECHO %%g\r\n"
                 "FOR %%f IN (*.NONE) DO ECHO none\r\nFOR %%f (x) DO ECHO x\r\n"},
      {"DOCS/A.TXT", "first\r\n"},
      {"DOCS/B.TXT", "second\r\n"},
      {"DOCS/C.DOC", "not text\r\n"}},
     "",
     {"item DOCS\\A.TXT", "item DOCS\\B.TXT", "item plain", "FOR cannot be nested",
      "FOR cannot be nested", "Syntax error"},
     {{"ALL.LOG", "first\r\nsecond\r\n"}},
     {}},
    {"Redirection",
     "Redirection to NUL, CON and files, a program's input from a file; a pipe refused",
     {{"GO.BAT",
       "@ECHO OFF\r\nECHO unseen > NUL\r\nDIR > nul:\r\nCODE 2 >NUL\r\nECHO seen > CON\r\nCODE 1 "
       ">CON\r\nECHO one> OUT.TXT\r\n"
       "ECHO two >>OUT.TXT\r\nCODE 5 >> OUT.TXT\r\nTYPE OUT.TXT\r\nREAD < IN.TXT\r\n"
       "READ < NUL\r\nECHO x > NOFOLDER\\X.TXT\r\nREAD < NONE.TXT\r\nECHO x >\r\n"
       "ECHO piped | READ\r\nECHO \"a | b\"\r\n"
       "ECHO end\r\n"},
      {"IN.TXT", "typed line\r\nsecond line\r\n"},
      EXIT_WITH,
      READ_LINE},
     "",
     {"seen", "code 1", "one", "two", "code 5", "read [typed line]", "read []",
      "File creation error - NOFOLDER\\X.TXT", "File not found - NONE.TXT", "Syntax error",
      "read [piped]", "\"a | b\"", "end"},
     {{"OUT.TXT", "one\r\ntwo\r\ncode 5\n"}},
     {"NOFOLDER"}},
    {"Pipes",
     "Pipes between internal commands, a host program and DOS-side programs; | in quotes",
     {{"GO.BAT", "@ECHO OFF\r\nTYPE LIST.TXT | SORT\r\nTYPE LIST.TXT | UPCASE | FIND \"I\"\r\n"
                 "ECHO \"x|y\" | FIND \"|\"\r\nTYPE LIST.TXT | FIND \"i\" | SORT /R > OUT.TXT\r\n"
                 "ECHO x |\r\nECHO | |\r\nECHO end\r\n"},
      {"LIST.TXT", "pear\r\napple\r\nfig\r\nkiwi\r\n"},
      {"UPCASE.COM", "#!/bin/sh\ntr a-z A-Z\n"}},
     "",
     {"apple", "fig", "kiwi", "pear", "FIG", "KIWI", "\"x|y\"", "Syntax error", "Syntax error",
      "end"},
     {{"OUT.TXT", "kiwi\r\nfig\r\n"}},
     {}},
    {"MoreThanAScreen",
     "MORE of more than a screen: a key for the next one, the prompt taken away",
     {{"GO.BAT", "@ECHO OFF\r\nTYPE LONG.TXT | MORE\r\nECHO end\r\n"},
      {"LONG.TXT",
       "line 1\r\nline 2\r\nline 3\r\nline 4\r\nline 5\r\nline 6\r\nline 7\r\nline 8\r\nline "
       "9\r\nline 10\r\nline 11\r\nline 12\r\nline 13\r\nline 14\r\nline 15\r\nline 16\r\nline "
       "17\r\nline 18\r\nline 19\r\nline 20\r\nline 21\r\nline 22\r\nline 23\r\nline 24\r\nline "
       "25\r\nline 26\r\nline 27\r\nline 28\r\nline 29\r\nline 30\r\n"}},
     "",
     {"line 8",  "line 9",  "line 10", "line 11", "line 12", "line 13", "line 14", "line 15",
      "line 16", "line 17", "line 18", "line 19", "line 20", "line 21", "line 22", "line 23",
      "line 24", "line 25", "line 26", "line 27", "line 28", "line 29", "line 30", "end"},
     {},
     {},
     " "},
    {"FindSwitches",
     "FIND with /I, /V with /N, /C on a file and on its input; errors and exit codes",
     {{"GO.BAT", "@ECHO OFF\r\nFIND \"apple\" NOTES.TXT\r\nFIND /I \"apple\" NOTES.TXT\r\n"
                 "FIND /V /N \"apple\" NOTES.TXT\r\nFIND /C /I \"apple pie\" NOTES.TXT\r\n"
                 "TYPE NOTES.TXT | FIND /C \"an\"\r\nFIND \"plum\" NOTES.TXT > NUL\r\n"
                 "IF ERRORLEVEL 1 ECHO none found\r\nFIND \"x\" NONE.TXT\r\n"
                 "FIND apple NOTES.TXT\r\nIF ERRORLEVEL 2 ECHO error\r\n"},
      {"NOTES.TXT", "Apple pie\r\nbanana\r\napple juice\r\ncherry\r\n\x1Ahidden apple\r\n"}},
     "",
     {"", "---------- NOTES.TXT", "apple juice", "", "---------- NOTES.TXT", "Apple pie",
      "apple juice", "", "---------- NOTES.TXT", "[1]Apple pie", "[2]banana", "[4]cherry",
      "---------- NOTES.TXT: 1", "1", "none found", "File not found - NONE.TXT",
      "FIND: Parameter format not correct", "error"},
     {},
     {}},
    {"SortOrders",
     "SORT from a file, /R, and /+n comparing from a column",
     {{"GO.BAT", "@ECHO OFF\r\nSORT < LIST.TXT\r\nSORT /R < LIST.TXT\r\nSORT /+2 < LIST.TXT\r\n"},
      {"LIST.TXT", "pear\r\nApple\r\nfig\r\nkiwi\r\n"}},
     "",
     {"Apple", "fig", "kiwi", "pear", "pear", "kiwi", "fig", "Apple", "pear", "fig", "kiwi",
      "Apple"},
     {},
     {}},
    {"CtrlZIsAKey",
     "Ctrl+Z typed is a key for the program, not the terminal's stop",
     {{"GO.BAT", "@ECHO OFF\r\nPAUSE\r\nECHO after\r\n"}},
     "",
     {"Press any key to continue . . .", "after"},
     {},
     {},
     "\x1A"},
    {"CopyJoins",
     "COPY a+b, a wildcard onto one file, /B, CON up to Ctrl+Z, a file onto itself",
     {{"GO.BAT", "@ECHO OFF\r\nCOPY A.DAT+B.DAT AB.DAT\r\nCOPY /B A.DAT + Z.DAT AZ.DAT\r\n"
                 "COPY A.DAT+Z.DAT TEXT.DAT\r\nCOPY DOCS\\*.TXT ALL.TXT\r\nCOPY A.DAT a.dat\r\n"
                 "COPY CON TYPED.TXT\r\n"},
      {"A.DAT", "aaa\r\n"},
      {"B.DAT", "bbb\r\n"},
      {"Z.DAT", "zz\x1Atail"},
      {"DOCS/ONE.TXT", "one\r\n"},
      {"DOCS/TWO.TXT", "two\r\n"}},
     "",
     {"A.DAT", "B.DAT", "        1 file(s) copied", "A.DAT", "Z.DAT", "        1 file(s) copied",
      "A.DAT", "Z.DAT", "        1 file(s) copied", "DOCS\\ONE.TXT", "DOCS\\TWO.TXT",
      "        1 file(s) copied", "File cannot be copied onto itself", "        0 file(s) copied",
      "first", "second^Z", "        1 file(s) copied"},
     {{"AB.DAT", "aaa\r\nbbb\r\n\x1A"},
      {"AZ.DAT", "aaa\r\nzz\x1Atail"},
      {"TEXT.DAT", "aaa\r\nzz\x1A"},
      {"ALL.TXT", "one\r\ntwo\r\n\x1A"},
      {"A.DAT", "aaa\r\n"},
      {"TYPED.TXT", "first\r\nsecond"}},
     {},
     "first\rsecond\x1A\r"},
    {"RenameAndDeleteWildcards",
     "REN and DEL with wildcards in the name and the extension; a name taken",
     {{"GO.BAT", "@ECHO OFF\r\nREN *.TXT *.BAK\r\nREN A?.DAT C?.DAT\r\nREN B.DAT KEEP.BAK\r\n"
                 "REN NONE.DAT X.DAT\r\nDEL ?.BAK\r\nDEL C1.*\r\nDEL NONE.*\r\n"},
      {"A1.DAT", "1"},
      {"A2.DAT", "2"},
      {"B.DAT", "b"},
      {"X.TXT", "x"},
      {"YY.TXT", "y"},
      {"KEEP.BAK", "k"}},
     "",
     {"Duplicate file name or file not found", "Duplicate file name or file not found",
      "File not found"},
     {{"C2.DAT", "2"}, {"YY.BAK", "y"}, {"KEEP.BAK", "k"}, {"B.DAT", "b"}},
     {"A1.DAT", "A2.DAT", "C1.DAT", "X.TXT", "X.BAK", "YY.TXT"}},
    {"DirSwitches",
     "DIR /B with /O:N, /O:-S, /S, /A:H, /L and DIRCMD; nothing found; a switch DIR lacks",
     {{"GO.BAT", "@ECHO OFF\r\nDIR /B /O:N DOCS\r\nDIR /B /O:-S DOCS\\*.*\r\nDIR /B /S /ON DOCS\r\n"
                 "DIR /B /A:H DOCS\r\nSET DIRCMD=/B /L\r\nDIR DOCS\\*.TXT /O-N\r\n"
                 "DIR DOCS\\*.NO /-B\r\nDIR /X\r\n"},
      {"DOCS/B.TXT", std::string(300, 'b')},
      {"DOCS/A.DOC", "aaaaa"},
      {"DOCS/C.TXT", std::string(50, 'c')},
      {"DOCS/SUB/D.TXT", "d"},
      {"DOCS/.secret", "s"}},
     "",
     {"A.DOC",
      "B.TXT",
      "C.TXT",
      "SUB",
      "B.TXT",
      "C.TXT",
      "A.DOC",
      "SUB",
      "C:\\DOCS\\A.DOC",
      "C:\\DOCS\\B.TXT",
      "C:\\DOCS\\C.TXT",
      "C:\\DOCS\\SUB",
      "C:\\DOCS\\SUB\\D.TXT",
      "SECRET~1",
      "c.txt",
      "b.txt",
      "",
      " Directory of C:\\DOCS",
      "",
      "File not found",
      "Invalid switch - /X"},
     {},
     {}},
    {"DirSummaries",
     "DIR /S's summary of each folder and of all, and /W's rows, through FIND",
     {{"GO.BAT", "@ECHO OFF\r\nDIR /S DOCS | FIND \"file(s)\"\r\nDIR /S DOCS | FIND \"Total\"\r\n"
                 "DIR /W /ON DOCS | FIND \"[\"\r\n"},
      {"DOCS/B.TXT", std::string(300, 'b')},
      {"DOCS/A.DOC", "aaaaa"},
      {"DOCS/C.TXT", std::string(50, 'c')},
      {"DOCS/SUB/D.TXT", "d"}},
     "",
     {"        3 file(s)            355 bytes", "        1 file(s)              1 bytes",
      "        4 file(s)            356 bytes", "     Total files listed:",
      "[.]             [..]            A.DOC           B.TXT           C.TXT", "[SUB]"},
     {},
     {}},
    {"DirPauses",
     "DIR /P waits for a key after a screen",
     withNumberedFiles({{"GO.BAT", "@DIR /B /P *.TXT\r\n"}}, 24),
     "",
     joinedRows(numberedNames(2, 23), {"Press any key to continue . . .", "F24.TXT"}),
     {},
     {},
     " "},
    {"AttribAndMove",
     "ATTRIB +R (DEL then refused) and -H; MOVE of a long-named file, to a new name, of a folder",
     {{"GO.BAT", "@ECHO OFF\r\nATTRIB +R A.TXT\r\nATTRIB A.TXT\r\nDEL A.TXT\r\n"
                 "ATTRIB -H SECRET~1\r\nATTRIB SECRET\r\nATTRIB +H NONE.TXT\r\nMD ARCHIVE\r\n"
                 "MOVE DOCS\\LOE51B~1.TXT ARCHIVE\r\nMOVE B.TXT ARCHIVE\\C.TXT\r\n"
                 "MOVE DOCS KEPT\r\n"},
      {"A.TXT", "a"},
      {"B.TXT", "b"},
      {".secret", "s"},
      {"DOCS/long name.txt", "long"}},
     "",
     {"A    R     C:\\A.TXT", "Access denied - A.TXT", "A          C:\\SECRET",
      "File not found - NONE.TXT", "C:\\DOCS\\LOE51B~1.TXT => C:\\ARCHIVE\\LOE51B~1.TXT [ok]",
      "C:\\B.TXT => C:\\ARCHIVE\\C.TXT [ok]", "C:\\DOCS => C:\\KEPT [ok]"},
     {{"A.TXT", "a"}, {"secret", "s"}, {"ARCHIVE/long name.txt", "long"}, {"ARCHIVE/C.TXT", "b"}},
     {".secret", "B.TXT", "DOCS"}},
    {"EchoAndAt",
     "ECHO ON and OFF, ECHO. and the @ prefix, also after a FOR's DO",
     {{"GO.BAT", "ECHO ON\r\nECHO shown\r\n@ECHO quiet\r\n@ECHO OFF\r\nECHO\r\nECHO.\r\n"
                 "ECHO.dot\r\nECHO ON\r\nREM a remark\r\n@ECHO\r\n"
                 "@FOR %%v IN (a) DO ECHO %%v\r\n@FOR %%v IN (b) DO @ECHO %%v\r\n"}},
     "",
     {"C:\\>ECHO ON", "C:\\>ECHO shown", "shown", "quiet", "ECHO is off", "", "dot",
      "C:\\>REM a remark", "ECHO is on", "C:\\>ECHO a", "a", "b"},
     {},
     {}},
    {"Variables",
     "%VAR% of the environment, %% and a lone %",
     {{"GO.BAT", "@ECHO OFF\r\nSET COLOR=blue sky\r\nECHO [%COLOR%] [%color%] [%UNSET%]\r\n"
                 "ECHO 50%% of 10%\r\n"}},
     "",
     {"[blue sky] [blue sky] []", "50% of 10"},
     {},
     {}},
    {"ChangedWhileItRuns",
     "A batch file is read again for each line: what it holds now runs, as in DOS",
     {{"GO.BAT", "@ECHO OFF\r\nECHO @ECHO added>> GO.BAT\r\nECHO first\r\n"}},
     "",
     {"first", "added"},
     {},
     {}},
    {"DeletedWhileItRuns",
     "A batch file deleted by one of its lines",
     {{"GO.BAT", "@ECHO OFF\r\nDEL GO.BAT\r\nECHO still here\r\n"}},
     "",
     {"Batch file missing"},
     {},
     {"GO.BAT"}},
    {"LongLine",
     "A line longer than any DOS allows is cut",
     {{"GO.BAT", "@ECHO OFF\r\n>LONG.TXT ECHO " + std::string(5000, 'x') + "\r\nECHO next\r\n"}},
     "",
     {"next"},
     {{"LONG.TXT", std::string(1024 - 15, 'x') + "\r\n"}},
     {}},
    {"UnknownCommand",
     "An unknown command in a batch file: the batch goes on",
     {{"GO.BAT", "@ECHO OFF\r\nNOSUCH one\r\nECHO goes on\r\n"}},
     "",
     {"Bad command or file name", "goes on"},
     {},
     {}},
};

// googletest finds this through the parameter's namespace, so it must stay in the same one as the
// type. Without it a failure would print the row as raw bytes.
void PrintTo(const BatchCase& c, std::ostream* os) {
    *os << c.name;
}

// Uses EXPECT for the results, so one run reports a wrong screen together with wrong or leftover
// files.
TEST_P(BatchTest, LeavesItsScreenAndFiles) {
    const BatchCase& c = GetParam();
    // Adds the description of the construct to each failure reported below, next to the short test
    // name.
    SCOPED_TRACE(c.what);
    for (const FileOnDrive& file : c.given) {
        // The flag is true for names containing ".COM", which in this table are the host shell
        // scripts CODE.COM, READ.COM and UPCASE.COM; batch and data files get false.
        put(file.path, file.contents, std::string(file.path).find(".COM") != std::string::npos);
    }
    // The interpreter itself must end with DOS_OK in each case, also where the batch file stops
    // early, as with a missing label, or its last program failed.
    EXPECT_EQ(run("C:\\DOS\\COMMAND.COM", std::string("/C GO ") + c.arguments, c.typed), DOS_OK);
    EXPECT_EQ(screenRows(), c.screen) << textScreen();
    for (const FileOnDrive& file : c.made) {
        EXPECT_EQ(readFile(drive.onC(file.path)), file.contents) << file.path;
    }
    for (const char* path : c.absent) {
        EXPECT_FALSE(fileExists(drive.onC(path))) << path;
    }
    // A pipe's files go when its line is done.
    DIR* scratch = opendir(execScratchFolder().c_str());
    // ASSERT, not EXPECT, because the loop below would hand a null pointer to readdir.
    ASSERT_NE(scratch, nullptr);
    while (dirent* entry = readdir(scratch)) {
        // rfind from position 0 can match only at the start, so it returns 0 for a name beginning
        // with "pipe-" and npos for others, "." and ".." among them.
        EXPECT_NE(std::string(entry->d_name).rfind("pipe-", 0), 0u) << entry->d_name;
    }
    // Reached also when a name failed the check, since EXPECT does not leave the function.
    closedir(scratch);
}

// Gives names such as Constructs/BatchTest.LeavesItsScreenAndFiles/IfExist; without the naming
// function the cases would be numbered, and a new row would shift the numbers after it.
INSTANTIATE_TEST_SUITE_P(Constructs, BatchTest, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<BatchCase>& info) {
                             return std::string(info.param.name);
                         });

using CommandInterpreterTest = DosProgramsFixture;

// A program's output redirected to a file is DOS text: code page 437, CR LF.
TEST_F(CommandInterpreterTest, RedirectedOutputIsDosText) {
    // Byte 0x82 is e with an acute accent in code page 437. The escape ends at the space; a hex
    // digit straight after it would be taken as part of the number.
    put("GO.BAT",
        "@ECHO OFF\r\nXCOPY /? > XCOPY.TXT\r\nECHO caf\x82 > CAFE.TXT\r\nDIR /? > DIR.TXT\r\n");
    EXPECT_EQ(run("C:\\DOS\\COMMAND.COM", "/C GO"), DOS_OK);
    // Tests only how the help text begins, so its later lines can change without touching this
    // test, while the CR LF line ends are still pinned.
    EXPECT_EQ(
        readFile(drive.onC("XCOPY.TXT")).rfind("Copies files and directory trees.\r\n\r\n", 0), 0u);
    // The byte arrives unchanged, and the blank before ">" is not part of the output.
    EXPECT_EQ(readFile(drive.onC("CAFE.TXT")), "caf\x82\r\n");
    EXPECT_EQ(readFile(drive.onC("DIR.TXT")).rfind("Lists the files in a directory.\r\n", 0), 0u);
    // An empty first row shows that the redirected text did not reach the screen as well.
    EXPECT_EQ(textRow(0), "");
}

// At the prompt FOR takes "%v", shows each command it runs (ECHO is on) with its own
// redirection, and "@" is no part of a command.
TEST_F(CommandInterpreterTest, ForAtThePromptWithARedirectionEach) {
    // Without arguments the interpreter prompts and reads the typed text, "\r" being Enter. The
    // closing EXIT is needed to end the run.
    EXPECT_EQ(run("C:\\DOS\\COMMAND.COM", nullptr,
                  "FOR %v IN (ONE TWO) DO ECHO %v > %v.TXT\r@ECHO typed\rEXIT\r"),
              DOS_OK);
    // Each file holds just its own word, so "%v" is replaced in the file name too and the
    // redirection is opened anew for each round.
    EXPECT_EQ(readFile(drive.onC("ONE.TXT")), "ONE\r\n");
    EXPECT_EQ(readFile(drive.onC("TWO.TXT")), "TWO\r\n");
    EXPECT_TRUE(screenHas("C:\\>ECHO TWO > TWO.TXT\n")) << textScreen();
    // The line breaks on both sides demand a row of its own; the typed command's row also ends in
    // "typed" but begins with the prompt.
    EXPECT_TRUE(screenHas("\ntyped\n")) << textScreen();
}

// MORE stops after a screen of text with its prompt on the last row and goes on at a key.
TEST_F(CommandInterpreterTest, MoreWaitsForAKeyAfterEachScreen) {
    std::string text;
    // Thirty lines are more than one screen of 25 rows and less than two, so a single key is
    // enough to reach the end.
    for (int line = 1; line <= 30; ++line) {
        text += "line " + std::to_string(line) + "\r\n";
    }
    put("LONG.TXT", text);
    bool waited = false;
    // The hook is called again and again during the run and works on this function's variables by
    // reference. The flag lets it act once; otherwise a later call could find the prompt still
    // there and send a second key.
    whileRunning() = [&] {
        if (!waited && textRow(TEXT_ROWS - 1) == "-- More --") {
            waited = true;
            EXPECT_EQ(textRow(0), "line 1");
            EXPECT_EQ(textRow(TEXT_ROWS - 2), "line 24");
            machineSendToChild("x");
        }
    };
    EXPECT_EQ(run("C:\\DOS\\COMMAND.COM", "/C MORE LONG.TXT"), DOS_OK);
    // The checks inside the hook run only if the prompt was seen, so this one keeps the test from
    // passing without them.
    EXPECT_TRUE(waited) << textScreen();
    EXPECT_EQ(textRow(TEXT_ROWS - 2), "line 30") << textScreen();
    EXPECT_FALSE(screenHas("More")) << textScreen();
}

// A batch file that CALLs itself stops at a depth the interpreter's stack allows, says so,
// and each level goes on after its CALL.
TEST_F(CommandInterpreterTest, CallingItselfEndsWithAMessage) {
    // The CALL has no condition, so only the interpreter's depth limit ends the recursion.
    put("GO.BAT", "@ECHO OFF\r\nCALL GO\r\nECHO back\r\n");
    // The redirection covers the whole run, nested levels included; the screen could not hold all
    // 33 lines.
    EXPECT_EQ(run("C:\\DOS\\COMMAND.COM", "/C GO > LOG.TXT"), DOS_OK);
    std::string expected = "Batch files nested too deeply - GO.BAT\r\n";
    // The message comes first, from the CALL refused at the deepest level. Then each of the 32
    // running levels, the outermost included, prints its "back" as it returns. A changed depth
    // limit changes this count.
    for (int level = 0; level < 32; ++level) {
        expected += "back\r\n";
    }
    EXPECT_EQ(readFile(drive.onC("LOG.TXT")), expected);
}

// A program started with its input redirected reads a DOS text file's lines, CR LF ending
// each, as the answers to its questions.
TEST_F(CommandInterpreterTest, AProgramAnswersFromADosTextFile) {
    put("ANSWERS.TXT", "A\r\ntxt\r\nEDIT.COM\r\nS\r\n");
    EXPECT_EQ(run("C:\\DOS\\COMMAND.COM", "/C EXTBIND < ANSWERS.TXT > NUL"), DOS_OK);
    // The answer "txt" is stored in capitals, and a CR left on an answer would show up as an extra
    // byte in this record.
    EXPECT_EQ(readFile(drive.onC("FILEASSC.DAT")), "TXT EDIT.COM\r\n");
}

// Ctrl+C while a batch file runs, in a line of its own or in a program it started, asks
// whether to end it; the interpreter stays at its prompt either way.
TEST_F(CommandInterpreterTest, CtrlCInABatchFileAsksWhetherToEndIt) {
    // Loops until it is interrupted, and prints the same word as LOOP.BAT so that one check in the
    // hook serves both batch files.
    put("WAITER.SH", "#!/bin/sh\necho waiting\nwhile :; do /bin/sleep 0.05; done\n", true);
    // Starts no program, so here Ctrl+C reaches the interpreter while it runs the batch file's own
    // lines.
    put("LOOP.BAT", "@ECHO OFF\r\nECHO waiting\r\n:AGAIN\r\nGOTO AGAIN\r\n");
    // The last line can run only if the batch file goes on after its program was stopped.
    put("PROGRAM.BAT", "@ECHO OFF\r\nWAITER.SH\r\nECHO went on\r\n");
    struct Case {
        const char* batch;  // what is typed at the prompt
        const char* answer; // to "Terminate batch job"
        bool wentOn;        // the batch's line after the program ran
    };
    // LOOP is not tried with "n", because it would then go round forever.
    const Case cases[] = {
        {"LOOP", "y", false},
        {"PROGRAM", "y", false},
        {"PROGRAM", "n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.batch) + " " + c.answer);
        // Counts the steps done: 1 the batch is started, 2 Ctrl+C is sent, 3 the question is
        // answered, 4 the closing commands are typed. Each step waits for its text on the screen,
        // so no key is sent early or twice.
        int stage = 0;
        const std::string question = "Terminate batch job [Y/N]?";
        // Set anew for each case, because it refers to this round's stage, question and case,
        // which end with the round.
        whileRunning() = [&] {
            std::string screen = textScreen();
            if (stage == 0 && screen.find("C:\\>") != std::string::npos) {
                machineSendToChild(std::string(c.batch) + "\r");
                stage = 1;
            } else if (stage == 1 && screen.find("waiting") != std::string::npos) {
                // Byte 3 is what a terminal sends for Ctrl+C.
                machineSendToChild("\x03");
                stage = 2;
            } else if (stage == 2 && screen.find(question) != std::string::npos) {
                // One letter without Enter answers the question.
                machineSendToChild(c.answer);
                stage = 3;
            } else if (stage == 3 &&
                       screen.find("C:\\>", screen.find(question)) != std::string::npos) {
                // Sent only when a prompt stands after the question; searching from the top would
                // find the one the batch file was started from and type too early. EXIT then ends
                // the run.
                machineSendToChild("ECHO still here\rEXIT\r");
                stage = 4;
            }
        };
        EXPECT_EQ(run("C:\\DOS\\COMMAND.COM", nullptr), DOS_OK);
        // A lower number tells which step the session stopped at, for instance 2 if the question
        // never appeared.
        EXPECT_EQ(stage, 4);
        EXPECT_TRUE(screenHas("still here")) << textScreen();
        // Compared in both directions, so the line must be missing after "y" as well as present
        // after "n".
        EXPECT_EQ(screenHas("went on"), c.wentOn) << textScreen();
    }
}

} // namespace
