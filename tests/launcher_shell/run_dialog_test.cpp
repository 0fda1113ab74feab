// The Run program dialog in the whole shell: fields, keys, Tab order, both buttons.
#include <string>
#include <sys/stat.h>

#include "support/velmora_test.h"

namespace {

using nlohmann::json;

// Settings with the defaults but the first line.
std::string setupWithMode(int modeLine) {
    // The fixed text starts with the line break that ends the mode line, so setupWithMode(18)
    // begins "18\n0\n0\n1".
    return std::to_string(modeLine) +
           "\n0\n0\n1\n1\n1\n0\n0\n1\n0\n0\n0\n255\n0\n0\n1\n1\n0\n1\n0\n0\n0\n\n";
}

// Google Test builds a new fixture object for each test, so every test has its own TempDrive and a
// RUNS.TXT written in one test is not seen in another.
struct RunDialogTest : ::testing::Test {
    TempDrive drive;

    void SetUp() override {
        // Prints its arguments and notes each run in RUNS.TXT in its working directory.
        writeFile(drive.onC("TOOLS/SHOWARGS.COM"),
                  "#!/bin/sh\necho \"args=[$*]\"\necho run >> RUNS.TXT\n");
        // The program is a shell script under a .COM name, and a script started by its own path
        // needs the execute permission.
        chmod(drive.onC("TOOLS/SHOWARGS.COM").c_str(), 0755);
        // WORK is the directory that the Tab test enters for the program to work in; the content
        // of KEEP is not looked at.
        writeFile(drive.onC("WORK/KEEP"), "x");
    }

    // The dialog's window in a dump, or null.
    static const json* dialog(const json& dump) {
        // The result points into the dump that was passed in, so callers keep that dump in a
        // variable for as long as they use the pointer. The search stops at the first match and
        // cannot tell one dialog from two.
        for (const json& window : dump["windows"]) {
            if (window["title"] == "Run program") {
                return &window;
            }
        }
        return nullptr;
    }

