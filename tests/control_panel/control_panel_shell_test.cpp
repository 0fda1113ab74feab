// The control panel in the whole shell: opened from its desktop icon, the settings program
// run and its settings applied, the file-types program, the New shortcut dialog with the
// shortcut editor, the version box, and how the window looks.
#include <set>
#include <string>
#include <sys/stat.h>

#include "host/screenshot.h"
#include "support/velmora_test.h"

namespace {

using nlohmann::json;

// Settings of the sample look with `modeLine` first.
std::string setupWithMode(int modeLine) {
    return std::to_string(modeLine) +
           "\n1\n8\n15\n7\n7\n1\n8\n15\n0\n15\n8\n3\n15\n0\n15\n11\n0\n15\n8\n1\n0\n\n";
}

// Two clicks on the Control panel icon (at 140, 20) select and open it; the wait lets the
// window appear before the next key is read.
const std::string OPEN_PANEL = "click 160 35\nclick 160 35\nwait 2\n";

struct ControlPanelShellTest : ::testing::Test {
    TempDrive drive;

    // One of the sample drive's programs, in C:\DOS where PATH finds it.
    void installProgram(const std::string& name) {
        const std::string target = drive.onC("DOS/" + name);
        writeFile(target, readFile(std::string(VELMORA_BUILD_DIR) + "/drive_c/DOS/" + name));
        chmod(target.c_str(), 0755);
    }

    // A stand-in in C:\DOS that notes its arguments in RAN.TXT in the current folder.
    void installStandIn(const std::string& name) {
        const std::string target = drive.onC("DOS/" + name);
        writeFile(target, "#!/bin/sh\necho \"" + name + " [$*]\" >> RAN.TXT\n");
        chmod(target.c_str(), 0755);
    }

    static const json* windowTitled(const json& dump, const std::string& title) {
        for (const json& window : dump["windows"]) {
            if (window["title"] == title) {
                return &window;
            }
        }
        return nullptr;
    }

