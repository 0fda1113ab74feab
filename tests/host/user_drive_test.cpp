// The user's own drive: made from the installed sample drive on the first start of an
// installed velmora, kept as the user left it on later starts.
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "host/user_drive.h"
#include "support/velmora_test.h"

namespace {

mode_t modeOf(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

size_t entriesIn(const std::string& folder) {
    size_t count = 0;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir))
            count += std::string(entry->d_name) != "." && std::string(entry->d_name) != "..";
        closedir(dir);
    }
    return count;
}

// A read-only template, as installed: a document, a program, a folder.
void writeTemplate(const std::string& folder) {
    writeFile(folder + "/SETUP.INI", "50\n");
    writeFile(folder + "/DOS/TOOL.COM", "#!/bin/sh\n");
    writeFile(folder + "/DOCS/EMPTY/.keep", "");
    chmod((folder + "/SETUP.INI").c_str(), 0444);
    chmod((folder + "/DOS/TOOL.COM").c_str(), 0555);
}

TEST(UserDrive, MadeOnceFromTheTemplateThenKept) {
    TempDrive drive(ASSETS_NONE);
    const std::string sample = drive.path("sample");
    const std::string mine = drive.path("data/velmora/drive_c");
    writeTemplate(sample);
    bool made = false;
    std::string error;
    ASSERT_TRUE(makeUserDrive(sample, mine, &made, &error)) << error;
    EXPECT_TRUE(made);
    EXPECT_EQ(readFile(mine + "/SETUP.INI"), "50\n");
    EXPECT_EQ(modeOf(mine + "/SETUP.INI") & 0600, 0600u) << "the copy is the user's to change";
    EXPECT_EQ(modeOf(mine + "/DOS/TOOL.COM") & 0100, 0100u) << "programs stay runnable";
    EXPECT_TRUE(fileExists(mine + "/DOCS/EMPTY/.keep"));
    EXPECT_EQ(entriesIn(drive.path("data/velmora")), 1u) << "no copy folder left beside it";

    // The user changes it; the next start keeps it as it is.
    writeFile(mine + "/SETUP.INI", "18\n");
    writeFile(mine + "/MINE.TXT", "mine\n");
    ASSERT_TRUE(makeUserDrive(sample, mine, &made, &error)) << error;
    EXPECT_FALSE(made);
    EXPECT_EQ(readFile(mine + "/SETUP.INI"), "18\n");
    EXPECT_EQ(readFile(mine + "/MINE.TXT"), "mine\n");
    EXPECT_EQ(readFile(sample + "/SETUP.INI"), "50\n");
}

// A drive made earlier from a template without some fonts: the next start adds the fonts it
// lacks and nothing else, and keeps the user's own.
TEST(UserDrive, AnEarlierDriveGetsOnlyTheFontsItLacks) {
    TempDrive drive(ASSETS_NONE);
    const std::string sample = drive.path("sample");
    const std::string mine = drive.path("data/velmora/drive_c");
    writeTemplate(sample);
    writeFile(sample + "/FONTS/VGA.FON", "vga");
    writeFile(sample + "/FONTS/CGA.FON", "cga");
    chmod((sample + "/FONTS/VGA.FON").c_str(), 0444);
    writeFile(mine + "/FONTS/CGA.FON", "changed by the user");
    bool made = true;
    std::string error;
    ASSERT_TRUE(makeUserDrive(sample, mine, &made, &error)) << error;
    EXPECT_FALSE(made);
    EXPECT_EQ(readFile(mine + "/FONTS/VGA.FON"), "vga");
    EXPECT_EQ(modeOf(mine + "/FONTS/VGA.FON") & 0600, 0600u);
    EXPECT_EQ(readFile(mine + "/FONTS/CGA.FON"), "changed by the user");
    EXPECT_FALSE(fileExists(mine + "/SETUP.INI")) << "only fonts are added";

    // No FONTS folder at all: made and filled.
    std::filesystem::remove_all(mine + "/FONTS");
    ASSERT_TRUE(makeUserDrive(sample, mine, &made, &error)) << error;
    EXPECT_EQ(entriesIn(mine + "/FONTS"), 2u);
}

TEST(UserDrive, NoTemplateMakesNoDrive) {
    TempDrive drive(ASSETS_NONE);
    const std::string mine = drive.path("data/velmora/drive_c");
    bool made = true;
    std::string error;
    EXPECT_FALSE(makeUserDrive(drive.path("absent"), mine, &made, &error));
    EXPECT_FALSE(made);
    EXPECT_NE(error.find("absent"), std::string::npos) << error;
    EXPECT_FALSE(fileExists(mine));
    EXPECT_EQ(entriesIn(drive.path("data/velmora")), 0u) << "the broken-off copy is removed";
}

