// The scripts that open the shell's main screens, and a drive in one of the sample looks,
// shared by the tests that measure and photograph those screens.
#pragma once

#include <string>

#include "support/velmora_test.h"

// A drive with the given first settings line and a few entries. Mode 6 (6, or 38 with the
// 16-pixel font) gets the colours the shell has at load, made for its two colours; the other
// modes those of the sample drive.
struct LookDrive : TempDrive {
    explicit LookDrive(int video) {
        const std::string sample = readFile(VELMORA_SOURCE_DIR "/drive/files/SETUP.INI");
        const std::string twoColours =
            "\n0\n0\n1\n1\n1\n0\n0\n1\n0\n0\n0\n255\n0\n0\n1\n1\n0\n1\n0\n0\n0\n\n";
        const bool modeSix = video % 32 == 6;
        writeFile(onC("SETUP.INI"), std::to_string(video) +
                                        (modeSix ? twoColours : sample.substr(sample.find('\n'))));
        writeFile(onC("README.TXT"), "Read me.\r\n");
        writeFile(onC("FILEASSC.DAT"), "TXT EDIT.COM\n");
    }
};

// From the start (the clock active, Run program selected). The file manager lists
// FILEASSC.DAT, FONTS\, ICONS\, NORMAL.CUR, README.TXT, SETUP.INI; the control panel opens by
// two clicks.
inline const std::string FILE_MANAGER = "ext 107\next 77\nkey 13\nwait 2\n";
inline const std::string ON_CURSOR = FILE_MANAGER + "ext 80\next 80\next 80\next 80\nwait 2\n";
inline const std::string ON_README = ON_CURSOR + "ext 80\nwait 2\n";
inline const std::string CONTROL_PANEL = "ext 107\nclick 160 30\nwait 2\nclick 160 30\nwait 2\n";
