// The table of the host program's options: each one's name, its value, its --help line, what
// it sets, and its paragraph of the manual page. Every value is checked here, so that a bad
// command line ends with exit status 2 before the emulated PC is touched.
#include "host/option_table.h"

#include <cctype>
#include <cstdlib>

#include "host/dosbox_conf.h"
#include "host/options.h"

namespace {

// A whole decimal number in [low, high]; false for anything else.
bool parseNumber(const std::string& text, long low, long high, long* value) {
    // Nine characters at most, leading zeros included, keep the value at or below 999999999, which
    // fits even a 32-bit long, so strtol below cannot overflow and errno need not be looked at.
    if (text.empty() || text.size() > 9) {
        return false;
    }
    // strtol by itself would accept leading blanks, a sign, or digits followed by junk. Checking
    // each character first refuses "+5", " 5" and "5k" alike.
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

// Splits "X=DIR[:ro]" into its parts: "d=/srv/games:ro" gives letter 'D', folder "/srv/games" and
// readOnly true. The '=' must be the second character, so later ones belong to the folder name.
bool parseDrive(const std::string& text, DriveOption* drive) {
    // The length test comes first because it guards the two index reads, and it refuses "C=" with
    // no folder. The cast matters because isalpha is undefined for negative char values.
    if (text.size() < 3 || text[1] != '=' || !std::isalpha(static_cast<unsigned char>(text[0]))) {
        return false;
    }
    // Stored in upper case because takeDrive compares letters directly and parseOptions looks for
    // a plain 'C' to decide whether the default drive is needed.
    drive->letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    drive->folder = text.substr(2);
    drive->readOnly = false;
    const std::string suffix = ":ro";
    // The folder must be longer than the suffix, so something is left after cutting: "C=:ro" stays
    // a writable drive on a folder named ":ro".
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
    // After the colon comes either nothing or a separator, so "C:" and "C:/GAMES" pass and
    // "C:GAMES" does not. The size test first keeps text[2] from being read when it isn't there.
    return text.size() == 2 || text[2] == '\\' || text[2] == '/';
}

// Splits at the first '=', so "A=b=c" gives the name "A" and the value "b=c". An empty value
// ("A=") is accepted, an empty name ("=b") is not.
bool parseEnv(const std::string& text, EnvOption* env) {
    size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0) {
        return false;
    }
    env->name = text.substr(0, eq);
    env->value = text.substr(eq + 1);
    return true;
}

// Of the century years, only 2000 falls in the range validClock accepts, and the 400 rule makes it
// a leap year.
bool leapYear(long year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// "YYYY-MM-DDTHH:MM:SS" with a real date in the years DOS can keep (1980..2099).
bool validClock(const std::string& text) {
    // Here 'd' stands for any digit and every other character for itself.
    const char* pattern = "dddd-dd-ddTdd:dd:dd";
    // The exact length is settled before the loop, so indexing the pattern and the fixed field
    // positions below stay inside both strings.
    if (text.size() != 19) {
        return false;
    }
    for (size_t i = 0; i < text.size(); i++) {
        bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        if (pattern[i] == 'd' ? !digit : text[i] != pattern[i]) {
            return false;
        }
    }
    // The loop has proved these positions to hold digits, so stol can neither throw nor return a
    // negative number. That is why the checks below need no lower bound for hour, minute and
    // second.
    auto field = [&](size_t at, size_t length) { return std::stol(text.substr(at, length)); };
    long year = field(0, 4), month = field(5, 2), day = field(8, 2);
    long hour = field(11, 2), minute = field(14, 2), second = field(17, 2);
    static const int monthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month has to be checked before it is used as an index into monthDays.
    if (year < 1980 || year > 2099 || month < 1 || month > 12 || day < 1) {
        return false;
    }
    // February gets its extra day here: 2024-02-29 has lastDay 29 and passes, while 2023-02-29 has
    // lastDay 28 and fails.
    int lastDay = monthDays[month - 1] + (month == 2 && leapYear(year) ? 1 : 0);
    return day <= lastDay && hour < 24 && minute < 60 && second < 60;
}

// A whole number in [low, high] into *field; `want` names the range when it is not one.
template <typename Field>
bool takeNumber(const std::string& value, long low, long high, const char* want, Field* field,
                const char** why) {
    long number = 0;
    // On failure the field keeps its earlier value. Only the pointer `want` is handed on, and
    // parseOptions reads it after the taker has returned, so callers pass string literals. The
    // range must also fit the type of the field, since the cast below does not check it.
    if (!parseNumber(value, low, high, &number)) {
        *why = want;
        return false;
    }
    *field = static_cast<Field>(number);
    return true;
}

// An empty name, as in "--dump=", is refused because an empty string in Options means the option
// was not given. Whether the file can be opened is not tested here. When the option is repeated,
// the last name wins.
bool takeFileName(const std::string& value, std::string* field, const char** why) {
    if (value.empty()) {
        *why = "want a file name";
        return false;
    }
    *field = value;
    return true;
}

// Parses into a local first, so a refused value adds nothing to the drive list.
bool takeDrive(const std::string& value, OptionParse* parse, const char** why) {
    DriveOption drive;
    if (!parseDrive(value, &drive)) {
        *why = "want X=DIR or X=DIR:ro";
        return false;
    }
    // Letters are already upper case, so "c=a" and "C=b" collide. The default C: cannot, as
    // parseOptions appends it only after the last option has been taken.
    for (const DriveOption& other : parse->options->drives) {
        if (other.letter == drive.letter) {
            *why = "drive given twice";
            return false;
        }
    }
    parse->options->drives.push_back(drive);
    return true;
}

// Checks the form only and keeps the text as typed; configureMachine later fails if the directory
// cannot be entered. A repeated --cwd replaces the earlier one.
bool takeCwd(const std::string& value, OptionParse* parse, const char** why) {
    if (!validCwd(value)) {
        *why = "want a drive and directory such as C:\\DIR";
        return false;
    }
    parse->options->cwd = value;
    return true;
}

// Entries are kept in order, repeated names included, and configureMachine sets them one after
// another. Because parseOptions adds the default PATH only to an empty list, a single "--env
// FOO=1" also drops that default.
bool takeEnv(const std::string& value, OptionParse* parse, const char** why) {
    EnvOption env;
    if (!parseEnv(value, &env)) {
        *why = "want NAME=VALUE";
        return false;
    }
    parse->options->env.push_back(env);
    return true;
}

// The text itself is stored, not the parsed fields; configureMachine passes it on to
// machineSetFixedClock.
bool takeClock(const std::string& value, OptionParse* parse, const char** why) {
    if (!validClock(value)) {
        *why = "want YYYY-MM-DDTHH:MM:SS, years 1980 to 2099";
        return false;
    }
    parse->options->clock = value;
    return true;
}

// The array order is the order of the --help lines and the manual's paragraphs. Each manual text
// has to end with a newline, since optionsManual appends the next ".TP" directly behind it and
// roff knows a request only at the start of a line. The lambdas capture nothing, which lets them
// convert to the plain function pointer OptionTaker; all they change is reached through `parse`.
const OptionRecord OPTIONS[] = {
    {"--drive", nullptr, OptionValue::REQUIRED, "X=DIR[:ro]",
     "map drive X to a host folder (repeatable; :ro write-protects)", takeDrive,
     R"(Map drive
.I X
to the host folder
.IR DIR ;
.B :ro
makes it a write-protected disk.
Repeatable.
Without a drive C:, see
.BR DRIVES .
)"},
    {"--cwd", nullptr, OptionValue::REQUIRED, "'C:\\DIR'",
     "start drive and directory (default C:\\)", takeCwd,
     R"(The drive and directory the shell starts in (default the root of C:).
)"},
    {"--env", nullptr, OptionValue::REQUIRED, "NAME=VALUE",
     "DOS environment (repeatable; default PATH=C:\\DOS)", takeEnv,
     R"(A variable of the DOS environment; repeatable.
Default
.BR PATH=C:\eDOS .
)"},
    {"--no-mouse", nullptr, OptionValue::NONE, nullptr, "no mouse driver",
     [](const std::string&, OptionParse* parse, const char**) {
         parse->options->mouse = false;
         return true;
     },
     R"(No mouse driver: the shell runs with the keyboard alone.
)"},
    {"--memory", nullptr, OptionValue::REQUIRED, "KB", "far-heap limit",
     [](const std::string& value, OptionParse* parse, const char** why) {
         // configureMachine multiplies this by 1024 in 32 bits: 4194303 gives 4294966272, which
         // still fits, while 4194304 would wrap to 0. The range starts at 1 because 0 in memoryKb
         // means no limit.
         return takeNumber(value, 1, 4194303, "want kilobytes, 1 to 4194303",
                           &parse->options->memoryKb, why);
     },
     R"(Limit of the shell's far heap, 1 to 4194303 kilobytes.
)"},
    {"--fail-alloc", nullptr, OptionValue::REQUIRED, "N",
     "the N-th far-heap allocation of the run fails (tests)",
     [](const std::string& value, OptionParse* parse, const char** why) {
         // The upper bound is the largest number parseNumber can read with its nine digits. Zero
         // is refused since it stands for no failure at all.
         return takeNumber(value, 1, 999999999, "want a count, 1 to 999999999",
                           &parse->options->failAlloc, why);
     },
     R"(The
.IR N -th
far-heap allocation of the run fails, as when memory has run out: for tests of the shell's
out-of-memory paths. The dump's
.B farHeap.allocations
says how many allocations a run makes.
)"},
    {"--scale", nullptr, OptionValue::REQUIRED, "N",
     "window scale factor (default: the largest that fits)",
     [](const std::string& value, OptionParse* parse, const char** why) {
         // Zero is left out because in Options it means that the window chooses the scale.
         return takeNumber(value, 1, 16, "want 1 to 16", &parse->options->scale, why);
     },
     R"(Window size: the 4:3 picture at
.I N
times 640 x 480, 1 to 16 (default: the largest that fits the desktop's usable area).
)"},
    {"--fullscreen", nullptr, OptionValue::NONE, nullptr, "full-screen window",
     [](const std::string&, OptionParse* parse, const char**) {
         parse->options->fullscreen = true;
         return true;
     },
     R"(Start full screen.
)"},
    {"--headless", nullptr, OptionValue::NONE, nullptr, "no window",
     [](const std::string&, OptionParse* parse, const char**) {
         // Only noted here. parseOptions decides after the last option, so --headless and --show
         // are found to contradict each other in either order.
         parse->headlessGiven = true;
         return true;
     },
     R"(No window and no sound.
)"},
    {"--script", nullptr, OptionValue::REQUIRED, "FILE",
     "input script (implies --headless unless --show)",
     [](const std::string& value, OptionParse* parse, const char** why) {
         // The implied --headless is not set here, since a --show may still follow; parseOptions
         // works it out from scriptFile and show at the end.
         return takeFileName(value, &parse->options->scriptFile, why);
     },
     R"(Feed the shell from an input script (see
.BR SCRIPTS );
implies
.B \-\-headless
unless
.B \-\-show
is given too.
)"},
    {"--show", nullptr, OptionValue::NONE, nullptr, "a window even with --script",
     [](const std::string&, OptionParse* parse, const char**) {
         parse->options->show = true;
         return true;
     },
     R"(With
.BR \-\-script :
show the run in a window; the input still comes from the script.
)"},
    {"--clock", nullptr, OptionValue::REQUIRED, "YYYY-MM-DDTHH:MM:SS",
     "fixed start time; headless time then moves by sleep", takeClock,
     R"(Start the time of day there (years 1980 to 2099); in headless runs the time then moves only
by the script's
.BR sleep .
)"},
    {"--screenshot", nullptr, OptionValue::REQUIRED, "FILE.png",
     "screenshot written when the run ends",
     [](const std::string& value, OptionParse* parse, const char** why) {
         return takeFileName(value, &parse->options->screenshotFile, why);
     },
     R"(Write a PNG of the emulated screen when the run ends.
)"},
    {"--dump", nullptr, OptionValue::REQUIRED, "FILE.json", "state dump written when the run ends",
     [](const std::string& value, OptionParse* parse, const char** why) {
         return takeFileName(value, &parse->options->dumpFile, why);
     },
     R"(Write the shell's state as JSON when the run ends (see
.BR DUMP ).
)"},
    {"--exec-timeout", nullptr, OptionValue::REQUIRED, "S",
     "headless: end a program still running after S seconds",
     [](const std::string& value, OptionParse* parse, const char** why) {
         // The range ends at one day, 24 x 3600 seconds. Zero is refused, as it is the value
         // configureMachine passes for runs without a time limit.
         return takeNumber(value, 1, 86400, "want seconds, 1 to 86400",
                           &parse->options->execTimeoutSeconds, why);
     },
     R"(Headless runs: end a program still running after
.I S
seconds (default 10).
Programs run from the window have no time limit.
)"},
    {"--no-confine", nullptr, OptionValue::NONE, nullptr,
     "programs started from the shell may reach every file",
     [](const std::string&, OptionParse* parse, const char**) {
         parse->options->confine = false;
         // configureMachine puts this text at the head of its warning on standard error, so it has
         // to be set together with `confine`.
         parse->options->unconfinedBy = "--no-confine";
         return true;
     },
     R"(Programs started from the shell are not confined to the drives.
Every program the shell starts (host programs, the drive's own DOS-side programs, DOSBox)
otherwise runs in a world of its own made by
.BR bwrap (1):
the mapped drives (read only where
.BR :ro ),
its temporary folder and the system's programs and libraries read only; no network, no
display, session bus or other socket of the user, no other terminal, nothing that outlives it.
Landlock confines it to the same folders again; DOSBox reaches the display (with an untrusted
X key) and the sound server only when it shows a window, and runs in its secure mode, which
refuses MOUNT.
With this option a program on the drive runs with all of the user's rights, and
.B velmora
says so on its standard error and in a box before the first program starts.
)"},
    {"--dosbox-conf", nullptr, OptionValue::REQUIRED, "FILE",
     "DOSBox settings ([cpu] cycles=...) for DOS programs",
     [](const std::string& value, OptionParse* parse, const char**) {
         // The reader gets parse->error for its whole message, and `why` stays null, so
         // parseOptions leaves that message as it is instead of building "bad value for ...".
         return readDosboxConf(value, &parse->options->dosboxSettings, parse->error);
     },
     R"(DOSBox settings for the genuine DOS programs it runs, in DOSBox's own syntax:
.B [section]
lines, then
.IB key = value
lines.
Repeatable; a later setting of the same key wins.
They are merged over the shell's own and those of the configuration file's
.BR [dosbox] ;
the settings the confinement of the drives relies on are refused.
)"},
    {"--config", nullptr, OptionValue::REQUIRED, "FILE",
     "settings file (default ~/.config/velmora/velmora.conf)",
     [](const std::string& value, OptionParse* parse, const char** why) {
         return takeFileName(value, &parse->options->configFile, why);
     },
     R"(Read the settings from
.I FILE
instead of the user's configuration file; it must exist.
)"},
    {"--version", nullptr, OptionValue::NONE, nullptr, "print the version and exit",
     [](const std::string&, OptionParse* parse, const char**) {
         // Only a flag is set, and parsing goes on: a bad option later on the line still makes
         // parseOptions fail.
         parse->options->version = true;
         return true;
     },
     R"(Print the version, as the control panel's About box shows it, and exit.
)"},
    {"--help", "-h", OptionValue::IGNORED, nullptr, "print this text and exit",
     [](const std::string&, OptionParse* parse, const char**) {
         // As the value is IGNORED, "--help=x" is accepted too. "-h=x" is not, because
         // parseOptions splits at '=' only after a leading "--".
         parse->options->help = true;
         return true;
     },
     R"(Print a short list of the options and exit.
)"},
};

} // namespace

// The span points at the static array, so records found through it, as by findOption, stay valid
// for the whole run.
std::span<const OptionRecord> optionTable() {
    return OPTIONS;
}
