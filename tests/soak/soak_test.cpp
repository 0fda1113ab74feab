// A seeded random-input soak of the whole shell on a scratch copy of the sample drive: keys,
// extended keys, mouse moves and clicks, waits and sleeps, a fixed number of each run. The
// run must end by itself without a sanitizer's report, its dump must hold together, and no
// file outside the drive may be written. A failing seed is printed with the way to run it
// again: VELMORA_SOAK_SEED=S (and VELMORA_SOAK_EVENTS=N for a longer run).
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/shell_checks.h"
#include "support/velmora_test.h"

namespace {

namespace fs = std::filesystem;

// A small generator of our own, so that a seed gives the same events on every host.
struct Random {
    uint64_t state;
    uint32_t next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return uint32_t(state >> 16);
    }
    int below(int n) { return int(next() % uint32_t(n)); }
};

// Keys a person uses on the shell: letters, digits, Enter, Tab, Backspace, Space and the
// control keys of the clipboard. Not Esc: it asks "Exit to dos?", and the next Enter would
// end the run long before its events are used up.
const int KEYS[] = {'a',  'c', 'f', 'n', 'r', 'x', 'y', '1', '.',
                    '\\', '*', 13,  9,   8,   32,  3,   22,  24};
// Arrows, PgUp/PgDn, Home/End, Del, F1, Alt+F2 to Alt+F6, Alt+M, Alt+Tab, Shift+Tab and the
// Alt+arrows that move the selected icon.
const int EXTENDED[] = {72,  80,  75,  77,  73, 81,  71, 79,  83,  59,  105,
                        106, 107, 108, 109, 50, 165, 15, 152, 160, 155, 157};

std::string generateScript(uint64_t seed, int events, int width, int height) {
    Random random{seed * 0x9E3779B97F4A7C15ull + 1};
    std::string script;
    for (int i = 0; i < events; i++) {
        const int x = random.below(width);
        const int y = random.below(height);
        switch (random.below(12)) {
        case 0:
        case 1:
            script += "key " + std::to_string(KEYS[random.below(int(std::size(KEYS)))]) + "\n";
            break;
        case 2:
        case 3:
            script +=
                "ext " + std::to_string(EXTENDED[random.below(int(std::size(EXTENDED)))]) + "\n";
            break;
        case 4:
            script += "moveto " + std::to_string(x) + " " + std::to_string(y) + "\n";
            break;
        case 5:
        case 6:
            // Most of what there is to click is in the upper left: icons, the first windows.
            script += "click " + std::to_string(x / 2) + " " + std::to_string(y / 2) + "\n";
            break;
        case 7:
            script += "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
            break;
        case 8:
            // A drag: press, move, let go.
            script += "down\nmove " + std::to_string(x / 4 - width / 8) + " " +
                      std::to_string(y / 4 - height / 8) + "\nup\n";
            break;
        case 9:
            script += random.below(4) == 0 ? "rdown\nrup\n" : "wait 2\n";
            break;
        case 10:
            script += "wait " + std::to_string(1 + random.below(5)) + "\n";
            break;
        default:
            script +=
                "sleep " + std::to_string(1 + random.below(random.below(8) == 0 ? 400 : 3)) + "\n";
            break;
        }
    }
    return script;
}

// The sample drive as the build assembled it, whole.
void copySampleDrive(const TempDrive& drive) {
    fs::remove_all(drive.driveC);
    fs::copy(fs::path(VELMORA_BUILD_DIR) / "drive_c", drive.driveC, fs::copy_options::recursive);
}

int envNumber(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::atoi(text) : fallback;
}

class RandomInputSoak : public ::testing::TestWithParam<uint64_t> {};

TEST_P(RandomInputSoak, TheShellHoldsTogether) {
    const char* seedText = std::getenv("VELMORA_SOAK_SEED");
    const uint64_t seed = seedText != nullptr && *seedText != '\0'
                              ? std::strtoull(seedText, nullptr, 10)
                              : GetParam();
    const int events = envNumber("VELMORA_SOAK_EVENTS", 1500);
    TempDrive drive(ASSETS_NONE);
    copySampleDrive(drive);
    // A file beside the drive stands for the rest of the host: nothing may touch it.
    writeFile(drive.path("outside/KEEP.TXT"), "keep");
    const FileSnapshot outside = snapshotFiles(drive.path("outside"));

    const std::string script = generateScript(seed, events, 640, 480);
    RunResult run = runScript(drive, script, {"--exec-timeout", "1"});
    const std::string again = "seed " + std::to_string(seed) + " (" + std::to_string(events) +
                              " events): VELMORA_SOAK_SEED=" + std::to_string(seed) +
                              " test_soak runs it again; the script is kept in " + drive.folder +
                              "\n";
    EXPECT_FALSE(run.timedOut) << again;
    EXPECT_TRUE(run.exitStatus == 0 || run.exitStatus == 3)
        << again << "exit status " << run.exitStatus << "\n"
        << run.output;
    EXPECT_FALSE(hasSanitizerReport(run.output)) << again << run.output;
    EXPECT_TRUE(windowsConsistent(run.dump)) << again;
    EXPECT_EQ(snapshotFiles(drive.path("outside")), outside) << again;
    // Beside the drive only what the test itself put there and the run's outputs.
    for (const auto& entry : fs::directory_iterator(drive.folder)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "drive_c" || name == "outside" || name == "script.txt" ||
                    name == "dump.json" || name == "velmora-output.txt")
            << again << name << " was written outside the drive";
    }
}

// VELMORA_SOAK_SEED, when given, replaces each of these.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomInputSoak, ::testing::Values(1u, 2u, 3u, 4u));

} // namespace
