// Reading scripts: each command's arguments, comments, and the lines that are refused.
#include <gtest/gtest.h>

#include "host/script.h"

namespace {

// Feeds script text to parseScript and checks the commands that come out: first one line at a
// time, then a whole script for its line numbers, then lines that must be refused. Each
// ScriptCommand has the same fields whatever its verb, and the ones a verb does not use are
// expected to stay zero or empty.
TEST(ScriptParse, Commands) {
    struct Case {
        const char* line;      // one script line
        ScriptVerb verb;       // expected command
        int32_t a;             // first number
        int32_t b;             // second number
        uint64_t microseconds; // sleep
        char drive;            // disk
        const char* text;      // text or file
    };
    // File names that are not absolute are joined to the folder passed as second argument, so
    // shot.png becomes /base/shot.png. For type, the text starts after a single space and runs to
    // the end of the line: a second space and a # belong to it. Sleep is kept in microseconds, so
    // 0.25 gives 250000.
    const Case cases[] = {
        {"key 27", SV_KEY, 27, 0, 0, 0, ""},
        {"key 0x1b", SV_KEY, 27, 0, 0, 0, ""},
        {"key 010", SV_KEY, 10, 0, 0, 0, ""}, // decimal, not octal
        {"  KEY 13   # Enter", SV_KEY, 13, 0, 0, 0, ""},
        {"ext 72", SV_EXT, 72, 0, 0, 0, ""},
        {"type Hello, world", SV_TYPE, 0, 0, 0, 0, "Hello, world"},
        {"type a # b", SV_TYPE, 0, 0, 0, 0, "a # b"},
        {"type  two", SV_TYPE, 0, 0, 0, 0, " two"},
        {"type caf\xC3\xA9 \xE2\x94\x80", SV_TYPE, 0, 0, 0, 0, "caf\x82 \xC4"}, // code page keys
        {"move -5 12", SV_MOVE, -5, 12, 0, 0, ""},
        {"moveto 320 100", SV_MOVETO, 320, 100, 0, 0, ""},
        {"down", SV_DOWN, 0, 0, 0, 0, ""},
        {"up", SV_UP, 0, 0, 0, 0, ""},
        {"rdown", SV_RDOWN, 0, 0, 0, 0, ""},
        {"rup", SV_RUP, 0, 0, 0, 0, ""},
        {"click 10 20", SV_CLICK, 10, 20, 0, 0, ""},
        {"wait 100", SV_WAIT, 100, 0, 0, 0, ""},
        {"sleep 2", SV_SLEEP, 0, 0, 2000000, 0, ""},
        {"sleep 0.25", SV_SLEEP, 0, 0, 250000, 0, ""},
        {"break", SV_BREAK, 0, 0, 0, 0, ""},
        {"disk A /tmp/floppy", SV_DISK, 0, 0, 0, 'A', "/tmp/floppy"},
        {"disk b: none", SV_DISK, 0, 0, 0, 'B', ""},
        {"disk A floppy", SV_DISK, 0, 0, 0, 'A', "/base/floppy"},
        {"screenshot shot.png", SV_SCREENSHOT, 0, 0, 0, 0, "/base/shot.png"},
        {"dump /tmp/d.json", SV_DUMP, 0, 0, 0, 0, "/tmp/d.json"},
        {"child dir\\r", SV_CHILD, 0, 0, 0, 0, "dir\r"},
        {"child \\rexit\\r", SV_CHILD, 0, 0, 0, 0, "\rexit\r"},
    };
    for (const Case& c : cases) {
        std::vector<ScriptCommand> commands;
        std::string error;
        ASSERT_TRUE(parseScript(c.line, "/base", &commands, &error)) << c.line << ": " << error;
        ASSERT_EQ(commands.size(), 1u) << c.line;
        const ScriptCommand& command = commands[0];
        EXPECT_EQ(command.verb, c.verb) << c.line;
        EXPECT_EQ(command.a, c.a) << c.line;
        EXPECT_EQ(command.b, c.b) << c.line;
        EXPECT_EQ(command.microseconds, c.microseconds) << c.line;
        EXPECT_EQ(command.drive, c.drive) << c.line;
        EXPECT_EQ(command.text, c.text) << c.line;
    }
}

TEST(ScriptParse, CommentsBlankLinesAndLineNumbers) {
    std::vector<ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(
        parseScript("# start\r\n\r\n   \nkey 1\r\n\t# indented\nkey 2", "/b", &commands, &error))
        << error;
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].line, 4);
    EXPECT_EQ(commands[0].a, 1);
    EXPECT_EQ(commands[1].line, 6);
}

TEST(ScriptParse, BadLinesNameTheirLine) {
    // Key codes must fit 0 to 255. A negative number is fine for move, which is relative, but not
    // for moveto. In "dump  # x" the comment is cut off first, which leaves no file name.
    const char* cases[] = {
        "jump 1",      "key",    "key 256",      "key -1",     "key 1 2",     "key x",
        "ext 300",     "type",   "move 1",       "move 1 a",   "moveto -1 5", "click 1",
        "down 1",      "wait",   "wait -1",      "sleep -1",   "sleep x",     "sleep 1e400",
        "disk C /tmp", "disk A", "disk AB /tmp", "screenshot", "dump  # x",   "child",
    };
    for (const char* line : cases) {
        std::vector<ScriptCommand> commands;
        std::string error;
        std::string script = std::string("key 1\n") + line + "\n";
        EXPECT_FALSE(parseScript(script, "/b", &commands, &error)) << line;
        // rfind from position 0 returns 0 only if the message starts with this text.
        EXPECT_EQ(error.rfind("line 2:", 0), 0u) << line << " -> " << error;
    }
}

} // namespace
