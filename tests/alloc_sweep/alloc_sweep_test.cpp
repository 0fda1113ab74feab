// The whole shell starved of memory at every step: for each script, the run is repeated with
// the N-th far-heap allocation failing, for every N the complete run reaches. Each run ends by
// itself without a sanitizer's report (a leak included), with a consistent window list, and
// leaves every file of the drive as it was or as the complete run made it.
#include <atomic>
#include <sys/stat.h>
#include <thread>

#include "apps/settings.h"
#include "desktop/desktop.h"
#include "gfx/gfx.h"
#include "gfx/look.h"
#include "pc/frontend.h"
#include "pc/heap.h"
#include "pc/machine.h"
#include "support/scripted_input.h"
#include "support/shell_checks.h"
#include "support/shell_reset.h"
#include "support/velmora_test.h"
#include "widgets/message_box.h"
#include "wm/window.h"

namespace {

const std::string README = "Velmora\r\nsecond line\r\n" + std::string(300, 'x') + "\r\n";
const std::string OPEN_FILE_MANAGER = "ext 107\next 77\nkey 13\n"; // no clock, by the keys
const std::string DOWN = "ext 80\n";

std::string repeat(const std::string& line, int times) {
    std::string text;
    for (int i = 0; i < times; i++) {
        text += line;
    }
    return text;
}

struct SweepCase {
    const char* name;
    std::string script;
    const char* window; // a window the complete run ends with
    const char* file;   // a file on C: the complete run makes, or null
};
void PrintTo(const SweepCase& sweep, std::ostream* out) {
    *out << sweep.name;
}

// Root of the drive: DOCS\ DOS\ FONTS\ ICONS\ NORMAL.CUR TMP\.
void fillDrive(const TempDrive& drive) {
    writeFile(drive.onC("DOCS/README.TXT"), README);
    writeFile(drive.onC("TMP/KEEP.DAT"), "k");
    const std::string prefset = drive.onC("DOS/PREFSET.COM");
    writeFile(prefset, readFile(std::string(VELMORA_BUILD_DIR) + "/drive_c/DOS/PREFSET.COM"));
    chmod(prefset.c_str(), 0755);
}

const SweepCase CASES[] = {
    {"StartUp", "wait 2\n", "Clock", nullptr},
    // Run program (Esc leaves its field) and the file manager by their icons, then tiled, cascaded,
    // minimised, brought back and closed.
    {"Windows",
     "click 40 30\nclick 40 30\nwait 2\nkey 27\nclick 100 30\nclick 100 30\nwait 2\n"
     "ext 108\nwait 2\next 109\nwait 2\next 106\nwait 2\next 165\nwait 2\n"
     "ext 107\nwait 2\next 107\nwait 2\n",
     "File Manager", nullptr},
    // Into DOCS\, README.TXT viewed (V) and paged down.
    {"FileManagerAndViewer",
     OPEN_FILE_MANAGER + DOWN + "key 13\n" + repeat(DOWN, 3) + "key 118\nwait 2\next 81\n" +
         "wait 2\n",
     "README.TXT - Text viewer", nullptr},
    // The settings program run from the panel changes the first line and saves.
    {"ControlPanel",
     "click 160 35\nclick 160 35\nwait 2\ntype c\nchild 1\\r\nchild 50\\r\n"
     "child S\\r\nwait 2\n",
     "Control Panel", "SETUP.INI"},
    // README.TXT copied from DOCS\ and pasted into TMP\.
    {"Paste",
     OPEN_FILE_MANAGER + DOWN + "key 13\n" + repeat(DOWN, 3) + "key 3\n" + "ext 72\nkey 13\n" +
         repeat(DOWN, 6) + "key 13\nkey 22\nwait 2\n",
     "\\TMP\\ - File Manager", "TMP/README.TXT"},
};

class AllocationSweep : public ::testing::TestWithParam<SweepCase> {};

TEST_P(AllocationSweep, EveryFailedAllocationEndsCleanly) {
    const std::string& script = GetParam().script;
    FileSnapshot before;
    FileSnapshot whole;
    uint32_t allocations = 0;
    {
        TempDrive drive;
        fillDrive(drive);
        before = snapshotFiles(drive.driveC);
        RunResult complete = runScript(drive, script);
        ASSERT_FALSE(complete.timedOut);
        ASSERT_FALSE(hasSanitizerReport(complete.output)) << complete.output;
        ASSERT_TRUE(windowsConsistent(complete.dump)) << complete.output;
        // The complete run gets where the case says, so that failing its steps tests them.
        bool shown = false;
        for (const auto& window : complete.dump["windows"]) {
            shown = shown || window["title"] == GetParam().window;
        }
        EXPECT_TRUE(shown) << GetParam().window;
        if (GetParam().file != nullptr) {
            EXPECT_TRUE(fileExists(drive.onC(GetParam().file))) << GetParam().file;
        }
        allocations = complete.dump["farHeap"]["allocations"];
        whole = snapshotFiles(drive.driveC);
    }
    ASSERT_GT(allocations, 0u);
    ASSERT_LT(allocations, 5000u) << "the sweep would take too long";

    // Each worker takes the next N; the runs are independent processes on drives of their own.
    std::atomic<uint32_t> next{1};
    auto worker = [&]() {
        for (uint32_t n = next++; n <= allocations; n = next++) {
            TempDrive drive;
            fillDrive(drive);
            RunResult run = runScript(drive, script, {"--fail-alloc", std::to_string(n)});
            const std::string where = "allocation " + std::to_string(n) + " failing\n";
            EXPECT_FALSE(run.timedOut) << where;
            EXPECT_TRUE(run.exitStatus == 0 || run.exitStatus == 3)
                << where << "exit status " << run.exitStatus << "\n"
                << run.output;
            EXPECT_FALSE(hasSanitizerReport(run.output)) << where << run.output;
            EXPECT_TRUE(windowsConsistent(run.dump)) << where;
            EXPECT_TRUE(filesUnchangedOrWhole(before, whole, snapshotFiles(drive.driveC))) << where;
        }
    };
    std::vector<std::thread> workers;
    for (int i = 0; i < 3; i++) {
        workers.emplace_back(worker);
    }
    for (std::thread& thread : workers) {
        thread.join();
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, AllocationSweep, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// Too little memory for the font at start-up: the "Not enough memory." box is shown and
// answered, and the arrays the box grew in the window list are the shell's to free, not lost.
// The whole program is checked by the sanitizers; in process, start-up's font and desktop
// steps are followed by the shell's own release of all it holds, after which the far heap
// must have every byte back, in any build.
TEST(AllocationShortage, TheFontBoxAtStartUpLeavesNoLeak) {
    for (const char* kilobytes : {"1", "2", "3"}) {
        TempDrive drive;
        RunResult run = runScript(drive, "key 13\nwait 2\n", {"--memory", kilobytes});
        EXPECT_EQ(run.exitStatus, 3) << kilobytes << " KB\n" << run.output;
        EXPECT_FALSE(hasSanitizerReport(run.output)) << kilobytes << " KB\n" << run.output;
        EXPECT_TRUE(windowsConsistent(run.dump)) << kilobytes << " KB";
    }
    // Room for the box and part of the desktop, never for the font (over 1 KB).
    for (uint32_t roomBytes : {512u, 768u, 1024u}) {
        SCOPED_TRACE(std::to_string(roomBytes) + " bytes");
        TempDrive drive(ASSETS_FONTS);
        resetShellState();
        ASSERT_TRUE(machineMapDrive('C', drive.driveC, false));
        machineSetCurrentDirectory("C:\\");
        scriptedInputReset();
        platformSetFrontEnd(scriptedFrontEnd());
        scriptedInputFeed({key(13)});
        const uint32_t bytesBefore = heapBytesInUse();
        heapSetLimit(bytesBefore + roomBytes);
        readSettings();
        loadFont(shell.look.normalFontName, &shell.screen.normalFont);
        ASSERT_NE(shell.windows.windowList, nullptr); // grown for the box
        initDesktop();
        heapSetLimit(0);
        ASSERT_EQ(shell.screen.normalFont, nullptr);
        ASSERT_EQ(messageBoxRecordCount(), 1);
        EXPECT_STREQ(messageBoxRecord(0)->text, "Not enough memory.");
        EXPECT_TRUE(scriptedInputConsumed());
        resetShellState();
        EXPECT_EQ(heapBytesInUse(), bytesBefore);
    }
}

} // namespace
