// The whole shell: shortcuts that run programs and come back, the boxes for failed runs, and
// the screen saver after the idle time.
#include <string>
#include <sys/stat.h>

#include "support/velmora_test.h"

namespace {

// Settings with the defaults but for the saver: timeout and program.
std::string setupWithSaver(int timeoutSeconds, const std::string& program) {
    return "6\n0\n0\n1\n1\n1\n0\n0\n1\n0\n0\n0\n255\n0\n0\n1\n1\n0\n1\n0\n0\n" +
           std::to_string(timeoutSeconds) + "\n" + program + "\n";
}

void putProgram(const TempDrive& drive, const std::string& name, const std::string& text) {
    writeFile(drive.onC(name), text);
    chmod(drive.onC(name).c_str(), 0755);
}

// Leaves no window active (Alt+F4 does nothing without one), then selects the icon below Run
// program and opens it.
const char* const OPEN_FIRST_SHORTCUT = "ext 107\next 80\nkey 13\n";

TEST(LauncherShellTest, ShortcutRunsAHostProgramAndTheShellComesBack) {
    TempDrive drive;
    writeFile(drive.onC("DESKTOP/HELLO.LNK"), "C:\\TOOLS\\HELLO.COM;Hello;20;80;0;");
    putProgram(drive, "TOOLS/HELLO.COM",
               "#!/bin/sh\necho hello\nread answer\necho \"$answer\" > ANSWER.TXT\n");
    std::string script = std::string("ext 107\next 80\nscreenshot before.png\nkey 13\n") +
                         "child yes\\r\nscreenshot after.png\n";
    RunResult run = runScript(drive, script);
    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_TRUE(run.dump.is_object()) << run.output;
    EXPECT_EQ(readFile(drive.onC("ANSWER.TXT")), "yes\n"); // run in its own folder
    ASSERT_EQ(run.dump["programsRun"].size(), 1u);
    const auto& record = run.dump["programsRun"][0];
    EXPECT_EQ(record["program"], "C:\\TOOLS\\HELLO.COM");
    EXPECT_EQ(record["tail"], nlohmann::json::array({0, 13}));
    EXPECT_EQ(record["drive"], "C");
    EXPECT_EQ(record["directory"], "\\");
    EXPECT_EQ(record["result"], 0);
    EXPECT_EQ(run.dump["videoMode"], 6);
    EXPECT_TRUE(run.dump["textScreen"].is_null());
    // The whole screen is drawn again as it was.
    EXPECT_FALSE(readFile(drive.path("before.png")).empty());
    EXPECT_EQ(readFile(drive.path("after.png")), readFile(drive.path("before.png")));
}

TEST(LauncherShellTest, TextScreenShotShowsTheProgramsCharactersAndColours) {
    TempDrive drive;
    putProgram(drive, "TOOLS/PAINT.COM",
               "#!/bin/sh\nprintf '\\033[1;33mVelmora\\033[0m \\033[30;47mtext\\033[0m "
               "\\342\\226\\221\\342\\225\\220\\n'\n");
    // The Run program dialog waits for a key, so the text screen is there to be taken.
    RunResult run = runScript(drive, "ext 107\nkey 13\ntype C:\\TOOLS\\PAINT.COM\n"
                                     "key 13\nscreenshot text.png\nkey 32\n");
    ASSERT_TRUE(run.dump.is_object()) << run.output;
    EXPECT_TRUE(matchesReference(drive.path("text.png"), "launcher_text_screen"));
}

TEST(LauncherShellTest, MovedShortcutIsRewrittenExactly) {
    TempDrive drive;
    writeFile(drive.onC("DESKTOP/EDITOR.LNK"), "C:\\DOS\\EDIT.COM;Editor;-5;20;0;");
    // A click selects it; Alt+Right leaves a negative x alone; Alt+Down moves it by 10.
    RunResult run = runScript(drive, "ext 107\nclick 10 30\next 157\next 160\n");
    ASSERT_TRUE(run.dump.is_object()) << run.output;
    EXPECT_EQ(readFile(drive.onC("DESKTOP/EDITOR.LNK")), "C:\\DOS\\EDIT.COM;Editor;-5;30;0;");
    ASSERT_EQ(run.dump["shortcuts"].size(), 1u);
    EXPECT_EQ(run.dump["shortcuts"][0]["y"], 30);
}

TEST(LauncherShellTest, FailedRunsAreReported) {
    struct Case {
        const char* program; // the shortcut's program
        const char* box;     // the box's text
    } cases[] = {
        {"C:\\NOPE.EXE", "Error code: 2"},
        {"NOPE", "Cannot find NOPE"},
    };
    for (const Case& c : cases) {
        TempDrive drive;
        writeFile(drive.onC("DESKTOP/BAD.LNK"), std::string(c.program) + ";Bad;20;80;0;");
        RunResult run = runScript(drive, OPEN_FIRST_SHORTCUT);
        ASSERT_TRUE(run.dump.is_object()) << run.output;
        bool shown = false;
        for (const auto& box : run.dump["messageBoxes"]) {
            shown = shown || (box["text"] == c.box && box["title"] == "Error!");
        }
        EXPECT_TRUE(shown) << c.program << ": " << run.dump["messageBoxes"].dump();
        EXPECT_EQ(run.dump["videoMode"], 6);
    }
}

TEST(LauncherShellTest, ScreenSaverStartsAfterTheIdleTime) {
    struct Case {
        const char* before; // script up to the point looked at
        size_t runs;        // programs run by then
    } cases[] = {
        {"sleep 1\nsleep 1\nsleep 1\nsleep 1\nsleep 1\nwait 20\n", 0},
        {"sleep 1\nsleep 1\nsleep 1\nsleep 1\nsleep 1\nsleep 1\nchild x\n", 1},
        // A key starts the count again.
        {"sleep 1\nsleep 1\nsleep 1\nsleep 1\nkey 32\nsleep 1\nsleep 1\nsleep 1\nsleep 1\n"
         "sleep 1\nwait 20\n",
         0},
        {"sleep 1\nsleep 1\nsleep 1\nsleep 1\nkey 32\nsleep 1\nsleep 1\nsleep 1\nsleep 1\n"
         "sleep 1\nsleep 1\nchild x\n",
         1},
    };
    for (const Case& c : cases) {
        TempDrive drive;
        writeFile(drive.onC("SETUP.INI"), setupWithSaver(5, "STARS.COM"));
        std::string stars =
            readFile(std::string(VELMORA_BUILD_DIR) + "/drive_c/SCRNSVRS/STARS.COM");
        ASSERT_FALSE(stars.empty());
        putProgram(drive, "SCRNSVRS/STARS.COM", stars);
        RunResult run = runScript(drive, c.before);
        ASSERT_TRUE(run.dump.is_object()) << run.output;
        ASSERT_EQ(run.dump["programsRun"].size(), c.runs) << c.before;
        if (c.runs) {
            EXPECT_EQ(run.dump["programsRun"][0]["program"], "SCRNSVRS/STARS.COM");
            EXPECT_EQ(run.dump["programsRun"][0]["result"], 0);
            EXPECT_EQ(run.dump["idleSeconds"], 0);
        }
    }
}

// A saver named without its extension is found as a program name is, with .COM.
TEST(LauncherShellTest, ScreenSaverNamedWithoutItsExtensionIsFound) {
    TempDrive drive;
    writeFile(drive.onC("SETUP.INI"), setupWithSaver(5, "STARS"));
    putProgram(drive, "SCRNSVRS/STARS.COM",
               readFile(std::string(VELMORA_BUILD_DIR) + "/drive_c/SCRNSVRS/STARS.COM"));
    RunResult run =
        runScript(drive, "sleep 1\nsleep 1\nsleep 1\nsleep 1\nsleep 1\nsleep 1\nchild x\n");
    ASSERT_TRUE(run.dump.is_object()) << run.output;
    ASSERT_EQ(run.dump["programsRun"].size(), 1u) << run.dump["messageBoxes"].dump();
    EXPECT_EQ(run.dump["programsRun"][0]["program"], "SCRNSVRS/STARS.COM");
}

} // namespace
