// COMMAND.COM's FOR: "FOR %v IN (set) DO command" runs the command once for each member of
// the set, %v standing for it; a member with wildcards stands for the files it matches.
#include <string>
#include <vector>

#include "command.h"
#include "dosprog.h"

namespace {

// Where a FOR's command runs: 1 + the batch level it runs at, 0 when none runs. DOS does not
// nest them, but a batch CALLed by one may have its own.
size_t forLevel = 0;

// Skips blanks, then the keyword `word` (any case) if it comes next and ends there; false
// when it does not.
bool keyword(const std::string& text, size_t* at, const char* word, const char* after) {
    size_t start = text.find_first_not_of(" \t", *at);
    std::string wanted = word;
    if (start == std::string::npos || upper(text.substr(start, wanted.size())) != wanted) {
        return false;
    }
    size_t end = start + wanted.size();
    if (end < text.size() && std::string(after).find(text[end]) == std::string::npos) {
        return false;
    }
    *at = end;
    return true;
}

// The members of a set: separated by blanks, commas and semicolons.
std::vector<std::string> members(const std::string& set) {
    std::vector<std::string> result;
    size_t at = 0;
    while ((at = set.find_first_not_of(" \t,;", at)) != std::string::npos) {
        size_t end = set.find_first_of(" \t,;", at);
        end = end == std::string::npos ? set.size() : end;
        result.push_back(set.substr(at, end - at));
        at = end;
    }
    return result;
}

// The command with every "%v" standing for `value`.
std::string substitute(const std::string& command, const std::string& variable,
                       const std::string& value) {
    std::string result;
    for (size_t at = 0; at < command.size();) {
        if (command.compare(at, variable.size(), variable) == 0) {
            result += value;
            at += variable.size();
        } else {
            result += command[at++];
        }
    }
    return result;
}

} // namespace

int commandFor(const std::string& arguments) {
    if (forLevel == batchLevel() + 1) {
        outLine("FOR cannot be nested");
        return 1;
    }
    // 1. "%v IN (set) DO command".
    std::string text = trim(arguments);
    size_t at = text.find_first_of(" \t");
    std::string variable = text.substr(0, at);
    size_t open = std::string::npos;
    size_t close = std::string::npos;
    bool valid = variable.size() == 2 && variable[0] == '%' && variable[1] != '%' &&
                 keyword(text, &at, "IN", " \t(") &&
                 (open = text.find_first_not_of(" \t", at)) != std::string::npos &&
                 text[open] == '(' && (close = text.find(')', open)) != std::string::npos;
    at = close + 1;
    valid = valid && keyword(text, &at, "DO", " \t");
    std::string command = valid ? trim(text.substr(at)) : "";
    if (command.empty()) {
        outLine("Syntax error");
        return 1;
    }
    // 2. Each member, files for a pattern, until a GOTO, EXIT or another batch file stops
    //    the batch's line.
    std::vector<std::string> values;
    for (const std::string& member : members(text.substr(open + 1, close - open - 1))) {
        if (member.find_first_of("*?") == std::string::npos) {
            values.push_back(member);
            continue;
        }
        for (const FoundEntry& entry : findEntries(member, 0)) {
            values.push_back(joinPath(folderOf(member), entry.name));
        }
    }
    const size_t outerLevel = forLevel;
    forLevel = batchLevel() + 1;
    int result = 0;
    // While ECHO is on each command is shown as it runs, unless it begins with "@".
    bool quiet = command[0] == '@';
    if (quiet) {
        command = trim(command.substr(1));
    }
    for (const std::string& value : values) {
        std::string line = substitute(command, variable, value);
        if (echoOn && !quiet) {
            outLine(currentDirectory() + ">" + line);
        }
        result = runLine(line);
        if (batchLineBroken()) {
            break;
        }
    }
    forLevel = outerLevel;
    return result;
}