TEST(UserDrive, WhereItIs) {
    struct Case {
        const char* xdgDataHome; // null: unset
        const char* home;
        std::string want;
    };
    const Case cases[] = {
        {"/x/data", "/home/u", "/x/data/velmora/drive_c"},
        {nullptr, "/home/u", "/home/u/.local/share/velmora/drive_c"},
        {"", "/home/u", "/home/u/.local/share/velmora/drive_c"},
        {"relative", "/home/u", "/home/u/.local/share/velmora/drive_c"},
        {nullptr, "", ""},
    };
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    const char* savedData = std::getenv("XDG_DATA_HOME");
    const std::string savedDataText = savedData ? savedData : "";
    for (const Case& c : cases) {
        if (c.xdgDataHome)
            setenv("XDG_DATA_HOME", c.xdgDataHome, 1);
        else
            unsetenv("XDG_DATA_HOME");
        setenv("HOME", c.home, 1);
        EXPECT_EQ(userDrivePath(), c.want) << (c.xdgDataHome ? c.xdgDataHome : "(unset)");
    }
    setenv("HOME", savedHome.c_str(), 1);
    if (savedData)
        setenv("XDG_DATA_HOME", savedDataText.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

// The whole program laid out as installed (bin/velmora, the sample drive under share), started
// without a drive C: on a fresh data folder, then again.
TEST(UserDrive, AnInstalledVelmoraKeepsTheUsersDrive) {
    TempDrive drive;
    const std::string prefix = drive.path("prefix");
    const std::string program = prefix + "/bin/velmora";
    const std::string sample = prefix + "/bin/" + VELMORA_TEMPLATE_FROM_BINDIR;
    writeFile(program, readFile(VELMORA_BINARY));
    ASSERT_EQ(chmod(program.c_str(), 0755), 0);
    std::error_code code;
    std::filesystem::create_directories(sample, code);
    std::filesystem::copy(drive.driveC, sample, std::filesystem::copy_options::recursive, code);
    ASSERT_FALSE(code) << code.message();
    writeFile(sample + "/DESKTOP/ONE.LNK", "C:\\ONE.COM;One;300;200;0;");
    writeFile(sample + "/SETUP.INI", readFile(VELMORA_SOURCE_DIR "/drive/files/SETUP.INI"));
    writeFile(drive.path("config/velmora/velmora.conf"), "# nothing\n");
    const std::string mine = drive.path("data/velmora/drive_c");
    const std::vector<std::string> environment = {"XDG_DATA_HOME=" + drive.path("data")};
    auto run = [&](const std::string& script, const std::vector<std::string>& extra = {}) {
        writeFile(drive.path("script.txt"), script);
        std::vector<std::string> args = {"--script", drive.path("script.txt"), "--dump",
                                         drive.path("dump.json")};
        args.insert(args.end(), extra.begin(), extra.end());
        RunResult result = runProgram(program, drive, args, environment);
        result.dump = readJson(drive.path("dump.json"));
        return result;
    };
    auto shortcutX = [](const RunResult& result) {
        for (const nlohmann::json& shortcut : result.dump["shortcuts"])
            if (shortcut["label"] == "One")
                return shortcut["x"].get<int>();
        return -1;
    };
    const std::string made = "velmora: made your drive C: in " + mine + " from the sample drive";

    // 1. A drive named on the command line: no drive of the user's is made.
    RunResult named = run("wait 1\n", {"--drive", "C=" + drive.driveC});
    ASSERT_EQ(named.exitStatus, 3) << named.output;
    EXPECT_FALSE(fileExists(mine));

    // 2. The first start makes the drive, says so once, and the shell moves the icon there.
    RunResult first = run("moveto 320 210\ndown\nmoveto 321 211\nmoveto 420 250\nup\nwait 2\n");
    ASSERT_EQ(first.exitStatus, 3) << first.output;
    EXPECT_EQ(first.output.find(made), first.output.rfind(made)) << first.output;
    EXPECT_NE(first.output.find(made), std::string::npos) << first.output;
    ASSERT_TRUE(fileExists(mine + "/DESKTOP/ONE.LNK"));
    EXPECT_NE(shortcutX(first), 300) << first.dump["shortcuts"].dump();
    EXPECT_EQ(readFile(sample + "/DESKTOP/ONE.LNK"), "C:\\ONE.COM;One;300;200;0;");

    // 3. The next start keeps it, without a word.
    RunResult second = run("wait 1\n");
    ASSERT_EQ(second.exitStatus, 3) << second.output;
    EXPECT_EQ(second.output.find("made your drive"), std::string::npos) << second.output;
    EXPECT_EQ(shortcutX(second), shortcutX(first));
}

// Not installed (a build folder): ./drive_c when the current folder has one, else the drive
// beside the program, which is where the build assembles the sample drive.
TEST(UserDrive, FromABuildFolderTheDriveBesideTheProgram) {
    TempDrive drive(ASSETS_NONE);
    const std::string program = drive.path("build/velmora");
    writeFile(program, readFile(VELMORA_BINARY));
    ASSERT_EQ(chmod(program.c_str(), 0755), 0);
    writeFile(drive.path("build/drive_c/DOCS/BUILT.TXT"), "built\n");
    writeFile(drive.path("script.txt"), "wait 1\n");
    const std::vector<std::string> args = {"--script", drive.path("script.txt"),
                                           "--dump",   drive.path("dump.json"),
                                           "--cwd",    "C:\\DOCS"};

    // 1. The current folder has a drive_c without DOCS: that one is taken, and refused.
    RunResult local = runProgram(program, drive, args);
    EXPECT_EQ(local.exitStatus, 2) << local.output;

    // 2. Without it: the one beside the program.
    std::filesystem::remove_all(drive.driveC);
    RunResult beside = runProgram(program, drive, args);
    ASSERT_EQ(beside.exitStatus, 3) << beside.output;
    EXPECT_EQ(readJson(drive.path("dump.json"))["currentDirectory"], "\\DOCS");
    EXPECT_FALSE(fileExists(drive.path("xdg/data/velmora"))) << "no user drive for a build";
}

} // namespace
