// The file manager in the whole shell, headless: opened from its desktop icon by the mouse and
// by the keys, browsing, copying, cutting, pasting, deleting, making and renaming, with the
// DOS tools for directories, checked on the test drive and in the dump.
#include <filesystem>
#include <string>
#include <vector>

#include "support/velmora_test.h"

namespace {

using nlohmann::json;

const std::string README = std::string("Velmora\r\n\x1A\xFF", 11) + std::string(1, '\0') + "end";

// No window active (Alt+F4 closes the clock), the File manager icon selected, Enter opens it.
const std::string OPEN_BY_KEYS = "ext 107\next 77\nkey 13\n";

std::string repeat(const std::string& line, int times) {
    std::string text;
    for (int i = 0; i < times; i++) {
        text += line;
    }
    return text;
}
const std::string DOWN = "ext 80\n";

class FileManagerShellTest : public ::testing::Test {
  protected:
    TempDrive drive;

    void SetUp() override {
        writeFile(drive.onC("DOCS/README.TXT"), README);
        writeFile(drive.onC("TMP/KEEP.DAT"), "k");
    }

    // The DOS tools the file manager runs for directories, from the sample drive.
    void putDosTools() {
        std::filesystem::create_directories(drive.onC("DOS"));
        for (const char* tool : {"XCOPY.EXE", "DELTREE.EXE"}) {
            std::filesystem::copy_file(std::string(VELMORA_BUILD_DIR) + "/drive_c/DOS/" + tool,
                                       drive.onC(std::string("DOS/") + tool));
        }
    }

    RunResult run(const std::string& script) {
        RunResult result = runScript(drive, script);
        EXPECT_FALSE(result.timedOut) << result.output;
        EXPECT_TRUE(result.dump.is_object()) << result.output;
        return result;
    }

    static const json* fileManager(const json& dump) {
        for (const json& window : dump["windows"]) {
            const std::string title = window["title"];
            if (title.size() >= 12 && title.compare(title.size() - 12, 12, "File Manager") == 0) {
                return &window;
            }
        }
        return nullptr;
    }
    // The list's rows as shown.
    static std::vector<std::string> rows(const json& window) {
        return window["widgets"][4]["rows"].get<std::vector<std::string>>();
    }
    static std::vector<std::string> boxTexts(const json& dump) {
        std::vector<std::string> texts;
        for (const json& box : dump["messageBoxes"]) {
            texts.push_back(box["text"]);
        }
        return texts;
    }
};

TEST_F(FileManagerShellTest, TwoClicksOnTheIconOpenTheRootOfTheCurrentDrive) {
    RunResult first = run("ext 107\n");
    ASSERT_TRUE(first.dump.is_object());
    const json& icon = first.dump["icons"][1];
    ASSERT_EQ(icon["label"], "File manager");
    const std::string click = "click " + std::to_string(icon["x"].get<int>() + 20) + " " +
                              std::to_string(icon["y"].get<int>() + 10) + "\n";
    RunResult result = run("ext 107\n" + click + "wait 2\n" + click + "wait 2\n");
    const json* window = fileManager(result.dump);
    ASSERT_NE(window, nullptr) << result.dump.dump(1);
    EXPECT_EQ((*window)["title"], "File Manager");
    EXPECT_EQ((*window)["widgets"][0]["text"], "\\");
    EXPECT_EQ((*window)["widgets"][1]["text"], "*.*");
    EXPECT_EQ((*window)["widgets"][4]["selected"], -1);
    EXPECT_EQ((*window)["widgets"][5]["position"], 0);
    const std::vector<std::string> shown = rows(*window);
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0], "DOCS\\");
    EXPECT_EQ(result.dump["activeWindow"], 0);
}

TEST_F(FileManagerShellTest, AnEntryClickedOnceIsSelectedAndClickedAgainIsOpened) {
    RunResult first = run(OPEN_BY_KEYS);
    const json* opened = fileManager(first.dump);
    ASSERT_NE(opened, nullptr);
    // The first row of the list: body y 43, below the title bar.
    const int x = (*opened)["x"].get<int>() + 30;
    const int y = (*opened)["y"].get<int>() + first.dump["fontHeight"].get<int>() + 2 + 43 + 3;
    const std::string click = "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
    RunResult result = run(OPEN_BY_KEYS + click + "wait 2\ndump " + drive.path("once.json") + "\n" +
                           click + "wait 2\n");
    json once = readJson(drive.path("once.json"));
    ASSERT_TRUE(once.is_object());
    const json* selected = fileManager(once);
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ((*selected)["widgets"][4]["selected"], 0);
    EXPECT_EQ((*selected)["widgets"][0]["text"], "\\");
    const json* window = fileManager(result.dump);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ((*window)["widgets"][0]["text"], "\\DOCS\\");
    EXPECT_EQ((*window)["title"], "\\DOCS\\ - File Manager");
    EXPECT_EQ((*window)["widgets"][4]["selected"], -1);
    EXPECT_EQ(rows(*window)[2], "README.TXT");
}

