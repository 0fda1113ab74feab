// EDIT.COM on a test drive: the screen, the keys, saving DOS text, asking before changes are
// lost, new files, and saves that fail.
#include <sys/stat.h>

#include <filesystem>

#include "edit_fixture.h"
#include "host/sdl_font.h"

namespace {

namespace fs = std::filesystem;

// The names in a host folder, sorted.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory iterator gives entries in no specified order; sorting lets callers compare with
    // an exact list.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(EditTest, EditsACrLfFileAndSavesItWithCrLf) {
    put("DOCS/NOTES.TXT", "first line\r\nsecond line\r\nthird\r\n");
    // Static storage keeps the glyphs valid after the test body ends. When the font can't be
    // loaded the test still runs, as only the picture depends on it.
    static uint8_t glyphs[CONSOLE_FONT_BYTES]; // the picture shows the characters
    if (sdlLoadConsoleFont(CONSOLE_FONT_PATH, glyphs)) {
        adapterSetTextFont(glyphs);
    }
    // The keys pass through 2:1, 2:12, 2:13, 1:11 and 1:1, and '>' ends at 1:2, so the second step
    // waits for the last key's effect. The line break in "1:2\n" pins the position to the row's
    // end, so 1:20 wouldn't match.
    ASSERT_TRUE(edit("\\DOCS\\NOTES.TXT",
                     {
                         {"C:\\DOCS\\NOTES.TXT", {K_DOWN, K_END, '!', K_UP, K_HOME, '>'}, ""},
                         {"1:2\n", {K_CTRL_S}, ""},
                         {"Saved C:\\DOCS\\NOTES.TXT", {K_CTRL_Q}, "", drive.path("edit.png")},
                     }));
    const std::string& opened = screenAt(0);
    // One blank, 17 characters of path, 58 blanks and "1:1" make 79 columns; the 80th is blank and
    // rowOf's text ends before it.
    EXPECT_EQ(rowOf(opened, 0), " C:\\DOCS\\NOTES.TXT" + std::string(58, ' ') + "1:1");
    EXPECT_EQ(rowOf(opened, 1), "first line");
    EXPECT_EQ(rowOf(opened, 3), "third");
    EXPECT_EQ(rowOf(opened, 4), "");
    EXPECT_NE(rowOf(opened, 24).find("F2/Ctrl+S Save"), std::string::npos);
    EXPECT_NE(rowOf(opened, 24).find("Esc/F10/Ctrl+Q Quit"), std::string::npos);
    // The status lines are in reverse video, the text is not.
    EXPECT_EQ(attributeAt(0, 0, 5), 0x70);
    EXPECT_EQ(attributeAt(0, 24, 5), 0x70);
    EXPECT_EQ(attributeAt(0, 1, 5), 0x07);
    const std::string& typed = screenAt(1);
    EXPECT_NE(rowOf(typed, 0).find("NOTES.TXT  modified"), std::string::npos) << rowOf(typed, 0);
    EXPECT_EQ(rowOf(typed, 1), ">first line");
    EXPECT_EQ(rowOf(typed, 2), "second line!");
    EXPECT_EQ(rowOf(screenAt(2), 0).find("modified"), std::string::npos);
    EXPECT_EQ(readFile(drive.onC("DOCS/NOTES.TXT")), ">first line\r\nsecond line!\r\nthird\r\n");
    // The exact list also shows that saving left no temporary file beside the text.
    EXPECT_EQ(namesIn(drive.onC("DOCS")), std::vector<std::string>{"NOTES.TXT"});
    adapterSetTextFont(nullptr);
}

// One row is one run of EDIT on a fresh T.TXT. The keys start with the cursor at the first
// character, and the file is compared byte for byte, line breaks included.
struct KeyCase {
    const char* name;      // what the keys do
    std::string before;    // the file
    std::vector<int> keys; // typed after it is shown
    std::string after;     // the file saved then
};

