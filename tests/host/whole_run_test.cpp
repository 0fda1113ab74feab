// The whole program, headless: exit statuses, the dump at the end of a run and mid-run, the
// screenshot, and the screen the settings file chooses.
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "host/screenshot.h"
#include "support/velmora_test.h"

namespace {

// Starts the whole program headless on a temporary drive and judges it from outside, by its exit
// status, its output, the JSON dump and the files it leaves. Status 2 means the command line or
// script was refused, 3 that the script was used up with the shell still running, and 0 that the
// shell ended by itself. Most tests therefore check the status first, and the dump only after
// that. The last test checks the picture comparison helper instead of the program.
TEST(WholeRun, BadCommandLinesExitWithTwo) {
    TempDrive drive(ASSETS_NONE);
    writeFile(drive.path("bad.txt"), "key 1\nfly away\n");
    // The cases are an unknown option, a missing drive folder, a missing start directory, a script
    // with a bad second line and a script that does not exist. The last two need no --headless,
    // because --script implies it.
    const std::vector<std::vector<std::string>> cases = {
        {"--headless", "--bogus"},
        {"--headless", "--drive", "C=" + drive.path("missing")},
        {"--headless", "--drive", "C=" + drive.driveC, "--cwd", "C:\\NOWHERE"},
        {"--drive", "C=" + drive.driveC, "--script", drive.path("bad.txt")},
        {"--drive", "C=" + drive.driveC, "--script", drive.path("absent.txt")},
    };
    for (const auto& args : cases) {
        RunResult run = runVelmora(drive, args);
        EXPECT_EQ(run.exitStatus, 2) << args[1] << " " << args.back() << "\n" << run.output;
        EXPECT_NE(run.output.find("velmora:"), std::string::npos) << run.output;
    }
}

TEST(WholeRun, UsedUpScriptLeavesTheShellRunning) {
    TempDrive drive;
    RunResult run = runScript(drive, "# nothing to do\n", {"--screenshot", "end.png"});
    ASSERT_EQ(run.exitStatus, 3) << run.output;
    ASSERT_TRUE(run.dump.is_object()) << run.output;
    EXPECT_TRUE(run.dump["exitStatus"].is_null());

    // Every field is there, in the documented order.
    const char* fields[] = {"videoMode",    "screenWidth", "screenHeight", "fontHeight",
                            "textScreen",   "settings",    "activeWindow", "windowCount",
                            "windowOrder",  "windows",     "selectedIcon", "icons",
                            "shortcuts",    "clipboard",   "pointer",      "idleSeconds",
                            "messageBoxes", "programsRun", "currentDrive", "currentDirectory",
                            "farHeap",      "exitStatus"};
    // Looking a field up says nothing about its place, so the order is checked by position in the
    // raw text.
    std::string dumpText = readFile(drive.path("dump.json"));
    size_t at = 0;
    for (const char* field : fields) {
        EXPECT_TRUE(run.dump.contains(field)) << field;
        size_t next = dumpText.find(std::string("\"") + field + "\":");
        EXPECT_GE(next, at) << field << " out of order";
        // A missing field gives npos, the largest size_t, which passes the order check above; only
        // the contains check reports it. Keeping the old position lets the later fields still be
        // compared.
        at = next == std::string::npos ? at : next;
    }
    EXPECT_EQ(run.dump["currentDrive"], "C");
    EXPECT_EQ(run.dump["currentDirectory"], "\\");
    EXPECT_GT(run.dump["farHeap"]["allocations"].get<int>(), 0);

    // The screenshot is the adapter's frame, written to the run's current folder.
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    std::string error;
    ASSERT_TRUE(readPng(drive.path("end.png"), &rgba, &width, &height, &error)) << error;
    EXPECT_EQ(width, run.dump["screenWidth"].get<int>());
}

// A script that ends with the button held over a desktop icon leaves the shell in a loop that
// reads only the mouse: the run ends all the same.
TEST(WholeRun, UsedUpScriptEndsTheRunDuringADrag) {
    TempDrive drive;
    // No up follows, so the button is still held when the script runs out.
    RunResult run = runScript(drive, "moveto 40 30\ndown\nmove 10 10\n");
    // The run has to end by itself, not by the time limit of the test.
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitStatus, 3) << run.output;
    EXPECT_TRUE(run.dump.is_object()) << run.output;
}

TEST(WholeRun, SettingsChooseTheScreen) {
    struct Case {
        const char* setupIni; // contents of SETUP.INI, null for none
        int videoMode;        // expected dump fields
        int width;
        int height;
        int fontHeight;
    };
    // Mode 6 is the CGA's 640 x 200 and mode 18 the VGA's 640 x 480. Both are graphics modes, so
    // textScreen is null in either case.
    const Case cases[] = {
        {nullptr, 6, 640, 200, 8},
        {"50\n0\n0\n1\n1\n1\n0\n0\n1\n0\n0\n0\n255\n0\n0\n1\n1\n0\n1\n0\n0\n0\n\n", 18, 640, 480,
         16},
    };
    for (const Case& c : cases) {
        TempDrive drive;
        if (c.setupIni)
            writeFile(drive.onC("SETUP.INI"), c.setupIni);
        // An empty script is enough, since the dump is written when the run ends.
        RunResult run = runScript(drive, "");
        ASSERT_EQ(run.exitStatus, 3) << run.output;
        ASSERT_TRUE(run.dump.is_object()) << run.output;
        EXPECT_EQ(run.dump["videoMode"], c.videoMode);
        EXPECT_EQ(run.dump["screenWidth"], c.width);
        EXPECT_EQ(run.dump["screenHeight"], c.height);
        EXPECT_EQ(run.dump["fontHeight"], c.fontHeight);
        EXPECT_TRUE(run.dump["textScreen"].is_null());
    }
}