TEST_F(FileManagerShellTest, ACopiedFileIsPastedElsewhereAndTheSourceDeleted) {
    // Root: DOCS\ FONTS\ ICONS\ NORMAL.CUR TMP\.
    const std::string script = OPEN_BY_KEYS +
                               // Into \DOCS\, README.TXT is the third entry after "." and "..".
                               DOWN + "key 13\n" + repeat(DOWN, 3) + "key 3\n" +
                               // Back up, into \TMP\, paste.
                               "ext 72\nkey 13\n" + repeat(DOWN, 5) + "key 13\n" + "key 22\n" +
                               "dump " + drive.path("pasted.json") + "\n" +
                               // Back into \DOCS\ and delete the source: Yes.
                               repeat(DOWN, 2) + "key 13\n" + DOWN + "key 13\n" + repeat(DOWN, 3) +
                               "ext 83\nkey 13\n";
    RunResult result = run(script);
    EXPECT_EQ(readFile(drive.onC("TMP/README.TXT")), README);
    EXPECT_FALSE(fileExists(drive.onC("DOCS/README.TXT")));

    json pasted = readJson(drive.path("pasted.json"));
    ASSERT_TRUE(pasted.is_object());
    const json* there = fileManager(pasted);
    ASSERT_NE(there, nullptr);
    EXPECT_EQ((*there)["title"], "\\TMP\\ - File Manager");
    EXPECT_EQ(rows(*there)[3], "README.TXT");
    EXPECT_EQ(pasted["clipboard"]["mode"], 1);
    EXPECT_EQ(pasted["clipboard"]["path"], "\\DOCS\\README.TXT");
    EXPECT_EQ(pasted["clipboard"]["name"], "README.TXT");

    const json* window = fileManager(result.dump);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ((*window)["title"], "\\DOCS\\ - File Manager");
    EXPECT_EQ(rows(*window)[2], "");
    EXPECT_EQ(boxTexts(result.dump), (std::vector<std::string>{"Delete file README.TXT?"}));
    EXPECT_EQ(result.dump["messageBoxes"][0]["result"], 0);
}

TEST_F(FileManagerShellTest, ACopiedDirectoryIsPastedByXcopy) {
    putDosTools();
    writeFile(drive.onC("GAMES/DOOM/DOOM.WAD"), "wad");
    writeFile(drive.onC("GAMES/README.TXT"), "r");
    writeFile(drive.onC("BACKUP/OLD.TXT"), "o");
    // Root: BACKUP\ DOCS\ DOS\ FONTS\ GAMES\ ICONS\ NORMAL.CUR TMP\. Copy GAMES\, paste into
    // \BACKUP\ and say Yes. (After a Cut, DELTREE's own question would come from a second
    // program, which a script cannot address apart from the first.)
    RunResult result = run(OPEN_BY_KEYS + repeat(DOWN, 5) + "key 3\n" + repeat("ext 72\n", 4) +
                           "key 13\nkey 22\nkey 13\n");
    EXPECT_EQ(readFile(drive.onC("BACKUP/GAMES/DOOM/DOOM.WAD")), "wad");
    EXPECT_EQ(readFile(drive.onC("BACKUP/GAMES/README.TXT")), "r");
    EXPECT_EQ(readFile(drive.onC("GAMES/DOOM/DOOM.WAD")), "wad");
    EXPECT_EQ(result.dump["clipboard"]["mode"], 0);

    const json& runs = result.dump["programsRun"];
    ASSERT_EQ(runs.size(), 1u);
    std::string tail;
    for (int byte : runs[0]["tail"]) {
        tail += static_cast<char>(byte);
    }
    EXPECT_EQ(tail.substr(1, tail.size() - 3), "\\GAMES \\BACKUP\\GAMES /E /H");
    EXPECT_EQ(runs[0]["result"], 0);
    EXPECT_EQ(boxTexts(result.dump),
              (std::vector<std::string>{"Copy directory GAMES\\ using XCOPY?"}));
    const json* window = fileManager(result.dump);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(rows(*window)[2], "GAMES\\");
}

