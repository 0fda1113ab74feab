// COMMAND.COM's reading of command lines: blanks, words, the command word.
#include <string>
#include <vector>

#include "command.h"
#include "dosprog.h"
#include "text/text_helpers.h"

std::string trim(const std::string& text) {
    const std::string kept = trimmed(text, BLANKS, BLANKS_AND_CR);
    // Blanks, then only CRs and blanks: kept from the first CR on, as COMMAND.COM has always
    // read such a batch line (with ECHO ON it is shown).
    const size_t start = text.find_first_not_of(BLANKS);
    if (kept.empty() && start != std::string::npos && start > 0) {
        return text.substr(start);
    }
    return kept;
}

std::vector<std::string> words(const std::string& text) {
    return splitWords(text);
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