TEST(WholeRun, EscapeEndsTheShellInTextMode) {
    TempDrive drive;
    // Esc asks "Exit to dos?"; Enter answers Yes.
    RunResult run = runScript(drive, "key 27\nkey 13\n");
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    ASSERT_TRUE(run.dump.is_object()) << run.output;
    EXPECT_EQ(run.dump["exitStatus"], 0);
    // Leaving the shell brings back text mode 3, so textScreen now holds 25 rows where a running
    // shell in graphics mode gives null.
    EXPECT_EQ(run.dump["videoMode"], 3);
    ASSERT_TRUE(run.dump["textScreen"].is_array());
    EXPECT_EQ(run.dump["textScreen"].size(), 25u);
}

TEST(WholeRun, ScriptDumpsAndScreenshotsMidRun) {
    TempDrive drive;
    // Commands run in order, so the picture and the dump are taken before Esc is pressed: mid.json
    // still shows mode 6 and no exit status, although the run itself ends with 0.
    RunResult run = runScript(drive, "screenshot mid.png\ndump mid.json\nkey 27\nkey 13\n");
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    nlohmann::json mid = readJson(drive.path("mid.json"));
    ASSERT_TRUE(mid.is_object()) << run.output;
    EXPECT_TRUE(mid["exitStatus"].is_null());
    EXPECT_EQ(mid["videoMode"], 6);
    EXPECT_TRUE(fileExists(drive.path("mid.png")));
}

// A shortcut right below "Run program", opened from the keyboard, runs a host program; only
// `child` lines reach it while it runs.
void addEchoShortcut(const TempDrive& drive, const std::string& body) {
    // The link names the program, the label and the icon's position, x 20 and y 80.
    writeFile(drive.onC("DESKTOP/ECHO.LNK"), "C:\\ECHOER;Echo;20;80;0;");
    writeFile(drive.onC("ECHOER"), "#!/bin/sh\n" + body);
    // The host runs the file as a program, which needs the execute bit.
    chmod(drive.onC("ECHOER").c_str(), 0755);
}

TEST(WholeRun, ChildTextGoesToTheRunningProgram) {
    TempDrive drive;
    addEchoShortcut(drive, "read line\necho \"got $line\" > GOT.TXT\n");
    // Extended code 80 is the Down key, which selects the shortcut, and 13 is Enter, which opens
    // it. The child line is held until the program runs, and the wait leaves the shell some polls
    // after it has ended.
    RunResult run = runScript(drive, "ext 80\nkey 13\nchild abc\\r\nwait 10\n");
    ASSERT_EQ(run.exitStatus, 3) << run.output;
    // The \r arrives as the end of the line: read returns, and the file has abc without a carriage
    // return.
    EXPECT_EQ(readFile(drive.onC("GOT.TXT")), "got abc\n");
    ASSERT_EQ(run.dump["programsRun"].size(), 1u) << run.dump.dump();
    const auto& program = run.dump["programsRun"][0];
    EXPECT_EQ(program["program"], "C:\\ECHOER");
    // An empty DOS command tail: length byte 0, then a carriage return.
    EXPECT_EQ(program["tail"], nlohmann::json::array({0, 13}));
    EXPECT_EQ(program["drive"], "C");
    EXPECT_EQ(program["directory"], "\\");
    EXPECT_EQ(program["result"], 0);
}

TEST(WholeRun, ProgramStillRunningAfterTheTimeoutIsEnded) {
    TempDrive drive;
    // With exec, sleep takes the place of the shell process, so the timeout ends the sleep itself
    // and leaves no child behind.
    addEchoShortcut(drive, "exec /bin/sleep 1000\n");
    RunResult run = runScript(drive, "ext 80\nkey 13\nwait 10\n", {"--exec-timeout", "1"});
    ASSERT_EQ(run.exitStatus, 3) << run.output;
    // A program that was cut off is still recorded as run.
    ASSERT_EQ(run.dump["programsRun"].size(), 1u) << run.dump.dump();
    EXPECT_EQ(run.dump["videoMode"], 6); // back in the graphics mode of no SETUP.INI
}

TEST(ReferenceCompare, SamePicturePassesAndADifferentOneWritesTheError) {
    // With VELMORA_UPDATE_REFS set to 1, the picture handed to matchesReference becomes the
    // reference.
    const char* update = std::getenv("VELMORA_UPDATE_REFS");
    bool updating = update && std::string(update) == "1";
    TempDrive drive(ASSETS_NONE);
    // Two RGBA pixels, red and blue. The other picture differs by one step in a single channel,
    // 254 for 255, so even the smallest difference must count.
    const uint8_t pixels[] = {255, 0, 0, 255, 0, 0, 255, 255};
    const uint8_t other[] = {255, 0, 0, 255, 0, 0, 254, 255};
    std::string error;
    ASSERT_TRUE(writePng(drive.path("same.png"), pixels, 2, 1, &error)) << error;
    ASSERT_TRUE(writePng(drive.path("other.png"), other, 2, 1, &error)) << error;
    EXPECT_TRUE(matchesReference(drive.path("same.png"), "support_check"));
    if (updating)
        return; // the other picture must not become the reference
    EXPECT_FALSE(matchesReference(drive.path("other.png"), "support_check"));
    EXPECT_TRUE(fileExists(drive.path("support_check_err.png")));
    // A reference that does not exist counts as a mismatch, so a misspelled name cannot pass.
    EXPECT_FALSE(matchesReference(drive.path("same.png"), "no_such_reference"));
}

} // namespace
