// Small text helpers the platform, the host and the programs on the drive share: trimming,
// lower case and splitting into words. Each reader's own rule is a parameter, so that one
// implementation keeps every caller's behaviour.
#pragma once

#include <string>
#include <string_view>
#include <vector>

constexpr const char* BLANKS = " \t";             // space and tab
constexpr const char* BLANKS_AND_CR = " \t\r";    // and the CR a DOS line end leaves behind
constexpr const char* WHITESPACE = " \t\n\v\f\r"; // what isspace gives in the C locale

// `text` without the characters of `blanks` at either end.
std::string trimmed(std::string_view text, const char* blanks = BLANKS);
// `text` without `leading` characters at its start and `trailing` ones at its end.
std::string trimmed(std::string_view text, const char* leading, const char* trailing);
// ASCII letters in lower case; every other byte (code page 437's letters too) as it is.
std::string lowered(std::string_view text);
// The words of `text`: the runs between characters of `blanks`.
std::vector<std::string> splitWords(std::string_view text, const char* blanks = BLANKS);
