// A clean shell on a scratch drive for the control panel: the window manager's fixture plus
// the button icons, the sample fonts and settings files written on demand.
#pragma once

#include <string>

#include "dos/dos.h"
#include "support/velmora_test.h"
#include "wm/wm_fixture.h"

class ControlPanelTest : public WmTest {
  protected:
    void SetUp() override {
        WmTest::SetUp();
        for (const char* icon : {"CPANEL", "PREFSET", "EXTBIND", "LNKSMITH"}) {
            writeFile(std::string("ICONS/") + icon + ".ICO", std::string(100, '\x5a'));
        }
        for (const char* font : {"CGA", "CGAMON", "VGA", "VGAMON"}) {
            writeFile(std::string("FONTS/") + font + ".FON", sampleFont(font));
        }
    }

    void TearDown() override {
        // The fonts belong to the graphics subsystem; its reset releases them.
        gfxReset();
        WmTest::TearDown();
    }

    // The bytes of a font file of the sample drive, e.g. "VGAMON".
    static std::string sampleFont(const std::string& name) {
        std::string bytes =
            readFile(std::string(VELMORA_BUILD_DIR) + "/drive_c/FONTS/" + name + ".FON");
        EXPECT_FALSE(bytes.empty()) << name;
        return bytes;
    }

    // A settings file with the sample look and `modeLine` as its first line.
    void writeSetup(int modeLine) {
        writeFile("SETUP.INI", std::to_string(modeLine) +
                                   "\n1\n8\n15\n7\n7\n1\n8\n15\n0\n15\n8\n3\n14\n0\n15\n14\n0\n"
                                   "15\n7\n1\n0\n\n");
    }

    // Whether a loaded font block holds exactly the file's bytes.
    static bool holds(const uint8_t* font, const std::string& bytes) {
        return font != nullptr &&
               std::string(reinterpret_cast<const char*>(font), bytes.size()) == bytes;
    }

    // Queues Enter for each box that may come up, so none waits for ever.
    static void answerBoxes(int count) {
        for (int i = 0; i < count; i++) {
            machineKeyPress(13);
        }
    }
    static void drainKeys() {
        while (dosKeyWaiting()) {
            dosReadKey();
        }
    }
};
