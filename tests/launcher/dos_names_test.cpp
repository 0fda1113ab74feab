// Genuine DOS programs in DOSBox see the drives under the names the shell shows: the program
// named runs, the file named is the one opened, a new entry gets the host name the shell gives
// it; the exit code and redirections come back. Each program is built with nasm and leaves
// files the test then checks on the host.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>

#include "dos/dos_internal.h"
#include "exec/dos_view.h"
#include "exec/exec_confine.h"
#include "launcher_fixture.h"
#include "support/dos_programs.h"
#include "support/scripted_input.h"

namespace {

// What a test program does, one step after the other; any failing step ends it with code 1.
struct Step {
    enum Kind : uint8_t { CREATE, APPEND, MKDIR, COPY } kind;
    std::string name; // DOS path of the file or folder (COPY: the file read)
    std::string text; // what is written (COPY: the DOS path of the copy)
};

std::string bytes(const std::string& text) {
    std::string list;
    for (unsigned char c : text) {
        list += (list.empty() ? "" : ",") + std::to_string(c);
    }
    return list.empty() ? "0" : list;
}

std::string assembly(const std::vector<Step>& steps, int exitCode) {
    std::string code = "org 100h\n";
    std::string data;
    auto writeText = [&](size_t i) {
        return "    mov bx, ax\n    mov ah, 40h\n    mov cx, t" + std::to_string(i) + "len\n" +
               "    mov dx, t" + std::to_string(i) + "\n    int 21h\n    jc fail\n" +
               "    mov ah, 3Eh\n    int 21h\n";
    };
    for (size_t i = 0; i < steps.size(); i++) {
        std::string n = "n" + std::to_string(i);
        std::string t = "t" + std::to_string(i);
        data += n + " db " + bytes(steps[i].name) + ", 0\n";
        data += t + " db " + bytes(steps[i].text) + "\n" + t + "len equ $ - " + t + "\n";
        switch (steps[i].kind) {
        case Step::CREATE:
            code += "    mov ah, 3Ch\n    xor cx, cx\n    mov dx, " + n + "\n    int 21h\n" +
                    "    jc fail\n" + writeText(i);
            break;
        case Step::APPEND:
            code += "    mov ax, 3D02h\n    mov dx, " + n + "\n    int 21h\n    jc fail\n" +
                    "    mov bx, ax\n    mov ax, 4202h\n    xor cx, cx\n    xor dx, dx\n" +
                    "    int 21h\n    jc fail\n    mov ax, bx\n" + writeText(i);
            break;
        case Step::MKDIR:
            code += "    mov ah, 39h\n    mov dx, " + n + "\n    int 21h\n    jc fail\n";
            break;
        case Step::COPY:
            data += t + "z db " + bytes(steps[i].text) + ", 0\n";
            code += "    mov ax, 3D00h\n    mov dx, " + n + "\n    int 21h\n    jc fail\n" +
                    "    mov bx, ax\n    mov ah, 3Fh\n    mov cx, 512\n    mov dx, buf\n" +
                    "    int 21h\n    jc fail\n    mov [got], ax\n    mov ah, 3Eh\n    int 21h\n" +
                    "    mov ah, 3Ch\n    xor cx, cx\n    mov dx, " + t + "z\n    int 21h\n" +
                    "    jc fail\n    mov bx, ax\n    mov ah, 40h\n    mov cx, [got]\n" +
                    "    mov dx, buf\n    int 21h\n    jc fail\n    mov ah, 3Eh\n    int 21h\n";
            break;
        }
    }
    code += "    mov ax, 4C" + std::string(exitCode < 16 ? "0" : "") + [&] {
        char hex[4];
        snprintf(hex, sizeof hex, "%X", exitCode);
        return std::string(hex);
    }() + "h\n    int 21h\nfail:\n    mov ax, 4C01h\n    int 21h\n";
    return code + data + "got dw 0\nbuf:\n";
}

// CAT: standard input to standard output.
const char* const CAT_ASSEMBLY = "org 100h\nagain:\n    mov ah, 3Fh\n    xor bx, bx\n"
                                 "    mov cx, 128\n    mov dx, buf\n    int 21h\n    jc done\n"
                                 "    or ax, ax\n    jz done\n    mov cx, ax\n    mov ah, 40h\n"
                                 "    mov bx, 1\n    mov dx, buf\n    int 21h\n    jmp again\n"
                                 "done:\n    mov ax, 4C00h\n    int 21h\nbuf:\n";

// ADDLINE: appends a line to the file its command tail names.
const char* const ADDLINE_ASSEMBLY =
    "org 100h\n    mov si, 81h\nskip:\n    lodsb\n    cmp al, ' '\n    je skip\n"
    "    cmp al, 13\n    je fail\n    lea dx, [si-1]\nfind:\n    lodsb\n    cmp al, ' '\n"
    "    je term\n    cmp al, 13\n    jne find\nterm:\n    mov byte [si-1], 0\n"
    "    mov ax, 3D02h\n    int 21h\n    jc fail\n    mov bx, ax\n    mov ax, 4202h\n"
    "    xor cx, cx\n    xor dx, dx\n    int 21h\n    mov ah, 40h\n    mov cx, 5\n"
    "    mov dx, text\n    int 21h\n    mov ah, 3Eh\n    int 21h\n    mov ax, 4C00h\n"
    "    int 21h\nfail:\n    mov ax, 4C01h\n    int 21h\ntext db 'two', 13, 10\n";

bool haveTools() {
    return std::system("command -v dosbox >/dev/null 2>&1") == 0 &&
           std::system("command -v nasm >/dev/null 2>&1") == 0;
}

// Assembles `source` into `target` (a host path).
void assemble(const TempDrive& drive, const std::string& target, const std::string& source) {
    static int count = 0;
    std::string asmPath = drive.path("prog" + std::to_string(count++) + ".asm");
    writeFile(asmPath, source);
    writeFile(target, ""); // its folders
    std::string build = "nasm -f bin -o '" + target + "' '" + asmPath + "'";
    ASSERT_EQ(std::system(build.c_str()), 0) << source;
}

// The DOS path the shell shows for a host path on C: ("Program Files/GAME.COM").
std::string shown(const std::string& relative) {
    std::string dosPath = "C:";
    std::string folder;
    size_t at = 0;
    while (at <= relative.size()) {
        size_t end = relative.find('/', at);
        end = end == std::string::npos ? relative.size() : end;
        std::string hostName = relative.substr(at, end - at);
        auto names = dosFolderNames(DRIVE_C, folder);
        std::string dosName;
        for (const DosName& name : names ? *names : std::vector<DosName>()) {
            dosName = name.hostName == hostName ? name.dosName : dosName;
        }
        EXPECT_FALSE(dosName.empty()) << relative;
        dosPath += "\\" + dosName;
        folder = hostJoin(folder, hostName);
        at = end + 1;
    }
    return dosPath;
}

// Nothing of this process's views stays mounted after the runs (other processes' may be).
bool noViewsMounted() {
    return readFile("/proc/self/mounts").find(execScratchFolder()) == std::string::npos;
}

struct DosNamesTest : LauncherTest {
    void SetUp() override {
        LauncherTest::SetUp();
        scriptedInputReset();
        platformSetFrontEnd(scriptedFrontEnd());
        machineSetExecTimeout(60);
    }
};

// The table: each program is started by the name the shell shows, and the host files say
// whether the program named ran and the file named was the one it used.
TEST_F(DosNamesTest, ProgramsAndFilesAreTheOnesTheShellNames) {
    std::string missing = dosProgramsMissing();
    if (!missing.empty()) {
        GTEST_SKIP() << missing;
    }
    // 1. The host files first, so that every alias is known before a program names it.
    put("DATA/Long File Name.txt", "one\r\n");
    put("DATA/LONGFI~1.TXT", "other"); // the alias DOSBox would have given the long one
    put("caf\xC3\xA9.txt", "coffee");
    put("WORK/KEEP", "");
    struct Case {
        const char* what;                         // the case
        std::string program;                      // host path of the program on C:
        std::vector<Step> steps;                  // what it does
        int exitCode;                             // how it ends
        std::map<std::string, std::string> after; // host files and their contents afterwards
    };
    std::vector<Case> cases = {
        {"in a long-named folder",
         "Program Files/GAME.COM",
         {{Step::CREATE, "C:\\GAME.TXT", "game"}},
         0,
         {{"GAME.TXT", "game"}}},
        {"colliding 1",
         "GAMES/a bcd.com",
         {{Step::CREATE, "C:\\GAMES\\WHO.TXT", "a bcd"}},
         0,
         {{"GAMES/WHO.TXT", "a bcd"}}},
        {"colliding 2",
         "GAMES/ab cd.com",
         {{Step::CREATE, "C:\\GAMES\\WHO.TXT", "ab cd"}},
         0,
         {{"GAMES/WHO.TXT", "ab cd"}}},
        {"colliding 3",
         "GAMES/abc d.com",
         {{Step::CREATE, "C:\\GAMES\\WHO.TXT", "abc d"}},
         0,
         {{"GAMES/WHO.TXT", "abc d"}}},
        {"punctuated",
         "Space+Invaders.com",
         {{Step::CREATE, "C:\\SPACE.TXT", "space"}},
         0,
         {{"SPACE.TXT", "space"}}},
        {"appending by alias",
         "APPEND.COM",
         {},
         0,
         {{"DATA/Long File Name.txt", "one\r\ntwo\r\n"}, {"DATA/LONGFI~1.TXT", "other"}}},
        // DOSBox of its own would call the long one LONGFI~1.TXT.
        {"the real LONGFI~1.TXT",
         "APPEND2.COM",
         {{Step::APPEND, "C:\\DATA\\LONGFI~1.TXT", "!"}},
         0,
         {{"DATA/Long File Name.txt", "one\r\ntwo\r\n"}, {"DATA/LONGFI~1.TXT", "other!"}}},
        {"new file and folder",
         "MAKE.COM",
         {{Step::CREATE, "C:\\WORK\\NEWFILE.TXT", "new"}, {Step::MKDIR, "C:\\WORK\\NEWDIR", ""}},
         0,
         {{"WORK/NEWFILE.TXT", "new"}}},
        {"code-page name", "READ.COM", {}, 0, {{"GOT.TXT", "coffee"}}},
        {"exit code", "RET3.COM", {}, 3, {}},
    };
    for (Case& c : cases) {
        put(c.program, "");
    }
    // The data files by the names the shell shows, now that they are all there.
    for (Case& c : cases) {
        if (c.program == "APPEND.COM") {
            c.steps = {{Step::APPEND, shown("DATA/Long File Name.txt"), "two\r\n"}};
        } else if (c.program == "READ.COM") {
            c.steps = {{Step::COPY, shown("caf\xC3\xA9.txt"), "C:\\GOT.TXT"}};
        }
    }
    for (const Case& c : cases) {
        assemble(drive, drive.onC(c.program), assembly(c.steps, c.exitCode));
    }

    // 2. Each program from the root, by the name the shell lists it under.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string program = shown(c.program);
        EXPECT_EQ(execProgram(program.c_str(), nullptr), DOS_OK) << program;
        EXPECT_EQ(dosReturnCode(), c.exitCode) << program;
        for (const auto& [host, contents] : c.after) {
            EXPECT_EQ(readFile(drive.onC(host)), contents) << host;
        }
    }
    struct stat status {};
    EXPECT_EQ(stat(drive.onC("WORK/NEWDIR").c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    EXPECT_TRUE(noViewsMounted());
}

// A name the shell handed out stays with its file in DOSBox too: "ab cd.com", listed first,
// keeps ABCD~1.COM when "a bcd.com" (first in order) comes later.
TEST_F(DosNamesTest, ANameHandedOutBeforeNamesTheSameProgramInDosBox) {
    std::string missing = dosProgramsMissing();
    if (!missing.empty()) {
        GTEST_SKIP() << missing;
    }
    put("GAMES/ab cd.com", "");
    assemble(drive, drive.onC("GAMES/ab cd.com"),
             assembly({{Step::CREATE, "C:\\WHO.TXT", "ab cd"}}, 0));
    ASSERT_EQ(shown("GAMES/ab cd.com"), "C:\\GAMES\\ABCD~1.COM");
    put("GAMES/a bcd.com", "");
    assemble(drive, drive.onC("GAMES/a bcd.com"),
             assembly({{Step::CREATE, "C:\\WHO.TXT", "a bcd"}}, 0));
    ASSERT_EQ(shown("GAMES/a bcd.com"), "C:\\GAMES\\ABCD~2.COM");
    for (const char* who : {"ab cd", "a bcd"}) {
        std::string program = shown(std::string("GAMES/") + who + ".com");
        EXPECT_EQ(execProgram(program.c_str(), nullptr), DOS_OK);
        EXPECT_EQ(readFile(drive.onC("WHO.TXT")), who) << program;
    }
}

// COMMAND.COM starts DOS programs with the same names; IF ERRORLEVEL sees their exit code,
// and <, >, >> and | reach them.
TEST_F(DosNamesTest, CommandComRunsTheProgramNamedWithItsCodeAndRedirections) {
    std::string missing = dosProgramsMissing();
    if (!missing.empty()) {
        GTEST_SKIP() << missing;
    }
    put("DOS/COMMAND.COM", readFile(std::string(VELMORA_BUILD_DIR) + "/drive_c/DOS/COMMAND.COM"),
        true);
    for (const char* name : {"a bcd", "ab cd", "abc d"}) {
        put(std::string("GAMES/") + name + ".com", "");
    }
    for (const char* name : {"a bcd", "ab cd", "abc d"}) {
        assemble(drive, drive.onC(std::string("GAMES/") + name + ".com"),
                 assembly({{Step::CREATE, "C:\\WHO.TXT", name}}, 0));
    }
    assemble(drive, drive.onC("RET3.COM"), assembly({}, 3));
    assemble(drive, drive.onC("CAT.COM"), CAT_ASSEMBLY);
    put("IN.TXT", "hello cat\r\n");
    put("GO.BAT", "@ECHO OFF\r\n" + shown("GAMES/ab cd.com") +
                      "\r\nRET3\r\nIF ERRORLEVEL 3 ECHO three> EL3.TXT\r\n"
                      "IF ERRORLEVEL 4 ECHO four> EL4.TXT\r\n"
                      "CAT < IN.TXT > OUT.TXT\r\nCAT < IN.TXT >> OUT.TXT\r\n"
                      "TYPE IN.TXT | CAT | CAT > PIPED.TXT\r\n");
    EXPECT_EQ(execProgram("C:\\DOS\\COMMAND.COM", "/C GO"), DOS_OK);
    EXPECT_EQ(readFile(drive.onC("WHO.TXT")), "ab cd");
    EXPECT_EQ(readFile(drive.onC("EL3.TXT")), "three\r\n");
    EXPECT_FALSE(fileExists(drive.onC("EL4.TXT")));
    EXPECT_EQ(readFile(drive.onC("OUT.TXT")), "hello cat\r\nhello cat\r\n");
    EXPECT_EQ(readFile(drive.onC("PIPED.TXT")), "hello cat\r\n");
    EXPECT_TRUE(noViewsMounted());
}

// Without FUSE nothing runs under a name DOSBox would make up: EXEC refuses, and velmora says
// why once.
TEST_F(DosNamesTest, WithoutFuseNoProgramRunsAndTheReasonIsSaidOnce) {
    if (!haveTools()) {
        GTEST_SKIP() << "dosbox or nasm is not installed";
    }
    put("Program Files/GAME.COM", "");
    assemble(drive, drive.onC("Program Files/GAME.COM"),
             assembly({{Step::CREATE, "C:\\GAME.TXT", "game"}}, 0));
    dosViewsDevice = drive.path("no-fuse");
    testing::internal::CaptureStderr();
    std::string program = shown("Program Files/GAME.COM");
    EXPECT_EQ(execProgram(program.c_str(), nullptr), DOS_ACCESS_DENIED);
    EXPECT_EQ(execProgram(program.c_str(), nullptr), DOS_ACCESS_DENIED);
    std::string said = testing::internal::GetCapturedStderr();
    dosViewsDevice = "/dev/fuse";
    EXPECT_FALSE(fileExists(drive.onC("GAME.TXT")));
    EXPECT_NE(said.find("FUSE cannot be used here"), std::string::npos) << said;
    EXPECT_EQ(said.find("FUSE"), said.rfind("FUSE")) << said;
}

// The whole shell, headless: the Run program dialog, a desktop shortcut and the file manager
// start the program the shell names, and the file manager lists what it made.
struct DosNamesShellTest : ::testing::Test {
    TempDrive drive;

    void SetUp() override {
        std::string missing = dosProgramsMissing();
        if (!missing.empty()) {
            GTEST_SKIP() << missing;
        }
        // The names as the shell of the run will show them, found by this process's DOS layer.
        ASSERT_TRUE(machineMapDrive('C', drive.driveC, false));
        for (const char* name : {"a bcd", "ab cd", "abc d"}) {
            writeFile(drive.onC(std::string("A Games/") + name + ".com"), "");
        }
        for (const char* name : {"a bcd", "ab cd", "abc d"}) {
            assemble(drive, drive.onC(std::string("A Games/") + name + ".com"),
                     assembly({{Step::CREATE, "WHO.TXT", name}}, 0));
        }
    }
};

TEST_F(DosNamesShellTest, RunDialogShortcutAndFileManagerStartTheProgramNamed) {
    struct Case {
        const char* what;   // how it is started
        std::string script; // the script
        std::string who;    // the program that must have run
    } cases[] = {
        {"Run program dialog",
         "ext 107\nkey 13\ntype " + shown("A Games/abc d.com") + "\nkey 13\nkey 32\n", "abc d"},
        {"shortcut", "ext 107\next 80\nkey 13\n", "ab cd"},
        // The root's first entry is the folder; its first file is ABCD~1.COM.
        {"file manager",
         "click 100 30\nclick 100 30\nwait 2\next 80\nkey 13\next 80\next 80\n"
         "ext 80\nkey 13\n",
         "a bcd"},
    };
    writeFile(drive.onC("DESKTOP/GAME.LNK"), shown("A Games/ab cd.com") + ";Game;20;80;0;");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        unlink(drive.onC("A Games/WHO.TXT").c_str());
        unlink(drive.onC("WHO.TXT").c_str());
        RunResult run = runScript(drive, c.script);
        ASSERT_TRUE(run.dump.is_object()) << run.output;
        ASSERT_EQ(run.dump["programsRun"].size(), 1u) << run.output;
        EXPECT_EQ(run.dump["programsRun"][0]["result"], 0);
        // The program runs in its own folder, or the file manager's.
        std::string who = readFile(drive.onC("A Games/WHO.TXT")) + readFile(drive.onC("WHO.TXT"));
        EXPECT_EQ(who, c.who);
        if (std::string(c.what) == "file manager") {
            // The window that started it lists the file it made.
            std::string rows;
            for (const auto& window : run.dump["windows"]) {
                for (const auto& widget : window["widgets"]) {
                    for (const auto& row : widget.value("rows", nlohmann::json::array())) {
                        rows += row.get<std::string>() + "\n";
                    }
                }
            }
            EXPECT_NE(rows.find("WHO.TXT"), std::string::npos) << rows;
        }
    }
}

} // namespace

