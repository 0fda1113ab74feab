// The platform's EXEC: host programs under a pseudo-terminal shown on the text screen, with
// keys and script text going to them; genuine DOS programs in DOSBox; the refusals.
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "exec/dosbox_settings.h"
#include "launcher_fixture.h"
#include "support/dos_programs.h"
#include "support/scripted_input.h"
#include "vga/video.h"

namespace {

// Runs programs put on the temporary C: through execProgram and judges them by the value it
// returns, the text screen and the machine's records. A test sets whileRunning first and then
// calls run, which does not return before the program is over; the hook installed in SetUp is
// therefore where a test reads the screen and sends keys in the meantime. The screen is the signal
// for the next step: a test waits for a text the program prints before it answers.
struct ExecTest : LauncherTest {
    // Called at every poll while a program runs: the test's side of the conversation.
    static std::function<void()>& whileRunning() {
        // The static outlives each test, so SetUp clears it: an action left by an earlier test
        // would still refer to that test's dead locals.
        static std::function<void()> action;
        return action;
    }
    void SetUp() override {
        LauncherTest::SetUp();
        whileRunning() = nullptr;
        scriptedInputReset();
        // The hook looks whileRunning up at each poll instead of keeping a copy, so a test can set
        // its action after SetUp has run.
        scriptedWhileProgram([] {
            if (whileRunning()) {
                whileRunning()();
            }
        });
        // Goes in after the base SetUp has reset the shell; LauncherTest::TearDown takes the front
        // end away again.
        platformSetFrontEnd(scriptedFrontEnd());
    }

    uint16_t run(const char* program, const char* arguments) {
        return execProgram(program, arguments);
    }

