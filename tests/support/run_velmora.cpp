// Running velmora as a child process with a bound on its time.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "support/velmora_test.h"

void isolateUserFolders(const std::string& folder) {
    setenv("XDG_CONFIG_HOME", (folder + "/xdg/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (folder + "/xdg/data").c_str(), 1);
    setenv("XDG_STATE_HOME", (folder + "/xdg/state").c_str(), 1);
    setenv("XDG_PICTURES_DIR", (folder + "/xdg/pictures").c_str(), 1);
    setenv("XDG_CACHE_HOME", (folder + "/xdg/cache").c_str(), 1);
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
    std::vector<char*> argv;
    for (std::string& arg : argvText)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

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
        isolateUserFolders(drive.folder);
        for (const std::string& variable : environment) {
            size_t eq = variable.find('=');
            if (eq == std::string::npos)
                unsetenv(variable.c_str());
            else
                setenv(variable.substr(0, eq).c_str(), variable.c_str() + eq + 1, 1);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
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
            waitpid(pid, &status, 0);
            result.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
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
    unlink(dumpFile.c_str());
    std::vector<std::string> args = {
        "--headless", "--drive", "C=" + drive.driveC, "--script", scriptFile, "--dump", dumpFile};
    bool clockGiven = false;
    for (const std::string& arg : extraArgs)
        clockGiven = clockGiven || arg.rfind("--clock", 0) == 0;
    if (!clockGiven)
        args.insert(args.end(), {"--clock", "2024-01-02T09:30:00"});
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    RunResult result = runVelmora(drive, args);
    result.dump = readJson(dumpFile);
    return result;
}
