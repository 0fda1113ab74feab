// Command-line parsing: what each option sets, and which command lines are refused.
#include <gtest/gtest.h>

#include "host/options.h"

namespace {

// Puts the program name in front, where argv[0] belongs, so the rows hold only what a user would
// type. The size is taken after the insertion and includes the name. The vector is a copy, so the
// caller's row stays unchanged.
bool parse(std::vector<const char*> args, Options* options, std::string* error) {
    args.insert(args.begin(), "velmora");
    return parseOptions(static_cast<int>(args.size()), args.data(), options, error);
}

// An empty command line must still give a usable set: drive C, a current directory on it and a
// PATH. The sizes are asserted before the elements are read, since an index into an empty vector
// would be undefined.
TEST(Options, DefaultsWithoutArguments) {
    Options options;
    std::string error;
    ASSERT_TRUE(parse({}, &options, &error)) << error;
    ASSERT_EQ(options.drives.size(), 1u);
    EXPECT_EQ(options.drives[0].letter, 'C');
    EXPECT_EQ(options.drives[0].folder, "./drive_c");
    EXPECT_FALSE(options.drives[0].readOnly);
    EXPECT_EQ(options.cwd, "C:\\");
    ASSERT_EQ(options.env.size(), 1u);
    EXPECT_EQ(options.env[0].name, "PATH");
    EXPECT_EQ(options.env[0].value, "C:\\DOS");
    EXPECT_TRUE(options.mouse);
    EXPECT_FALSE(options.headless);
    EXPECT_EQ(options.execTimeoutSeconds, 10);
    EXPECT_TRUE(options.confine);
}

// One long command line, so that options are also checked for not disturbing each other. Values
// come both as the next argument and after an =.
TEST(Options, ValuesAreTaken) {
    Options options;
    std::string error;
    ASSERT_TRUE(parse({"--drive",
                       "d=/tmp/x:ro",
                       "--drive=C=/tmp/c",
                       "--cwd",
                       "C:\\DOCS",
                       "--env",
                       "TEMP=C:\\TMP",
                       "--env",
                       "EMPTY=",
                       "--no-mouse",
                       "--memory",
                       "64",
                       "--fail-alloc",
                       "17",
                       "--scale",
                       "3",
                       "--fullscreen",
                       "--clock",
                       "2024-02-29T23:59:59",
                       "--screenshot",
                       "a.png",
                       "--dump",
                       "d.json",
                       "--exec-timeout",
                       "5",
                       "--no-confine"},
                      &options, &error))
        << error;
    ASSERT_EQ(options.drives.size(), 2u); // C given: no default added
    // Drives keep the order of the command line and are not sorted, so D comes before C. The
    // letter was typed as d and is stored in upper case.
    EXPECT_EQ(options.drives[0].letter, 'D');
    // The :ro at the end is taken off the folder and becomes the readOnly flag.
    EXPECT_EQ(options.drives[0].folder, "/tmp/x");
    EXPECT_TRUE(options.drives[0].readOnly);
    // In --drive=C=/tmp/c the first = ends the option's name and the second parts the letter from
    // the folder.
    EXPECT_EQ(options.drives[1].folder, "/tmp/c");
    EXPECT_EQ(options.cwd, "C:\\DOCS");
    ASSERT_EQ(options.env.size(), 2u); // no default PATH once one is given
    EXPECT_EQ(options.env[0].name, "TEMP");
    // EMPTY= is a variable with an empty value and is accepted; only a missing = or a missing name
    // is refused.
    EXPECT_EQ(options.env[1].value, "");
    EXPECT_FALSE(options.mouse);
    EXPECT_EQ(options.memoryKb, 64u);
    EXPECT_EQ(options.failAlloc, 17u);
    EXPECT_EQ(options.scale, 3);
    EXPECT_TRUE(options.fullscreen);
    // 29 February is accepted because 2024 is a leap year; the same day in 2023 is among the
    // refused lines further down. The text is stored as typed.
    EXPECT_EQ(options.clock, "2024-02-29T23:59:59");
    EXPECT_EQ(options.screenshotFile, "a.png");
    EXPECT_EQ(options.dumpFile, "d.json");
    EXPECT_EQ(options.execTimeoutSeconds, 5);
    EXPECT_FALSE(options.confine);
}

// A script makes the run headless by itself, and --show takes that back. Without a script --show
// changes nothing here, as a window is the default.
TEST(Options, HeadlessDecision) {
    struct Case {
        std::vector<const char*> args; // command line
        bool headless;                 // expected
    };
    const Case cases[] = {
        {{}, false},
        {{"--headless"}, true},
        {{"--script", "s.txt"}, true},
        {{"--script", "s.txt", "--show"}, false},
        {{"--show"}, false},
    };
    for (const Case& c : cases) {
        Options options;
        std::string error;
        ASSERT_TRUE(parse(c.args, &options, &error)) << error;
        // The first row has no arguments, so args[0] may only be read after the check for an empty
        // list.
        EXPECT_EQ(options.headless, c.headless) << (c.args.empty() ? "" : c.args[0]);
    }
}

// Many rows lie just outside what is allowed: hour 24, month 13, the last second of 1979, a memory
// of 0. Others have the wrong form, such as a T missing from the clock or a unit after the number.
TEST(Options, BadCommandLinesAreRefused) {
    const std::vector<std::vector<const char*>> cases = {
        {"--bogus"},
        {"stray"},
        {"--drive"},
        {"--drive", "C"},
        {"--drive", "C="},
        {"--drive", "1=/tmp"},
        {"--drive", "CD=/tmp"},
        {"--drive", "C=/a", "--drive", "c=/b"},
        {"--cwd", "DOCS"},
        {"--cwd", "C:DOCS"},
        {"--env", "NOVALUE"},
        {"--env", "=x"},
        {"--memory", "0"},
        {"--memory", "12k"},
        {"--memory", "-5"},
        {"--fail-alloc", "0"},
        {"--fail-alloc", "many"},
        {"--scale", "0"},
        {"--scale", "99"},
        {"--clock", "2024-01-01 10:00:00"},
        {"--clock", "2023-02-29T10:00:00"},
        {"--clock", "2024-13-01T10:00:00"},
        {"--clock", "2024-01-01T24:00:00"},
        {"--clock", "1979-12-31T23:59:59"},
        {"--exec-timeout", "0"},
        {"--exec-timeout", "ten"},
        {"--no-mouse=1"},
        {"--no-confine=1"},
        {"--headless", "--show"},
        {"--script"},
        {"--dump", ""},
    };
    for (const auto& args : cases) {
        // Made afresh for each row, so that a drive or flag from one command line cannot cause the
        // refusal of the next.
        Options options;
        std::string error;
        // The second argument is printed only if there is one, since rows such as --bogus have
        // just one.
        EXPECT_FALSE(parse(args, &options, &error)) << args[0] << (args.size() > 1 ? args[1] : "");
        EXPECT_FALSE(error.empty());
    }
}

// Each refusal's message, one case per way an option can be wrong; the message is what the
// user reads before the usage.
TEST(Options, EachRefusalSaysWhy) {
    // The messages are compared whole, so a changed wording has to be changed here too. A missing
    // value and an empty one differ: --drive needs a value, while --drive= has a bad one, shown as
    // ''. Only names with two dashes are split at the =, so --bogus=1 is reported as --bogus but
    // -h=1 in full.
    struct Case {
        std::vector<const char*> args; // command line
        const char* error;             // the whole message
    };
    // The limits named in the messages are tried from just outside: 17 for a scale up to 16, 86401
    // for a timeout up to 86400. The largest memory, 4194303 kilobytes, is 4294966272 bytes, the
    // last full kilobyte that stays below 2 to the power of 32.
    const Case cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--bogus=1"}, "unknown option --bogus"},
        {{"-h=1"}, "unknown option -h=1"},
        {{"--=x"}, "unknown option --"},
        {{"-"}, "unknown option -"},
        {{"stray"}, "unexpected argument 'stray' (the shell takes no arguments)"},
        {{"--drive"}, "--drive needs a value"},
        {{"--drive="}, "bad value for --drive: '' (want X=DIR or X=DIR:ro)"},
        {{"--drive=C=/a", "--drive", "c=/b"}, "bad value for --drive: 'c=/b' (drive given twice)"},
        {{"--cwd", "DOCS"},
         "bad value for --cwd: 'DOCS' (want a drive and directory such as C:\\DIR)"},
        {{"--env=x"}, "bad value for --env: 'x' (want NAME=VALUE)"},
        {{"--memory", "0"}, "bad value for --memory: '0' (want kilobytes, 1 to 4194303)"},
        {{"--fail-alloc", "x"}, "bad value for --fail-alloc: 'x' (want a count, 1 to 999999999)"},
        {{"--scale", "17"}, "bad value for --scale: '17' (want 1 to 16)"},
        {{"--script="}, "bad value for --script: '' (want a file name)"},
        {{"--clock", "x"},
         "bad value for --clock: 'x' (want YYYY-MM-DDTHH:MM:SS, years 1980 to 2099)"},
        {{"--screenshot", ""}, "bad value for --screenshot: '' (want a file name)"},
        {{"--dump="}, "bad value for --dump: '' (want a file name)"},
        {{"--exec-timeout", "86401"},
         "bad value for --exec-timeout: '86401' (want seconds, 1 to 86400)"},
        {{"--config", ""}, "bad value for --config: '' (want a file name)"},
        {{"--config"}, "--config needs a value"},
        {{"--dosbox-conf"}, "--dosbox-conf needs a value"},
        {{"--dosbox-conf", "/nonexistent/x.conf"},
         "cannot read DOSBox settings /nonexistent/x.conf"},
        {{"--no-mouse=1"}, "--no-mouse takes no value"},
        {{"--fullscreen=no"}, "--fullscreen takes no value"},
        {{"--headless="}, "--headless takes no value"},
        {{"--show=1"}, "--show takes no value"},
        {{"--no-confine=1"}, "--no-confine takes no value"},
        {{"--version=1"}, "--version takes no value"},
        {{"--show", "--headless"}, "--headless and --show contradict each other"},
    };
    for (const Case& c : cases) {
        Options options;
        std::string error;
        EXPECT_FALSE(parse(c.args, &options, &error)) << c.error;
        // The left side is a std::string, so this compares the characters and not the pointers.
        EXPECT_EQ(error, c.error);
    }
}

