// Command-line parsing for the host program. Every value is checked here so that a bad
// command line ends with exit status 2 before the emulated PC is touched.
#include "host/options.h"

#include "host/dosbox_conf.h"

#include <cctype>
#include <cstdlib>

namespace {

// A whole decimal number in [low, high]; false for anything else.
bool parseNumber(const std::string& text, long low, long high, long* value) {
    if (text.empty() || text.size() > 9) {
        return false;
    }
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    long n = std::strtol(text.c_str(), nullptr, 10);
    if (n < low || n > high) {
        return false;
    }
    *value = n;
    return true;
}

bool parseDrive(const std::string& text, DriveOption* drive) {
    if (text.size() < 3 || text[1] != '=' || !std::isalpha(static_cast<unsigned char>(text[0]))) {
        return false;
    }
    drive->letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    drive->folder = text.substr(2);
    drive->readOnly = false;
    const std::string suffix = ":ro";
    if (drive->folder.size() > suffix.size() &&
        drive->folder.compare(drive->folder.size() - suffix.size(), suffix.size(), suffix) == 0) {
        drive->folder.resize(drive->folder.size() - suffix.size());
        drive->readOnly = true;
    }
    return !drive->folder.empty();
}

// "X:" or "X:\PATH"; the DOS layer checks that the directory exists.
bool validCwd(const std::string& text) {
    if (text.size() < 2 || !std::isalpha(static_cast<unsigned char>(text[0])) || text[1] != ':') {
        return false;
    }
    return text.size() == 2 || text[2] == '\\' || text[2] == '/';
}

bool parseEnv(const std::string& text, EnvOption* env) {
    size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0) {
        return false;
    }
    env->name = text.substr(0, eq);
    env->value = text.substr(eq + 1);
    return true;
}

bool leapYear(long year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// "YYYY-MM-DDTHH:MM:SS" with a real date in the years DOS can keep (1980..2099).
bool validClock(const std::string& text) {
    const char* pattern = "dddd-dd-ddTdd:dd:dd";
    if (text.size() != 19) {
        return false;
    }
    for (size_t i = 0; i < text.size(); i++) {
        bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        if (pattern[i] == 'd' ? !digit : text[i] != pattern[i]) {
            return false;
        }
    }
    auto field = [&](size_t at, size_t length) { return std::stol(text.substr(at, length)); };
    long year = field(0, 4), month = field(5, 2), day = field(8, 2);
    long hour = field(11, 2), minute = field(14, 2), second = field(17, 2);
    static const int monthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1980 || year > 2099 || month < 1 || month > 12 || day < 1) {
        return false;
    }
    int lastDay = monthDays[month - 1] + (month == 2 && leapYear(year) ? 1 : 0);
    return day <= lastDay && hour < 24 && minute < 60 && second < 60;
}

} // namespace

const char* optionsUsage() {
    return "usage: velmora [options]\n"
           "  --drive X=DIR[:ro]   map drive X to a host folder (repeatable; :ro write-protects)\n"
           "  --cwd 'C:\\DIR'       start drive and directory (default C:\\)\n"
           "  --env NAME=VALUE     DOS environment (repeatable; default PATH=C:\\DOS)\n"
           "  --no-mouse           no mouse driver\n"
           "  --memory KB          far-heap limit\n"
           "  --fail-alloc N       the N-th far-heap allocation of the run fails (tests)\n"
           "  --scale N            window scale factor (default: the largest that fits)\n"
           "  --fullscreen         full-screen window\n"
           "  --headless           no window\n"
           "  --script FILE        input script (implies --headless unless --show)\n"
           "  --show               a window even with --script\n"
           "  --clock YYYY-MM-DDTHH:MM:SS  fixed start time; headless time then moves by sleep\n"
           "  --screenshot FILE.png  screenshot written when the run ends\n"
           "  --dump FILE.json     state dump written when the run ends\n"
           "  --exec-timeout S     headless: end a program still running after S seconds\n"
           "  --no-confine         programs started from the shell may reach every file\n"
           "  --dosbox-conf FILE   DOSBox settings ([cpu] cycles=...) for DOS programs\n"
           "  --config FILE        settings file (default ~/.config/velmora/velmora.conf)\n"
           "  --version            print the version and exit\n"
           "  --help               print this text and exit\n"
           "Without a drive C:, an installed velmora uses ~/.local/share/velmora/drive_c\n"
           "(made from the sample drive on first start), one in its build folder ./drive_c\n"
           "or the build's sample drive. Options override the settings file.\n"
           "Exit status: the shell's own; 3 when the run ended while the shell still ran;\n"
           "2 for a bad command line or settings file. See velmora(1); its CONFIGURATION FILE\n"
           "section lists every key of the settings file.\n";
}

