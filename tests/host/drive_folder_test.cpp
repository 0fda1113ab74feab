// A folder that cannot be a drive is refused with the reason; --help and a bad settings line
// point to the manual, which lists every key of the settings file.
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "support/velmora_test.h"

namespace {

TEST(DriveFolder, ARefusedFolderIsNamedWithTheReason) {
    TempDrive drive(ASSETS_NONE);
    writeFile(drive.path("plain.txt"), "a file");
    writeFile(drive.path("locked/inside.txt"), "x");
    chmod(drive.path("locked").c_str(), 0);
    struct Case {
        std::string folder;
        std::string reason;
    };
    std::vector<Case> cases = {
        {drive.path("absent"), "No such file or directory"},
        {drive.path("plain.txt"), "Not a directory"},
        {drive.path("plain.txt/below"), "Not a directory"},
    };
    if (geteuid() != 0) // root passes every permission
        cases.push_back({drive.path("locked"), "Permission denied"});
    for (const Case& c : cases) {
        RunResult run = runVelmora(drive, {"--headless", "--drive", "C=" + c.folder});
        EXPECT_EQ(run.exitStatus, 2) << run.output;
        EXPECT_NE(
            run.output.find("cannot use folder " + c.folder + " for drive C: (" + c.reason + ")"),
            std::string::npos)
            << run.output;
    }
    chmod(drive.path("locked").c_str(), 0755);
}

TEST(DriveFolder, HelpAndABadSettingPointToTheManualsKeys) {
    TempDrive drive(ASSETS_NONE);
    RunResult help = runVelmora(drive, {"--help"});
    EXPECT_NE(help.output.find("CONFIGURATION FILE"), std::string::npos) << help.output;
    writeFile(drive.path("bad.conf"), "colour = blue\n");
    RunResult bad = runVelmora(drive, {"--headless", "--config", drive.path("bad.conf")});
    EXPECT_EQ(bad.exitStatus, 2);
    EXPECT_NE(bad.output.find("CONFIGURATION FILE"), std::string::npos) << bad.output;
    // Every key the refusal names as wanted has its entry in the manual, and so has each
    // section.
    const std::string manual = readFile(VELMORA_SOURCE_DIR "/docs/velmora.1.in");
    const size_t from = bad.output.find("(want ");
    const size_t to = bad.output.find(')', from);
    ASSERT_NE(from, std::string::npos) << bad.output;
    std::string wanted = bad.output.substr(from + 6, to - from - 6);
    for (const char* joint : {",", " or "})
        for (size_t at; (at = wanted.find(joint)) != std::string::npos;)
            wanted.replace(at, std::string(joint).size(), " ");
    std::istringstream words(wanted);
    int keys = 0;
    for (std::string key; words >> key; keys++)
        EXPECT_NE(manual.find("\n.B " + key + "\n"), std::string::npos) << key;
    EXPECT_GE(keys, 4) << wanted;
    for (const char* section : {"[drives]", "[environment]", "[dosbox]"})
        EXPECT_NE(manual.find(std::string("\n.B ") + section + "\n"), std::string::npos) << section;
}

} // namespace
