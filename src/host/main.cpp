// velmora: the emulated PC around the shell, with an SDL2 window or a headless script.
#include <climits>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "apps/version.h"
#include "exec/dos_view.h"
#include "host/config_file.h"
#include "host/font_check.h"
#include "host/headless.h"
#include "host/options.h"
#include "host/run.h"
#include "host/script.h"
#include "host/sdl_frontend.h"
#include "host/shell_entry.h"
#include "host/user_drive.h"

namespace {

std::string absolutePath(const std::string& name) {
    char folder[PATH_MAX];
    if (name.empty() || name[0] == '/' || !getcwd(folder, sizeof folder)) {
        return name;
    }
    return std::string(folder) + "/" + name;
}

// The window front end runs the shell itself; the outputs are written when it returns.
int runSdlShell() {
    int status = shellMain();
    runWriteOutputs(status);
    return status;
}

} // namespace

int main(int argc, char** argv) {
    // 0. Started by itself to serve the drives to DOSBox, it does nothing else.
    if (argc == 2 && std::string(argv[1]) == DOS_VIEWS_HELPER_OPTION) {
        return dosViewsHelperMain();
    }
    // The build fills the manual page's OPTIONS from this, hidden from --help.
    if (argc == 2 && std::string(argv[1]) == MANUAL_OPTIONS_OPTION) {
        std::fputs(optionsManual().c_str(), stdout);
        return 0;
    }
    dosViewsHelper = "/proc/self/exe";
    // 1. The command line over the configuration file; nothing is touched when either is bad.
    Options options;
    std::string error;
    if (!loadOptions(argc, argv, &options, &error)) {
        std::fprintf(stderr, "velmora: %s\n", error.c_str());
        std::fputs("velmora --help lists the options; the settings file's keys are in velmora(1),"
                   " CONFIGURATION FILE\n",
                   stderr);
        return EXIT_BAD_OPTIONS;
    }
    if (options.help) {
        std::fputs(optionsUsage(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("%s\n", VELMORA_VERSION_TEXT);
        return 0;
    }
    // Output files are named from the folder velmora started in, whatever happens later.
    options.dumpFile = absolutePath(options.dumpFile);
    options.screenshotFile = absolutePath(options.screenshotFile);
    std::vector<ScriptCommand> script;
    if (!options.scriptFile.empty() && !loadScript(options.scriptFile, &script, &error)) {
        std::fprintf(stderr, "velmora: %s\n", error.c_str());
        return EXIT_BAD_OPTIONS;
    }

    // 2. The emulated PC, on the user's own drive when no C: was given.
    if (!chooseDriveC(&options, &error)) {
        std::fprintf(stderr, "velmora: %s\n", error.c_str());
        return EXIT_BAD_OPTIONS;
    }
    if (!configureMachine(options, &error)) {
        std::fprintf(stderr, "velmora: %s\n", error.c_str());
        return EXIT_BAD_OPTIONS;
    }
    reportMissingFonts(options);
    runSetOutputs(options.dumpFile, options.screenshotFile);
    scriptStart(script); // a window run with --show feeds it from its own poll

    // 3. The shell: in a window, headless, or headless with the frames shown (--show).
    if (!options.headless && options.scriptFile.empty()) {
        return runSdlFrontEnd(options, runSdlShell);
    }
    bool shown = !options.headless && sdlShowOpen(options);
    if (!options.headless && !shown) {
        std::fprintf(stderr, "velmora: no window can be opened; running headless\n");
    }
    int status = runHeadless(shown ? sdlShowFrame : nullptr);
    if (shown) {
        sdlShowClose();
    }
    return status;
}
