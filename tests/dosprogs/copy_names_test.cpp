// COPY, XCOPY and REN at the prompt over long, hidden, UTF-8 and colliding host names: a copy
// under the source's own DOS name keeps its host name, a name given is used as given, and no
// file's contents change.
#include <algorithm>
#include <filesystem>
#include <map>

#include "launcher/dos_programs_fixture.h"

namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>; // host path under C: -> contents

// Long, hidden, UTF-8 in the code page and beyond it, several dots, a long folder name.
const Files SOURCE = {
    {"SRC/Saved Game 1.sav", "save"},     // SA91B8~1.SAV
    {"SRC/.hidden", "hidden"},            // HIDDEN~1
    {"SRC/caf\xC3\xA9.txt", "coffee"},    // CA99E1~1.TXT
    {"SRC/\xE6\x97\xA5.txt", "sun"},      // _C5DB~1.TXT
    {"SRC/a.b.c", "dots"},                // AB~1.C
    {"SRC/Sub Folder/.config/x.ini", "x"} // SUA1AD~1\CONFIG~1\X.INI
};

// The files of SOURCE below SRC/ as they arrive below `to`, without those `except` names.
Files arrived(const std::string& to, const std::vector<std::string>& except = {}) {
    Files files = SOURCE;
    for (const auto& [path, contents] : SOURCE) {
        const std::string name = path.substr(4);
        if (std::find(except.begin(), except.end(), name) == except.end())
            files[to + name] = contents;
    }
    return files;
}

class CopyNamesTest : public DosProgramsFixture {
  protected:
    Files filesOnC() const {
        Files files;
        for (const auto& entry : fs::recursive_directory_iterator(drive.driveC)) {
            const std::string path = fs::relative(entry.path(), drive.driveC).string();
            if (entry.is_regular_file() && path.rfind("DOS/", 0) != 0)
                files[path] = readFile(entry.path().string());
        }
        return files;
    }
};

TEST_F(CopyNamesTest, CopiesKeepHostNamesAndNamesGivenAreUsedAsGiven) {
    struct Case {
        const char* program;
        const char* arguments;
        Files extra; // besides SOURCE, before
        Files after;
        const char* shown; // a line the program prints, "" for none
    };
    const std::vector<std::string> notByCopy = {".hidden", "Sub Folder/.config/x.ini"};
    const Case cases[] = {
        // COPY leaves hidden files out, as DOS does.
        {"COMMAND.COM",
         "/C COPY SRC\\*.* DEST",
         {},
         arrived("DEST/", notByCopy),
         "SRC\\CA99E1~1.TXT"},
        {"COMMAND.COM",
         "/C COPY SRC\\SA91B8~1.SAV DEST\\MINE.SAV",
         {},
         [] {
             Files f = SOURCE;
             f["DEST/MINE.SAV"] = "save";
             return f;
         }(),
         ""},
        // A name typed in the code page becomes UTF-8 on the host.
        {"COMMAND.COM",
         "/C COPY SRC\\AB~1.C DEST\\\x90T\x90.TXT",
         {},
         [] {
             Files f = SOURCE;
             f["DEST/\xC3\x89T\xC3\x89.TXT"] = "dots";
             return f;
         }(),
         ""},
        // A name with a letter DOSBox cannot take shows under an alias of its own: a file
        // equal to it but for case is another file, and stays.
        {"COMMAND.COM",
         "/C COPY SRC\\CAF\x82.TXT DEST",
         {{"DEST/CAF\xC3\x89.TXT", "old"}},
         [] {
             Files f = SOURCE;
             f["DEST/CAF\xC3\x89.TXT"] = "old";
             f["DEST/caf\xC3\xA9.txt"] = "coffee";
             return f;
         }(),
         ""},
        {"XCOPY.EXE",
         "SRC DEST\\SRC /E",
         {},
         arrived("DEST/SRC/"),
         "SRC\\SUA1AD~1\\CONFIG~1\\X.INI"},
        {"XCOPY.EXE", "SRC DEST\\SRC /S", {}, arrived("DEST/SRC/", notByCopy), ""},
        {"XCOPY.EXE", "SRC DEST\\SRC /S /H", {}, arrived("DEST/SRC/"), ""},
        {"XCOPY.EXE",
         "SRC\\_C5DB~1.TXT DEST",
         {},
         [] {
             Files f = SOURCE;
             f["DEST/\xE6\x97\xA5.txt"] = "sun";
             return f;
         }(),
         ""},
        {"COMMAND.COM",
         "/C REN SRC\\SA91B8~1.SAV GAME.SAV",
         {},
         [] {
             Files f = SOURCE;
             f.erase("SRC/Saved Game 1.sav");
             f["SRC/GAME.SAV"] = "save";
             return f;
         }(),
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.arguments);
        fs::remove_all(drive.onC("SRC"));
        fs::remove_all(drive.onC("DEST"));
        fs::create_directories(drive.onC("DEST"));
        for (const auto& [path, contents] : SOURCE)
            put(path, contents);
        for (const auto& [path, contents] : c.extra)
            put(path, contents);
        EXPECT_EQ(run((std::string("C:\\DOS\\") + c.program).c_str(), c.arguments), DOS_OK);
        EXPECT_EQ(filesOnC(), c.after) << textScreen();
        EXPECT_TRUE(screenHas(c.shown)) << textScreen();
    }
}

} // namespace

namespace {

// A copy onto a write-protected disk tells of it once per file and writes nothing.
TEST_F(CopyNamesTest, ACopyOntoAWriteProtectedDiskSaysSoOnce) {
    put("SRC/Saved Game 1.sav", "save");
    writeFile(drive.path("ro/KEEP.TXT"), "k");
    ASSERT_TRUE(machineMapDrive('D', drive.path("ro"), true));
    EXPECT_EQ(run("C:\\DOS\\COMMAND.COM", "/C COPY SRC\\SA91B8~1.SAV D:\\"), DOS_OK);
    const std::string screen = textScreen();
    const std::string error = "Write protect error writing drive D";
    const size_t first = screen.find(error);
    EXPECT_NE(first, std::string::npos) << screen;
    EXPECT_EQ(screen.find(error, first + 1), std::string::npos) << screen;
    EXPECT_EQ(fs::directory_iterator(drive.path("ro"))->path().filename(), "KEEP.TXT");
}

} // namespace
