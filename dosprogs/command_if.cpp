// COMMAND.COM's IF: "IF [NOT] EXIST name", "IF [NOT] ERRORLEVEL n" and "IF [NOT] a==b",
// each followed by the command run when the condition holds.
#include <string>

#include "command.h"
#include "dos/dos.h"
#include "dosprog.h"

namespace {

void skipBlanks(const std::string& text, size_t* at) {
    while (*at < text.size() && (text[*at] == ' ' || text[*at] == '\t')) {
        ++*at;
    }
}

// A word of the condition: up to a blank or "==", a blank inside quotes included.
std::string token(const std::string& text, size_t* at) {
    skipBlanks(text, at);
    size_t start = *at;
    bool quoted = false;
    for (; *at < text.size(); ++*at) {
        char c = text[*at];
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == ' ' || c == '\t' || text.compare(*at, 2, "==") == 0)) {
            break;
        }
    }
    return text.substr(start, *at - start);
}

// Whether a file matches `name` (wildcards allowed). "DIR\NUL" tells whether the folder
// DIR is there, as DOS users test for a folder.
bool existsForIf(const std::string& name) {
    if (namesDevice(name, "NUL")) {
        std::string folder = folderOf(name);
        return folder.empty() || isDirectory(folder);
    }
    DosFindData found{};
    return dosFindFirst(name.c_str(), 0, &found) == DOS_OK;
}

// "n" of ERRORLEVEL n: digits only; false for anything else.
bool levelOf(const std::string& text, unsigned* level) {
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != text.npos) {
        return false;
    }
    *level = static_cast<unsigned>(std::stoul(text));
    return true;
}

} // namespace

int commandIf(const std::string& arguments) {
    size_t at = 0;
    bool negate = false;
    std::string word = token(arguments, &at);
    if (upper(word) == "NOT") {
        negate = true;
        word = token(arguments, &at);
    }
    bool holds = false;
    skipBlanks(arguments, &at);
    bool comparison = arguments.compare(at, 2, "==") == 0;
    if (!comparison && upper(word) == "EXIST") {
        std::string name = token(arguments, &at);
        if (name.empty()) {
            outLine("Syntax error");
            return 1;
        }
        holds = existsForIf(name);
    } else if (!comparison && upper(word) == "ERRORLEVEL") {
        unsigned level = 0;
        if (!levelOf(token(arguments, &at), &level)) {
            outLine("Syntax error");
            return 1;
        }
        holds = errorLevel >= level;
    } else {
        // Both sides as they stand: case and quotes count.
        if (!comparison || word.empty()) {
            outLine("Syntax error");
            return 1;
        }
        at += 2;
        std::string other = token(arguments, &at);
        if (other.empty()) {
            outLine("Syntax error");
            return 1;
        }
        holds = word == other;
    }
    std::string command = trim(arguments.substr(at));
    if (command.empty()) {
        outLine("Syntax error");
        return 1;
    }
    return holds != negate ? runLine(command) : 0;
}
