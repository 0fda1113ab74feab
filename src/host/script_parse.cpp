// Reading the input script into commands.
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "dos/cp437.h"
#include "host/script.h"
#include "text/text_helpers.h"

namespace {

struct VerbName {
    const char* name; // as written in a script
    ScriptVerb verb;  // what it means
};
// parseLine compares the whole word with these names, so "move" never matches "moveto" and the
// order of the entries does not matter. A new verb needs an entry here as well as a case in
// parseLine's switch.
const VerbName verbNames[] = {
    {"key", SV_KEY},     {"ext", SV_EXT},       {"type", SV_TYPE},
    {"move", SV_MOVE},   {"moveto", SV_MOVETO}, {"down", SV_DOWN},
    {"up", SV_UP},       {"rdown", SV_RDOWN},   {"rup", SV_RUP},
    {"click", SV_CLICK}, {"wait", SV_WAIT},     {"sleep", SV_SLEEP},
    {"break", SV_BREAK}, {"disk", SV_DISK},     {"screenshot", SV_SCREENSHOT},
    {"dump", SV_DUMP},   {"child", SV_CHILD},
};

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// A whole integer, decimal or 0x hex, with an optional sign, in [low, high].
bool parseInteger(const std::string& text, long long low, long long high, int32_t* value) {
    if (text.empty()) {
        return false;
    }
    const char* start = text.c_str();
    char* end = nullptr;
    errno = 0;
    long long n = std::strtoll(start, &end, 0);
    // Overflow shows in errno, text without digits leaves end at start, and trailing characters
    // leave end short of the terminator: "12x" stops at the x and is refused, while "0x1F" gives
    // 31.
    if (errno != 0 || end == start || *end != '\0' || n < low || n > high) {
        return false;
    }
    // strtoll with base 0 reads a leading 0 as octal; a script means decimal.
    if (text.size() > 1 && text[0] == '0' && std::isdigit(static_cast<unsigned char>(text[1]))) {
        n = std::strtoll(start, nullptr, 10);
    }
    *value = static_cast<int32_t>(n);
    return true;
}

// Seconds as a decimal number (fractions allowed), up to about a year.
bool parseSeconds(const std::string& text, uint64_t* microseconds) {
    // strtod would also take signs, leading blanks, "inf" and "nan"; demanding a digit or a point
    // first keeps them out. A lone "." passes this test but is refused below, because strtod
    // consumes nothing and end still points at the point.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.')) {
        return false;
    }
    char* end = nullptr;
    double seconds = std::strtod(text.c_str(), &end);
    if (*end != '\0' || !std::isfinite(seconds) || seconds < 0 || seconds > 4e7) {
        return false;
    }
    *microseconds = static_cast<uint64_t>(std::llround(seconds * 1e6));
    return true;
}

// Joins a relative name to the base folder: "a.png" under "/tmp/x" becomes "/tmp/x/a.png". An
// empty name stays empty, and with no base folder known the name stays relative.
std::string absolute(const std::string& name, const std::string& baseFolder) {
    if (name.empty() || name[0] == '/' || baseFolder.empty()) {
        return name;
    }
    return baseFolder + "/" + name;
}

// `child` text: "\r" is Enter.
std::string childBytes(const std::string& text) {
    std::string bytes;
    for (size_t i = 0; i < text.size(); i++) {
        // Only a backslash directly before an r is special. Any other backslash, including one
        // that ends the text, is copied unchanged, and doubling it does not escape it: the second
        // one still pairs with the r.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'r') {
            bytes += '\r';
            i++;
        } else {
            bytes += text[i];
        }
    }
    return bytes;
}