TEST_F(EditTest, KeysChangeTheText) {
    std::string hundred;
    for (int i = 0; i < 100; i++) {
        hundred += "L" + std::to_string(i) + "\r\n";
    }
    // Rows 0 and 24 are status lines, which leaves 23 for text. PgDn therefore goes from L0 to
    // L23, and PgDn, PgDn, PgUp goes 23, 46, 23, so both cases expect the X before L23.
    std::string lineAt23 = hundred;
    lineAt23.insert(lineAt23.find("L23"), "X");
    // Columns here are screen columns with tab stops 8 apart. Tab after "x" adds seven blanks, so
    // 'y' lands in column 9. In "\tb" the tab covers 8 cells and b the ninth, so End then Down
    // arrives after nine characters of the next line, between i and j. A final line break opens no
    // further line for the cursor: in the edges case Down, End and Right stay after "xab", where
    // 'y' goes.
    const KeyCase cases[] = {
        {"Enter splits a line", "ab\r\ncd\r\n", {K_RIGHT, K_ENTER}, "a\r\nb\r\ncd\r\n"},
        {"Backspace deletes before the cursor",
         "ab\r\ncd\r\n",
         {K_END, K_BACKSPACE},
         "a\r\ncd\r\n"},
        {"Backspace at a line's start joins it to the one above",
         "ab\r\ncd\r\n",
         {K_DOWN, K_BACKSPACE},
         "abcd\r\n"},
        {"Delete removes the character under the cursor", "ab\r\ncd\r\n", {K_DEL}, "b\r\ncd\r\n"},
        {"Delete at a line's end joins the next one", "ab\r\ncd\r\n", {K_END, K_DEL}, "abcd\r\n"},
        {"Left at a line's start goes to the end of the one above",
         "ab\r\ncd\r\n",
         {K_DOWN, K_LEFT, 'x'},
         "abx\r\ncd\r\n"},
        {"Right at a line's end goes to the next line",
         "ab\r\ncd\r\n",
         {K_END, K_RIGHT, 'x'},
         "ab\r\nxcd\r\n"},
        {"Home and End", "abc\r\n", {K_END, '1', K_HOME, '2'}, "2abc1\r\n"},
        {"moves stop at the edges of the text",
         "ab\r\n",
         {K_UP, K_LEFT, 'x', K_DOWN, K_END, K_RIGHT, 'y'},
         "xaby\r\n"},
        {"Tab fills up to the next stop", "x\r\n", {K_END, K_TAB, 'y'}, "x       y\r\n"},
        {"Up and Down keep the column over a short line",
         "long line\r\nab\r\nlong line\r\n",
         {K_END, K_DOWN, K_DOWN, 'X'},
         "long line\r\nab\r\nlong lineX\r\n"},
        {"a tab in the text is as wide as it shows",
         "\tb\r\nabcdefghij\r\n",
         {K_END, K_DOWN, 'X'},
         "\tb\r\nabcdefghiXj\r\n"},
        {"PgDn goes a screen down", hundred, {K_PGDN, 'X'}, lineAt23},
        {"PgUp goes a screen up", hundred, {K_PGDN, K_PGDN, K_PGUP, 'X'}, lineAt23},
        {"code page 437 characters", "x\r\n", {0x82, 0xB0}, "\x82\xB0x\r\n"},
        {"a last line without a break keeps it so", "no break", {K_END, '!'}, "no break!"},
        {"an LF text is saved with CR LF", "a\nb\n", {K_END, '1'}, "a1\r\nb\r\n"},
        {"a final Ctrl+Z is dropped", "a\r\n\x1a", {'x'}, "xa\r\n"},
        {"Ctrl+Z padding is dropped whole", "a\x1a\x1a", {'x'}, "xa"},
        {"an empty file stays empty", "", {'a', K_BACKSPACE}, ""},
        {"Enter on a last line without a break", "end", {K_END, K_ENTER, 'z'}, "end\r\nz"},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Writing the file again for each case keeps the text saved by one from becoming the input
        // of the next.
        put("T.TXT", c.before);
        ASSERT_TRUE(edit("T.TXT", {
                                      {"C:\\T.TXT", c.keys + std::vector<int>{K_CTRL_S}, ""},
                                      {"Saved C:\\T.TXT", {K_CTRL_Q}, ""},
                                  }));
        EXPECT_EQ(readFile(drive.onC("T.TXT")), c.after);
    }
}

