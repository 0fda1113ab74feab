// The shared text helpers, each rule its readers use: trimming, lower case, words.
#include <gtest/gtest.h>

#include "text/text_helpers.h"

namespace {

TEST(TextHelpers, TrimmedTakesOffTheBlanksItIsGiven) {
    struct Case {
        const char* text;     // given
        const char* leading;  // blanks taken off the start
        const char* trailing; // and off the end
        const char* want;     // what is left
    };
    const Case cases[] = {
        {"", BLANKS, BLANKS, ""},
        {" \t ", BLANKS, BLANKS, ""},
        {"  a b\t", BLANKS, BLANKS, "a b"},
        {"a\r", BLANKS, BLANKS, "a\r"},                        // the settings file keeps a CR
        {"\r a \r\n", BLANKS_AND_CR, BLANKS_AND_CR, "a \r\n"}, // the window state: no LF
        {"\v\f a\n\r", WHITESPACE, WHITESPACE, "a"},           // DOSBox's files: all of isspace
        {"\r a\r", BLANKS, BLANKS_AND_CR, "\r a"},             // COMMAND.COM: a CR only at the end
        {" \x80\xC7 ", BLANKS, BLANKS, "\x80\xC7"}, // code page 437 letters are no blanks
    };
    for (const Case& c : cases) {
        EXPECT_EQ(trimmed(c.text, c.leading, c.trailing), c.want) << '"' << c.text << '"';
        if (c.leading == c.trailing) {
            EXPECT_EQ(trimmed(c.text, c.leading), c.want) << '"' << c.text << '"';
        }
    }
    EXPECT_EQ(trimmed(" x\t"), "x"); // spaces and tabs unless told otherwise
}

TEST(TextHelpers, LoweredChangesOnlyAsciiLetters) {
    EXPECT_EQ(lowered("Cycles=MAX [CPU] 09_z"), "cycles=max [cpu] 09_z");
    EXPECT_EQ(lowered("\x80\x8E\xC7@[`{"), "\x80\x8E\xC7@[`{"); // CP437's Ç and Ä, and A-1, Z+1
    EXPECT_EQ(lowered(""), "");
}

TEST(TextHelpers, SplitWordsCutsAtRunsOfBlanks) {
    struct Case {
        const char* text;              // given
        const char* blanks;            // where words end
        std::vector<std::string> want; // the words
    };
    const Case cases[] = {
        {"", BLANKS, {}},
        {" \t ", BLANKS, {}},
        {"  DIR \t/W  C:\\ ", BLANKS, {"DIR", "/W", "C:\\"}},
        {"a\rb c", BLANKS, {"a\rb", "c"}},                    // COMMAND.COM: a CR is part of a word
        {"a\rb c\r", BLANKS_AND_CR, {"a", "b", "c"}},         // a program's tail
        {"moveto\v1\f2\n", WHITESPACE, {"moveto", "1", "2"}}, // a script line
    };
    for (const Case& c : cases) {
        EXPECT_EQ(splitWords(c.text, c.blanks), c.want) << '"' << c.text << '"';
    }
    EXPECT_EQ(splitWords("a\tb"), (std::vector<std::string>{"a", "b"}));
}

} // namespace
