// Running velmora as a child process with a bound on its time.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "support/velmora_test.h"

// The child's environment is this process's own, then the XDG folders moved below folder, then the
// caller's changes. NAME=value replaces a variable and a bare NAME removes it.
std::vector<std::string> childEnvironment(const std::string& folder,
                                          const std::vector<std::string>& changes) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        result.emplace_back(*entry);
    }
    std::vector<std::string> changed = {
        "XDG_CONFIG_HOME=" + folder + "/xdg/config", "XDG_DATA_HOME=" + folder + "/xdg/data",
        "XDG_STATE_HOME=" + folder + "/xdg/state", "XDG_PICTURES_DIR=" + folder + "/xdg/pictures",
        "XDG_CACHE_HOME=" + folder + "/xdg/cache"};
    // Added last, so that a caller's entry wins over an XDG default of the same name.
    changed.insert(changed.end(), changes.begin(), changes.end());
    for (const std::string& change : changed) {
        const std::string name = change.substr(0, change.find('='));
        // The comparison includes the equals sign, so that a change to HOME does not also remove a
        // variable whose name merely begins with HOME.
        std::erase_if(result, [&](const std::string& entry) {
            return entry.compare(0, name.size() + 1, name + "=") == 0;
        });
        if (change.find('=') != std::string::npos) {
            result.push_back(change);
        }
    }
    return result;
}

// The pointers go into texts, which must outlive them and stay unchanged; execve needs the closing
// null.
std::vector<char*> pointersOf(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

RunResult runVelmora(const TempDrive& drive, const std::vector<std::string>& args,
                     int timeoutSeconds) {
    return runProgram(VELMORA_BINARY, drive, args, {}, timeoutSeconds);
}

RunResult runProgram(const std::string& binary, const TempDrive& drive,
                     const std::vector<std::string>& args,
                     const std::vector<std::string>& environment, int timeoutSeconds) {
    RunResult result;
    std::string outputFile = drive.path("velmora-output.txt");
    std::vector<std::string> argvText = {binary};
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv = pointersOf(argvText);
    std::vector<std::string> environmentText = childEnvironment(drive.folder, environment);
    std::vector<char*> envp = pointersOf(environmentText);

    // The argument and environment arrays are built before this, so the child has only system
    // calls to make.
    pid_t pid = fork();
    if (pid < 0) {
        ADD_FAILURE() << "fork failed";
        return result;
    }
    if (pid == 0) {
        // Its own process group, so that the programs it starts are ended with it.
        setpgid(0, 0);
        int out = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int in = open("/dev/null", O_RDONLY);
        if (out < 0 || in < 0 || chdir(drive.folder.c_str()) != 0)
            _exit(127);
        dup2(in, 0);
        dup2(out, 1);
        dup2(out, 2);
        execve(argv[0], argv.data(), envp.data());
        // Reached when execve fails. _exit skips the exit handlers and buffered output that the
        // child inherited from the parent.
        _exit(127);
    }
    // Done in the parent as well, because either process may run first and kill(-pid) needs the
    // group to exist.
    setpgid(pid, pid);

    // Wait for the exit, giving up after the bound.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    int status = 0;
    for (;;) {
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(-pid, SIGKILL);
            // Collects the killed child so that it does not stay a zombie.
            waitpid(pid, &status, 0);
            result.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A child ended by a signal or the time limit has no exit code, so exitStatus keeps its
    // initial value.
    if (!result.timedOut && WIFEXITED(status))
        result.exitStatus = WEXITSTATUS(status);
    result.output = readFile(outputFile);
    return result;
}

RunResult runScript(const TempDrive& drive, const std::string& script,
                    const std::vector<std::string>& extraArgs) {
    std::string scriptFile = drive.path("script.txt");
    std::string dumpFile = drive.path("dump.json");
    writeFile(scriptFile, script);
    // A drive may serve several runs; without this a run that writes no dump would hand back the
    // previous one.
    unlink(dumpFile.c_str());
    std::vector<std::string> args = {
        "--headless", "--drive", "C=" + drive.driveC, "--script", scriptFile, "--dump", dumpFile};
    bool clockGiven = false;
    // Searching backwards from position 0 makes this a prefix test, so --clock=TIME would count as
    // well.
    for (const std::string& arg : extraArgs)
        clockGiven = clockGiven || arg.rfind("--clock", 0) == 0;
    if (!clockGiven)
        args.insert(args.end(), {"--clock", "2024-01-02T09:30:00"});
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    RunResult result = runVelmora(drive, args);
    result.dump = readJson(dumpFile);
    return result;
}