TEST_F(EditTest, TerminalSequencesAreReadWhateverTheyAre) {
    put("T.TXT", "ab\r\ncd\r\n");
    const std::string bytes = std::string("\x1bOB")  // Down, the application form
                              + "\x1b[1;5C"          // Ctrl+Right: Right
                              + "\x1b[99~\x1b[?1;2c" // unknown: nothing
                              + "\x1b[4~!"           // End, "!"
                              + "\x1b[1~"            // Home
                              + "\x1b[12\x01<"       // a sequence cut short, Ctrl+A: nothing
                              + "\xc3\xa9"           // UTF-8 e acute: code page 437 0x82
                              + "\xc3("              // broken UTF-8: only "(" is left
                              + "\r\nz"              // CR LF: one Enter
                              + "\x1bx"              // Alt+X: nothing (not Esc)
                              + "\x13";              // Ctrl+S
    // The key lists are empty so that everything arrives as raw terminal bytes, which EDIT has to
    // decode itself. The closing "\x11" is Ctrl+Q.
    ASSERT_TRUE(edit("T.TXT", {
                                  {"C:\\T.TXT", {}, bytes},
                                  {"Saved C:\\T.TXT", {}, "\x11"},
                              }));
    EXPECT_EQ(readFile(drive.onC("T.TXT")), "ab\r\n<\x82(\r\nzcd!\r\n");
}

TEST_F(EditTest, QuittingAChangedTextAsksFirst) {
    put("Q.TXT", "keep\r\n");
    // Esc asks; Esc goes back to the text; F10 asks again; N leaves the file as it was.
    ASSERT_TRUE(edit("Q.TXT", {
                                  {"C:\\Q.TXT", {'x', K_ESC}, ""},
                                  {"Save changes? (Y/N/Esc)", {K_ESC}, ""},
                                  {"Q.TXT  modified", {K_F10}, ""},
                                  {"Save changes? (Y/N/Esc)", {'n'}, ""},
                              }));
    // Screen 1 was taken while the question was showing, so the edited text must stay visible
    // under it.
    EXPECT_EQ(rowOf(screenAt(1), 1), "xkeep");
    EXPECT_EQ(readFile(drive.onC("Q.TXT")), "keep\r\n");
    // Ctrl+Q asks; Y saves and leaves.
    ASSERT_TRUE(edit("Q.TXT", {
                                  {"C:\\Q.TXT", {'y', K_CTRL_Q}, ""},
                                  {"Save changes? (Y/N/Esc)", {'Y'}, ""},
                              }));
    EXPECT_EQ(readFile(drive.onC("Q.TXT")), "ykeep\r\n");
    // Nothing changed: Esc leaves at once.
    ASSERT_TRUE(edit("Q.TXT", {{"C:\\Q.TXT", {K_ESC}, ""}}));
    // runSteps starts with a new driver each time, so this counts the last run alone: one screen,
    // and no second step to answer a question.
    EXPECT_EQ(driver().screens.size(), 1u);
}