    static bool screenHas(const std::string& text) {
        return textScreen().find(text) != std::string::npos;
    }
};

TEST_F(ExecTest, HostScriptPrintsAndReadsAKey) {
    put("HELLO.COM", "#!/bin/sh\necho hello from script\nread key\necho \"got $key\"\n", true);
    // The greeting stays on the screen, so without this flag every later poll would press the keys
    // again.
    bool sent = false;
    whileRunning() = [&] {
        if (!sent && screenHas("hello from script")) {
            machineKeyPress('y');
            // The script's read takes a whole line, so the 'y' reaches it only once Enter follows.
            machineKeyPress(13);
            sent = true;
        }
    };
    EXPECT_EQ(run("C:\\HELLO.COM", nullptr), DOS_OK);
    EXPECT_TRUE(sent);
    EXPECT_EQ(textRow(0), "hello from script");
    EXPECT_TRUE(screenHas("got y")) << textScreen();
    EXPECT_FALSE(machineChildRunning());
    // The outcome is kept twice, as the return value and as the last record, and both have to
    // agree.
    EXPECT_EQ(machineExecRecords().back().result, DOS_OK);
}

TEST_F(ExecTest, ArgumentsEnvironmentAndFolder) {
    put("WORK/SHOW.COM",
        "#!/bin/sh\necho \"[$1][$2][$#]\"\necho \"cwd=$VELMORA_CWD\"\n"
        "echo \"dospath=$VELMORA_DOSPATH\"\ncase \"$(pwd)\" in */drive_c/WORK) echo inwork;; esac\n"
        "case \"$VELMORA_DRIVES\" in C=/*drive_c) echo drives;; esac\n"
        "echo \"views=${VELMORA_DOSBOX_DRIVES-none}\"\nls | tr a-z A-Z\n",
        true);
    machineSetEnv("PATH", "C:\\DOS");
    ASSERT_TRUE(machineSetCurrentDirectory("C:\\WORK"));
    EXPECT_EQ(run("SHOW.COM", "a  b"), DOS_OK);
    EXPECT_EQ(textRow(0), "[a][b][2]");
    EXPECT_EQ(textRow(1), "cwd=C:\\WORK");
    // The DOS PATH under its own name; PATH is the host's, where the host's tools are.
    EXPECT_EQ(textRow(2), "dospath=C:\\DOS");
    EXPECT_EQ(textRow(3), "inwork");
    EXPECT_EQ(textRow(4), "drives");
    // Only COMMAND.COM, which starts DOS programs in a DOSBox of its own, is handed the drives'
    // views: no other program's start waits for them to be mounted.
    EXPECT_EQ(textRow(5), "views=none");
    EXPECT_EQ(textRow(6), "SHOW.COM");
}

TEST_F(ExecTest, ColoursAndCharactersBecomeTextCells) {
    // The terminal numbers red 1 and blue 4, CGA the other way round. Bold red (1;31) is thus 4
    // plus 8 for bright, 0x0C. Blue behind the default foreground (0;44) is 1 << 4 | 7, 0x17, and
    // green on white (0;32;47) is 7 << 4 | 2, 0x72. The leading 0 in a sequence drops what the one
    // before it set.
    put("PAINT.COM",
        "#!/bin/sh\nprintf "
        "'\\033[1;31mR\\033[0;44mB\\033[0;32;47mG\\033[0m\\342\\224\\200\\303\\251"
        "\\344\\270\\255|'\n",
        true);
    EXPECT_EQ(run("C:\\PAINT.COM", nullptr), DOS_OK);
    struct Cell {
        uint8_t character; // code page 437
        uint8_t attribute; // background << 4 | foreground, CGA order
    } want[] = {{'R', 0x0C},
                {'B', 0x17},
                {'G', 0x72},
                {0xC4, 0x07},
                {0x82, 0x07},
                // a double-width character the code page lacks, its empty right half
                {'?', 0x07},
                {' ', 0x07},
                {'|', 0x07}};
    // Seven characters fill eight cells because the double-width one takes two, which puts the '|'
    // in column 7.
    for (int column = 0; column < 8; ++column) {
        EXPECT_EQ(textCharAt(0, column), want[column].character) << column;
        EXPECT_EQ(textAttributeAt(0, column), want[column].attribute) << column;
    }
}

// What terminal programs do to their screen: scrolling all of it or a region, up and down,
// moving cells within a row, erasing in the current colours, the alternate screen.
TEST_F(ExecTest, TerminalOperationsReachTheTextScreen) {
    struct Case {
        const char* what;                              // what the program does
        const char* script;                            // the commands after #!/bin/sh
        std::vector<std::pair<int, std::string>> rows; // rows expected, by number
    } cases[] = {
        {"thirty lines scroll the screen",
         "i=1; while [ $i -le 30 ]; do echo \"line $i\"; i=$((i+1)); done\n",
         {{0, "line 7"}, {23, "line 30"}, {24, ""}}},
        {"a scroll region scrolls alone",
         "printf 'top\\n\\033[3;5r\\033[3;1Ha\\nb\\nc\\nd\\ne\\033[r\\033[10;1Hend'\n",
         {{0, "top"}, {2, "c"}, {3, "d"}, {4, "e"}, {5, ""}, {9, "end"}}},
        {"a reverse index at the top scrolls down",
         "printf 'one\\ntwo\\033[H\\033Mzero'\n",
         {{0, "zero"}, {1, "one"}, {2, "two"}}},
        {"cells deleted and inserted within a row",
         "printf 'abcdef\\r\\033[2P\\033[3G\\033[2@XY'\n",
         {{0, "cdXYef"}}},
        {"lines deleted in the middle",
         "printf '1\\n2\\n3\\n4\\033[2;1H\\033[2M'\n",
         {{0, "1"}, {1, "4"}, {2, ""}}},
        {"the alternate screen gives the first one back",
         "printf 'main\\033[?1049halt\\033[?1049l'\n",
         {{0, "main"}}},
    };
    for (const Case& c : cases) {
        // A program's output starts at the cursor on the screen as it stands, so what an earlier
        // case left has to be blanked and the cursor sent home, or the expected rows would be off.
        for (int row = 0; row < 25; ++row) {
            for (int column = 0; column < 80; ++column) {
                textPutCell(row, column, ' ', 0x07);
            }
        }
        textSetCursor(0, 0);
        put("OPS.COM", std::string("#!/bin/sh\n") + c.script, true);
        EXPECT_EQ(run("C:\\OPS.COM", nullptr), DOS_OK) << c.what;
        for (const auto& [row, text] : c.rows) {
            EXPECT_EQ(textRow(row), text) << c.what << ", row " << row << "\n" << textScreen();
        }
    }
}

// Erased cells take the look of the pen, as characters drawn with it do.
TEST_F(ExecTest, ErasedCellsTakeTheLookOfThePen) {
    // Bright yellow is 6 plus 8 in CGA order and blue is 1, so the pen is 0x1E. Erasing the screen
    // does not move the cursor, which is why the X still lands in the top left cell.
    put("BLUE.COM", "#!/bin/sh\nprintf '\\033[1;33;44m\\033[2JX\\033[K'\n", true);
    EXPECT_EQ(run("C:\\BLUE.COM", nullptr), DOS_OK);
    EXPECT_EQ(textCharAt(0, 0), 'X');
    EXPECT_EQ(textAttributeAt(0, 0), 0x1E);
    EXPECT_EQ(textAttributeAt(0, 1), 0x1E);
    // This cell lies outside row 0, so only the erase of the whole screen can have coloured it;
    // the erase to the end of the line does not reach it.
    EXPECT_EQ(textAttributeAt(12, 40), 0x1E);
}

TEST_F(ExecTest, ExtendedKeysScriptTextAndBreakReachTheProgram) {
    // Each read holds the script until the test has sent its part, which keeps the three kinds of
    // input apart. The arrow key is recognised by the [A in its escape sequence. The trap turns
    // the interrupt into a line of output and exit code 0, so the last read ends at the break and
    // the test can see why.
    put("KEYS.COM",
        "#!/bin/sh\ntrap 'echo interrupted; exit 0' INT\necho ready\nread line\n"
        "case \"$line\" in *'[A'*) echo up;; esac\nread text\necho \"text=$text\"\n"
        "echo waiting\nread never\n",
        true);
    // Counts the inputs already sent. Earlier texts remain on the screen, so the stage and the
    // text together decide what is due, and each input goes out once.
    int stage = 0;
    whileRunning() = [&] {
        if (stage == 0 && screenHas("ready")) {
            machineExtendedKeyPress(72);
            machineKeyPress(13);
            stage = 1;
        } else if (stage == 1 && screenHas("up")) {
            // The carriage return stands for Enter: the terminal hands it to the script as the end
            // of the line.
            machineSendToChild("typed\r");
            stage = 2;
        } else if (stage == 2 && screenHas("waiting")) {
            machineBreak();
            stage = 3;
        }
    };
    EXPECT_EQ(run("C:\\KEYS.COM", nullptr), DOS_OK);
    EXPECT_EQ(stage, 3);
    EXPECT_TRUE(screenHas("text=typed")) << textScreen();
    EXPECT_TRUE(screenHas("interrupted")) << textScreen();
}

TEST_F(ExecTest, OutputFollowsWhatTheScreenHeld) {
    // Leaves the cursor at the start of row 1, where the program's first line has to appear; its
    // own newline then puts the cursor on row 2.
    dosWriteString("before\r\n");
    put("AFTER.COM", "#!/bin/sh\necho after\n", true);
    EXPECT_EQ(run("C:\\AFTER.COM", nullptr), DOS_OK);
    EXPECT_EQ(textRow(0), "before");
    EXPECT_EQ(textRow(1), "after");
    int row = 0;
    int column = 0;
    textGetCursor(&row, &column);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(column, 0);
}

TEST_F(ExecTest, AHiddenCursorIsNotShownAndComesBackAfterwards) {
    // The script hides the cursor and never shows it again, so a visible cursor after the run can
    // only come from EXEC itself.
    put("HIDE.COM", "#!/bin/sh\nprintf 'ab\\033[?25l'\nread line\n", true);
    int rowWhileHidden = -1;
    whileRunning() = [&] {
        int row = 0;
        int column = 0;
        textGetCursor(&row, &column);
        // A hidden cursor is seen as one placed on row TEXT_ROWS, just below the last visible row.
        // Enter is sent only after that was observed, because it ends the script and with it the
        // chance to look.
        if (rowWhileHidden < 0 && screenHas("ab") && row == TEXT_ROWS) {
            rowWhileHidden = row;
            machineSendToChild("\r");
        }
    };
    EXPECT_EQ(run("C:\\HIDE.COM", nullptr), DOS_OK);
    EXPECT_EQ(rowWhileHidden, TEXT_ROWS);
    int row = 0;
    int column = 0;
    textGetCursor(&row, &column);
    EXPECT_EQ(row, 1); // after the echoed Enter
    EXPECT_EQ(column, 0);
}

TEST_F(ExecTest, AProgramStillRunningAfterTheTimeoutIsEnded) {
    put("HANG.COM", "#!/bin/sh\nread never\n", true);
    machineSetExecTimeout(1);
    // Being ended from outside is no EXEC error: the program did start, so the result is still
    // DOS_OK.
    EXPECT_EQ(run("C:\\HANG.COM", nullptr), DOS_OK);
    EXPECT_FALSE(machineChildRunning());
}

TEST_F(ExecTest, StubbornAndFloodingProgramsAreEndedAfterTheTimeout) {
    // The first program ignores the signals that would politely end it, so stronger means are
    // needed. The second replaces its shell with one that writes without pause, so the time limit
    // has to be noticed even while output keeps coming.
    struct Case {
        const char* name;   // program file
        const char* script; // what it does
    } cases[] = {
        {"DEAF.COM", "#!/bin/sh\ntrap '' TERM HUP INT\necho deaf\nread never\n"},
        {"FLOOD.COM", "#!/bin/sh\nexec /usr/bin/yes flood\n"},
    };
    machineSetExecTimeout(1);
    for (const Case& c : cases) {
        put(c.name, c.script, true);
        EXPECT_EQ(run((std::string("C:\\") + c.name).c_str(), nullptr), DOS_OK) << c.name;
        EXPECT_FALSE(machineChildRunning());
    }
    // Checked after the last case, when the flood's lines are what fills the screen: output read
    // before the end is kept.
    EXPECT_TRUE(screenHas("flood")) << textScreen();
}

TEST_F(ExecTest, WhatAProgramLeftRunningEndsWithIt) {
    // The child leaves a process behind that ignores the hangup of its terminal and does
    // not use it, so nothing but the end of the run ends it. It holds a FIFO open for writing
    // (its process id may be one of a namespace of its own): the FIFO's end shows it gone.
    ASSERT_EQ(mkfifo(drive.onC("HOLD").c_str(), 0600), 0);
    int held = open(drive.onC("HOLD").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(held, 0);
    put("LEAVE.COM",
        "#!/bin/sh\ntrap '' HUP\n"
        "(exec /usr/bin/sleep 1000 </dev/null 2>/dev/null >HOLD) &\n"
        "while ! [ -e /proc/$!/fd/1 ] || [ \"$(readlink /proc/$!/fd/1)\" != \"$PWD/HOLD\" ]; do :; "
        "done\necho bye\n",
        true);
    EXPECT_EQ(run("C:\\LEAVE.COM", nullptr), DOS_OK);
    EXPECT_TRUE(screenHas("bye"));
    bool ended = false;
    for (int tries = 0; tries < 1000 && !ended; ++tries) {
        char byte = 0;
        ended = read(held, &byte, 1) == 0;
        if (!ended) {
            usleep(10000);
        }
    }
    close(held);
    EXPECT_TRUE(ended) << "the process left running still holds the FIFO";
}

TEST_F(ExecTest, AProgramThatClosesItsTerminalEarlyKeepsItsOutput) {
    // After closing input, output and errors the script lives on until the file GO appears. The
    // run must thus wait for the program's end and not take the closed terminal for it.
    put("CLOSE.COM", "#!/bin/sh\necho bye\nexec <&- >&- 2>&-\nwhile [ ! -e GO ]; do :; done\n",
        true);
    whileRunning() = [&] {
        if (screenHas("bye")) {
            machineKeyPress('x'); // a key for a program whose terminal is closed
            writeFile(drive.onC("GO"), "");
        }
    };
    EXPECT_EQ(run("C:\\CLOSE.COM", nullptr), DOS_OK);
    EXPECT_EQ(textRow(0), "bye");
    EXPECT_FALSE(machineChildRunning());
}

TEST_F(ExecTest, TheProgramGetsNoDescriptorsAndNoSignalStateOfTheShell) {
    put("LEAK.MRK", "a file the shell's host process holds open");
    // Without close-on-exec a child inherits this descriptor unless EXEC sees to it that it does
    // not.
    int held = open(drive.onC("LEAK.MRK").c_str(), O_RDONLY); // no close-on-exec
    ASSERT_GE(held, 0);
    struct sigaction ignore {};
    struct sigaction savedAction {};
    ignore.sa_handler = SIG_IGN;
    // An ignored signal stays ignored across fork and exec, and so does the blocked mask set
    // below; the program sees both unless EXEC resets them.
    sigaction(SIGINT, &ignore, &savedAction);
    sigset_t blocked;
    sigset_t savedMask;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR1);
    sigprocmask(SIG_BLOCK, &blocked, &savedMask);
    // The script examines its own process: where its descriptors point, then the blocked and
    // ignored masks the kernel reports as hexadecimal digits. read splits off the name, so each
    // mask is printed after exactly one blank.
    put("FDS.COM",
        "#!/bin/sh\nfor f in /proc/$$/fd/*; do\n"
        "  case \"$(/usr/bin/readlink $f)\" in *LEAK.MRK) echo leaked;; esac\ndone\n"
        "while read name value; do\n"
        "  case $name in SigBlk:|SigIgn:) echo \"$name $value\";; esac\n"
        "done < /proc/$$/status\necho checked\n",
        true);
    // The result is kept and the mask, the SIGINT action and the descriptor are put back before
    // anything is checked, so the altered state does not reach later tests in this process.
    uint16_t result = run("C:\\FDS.COM", nullptr);
    sigprocmask(SIG_SETMASK, &savedMask, nullptr);
    sigaction(SIGINT, &savedAction, nullptr);
    close(held);
    EXPECT_EQ(result, DOS_OK);
    // Shows that the script got to its end; otherwise a script that never ran would pass the check
    // for "leaked" as well.
    EXPECT_TRUE(screenHas("checked")) << textScreen();
    EXPECT_FALSE(screenHas("leaked")) << textScreen();
    EXPECT_TRUE(screenHas("SigBlk: 0000000000000000")) << textScreen();
    EXPECT_TRUE(screenHas("SigIgn: 0000000000000000")) << textScreen();
}

TEST_F(ExecTest, RefusalsGiveDosErrors) {
    put("PLAIN.SH", "#!/bin/sh\necho no run bit\n");
    put("JUNK.EXE", "not a program at all");
    // Makes DIR.COM a folder with a program's name, which is refused with access denied rather
    // than as missing.
    put("DIR.COM/INSIDE", "x");
    // This file has its run bit, but the host cannot start it because its interpreter does not
    // exist. That too comes back as a bad format.
    put("BROKEN.COM", "#!/nonexistent/interpreter\n", true);
    struct Case {
        const char* program; // DOS path
        uint16_t result;     // what EXEC gives
    } cases[] = {
        {"C:\\PLAIN.SH", DOS_BAD_FORMAT},     {"C:\\JUNK.EXE", DOS_BAD_FORMAT},
        {"C:\\NONE.COM", DOS_FILE_NOT_FOUND}, {"C:\\NODIR\\X.COM", DOS_PATH_NOT_FOUND},
        {"C:\\DIR.COM", DOS_ACCESS_DENIED},   {"Q:\\X.COM", DOS_PATH_NOT_FOUND},
        {"C:\\BROKEN.COM", DOS_BAD_FORMAT},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.program, nullptr), c.result) << c.program;
        // Refused calls are recorded like successful ones, with the same code the caller got.
        EXPECT_EQ(machineExecRecords().back().result, c.result);
    }
}

