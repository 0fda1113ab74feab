// The whole shell: the file manager's Open, View, File info and Drive info on real entries,
// through velmora --headless and a script.
#include <sys/stat.h>

#include <string>

#include "support/velmora_test.h"

namespace {

using nlohmann::json;

// Opens the file manager (a double click on its icon; the window is there once the pass that
// took the click has ended) and enters the root's first entry, a folder; slot 2 there is then
// its first file (after "." and "..").
const std::string OPEN_FOLDER = "click 100 30\nclick 100 30\nwait 2\next 80\nkey 13\n";
// Scan code 80 is the Down arrow. The first press selects slot 0, as the single one in OPEN_FOLDER
// does, so three presses reach slot 2.
const std::string FIRST_FILE = "ext 80\next 80\next 80\n";

// Everything a test needs is written to the temporary drive before runScript starts the shell.
// What happened is then read from the final dump, from dumps the script wrote on the way, and from
// files the programs left on the drive.
struct ShellOpenTest : ::testing::Test {
    TempDrive drive;

    void SetUp() override {
        std::string notes;
        // Forty lines, each ended by CR LF. The viewer shows 41 rows, as the text after the last
        // line break counts as an empty one.
        for (int i = 0; i < 40; i++) {
            notes += "note " + std::to_string(i) + "\r\n";
        }
        writeFile(drive.onC("DOCS/NOTES.TXT"), notes);
        // Notes each run's arguments in RUNS.TXT in its working directory.
        runnable("SHOWARGS.COM", "#!/bin/sh\necho \"$*\" >> RUNS.TXT\n");
    }

    void runnable(const std::string& name, const std::string& script) {
        writeFile(drive.onC(name), script);
        // The programs are really scripts for the host, which runs them only with the execute
        // permission set.
        chmod(drive.onC(name).c_str(), 0755);
    }

    // Gives the first window with exactly this title, or null. The pointer leads into the dump
    // passed in, so that dump must outlive it.
    static const json* window(const json& dump, const std::string& title) {
        for (const json& w : dump["windows"]) {
            if (w["title"] == title) {
                return &w;
            }
        }
        return nullptr;
    }

