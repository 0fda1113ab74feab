// FIND [/V] [/C] [/N] [/I] "text" [file...]: the lines of files, or of its input, that hold a
// text. Ends with 0 when a line was found, 1 when none was, 2 on an error, as DOS's does.
#include <string>
#include <vector>

#include "dosprog.h"

namespace {

// The switches combine: /V with /C counts the lines without the text, and /N has no effect under
// /C because no line is shown.
struct FindOptions {
    bool invert = false;     // /V: the lines without the text
    bool countOnly = false;  // /C: only how many lines
    bool numbered = false;   // /N: each line after its number in brackets
    bool ignoreCase = false; // /I
};

// The lines of one text that are shown, as FIND shows them; the count in *count.
void findIn(const std::vector<std::string>& lines, const std::string& text,
            const FindOptions& options, const std::string& heading, unsigned* count) {
    // With /I both the text and a copy of each line are put in upper case before comparing; the
    // line itself is shown as it was read.
    const std::string wanted = options.ignoreCase ? upper(text) : text;
    *count = 0;
    if (!heading.empty() && !options.countOnly) {
        outLine("");
        outLine("---------- " + heading);
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string seen = options.ignoreCase ? upper(lines[i]) : lines[i];
        // Skips a line when "found" equals `invert`: a line with the text is skipped under /V, a
        // line without it otherwise.
        if ((seen.find(wanted) != std::string::npos) == options.invert) {
            continue;
        }
        ++*count;
        if (!options.countOnly) {
            // The number is the line's place in its text, counted from 1, not its place among the
            // matches.
            outLine((options.numbered ? "[" + std::to_string(i + 1) + "]" : "") + lines[i]);
        }
    }
    if (options.countOnly) {
        outLine(heading.empty() ? std::to_string(*count)
                                : "---------- " + heading + ": " + std::to_string(*count));
    }
}

int runProgram(const std::vector<std::string>& arguments) {
    // The text is the first quoted part; blanks in it came as separate arguments.
    std::string tail = joinArguments(arguments);
    FindOptions options;
    std::string text;
    bool haveText = false;
    std::vector<std::string> files;
    // Each round takes one item from the joined tail and moves `at` past it: a blank, the quoted
    // text, or a word up to the next blank. Switches may stand before or after the text, file
    // names only after it.
    for (size_t at = 0; at < tail.size();) {
        if (tail[at] == ' ') {
            ++at;
            continue;
        }
        size_t end = tail.find(' ', at);
        if (tail[at] == '"' && !haveText) {
            // For "a b" in quotes at position 0, the closing quote is at 4, so the text is the 3
            // characters from position 1 and scanning goes on at 5.
            end = tail.find('"', at + 1);
            if (end == std::string::npos) {
                outLine("FIND: Parameter format not correct");
                return 2;
            }
            text = tail.substr(at + 1, end - at - 1);
            haveText = true;
            at = end + 1;
            continue;
        }
        std::string word = tail.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? tail.size() : end;
        // A word is never empty here, since blanks were skipped above, so option[0] exists. Only
        // whole words match, so /V/C written together is an invalid switch.
        std::string option = upper(word);
        if (option == "/V") {
            options.invert = true;
        } else if (option == "/C") {
            options.countOnly = true;
        } else if (option == "/N") {
            options.numbered = true;
        } else if (option == "/I") {
            options.ignoreCase = true;
        } else if (option[0] == '/') {
            outLine("FIND: Invalid switch");
            return 2;
        } else if (!haveText) {
            outLine("FIND: Parameter format not correct");
            return 2;
        } else {
            files.push_back(word);
        }
    }
    if (!haveText) {
        outLine("FIND: Parameter format not correct");
        return 2;
    }
    // findIn sets `count` anew for each file; `total` adds them up, because the exit code depends
    // on all files together.
    unsigned total = 0;
    unsigned count = 0;
    bool failed = false;
    if (files.empty()) {
        findIn(readInputLines(), text, options, "", &count);
        total = count;
    }
    for (const std::string& file : files) {
        std::vector<FoundEntry> matches = findEntries(file, 0);
        if (matches.empty()) {
            outLine("File not found - " + upper(file));
            failed = true;
        }
        for (const FoundEntry& match : matches) {
            // A wildcard's match carries only a name, so the pattern's folder is put before it; a
            // plain name is used as typed.
            std::string path = file.find_first_of("*?") == std::string::npos
                                   ? file
                                   : joinPath(folderOf(file), match.name);
            std::vector<std::string> lines;
            // A file that cannot be read is reported and the remaining ones are still searched.
            if (!readTextUpToEnd(path, &lines)) {
                outLine("File not found - " + upper(path));
                failed = true;
                continue;
            }
            findIn(lines, text, options, upper(path), &count);
            total += count;
        }
    }
    // An error outweighs a match: with one file missing and the text found in another, the result
    // is 2.
    return failed ? 2 : (total > 0 ? 0 : 1);
}

} // namespace

int main(int argc, char** argv) {
    return dosprogMain(argc, argv,
                       {"FIND",
                        {"Searches for a text in files, or in its input.", "",
                         "FIND [/V] [/C] [/N] [/I] \"text\" [[drive:][path]filename[ ...]]",
                         "  /V  shows the lines that do not hold the text",
                         "  /C  shows only how many lines hold it",
                         "  /N  shows each line's number", "  /I  ignores upper and lower case",
                         "Without a file it reads its input: TYPE LOG.TXT | FIND \"error\""},
                        2},
                       runProgram);
}