TEST_F(ExecTest, ProgramsOutsideTheDriveAreNeverRun) {
    // Both links lead to things that exist on the host, so following them would give DOS_OK. The
    // linked file is refused with access denied, while a path through the linked folder counts as
    // not found.
    ASSERT_EQ(symlink("/usr/bin/true", drive.onC("OUT.EXE").c_str()), 0);
    ASSERT_EQ(symlink("/usr/bin", drive.onC("HOSTBIN").c_str()), 0);
    struct Case {
        const char* program; // DOS path
        uint16_t result;     // what EXEC gives
    } cases[] = {
        {"C:\\..\\..\\..\\..\\usr\\bin\\true", DOS_PATH_NOT_FOUND}, // C:\\USR\\BIN
        {"/usr/bin/true", DOS_PATH_NOT_FOUND},
        {"C:\\OUT.EXE", DOS_ACCESS_DENIED},
        {"C:\\HOSTBIN\\TRUE", DOS_PATH_NOT_FOUND},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.program, nullptr), c.result) << c.program;
    }
}

TEST_F(ExecTest, HostProgramsRunAsThemselves) {
    // cp keeps the run bits of the host's binary, and the quotes hold the path together should it
    // contain blanks.
    std::string copy = std::string("cp /bin/true '") + drive.onC("TRUE.EXE") + "'";
    ASSERT_EQ(std::system(copy.c_str()), 0);
    EXPECT_EQ(run("C:\\TRUE.EXE", nullptr), DOS_OK);
}

