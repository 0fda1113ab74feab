// COMMAND.COM's reading of command lines: blanks, words, the command word.
#include <string>
#include <vector>

#include "command.h"
#include "dosprog.h"

// Lines are cut at spaces and tabs, and quotes have no meaning here. splitCommand trims the line
// and parts an upper-case command name from the rest, whose case is kept; words cuts such a rest
// into pieces, none for blank text. trim also drops a carriage return at the end.
std::string trim(const std::string& text) {
    size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos) {
        return "";
    }
    size_t end = text.find_last_not_of(" \t\r");
    return text.substr(start, end - start + 1);
}

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> result;
    size_t at = 0;
    for (;;) {
        size_t start = text.find_first_not_of(" \t", at);
        if (start == std::string::npos) {
            break;
        }
        size_t end = text.find_first_of(" \t", start);
        if (end == std::string::npos) {
            end = text.size();
        }
        result.push_back(text.substr(start, end - start));
        at = end;
    }
    return result;
}

CommandLine splitCommand(const std::string& line) {
    std::string text = trim(line);
    // A slash ends the name too: "DIR/W" gives DIR and "/W".
    size_t end = text.find_first_of(" \t/");
    std::string name = upper(text.substr(0, end));
    for (const char* internal : {"CD", "CHDIR", "MD", "RD", "ECHO", "DIR"}) {
        std::string prefix = internal;
        // Lets "CD.." give CD and "..". The length test comes first, as the character after the
        // prefix is read.
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
            (name[prefix.size()] == '\\' || name[prefix.size()] == '.')) {
            end = prefix.size();
            name = prefix;
            break;
        }
    }
    std::string rest = end == std::string::npos ? "" : text.substr(end);
    // Only one blank goes, so ECHO keeps further ones.
    if (!rest.empty() && (rest[0] == ' ' || rest[0] == '\t')) {
        rest = rest.substr(1);
    }
    return CommandLine{name, rest};
}
