// Speed of the drawing that every full redraw does, against a plain memset of as many bytes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "gfx/gfx.h"
#include "pc/heap.h"
#include "pc/machine.h"
#include "vga/video.h"

namespace {

// The resets come before the mode is set, so that a benchmark doesn't inherit the state of the one
// before it. The benchmarks read the width and height in shell.screen only after this call.
void startMode(uint8_t mode) {
    adapterReset();
    heapReset();
    gfxReset();
    setVideoMode(mode);
    clearScreen(0);
}

// Bytes the shell writes to clear the screen of a mode.
int64_t screenBytes() {
    // Mode 0x13 has 320 x 200 pixels of one byte each, 64000 in all. The other modes hold eight
    // pixels in a byte and count as one plane: 640 x 480 gives 80 * 480 = 38400 bytes, even where
    // four planes are filled.
    return shell.screen.videoMode == 0x13 ? 64000 : int64_t(shell.screen.screenWidth / 8) * shell.screen.screenHeight;
}

void clearScreenBench(benchmark::State& state) {
    startMode(uint8_t(state.range(0)));
    uint8_t colour = 0;
    for (auto _ : state) {
        clearScreen(colour++);
    }
    state.SetBytesProcessed(state.iterations() * screenBytes());
}
BENCHMARK(clearScreenBench)->Name("clearScreen")->Arg(0x06)->Arg(0x11)->Arg(0x12)->Arg(0x13);

void fillRectBench(benchmark::State& state) {
    startMode(uint8_t(state.range(0)));
    uint8_t colour = 0;
    for (auto _ : state) {
        // The rectangle covers the whole screen, so its rate can be set beside that of
        // clearScreen, which counts the same bytes.
        fillRect(0, 0, int16_t(shell.screen.screenWidth), int16_t(shell.screen.screenHeight), colour++, shell.screen.videoMemory);
    }
    state.SetBytesProcessed(state.iterations() * screenBytes());
}
BENCHMARK(fillRectBench)->Name("fillRect/full")->Arg(0x06)->Arg(0x11)->Arg(0x12)->Arg(0x13);

void putPixelBench(benchmark::State& state) {
    startMode(uint8_t(state.range(0)));
    const int pixels = shell.screen.screenWidth * shell.screen.screenHeight;
    int i = 0;
    for (auto _ : state) {
        // Walks the screen row by row: at a width of 640, i = 1000 is x 360, y 1, colour 232 (1000
        // modulo 256).
        putPixel(int16_t(i % shell.screen.screenWidth), int16_t((i / shell.screen.screenWidth) % shell.screen.screenHeight), uint8_t(i),
                 shell.screen.videoMemory);
        i = (i + 1) % pixels;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(putPixelBench)
    ->Name("putPixel")
    ->Arg(0x06)
    ->Arg(0x0F)
    ->Arg(0x10)
    ->Arg(0x11)
    ->Arg(0x12)
    ->Arg(0x13);

// The 16-pixel proportional font of the sample drive, on a drive of its own.
bool loadSampleFont() {
    // A writable array, because mkdtemp puts the folder's real name over the X's.
    char folder[] = "/tmp/velmora-bench-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        return false;
    }
    const std::string from = std::string(VELMORA_BUILD_DIR) + "/drive_c/FONTS/VGA.FON";
    std::ifstream in(from, std::ios::binary);
    // The unnamed stream closes at the end of this statement, so the copy is complete on disk
    // before loadFont opens it.
    std::ofstream(std::string(folder) + "/VGA.FON", std::ios::binary) << in.rdbuf();
    machineReset();
    machineMapDrive('C', folder, false);
    machineSetCurrentDirectory("C:\\");
    loadFont("VGA.FON", &shell.screen.normalFont);
    // The file goes first, since std::remove deletes a folder only when it is empty.
    std::remove((std::string(folder) + "/VGA.FON").c_str());
    std::remove(folder);
    return shell.screen.normalFont != nullptr;
}

void drawTextBench(benchmark::State& state) {
    startMode(0x12);
    shell.look.fontHeight = 16;
    if (!loadSampleFont()) {
        state.SkipWithError("no font: build the sample drive first");
        return;
    }
    const char* line =
        "The quick brown fox jumps over the lazy dog; PACK MY BOX WITH FIVE DOZEN JUGS!";
    std::string text(line);
    // The sentence has 78 characters; two dots bring it to the 80 that the item count below
    // assumes.
    text.resize(80, '.');
    for (auto _ : state) {
        drawText(0, 100, text.c_str(), 15, 16, 640, 0);
    }
    state.SetItemsProcessed(state.iterations() * 80);
}
BENCHMARK(drawTextBench)->Name("drawText/80");

void renderBench(benchmark::State& state) {
    startMode(0x12);
    // Two rows filled, one left in colour 0, down to row 479. The colour is y cut to a byte, so y
    // = 300 passes 44.
    for (int y = 0; y < 480; y += 3) {
        fillRect(0, int16_t(y), 640, 2, uint8_t(y), shell.screen.videoMemory);
    }
    std::vector<uint8_t> rgba(640 * 480 * 4);
    for (auto _ : state) {
        adapterRenderRgba(rgba.data());
        benchmark::DoNotOptimize(rgba.data());
    }
    state.SetBytesProcessed(state.iterations() * int64_t(rgba.size()));
}
BENCHMARK(renderBench)->Name("adapterRenderRgba/640x480x16");

// clearScreen beside its yardstick, memset of the bytes the mode's memory holds (all four planes
// of the planar modes), timed in turn in the same loop.
void clearScreenRatioBench(benchmark::State& state) {
    startMode(uint8_t(state.range(0)));
    // Unlike screenBytes, this counts all four planes: 80 * 480 * 4 = 153600 bytes in mode 0x12.
    const size_t bytes = shell.screen.videoMode == 0x13 ? 64000 : size_t(shell.screen.screenWidth / 8) * shell.screen.screenHeight * 4;
    std::vector<uint8_t> plain(bytes);
    uint8_t colour = 0;
    double clearSeconds = 0;
    double memsetSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        clearScreen(colour);
        auto middle = std::chrono::steady_clock::now();
        // The colour steps only here, so the clear and the memset of one pass store the same
        // value.
        std::memset(plain.data(), colour++, plain.size());
        // Nothing reads the buffer, so without this the compiler could drop the memset.
        benchmark::ClobberMemory();
        auto end = std::chrono::steady_clock::now();
        clearSeconds += std::chrono::duration<double>(middle - start).count();
        memsetSeconds += std::chrono::duration<double>(end - middle).count();
    }
    const double n = double(state.iterations());
    // Mean microseconds a pass. The benchmark's own time covers both halves and the clock reads,
    // so the comparison rests on these counters.
    state.counters["clear_us"] = 1e6 * clearSeconds / n;
    state.counters["memset_us"] = 1e6 * memsetSeconds / n;
    state.counters["ratio"] = clearSeconds / memsetSeconds;
}
BENCHMARK(clearScreenRatioBench)->Name("clearScreen/vsMemset")->Arg(0x12)->Arg(0x13);

// The yardstick: the same number of bytes stored by memset.
void memsetBench(benchmark::State& state) {
    std::vector<uint8_t> bytes(size_t(state.range(0)));
    uint8_t value = 0;
    for (auto _ : state) {
        std::memset(bytes.data(), value++, bytes.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
// The first three sizes are what screenBytes gives for modes 0x06, 0x11 and 0x12, and 0x13; the
// last is the RGBA frame of renderBench.
BENCHMARK(memsetBench)->Name("memset")->Arg(16000)->Arg(38400)->Arg(64000)->Arg(640 * 480 * 4);

} // namespace