    // The texts come in the order of the window's widgets, so comparing the whole list checks
    // their order and number as well.
    static std::vector<std::string> texts(const json& w) {
        std::vector<std::string> all;
        for (const json& widget : w["widgets"]) {
            all.push_back(widget["text"]);
        }
        return all;
    }
};

TEST_F(ShellOpenTest, ViewShowsTheTextScrolledByKeysInEitherFont) {
    // The script views the file, then sends PgDn (81) and End (79), and last the m that switches
    // to the monospace font.
    RunResult run = runScript(drive, OPEN_FOLDER + FIRST_FILE + "type v\next 81\next 79\ntype m\n");
    ASSERT_TRUE(run.dump.is_object()) << run.output;
    const json* viewer = window(run.dump, "NOTES.TXT - Text viewer");
    ASSERT_NE(viewer, nullptr) << run.dump["windows"].dump();
    EXPECT_EQ(run.dump["windows"][run.dump["activeWindow"].get<int>()]["title"],
              "NOTES.TXT - Text viewer");
    const json& list = (*viewer)["widgets"][0];
    ASSERT_EQ(list["rows"].size(), 41u); // CR LF read as one break; an empty last line
    EXPECT_EQ(list["rows"][0], "note 0");
    EXPECT_EQ(list["rows"][39], "note 39");
    EXPECT_EQ(list["rows"][40], "");
    // A row is the font height plus 2 pixels, in a list 125 pixels high. An 8-pixel font gives 125
    // / 10 = 12 rows and a 16-pixel one 125 / 18 = 6, so the checks below hold with either.
    const int rows = 125 / (run.dump["fontHeight"].get<int>() + 2);
    EXPECT_EQ(list["topRow"], rows);            // PgDn
    EXPECT_EQ(list["position"], 34);            // End: 275 / 8 columns
    EXPECT_EQ(list["flags"].get<int>() & 4, 4); // monospace
    // The scroll bar has a position of its own, which must follow the list when the keys move it.
    EXPECT_EQ((*viewer)["widgets"][1]["position"], rows);
    // The bar counts only the rows beyond one page: 41 - 12 = 29 with an 8-pixel font.
    EXPECT_EQ((*viewer)["widgets"][1]["count"], 41 - rows);
    EXPECT_TRUE(run.dump["messageBoxes"].empty());
    EXPECT_TRUE(run.dump["programsRun"].empty());
}

// In 640 x 480 with the 16-pixel font the viewer is cascaded to (58, 58), its body 18 lower.
TEST_F(ShellOpenTest, MouseWorksTheViewersButtonsBarsAndMaximizeButton) {
    writeFile(drive.onC("SETUP.INI"),
              "50\n1\n8\n15\n7\n7\n1\n8\n15\n0\n15\n8\n3\n15\n0\n15\n11\n0\n"
              "15\n8\n1\n0\n\n");
    // The first dump is written before the maximize click, so the scrolling is checked in the
    // small window and the layout in the large one. The coordinates belong to a viewer at (58, 58)
    // and miss if it opens elsewhere.
    const std::string clicks = "click 100 94\n"                 // "Monospace font"
                               "click 350 226\nclick 350 226\n" // the bar's down arrow
                               "wait 2\ndump clicked.json\n"
                               "click 348 66\nwait 10\n"; // maximise
    RunResult run = runScript(drive, OPEN_FOLDER + FIRST_FILE + "type v\nwait 2\n" + clicks);
    ASSERT_TRUE(run.dump.is_object()) << run.output;
    const json clicked = readJson(drive.path("clicked.json"));
    const json* viewer = window(clicked, "NOTES.TXT - Text viewer");
    ASSERT_NE(viewer, nullptr) << clicked["windows"].dump();
    // If this fails the clicks went to other places, and the checks after it would tell nothing.
    ASSERT_EQ((*viewer)["x"], 58);
    EXPECT_EQ((*viewer)["widgets"][0]["flags"].get<int>() & 4, 4);
    // One row for each of the two clicks on the arrow.
    EXPECT_EQ((*viewer)["widgets"][0]["topRow"], 2);
    EXPECT_EQ((*viewer)["widgets"][1]["position"], 2);
    // From here on the pointer leads into the final dump, where the window is maximized.
    viewer = window(run.dump, "NOTES.TXT - Text viewer");
    ASSERT_NE(viewer, nullptr);
    const int width = (*viewer)["width"];
    const int height = (*viewer)["height"];
    EXPECT_EQ(width, 640);
    const json& list = (*viewer)["widgets"][0];
    // The list keeps fixed margins when the window grows: at 640 pixels it is 640 - 25 = 615 wide.
    EXPECT_EQ(list["width"], width - 25);
    EXPECT_EQ(list["height"], height - 65);
    // The list begins at x 10, and the bar stands one pixel past its right edge: 10 + 615 + 1 =
    // 626.
    EXPECT_EQ((*viewer)["widgets"][1]["x"], 10 + width - 25 + 1);
    // A row is 18 pixels here, the 16 of the font plus 2, so a taller list leaves fewer rows for
    // the bar to count.
    EXPECT_EQ((*viewer)["widgets"][1]["count"], 41 - (height - 65) / 18);
    // The other bar lies one pixel below the list, which begins at y 32.
    EXPECT_EQ((*viewer)["widgets"][2]["y"], 32 + height - 65 + 1);
}

TEST_F(ShellOpenTest, FileTooBigForTheMemoryLeavesAnEmptyViewerAndTheMemoryFree) {
    std::string big;
    for (int i = 0; i < 15000; i++) {
        big += "b\r\n"; // where 15,000 lines begin: beyond the heap of this run
    }
    // BIG.TXT comes before NOTES.TXT in the folder, so FIRST_FILE lands on it and one more Down
    // reaches the notes.
    writeFile(drive.onC("DOCS/BIG.TXT"), big);
    // Both boxes are answered; the empty viewer is closed and the next file viewed.
    const std::string script =
        OPEN_FOLDER + FIRST_FILE +
        "type v\nkey 13\nkey 13\ndump refused.json\next 107\next 80\ntype v\n";
    // The small memory is what makes the view fail; the other tests here run without the option.
    RunResult run = runScript(drive, script, {"--memory", "128"});
    ASSERT_TRUE(run.dump.is_object()) << run.output;
    const json refused = readJson(drive.path("refused.json"));
    ASSERT_EQ(refused["messageBoxes"].size(), 2u) << refused["messageBoxes"].dump();
    EXPECT_EQ(refused["messageBoxes"][0]["text"], "Not enough memory.");
    EXPECT_EQ(refused["messageBoxes"][1]["text"], "Too big file! Use text editor to open it.");
    EXPECT_EQ(refused["messageBoxes"][1]["title"], "Info");
    const json* empty = window(refused, "BIG.TXT - Text viewer");
    ASSERT_NE(empty, nullptr);
    // The rows read before the memory ran out are dropped too: the viewer stays open but shows
    // none of the file.
    EXPECT_TRUE((*empty)["widgets"][0]["rows"].empty());
    EXPECT_EQ(window(run.dump, "BIG.TXT - Text viewer"), nullptr);
    const json* notes = window(run.dump, "NOTES.TXT - Text viewer");
    ASSERT_NE(notes, nullptr) << run.dump["windows"].dump();
    // The notes loading in full after the refused file shows that its memory was given back.
    EXPECT_EQ((*notes)["widgets"][0]["rows"].size(), 41u);
    // Still the two boxes from before, so viewing the notes raised no message.
    EXPECT_EQ(run.dump["messageBoxes"].size(), 2u);
}

TEST_F(ShellOpenTest, OpenRunsTheAssociatedProgramWithTheFilesPath) {
    // The DOC line comes first and has to be passed over; its program does not exist on the drive.
    writeFile(drive.onC("FILEASSC.DAT"), "DOC NONE.COM\r\nTXT SHOWARGS.COM\r\n");
    RunResult run = runScript(drive, OPEN_FOLDER + FIRST_FILE + "key 13\n");
    ASSERT_TRUE(run.dump.is_object()) << run.output;
    ASSERT_EQ(run.dump["programsRun"].size(), 1u) << run.output;
    const json& program = run.dump["programsRun"][0];
    EXPECT_EQ(program["program"], "SHOWARGS.COM");
    EXPECT_EQ(program["result"], 0);
    EXPECT_EQ(program["directory"], "\\");
    // The script writes to its working directory, so finding the file in the root confirms where
    // it ran. A single line means it ran once.
    EXPECT_EQ(readFile(drive.onC("RUNS.TXT")), "\\DOCS\\NOTES.TXT\n");
    EXPECT_EQ(window(run.dump, "Open file with program"), nullptr);
    EXPECT_TRUE(run.dump["messageBoxes"].empty());
}

TEST_F(ShellOpenTest, OpenWithoutAssociationAsksForTheProgram) {
    writeFile(drive.onC("FILEASSC.DAT"), "txt SHOWARGS.COM\n"); // lower case never matches
    // The dump is taken while the dialog's field is still empty. The typed name follows, then one
    // Enter that ends the editing and runs the program, and a second that the dialog itself takes.
    RunResult run = runScript(drive, OPEN_FOLDER + FIRST_FILE + "key 13\ndump asked.json\n" +
                                         "type SHOWARGS.COM\nkey 13\nkey 13\n");
    ASSERT_TRUE(run.dump.is_object()) << run.output;
    const json asked = readJson(drive.path("asked.json"));
    const json* dialog = window(asked, "Open file with program");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(texts(*dialog), (std::vector<std::string>{"", "Go", "Open file", "\\DOCS\\NOTES.TXT",
                                                        "using the \x11program:"}));
    // Opening the dialog alone must not start anything.
    EXPECT_TRUE(asked["programsRun"].empty());
    // Enter in the field ran it; Enter again ran it once more. The dialog stays.
    EXPECT_EQ(readFile(drive.onC("RUNS.TXT")), "\\DOCS\\NOTES.TXT\n\\DOCS\\NOTES.TXT\n");
    dialog = window(run.dump, "Open file with program");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ((*dialog)["widgets"][0]["text"], "SHOWARGS.COM");
}

TEST_F(ShellOpenTest, FileInfoAndDriveInfoWindows) {
    // Replaces the notes with 20000 bytes, over the 10240 limit, so the size line reads 20000 /
    // 1024 = 19 kilobytes.
    writeFile(drive.onC("DOCS/NOTES.TXT"), std::string(20000, 'x'));
    // The file's window is dumped and then closed before o is typed, because keys go to the active
    // window and the file manager has to be that again.
    RunResult run =
        runScript(drive, OPEN_FOLDER + FIRST_FILE + "type i\ndump info.json\next 107\ntype o\n");
    ASSERT_TRUE(run.dump.is_object()) << run.output;
    const json info = readJson(drive.path("info.json"));
    const json* file = window(info, "NOTES.TXT");
    ASSERT_NE(file, nullptr) << info["windows"].dump();
    EXPECT_EQ(texts(*file),
              (std::vector<std::string>{"File name: NOTES.TXT", "Directory: \\DOCS\\",
                                        "Size: 19 kilobytes", "Attributes:", "Archive"}));
    EXPECT_EQ((*file)["width"], 200);
    const json* driveInfo = window(run.dump, "Drive C - Info");
    ASSERT_NE(driveInfo, nullptr) << run.dump["windows"].dump();
    const std::vector<std::string> labels = texts(*driveInfo);
    ASSERT_EQ(labels.size(), 6u);
    EXPECT_EQ(labels[2], "Sectors/cluster: 64");
    EXPECT_EQ(labels[3], "Bytes per sector: 512");
    // Searching backwards from position 0 can only match at the very start, so this tests the
    // prefix and leaves the size itself open.
    EXPECT_EQ(labels[4].rfind("Drive size: ", 0), 0u);
    EXPECT_EQ(window(run.dump, "NOTES.TXT"), nullptr); // closed with Alt+F4
}

// The program rewrites the shortcut file while the shell is running. The new label can only appear
// if the shell reads the shortcuts again after the program ends.
TEST_F(ShellOpenTest, OpeningAShortcutShowsItsChangesOnTheDesktop) {
    writeFile(drive.onC("DESKTOP/FIRST.LNK"), "C:\\SHOWARGS.COM;Before;300;300;0;");
    writeFile(drive.onC("FILEASSC.DAT"), "LNK RELABEL.COM\n");
    // The doubled backslashes pass through C++ and then printf, which leaves a single one in the
    // file. The relative path works because the program runs in the root.
    runnable("RELABEL.COM", "#!/bin/sh\nprintf 'C:\\\\SHOWARGS.COM;After;300;300;0;' > "
                            "DESKTOP/FIRST.LNK\n");
    // \DESKTOP\ comes before \DOCS\ in the root; its first file is FIRST.LNK.
    RunResult run = runScript(drive, OPEN_FOLDER + FIRST_FILE + "key 13\n");
    ASSERT_TRUE(run.dump.is_object()) << run.output;
    ASSERT_EQ(run.dump["programsRun"].size(), 1u) << run.output;
    EXPECT_EQ(run.dump["programsRun"][0]["program"], "RELABEL.COM");
    ASSERT_EQ(run.dump["shortcuts"].size(), 1u);
    EXPECT_EQ(run.dump["shortcuts"][0]["label"], "After");
    // The shortcut's icon is the last on the desktop, and it must carry the new label as well as
    // the entry in the list.
    EXPECT_EQ(run.dump["icons"].back()["label"], "After");
}

} // namespace