namespace {

// A data file opened from the file manager reaches its associated DOS program by the name the
// shell lists it under, beside a real file with the alias DOSBox would have made up.
TEST_F(DosNamesShellTest, AnAssociationOpensTheDataFileTheShellNames) {
    writeFile(drive.onC("A Docs/Long File Name.txt"), "one\r\n"); // LO3E26~1.TXT
    writeFile(drive.onC("A Docs/LONGFI~1.TXT"), "other");
    assemble(drive, drive.onC("TOOLS/ADDLINE.COM"), ADDLINE_ASSEMBLY);
    writeFile(drive.onC("FILEASSC.DAT"), "TXT C:\\TOOLS\\ADDLINE.COM\r\n");
    // The root's first entry is \ADOCS~1; its first file is LO3E26~1.TXT.
    RunResult run = runScript(drive, "click 100 30\nclick 100 30\nwait 2\next 80\nkey 13\n"
                                     "ext 80\next 80\next 80\nkey 13\n");
    ASSERT_TRUE(run.dump.is_object()) << run.output;
    ASSERT_EQ(run.dump["programsRun"].size(), 1u) << run.output;
    EXPECT_EQ(run.dump["programsRun"][0]["result"], 0);
    EXPECT_EQ(readFile(drive.onC("A Docs/Long File Name.txt")), "one\r\ntwo\r\n");
    EXPECT_EQ(readFile(drive.onC("A Docs/LONGFI~1.TXT")), "other");
}

} // namespace
