// A full redraw of the desktop with ten file manager windows, in the 256-colour mode beside the
// 16-colour one (which has five times its pixels), timed in turn in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fileman/file_manager.h"
#include "gfx/gfx.h"
#include "input/input.h"
#include "pc/heap.h"
#include "pc/machine.h"
#include "pc/mouse.h"
#include "vga/video.h"
#include "wm/window.h"

namespace {

namespace fs = std::filesystem;

constexpr int WINDOWS = 10;
constexpr int REDRAWS = 50; // full redraws a round
constexpr int ROUNDS = 9;   // rounds of each mode, in turn; the median is quoted

// The shell in `mode` with ten file managers open on the sample drive's fonts folder.
bool startDesktop(uint8_t mode, const std::string& drive) {
    resetWindows();
    machineReset();
    gfxReset();
    inputReset();
    machineMapDrive('C', drive.c_str(), false);
    machineSetCurrentDirectory("C:\\");
    setVideoMode(mode);
    mouseSetLimits(shell.screen.screenWidth, shell.screen.screenHeight);
    shell.look.fontHeight = 16;
    loadFont("FONTS/VGA.FON", &shell.screen.normalFont);
    initPointer();
    for (int i = 0; i < WINDOWS; i++) {
        if (shell.screen.normalFont == nullptr || createFileManager() == nullptr) {
            return false;
        }
    }
    return true;
}

// Seconds of one full redraw, the median of a round.
double redrawSeconds() {
    std::vector<double> times;
    for (int i = 0; i < REDRAWS; i++) {
        const auto start = std::chrono::steady_clock::now();
        fullRedraw();
        times.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void redrawBench(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "velmora-bench-XXXXXX").string();
    const std::string drive = mkdtemp(pattern.data());
    fs::copy(std::string(VELMORA_BUILD_DIR) + "/drive_c/FONTS", drive + "/FONTS",
             fs::copy_options::recursive);
    std::vector<double> planar, linear;
    for (auto _ : state) {
        for (int round = 0; round < ROUNDS; round++) {
            for (uint8_t mode : {uint8_t(0x12), uint8_t(0x13)}) {
                if (!startDesktop(mode, drive)) {
                    state.SkipWithError("no file manager windows");
                    break;
                }
                (mode == 0x12 ? planar : linear).push_back(redrawSeconds());
            }
        }
    }
    resetWindows();
    machineReset();
    std::error_code ignored;
    fs::remove_all(drive, ignored);
    if (planar.empty() || linear.empty()) {
        return;
    }
    std::sort(planar.begin(), planar.end());
    std::sort(linear.begin(), linear.end());
    const double mode12 = planar[planar.size() / 2];
    const double mode13 = linear[linear.size() / 2];
    state.SetIterationTime(mode13);
    state.counters["mode13_ms"] = 1e3 * mode13;
    state.counters["mode12_ms"] = 1e3 * mode12;
    state.counters["ratio"] = mode13 / mode12;
}
BENCHMARK(redrawBench)
    ->Name("fullRedraw/10windows/mode13vs12")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