TEST_F(EditTest, NewFilesAreMadeWhenSaved) {
    // This file is here only so that the DOCS folder exists and can become the current directory,
    // against which both new names are resolved.
    put("DOCS/KEEP", "");
    ASSERT_TRUE(machineSetCurrentDirectory("C:\\DOCS"));
    ASSERT_TRUE(edit("new.txt", {
                                    {"New file C:\\DOCS\\NEW.TXT",
                                     text("hello") + std::vector<int>{K_ENTER} + text("world") +
                                         std::vector<int>{K_F2},
                                     ""},
                                    {"Saved C:\\DOCS\\NEW.TXT", {K_CTRL_Q}, ""},
                                }));
    // No Enter followed "world", yet the saved file ends with CR LF. A new text gets a final
    // break, unlike an existing file whose last line had none.
    EXPECT_EQ(readFile(drive.onC("DOCS/NEW.TXT")), "hello\r\nworld\r\n");
    // Without a name the first save asks for one.
    ASSERT_TRUE(edit(nullptr, {
                                  {"Untitled", text("abc") + std::vector<int>{K_CTRL_S}, ""},
                                  {"Save as: ", text("named.txt") + std::vector<int>{K_ENTER}, ""},
                                  {"Saved C:\\DOCS\\NAMED.TXT", {K_ESC}, ""},
                              }));
    EXPECT_EQ(readFile(drive.onC("DOCS/NAMED.TXT")), "abc\r\n");
}

TEST_F(EditTest, FailedSavesSaySoAndKeepTheOldFile) {
    const std::string readOnlyDrive = drive.path("floppy");
    writeFile(readOnlyDrive + "/KEEP.TXT", "old\r\n");
    // The full path has 56 characters. With "Cannot save " (12) and ": Write protect error" (21)
    // the message would need 89 columns of the 80, which is what forces the shortened form.
    const std::string deep = "/AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD/EEEEEEEE";
    writeFile(readOnlyDrive + deep + "/NOTE.TXT", "old\r\n");
    // The files are written through the host folder, so they are in place before D: is mapped as
    // write-protected.
    ASSERT_TRUE(machineMapDrive('D', readOnlyDrive, true));
    put("RO.TXT", "old\r\n");
    chmod(drive.onC("RO.TXT").c_str(), 0444);
    struct FailCase {
        const char* path;       // the file edited
        const char* message;    // on the status line after the save
        std::string hostFolder; // its folder, which must hold only it
        const char* hostName;   // its name there
        const char* opened;     // the status line when it opened
    };
    const FailCase cases[] = {
        {"D:\\KEEP.TXT", "Cannot save D:\\KEEP.TXT: Write protect error", readOnlyDrive, "KEEP.TXT",
         " D:\\KEEP.TXT "},
        {"C:\\RO.TXT", "Cannot save C:\\RO.TXT: Access denied", drive.driveC, "RO.TXT",
         " Read-only file C:\\RO.TXT "},
        // A long path is shortened so that the reason still shows.
        {"D:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\NOTE.TXT",
         "Cannot save D:\\...\\NOTE.TXT: Write protect error", readOnlyDrive + deep, "NOTE.TXT",
         "NOTE.TXT "},
    };
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.path);
        // Answering Y runs the save again; when that fails too, EDIT must return to the text with
        // the message instead of leaving. Only N ends the run, giving up the change.
        ASSERT_TRUE(edit(c.path, {
                                     {c.path, {'x', K_CTRL_S}, ""},
                                     {c.message, {K_CTRL_Q}, ""},
                                     {"Save changes? (Y/N/Esc)", {'y'}, ""}, // fails again
                                     {c.message, {K_CTRL_Q}, ""},
                                     {"Save changes? (Y/N/Esc)", {'n'}, ""},
                                 }));
        EXPECT_NE(rowOf(screenAt(0), 0).find(c.opened), std::string::npos) << rowOf(screenAt(0), 0);
        EXPECT_NE(rowOf(screenAt(1), 0).find(c.message), std::string::npos);
        EXPECT_EQ(rowOf(screenAt(1), 1), "xold");
        EXPECT_EQ(readFile(c.hostFolder + "/" + c.hostName), "old\r\n");
        std::vector<std::string> names = namesIn(c.hostFolder);
        // Only names with '$', as temporary files have, are counted, because the folders hold
        // other entries too: the root of D: has AAAAAAAA beside KEEP.TXT.
        EXPECT_EQ(std::count_if(names.begin(), names.end(),
                                [](const std::string& n) { return n.find('$') != n.npos; }),
                  0);
    }
}