    // Each row gets its own line break, so a search cannot match text that runs from the end of
    // one row into the next.
    static std::string screenText(const json& dump) {
        std::string text;
        // textScreen is null in a dump taken on the desktop. The result is then the empty string,
        // and a search in it fails with a normal test message.
        if (dump["textScreen"].is_array()) {
            for (const json& row : dump["textScreen"]) {
                text += row.get<std::string>() + "\n";
            }
        }
        return text;
    }
};

// No window active (Alt+F4 closes one that is), then Enter opens the selected Run program icon.
// The dialog opens with its program field being edited.
const std::string OPEN_DIALOG = "ext 107\nkey 13\n";

// Letters typed into a fresh dialog go into its program field, the accelerators' letters too;
// after Esc the letters are accelerators again.
TEST_F(RunDialogTest, AFreshDialogTakesTypedLettersAsText) {
    // typed.json is dumped while the program field is still being edited, and run.dump holds the
    // state after the whole script. Once Esc has ended the editing, the single letter a selects
    // the arguments field and xyz goes into it.
    RunResult run = runScript(drive, OPEN_DIALOG + "type COMMAND.COM\ndump typed.json\n" +
                                         "key 27\ntype a\ntype xyz\n");
    ASSERT_TRUE(run.dump.is_object()) << run.output;
    json typed = readJson(drive.path("typed.json"));
    const json* window = dialog(typed);
    ASSERT_NE(window, nullptr) << "Run & close taken for the c";
    EXPECT_EQ((*window)["widgets"][0]["text"], "COMMAND.COM");
    EXPECT_EQ(typed["programsRun"].size(), 0u);
    EXPECT_TRUE(typed["messageBoxes"].empty()) << typed["messageBoxes"].dump();
    window = dialog(run.dump);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ((*window)["widgets"][1]["text"], "xyz") << "a edits the arguments";
}

// A double click on the selected Run program icon opens one dialog, not two.
TEST_F(RunDialogTest, ADoubleClickOnTheSelectedIconOpensOneDialog) {
    // This first run only finds out where the icon is. The second run starts with the same key on
    // the same drive, so the position still holds.
    RunResult start = runScript(drive, "ext 107\n");
    ASSERT_TRUE(start.dump.is_object()) << start.output;
    ASSERT_EQ(start.dump["selectedIcon"], 0);
    // The offsets of 20 and 10 put the click inside the icon and not on its corner.
    const std::string at = std::to_string(start.dump["icons"][0]["x"].get<int>() + 20) + " " +
                           std::to_string(start.dump["icons"][0]["y"].get<int>() + 10);
    RunResult run = runScript(drive, "ext 107\nclick " + at + "\nclick " + at + "\nwait 1\n");
    ASSERT_TRUE(run.dump.is_object()) << run.output;
    int dialogs = 0;
    // Each comparison adds 0 or 1. The windows are counted here because dialog() would hide a
    // second one.
    for (const json& window : run.dump["windows"])
        dialogs += window["title"] == "Run program";
    EXPECT_EQ(dialogs, 1);
}

TEST_F(RunDialogTest, EnterInTheProgramFieldRunsAndKeepsTheDialog) {
    // The program's output and the prompt are on the text screen only until a key is pressed, so
    // during.json is dumped before key 32 answers the prompt.
    RunResult run = runScript(drive, OPEN_DIALOG + "type C:\\TOOLS\\SHOWARGS.COM\nkey 13\n" +
                                         "dump during.json\nkey 32\n");
    ASSERT_TRUE(run.dump.is_object()) << run.output;
    json during = readJson(drive.path("during.json"));
    ASSERT_TRUE(during.is_object());
    std::string screen = screenText(during);
    EXPECT_NE(screen.find("args=[]"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Press any key to return to shell."), std::string::npos) << screen;
    ASSERT_EQ(run.dump["programsRun"].size(), 1u);
    // The first byte is the length, 1 for the single space, and the closing carriage return 13 is
    // not counted in it.
    EXPECT_EQ(run.dump["programsRun"][0]["tail"], json::array({1, 32, 13})); // empty arguments
    EXPECT_NE(dialog(run.dump), nullptr);                                    // still open
    // Key 32 has ended the wait, so the final dump is taken with the text screen gone.
    EXPECT_TRUE(run.dump["textScreen"].is_null());
}

TEST_F(RunDialogTest, TabGoesFromFieldToFieldAndOutOfTheLast) {
    // The first two Tabs lead to the arguments and then to the working directory, and the third
    // ends the editing. That is why r then acts as an accelerator and starts the program instead
    // of being added to \WORK.
    RunResult run = runScript(drive, OPEN_DIALOG + "type C:\\TOOLS\\SHOWARGS.COM\n" +
                                         "key 9\ntype one two\nkey 9\ntype \\WORK\nkey 9\n" +
                                         "dump edited.json\ntype r\nkey 32\n");
    ASSERT_TRUE(run.dump.is_object()) << run.output;
    json edited = readJson(drive.path("edited.json"));
    EXPECT_EQ(edited["programsRun"].size(), 0u); // Tab out of the last field runs nothing
    ASSERT_EQ(run.dump["programsRun"].size(), 1u);
    const json& record = run.dump["programsRun"][0];
    std::string tail;
    for (int byte : record["tail"]) {
        tail += static_cast<char>(byte);
    }
    // The length byte 8 counts the seven characters of "one two" and the space after them, but not
    // the carriage return.
    EXPECT_EQ(tail, std::string("\x08one two \r"));
    EXPECT_EQ(record["directory"], "\\WORK");
    // The script appends to RUNS.TXT by a relative name, so finding the file in WORK proves the
    // directory it ran in, and the single line proves that it ran once.
    EXPECT_EQ(readFile(drive.onC("WORK/RUNS.TXT")), "run\n");
    EXPECT_EQ(run.dump["currentDrive"], "C"); // given back afterwards
    EXPECT_EQ(run.dump["currentDirectory"], "\\");
}

TEST_F(RunDialogTest, EscRunsNothingAndCRunsAndCloses) {
    // Esc only leaves the field, so the dialog has to be in escaped.json still. The c after it is
    // an accelerator that runs the program and closes the dialog, and key 32 answers the prompt
    // that follows.
    RunResult run = runScript(drive, OPEN_DIALOG + "type C:\\TOOLS\\SHOWARGS.COM\n" +
                                         "key 27\ndump escaped.json\ntype c\nkey 32\n");
    ASSERT_TRUE(run.dump.is_object()) << run.output;
    json escaped = readJson(drive.path("escaped.json"));
    EXPECT_EQ(escaped["programsRun"].size(), 0u);
    EXPECT_NE(dialog(escaped), nullptr);
    EXPECT_EQ(run.dump["programsRun"].size(), 1u);
    EXPECT_EQ(dialog(run.dump), nullptr);
}

TEST_F(RunDialogTest, APromptingShortcutOpensItWithItsProgram) {
    writeFile(drive.onC("DESKTOP/WP.LNK"), "C:\\WP\\WP.EXE;Write;300;100;1;icons\\wp.ico");
    // The shortcut is placed at 300, 100, so both clicks land 10 pixels inside it and together
    // make a double click.
    RunResult run = runScript(drive, "ext 107\nclick 310 110\nclick 310 110\n");
    ASSERT_TRUE(run.dump.is_object()) << run.output;
    const json* window = dialog(run.dump);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ((*window)["widgets"][0]["text"], "C:\\WP\\WP.EXE");
    EXPECT_EQ((*window)["widgets"][1]["text"], "");
    EXPECT_EQ((*window)["widgets"][2]["text"], "");
    EXPECT_EQ(run.dump["programsRun"].size(), 0u);
}

TEST_F(RunDialogTest, CtrlBreakWhileEditingArrivesAsCtrlC) {
    // The c after the break must still arrive as text, which shows that the break neither ended
    // the editing nor closed the dialog.
    RunResult run = runScript(drive, OPEN_DIALOG + "type ab\nbreak\ntype c\n");
    ASSERT_TRUE(run.dump.is_object()) << run.output;
    const json* window = dialog(run.dump);
    ASSERT_NE(window, nullptr);
    // The literal is split because c is a hexadecimal digit: "\x03c" would be read as the one
    // character 0x3C.
    EXPECT_EQ((*window)["widgets"][0]["text"], "ab\x03"
                                               "c");
}

TEST_F(RunDialogTest, LayoutFollowsTheFontHeight) {
    // The numbers follow 5 + row * step, with a step of 16 in the first case and 24 in the second:
    // 5 + 2 * 16 = 37 and 5 + 3 * 16 = 53, then 5 + 2 * 24 = 53 and 5 + 3 * 24 = 77.
    struct Case {
        int modeLine;  // first settings line
        int buttonY;   // buttons' y in the body
        int thirdRowY; // working directory row
    } cases[] = {{18, 53, 37}, {50, 77, 53}};
    for (const Case& c : cases) {
        // The settings must be in place before the shell starts, so the file is rewritten ahead of
        // each run.
        writeFile(drive.onC("SETUP.INI"), setupWithMode(c.modeLine));
        RunResult run = runScript(drive, OPEN_DIALOG);
        ASSERT_TRUE(run.dump.is_object()) << run.output;
        const json* window = dialog(run.dump);
        ASSERT_NE(window, nullptr);
        // The window keeps its size in both modes; only the rows inside it move.
        EXPECT_EQ((*window)["width"], 300);
        EXPECT_EQ((*window)["height"], 100);
        const json& widgets = (*window)["widgets"];
        // This has to be an ASSERT, because indexing a const JSON array past its end is undefined.
        // Widgets 0 to 2 are the fields, and 3 and 4 the two buttons.
        ASSERT_EQ(widgets.size(), 8u);
        EXPECT_EQ(widgets[2]["y"], c.thirdRowY);
        EXPECT_EQ(widgets[3]["y"], c.buttonY);
        EXPECT_EQ(widgets[4]["y"], c.buttonY);
        EXPECT_EQ(widgets[3]["x"], 10);
        EXPECT_EQ(widgets[4]["x"], 70);
        EXPECT_EQ(widgets[0]["text"], "");
    }
}

} // namespace
