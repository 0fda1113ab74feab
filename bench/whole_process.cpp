// The shell at real sizes, as whole processes beside their yardsticks in the same run: opening
// a big folder (against `ls -l`), pasting a 200 MB file (against `cp`), a program printing
// 10 MB through the text screen (against libvterm's screen layer alone, in this process) and
// the text viewer on 100 MB of long lines (against `wc -l`, and its peak memory against the
// file's size). Each velmora figure is the run with the case less the same run without it
// (start-up, desktop, file manager), so start-up is not counted against the case. The scratch
// drives live under the system's temporary folder and are removed afterwards.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs of each command, the median quoted: 5, or VELMORA_BENCH_ROUNDS.
int rounds() {
    const char* text = getenv("VELMORA_BENCH_ROUNDS");
    return text && atoi(text) > 0 ? atoi(text) : 5;
}

struct Timed {
    double seconds = 0;    // wall time
    double peakMb = 0;     // largest resident size
    double cpuSeconds = 0; // user and system time
};

// The build whose velmora runs: this one, or another one's to compare (VELMORA_BENCH_BUILD).
std::string buildDir() {
    const char* other = getenv("VELMORA_BENCH_BUILD");
    return other && *other ? other : VELMORA_BUILD_DIR;
}

// Runs argv in `folder` with its output thrown away.
Timed runProcess(const std::vector<std::string>& args, const std::string& folder) {
    std::vector<char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        if (chdir(folder.c_str()) != 0) {
            _exit(127);
        }
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Timed timed;
    timed.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    timed.peakMb = double(usage.ru_maxrss) / 1024.0;
    timed.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return timed;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A scratch drive: the sample drive's fonts, icons and pointer, and what a case adds.
struct Scratch {
    std::string folder;               // the temporary folder, velmora's current folder
    std::string drive;                // folder/drive_c
    std::vector<std::string> options; // more of velmora's options

    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "velmora-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        drive = folder + "/drive_c";
        fs::create_directories(drive);
        for (const char* asset : {"FONTS", "ICONS", "NORMAL.CUR"}) {
            fs::copy(buildDir() + "/drive_c/" + asset, drive + "/" + asset,
                     fs::copy_options::recursive);
        }
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    std::string script(const std::string& name, const std::string& text) const {
        std::string path = folder + "/" + name;
        std::ofstream(path) << text;
        return path;
    }
    std::vector<std::string> velmora(const std::string& script) const {
        std::vector<std::string> args = {
            buildDir() + "/velmora", "--drive",        "C=" + drive, "--script", script, "--clock",
            "2024-01-02T09:30:00",   "--exec-timeout", "600"};
        args.insert(args.end(), options.begin(), options.end());
        return args;
    }
    // The DOS-side programs on a drive D: of their own, on the PATH.
    void addDosPrograms() {
        fs::copy(buildDir() + "/drive_c/DOS", folder + "/dos", fs::copy_options::recursive);
        options.insert(options.end(), {"--drive", "D=" + folder + "/dos", "--env", "PATH=D:\\"});
    }
};

// Alt+F4 closes the clock, Right selects the File manager icon, Enter opens it.
const std::string OPEN_FILE_MANAGER = "ext 107\next 77\nkey 13\n";

std::string repeat(const std::string& line, int times) {
    std::string text;
    for (int i = 0; i < times; i++) {
        text += line;
    }
    return text;
}

// The case and its baseline in turn, and the yardstick; the figures as counters.
void measure(benchmark::State& state, const Scratch& scratch, const std::string& withCase,
             const std::string& baseline, const std::vector<std::string>& yardstick,
             const std::string& yardstickFolder, void (*between)(const Scratch&) = nullptr) {
    std::string full = scratch.script("case.script", withCase);
    std::string base = scratch.script("base.script", baseline);
    std::vector<double> cases, bases, sticks, peaks;
    for (int round = 0; round < rounds(); round++) {
        Timed run = runProcess(scratch.velmora(full), scratch.folder);
        cases.push_back(run.seconds);
        peaks.push_back(run.peakMb);
        if (between) {
            between(scratch);
        }
        bases.push_back(runProcess(scratch.velmora(base), scratch.folder).seconds);
        if (!yardstick.empty()) {
            sticks.push_back(runProcess(yardstick, yardstickFolder).seconds);
            if (between) {
                between(scratch);
            }
        }
    }
    const double net = median(cases) - median(bases);
    state.SetIterationTime(net > 0 ? net : 0);
    state.counters["velmora_s"] = net;
    state.counters["whole_run_s"] = median(cases);
    state.counters["peak_MB"] = median(peaks);
    if (!sticks.empty()) {
        state.counters["yardstick_s"] = median(sticks);
        state.counters["ratio"] = net / median(sticks);
    }
}

// --- opening a big folder ------------------------------------------------------------------

void folderBench(benchmark::State& state) {
    Scratch scratch;
    const std::string big = scratch.drive + "/BIG";
    fs::create_directories(big);
    for (int64_t i = 0; i < state.range(0); i++) {
        char name[32];
        snprintf(name, sizeof name, "F%06lld.DAT", static_cast<long long>(i));
        std::ofstream(big + "/" + name) << "x";
    }
    for (auto _ : state) {
        // 'd' edits the directory field ("\"), BIG\ and Enter list the folder.
        measure(state, scratch, OPEN_FILE_MANAGER + "key 100\ntype BIG\\\nkey 13\n",
                OPEN_FILE_MANAGER, {"ls", "-l", big}, scratch.folder);
    }
}
BENCHMARK(folderBench)
    ->Name("whole/openFolder")
    ->Arg(10000)
    ->Arg(50000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// --- pasting a big file ----------------------------------------------------------------------

void removePasted(const Scratch& scratch) {
    std::error_code ignored;
    fs::remove(scratch.drive + "/DST/BIG.BIN", ignored);
    fs::remove(scratch.folder + "/BIG.CP", ignored);
}

void pasteBench(benchmark::State& state) {
    Scratch scratch;
    fs::create_directories(scratch.drive + "/SRC");
    fs::create_directories(scratch.drive + "/DST");
    {
        std::vector<char> block(1 << 20);
        for (size_t i = 0; i < block.size(); i++) {
            block[i] = char(i * 131 + (i >> 11));
        }
        std::ofstream out(scratch.drive + "/SRC/BIG.BIN", std::ios::binary);
        for (int64_t i = 0; i < state.range(0); i++) {
            out.write(block.data(), std::streamsize(block.size()));
        }
    }
    // Root: DST\ FONTS\ ICONS\ NORMAL.CUR SRC\. Into SRC\, BIG.BIN after . and .., Ctrl+C;
    // up to .., back to the root, into DST\, Ctrl+V.
    const std::string copy = OPEN_FILE_MANAGER + repeat("ext 80\n", 5) + "key 13\n" +
                             repeat("ext 80\n", 3) + "key 3\n" + "ext 72\nkey 13\n" +
                             "ext 80\nkey 13\n";
    for (auto _ : state) {
        measure(state, scratch, copy + "key 22\n", copy,
                {"cp", scratch.drive + "/SRC/BIG.BIN", scratch.folder + "/BIG.CP"}, scratch.folder,
                removePasted);
    }
    if (!fs::exists(scratch.drive + "/DST/BIG.BIN") &&
        fs::file_size(scratch.drive + "/SRC/BIG.BIN") != uint64_t(state.range(0)) << 20) {
        state.SkipWithError("the paste did not happen");
    }
}
BENCHMARK(pasteBench)
    ->Name("whole/paste_MB")
    ->Arg(200)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// --- pasting a folder tree of small files ---------------------------------------------------

int64_t treeFilesPasted = 0; // files the last paste left in DST\TREE

void removeTreeCopies(const Scratch& scratch) {
    std::error_code ignored;
    if (fs::exists(scratch.drive + "/DST/TREE")) {
        treeFilesPasted = 0;
        for (const auto& entry : fs::recursive_directory_iterator(scratch.drive + "/DST/TREE")) {
            treeFilesPasted += entry.is_regular_file() ? 1 : 0;
        }
    }
    fs::remove_all(scratch.drive + "/DST/TREE", ignored);
    fs::remove_all(scratch.folder + "/TREE.CP", ignored);
}

// TREE: ten folders sharing the files, each file a hundred bytes.
void treePasteBench(benchmark::State& state) {
    Scratch scratch;
    scratch.addDosPrograms();
    const int64_t files = state.range(0);
    fs::create_directories(scratch.drive + "/DST");
    const std::string tree = scratch.drive + "/SRC/TREE";
    for (int64_t i = 0; i < files; i++) {
        char name[64];
        snprintf(name, sizeof name, "/SUB%lld/F%06lld.TXT", static_cast<long long>(i % 10),
                 static_cast<long long>(i));
        fs::create_directories(fs::path(tree + name).parent_path());
        std::ofstream(tree + name) << std::string(100, char('a' + i % 26));
    }
    // As for one file: TREE\ after . and .. in SRC\, Ctrl+C, to DST\, Ctrl+V, Yes to XCOPY.
    const std::string copy = OPEN_FILE_MANAGER + repeat("ext 80\n", 5) + "key 13\n" +
                             repeat("ext 80\n", 3) + "key 3\n" + "ext 72\nkey 13\n" +
                             "ext 80\nkey 13\n";
    for (auto _ : state) {
        measure(state, scratch, copy + "key 22\nkey 13\n", copy,
                {"cp", "-r", tree, scratch.folder + "/TREE.CP"}, scratch.folder, removeTreeCopies);
    }
    if (treeFilesPasted != files) {
        state.SkipWithError("the paste did not copy every file");
    }
}
BENCHMARK(treePasteBench)
    ->Name("whole/pasteTree_files")
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// --- the end of a run whose folders are watched ----------------------------------------------

// The file manager open on C:\, so the run ends with folders watched, against the same run on
// a host without inotify. Both through `env`, which the yardstick needs.
void exitBench(benchmark::State& state) {
    Scratch scratch;
    const std::string script = scratch.script("case.script", OPEN_FILE_MANAGER);
    std::vector<std::string> watched = scratch.velmora(script);
    watched.insert(watched.begin(), {"env", "LD_PRELOAD="});
    std::vector<std::string> unwatched = scratch.velmora(script);
    unwatched.insert(unwatched.begin(), {"env", std::string("LD_PRELOAD=") + VELMORA_NO_INOTIFY});
    std::vector<double> cases, sticks;
    for (auto _ : state) {
        for (int round = 0; round < 3 * rounds(); round++) {
            cases.push_back(runProcess(watched, scratch.folder).seconds);
            sticks.push_back(runProcess(unwatched, scratch.folder).seconds);
        }
    }
    state.SetIterationTime(median(cases));
    state.counters["whole_run_s"] = median(cases);
    state.counters["yardstick_s"] = median(sticks);
    state.counters["ratio"] = median(cases) / median(sticks);
}
BENCHMARK(exitBench)
    ->Name("whole/runWithWatchedFolders")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// --- starting on a big C:\ -------------------------------------------------------------------

// Start-up to the desktop and the end of the run with `state.range(0)` files in C:\, beside
// the same run on a C:\ with nothing but the sample drive's files; by wall and by CPU time.
void startupBench(benchmark::State& state) {
    Scratch big;
    Scratch empty;
    for (const Scratch* scratch : {&big, &empty}) {
        for (const auto& entry : fs::directory_iterator(buildDir() + "/drive_c")) {
            const fs::path to = scratch->drive + "/" + entry.path().filename().string();
            if (!fs::exists(to)) {
                fs::copy(entry.path(), to, fs::copy_options::recursive);
            }
        }
    }
    for (int64_t i = 0; i < state.range(0); i++) {
        char name[32];
        snprintf(name, sizeof name, "/F%06lld.DAT", static_cast<long long>(i));
        std::ofstream(big.drive + name) << "x";
    }
    const std::string none = big.script("none.script", "");
    empty.script("none.script", "");
    std::vector<double> walls, cpus, stickWalls, stickCpus;
    for (auto _ : state) {
        for (int round = 0; round < 3 * rounds(); round++) {
            const Timed run = runProcess(big.velmora(none), big.folder);
            const Timed stick =
                runProcess(empty.velmora(empty.folder + "/none.script"), empty.folder);
            walls.push_back(run.seconds);
            cpus.push_back(run.cpuSeconds);
            stickWalls.push_back(stick.seconds);
            stickCpus.push_back(stick.cpuSeconds);
        }
    }
    // The fastest wall time: the median would catch runs that waited on the loaded machine.
    const double wall = *std::min_element(walls.begin(), walls.end());
    const double stickWall = *std::min_element(stickWalls.begin(), stickWalls.end());
    state.SetIterationTime(wall);
    state.counters["wall_s"] = wall;
    state.counters["cpu_s"] = median(cpus);
    state.counters["empty_wall_s"] = stickWall;
    state.counters["empty_cpu_s"] = median(stickCpus);
    state.counters["ratio_wall"] = wall / stickWall;
    state.counters["ratio_cpu"] = median(cpus) / median(stickCpus);
}
BENCHMARK(startupBench)
    ->Name("whole/startup_filesInC")
    ->Arg(100000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// --- a program printing through the text screen ----------------------------------------------

std::string printedText(size_t bytes) {
    std::string text;
    text.reserve(bytes + 100);
    for (size_t line = 0; text.size() < bytes; line++) {
        char head[32];
        snprintf(head, sizeof head, "%08zu ", line);
        text += head;
        for (int i = 0; i < 70; i++) {
            text += char(' ' + (line * 7 + size_t(i)) % 95);
        }
        text += '\n';
    }
    return text;
}

// libvterm's screen layer alone, 80 x 25, fed the bytes as the terminal delivers them.
double vtermScreenSeconds(const std::string& text) {
    std::string terminal;
    terminal.reserve(text.size() * 2);
    for (char c : text) {
        if (c == '\n') {
            terminal += '\r';
        }
        terminal += c;
    }
    const auto start = std::chrono::steady_clock::now();
    VTerm* vt = vterm_new(25, 80);
    vterm_set_utf8(vt, 1);
    VTermScreen* screen = vterm_obtain_screen(vt);
    vterm_screen_reset(screen, 1);
    for (size_t at = 0; at < terminal.size(); at += 4096) {
        vterm_input_write(vt, terminal.data() + at, std::min<size_t>(4096, terminal.size() - at));
        vterm_screen_flush_damage(screen);
    }
    vterm_free(vt);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void textScreenBench(benchmark::State& state) {
    Scratch scratch;
    const std::string text = printedText(size_t(state.range(0)) << 20);
    fs::create_directories(scratch.drive + "/RUN");
    std::ofstream(scratch.drive + "/RUN/BIG.TXT") << text;
    std::ofstream(scratch.drive + "/RUN/NONE.TXT") << "";
    for (const char* name : {"PRINT.EXE", "QUIET.EXE"}) {
        std::ofstream(scratch.drive + "/RUN/" + name)
            << "#!/bin/sh\nexec /bin/cat " << (name[0] == 'P' ? "BIG.TXT" : "NONE.TXT") << "\n";
        fs::permissions(scratch.drive + "/RUN/" + name, fs::perms::owner_all);
    }
    // Root: FONTS\ ICONS\ NORMAL.CUR RUN\. Into RUN\ (. .. BIG.TXT NONE.TXT PRINT.EXE
    // QUIET.EXE), Enter on a program runs it.
    const std::string into = OPEN_FILE_MANAGER + repeat("ext 80\n", 4) + "key 13\n";
    std::vector<double> sticks;
    for (auto _ : state) {
        for (int round = 0; round < rounds(); round++) {
            sticks.push_back(vtermScreenSeconds(text));
        }
        measure(state, scratch, into + repeat("ext 80\n", 5) + "key 13\n",
                into + repeat("ext 80\n", 6) + "key 13\n", {}, scratch.folder);
    }
    const double net = state.counters["velmora_s"];
    state.counters["yardstick_s"] = median(sticks);
    state.counters["ratio"] = net / median(sticks);
    state.counters["MB_per_s"] = double(text.size()) / (1 << 20) / net;
}
BENCHMARK(textScreenBench)
    ->Name("whole/textScreen_MB")
    ->Arg(10)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// --- the text viewer on a big file -----------------------------------------------------------

void viewerBench(benchmark::State& state) {
    Scratch scratch;
    const int lines = 15974;
    const size_t bytes = size_t(state.range(0)) << 20;
    const size_t lineBytes = bytes / lines;
    fs::create_directories(scratch.drive + "/TXT");
    {
        std::string line;
        for (size_t i = 0; i + 2 < lineBytes; i++) {
            line += char('a' + i % 26);
            if (i % 9 == 8) {
                line.back() = ' ';
            }
        }
        line += "\r\n";
        std::ofstream out(scratch.drive + "/TXT/BIG.TXT", std::ios::binary);
        for (int i = 0; i < lines; i++) {
            out << line;
        }
    }
    // Root: FONTS\ ICONS\ NORMAL.CUR TXT\. Into TXT\, BIG.TXT after . and .., 'v' views it.
    const std::string into =
        OPEN_FILE_MANAGER + repeat("ext 80\n", 4) + "key 13\n" + repeat("ext 80\n", 3);
    for (auto _ : state) {
        measure(state, scratch, into + "key 118\n", into,
                {"wc", "-l", scratch.drive + "/TXT/BIG.TXT"}, scratch.folder);
    }
    const double size = double(fs::file_size(scratch.drive + "/TXT/BIG.TXT")) / (1 << 20);
    state.counters["file_MB"] = size;
    state.counters["peak_per_file"] = state.counters["peak_MB"] / size;
}
BENCHMARK(viewerBench)
    ->Name("whole/viewer_MB")
    ->Arg(100)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
