// Entering directories through Open, View and a second click, the directory text's rules, and
// the programs the file manager starts in the listed directory.
#include <gmock/gmock.h>

#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "fileman/file_manager.h"
#include "fileman_fixture.h"
#include "launcher/launcher.h"
#include "pc/machine.h"
#include "widgets/widget.h"
#include "wm/window.h"

namespace {

TEST(EnterDirectory, FollowsTheEntryAndNeverLeavesTheDriveOrTheBuffer) {
    const std::string longest = "\\" + std::string(52, 'A') + "\\"; // 54 characters
    struct Case {
        std::string directory;
        const char* entry;
        std::string expected;
    };
    const Case cases[] = {
        {"\\GAMES\\DOOM\\", "..\\", "\\GAMES\\"},
        {"C:\\DOS\\", "..\\", "C:\\"},
        {"\\A\\", "..\\", "\\"},
        {"\\GAMES\\", ".\\", "\\GAMES\\"},
        {"\\", "GAMES\\", "\\GAMES\\"},
        {"A:\\", "DATA\\", "A:\\DATA\\"},
        {"", "GAMES\\", "GAMES\\"},
        // Relative texts go up within their drive.
        {"GAMES\\", "..\\", ""},
        {"D:GAMES\\", "..\\", "D:"},
        {"\\", "..\\", "\\"},
        // 66 characters fit; one more is refused and the text stays.
        {longest, "ABCDEFGH.XY\\", longest + "ABCDEFGH.XY\\"},
        {longest, "ABCDEFGH.XYZ\\", longest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.directory + " + " + c.entry);
        char buffer[DIRECTORY_TEXT_SIZE] = {};
        snprintf(buffer, sizeof buffer, "%s", c.directory.c_str());
        enterDirectory(buffer, c.entry);
        EXPECT_EQ(std::string(buffer), c.expected);
    }
}

class NavigationTest : public FileManagerTest {
  protected:
    void SetUp() override {
        FileManagerTest::SetUp();
        put("GAMES/DOOM/DOOM.TXT", "d");
        put("GAMES/README.TXT", "r");
        window = open();
        ASSERT_NE(window, nullptr);
    }
    Widget* list() { return window->widgets[FM_LIST]; }
    // A host program on C: that ends at once.
    void putProgram(const std::string& relative) {
        writeFile(drive.onC(relative), "#!/bin/sh\nexit 0\n");
        chmod(drive.onC(relative).c_str(), 0755);
    }
    Window* window = nullptr;
};

TEST_F(NavigationTest, OpenOrViewOnADirectoryEntersItAndRetitlesTheWindow) {
    struct Step {
        const char* entry; // selected entry
        int16_t key;       // Enter (Open) or "v" (View)
        const char* directory;
        const char* title;
        const char* firstRow;
    };
    const Step steps[] = {
        {"GAMES\\", 13, "\\GAMES\\", "\\GAMES\\ - File Manager", ".\\"},
        {"DOOM\\", 'v', "\\GAMES\\DOOM\\", "\\GAMES\\DOOM\\ - File Manager", ".\\"},
        {"..\\", 13, "\\GAMES\\", "\\GAMES\\ - File Manager", ".\\"},
        {".\\", 'V', "\\GAMES\\", "\\GAMES\\ - File Manager", ".\\"},
        {"..\\", 13, "\\", "\\ - File Manager", "FONTS\\"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.directory);
        window->widgets[FM_SCROLL_BAR]->position = 0;
        selectEntry(window, step.entry);
        EXPECT_EQ(press(window, step.key), eventOf(WindowEventKind::HANDLED));
        EXPECT_EQ(directory(window), step.directory);
        EXPECT_STREQ(window->title, step.title);
        EXPECT_EQ(rows(window)[0], step.firstRow);
        EXPECT_EQ(list()->selected, -1);
    }
}

TEST_F(NavigationTest, ASecondClickOnTheSelectedEntryOpensIt) {
    selectEntry(window, "GAMES\\");
    list()->linkIndex = -1; // the first click only selected it
    EXPECT_EQ(send(window, hitEvent(FM_EV_LIST)), hitEvent(FM_EV_LIST));
    EXPECT_EQ(directory(window), "\\");
    list()->linkIndex = list()->selected; // clicked again
    EXPECT_EQ(send(window, hitEvent(FM_EV_LIST)), eventOf(WindowEventKind::HANDLED));
    EXPECT_EQ(directory(window), "\\GAMES\\");
    EXPECT_EQ(list()->linkIndex, -1);
}

TEST_F(NavigationTest, ProgramsRunInTheListedDirectory) {
    putProgram("GAMES/PLAY.COM");
    putProgram("DOS/COMMAND.COM");
    shell.launcher.pathVariable = "C:\\DOS";
    setDirectory(window, "\\GAMES\\");
    selectEntry(window, "PLAY.COM");
    press(window, 'v');   // View on a program runs it too
    pressExt(window, 20); // Alt+T: the command prompt
    const std::vector<ExecRecord>& runs = machineExecRecords();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].program, "\\GAMES\\PLAY.COM");
    EXPECT_EQ(runs[0].directory, "\\GAMES");
    EXPECT_EQ(runs[1].directory, "\\GAMES");
    EXPECT_THAT(runs[1].program, ::testing::EndsWith("COMMAND.COM"));
    EXPECT_EQ(directory(window), "\\GAMES\\");
    EXPECT_EQ(machineCurrentDirectory(), "C:\\"); // given back after each run
}

} // namespace
