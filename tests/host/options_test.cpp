// Command-line parsing: what each option sets, and which command lines are refused.
#include <gtest/gtest.h>

#include "host/options.h"

namespace {

// Passes argument lists through parseOptions and checks either the fields it fills in or that it
// refuses the line with a message. The helper puts the program name in front as argv[0], so the
// cases hold only what a user types after it. Each command line gets a fresh Options, so no value
// carries over from the one before.
bool parse(std::vector<const char*> args, Options* options, std::string* error) {
    args.insert(args.begin(), "velmora");
    return parseOptions(static_cast<int>(args.size()), args.data(), options, error);
}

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

TEST(Options, ValuesAreTaken) {
    Options options;
    std::string error;
    // The list mixes both spellings of an option, with the value as the next argument and after an
    // equals sign. In --drive=C=/tmp/c the first equals sign ends the option name and the second
    // ends the drive letter.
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
    // d=/tmp/x:ro comes apart into the letter, turned to upper case, the folder, and the suffix
    // :ro, which sets readOnly and is not part of the folder.
    EXPECT_EQ(options.drives[0].letter, 'D');
    EXPECT_EQ(options.drives[0].folder, "/tmp/x");
    EXPECT_TRUE(options.drives[0].readOnly);
    EXPECT_EQ(options.drives[1].folder, "/tmp/c");
    EXPECT_EQ(options.cwd, "C:\\DOCS");
    ASSERT_EQ(options.env.size(), 2u); // no default PATH once one is given
    EXPECT_EQ(options.env[0].name, "TEMP");
    // EMPTY= is a variable with an empty value; a text with no equals sign at all, such as NOVALUE
    // below, is refused.
    EXPECT_EQ(options.env[1].value, "");
    EXPECT_FALSE(options.mouse);
    EXPECT_EQ(options.memoryKb, 64u);
    EXPECT_EQ(options.failAlloc, 17u);
    EXPECT_EQ(options.scale, 3);
    EXPECT_TRUE(options.fullscreen);
    EXPECT_EQ(options.clock, "2024-02-29T23:59:59");
    EXPECT_EQ(options.screenshotFile, "a.png");
    EXPECT_EQ(options.dumpFile, "d.json");
    EXPECT_EQ(options.execTimeoutSeconds, 5);
    EXPECT_FALSE(options.confine);
}

TEST(Options, HeadlessDecision) {
    struct Case {
        std::vector<const char*> args; // command line
        bool headless;                 // expected
    };
    // A script alone makes the run headless, and --show takes that back. Giving --headless and
    // --show together is a contradiction and stands among the refused lines below.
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
        // The first case has no arguments, so args[0] may be read only after the check for empty.
        EXPECT_EQ(options.headless, c.headless) << (c.args.empty() ? "" : c.args[0]);
    }
}

TEST(Options, BadCommandLinesAreRefused) {
    // Some cases sit right beside a valid one. C=/a with c=/b names one drive twice, because
    // letters are taken without regard to case. 2023-02-29 is no date, while 2024-02-29 is
    // accepted above; hour 24 is out of range, and 1979 lies before 1980, where DOS dates begin.
    // --no-mouse=1 gives a value to an option that takes none.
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
        Options options;
        std::string error;
        EXPECT_FALSE(parse(args, &options, &error)) << args[0] << (args.size() > 1 ? args[1] : "");
        // A refusal has to come with a message, not just a false result.
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