// A Cut directory is pasted by XCOPY, which asks nothing, then removed by DELTREE, which asks:
// the script's one answer waits for the program that reads it.
TEST_F(FileManagerShellTest, ACutDirectoryIsMovedWithTheAnswerForDeltree) {
    putDosTools();
    writeFile(drive.onC("GAMES/DOOM/DOOM.WAD"), "wad");
    writeFile(drive.onC("BACKUP/OLD.TXT"), "o");
    RunResult result = run(OPEN_BY_KEYS + repeat(DOWN, 5) + "key 24\n" + repeat("ext 72\n", 4) +
                           "key 13\nkey 22\nkey 13\nchild y\n");
    EXPECT_EQ(readFile(drive.onC("BACKUP/GAMES/DOOM/DOOM.WAD")), "wad");
    EXPECT_FALSE(fileExists(drive.onC("GAMES"))) << result.output;
    ASSERT_EQ(result.dump["programsRun"].size(), 2u);
    EXPECT_EQ(result.dump["programsRun"][1]["result"], 0);
}

TEST_F(FileManagerShellTest, DeletingADirectoryAsksOnceAndDeltreeRemovesIt) {
    putDosTools();
    writeFile(drive.onC("TEMP/SUB/X.TXT"), "x");
    // Root: DOCS\ DOS\ FONTS\ ICONS\ NORMAL.CUR TEMP\ TMP\.
    RunResult result = run(OPEN_BY_KEYS + repeat(DOWN, 6) + "ext 83\nkey 13\n");
    EXPECT_FALSE(fileExists(drive.onC("TEMP")));
    EXPECT_TRUE(fileExists(drive.onC("TMP/KEEP.DAT")));
    EXPECT_EQ(boxTexts(result.dump),
              (std::vector<std::string>{"Delete directory TEMP using DELTREE?"}));
}

TEST_F(FileManagerShellTest, TheDialogsMakeAndRenameAndTheWindowShowsTheirWork) {
    // "c": Create directory, a name typed at once, Enter is Go. Then "n" on TMP\: Rename to
    // TOOLS. Each dialog opens with its name being edited, so the names' first letters, the
    // dialogs' own accelerators, go into the names.
    RunResult result = run(OPEN_BY_KEYS + "key 99\ntype NEWDIR\nkey 13\nwait 2\n" + "dump " +
                           drive.path("made.json") + "\n" + repeat(DOWN, 6) +
                           "key 110\ntype TOOLS\nkey 13\nwait 2\n");
    EXPECT_TRUE(std::filesystem::is_directory(drive.onC("NEWDIR")));
    json made = readJson(drive.path("made.json"));
    ASSERT_TRUE(made.is_object());
    EXPECT_EQ(made["windowCount"], 1);
    const json* window = fileManager(made);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(rows(*window)[3], "NEWDIR\\");

    EXPECT_TRUE(std::filesystem::is_directory(drive.onC("TOOLS")));
    EXPECT_FALSE(fileExists(drive.onC("TMP")));
    EXPECT_EQ(readFile(drive.onC("TOOLS/KEEP.DAT")), "k");
    window = fileManager(result.dump);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(rows(*window)[5], "TOOLS\\");
    EXPECT_EQ(result.dump["windowCount"], 1);
    EXPECT_TRUE(result.dump["messageBoxes"].empty());
}

// After a Rename the selection is on the renamed entry under its new name, wherever the new
// name sorts; after a Delete on the entry that took its row, or the last when none did.
TEST_F(FileManagerShellTest, TheSelectionFollowsARenameAndADelete) {
    for (const char* name : {"A.TXT", "B.TXT", "C.TXT"})
        writeFile(drive.onC(name), name);
    auto selectedRow = [](const json& window) {
        const int selected = window["widgets"][4]["selected"].get<int>();
        return selected >= 0 ? rows(window).at(selected) : std::string("(none)");
    };
    // Root: A.TXT B.TXT C.TXT DOCS\ FONTS\ ICONS\ NORMAL.CUR TMP\. B.TXT becomes Z.TXT, the
    // last entry; its Delete asks about Z.TXT and leaves TMP\ selected.
    RunResult result =
        run(OPEN_BY_KEYS + repeat(DOWN, 2) + "key 110\ntype Z.TXT\nkey 13\n" + "wait 2\ndump " +
            drive.path("renamed.json") + "\n" + "ext 83\nkey 13\nwait 1\ndump " +
            drive.path("deleted.json") + "\n" + "ext 72\next 83\nkey 13\nwait 1\n");
    json renamed = readJson(drive.path("renamed.json"));
    const json* window = fileManager(renamed);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(selectedRow(*window), "Z.TXT") << renamed["windows"].dump();
    json deleted = readJson(drive.path("deleted.json"));
    EXPECT_EQ(boxTexts(deleted), (std::vector<std::string>{"Delete file Z.TXT?"}));
    EXPECT_FALSE(fileExists(drive.onC("Z.TXT")));
    EXPECT_TRUE(fileExists(drive.onC("C.TXT")));
    window = fileManager(deleted);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(selectedRow(*window), "TMP\\");

    // Up from TMP\ to NORMAL.CUR, deleted: TMP\ takes its row.
    window = fileManager(result.dump);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(boxTexts(result.dump).back(), "Delete file NORMAL.CUR?");
    EXPECT_EQ(selectedRow(*window), "TMP\\") << "the entry that took the row";
}

