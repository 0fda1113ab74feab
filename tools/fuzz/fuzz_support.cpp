// The fuzz targets' drive and checks.
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "gfx/gfx.h"
#include "pc/machine.h"
#include "vga/video.h"

// Sets up one temporary folder as the emulated C: drive and gives access to its files. The folder
// name sits in a function-local static, and the file helpers reach it through fuzzDrive, so
// whichever runs first does the setup. Files and screen contents carry over between inputs unless
// a target replaces them.
const std::string& fuzzDrive() {
    static std::string folder;
    if (folder.empty()) {
        char pattern[] = "/tmp/velmora-fuzz-XXXXXX";
        // mkdtemp fills in the X's in place, so the pattern must be a writable array.
        if (mkdtemp(pattern) == nullptr) {
            std::abort();
        }
        folder = pattern;
        // What the DOS programs' code says on its terminal is not wanted: libFuzzer reports
        // on standard error.
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            dup2(quiet, 1);
            close(quiet);
        }
        machineReset();
        if (!machineMapDrive('C', folder, false) || !machineSetCurrentDirectory("C:\\")) {
            std::abort();
        }
        // The folder goes when the run ends, however many inputs it took.
        std::atexit([] {
            // The static folder was constructed before this handler was registered, so it is
            // destroyed after it and still valid here.
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        });
    }
    return folder;
}

void fuzzScreen() {
    static bool started = false;
    if (!started) {
        fuzzDrive();
        adapterReset();
        setVideoMode(0x12);
        started = true;
    }
}

void fuzzWriteFile(const std::string& relative, const uint8_t* data, size_t size) {
    // The path must be relative: joining an absolute one would discard the drive folder.
    const std::filesystem::path path = std::filesystem::path(fuzzDrive()) / relative;
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // emulated code opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

std::string fuzzReadFile(const std::string& relative) {
    std::ifstream in(std::filesystem::path(fuzzDrive()) / relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void fuzzRemoveFile(const std::string& relative) {
    std::error_code ignored;
    std::filesystem::remove(std::filesystem::path(fuzzDrive()) / relative, ignored);
}

void fuzzCheck(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::error_code ignored;
        std::filesystem::remove_all(fuzzDrive(), ignored); // abort runs no atexit handler
        std::abort();
    }
}
