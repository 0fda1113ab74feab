// Setting up the emulated PC from the command line, and writing what a run leaves behind.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "exec/dosbox_settings.h"
#include "host/dump.h"
#include "host/run.h"
#include "host/screenshot.h"
#include "host/shell_entry.h"
#include "pc/frontend.h"
#include "pc/heap.h"
#include "pc/machine.h"
#include "pc/mouse.h"

namespace {

struct RunOutputs {
    std::string dumpFile;       // JSON written when the run ends, empty = none
    std::string screenshotFile; // PNG written when the run ends, empty = none
};
RunOutputs runOutputs;

// Host folders as absolute paths: programs run from the drive start in other folders.
// The folder as an absolute path; empty with the reason in *reason when it is no folder.
std::string absoluteFolder(const std::string& folder, std::string* reason) {
    char resolved[PATH_MAX];
    if (!realpath(folder.c_str(), resolved)) {
        *reason = std::strerror(errno);
        return "";
    }
    struct stat status {};
    if (stat(resolved, &status) != 0 || !S_ISDIR(status.st_mode)) {
        *reason = std::strerror(ENOTDIR);
        return "";
    }
    if (access(resolved, R_OK | X_OK) != 0) {
        *reason = std::strerror(errno);
        return "";
    }
    return resolved;
}

} // namespace

bool configureMachine(const Options& options, std::string* error) {
    machineReset();
    heapSetLimit(options.memoryKb * 1024u);
    heapFailNth(options.failAlloc);
    for (const DriveOption& drive : options.drives) {
        std::string reason = "it cannot be mapped";
        std::string folder = absoluteFolder(drive.folder, &reason);
        if (folder.empty() || !machineMapDrive(drive.letter, folder, drive.readOnly)) {
            *error = std::string("cannot use folder ") + drive.folder + " for drive " +
                     drive.letter + ": (" + reason + ")";
            return false;
        }
    }
    if (!machineSetCurrentDirectory(options.cwd)) {
        *error = "cannot start in " + options.cwd + " (no such drive or directory)";
        return false;
    }
    for (const EnvOption& env : options.env) {
        machineSetEnv(env.name, env.value);
    }
    if (!options.clock.empty() && !machineSetFixedClock(options.clock)) {
        *error = "cannot set the clock to " + options.clock;
        return false;
    }
    mouseDriverInstall(options.mouse);
    // A person at the window decides when a program ends; scripted runs need a bound.
    const bool scripted = options.headless || !options.scriptFile.empty();
    machineSetExecTimeout(scripted ? options.execTimeoutSeconds : 0);
    machineSetConfinement(options.confine);
    if (!options.confine) {
        std::fprintf(stderr,
                     "velmora: %s: programs started from the shell are not confined: they can "
                     "reach all your files, the network, the display, the session bus and your "
                     "other terminals, and keep running after the shell ends\n",
                     options.unconfinedBy.c_str());
    }
    execSetDosBoxSettings(options.dosboxSettings);
    return true;
}

void runSetOutputs(const std::string& dumpFile, const std::string& screenshotFile) {
    runOutputs.dumpFile = dumpFile;
    runOutputs.screenshotFile = screenshotFile;
}

void runWriteOutputs(int exitStatus) {
    std::string error;
    if (!runOutputs.dumpFile.empty() && !writeDump(runOutputs.dumpFile, exitStatus, &error)) {
        std::fprintf(stderr, "velmora: %s\n", error.c_str());
    }
    if (!runOutputs.screenshotFile.empty() && !writeScreenshot(runOutputs.screenshotFile, &error)) {
        std::fprintf(stderr, "velmora: %s\n", error.c_str());
    }
}

void runEndWhileShellRuns() {
    runWriteOutputs(DUMP_RUNNING);
    std::fflush(nullptr);
    // The shell's frames stay on the stack: leaving here keeps its memory reachable.
    std::exit(EXIT_SCRIPT_ENDED);
}

int runShell(const FrontEnd* frontEnd) {
    platformSetFrontEnd(frontEnd);
    int status = shellMain();
    platformSetFrontEnd(nullptr);
    runWriteOutputs(status);
    return status;
}
