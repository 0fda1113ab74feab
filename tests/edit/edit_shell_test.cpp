// The whole shell: a text file opened from the file manager, and EDIT started from the Run
// program dialog, edited and saved through velmora --headless and a script.
#include <sys/stat.h>

#include "support/velmora_test.h"

namespace {

using nlohmann::json;

// The keys as the terminal sends them.
const std::string DOWN = "\x1b[B";
const std::string END = "\x1b[F";
const std::string F2 = "\x1bOQ";
const std::string F10 = "\x1b[21~";

struct ShellCase {
    const char* name;      // how EDIT is started
    std::string script;    // the whole script
    const char* file;      // the file edited, on C:
    const char* after;     // and after
    std::string arguments; // the command tail of EDIT.COM without its length byte and CR
};

TEST(EditShellTest, TextFilesAreEditedAndSavedFromTheShell) {
    // Opens the file manager, enters DOCS (the root's first entry) and takes its first file.
    const std::string openFirstFile =
        "click 100 30\nclick 100 30\nwait 2\next 80\nkey 13\next 80\next 80\next 80\n";
    const ShellCase cases[] = {
        {"Open in the file manager",
         openFirstFile + "key 13\nchild " + DOWN + END + ", edited" + F2 + F10 + "\n",
         "DOCS/README.TXT", "Welcome\r\nto Velmora, edited\r\n", "\\DOCS\\README.TXT "},
        {"the Run program dialog",
         "ext 107\nkey 13\ntype EDIT\nkey 9\ntype new.txt\nkey 9\nkey 9\ntype r\n"
         "child hello" +
             F10 + "\nchild y\nkey 32\n",
         "NEW.TXT", "hello\r\n", "new.txt "},
    };
    for (const ShellCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDrive drive;
        std::string edit = readFile(std::string(VELMORA_BUILD_DIR) + "/drive_c/DOS/EDIT.COM");
        ASSERT_FALSE(edit.empty());
        writeFile(drive.onC("DOS/EDIT.COM"), edit);
        chmod(drive.onC("DOS/EDIT.COM").c_str(), 0755);
        writeFile(drive.onC("FILEASSC.DAT"), "TXT EDIT.COM\r\n");
        writeFile(drive.onC("DOCS/README.TXT"), "Welcome\r\nto Velmora\r\n");
        RunResult run = runScript(drive, c.script);
        ASSERT_FALSE(run.timedOut) << run.output;
        ASSERT_TRUE(run.dump.is_object()) << run.output;
        EXPECT_EQ(readFile(drive.onC(c.file)), c.after);
        ASSERT_EQ(run.dump["programsRun"].size(), 1u) << run.output;
        const json& record = run.dump["programsRun"][0];
        EXPECT_EQ(record["program"], "C:\\DOS\\EDIT.COM"); // found on the PATH
        EXPECT_EQ(record["result"], 0);
        std::string tail;
        for (int byte : record["tail"]) {
            tail += static_cast<char>(byte);
        }
        EXPECT_EQ(tail, static_cast<char>(c.arguments.size()) + c.arguments + "\r");
        EXPECT_TRUE(run.dump["messageBoxes"].empty()) << run.dump["messageBoxes"].dump();
        // Nothing but the file is left by the save.
        EXPECT_FALSE(fileExists(drive.onC("VM000000.$$$")));
        EXPECT_FALSE(fileExists(drive.onC("DOCS/VM000000.$$$")));
    }
}

} // namespace
