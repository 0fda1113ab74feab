// The fixed clock, the DOS environment, the vectors and the console.
#include "dos_fixture.h"
#include "vga/video.h"

// Sets machine state through the machine calls or the DOS calls and reads it back the way a DOS
// program would see it. The clock moves only by the amounts the test adds, so times and dates can
// be compared exactly. machineReset gives up a fixed clock and puts the default vectors back. The
// console tests place the cursor first, because output starts there and moves it on, and then read
// single cells of the text screen.
TEST_F(DosTest, FixedClock) {
    EXPECT_FALSE(machineClockFixed());
    // Besides the empty text, each entry breaks one rule: month 13, February 30, hour 24, a space
    // in place of the T, a year before 1980, where DOS dates begin, and a trailing Z.
    const char* bad[] = {"",
                         "2024-13-01T00:00:00",
                         "2024-02-30T00:00:00",
                         "2024-01-01T24:00:00",
                         "2024-01-01 10:00:00",
                         "1979-12-31T23:59:59",
                         "2024-01-01T10:00:00Z"};
    for (const char* text : bad)
        EXPECT_FALSE(machineSetFixedClock(text)) << text;
    EXPECT_FALSE(machineClockFixed());

    ASSERT_TRUE(machineSetFixedClock("2024-02-29T23:59:58"));
    EXPECT_TRUE(machineClockFixed());
    struct Step {
        uint64_t advanceUs;
        DosTime time;
        DosDate date;
    };
    // The steps add up. 23:59:58 plus 1.25 seconds is 23:59:59 and 25 hundredths, and another 0.75
    // seconds reaches midnight on March 1, since February 29 was the leap day. Two more days give
    // March 3, a Sunday, which is weekday 0.
    const Step steps[] = {
        {0, {23, 59, 58, 0}, {2024, 2, 29, 4}},
        {1'250'000, {23, 59, 59, 25}, {2024, 2, 29, 4}},
        {750'000, {0, 0, 0, 0}, {2024, 3, 1, 5}},
        {86'400'000'000ULL * 2, {0, 0, 0, 0}, {2024, 3, 3, 0}},
    };
    for (const Step& step : steps) {
        machineAdvanceClock(step.advanceUs);
        DosTime time{};
        DosDate date{};
        dosGetTime(&time);
        dosGetDate(&date);
        EXPECT_EQ(time.hour, step.time.hour);
        EXPECT_EQ(time.minute, step.time.minute);
        EXPECT_EQ(time.second, step.time.second);
        EXPECT_EQ(time.hundredths, step.time.hundredths);
        EXPECT_EQ(date.year, step.date.year);
        EXPECT_EQ(date.month, step.date.month);
        EXPECT_EQ(date.day, step.date.day);
        EXPECT_EQ(date.weekday, step.date.weekday);
    }
    machineReset();
    EXPECT_FALSE(machineClockFixed());
}

TEST_F(DosTest, Environment) {
    EXPECT_EQ(dosGetEnv("PATH"), nullptr);
    EXPECT_EQ(dosGetEnv("HOME"), nullptr); // never the host's
    machineSetEnv("PATH", "C:\\DOS");
    // The name is set in lower case, looked up as "Prompt" and listed as PROMPT, so case does not
    // matter in a lookup and the list shows capitals.
    machineSetEnv("prompt", "$P$G");
    const char* path = dosGetEnv("PATH");
    ASSERT_NE(path, nullptr);
    EXPECT_STREQ(path, "C:\\DOS");
    machineSetEnv("TEMP", "C:\\TMP");
    // This compares the addresses and not the text: a pointer from dosGetEnv must survive changes
    // to other variables.
    EXPECT_EQ(dosGetEnv("PATH"), path); // others changing leaves it in place
    EXPECT_STREQ(dosGetEnv("Prompt"), "$P$G");
    machineSetEnv("PATH", "C:\\BIN");
    EXPECT_STREQ(dosGetEnv("PATH"), "C:\\BIN");
    // An empty value removes the variable, so only PATH and PROMPT are left to count.
    machineSetEnv("TEMP", "");
    const char* entries[8];
    ASSERT_EQ(dosEnvironment(entries, 8), 2u);
    EXPECT_STREQ(entries[0], "PATH=C:\\BIN");
    EXPECT_STREQ(entries[1], "PROMPT=$P$G");
    // The return value is the number of variables there are, even when the array has room for
    // fewer.
    EXPECT_EQ(dosEnvironment(entries, 1), 2u);
}

TEST_F(DosTest, VectorsAndPsp) {
    InterruptVector own = [](CpuRegisters*) {};
    for (uint8_t interrupt : {INT_BREAK, INT_CRITICAL}) {
        EXPECT_NE(dosDefaultVector(interrupt), nullptr);
        EXPECT_EQ(dosGetVector(interrupt), dosDefaultVector(interrupt));
        dosSetVector(interrupt, own);
        EXPECT_EQ(dosGetVector(interrupt), own);
    }
    // The test's own handler is still installed for both interrupts here, so the reset has
    // something to undo.
    machineReset();
    EXPECT_EQ(dosGetVector(INT_BREAK), dosDefaultVector(INT_BREAK));
    EXPECT_EQ(dosGetVector(INT_CRITICAL), dosDefaultVector(INT_CRITICAL));
    EXPECT_EQ(dosGetPsp(), 0x0800);
}

TEST_F(DosTest, ConsoleWritesToTheTextScreen) {
    textSetCursor(0, 0);
    // The backspace moves back onto b and C overwrites it. The line break leads to row 1, where x
    // takes column 0 and the tab moves on to column 8 for y.
    dosWriteString("ab\bC\r\nx\ty");
    EXPECT_EQ(textCharAt(0, 0), 'a');
    EXPECT_EQ(textCharAt(0, 1), 'C');
    EXPECT_EQ(textAttributeAt(0, 1), 0x07);
    EXPECT_EQ(textCharAt(1, 0), 'x');
    EXPECT_EQ(textCharAt(1, 8), 'y');
    // At the bottom the screen scrolls up; a full row wraps.
    textSetCursor(TEXT_ROWS - 1, TEXT_COLUMNS - 1);
    // z fills the last cell of the bottom row, so e needs a new row and the screen scrolls by one.
    // That moves z up a row and brings the x of row 1 to row 0.
    dosWriteString("ze");
    EXPECT_EQ(textCharAt(TEXT_ROWS - 2, TEXT_COLUMNS - 1), 'z');
    EXPECT_EQ(textCharAt(TEXT_ROWS - 1, 0), 'e');
    EXPECT_EQ(textCharAt(0, 0), 'x');
    int row = 0;
    int column = 0;
    textGetCursor(&row, &column);
    EXPECT_EQ(row, TEXT_ROWS - 1);
    EXPECT_EQ(column, 1);
    // A stream on CON writes there too.
    File* con = fileOpen("CON", "w");
    ASSERT_NE(con, nullptr);
    // The ! goes to column 1, right after e, and the line break scrolls that row up by one. It is
    // read before fileClose, so the text must not wait for the close to appear.
    filePuts("!\n", con);
    EXPECT_EQ(textCharAt(TEXT_ROWS - 2, 1), '!');
    fileClose(con);
}

TEST_F(DosTest, ConsoleOutputFindsTheScreenFromAHiddenCursor) {
    // A program run in the text screen may leave the cursor hidden below the last row, or
    // anywhere off the screen: what DOS writes next still shows, at the nearest cell.
    struct Case {
        int row, column;           // cursor before writing
        int shownRow, shownColumn; // where the character lands
    };
    const Case cases[] = {
        {TEXT_ROWS, 0, TEXT_ROWS - 1, 0},
        {-3, 5, 0, 5},
        {2, TEXT_COLUMNS + 7, 2, TEXT_COLUMNS - 1},
    };
    for (const Case& c : cases) {
        textSetCursor(c.row, c.column);
        dosWriteChar('#');
        EXPECT_EQ(textCharAt(c.shownRow, c.shownColumn), '#') << c.row << "," << c.column;
        // The mark is blanked again so that a # found in a later case was written by that case.
        textPutCell(c.shownRow, c.shownColumn, ' ', 0x07);
    }
}
