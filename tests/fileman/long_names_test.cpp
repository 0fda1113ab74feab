// Long, hidden and UTF-8 host names through the file manager's Copy, Cut and Paste, with the
// drive's own XCOPY and DELTREE for directories: the copies keep the host names and contents,
// a Cut leaves nothing behind, and an alias on the clipboard keeps naming its file.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "exec/exec.h"
#include "fileman/clipboard.h"
#include "fileman/file_manager.h"
#include "fileman_fixture.h"
#include "launcher/launcher.h"
#include "pc/frontend.h"
#include "pc/machine.h"
#include "support/scripted_input.h"

namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>; // host path under C: -> contents

constexpr int YES = 13;
constexpr int16_t COPY = 3;
constexpr int16_t CUT = 24;

std::vector<std::string> childInputs; // typed into the programs started, one each in turn
std::vector<bool> childTyped;         // whether that program got its input
size_t firstRun = 0;                  // exec records before the first of those programs

// At every poll while a program runs.
void typeIntoProgram() {
    const size_t run = machineExecRecords().size() - firstRun; // records come at a run's end
    if (run < childInputs.size() && !childTyped[run]) {
        machineSendToChild(childInputs[run]);
        childTyped[run] = true;
    }
}

// What the next programs started are to read, one text each.
void typeIntoPrograms(const std::vector<std::string>& inputs) {
    childInputs = inputs;
    childTyped.assign(inputs.size(), false);
    firstRun = machineExecRecords().size();
}

class LongNamesTest : public FileManagerTest {
  protected:
    void SetUp() override {
        FileManagerTest::SetUp();
        for (const char* tool : {"XCOPY.EXE", "DELTREE.EXE", "COMMAND.COM"}) {
            const std::string program =
                readFile(std::string(VELMORA_BUILD_DIR) + "/drive_c/DOS/" + tool);
            ASSERT_FALSE(program.empty()) << tool;
            writeFile(drive.onC(std::string("DOS/") + tool), program);
            fs::permissions(drive.onC(std::string("DOS/") + tool), fs::perms::owner_all);
        }
        putTool("NONE.COM");                   // puts C:\DOS on the PATH
        scriptedWhileProgram(typeIntoProgram); // beside the fixture's keys
        typeIntoPrograms({});
        window = open();
        ASSERT_NE(window, nullptr);
    }

    // Every file below the drive's root but the tools and fonts, with its contents.
    Files filesOnC() const {
        Files files;
        for (const auto& entry : fs::recursive_directory_iterator(drive.driveC)) {
            const std::string path = fs::relative(entry.path(), drive.driveC).string();
            if (entry.is_regular_file() && path.rfind("DOS/", 0) != 0 &&
                path.rfind("FONTS/", 0) != 0)
                files[path] = readFile(entry.path().string());
        }
        return files;
    }
    void putAll(const Files& files) {
        for (const auto& [path, contents] : files)
            put(path, contents);
    }
    void copyOrCut(const std::string& dir, const std::string& entry, int16_t key) {
        pressOn(window, dir, entry, key);
    }
    void pasteIn(const std::string& dir, const std::vector<int>& boxKeys) {
        FileManagerTest::pasteIn(window, dir, boxKeys);
    }

    Window* window = nullptr;
};

// A folder of names DOS can and cannot show: long, hidden, UTF-8 in the code page, UTF-8
// beyond it, and a folder of a long name with some of each.
const Files GAMES = {
    {"GAMES/Saved Game 1.sav", "save 1"},    {"GAMES/.hidden", "hidden"},
    {"GAMES/caf\xC3\xA9.txt", "coffee"},     {"GAMES/\xE6\x97\xA5\xE6\x9C\xAC.txt", "japan"},
    {"GAMES/Sub Folder/.config/x.ini", "x"}, {"GAMES/Sub Folder/notes.md", "notes"},
};

// Every name under `from/` moved to `to/`.
Files moved(const Files& files, const std::string& from, const std::string& to) {
    Files result;
    for (const auto& [path, contents] : files)
        result[path.rfind(from, 0) == 0 ? to + path.substr(from.size()) : path] = contents;
    return result;
}
// The files of `a` with those of `b` over them.
Files joined(Files a, const Files& b) {
    for (const auto& [path, contents] : b)
        a[path] = contents;
    return a;
}

