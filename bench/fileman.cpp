// One PgDn in a file manager window on a folder of 1,000 to 100,000 files: the key as the
// handler takes it, the listing read through find first / find next and the list drawn.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "dos/dos_internal.h"
#include "fileman/file_manager.h"
#include "gfx/gfx.h"
#include "input/input.h"
#include "pc/heap.h"
#include "pc/machine.h"
#include "pc/mouse.h"
#include "vga/video.h"
#include "widgets/widget.h"
#include "wm/window.h"

namespace {

namespace fs = std::filesystem;

struct BigFolder {
    std::string folder; // the drive's host folder, under the system's temporary folder

    explicit BigFolder(int64_t files) {
        std::string pattern = (fs::temp_directory_path() / "velmora-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        fs::copy(std::string(VELMORA_BUILD_DIR) + "/drive_c/FONTS", folder + "/FONTS",
                 fs::copy_options::recursive);
        fs::create_directories(folder + "/BIG");
        for (int64_t i = 0; i < files; i++) {
            char name[32];
            snprintf(name, sizeof name, "F%06lld.DAT", static_cast<long long>(i));
            std::ofstream(folder + "/BIG/" + name) << "x";
        }
    }
    ~BigFolder() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

void pageDownBench(benchmark::State& state) {
    BigFolder big(state.range(0));
    machineReset();
    gfxReset();
    inputReset();
    resetWindows();
    machineMapDrive('C', big.folder.c_str(), false);
    machineSetCurrentDirectory("C:\\");
    dosFolderSettledSeconds = -1; // the folder just made counts as settled, as it will soon
    setVideoMode(0x12);
    mouseSetLimits(shell.screen.screenWidth, shell.screen.screenHeight);
    shell.look.fontHeight = 16;
    loadFont("FONTS/VGA.FON", &shell.screen.normalFont);
    MouseState* mouse = initPointer();
    Window* window = createFileManager();
    if (shell.screen.normalFont == nullptr || window == nullptr) {
        state.SkipWithError("no file manager window");
        return;
    }
    char* directory = window->widgets[FM_DIRECTORY_FIELD]->text;
    snprintf(directory, DIRECTORY_TEXT_SIZE, "\\BIG\\");
    refreshListing(window, FM_LIST, FM_SCROLL_BAR, directory, "*.*", 0,
                   window->widgets[FM_LIST]->count);
    Widget* bar = window->widgets[FM_SCROLL_BAR];
    for (auto _ : state) {
        if (bar->position >= bar->count) {
            state.PauseTiming();
            bar->position = 0;
            state.ResumeTiming();
        }
        machineKeyPress(81); // the scan code the main loop leaves for the handler after the 0
        int16_t key = 0;
        fileManagerHandler(window, noEvent(), mouse, &key);
    }
    state.counters["position"] = bar->position;
    resetWindows();
    machineReset();
}
BENCHMARK(pageDownBench)
    ->Name("fileManager/PgDn/files")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

} // namespace
