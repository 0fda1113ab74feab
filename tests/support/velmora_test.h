// Helpers for tests that run the whole program: a temporary drive, a script, a headless run
// of velmora with a bound on its time, its dump, and screenshots compared with references.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

// What a test drive starts with, copied from the sample drive the build assembles.
enum DriveAssets : unsigned {
    ASSETS_NONE = 0,
    ASSETS_FONTS = 1,  // FONTS\*.FON
    ASSETS_ICONS = 2,  // ICONS\*.ICO
    ASSETS_CURSOR = 4, // NORMAL.CUR
    ASSETS_ALL = 7,
};

// A fresh folder under /tmp holding the C: drive ("drive_c") and the run's outputs. It is
// removed at the end of the test, unless the test failed (its path is printed then) or
// VELMORA_KEEP_TEMP=1.
struct TempDrive {
    std::string folder; // the temporary folder; velmora runs with it as current folder
    std::string driveC; // folder + "/drive_c", mapped as C:

    explicit TempDrive(unsigned assets = ASSETS_ALL);
    ~TempDrive();
    TempDrive(const TempDrive&) = delete;
    TempDrive& operator=(const TempDrive&) = delete;

    std::string path(const std::string& name) const; // folder + "/" + name
    std::string onC(const std::string& name) const;  // driveC + "/" + name
};

// Writes a file, making the folders above it; fails the test when it cannot.
void writeFile(const std::string& path, const std::string& contents);
// The bytes of a file; empty when it cannot be read.
std::string readFile(const std::string& path);
bool fileExists(const std::string& path);

struct RunResult {
    int exitStatus = -1;   // exit status, -1 when the process did not exit by itself
    bool timedOut = false; // killed after the time bound
    std::string output;    // standard output and error, interleaved
    nlohmann::json dump;   // the dump written at the end of the run, null when none
};

// Runs velmora with `args` (the program name not included) in `drive.folder`, killing it
// (and the programs it started) after `timeoutSeconds`.
RunResult runVelmora(const TempDrive& drive, const std::vector<std::string>& args,
                     int timeoutSeconds = 120);
// As runVelmora, with another binary and `environment` ("NAME=VALUE" set, "NAME" unset).
RunResult runProgram(const std::string& binary, const TempDrive& drive,
                     const std::vector<std::string>& args,
                     const std::vector<std::string>& environment = {}, int timeoutSeconds = 120);
// The environment of a child that is to run velmora, made before the fork (the child of a test
// with threads of its own must not allocate: another thread may hold the allocator's lock):
// this process's own with `changes` ("NAME=VALUE" sets, "NAME" removes), and velmora's
// configuration file and user drive under `folder` (folder/xdg/config, folder/xdg/data), its
// window state, screenshots and caches (xdg/state, xdg/pictures, xdg/cache), never the
// person's own.
std::vector<std::string> childEnvironment(const std::string& folder,
                                          const std::vector<std::string>& changes = {});
// Pointers to `texts`, ended by a null one, for execv and execve.
std::vector<char*> pointersOf(std::vector<std::string>& texts);

// Runs a script headless on the drive: `--headless --drive C=<driveC> --script <script>
// --dump dump.json --clock 2024-01-02T09:30:00` plus `extraArgs` (a --clock there replaces
// the default). The dump of the end of the run is in the result.
RunResult runScript(const TempDrive& drive, const std::string& script,
                    const std::vector<std::string>& extraArgs = {});

// A JSON file; null when it is missing or malformed.
nlohmann::json readJson(const std::string& path);

// Compares a PNG with tests/ref_imgs/<name>.png. On a mismatch writes <name>_err.png (the
// picture that was got) next to `png` and says where. With VELMORA_UPDATE_REFS=1 the
// reference is rewritten from `png` instead.
::testing::AssertionResult matchesReference(const std::string& png, const std::string& name);