TEST_F(LongNamesTest, CopiesAndMovesKeepHostNamesAndContents) {
    struct Case {
        const char* what;
        Files before;                   // besides the fixture's files
        const char* dir;                // where the entry is copied or cut
        const char* entry;              // as the list shows it
        int16_t key;                    // COPY or CUT
        const char* destination;        // where it is pasted
        std::vector<int> answers;       // the shell's boxes
        std::vector<std::string> typed; // to the programs the paste runs, XCOPY then DELTREE
        Files after;                    // the drive afterwards
    };
    const Case cases[] = {
        {"a long file copied",
         {{"SRC/Saved Game 1.sav", "s"}},
         "\\SRC\\",
         "SA91B8~1.SAV",
         COPY,
         "\\DEST\\",
         {},
         {},
         {{"SRC/Saved Game 1.sav", "s"}, {"DEST/Saved Game 1.sav", "s"}}},
        {"a UTF-8 file cut",
         {{"SRC/caf\xC3\xA9.txt", "c"}},
         "\\SRC\\",
         "CA99E1~1.TXT",
         CUT,
         "\\DEST\\",
         {},
         {},
         {{"DEST/caf\xC3\xA9.txt", "c"}}},
        {"a file beyond the code page cut",
         {{"SRC/\xE6\x97\xA5\xE6\x9C\xAC.txt", "j"}},
         "\\SRC\\",
         "__33C9~1.TXT",
         CUT,
         "\\DEST\\",
         {},
         {},
         {{"DEST/\xE6\x97\xA5\xE6\x9C\xAC.txt", "j"}}},
        // DOS sees one name: the file there is replaced and keeps its own host name.
        {"onto a name equal but for case",
         {{"SRC/readme.txt", "new"}, {"DEST/README.TXT", "old"}},
         "\\SRC\\",
         "README.TXT",
         COPY,
         "\\DEST\\",
         {YES},
         {},
         {{"SRC/readme.txt", "new"}, {"DEST/README.TXT", "new"}}},
        {"a folder copied",
         GAMES,
         "\\",
         "GAMES\\",
         COPY,
         "\\DEST\\",
         {YES},
         {},
         joined(GAMES, moved(GAMES, "GAMES/", "DEST/GAMES/"))},
        {"a folder cut",
         GAMES,
         "\\",
         "GAMES\\",
         CUT,
         "\\DEST\\",
         {YES},
         {"", "y"},
         moved(GAMES, "GAMES/", "DEST/GAMES/")},
        {"a folder of a long name cut",
         moved(GAMES, "GAMES/", "My Games/"),
         "\\",
         "MYF57B~1\\",
         CUT,
         "\\DEST\\",
         {YES},
         {"", "y"},
         moved(GAMES, "GAMES/", "DEST/My Games/")},
        // A file XCOPY left out at the user's answer keeps the source where it is.
        {"a folder cut onto a file kept",
         joined(GAMES, {{"DEST/GAMES/.hidden", "mine"}}),
         "\\",
         "GAMES\\",
         CUT,
         "\\DEST\\",
         {YES, YES},
         {"n"},
         joined(GAMES,
                joined(moved(GAMES, "GAMES/", "DEST/GAMES/"), {{"DEST/GAMES/.hidden", "mine"}}))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(drive.onC("SRC"));
        fs::remove_all(drive.onC("GAMES"));
        fs::remove_all(drive.onC("My Games"));
        fs::remove_all(drive.onC("DEST"));
        put("DEST/");
        putAll(c.before);
        copyOrCut(c.dir, c.entry, c.key);
        typeIntoPrograms(c.typed);
        pasteIn(c.destination, c.answers);
        EXPECT_EQ(filesOnC(), c.after);
        EXPECT_TRUE(keysConsumed());
        shell.clipboard.clipboardMode = CLIP_EMPTY;
    }
}

// The clipboard holds an alias; a sibling of one stem is deleted, by the file manager or by
// DEL at the prompt; Paste then acts on the file that was on the clipboard.
TEST_F(LongNamesTest, AnAliasOnTheClipboardKeepsNamingItsFile) {
    struct Case {
        const char* what;
        int16_t key; // COPY or CUT
        bool byDel;  // the sibling deleted by COMMAND.COM's DEL, else by the file manager
    };
    const Case cases[] = {
        {"copy, sibling deleted here", COPY, false},
        {"cut, sibling deleted here", CUT, false},
        {"cut, sibling deleted by DEL", CUT, true},
    };
    const Files siblings = {{"SRC/long name 1.txt", "1"},
                            {"SRC/long name 2.txt", "2"},
                            {"SRC/long name 3.txt", "3"},
                            {"SRC/long name 4.txt", "4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(drive.onC("SRC"));
        fs::remove_all(drive.onC("DEST"));
        put("DEST/");
        putAll(siblings);
        copyOrCut("\\SRC\\", "LOCA09~1.TXT", c.key); // "long name 3.txt"
        if (c.byDel) {
            runProgram(nullptr, "COMMAND.COM", "/C DEL \\SRC\\LO2B44~1.TXT", mouse, 0);
        } else {
            setDirectory(window, "\\SRC\\");
            selectEntry(window, "LO2B44~1.TXT"); // "long name 1.txt"
            queueKeys({YES});
            send(window, hitEvent(FM_EV_DELETE));
        }
        pasteIn("\\DEST\\", {});
        Files expected = {{"SRC/long name 2.txt", "2"},
                          {"SRC/long name 4.txt", "4"},
                          {"DEST/long name 3.txt", "3"}};
        if (c.key == COPY)
            expected["SRC/long name 3.txt"] = "3";
        EXPECT_EQ(filesOnC(), expected);
        EXPECT_TRUE(keysConsumed());
        shell.clipboard.clipboardMode = CLIP_EMPTY;
    }
}

} // namespace