// Runs `body` with the host's PATH set to `path`.
void withHostPath(const char* path, const std::function<void()>& body) {
    // Copied into a string because the setenv below may invalidate the pointer getenv gave. A PATH
    // that was not set comes back as an empty one.
    std::string saved = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", path, 1);
    body();
    setenv("PATH", saved.c_str(), 1);
}

TEST_F(ExecTest, DosProgramWithoutDosBoxIsInvalidFormat) {
    // The length is passed because the second byte is zero; without it the string would end after
    // one byte.
    put("EXIT.COM", std::string("\xB8\x00\x4C\xCD\x21", 5));
    withHostPath("/nonexistent", [&] { EXPECT_EQ(run("C:\\EXIT.COM", nullptr), DOS_BAD_FORMAT); });
    put("MZ.EXE", "MZ rest of a header");
    withHostPath("/nonexistent", [&] { EXPECT_EQ(run("C:\\MZ.EXE", nullptr), DOS_BAD_FORMAT); });
}

// Assembles, at `relative` on C:, a .COM that writes its command tail (PSP 80h: count,
// text) to TAIL.TXT in the current directory. False when DOS programs cannot run here.
bool tailWriter(ExecTest& test, const std::string& relative) {
    if (!dosProgramsMissing().empty()) {
        return false;
    }
    test.put("SRC/WRITER.ASM", "org 100h\n"
                               "    mov ah, 3Ch\n    xor cx, cx\n    mov dx, name\n    int 21h\n"
                               "    jc done\n    mov bx, ax\n    mov ah, 40h\n    xor ch, ch\n"
                               "    mov cl, [80h]\n    mov dx, 81h\n    int 21h\n"
                               "    mov ah, 3Eh\n    int 21h\n"
                               "done:\n    mov ax, 4C00h\n    int 21h\n"
                               "name db 'TAIL.TXT', 0\n");
    std::string build = "nasm -f bin -o '" + test.drive.onC(relative) + "' '" +
                        test.drive.onC("SRC/WRITER.ASM") + "'";
    EXPECT_EQ(std::system(build.c_str()), 0);
    return true;
}

