// Reading "setup.ini": line rules, numeric conversion and the font decision.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "app/settings.h"
#include "gfx/gfx.h"
#include "pc/machine.h"

namespace {

class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/velmora-settings-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        drive = pattern;
        machineReset();
        ASSERT_TRUE(machineMapDrive('C', drive, false));
        ASSERT_TRUE(machineSetCurrentDirectory("C:\\"));
        resetSettings();
    }
    void TearDown() override { std::system(("rm -rf '" + drive + "'").c_str()); }

    void writeSetup(const std::string& bytes) {
        std::ofstream(drive + "/SETUP.INI", std::ios::binary) << bytes;
    }

    std::string drive;
};

// Twenty-three lines: the mode, then the given colour value on every colour line.
std::string fullFile(const std::string& mode, const std::string& eol) {
    std::string text = mode + eol;
    for (int i = 1; i < BYTE_SETTING_COUNT; i++) {
        text += std::to_string(i) + eol;
    }
    return text + "300" + eol + "STARS.EXE" + eol;
}

TEST_F(SettingsTest, MissingFileKeepsDefaultsAndPicksTheSmallFont) {
    readSettings();
    EXPECT_EQ(VideoModeSetting, 6);
    EXPECT_EQ(DesktopColor, 255);
    EXPECT_EQ(FontHeight, 8);
    EXPECT_STREQ(normalFontName, "FONTS/CGA.FON");
    EXPECT_STREQ(monoFontName, "FONTS/CGAMON.FON");
}

TEST_F(SettingsTest, FontDecisionByFirstLine) {
    struct Case {
        const char* line;
        uint8_t mode;
        int16_t fontHeight;
        const char* normalFont;
    };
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
        EXPECT_EQ(VideoModeSetting, c.mode);
        EXPECT_EQ(FontHeight, c.fontHeight);
        EXPECT_STREQ(normalFontName, c.normalFont);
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
        EXPECT_EQ(SaverTimeout, 300);
        EXPECT_STREQ(SaverProgram, "STARS.EXE");
        EXPECT_STREQ(monoFontName, "FONTS/VGAMON.FON");
    }
}

TEST_F(SettingsTest, ShortFileZeroesTheRest) {
    writeSetup("6\n");
    readSettings();
    EXPECT_EQ(VideoModeSetting, 6);
    for (int i = 1; i < BYTE_SETTING_COUNT; i++) {
        EXPECT_EQ(*byteSettings[i].value, 0) << byteSettings[i].name;
    }
    EXPECT_EQ(SaverTimeout, 0);
    EXPECT_STREQ(SaverProgram, "");
}

TEST_F(SettingsTest, LastLineWithoutLineFeed) {
    std::string text = fullFile("6", "\n");
    text.resize(text.size() - 1);
    writeSetup(text);
    readSettings();
    EXPECT_STREQ(SaverProgram, "STARS.EXE");
}

TEST_F(SettingsTest, OverlongLineSpillsIntoTheNext) {
    // Twelve characters are kept, the thirteenth is dropped, the fourteenth is the next line.
    writeSetup("6\n00000000001234\n7\n");
    readSettings();
    EXPECT_EQ(ActiveTitleColor, 12);
    EXPECT_EQ(InactiveTitleColor, 4);
    EXPECT_EQ(TitleTextColor, 7);
    EXPECT_EQ(WindowColor, 0);
}

TEST_F(SettingsTest, ConversionKeepsTheLowByte) {
    writeSetup("6\n-1\n300\n  +15x\nabc\n");
    readSettings();
    EXPECT_EQ(ActiveTitleColor, 255);
    EXPECT_EQ(InactiveTitleColor, 300 & 0xFF);
    EXPECT_EQ(TitleTextColor, 15);
    EXPECT_EQ(WindowColor, 0);
}

TEST_F(SettingsTest, SaverProgramKeepsTwelveCharacters) {
    std::string text;
    for (int i = 0; i < 22; i++) {
        text += "1\n";
    }
    writeSetup(text + "ABCDEFGHIJKLMNOP\n");
    readSettings();
    EXPECT_STREQ(SaverProgram, "ABCDEFGHIJKL");
}

TEST_F(SettingsTest, ReadingAgainAfterDeletionKeepsTheReducedMode) {
    writeSetup(fullFile("50", "\n"));
    readSettings();
    ASSERT_EQ(VideoModeSetting, 0x12);
    std::remove((drive + "/SETUP.INI").c_str());
    readSettings();
    EXPECT_EQ(VideoModeSetting, 0x12);
    EXPECT_EQ(DesktopColor, 12);
    EXPECT_EQ(FontHeight, 8);
    EXPECT_STREQ(normalFontName, "FONTS/CGA.FON");
}

} // namespace