// One non-empty, non-comment line into `command`; false with a message.
bool parseLine(const std::string& line, const std::string& baseFolder, ScriptCommand* command,
               std::string* error) {
    size_t verbEnd = 0;
    // A '#' ends the verb too, so "down#note" is the command down followed by a comment.
    while (verbEnd < line.size() && !isBlank(line[verbEnd]) && line[verbEnd] != '#') {
        verbEnd++;
    }
    const std::string verbText = lowered(line.substr(0, verbEnd));
    const VerbName* found = nullptr;
    for (const VerbName& v : verbNames) {
        if (verbText == v.name) {
            found = &v;
        }
    }
    if (!found) {
        *error = "unknown command '" + verbText + "'";
        return false;
    }
    command->verb = found->verb;

    // `type` and `child` keep the rest of the line as it is, after one separating blank.
    if (command->verb == SV_TYPE || command->verb == SV_CHILD) {
        // Just one blank is dropped, so "type  x" with two blanks types a blank and then x. The
        // size test keeps a bare "type" from asking substr for a position past the end.
        std::string text = verbEnd < line.size() ? line.substr(verbEnd + 1) : "";
        if (verbEnd < line.size() && !isBlank(line[verbEnd])) {
            text = line.substr(verbEnd); // "type#x": no blank, the text starts at once
        }
        if (text.empty()) {
            *error = verbText + " needs text";
            return false;
        }
        // The script is UTF-8; the shell reads code page 437 keys.
        command->text = command->verb == SV_CHILD ? childBytes(text) : cp437FromUtf8(text);
        return true;
    }

    // For the remaining verbs a '#' anywhere starts a comment, so a file or folder name given here
    // cannot contain one. Both forms of the remainder are kept: args for counted words, rest for
    // names that may contain blanks.
    std::string rest = line.substr(verbEnd);
    size_t hash = rest.find('#');
    if (hash != std::string::npos) {
        rest.resize(hash);
    }
    rest = trimmed(rest);
    std::vector<std::string> args = splitWords(rest, WHITESPACE);
    auto wantArgs = [&](size_t n, const char* form) {
        if (args.size() == n) {
            return true;
        }
        *error = std::string("want '") + form + "'";
        return false;
    };
    // Indexes args without checking, so each case calls wantArgs first and relies on && to stop
    // before a missing argument is touched.
    auto number = [&](size_t i, long long low, long long high, int32_t* value) {
        if (parseInteger(args[i], low, high, value)) {
            return true;
        }
        *error = "bad number '" + args[i] + "' for " + verbText + " (want " + std::to_string(low) +
                 " to " + std::to_string(high) + ")";
        return false;
    };

    switch (command->verb) {
    case SV_KEY:
        return wantArgs(1, "key N") && number(0, 0, 255, &command->a);
    case SV_EXT:
        return wantArgs(1, "ext N") && number(0, 0, 255, &command->a);
    case SV_MOVE:
        return wantArgs(2, "move DX DY") && number(0, -32768, 32767, &command->a) &&
               number(1, -32768, 32767, &command->b);
    case SV_MOVETO:
        return wantArgs(2, "moveto X Y") && number(0, 0, 32767, &command->a) &&
               number(1, 0, 32767, &command->b);
    case SV_CLICK:
        return wantArgs(2, "click X Y") && number(0, 0, 32767, &command->a) &&
               number(1, 0, 32767, &command->b);
    case SV_DOWN:
    case SV_UP:
    case SV_RDOWN:
    case SV_RUP:
    case SV_BREAK:
        // These verbs take no arguments, so the verb itself serves as the expected form in the
        // message.
        return wantArgs(0, verbText.c_str());
    case SV_WAIT:
        return wantArgs(1, "wait N") && number(0, 0, 100000000, &command->a);
    case SV_SLEEP:
        if (!wantArgs(1, "sleep S")) {
            return false;
        }
        if (!parseSeconds(args[0], &command->microseconds)) {
            *error = "bad seconds '" + args[0] + "' for sleep";
            return false;
        }
        return true;
    case SV_DISK: {
        // Only a minimum is checked, since a folder name with blanks splits into several words.
        if (args.size() < 2) {
            *error = "want 'disk A DIR' or 'disk A none'";
            return false;
        }
        std::string drive = args[0];
        // The cast to unsigned char matters because toupper is undefined for negative values,
        // which bytes above 127 can be where char is signed.
        char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(drive[0])));
        bool letterOnly = drive.size() == 1 || (drive.size() == 2 && drive[1] == ':');
        if ((letter != 'A' && letter != 'B') || !letterOnly) {
            *error = "disk drive must be A or B, not '" + drive + "'";
            return false;
        }
        command->drive = letter;
        // Taken from rest rather than args so that inner blanks survive: "b: my disks" gives drive
        // 'B' and folder "my disks".
        std::string folder = trimmed(rest.substr(drive.size())); // rest begins with the drive
        // Empty text tells the runner to take the floppy out. Only the exact word "none" does
        // this; a folder of that name can be written "./none".
        command->text = folder == "none" ? "" : absolute(folder, baseFolder);
        return true;
    }
    case SV_SCREENSHOT:
    case SV_DUMP:
        if (rest.empty()) {
            *error = verbText + " needs a file name";
            return false;
        }
        // The whole remainder is the name, so "screenshot my shot.png" needs no quotes, and any
        // quotes typed become part of the name.
        command->text = absolute(rest, baseFolder);
        return true;
    // Both have returned before the switch; they are listed so that it names every verb.
    case SV_TYPE:
    case SV_CHILD:
        break;
    }
    return true;
}

} // namespace

// Stops at the first bad line. The commands parsed before it remain in the vector, so a caller
// must go by the return value and not by whether the vector is empty. A script with only blanks
// and comments succeeds with no commands.
bool parseScript(const std::string& text, const std::string& baseFolder,
                 std::vector<ScriptCommand>* commands, std::string* error) {
    commands->clear();
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        lineNumber++;
        // getline removes only the newline. Without this, a script with CR LF line ends would pass
        // the CR on as part of the text of `type` and `child`, which is kept verbatim.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        size_t first = 0;
        while (first < line.size() && isBlank(line[first])) {
            first++;
        }
        // Skipped lines have already been counted, so the numbers in messages match the file. Past
        // this point the line starts with a character that is neither blank nor '#', which gives
        // parseLine a verb of at least one character.
        if (first == line.size() || line[first] == '#') {
            continue;
        }
        ScriptCommand command;
        command.line = lineNumber;
        std::string message;
        // Only leading blanks are removed, because trailing ones belong to the text of `type` and
        // `child`.
        if (!parseLine(line.substr(first), baseFolder, &command, &message)) {
            *error = "line " + std::to_string(lineNumber) + ": " + message;
            return false;
        }
        commands->push_back(command);
    }
    return true;
}

bool loadScript(const std::string& path, std::vector<ScriptCommand>* commands, std::string* error) {
    // A folder opens as a stream that reads as empty: it would run as a script without commands.
    struct stat status {};
    bool isFolder = stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
    std::ifstream in(path, std::ios::binary);
    if (!in || isFolder) {
        *error = "cannot read script " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    char folder[4096];
    // When getcwd fails, for instance because the path does not fit the buffer, the base is empty
    // and relative names are left as written.
    std::string base = getcwd(folder, sizeof folder) ? folder : "";
    std::string message;
    if (!parseScript(text.str(), base, commands, &message)) {
        *error = path + ": " + message;
        return false;
    }
    return true;
}