TEST_F(ExecTest, DosProgramRunsInDosBoxWithItsTail) {
    put("WORK/README", "the program writes TAIL.TXT here");
    if (!tailWriter(*this, "WORK/WRITER.COM")) {
        GTEST_SKIP() << dosProgramsMissing();
    }
    ASSERT_TRUE(machineSetCurrentDirectory("C:\\WORK"));
    machineSetExecTimeout(60);
    EXPECT_EQ(run("WRITER.COM", "hello dos"), DOS_OK);
    EXPECT_EQ(readFile(drive.onC("WORK/TAIL.TXT")), " hello dos");
}

TEST_F(ExecTest, DosBoxGivesTheProgramItsTailWithoutReadingItAsCommands) {
    // A folder and a program whose names DOSBox would read as its variables, and a host name
    // with a blank that DOS knows by its alias.
    put("100%/KEEP", "x");
    if (!tailWriter(*this, "100%/my prog.com")) {
        GTEST_SKIP() << dosProgramsMissing();
    }
    ASSERT_TRUE(machineSetCurrentDirectory("C:\\100%"));
    machineSetExecTimeout(60);
    EXPECT_EQ(run("C:\\100%\\MYPROG~1.COM", "%PATH% a>B x|y"), DOS_OK);
    EXPECT_EQ(readFile(drive.onC("100%/TAIL.TXT")), " %PATH% a\">\"B x\"|\"y");
    EXPECT_FALSE(fileExists(drive.onC("100%/B")));
}