// A folder longer than its scroll bar's track: Ctrl+End and Ctrl+Home go to its last and first
// entry, and the thumb dragged down the whole track reaches the end.
TEST_F(FileManagerShellTest, ALongFolderHasWaysToItsEnd) {
    for (int i = 0; i < 300; i++) {
        char name[16];
        snprintf(name, sizeof name, "BIG/F%03d.TXT", i);
        writeFile(drive.onC(name), "");
    }
    const std::string openBig = OPEN_BY_KEYS + DOWN + "key 13\n";
    RunResult keys = run(openBig + "ext 117\ndump " + drive.path("end.json") + "\next 119\n");
    auto selectedRow = [](const json& window) {
        const int selected = window["widgets"][4]["selected"].get<int>();
        return selected >= 0 ? rows(window).at(selected) : std::string("(none)");
    };
    json end = readJson(drive.path("end.json"));
    const json* window = fileManager(end);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(selectedRow(*window), "F299.TXT");
    EXPECT_EQ((*window)["widgets"][5]["position"], (*window)["widgets"][5]["count"]);
    window = fileManager(keys.dump);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(selectedRow(*window), ".\\");
    EXPECT_EQ((*window)["widgets"][5]["position"], 0);

    // The thumb, at the top of its track, pressed and dragged past the track's end.
    const json& bar = (*window)["widgets"][5];
    const int font = keys.dump["fontHeight"].get<int>();
    const int x = (*window)["x"].get<int>() + bar["x"].get<int>() + 5;
    const int y = (*window)["y"].get<int>() + font + 2 + bar["y"].get<int>() + 13 + 6;
    const int length = bar["width"].get<int>();
    ASSERT_GT(bar["count"].get<int>(), length) << "a range longer than the track";
    RunResult dragged =
        run(openBig + "moveto " + std::to_string(x) + " " + std::to_string(y) + "\ndown\nmoveto " +
            std::to_string(x) + " " + std::to_string(y + 1) + "\nmoveto " + std::to_string(x) +
            " " + std::to_string(y + length + 20) + "\nup\nwait 1\n");
    window = fileManager(dragged.dump);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ((*window)["widgets"][5]["position"], (*window)["widgets"][5]["count"]);
    EXPECT_EQ(rows(*window).back(), "F299.TXT");
}

TEST_F(FileManagerShellTest, LooksAsItShouldInTheSixteenColourMode) {
    std::filesystem::copy_file(std::string(VELMORA_BUILD_DIR) + "/drive_c/SETUP.INI",
                               drive.onC("SETUP.INI"));
    RunResult result = run(OPEN_BY_KEYS + DOWN + "key 13\n" + repeat(DOWN, 3) +
                           "wait 2\nscreenshot " + drive.path("fileman.png") + "\n");
    EXPECT_EQ(result.dump["videoMode"], 0x12);
    EXPECT_TRUE(matchesReference(drive.path("fileman.png"), "fileman_mode12"));
}

} // namespace

namespace {

// A directory with more entries than the list can reach (its scroll bar stops at 65,535) says
// how many it shows when it is listed from its start.
TEST_F(FileManagerShellTest, ADirectoryBeyondTheListsReachSaysHowManyItShows) {
    const std::string big = drive.onC("BIG");
    std::filesystem::create_directories(big);
    for (int i = 0; i < 65600; i++) {
        const std::string name = big + "/F" + std::to_string(i);
        std::FILE* file = std::fopen(name.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fclose(file);
    }
    // 'd' edits the directory field; BIG\ and Enter list it; Enter answers the box.
    RunResult result = run(OPEN_BY_KEYS + "key 100\ntype BIG\\\nkey 13\nkey 13\n");
    const json* window = fileManager(result.dump);
    ASSERT_NE(window, nullptr);
    const size_t slots = (*window)["widgets"][4]["rows"].size();
    ASSERT_GT(slots, 0u);
    const uint32_t shown = 65535 + uint32_t(slots);
    char text[64];
    std::snprintf(text, sizeof text, "%u,%03u of 65,602 entries shown.", shown / 1000,
                  shown % 1000);
    EXPECT_EQ(boxTexts(result.dump), (std::vector<std::string>{text}));
}

} // namespace