// The options without a value of their own, and the last of two values, as they are taken.
TEST(Options, FlagsAndRepeatsAreTaken) {
    struct Case {
        std::vector<const char*> args;         // command line
        // A plain function pointer, so the lambdas in the rows must capture nothing; one with a
        // capture would not convert.
        bool (*check)(const Options& options); // what it must have set
    };
    // A repeated --scale or --cwd replaces the earlier value, unlike --drive, where a letter given
    // twice is an error. --help tolerates a value where --version refuses one. --no-confine also
    // records its own name in unconfinedBy, and C:/X keeps its forward slash.
    const Case cases[] = {
        {{"--help"}, [](const Options& o) { return o.help && !o.version; }},
        {{"-h"}, [](const Options& o) { return o.help; }},
        {{"--help=anything"}, [](const Options& o) { return o.help; }},
        {{"--version"}, [](const Options& o) { return o.version && !o.help; }},
        {{"--headless"}, [](const Options& o) { return o.headless && !o.show; }},
        {{"--show"}, [](const Options& o) { return o.show && !o.headless; }},
        {{"--config=a.conf"}, [](const Options& o) { return o.configFile == "a.conf"; }},
        {{"--script", "s.txt"}, [](const Options& o) { return o.scriptFile == "s.txt"; }},
        {{"--no-confine"},
         [](const Options& o) { return !o.confine && o.unconfinedBy == "--no-confine"; }},
        {{"--scale", "2", "--scale=4"}, [](const Options& o) { return o.scale == 4; }},
        {{"--cwd", "D:", "--cwd", "C:/X"}, [](const Options& o) { return o.cwd == "C:/X"; }},
        {{"--drive", "D=/d"},
         [](const Options& o) {
             // With only D given, the default C is added behind it and marked as a default. The
             // size is tested first, so drives[1] is read only when it exists.
             return o.drives.size() == 2 && o.drives[1].letter == 'C' && o.driveCDefault;
         }},
    };
    for (const Case& c : cases) {
        Options options;
        std::string error;
        // An ASSERT ends the whole test, so after a refused row the later ones are not tried.
        ASSERT_TRUE(parse(c.args, &options, &error)) << c.args[0] << ": " << error;
        EXPECT_TRUE(c.check(options)) << c.args[0];
    }
}

} // namespace
