// The drives' views DOSBox sees: mounting and unmounting them (what every DOS program, and
// every host program the shell starts, pays before it runs), and a 1 MB file read through a
// view beside the same file read directly. The scratch drive lives under the system's
// temporary folder and is removed afterwards.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "exec/dos_view.h"
#include "pc/machine.h"

namespace {

namespace fs = std::filesystem;

// A drive C: with one 1 MB file, mapped in this process, and the views' helper named.
struct ViewDrive {
    std::string folder; // the temporary folder, holding the drive and the mounts
    bool ready = false; // FUSE can be used and the drive is mapped

    ViewDrive() {
        std::string pattern = (fs::temp_directory_path() / "velmora-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data()) ? pattern : "";
        fs::create_directories(folder + "/drive_c");
        std::ofstream(folder + "/drive_c/Long Data File.bin") << std::string(1 << 20, 'x');
        dosViewsHelper = VELMORA_BUILD_DIR "/velmora";
        std::string why;
        machineReset();
        ready = !folder.empty() && dosViewsPossible(&why) &&
                machineMapDrive('C', folder + "/drive_c", false);
    }
    ~ViewDrive() {
        machineReset();
        fs::remove_all(folder);
    }
};

double readAll(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    static char buffer[65536];
    double total = 0;
    for (ssize_t got = 0; fd >= 0 && (got = read(fd, buffer, sizeof buffer)) > 0;) {
        total += static_cast<double>(got);
    }
    if (fd >= 0) {
        close(fd);
    }
    return total;
}

void BM_MountAndUnmountOneDrive(benchmark::State& state) {
    ViewDrive drive;
    if (!drive.ready) {
        state.SkipWithError("FUSE cannot be used here");
        return;
    }
    for (auto _ : state) {
        DosViews views;
        std::string why;
        if (!dosViewsMount({{'C', drive.folder + "/drive_c", false}}, drive.folder, &views, &why)) {
            state.SkipWithError(why.c_str());
            return;
        }
        dosViewsUnmount(&views);
    }
}
BENCHMARK(BM_MountAndUnmountOneDrive)->Unit(benchmark::kMillisecond);

// arg 0: the host file itself; 1: the same file through its view, by its alias.
void BM_ReadOneMegabyte(benchmark::State& state) {
    ViewDrive drive;
    if (!drive.ready) {
        state.SkipWithError("FUSE cannot be used here");
        return;
    }
    DosViews views;
    std::string why;
    if (state.range(0) == 1 &&
        !dosViewsMount({{'C', drive.folder + "/drive_c", false}}, drive.folder, &views, &why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    // Through the view the file has the alias the shell shows, its only entry there.
    std::string path = drive.folder + "/drive_c/Long Data File.bin";
    if (state.range(0) == 1) {
        for (const auto& entry : fs::directory_iterator(views.drives[0].folder)) {
            path = entry.path().string();
        }
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(readAll(path));
    }
    if (readAll(path) != 1 << 20) {
        state.SkipWithError(("not read: " + path).c_str());
    }
    dosViewsUnmount(&views);
}
BENCHMARK(BM_ReadOneMegabyte)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