bool parseOptions(int argc, const char* const* argv, Options* options, std::string* error) {
    *options = Options{};
    bool headlessGiven = false;
    for (int i = 1; i < argc; i++) {
        std::string arg = argv[i];
        std::string value;
        bool hasInlineValue = false;
        // "--name=value" is the same as "--name value".
        size_t eq = arg.find('=');
        if (arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg.resize(eq);
            hasInlineValue = true;
        }
        auto needValue = [&]() {
            if (hasInlineValue) {
                return true;
            }
            if (i + 1 >= argc) {
                *error = arg + " needs a value";
                return false;
            }
            value = argv[++i];
            return true;
        };
        auto flag = [&]() {
            if (hasInlineValue) {
                *error = arg + " takes no value";
                return false;
            }
            return true;
        };
        auto bad = [&](const char* what) {
            *error = "bad value for " + arg + ": '" + value + "' (" + what + ")";
            return false;
        };
        long number = 0;

        if (arg == "--drive") {
            if (!needValue()) {
                return false;
            }
            DriveOption drive;
            if (!parseDrive(value, &drive)) {
                return bad("want X=DIR or X=DIR:ro");
            }
            for (const DriveOption& other : options->drives) {
                if (other.letter == drive.letter) {
                    return bad("drive given twice");
                }
            }
            options->drives.push_back(drive);
        } else if (arg == "--cwd") {
            if (!needValue()) {
                return false;
            }
            if (!validCwd(value)) {
                return bad("want a drive and directory such as C:\\DIR");
            }
            options->cwd = value;
        } else if (arg == "--env") {
            if (!needValue()) {
                return false;
            }
            EnvOption env;
            if (!parseEnv(value, &env)) {
                return bad("want NAME=VALUE");
            }
            options->env.push_back(env);
        } else if (arg == "--no-mouse") {
            if (!flag()) {
                return false;
            }
            options->mouse = false;
        } else if (arg == "--memory") {
            if (!needValue()) {
                return false;
            }
            if (!parseNumber(value, 1, 4194303, &number)) {
                return bad("want kilobytes, 1 to 4194303");
            }
            options->memoryKb = static_cast<uint32_t>(number);
        } else if (arg == "--fail-alloc") {
            if (!needValue()) {
                return false;
            }
            if (!parseNumber(value, 1, 999999999, &number)) {
                return bad("want a count, 1 to 999999999");
            }
            options->failAlloc = static_cast<uint32_t>(number);
        } else if (arg == "--scale") {
            if (!needValue()) {
                return false;
            }
            if (!parseNumber(value, 1, 16, &number)) {
                return bad("want 1 to 16");
            }
            options->scale = static_cast<int>(number);
        } else if (arg == "--fullscreen") {
            if (!flag()) {
                return false;
            }
            options->fullscreen = true;
        } else if (arg == "--headless") {
            if (!flag()) {
                return false;
            }
            headlessGiven = true;
        } else if (arg == "--show") {
            if (!flag()) {
                return false;
            }
            options->show = true;
        } else if (arg == "--script") {
            if (!needValue()) {
                return false;
            }
            if (value.empty()) {
                return bad("want a file name");
            }
            options->scriptFile = value;
        } else if (arg == "--clock") {
            if (!needValue()) {
                return false;
            }
            if (!validClock(value)) {
                return bad("want YYYY-MM-DDTHH:MM:SS, years 1980 to 2099");
            }
            options->clock = value;
        } else if (arg == "--screenshot") {
            if (!needValue()) {
                return false;
            }
            if (value.empty()) {
                return bad("want a file name");
            }
            options->screenshotFile = value;
        } else if (arg == "--dump") {
            if (!needValue()) {
                return false;
            }
            if (value.empty()) {
                return bad("want a file name");
            }
            options->dumpFile = value;
        } else if (arg == "--exec-timeout") {
            if (!needValue()) {
                return false;
            }
            if (!parseNumber(value, 1, 86400, &number)) {
                return bad("want seconds, 1 to 86400");
            }
            options->execTimeoutSeconds = static_cast<int>(number);
        } else if (arg == "--no-confine") {
            if (!flag()) {
                return false;
            }
            options->confine = false;
            options->unconfinedBy = "--no-confine";
        } else if (arg == "--dosbox-conf") {
            if (!needValue()) {
                return false;
            }
            if (!readDosboxConf(value, &options->dosboxSettings, error)) {
                return false;
            }
        } else if (arg == "--help" || arg == "-h") {
            options->help = true;
        } else if (arg == "--version") {
            if (!flag()) {
                return false;
            }
            options->version = true;
        } else if (arg == "--config") {
            if (!needValue()) {
                return false;
            }
            if (value.empty()) {
                return bad("want a file name");
            }
            options->configFile = value;
        } else if (arg.rfind("-", 0) == 0) {
            *error = "unknown option " + arg;
            return false;
        } else {
            *error = "unexpected argument '" + arg + "' (the shell takes no arguments)";
            return false;
        }
    }

    if (headlessGiven && options->show) {
        *error = "--headless and --show contradict each other";
        return false;
    }
    options->headless = headlessGiven || (!options->scriptFile.empty() && !options->show);
    bool haveC = false;
    for (const DriveOption& drive : options->drives) {
        haveC = haveC || drive.letter == 'C';
    }
    if (!haveC) {
        options->drives.push_back(DriveOption{'C', "./drive_c", false});
    }
    options->driveCDefault = !haveC;
    if (options->env.empty()) {
        options->env.push_back(EnvOption{"PATH", "C:\\DOS"});
    }
    return true;
}
