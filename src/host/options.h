// The host program's command line: how the emulated PC is set up and how the run is driven.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "exec/dosbox_settings.h"
#include "host/hotkey.h"

struct DriveOption {
    char letter = 'C';     // drive letter, upper case A..Z
    std::string folder;    // host folder the drive shows
    bool readOnly = false; // ":ro": DOS sees a write-protected disk
};

struct EnvOption {
    std::string name;  // variable name as given
    std::string value; // text after the first '='
};

struct Options {
    std::vector<DriveOption> drives; // every --drive, then C=./drive_c when C was not given
    std::string cwd = "C:\\";        // --cwd: start drive and directory, DOS form
    std::vector<EnvOption> env;      // --env in order; PATH=C:\DOS when none was given
    bool mouse = true;               // false with --no-mouse: no driver answers reset
    uint32_t memoryKb = 0;           // --memory: far-heap limit in KB, 0 = no limit
    uint32_t failAlloc = 0;          // --fail-alloc: the far heap's N-th allocation fails, 0 = none
    int scale = 0;                   // --scale: window scale factor, 0 = chosen by the window
    bool fullscreen = false;         // --fullscreen: window covers the screen
    bool headless = false;           // --headless, or --script without --show: no window
    bool show = false;               // --show: a window even when a script drives the run
    std::string scriptFile;          // --script: input script, empty = none
    std::string clock;               // --clock: fixed start time "YYYY-MM-DDTHH:MM:SS", or empty
    std::string screenshotFile;      // --screenshot: PNG written when the run ends, or empty
    std::string dumpFile;            // --dump: JSON written when the run ends, or empty
    int execTimeoutSeconds = 10;     // --exec-timeout: headless programs are ended after this
    bool help = false;               // --help: print the usage and exit 0

    // The installed program: its version, the configuration file, the user's own drive.
    bool version = false;       // --version: print the version and exit 0
    std::string configFile;     // --config: the configuration file to read, empty = the user's
    bool driveCDefault = false; // C: was given neither way: `drives` holds C=./drive_c for now
    bool confine = true;        // programs the shell starts are confined to the drives
    std::string unconfinedBy;   // what lifted it: "--no-confine" or "confine = no"
    std::vector<DosboxSetting> dosboxSettings; // --dosbox-conf: merged over DOSBox's own

    // The window as velmora.conf sets it up (the command line has no options for these).
    bool fullscreenGiven = false; // --fullscreen or "fullscreen =": not as last time
    std::string scaling;          // "integer", "sharp" or "fill"; empty: as last time
    bool rememberWindow = true;   // "window = remember": the window as it was at the last exit
    std::string screenshotFolder; // "screenshots =": the hotkey's PNGs; empty: the default
    std::vector<Hotkey> hotkeys;  // [keys]: the user's own keys over the defaults
};

// Fills `options` from the command line (argv[0] is skipped). On a bad option returns false
// with a one-line message in `error`; the caller prints it with the usage and exits 2.
bool parseOptions(int argc, const char* const* argv, Options* options, std::string* error);

// The usage text printed for --help and after a bad option.
const char* optionsUsage();

// The manual page's list of the options, as roff lines (.TP paragraphs): the build prints it
// with `velmora --manual-options` into the page's OPTIONS section.
std::string optionsManual();
constexpr const char* MANUAL_OPTIONS_OPTION = "--manual-options";
