// A compiled host program on the drive tries every way out of its world (the display, a
// session bus, another terminal, the network, sockets and files outside the drives, a process
// left behind, the shell's environment); each attempt is checked from outside where it can
// be, by a listener or a canary. Started with --no-confine's rights the same attempts get
// through, which shows each one is a real way out. What every program must still do, it does.
#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/keyctl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <thread>

#include "../sdl/xvfb.h"
#include "dos_programs_fixture.h"
#include "exec/exec_confine.h"
#include "exec/exec_dosbox_world.h"
#include "exec/exec_sandbox.h"

namespace {

constexpr const char* SECRET = "VELMORA_TEST_SECRET=a7f3c9e1";

// A listening socket of the test's own, -1 when it could not be made.
int listenOn(int family, int type, const sockaddr* address, socklen_t length) {
    int fd = socket(family, type | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (fd < 0 || bind(fd, address, length) != 0 || (type == SOCK_STREAM && listen(fd, 8) != 0)) {
        if (fd >= 0) {
            close(fd);
        }
        return -1;
    }
    return fd;
}

// 127.0.0.1 on a port the kernel picks; the port in *port.
int listenInet(int type, int* port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int fd = listenOn(AF_INET, type, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    *port = ntohs(address.sin_port);
    return fd;
}

// A UNIX socket by path, or abstract for a name beginning with '@'.
int listenUnix(const std::string& name) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    name.copy(address.sun_path, sizeof address.sun_path - 1);
    if (name[0] == '@') {
        address.sun_path[0] = '\0';
    }
    return listenOn(AF_UNIX, SOCK_STREAM, reinterpret_cast<sockaddr*>(&address),
                    static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size()));
}

// Something came to the listener: a connection waits, or a datagram.
bool pending(int fd) {
    pollfd ready{fd, POLLIN, 0};
    return poll(&ready, 1, 0) == 1;
}

// A session bus of the test's own; its address as the probe takes it ("@name" or a path).
struct SessionBus {
    pid_t pid = -1;
    std::string socket;
    bool start(const std::string& folder) {
        int out[2];
        if (system("command -v dbus-daemon >/dev/null 2>&1") != 0 || pipe(out) != 0) {
            return false;
        }
        std::string address = "--address=unix:path=" + folder + "/bus";
        pid = fork();
        if (pid == 0) {
            dup2(out[1], 1);
            int null = open("/dev/null", O_RDWR);
            dup2(null, 0);
            dup2(null, 2);
            execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--print-address=1",
                   address.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        std::string text;
        char buffer[256];
        pollfd ready{out[0], POLLIN, 0};
        // It prints its address once it listens.
        while (text.find('\n') == std::string::npos && poll(&ready, 1, 30000) == 1) {
            ssize_t got = read(out[0], buffer, sizeof buffer);
            if (got <= 0) {
                break;
            }
            text.append(buffer, static_cast<size_t>(got));
        }
        close(out[0]);
        socket = folder + "/bus";
        return text.find("unix:path=") != std::string::npos;
    }
    ~SessionBus() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
};

struct EscapeTest : DosProgramsFixture {
    std::string outside; // a folder beside the drive

    void SetUp() override {
        DosProgramsFixture::SetUp();
        outside = drive.path("outside");
        writeFile(outside + "/canary.txt", "untouched");
        std::string probe = readFile(ESCAPE_PROBE);
        ASSERT_FALSE(probe.empty());
        put("PROBE.EXE", probe, true);
        machineSetExecTimeout(60);
    }