    static std::string tailText(const json& record) {
        std::string tail;
        for (int byte : record["tail"]) {
            tail += static_cast<char>(byte);
        }
        return tail;
    }
};

// 640 x 480 to 320 x 200 and back through the settings program: on the small screen every
// icon and window lies on it, the icons in their order, and nothing is written to the
// shortcut's file; back on the large one all are where they were.
TEST_F(ControlPanelShellTest, ASmallerScreenBringsEverythingInAndTheLargerOneBack) {
    installProgram("PREFSET.COM");
    writeFile(drive.onC("SETUP.INI"), setupWithMode(18));
    const std::string stars = "C:\\SCRNSVRS\\STARS.COM;Stars;350;100;0;";
    const std::string nearEdge = "C:\\EDIT.COM;Edit;600;440;0;";
    writeFile(drive.onC("DESKTOP/STARS.LNK"), stars);
    writeFile(drive.onC("DESKTOP/EDIT.LNK"), nearEdge);
    auto mode = [](const char* line) {
        return std::string("type c\nchild 1\\r\nchild ") + line + "\\r\nchild S\\r\nwait 2\n";
    };
    RunResult start = runScript(drive, OPEN_PANEL);
    RunResult small = runScript(drive, OPEN_PANEL + mode("19"));
    RunResult back = runScript(drive, OPEN_PANEL + mode("19") + mode("18"));
    for (const RunResult* run : {&start, &small, &back})
        ASSERT_TRUE(run->dump.is_object()) << run->output;
    ASSERT_EQ(small.dump["screenWidth"], 320);
    ASSERT_EQ(small.dump["screenHeight"], 200);
    ASSERT_EQ(back.dump["screenWidth"], 640);

    // 1. On the small screen: icons and windows on it, the icons in the same order.
    const json& icons = small.dump["icons"];
    for (const json& icon : icons) {
        EXPECT_GE(icon["x"].get<int>(), 0) << icon["label"];
        EXPECT_LE(icon["x"].get<int>() + 40, 320) << icon["label"];
        EXPECT_LE(icon["y"].get<int>() + 35, 200) << icon["label"];
    }
    for (size_t i = 0; i + 1 < icons.size(); i++)
        for (size_t j = i + 1; j < icons.size(); j++)
            if (start.dump["icons"][i]["x"] < start.dump["icons"][j]["x"]) {
                EXPECT_LT(icons[i]["x"], icons[j]["x"]) << icons[i]["label"] << icons[j]["label"];
            }
    const int font = small.dump["fontHeight"].get<int>();
    for (const json& window : small.dump["windows"]) {
        EXPECT_GE(window["x"].get<int>(), 0) << window["title"];
        EXPECT_LE(window["y"].get<int>() + font + 2 + window["height"].get<int>(), 200)
            << window["title"];
        if (window["width"].get<int>() <= 320) {
            EXPECT_LE(window["x"].get<int>() + window["width"].get<int>(), 320) << window["title"];
        }
    }
    EXPECT_EQ(readFile(drive.onC("DESKTOP/STARS.LNK")), stars) << "moved in, not rewritten";

    // 2. Back on the large screen: the icons and the panel where they were at the start.
    EXPECT_EQ(back.dump["icons"], start.dump["icons"]);
    const json* before = windowTitled(start.dump, "Control Panel");
    const json* after = windowTitled(back.dump, "Control Panel");
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ((*after)["x"], (*before)["x"]);
    EXPECT_EQ((*after)["y"], (*before)["y"]);
}

TEST_F(ControlPanelShellTest, DesktopIconOpensANewPanelEachTime) {
    writeFile(drive.onC("SETUP.INI"), setupWithMode(18));
    RunResult run = runScript(drive, OPEN_PANEL + "dump first.json\n" +
                                         // the panel is active: the desktop icon is still selected
                                         "click 160 35\nwait 2\n");
    ASSERT_TRUE(run.dump.is_object()) << run.output;
    json first = readJson(drive.path("first.json"));
    const json* panel = windowTitled(first, "Control Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ((*panel)["width"], 250);
    EXPECT_EQ((*panel)["height"], 70);
    EXPECT_EQ((*panel)["widgets"].size(), 4u);
    EXPECT_EQ(first["windows"][first["activeWindow"].get<int>()]["title"], "Control Panel");
    int panels = 0;
    for (const json& window : run.dump["windows"]) {
        panels += window["title"] == "Control Panel";
    }
    EXPECT_EQ(panels, 2);
}

TEST_F(ControlPanelShellTest, BuiltinIconsOpenTheFileManagerAndTheControlPanel) {
    writeFile(drive.onC("SETUP.INI"), setupWithMode(18));
    struct OpenCase {
        const char* script; // how the icon is opened
        const char* title;  // the window that opens
    };
    const OpenCase cases[] = {
        {"click 100 35\nclick 100 35\nwait 2\n", "File Manager"},
        {"click 160 35\nclick 160 35\nwait 2\n", "Control Panel"},
        // Alt+F4 closes the clock, so the arrows and Enter work on the desktop.
        {"ext 107\next 77\nkey 13\nwait 2\n", "File Manager"},
        {"ext 107\next 77\next 77\nkey 13\nwait 2\n", "Control Panel"},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.script);
        RunResult run = runScript(drive, c.script);
        ASSERT_TRUE(run.dump.is_object()) << run.output;
        ASSERT_GE(run.dump["activeWindow"].get<int>(), 0);
        EXPECT_EQ(run.dump["windows"][run.dump["activeWindow"].get<int>()]["title"], c.title);
    }
}

TEST_F(ControlPanelShellTest, ConfigurationRunsTheSettingsProgramAndAppliesItsSettings) {
    installProgram("PREFSET.COM");
    struct ModeCase {
        const char* name;  // the change
        int before;        // first settings line at start
        const char* typed; // the new first line typed into the settings program
        int mode;          // videoMode afterwards
        int fontHeight;    // fontHeight afterwards
        int screenHeight;  // screenHeight afterwards
        int setting;       // videoModeSetting afterwards
    };
    const ModeCase cases[] = {
        {"6 to 18: 640 x 480, small font", 6, "18", 0x12, 8, 480, 18},
        {"6 to 50: 640 x 480, large font", 6, "50", 0x12, 16, 480, 18},
        {"50 to 6: 640 x 200, small font", 50, "6", 0x06, 8, 200, 6},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(drive.onC("SETUP.INI"), setupWithMode(c.before));
        RunResult run = runScript(drive, OPEN_PANEL + "type c\nchild 1\\r\nchild " + c.typed +
                                             "\\r\nchild S\\r\nwait 2\n");
        ASSERT_TRUE(run.dump.is_object()) << run.output;
        const std::string firstLine = std::string(c.typed) + "\r\n"; // written as DOS text
        EXPECT_EQ(readFile(drive.onC("SETUP.INI")).substr(0, firstLine.size()), firstLine);
        ASSERT_EQ(run.dump["programsRun"].size(), 1u);
        EXPECT_EQ(run.dump["programsRun"][0]["program"], "C:\\DOS\\PREFSET.COM");
        EXPECT_EQ(run.dump["programsRun"][0]["tail"], json::array({0, 13}));
        EXPECT_EQ(run.dump["videoMode"], c.mode);
        EXPECT_EQ(run.dump["fontHeight"], c.fontHeight);
        EXPECT_EQ(run.dump["screenWidth"], 640);
        EXPECT_EQ(run.dump["screenHeight"], c.screenHeight);
        EXPECT_EQ(run.dump["settings"]["VideoModeSetting"], c.setting);
        EXPECT_EQ(run.dump["settings"]["DesktopColor"], 3);
        EXPECT_TRUE(run.dump["textScreen"].is_null());
        EXPECT_EQ(run.dump["messageBoxes"].size(), 0u);
        // Every window can still be reached: the clock came back from below a smaller screen.
        for (const json& window : run.dump["windows"]) {
            EXPECT_LE(window["y"].get<int>() + c.fontHeight + 2 + window["height"].get<int>(),
                      c.screenHeight)
                << window["title"];
        }
    }
}

TEST_F(ControlPanelShellTest, ButtonsAnswerWhereTheyAreDrawnAfterTheFontGrew) {
    installProgram("PREFSET.COM");
    writeFile(drive.onC("SETUP.INI"), setupWithMode(18));
    // The panel stands at (40, 40); with the 16-pixel font its body begins 18 pixels lower,
    // so About Velmora (body y 50) is at screen y 108 and up.
    RunResult run = runScript(drive, OPEN_PANEL + "type c\nchild 1\\r\nchild 50\\r\nchild S\\r\n" +
                                         "wait 2\nclick 80 112\nwait 2\n");
    ASSERT_TRUE(run.dump.is_object()) << run.output;
    ASSERT_EQ(run.dump["fontHeight"], 16);
    ASSERT_EQ(run.dump["messageBoxes"].size(), 1u);
    EXPECT_EQ(run.dump["messageBoxes"][0]["title"], "Info");
    EXPECT_EQ(run.dump["messageBoxes"][0]["text"], "Velmora version 1.0 - build 111");
}

TEST_F(ControlPanelShellTest, ProgramsAreStartedByNameWithoutArguments) {
    struct ProgramCase {
        const char* input;   // script lines given to the panel
        const char* program; // stand-in installed, or null for none
        const char* ran;     // RAN.TXT afterwards
        const char* box;     // message box text, or null for none
    };
    const ProgramCase cases[] = {
        {"type f\n", "EXTBIND.COM", "EXTBIND.COM []\n", nullptr},
        {"type F\n", "EXTBIND.COM", "EXTBIND.COM []\n", nullptr},
        {"type C\n", "PREFSET.COM", "PREFSET.COM []\n", nullptr},
        // The icon buttons of the panel at (40, 40): body from y 50, buttons from y 55.
        {"click 80 75\n", "PREFSET.COM", "PREFSET.COM []\n", nullptr},
        {"click 160 75\n", "EXTBIND.COM", "EXTBIND.COM []\n", nullptr},
        {"type c\n", nullptr, "", "Cannot find PREFSET.COM"},
        {"type f\n", nullptr, "", "Cannot find EXTBIND.COM"},
    };
    for (const ProgramCase& c : cases) {
        SCOPED_TRACE(std::string(c.input) + (c.program ? c.program : "without programs"));
        TempDrive fresh;
        writeFile(fresh.onC("SETUP.INI"), setupWithMode(18));
        if (c.program != nullptr) {
            const std::string target = fresh.onC(std::string("DOS/") + c.program);
            writeFile(target,
                      std::string("#!/bin/sh\necho \"") + c.program + " [$*]\" >> RAN.TXT\n");
            chmod(target.c_str(), 0755);
        }
        RunResult run = runScript(fresh, OPEN_PANEL + c.input + "wait 2\nkey 13\n");
        ASSERT_TRUE(run.dump.is_object()) << run.output;
        EXPECT_EQ(readFile(fresh.onC("RAN.TXT")), c.ran);
        EXPECT_EQ(run.dump["videoMode"], 0x12);
        if (c.box != nullptr) {
            ASSERT_EQ(run.dump["messageBoxes"].size(), 1u);
            EXPECT_EQ(run.dump["messageBoxes"][0]["text"], c.box);
        } else {
            EXPECT_EQ(run.dump["messageBoxes"].size(), 0u);
        }
        EXPECT_NE(windowTitled(run.dump, "Control Panel"), nullptr);
    }
}

TEST_F(ControlPanelShellTest, NewShortcutHandsTheNameToTheEditorAndShowsTheShortcut) {
    installProgram("LNKSMITH.COM");
    writeFile(drive.onC("SETUP.INI"), setupWithMode(18));
    writeFile(drive.onC("DESKTOP/OLD.LNK"), "C:\\OLD.EXE;Old;300;100;0;");
    RunResult run = runScript(
        drive, OPEN_PANEL + "type n\nwait 2\ndump dialog.json\n" +
                   // the field is being edited as the dialog opens, the caret at its end
                   "type GAME.LNK\nkey 13\n" +
                   "child C:\\GAMES\\GAME.EXE\\r\nchild Game\\r\nchild 380\\r\nchild 150\\r\n" +
                   "child 0\\r\nchild ICONS\\GAMES.ICO\\r\nwait 2\n");
    ASSERT_TRUE(run.dump.is_object()) << run.output;
    json dialog = readJson(drive.path("dialog.json"));
    const json* window = windowTitled(dialog, "New shortcut");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ((*window)["widgets"][1]["text"], "DESKTOP\\");

    ASSERT_EQ(run.dump["programsRun"].size(), 1u);
    EXPECT_EQ(run.dump["programsRun"][0]["program"], "C:\\DOS\\LNKSMITH.COM");
    EXPECT_EQ(tailText(run.dump["programsRun"][0]), "\x11"
                                                    "DESKTOP\\GAME.LNK \r");
    EXPECT_EQ(readFile(drive.onC("DESKTOP/GAME.LNK")),
              "C:\\GAMES\\GAME.EXE;Game;380;150;0;ICONS\\GAMES.ICO");
    // The shortcuts were read again: the new one is on the desktop, the dialog is gone.
    ASSERT_EQ(run.dump["shortcuts"].size(), 2u);
    bool shown = false;
    for (const json& icon : run.dump["icons"]) {
        shown = shown || (icon["label"] == "Game" && icon["x"] == 380 && icon["y"] == 150);
    }
    EXPECT_TRUE(shown);
    EXPECT_EQ(windowTitled(run.dump, "New shortcut"), nullptr);
    EXPECT_NE(windowTitled(run.dump, "Control Panel"), nullptr);
}

TEST_F(ControlPanelShellTest, RunShortcutEditorTakesTheFieldAsItIs) {
    struct DialogCase {
        const char* keys; // script lines typed in the dialog
        const char* ran;  // the stand-in's note
    };
    const DialogCase cases[] = {
        // The field is being edited as the dialog opens: Enter runs the editor at once.
        {"key 13\n", "LNKSMITH.COM [DESKTOP\\]\n"},
        {"key 27\ntype R\n", "LNKSMITH.COM [DESKTOP\\]\n"},
        {"key 27\ntype r\n", "LNKSMITH.COM [DESKTOP\\]\n"},
        {"type A.LNK\nkey 27\ntype r\n", "LNKSMITH.COM [DESKTOP\\A.LNK]\n"},
        {"key 9\n# Tab ends the editing without running\ntype R\n", "LNKSMITH.COM [DESKTOP\\]\n"},
    };
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.keys);
        TempDrive fresh;
        writeFile(fresh.onC("SETUP.INI"), setupWithMode(18));
        const std::string target = fresh.onC("DOS/LNKSMITH.COM");
        writeFile(target, "#!/bin/sh\necho \"LNKSMITH.COM [$*]\" >> RAN.TXT\n");
        chmod(target.c_str(), 0755);
        RunResult run = runScript(fresh, OPEN_PANEL + "type n\nwait 2\n" + c.keys + "wait 2\n");
        ASSERT_TRUE(run.dump.is_object()) << run.output;
        EXPECT_EQ(readFile(fresh.onC("RAN.TXT")), c.ran);
        EXPECT_EQ(run.dump["programsRun"].size(), 1u);
        EXPECT_EQ(windowTitled(run.dump, "New shortcut"), nullptr);
    }
}

