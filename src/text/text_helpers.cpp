/*
 * Each helper builds new strings from the view it is given, so results stay valid after the source
 * text is gone.
 */
#include "text/text_helpers.h"

std::string trimmed(std::string_view text, const char* blanks) {
    return trimmed(text, blanks, blanks);
}

std::string trimmed(std::string_view text, const char* leading, const char* trailing) {
    const size_t begin = text.find_first_not_of(leading);
    if (begin == std::string_view::npos) {
        return "";
    }
    // Nothing before `begin` is left: a character there is a leading one.
    const size_t end = text.find_last_not_of(trailing);
    // With different sets the two scans can cross: for " \ta" with leading " \t" and trailing
    // "\ta", begin is 2 and end is 0. The length would then wrap to npos and return "a" instead of
    // nothing.
    return end == std::string_view::npos || end < begin
               ? ""
               : std::string(text.substr(begin, end - begin + 1));
}

std::string lowered(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return result;
}

std::vector<std::string> splitWords(std::string_view text, const char* blanks) {
    std::vector<std::string> words;
    size_t at = 0;
    for (;;) {
        const size_t start = text.find_first_not_of(blanks, at);
        if (start == std::string_view::npos) {
            break;
        }
        // Both scans skip whole runs, so "a  b" gives "a" and "b" with no empty word between.
        size_t end = text.find_first_of(blanks, start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        words.emplace_back(text.substr(start, end - start));
        at = end;
    }
    return words;
}
