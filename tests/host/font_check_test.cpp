// A start directory without the shell's fonts: the run says which font files are missing,
// as the settings choose them, instead of showing a screen without text.
#include <gtest/gtest.h>

#include "support/velmora_test.h"

namespace {

TEST(FontCheck, MissingFontsAreNamed) {
    const std::string vga = readFile(VELMORA_SOURCE_DIR "/drive/files/SETUP.INI");
    struct Case {
        const char* name;
        unsigned assets;      // what the drive starts with
        std::string setupIni; // empty: none
        const char* says;     // on standard error, null: nothing about fonts
    };
    const Case cases[] = {
        {"no fonts, no settings", ASSETS_NONE, "", "no FONTS\\CGA.FON, FONTS\\CGAMON.FON in C:\\"},
        {"no fonts, VGA settings", ASSETS_ICONS, vga,
         "no FONTS\\VGA.FON, FONTS\\VGAMON.FON in C:\\"},
        {"the fonts there", ASSETS_ALL, vga, nullptr},
    };
    for (const Case& c : cases) {
        TempDrive drive(c.assets);
        if (!c.setupIni.empty())
            writeFile(drive.onC("SETUP.INI"), c.setupIni);
        RunResult run = runScript(drive, "wait 1\n");
        EXPECT_EQ(run.exitStatus, 3) << c.name << ": " << run.output;
        if (c.says) {
            EXPECT_NE(run.output.find(c.says), std::string::npos) << c.name << ": " << run.output;
            EXPECT_NE(run.output.find(drive.driveC), std::string::npos) << c.name;
        } else {
            EXPECT_EQ(run.output.find("FON"), std::string::npos) << c.name << ": " << run.output;
        }
    }
}

} // namespace