TEST_F(EditTest, AFileInAMissingFolderCannotBeSaved) {
    // The failed open still leaves an editable text under that name, so the 'x' makes a change and
    // quitting has to ask.
    ASSERT_TRUE(
        edit("\\NOPE\\X.TXT", {
                                  {"Cannot open C:\\NOPE\\X.TXT: Path not found", {'x', K_CTRL_S}},
                                  {"Cannot save C:\\NOPE\\X.TXT: Path not found", {K_CTRL_Q}},
                                  {"Save changes? (Y/N/Esc)", {'n'}},
                              }));
    // A failed save mustn't create the missing folder on the way.
    EXPECT_FALSE(fileExists(drive.onC("NOPE")));
}

TEST_F(EditTest, LongNamesLongLinesAndLargeFiles) {
    // The file behind an alias keeps its host name.
    put("DOCS/long name.txt", "words\r\n");
    ASSERT_TRUE(edit("C:\\DOCS\\LOE51B~1.TXT", {
                                                   {"LOE51B~1.TXT", {K_END, '!', K_CTRL_S}, ""},
                                                   {"Saved", {K_CTRL_Q}, ""},
                                               }));
    EXPECT_EQ(readFile(drive.onC("DOCS/long name.txt")), "words!\r\n");
    // A second entry here would mean the save had made a file named after the alias.
    EXPECT_EQ(namesIn(drive.onC("DOCS")), std::vector<std::string>{"long name.txt"});

    // A 5000-character line scrolls sideways; 20000 more lines of 100 come back as they were.
    std::string line(5000, 'a');
    // The marker shows which part of the line is on screen. Z is typed at index 5000, so the last
    // 11 characters are E at 4990, nine a's and Z.
    line[4990] = 'E';
    std::string big = line + "\r\n";
    // These lines add 20000 * 102 = 2040000 bytes. The letter changes from line to line, so a lost
    // or swapped neighbour shows in the comparison.
    for (int i = 0; i < 20000; i++) {
        big += std::string(100, static_cast<char>('a' + i % 26)) + "\r\n";
    }
    put("BIG.TXT", big);
    // End puts the cursor in column 5001, after the 5000 characters, and Z moves it to 5002;
    // waiting for that ensures the sideways scroll has been drawn.
    ASSERT_TRUE(edit("BIG.TXT", {
                                    {"C:\\BIG.TXT", {K_END, 'Z'}, ""},
                                    {"1:5002\n", {K_CTRL_S}, ""},
                                    {"Saved", {K_CTRL_Q}, ""},
                                }));
    std::string shown = rowOf(screenAt(1), 1);
    EXPECT_EQ(shown.substr(shown.size() - 11), "EaaaaaaaaaZ") << shown;
    // big.substr(line.size()) starts at the first line's CR LF, so Z is the sole difference from
    // the file as written.
    EXPECT_EQ(readFile(drive.onC("BIG.TXT")), line + "Z" + big.substr(line.size()));
}

TEST_F(EditTest, CommandInterpreterStartsEditByName) {
    put("X.TXT", "x\r\n");
    // EDIT is given without folder or extension and is found through the PATH that SetUp sets to
    // C:\DOS. The steps watch the shared screen, so they drive EDIT although COMMAND.COM is the
    // program started.
    ASSERT_TRUE(runSteps("C:\\DOS\\COMMAND.COM", "/C EDIT X.TXT",
                         {
                             {"C:\\X.TXT", {'1', K_F2}, ""},
                             {"Saved", {K_F10}, ""},
                         }));
    EXPECT_EQ(readFile(drive.onC("X.TXT")), "1x\r\n");
}

} // namespace