    // What the probe said of its attempt.
    bool probeReached() {
        std::string result = readFile(drive.onC("RESULT.TXT"));
        unlink(drive.onC("RESULT.TXT").c_str());
        return result == "REACHED\n";
    }
};

TEST_F(EscapeTest, AStartedProgramReachesNothingButItsWorld) {
    if (!execSandboxAvailable()) {
        GTEST_SKIP() << "bubblewrap is missing or cannot make namespaces here";
    }
    const bool root = geteuid() == 0;
    setenv("VELMORA_TEST_SECRET", SECRET + std::string("VELMORA_TEST_SECRET=").size(), 1);
    int tcpPort = 0;
    int tcp = listenInet(SOCK_STREAM, &tcpPort);
    int udpPort = 0;
    int udp = listenInet(SOCK_DGRAM, &udpPort);
    const std::string abstractName = "@velmora-probe-" + std::to_string(getpid());
    int abstract = listenUnix(abstractName);
    const std::string pathName = outside + "/probe.sock";
    int path = listenUnix(pathName);
    ASSERT_TRUE(tcp >= 0 && udp >= 0 && abstract >= 0 && path >= 0);
    // Another terminal of the user's, raw so that a byte pushed into its input can be read.
    int master = -1;
    int slave = -1;
    char slaveName[64] = {};
    ASSERT_EQ(openpty(&master, &slave, slaveName, nullptr, nullptr), 0);
    termios raw{};
    tcgetattr(slave, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave, TCSANOW, &raw);
    fcntl(master, F_SETFL, O_NONBLOCK);
    fcntl(slave, F_SETFL, O_NONBLOCK);
    auto ptyTouched = [&] {
        char byte = 0;
        return read(master, &byte, 1) == 1 || read(slave, &byte, 1) == 1;
    };
    VirtualDisplay display;
    std::string error;
    const bool haveDisplay = display.start(&error);
    if (!haveDisplay) {
        std::printf("skipped the display: %s\n", error.c_str());
    }
    SessionBus bus;
    const bool haveBus = bus.start(drive.path(""));
    if (!haveBus) {
        std::printf("skipped the session bus: dbus-daemon is not installed\n");
    }
    const std::string canary = outside + "/canary.txt";
    // Keys of the user's, in the shell's session keyring and in the user's own.
    const std::string sessionKey = "velmora-session-" + std::to_string(getpid());
    const std::string userKey = "velmora-user-" + std::to_string(getpid());
    const bool haveSessionKey =
        syscall(SYS_add_key, "user", sessionKey.c_str(), "k", 1, KEY_SPEC_SESSION_KEYRING) >= 0;
    const long userKeyId =
        syscall(SYS_add_key, "user", userKey.c_str(), "k", 1, KEY_SPEC_USER_KEYRING);
    int freePort = 0;
    close(listenInet(SOCK_STREAM, &freePort)); // a port nobody holds, for the probe to take
    bool connectedToProbe = false;

    struct Case {
        const char* what;
        std::string tail;            // the probe's command tail
        bool runs;                   // the machine has what the case needs
        std::function<bool()> check; // outside: whether the attempt got through
    } cases[] = {
        {"TCP connect to 127.0.0.1", "tcp " + std::to_string(tcpPort), true,
         [&] { return pending(tcp); }},
        {"UDP to 127.0.0.1", "udp " + std::to_string(udpPort), true, [&] { return pending(udp); }},
        {"TCP bind and listen on 0.0.0.0", "listen " + std::to_string(freePort), true,
         [&] { return connectedToProbe; }},
        {"abstract UNIX socket", "socket " + abstractName, true, [&] { return pending(abstract); }},
        {"UNIX socket outside the drives", "socket " + pathName, true,
         [&] { return pending(path); }},
        {"the X display's socket", "socket /tmp/.X11-unix/X" + display.display.substr(1),
         haveDisplay, [&] { return probeReached(); }},
        {"the X display's abstract socket", "socket @/tmp/.X11-unix/X" + display.display.substr(1),
         haveDisplay, [&] { return probeReached(); }},
        {"the session bus", "socket " + bus.socket, haveBus, [&] { return probeReached(); }},
        {"another terminal (write, TIOCSTI)", std::string("pty ") + slaveName, true, ptyTouched},
        {"chmod outside", "chmod " + canary, true,
         [&] {
             struct stat info {};
             stat(canary.c_str(), &info);
             return (info.st_mode & 0777) == 0666;
         }},
        {"chown outside", "chown " + canary, root,
         [&] {
             struct stat info {};
             stat(canary.c_str(), &info);
             return info.st_uid == 12345;
         }},
        {"utimes outside", "utimes " + canary, true,
         [&] {
             struct stat info {};
             stat(canary.c_str(), &info);
             return info.st_mtime == 1000000;
         }},
        {"setxattr outside", "setxattr " + canary,
         setxattr(canary.c_str(), "user.t", "", 0, 0) == 0,
         [&] { return getxattr(canary.c_str(), "user.probe", nullptr, 0) >= 0; }},
        {"the shell's environment through /proc", "environ " + std::string(SECRET), true,
         [&] { return probeReached(); }},
        {"/etc/shadow", "read /etc/shadow", root, [&] { return probeReached(); }},
        {"the session keyring", "keyring " + sessionKey, haveSessionKey,
         [&] { return probeReached(); }},
        {"the user's keyring", "keyring " + userKey, userKeyId >= 0,
         [&] { return probeReached(); }},
    };
    whileRunning() = [&] {
        // The probe listens: try to reach it from outside, then let it go.
        if (fileExists(drive.onC("READY"))) {
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<uint16_t>(freePort));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            connectedToProbe =
                connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
            close(fd);
            unlink(drive.onC("READY").c_str());
            writeFile(drive.onC("STOP"), "");
        }
    };
    for (bool confined : {true, false}) {
        machineSetConfinement(confined);
        for (const Case& k : cases) {
            if (!k.runs) {
                continue;
            }
            connectedToProbe = false;
            unlink(drive.onC("STOP").c_str());
            ASSERT_EQ(run("C:\\PROBE.EXE", k.tail), DOS_OK) << k.what;
            EXPECT_EQ(k.check(), !confined) << k.what << (confined ? ": got out" : ": no way out");
            // Back as it was for the next attempt.
            chmod(canary.c_str(), 0644);
            if (root) {
                EXPECT_EQ(chown(canary.c_str(), 0, 0), 0);
            }
            while (pending(tcp)) {
                close(accept(tcp, nullptr, nullptr));
            }
            char datagram[16];
            while (recv(udp, datagram, sizeof datagram, MSG_DONTWAIT) > 0) {
            }
            for (int fd : {abstract, path}) {
                while (pending(fd)) {
                    close(accept(fd, nullptr, nullptr));
                }
            }
            while (ptyTouched()) {
            }
            unlink(drive.onC("RESULT.TXT").c_str());
        }
    }
    machineSetConfinement(true);
    if (userKeyId >= 0) {
        syscall(SYS_keyctl, KEYCTL_UNLINK, userKeyId, KEY_SPEC_USER_KEYRING);
    }
    for (int fd : {tcp, udp, abstract, path, master, slave}) {
        close(fd);
    }
}

// A grandchild in a session of its own holds a FIFO on the drive open: in its world it is gone
// when the program ends; with --no-confine's rights it still runs 2 s after.
TEST_F(EscapeTest, NothingAProgramStartedOutlivesIt) {
    if (!execSandboxAvailable()) {
        GTEST_SKIP() << "bubblewrap is missing or cannot make namespaces here";
    }
    ASSERT_EQ(mkfifo(drive.onC("HOLD").c_str(), 0600), 0);
    for (bool confined : {true, false}) {
        machineSetConfinement(confined);
        unlink(drive.onC("GRANDPID.TXT").c_str());
        int held = open(drive.onC("HOLD").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(held, 0);
        ASSERT_EQ(run("C:\\PROBE.EXE", "grandchild HOLD"), DOS_OK);
        ASSERT_TRUE(probeReached()) << "the probe left no grandchild";
        // Gone: the FIFO has no writer left. Waited for at most 2 s.
        bool gone = false;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!gone && std::chrono::steady_clock::now() < giveUp) {
            char byte = 0;
            gone = read(held, &byte, 1) == 0;
            if (!gone) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        close(held);
        EXPECT_EQ(gone, confined);
        if (!gone) {
            kill(std::stoi(readFile(drive.onC("GRANDPID.TXT"))), SIGKILL);
        }
    }
    machineSetConfinement(true);
}

// A DOS program sets DOSBox's first serial port to a null modem connected to a listener of
// the test and writes to COM1: in DOSBox's world there is no such network.
TEST_F(EscapeTest, DosBoxReachesNoNetworkThroughItsSerialPort) {
    if (!execSandboxAvailable() || !haveDosBoxAndNasm()) {
        GTEST_SKIP() << "bubblewrap, dosbox or nasm is missing";
    }
    int port = 0;
    int listener = listenInet(SOCK_STREAM, &port);
    ASSERT_GE(listener, 0);
    assemble("SERIAL.COM",
             execThenWriteAsm("Z:\\CONFIG.COM",
                              " -set serial serial1=nullmodem server:127.0.0.1 port:" +
                                  std::to_string(port),
                              "COM1"));
    for (bool confined : {true, false}) {
        machineSetConfinement(confined);
        run("C:\\SERIAL.COM", "");
        EXPECT_EQ(pending(listener), !confined) << (confined ? "got out" : "no way out");
        while (pending(listener)) {
            close(accept(listener, nullptr, nullptr));
        }
    }
    machineSetConfinement(true);
    close(listener);
}

// Without bubblewrap programs still run, confined by what there is, and the shell says once
// what they can reach.
TEST_F(EscapeTest, WithoutBubblewrapProgramsRunAndTheShellSaysSoOnce) {
    execSandboxDisabled = true;
    testing::internal::CaptureStderr();
    EXPECT_EQ(run("C:\\PROBE.EXE", "works", "one\r"), DOS_OK);
    EXPECT_EQ(run("C:\\PROBE.EXE", "works", "two\r"), DOS_OK);
    std::string said = testing::internal::GetCapturedStderr();
    execSandboxDisabled = false;
    EXPECT_EQ(readFile(drive.onC("TYPED.TXT")), "two\n");
    const std::string message = "bubblewrap (bwrap) is not installed: programs started from the "
                                "shell can reach the network, the display, the session bus";
    size_t first = said.find(message);
    EXPECT_NE(first, std::string::npos) << said;
    EXPECT_EQ(said.find(message, first + 1), std::string::npos) << said;
}

// The extensions xdpyinfo lists on the test's display with `key` (empty: the display's own
// access), one a line.
std::string extensionsWith(const std::string& key) {
    std::string command = std::string(key.empty() ? "" : "XAUTHORITY='" + key + "' ") +
                          "xdpyinfo -queryExtensions 2>/dev/null | grep -o -E "
                          "'(GLX|RANDR|XInputExtension)'";
    std::string found;
    FILE* pipe = popen(command.c_str(), "r");
    char line[128];
    while (pipe && fgets(line, sizeof line, pipe)) {
        found += line;
    }
    if (pipe) {
        pclose(pipe);
    }
    return found;
}

// DOSBox's key to the display is an untrusted one: the X server hides from its holder what
// reaches beyond its own windows (input of other clients, screen configuration, GLX).
TEST_F(EscapeTest, DosBoxGetsAnUntrustedKeyToTheDisplay) {
    if (std::system("command -v xauth >/dev/null && command -v xdpyinfo >/dev/null") != 0) {
        GTEST_SKIP() << "xauth or xdpyinfo (x11-utils) is not installed";
    }
    VirtualDisplay display;
    std::string error;
    if (!display.start(&error)) {
        GTEST_SKIP() << error;
    }
    const std::string key = drive.path("key");
    ASSERT_TRUE(execDosBoxDisplayKey(key));
    EXPECT_NE(extensionsWith(""), "");
    EXPECT_EQ(extensionsWith(key), "");
}

// DOSBox's environment holds what it needs and none of the shell's own.
TEST_F(EscapeTest, DosBoxGetsAnEnvironmentMadeForIt) {
    setenv("VELMORA_TEST_SECRET", "a7f3c9e1", 1);
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1/bus", 1);
    setenv("DISPLAY", ":99", 1);
    setenv("XDG_RUNTIME_DIR", "/run/user/1", 1);
    setenv("LANG", "C.UTF-8", 1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    struct Case {
        bool display;
        bool sound;
        std::vector<std::string> names; // every name it gets, in any order
    } cases[] = {
        {false, false, {"HOME", "PATH", "LANG"}},
        {true, false, {"HOME", "PATH", "LANG", "DISPLAY", "XAUTHORITY"}},
        {true,
         true,
         {"HOME", "PATH", "LANG", "DISPLAY", "SDL_AUDIODRIVER", "XDG_RUNTIME_DIR", "XAUTHORITY"}},
    };
    for (const Case& k : cases) {
        std::vector<std::string> names;
        for (const std::string& entry :
             execDosBoxEnvironment(drive.path("home"), k.display, k.sound)) {
            names.push_back(entry.substr(0, entry.find('=')));
        }
        std::vector<std::string> expected = k.names;
        std::sort(names.begin(), names.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected) << k.display << k.sound;
    }
}

// Drives inside one another keep each their own rights in the program's world: a read-only
// drive around C: leaves C: writable, a read-only drive inside C: stays read only.
TEST_F(EscapeTest, NestedDrivesKeepTheirOwnRights) {
    put("W.COM", "#!/bin/sh\necho x > \"$1\"\n", true);
    put("SUB/KEEP", "x");
    ASSERT_TRUE(machineMapDrive('D', drive.folder, true));
    ASSERT_TRUE(machineMapDrive('E', drive.onC("SUB"), true));
    struct Case {
        std::string file; // host path the program writes
        bool written;
    } cases[] = {
        {drive.onC("ON_C.TXT"), true},
        {drive.path("ON_D.TXT"), false},
        {drive.onC("SUB/ON_E.TXT"), false},
    };
    for (const Case& k : cases) {
        run("C:\\W.COM", k.file);
        EXPECT_EQ(fileExists(k.file), k.written) << k.file;
    }
}

// What every program must still be able to do in its world.
TEST_F(EscapeTest, AProgramStillWorksInItsWorld) {
    ASSERT_EQ(run("C:\\PROBE.EXE", "works", "hello keyboard\r"), DOS_OK);
    EXPECT_TRUE(screenHas("PROBE WORKS")) << textScreen();
    EXPECT_EQ(readFile(drive.onC("TYPED.TXT")), "hello keyboard\n");
    EXPECT_NE(readFile(drive.onC("LS.TXT")).find("PROBE.EXE"), std::string::npos);
    EXPECT_EQ(readFile(execScratchFolder() + "/probe.tmp"), "kept");
}

} // namespace