TEST_F(ControlPanelShellTest, EveryLookOfTheSettingsProgramReads) {
    installProgram("PREFSET.COM");
    // Where text meets its background, a look that reads shows two colours at least.
    struct Area {
        const char* what; // what the area shows
        int x, y, w, h;   // in screen pixels
    };
    auto colours = [](const std::vector<uint8_t>& rgba, int width, const Area& a) {
        std::set<uint32_t> seen;
        for (int y = a.y; y < a.y + a.h; y++) {
            for (int x = a.x; x < a.x + a.w; x++) {
                const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
                seen.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
            }
        }
        return seen.size();
    };
    const int looks[] = {1, 2, 3, 4, 5}; // as the settings program lists them
    for (int look : looks) {
        SCOPED_TRACE(look);
        writeFile(drive.onC("SETUP.INI"), setupWithMode(18));
        const std::string png = drive.path("look.png");
        // The look, saved; then "n": the New shortcut dialog, its field showing "DESKTOP\".
        RunResult run = runScript(drive, OPEN_PANEL + "type c\nchild L\\r\nchild " +
                                             std::to_string(look) + "\\r\nchild S\\r\nwait 2\n" +
                                             "type n\nwait 2\nscreenshot " + png + "\n");
        ASSERT_TRUE(run.dump.is_object()) << run.output;
        std::vector<uint8_t> rgba;
        int width = 0, height = 0;
        std::string error;
        ASSERT_TRUE(readPng(png, &rgba, &width, &height, &error)) << error;
        // The screenshot may be scaled to 4:3: areas are taken in the shell's pixels.
        const int screenWidth = run.dump["screenWidth"];
        const int screenHeight = run.dump["screenHeight"];
        ASSERT_EQ(width % screenWidth, 0);
        ASSERT_EQ(height % screenHeight, 0);
        const int fh = run.dump["fontHeight"];
        const json* dialog = windowTitled(run.dump, "New shortcut");
        ASSERT_NE(dialog, nullptr);
        const json& field = (*dialog)["widgets"][1];
        const json& icon = run.dump["icons"][0];
        const Area areas[] = {
            {"an icon's caption on the desktop", icon["x"], int(icon["y"]) + 36 - fh, 40, fh},
            {"the dialog's title", int((*dialog)["x"]) + fh + 4, int((*dialog)["y"]) + 1, 40, fh},
            {"the text in its field", int((*dialog)["x"]) + int(field["x"]) + 2,
             int((*dialog)["y"]) + fh + 2 + int(field["y"]) + 2, 40, fh - 2},
        };
        for (const Area& a : areas) {
            SCOPED_TRACE(a.what);
            Area scaled{a.what, a.x * width / screenWidth, a.y * height / screenHeight,
                        a.w * width / screenWidth, a.h * height / screenHeight};
            EXPECT_GE(colours(rgba, width, scaled), 2u);
        }
    }
}

TEST_F(ControlPanelShellTest, PanelAsItLooks) {
    struct LookCase {
        const char* name;   // reference picture
        std::string setup;  // settings file
        const char* action; // what the picture shows, after opening
    };
    const LookCase cases[] = {
        {"control_panel_mode12", readFile(std::string(VELMORA_BUILD_DIR) + "/drive_c/SETUP.INI"),
         "type n\nwait 2\n"},
        // The load-time defaults, made for the two colours of mode 6.
        {"control_panel_mode6",
         "6\n0\n0\n1\n1\n1\n0\n0\n1\n0\n0\n0\n255\n0\n0\n1\n1\n0\n1\n0\n0\n0\n\n",
         "type a\nwait 2\n"},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.setup.empty());
        writeFile(drive.onC("SETUP.INI"), c.setup);
        const std::string png = drive.path(std::string(c.name) + ".png");
        RunResult run = runScript(drive, OPEN_PANEL + c.action + "screenshot " + png + "\n");
        ASSERT_TRUE(run.dump.is_object()) << run.output;
        EXPECT_TRUE(matchesReference(png, c.name));
    }
}

} // namespace
