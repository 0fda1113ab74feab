// The screenshot key's default folder: the environment, the desktop's user-dirs.dirs, the
// home folder's Pictures.
#include <gtest/gtest.h>

#include <cstdlib>

#include "host/screenshot_folder.h"
#include "support/velmora_test.h"

namespace {

// The home folder is passed in, so the rows need no environment. $HOME at the start is replaced by
// it; another variable, a relative path or a missing entry gives an empty result.
TEST(ScreenshotFolder, ThePicturesFolderOfUserDirs) {
    const struct {
        const char* text; // user-dirs.dirs
        const char* want; // the folder it names
    } cases[] = {
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         "/home/ann/Bilder"},
        {"XDG_PICTURES_DIR=\"/srv/photos\"\n", "/srv/photos"},
        {"XDG_PICTURES_DIR=\"$HOME/$OTHER\"\n", ""},
        {"XDG_PICTURES_DIR=\"relative\"\n", ""},
        {"XDG_PICTURES_DIR=$HOME/Pictures\n", ""}, // unquoted: not the file's form
        {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(picturesFolderIn(c.text, "/home/ann"), c.want) << c.text;
    }
}

// The sources are added from the weakest to the strongest, so each new one must win over those
// already there.
TEST(ScreenshotFolder, TheEnvironmentThenUserDirsThenPictures) {
    TempDrive drive(ASSETS_NONE);
    const char* names[] = {"XDG_PICTURES_DIR", "XDG_CONFIG_HOME", "HOME"};
    std::string kept[3];
    // Kept apart from the value, since a variable that was unset and one that was empty would both
    // be saved as "".
    bool had[3] = {};
    for (int i = 0; i < 3; ++i) {
        const char* value = std::getenv(names[i]);
        had[i] = value != nullptr;
        kept[i] = value ? value : "";
    }
    setenv("HOME", drive.folder.c_str(), 1);
    setenv("XDG_CONFIG_HOME", drive.path("config").c_str(), 1);
    unsetenv("XDG_PICTURES_DIR");
    EXPECT_EQ(defaultScreenshotFolder(), drive.folder + "/Pictures/velmora") << "no user-dirs.dirs";
    // Written between two calls, so the second has to look at the file again.
    writeFile(drive.path("config/user-dirs.dirs"), "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n");
    EXPECT_EQ(defaultScreenshotFolder(), drive.folder + "/Fotos/velmora");
    setenv("XDG_PICTURES_DIR", "/elsewhere", 1);
    EXPECT_EQ(defaultScreenshotFolder(), "/elsewhere/velmora");
    // The environment belongs to the whole process and would reach later tests. The checks above
    // are EXPECTs, so a failed one still gets here.
    for (int i = 0; i < 3; ++i) {
        if (had[i])
            setenv(names[i], kept[i].c_str(), 1);
        else
            unsetenv(names[i]);
    }
}

} // namespace
