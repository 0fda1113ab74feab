// The input script of a headless run: one command a line, `#` starts a comment.
//   key N · ext N · type TEXT · move DX DY · moveto X Y · down · up · rdown · rup · click X Y
//   wait N · sleep S · break · disk A DIR|none · screenshot FILE.png · dump FILE.json · child TEXT
// `type` and `child` take the rest of the line verbatim (a `#` there is text); `type` gives
// each character as its code page 437 key ("é" is 130), and in `child` text "\r" stands for
// Enter. Numbers are decimal or 0x hex. File and folder names are
// relative to the host's current folder when the script is loaded.
//
// Each command takes effect once the shell has consumed the input of the one before: a key
// once the shell has read it, a mouse change once the driver has been asked for it, `wait N`
// once N more input polls have passed. `sleep S` moves the clock on second by second with
// one pass of the shell (its next keyboard poll) after each second. `disk`, `screenshot` and
// `dump` give no input and the next command follows at once. While a program started through EXEC
// runs, only `child` commands advance, one per poll.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/frontend.h"

enum ScriptVerb : uint8_t {
    SV_KEY,        // key N: a character code
    SV_EXT,        // ext N: an extended key, 0 then scan code N
    SV_TYPE,       // type TEXT: the characters of TEXT, one key each
    SV_MOVE,       // move DX DY: mouse motion in mickeys
    SV_MOVETO,     // moveto X Y: motion that takes the pointer to (X, Y)
    SV_DOWN,       // down: left button pressed
    SV_UP,         // up: left button released
    SV_RDOWN,      // rdown: right button pressed
    SV_RUP,        // rup: right button released
    SV_CLICK,      // click X Y: moveto, down, up
    SV_WAIT,       // wait N: N input polls pass without input
    SV_SLEEP,      // sleep S: the time of day moves on by S seconds
    SV_BREAK,      // break: Ctrl-Break
    SV_DISK,       // disk A DIR|none: a floppy put in or taken out
    SV_SCREENSHOT, // screenshot FILE.png
    SV_DUMP,       // dump FILE.json
    SV_CHILD,      // child TEXT: typed into the running program's terminal
};

struct ScriptCommand {
    ScriptVerb verb = SV_WAIT; // what to do
    int line = 0;              // line number in the script, from 1, for messages
    int32_t a = 0;             // key code, scan code, DX, X or poll count
    int32_t b = 0;             // DY or Y
    uint64_t microseconds = 0; // sleep: how far the clock moves
    char drive = 0;            // disk: 'A' or 'B'
    std::string text;          // type/child text ("\r" already CR), file or folder ("" = none)
};

// Parses a whole script. Relative file names are made absolute against `baseFolder`.
// On a bad line returns false with "line N: ..." in `error`.
bool parseScript(const std::string& text, const std::string& baseFolder,
                 std::vector<ScriptCommand>* commands, std::string* error);
// Reads and parses a script file; names in it are relative to the host's current folder.
bool loadScript(const std::string& path, std::vector<ScriptCommand>* commands, std::string* error);

// --- the runner ----------------------------------------------------------------------------
enum ScriptResult : uint8_t {
    SCRIPT_GO_ON, // the run goes on
    SCRIPT_DONE,  // the script is used up and the shell asks for input: end the run
    SCRIPT_STUCK, // the shell has not taken an input for a very long time: end the run
};

void scriptStart(const std::vector<ScriptCommand>& commands); // replaces any running script
// Feeds the script at one input poll of the shell (the front end's poll calls this).
ScriptResult scriptPoll(PollKind kind, bool blocking);
// Why the script is stuck, for the message printed when SCRIPT_STUCK ends the run.
std::string scriptStuckReason();
