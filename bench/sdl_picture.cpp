// What the window's picture costs per frame: the adapter's 640 x 480 frame rendered and
// scaled into a 1920 x 1440 window by each scaling mode, with SDL's own renderer (no OpenGL)
// as a machine without a GPU uses it. SDL's offscreen video driver stands in for the display,
// so the copy to the X server (about one memcpy of the window) is not counted; a memcpy of
// the window's 11 MB is the yardstick.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/options.h"
#include "host/sdl_state.h"
#include "pc/bios.h"
#include "vga/video.h"

namespace {

constexpr int WINDOW_WIDTH = 1920;
constexpr int WINDOW_HEIGHT = 1440;

void BM_PictureAt1920x1440(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    adapterReset();
    sdlFrontEndReset();
    biosSetVideoMode(0x12);
    Options options;
    options.scale = 1;
    options.rememberWindow = false;
    if (!sdlWindowOpen(options)) {
        state.SkipWithError("no offscreen window");
        return;
    }
    SDL_SetWindowSize(sdl.window, WINDOW_WIDTH, WINDOW_HEIGHT);
    sdl.scaling = ScalingMode(state.range(0));
    SDL_Delay(20); // a frame's time since SDL's start, so that every present is due
    for (auto _ : state) {
        sdl.frameChanged = true;
        sdl.lastPresentMs = 0;
        benchmark::DoNotOptimize(sdlPresentIfDue());
    }
    sdlWindowClose();
    SDL_Quit();
    static const char* const names[] = {"integer", "sharp", "fill"};
    state.SetLabel(names[state.range(0)]);
}
BENCHMARK(BM_PictureAt1920x1440)
    ->DenseRange(SCALING_INTEGER, SCALING_FILL)
    ->MinTime(0.5)
    ->Unit(benchmark::kMillisecond);

void BM_MemcpyOfTheWindow(benchmark::State& state) {
    std::vector<uint8_t> from(size_t(WINDOW_WIDTH) * WINDOW_HEIGHT * 4, 1);
    std::vector<uint8_t> to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyOfTheWindow)->Unit(benchmark::kMillisecond);

} // namespace