// The user's DOSBox settings reach the DOSBox the program runs in: a program tells whether
// an XMS driver answers, which [dos] xms=false takes away. A refused setting is left out and
// DOSBox runs as before.
TEST_F(ExecTest, DosBoxRunsWithTheUsersSettingsMergedOverTheShells) {
    if (!dosProgramsMissing().empty()) {
        GTEST_SKIP() << dosProgramsMissing();
    }
    put("SRC/XMS.ASM", "org 100h\n"
                       "    mov ax, 4300h\n    int 2Fh\n    cmp al, 80h\n    jne write\n"
                       "    mov byte [answer], 'Y'\n"
                       "write:\n    mov ah, 3Ch\n    xor cx, cx\n    mov dx, name\n    int 21h\n"
                       "    jc done\n    mov bx, ax\n    mov ah, 40h\n    mov cx, 1\n"
                       "    mov dx, answer\n    int 21h\n    mov ah, 3Eh\n    int 21h\n"
                       "done:\n    mov ax, 4C00h\n    int 21h\n"
                       "name db 'XMS.TXT', 0\nanswer db 'N'\n");
    std::string build =
        "nasm -f bin -o '" + drive.onC("XMS.COM") + "' '" + drive.onC("SRC/XMS.ASM") + "'";
    ASSERT_EQ(std::system(build.c_str()), 0);
    struct Case {
        std::vector<DosboxSetting> settings;
        const char* want; // what the program wrote
    } cases[] = {
        {{}, "Y"},
        {{{"dos", "xms", "false"}}, "N"},
        {{{"autoexec", "mount", "d /"}, {"cpu", "cycles", "max\n[dos]\nxms=false"}}, "Y"},
    };
    machineSetExecTimeout(60);
    for (const Case& c : cases) {
        std::remove(drive.onC("XMS.TXT").c_str());
        execSetDosBoxSettings(c.settings);
        EXPECT_EQ(run("C:\\XMS.COM", nullptr), DOS_OK);
        EXPECT_EQ(readFile(drive.onC("XMS.TXT")), c.want) << c.settings.size();
    }
    execSetDosBoxSettings({});
}

} // namespace

