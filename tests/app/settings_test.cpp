// Reading "setup.ini": line rules, numeric conversion and the font decision.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "apps/settings.h"
#include "gfx/gfx.h"
#include "pc/machine.h"

namespace {

// Checks how readSettings turns the lines of SETUP.INI into the fields of the global shell. SetUp
// maps a fresh temporary folder as drive C:, makes its root current and resets the settings, so a
// test starts from defaults with no file. A test then writes its bytes with writeSetup, calls
// readSettings and compares shell and the byteSettings table. Within a test nothing is reset, so a
// second read starts from the values of the first.
class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/velmora-settings-XXXXXX";
        // mkdtemp replaces the X characters in place, so the pattern must be a writable array, and
        // drive is copied from it afterwards.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        drive = pattern;
        machineReset();
        ASSERT_TRUE(machineMapDrive('C', drive, false));
        ASSERT_TRUE(machineSetCurrentDirectory("C:\\"));
        resetSettings();
    }
    void TearDown() override { std::system(("rm -rf '" + drive + "'").c_str()); }

    void writeSetup(const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // readSettings runs. Binary mode keeps CR LF and LF as given.
        std::ofstream(drive + "/SETUP.INI", std::ios::binary) << bytes;
    }

    std::string drive;
};

// Twenty-three lines: the mode, then the given colour value on every colour line.
std::string fullFile(const std::string& mode, const std::string& eol) {
    std::string text = mode + eol;
    // Entry 0 is the mode, already written. Each other entry gets its own index as value, so two
    // swapped lines would show.
    for (int i = 1; i < BYTE_SETTING_COUNT; i++) {
        text += std::to_string(i) + eol;
    }
    // 300 does not fit in a byte, so a timeout cut to eight bits would read 44.
    return text + "300" + eol + "STARS.EXE" + eol;
}

TEST_F(SettingsTest, MissingFileKeepsDefaultsAndPicksTheSmallFont) {
    readSettings();
    EXPECT_EQ(shell.look.videoModeSetting, 6);
    EXPECT_EQ(shell.look.desktopColor, 255);
    EXPECT_EQ(shell.look.fontHeight, 8);
    EXPECT_STREQ(shell.look.normalFontName, "FONTS/CGA.FON");
    EXPECT_STREQ(shell.look.monoFontName, "FONTS/CGAMON.FON");
}

TEST_F(SettingsTest, FontDecisionByFirstLine) {
    struct Case {
        const char* line;
        uint8_t mode;
        int16_t fontHeight;
        const char* normalFont;
    };
    // Where the large font is expected, the mode is the line's value less 32: 50 gives 18, which
    // is 0x12. "-1" first becomes the byte 255, then 223.
    const Case cases[] = {
        {"50", 0x12, 16, "FONTS/VGA.FON"},     {"48", 0x10, 16, "FONTS/VGA.FON"},
        {"51", 0x13, 16, "FONTS/VGA.FON"},     {"38", 0x06, 16, "FONTS/VGA.FON"},
        {"19", 19, 8, "FONTS/CGA.FON"},        {"6", 6, 8, "FONTS/CGA.FON"},
        {"-1", 255 - 32, 16, "FONTS/VGA.FON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        writeSetup(fullFile(c.line, "\n"));
        readSettings();
        EXPECT_EQ(shell.look.videoModeSetting, c.mode);
        EXPECT_EQ(shell.look.fontHeight, c.fontHeight);
        EXPECT_STREQ(shell.look.normalFontName, c.normalFont);
    }
}

TEST_F(SettingsTest, FullFileSetsEverySettingInOrder) {
    for (const char* eol : {"\n", "\r\n"}) {
        SCOPED_TRACE(eol[0] == '\r' ? "CR LF" : "LF");
        writeSetup(fullFile("50", eol));
        readSettings();
        for (int i = 1; i < BYTE_SETTING_COUNT; i++) {
            EXPECT_EQ(*byteSettings[i].value, i) << byteSettings[i].name;
        }
        EXPECT_EQ(shell.settings.saverTimeout, 300);
        EXPECT_STREQ(shell.settings.saverProgram, "STARS.EXE");
        EXPECT_STREQ(shell.look.monoFontName, "FONTS/VGAMON.FON");
    }
}

TEST_F(SettingsTest, ShortFileZeroesTheRest) {
    writeSetup("6\n");
    readSettings();
    EXPECT_EQ(shell.look.videoModeSetting, 6);
    // An existing file that ends early gives zeros, unlike a missing one, which leaves the
    // defaults.
    for (int i = 1; i < BYTE_SETTING_COUNT; i++) {
        EXPECT_EQ(*byteSettings[i].value, 0) << byteSettings[i].name;
    }
    EXPECT_EQ(shell.settings.saverTimeout, 0);
    EXPECT_STREQ(shell.settings.saverProgram, "");
}

TEST_F(SettingsTest, LastLineWithoutLineFeed) {
    std::string text = fullFile("6", "\n");
    text.resize(text.size() - 1);
    writeSetup(text);
    readSettings();
    EXPECT_STREQ(shell.settings.saverProgram, "STARS.EXE");
}

TEST_F(SettingsTest, OverlongLineSpillsIntoTheNext) {
    // Twelve characters are kept, the thirteenth is dropped, the fourteenth is the next line.
    writeSetup("6\n00000000001234\n7\n");
    readSettings();
    // "000000000012" converts to 12, the 3 is lost, and the 4 takes the next setting, pushing 7
    // one further.
    EXPECT_EQ(shell.look.activeTitleColor, 12);
    EXPECT_EQ(shell.look.inactiveTitleColor, 4);
    EXPECT_EQ(shell.look.titleTextColor, 7);
    EXPECT_EQ(shell.look.windowColor, 0);
}

TEST_F(SettingsTest, ConversionKeepsTheLowByte) {
    // 300 keeps 44; leading blanks and a plus sign are accepted, and conversion stops at the x.
    writeSetup("6\n-1\n300\n  +15x\nabc\n");
    readSettings();
    EXPECT_EQ(shell.look.activeTitleColor, 255);
    EXPECT_EQ(shell.look.inactiveTitleColor, 300 & 0xFF);
    EXPECT_EQ(shell.look.titleTextColor, 15);
    EXPECT_EQ(shell.look.windowColor, 0);
}

TEST_F(SettingsTest, SaverProgramKeepsTwelveCharacters) {
    std::string text;
    for (int i = 0; i < 22; i++) {
        text += "1\n";
    }
    writeSetup(text + "ABCDEFGHIJKLMNOP\n");
    readSettings();
    EXPECT_STREQ(shell.settings.saverProgram, "ABCDEFGHIJKL");
}

TEST_F(SettingsTest, ReadingAgainAfterDeletionKeepsTheReducedMode) {
    writeSetup(fullFile("50", "\n"));
    readSettings();
    ASSERT_EQ(shell.look.videoModeSetting, 0x12);
    std::remove((drive + "/SETUP.INI").c_str());
    // The stored mode is now 18, no longer 50, so this read picks the small font, while the colour
    // 12 from the deleted file stays.
    readSettings();
    EXPECT_EQ(shell.look.videoModeSetting, 0x12);
    EXPECT_EQ(shell.look.desktopColor, 12);
    EXPECT_EQ(shell.look.fontHeight, 8);
    EXPECT_STREQ(shell.look.normalFontName, "FONTS/CGA.FON");
}

} // namespace