namespace {

// What a DOS program printed before it ended stays on the shell's text screen, started by the
// shell and by COMMAND.COM (whose prompt goes on below it); a graphics screen leaves nothing.
TEST_F(ExecTest, TheTextScreenADosProgramLeavesStaysReadable) {
    if (std::system("command -v dosbox >/dev/null 2>&1") != 0 ||
        std::system("command -v nasm >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "dosbox or nasm is not installed";
    }
    put("SRC/PRINT.ASM",
        "org 100h\n    mov dx, text\n    mov ah, 9\n    int 21h\n"
        "    mov ax, 4C00h\n    int 21h\ntext db 'printed in DOSBox', 13, 10, '$'\n");
    put("SRC/GRAPHIC.ASM", "org 100h\n    mov dx, text\n    mov ah, 9\n    int 21h\n"
                           "    mov ax, 13h\n    int 10h\n    mov ax, 4C00h\n    int 21h\n"
                           "text db 'drawn over$'\n");
    for (const char* name : {"PRINT", "GRAPHIC"}) {
        std::string build = std::string("nasm -f bin -o '") +
                            drive.onC(std::string(name) + ".COM") + "' '" +
                            drive.onC(std::string("SRC/") + name + ".ASM") + "'";
        ASSERT_EQ(std::system(build.c_str()), 0);
    }
    put("DOS/COMMAND.COM", readFile(std::string(VELMORA_BUILD_DIR) + "/drive_c/DOS/COMMAND.COM"));
    chmod(drive.onC("DOS/COMMAND.COM").c_str(), 0755);
    put("GO.BAT", "@ECHO OFF\r\nPRINT\r\nECHO after it\r\n");
    machineSetExecTimeout(60);
    struct Case {
        const char* program;
        const char* arguments;
        std::vector<std::string> rows; // the screen's first rows afterwards
    };
    const Case cases[] = {
        {"C:\\PRINT.COM", nullptr, {"printed in DOSBox", ""}},
        {"C:\\DOS\\COMMAND.COM", "/C C:\\GO.BAT", {"printed in DOSBox", "after it"}},
        {"C:\\GRAPHIC.COM", nullptr, {"", ""}},
    };
    for (const Case& c : cases) {
        adapterReset();
        EXPECT_EQ(run(c.program, c.arguments), DOS_OK) << c.program;
        for (size_t row = 0; row < c.rows.size(); ++row) {
            EXPECT_EQ(textRow(static_cast<int>(row)), c.rows[row]) << c.program << " row " << row;
        }
    }
}

// The shell runs for a child only what the child could name on the drives: a DOS program found
// beneath them. Anything else is refused with a DOS error and runs nothing.
TEST_F(ExecTest, TheShellRefusesWhatAChildCannotAskForThroughItsChannel) {
    put("HOST.SH", "#!/bin/sh\ntouch RAN\n");
    chmod(drive.onC("HOST.SH").c_str(), 0755);
    put("DATA.TXT", "not a program");
    ExecShellChannel channel;
    ASSERT_TRUE(execOpenShellChannel(&channel));
    struct Case {
        std::string request; // the bytes the child sends
        uint16_t result;     // the shell's answer
    };
    const std::string tag = std::string("DOSPROG1") + '\0';
    const Case cases[] = {
        {tag + "C:\\HOST.SH" + '\0' + '\0' + "C:\\" + '\0', DOS_BAD_FORMAT},
        {tag + "C:\\..\\..\\ETC\\PASSWD" + '\0' + '\0' + "C:\\" + '\0', DOS_PATH_NOT_FOUND},
        {tag + "/etc/passwd" + '\0' + '\0' + "C:\\" + '\0', DOS_PATH_NOT_FOUND},
        {tag + "C:\\DATA.TXT" + '\0' + '\0' + "Q:\\" + '\0', DOS_PATH_NOT_FOUND},
        {tag + "C:\\DATA.TXT" + '\0' + '\0' + "C:\\NOWHERE" + '\0', DOS_PATH_NOT_FOUND},
        {tag + "C:\\HOST.SH" + '\0' + '\0' + "C:\\", DOS_FILE_NOT_FOUND}, // a field not ended
        {std::string("OTHER") + '\0' + "C:\\HOST.SH" + '\0' + '\0' + "C:\\" + '\0',
         DOS_FILE_NOT_FOUND},
        {tag + std::string(200, 'A') + '\0' + '\0' + "C:\\" + '\0', DOS_FILE_NOT_FOUND},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(send(channel.childEnd, c.request.data(), c.request.size(), 0),
                  static_cast<ssize_t>(c.request.size()));
        EXPECT_FALSE(execServeShellChannel(channel.shellEnd));
        uint16_t reply[2] = {0xFFFF, 0xFFFF};
        ASSERT_EQ(recv(channel.childEnd, reply, sizeof reply, 0),
                  static_cast<ssize_t>(sizeof reply));
        EXPECT_EQ(reply[0], c.result) << c.request;
    }
    EXPECT_FALSE(fileExists(drive.onC("RAN")));
    EXPECT_EQ(dosGetDrive(), 2); // the shell's own drive and folder are kept
    execCloseShellChannel(&channel);
}

TEST(DosBoxCommandsTest, DosTextsReachTheProgramAsTheyAre) {
    struct Case {
        // Percent signs are doubled, and <, > and | are put in quotes unless the text already
        // quotes them: in "a>b" c>d only the second > changes. Line breaks become blanks, since
        // each would start a new command.
        const char* text; // a DOS path or tail
        const char* want; // as DOSBox's command line is given it
    } cases[] = {
        {"C:\\GAMES\\PLAY.COM", "C:\\GAMES\\PLAY.COM"},
        {"100%", "100%%"},
        {"%PATH%", "%%PATH%%"},
        {"a>b", "a\">\"b"},
        {"x|y<z", "x\"|\"y\"<\"z"},
        {"\"a>b\" c>d", "\"a>b\" c\">\"d"},
        {"one\ntwo\rthree", "one two three"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(execDosBoxText(c.text), c.want) << c.text;
    }
    // Drive A has the same false flag as C and still becomes a floppy, so its letter decides that,
    // while the flag makes D a CD-ROM. E and F have a quote and a line break in their host paths,
    // which a quoted mount line cannot carry, and get no line at all.
    std::vector<ExecDrive> drives = {
        {'A', "/h/floppy", false},     {'C', "/h/c", false},         {'D', "/h/100%", true},
        {'E', "/h/say \"hi\"", false}, {'F', "/h/new\nline", false},
    };
    // The order matters: secure mode forbids further mounts, so it comes after them and before the
    // program. The closing exit ends DOSBox when the program returns. The blank and carriage
    // return at the end of the tail are dropped.
    std::vector<std::string> want = {
        "mount A \"/h/floppy\" -t floppy > nul",
        "mount C \"/h/c\" > nul",
        "mount D \"/h/100%%\" -t cdrom > nul",
        "config -securemode",
        "C:",
        "cd \\GAMES\\50%%OFF",
        "cls",
        "C:\\GAMES\\50%%OFF\\PLAY.COM /X a\">\"b",
        "exit",
    };
    EXPECT_EQ(execDosBoxCommands(drives, 'C', "\\GAMES\\50%OFF", "C:\\GAMES\\50%OFF\\PLAY.COM",
                                 "/X a>b \r"),
              want);
}

} // namespace
