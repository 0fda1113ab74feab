// Applying the settings again: the mode and font decision, the fonts reloaded, windows, hit
// rectangles and the pointer kept usable on the new screen.
#include <string>

#include "apps/control_panel.h"
#include "control_panel/control_panel_fixture.h"
#include "widgets/widget.h"

namespace {

class ApplySettingsTest : public ControlPanelTest {
  protected:
    // The shell as start-up leaves it for a settings file starting with `modeLine`.
    void startWith(int modeLine) {
        gfxReset(); // releases the fonts of a start before
        resetSettings();
        writeSetup(modeLine);
        readSettings();
        loadFont(shell.look.normalFontName, &shell.screen.normalFont);
        setVideoMode(shell.look.videoModeSetting);
    }
};

TEST_F(ApplySettingsTest, NewModeLineSetsModeAndFont) {
    struct ModeCase {
        const char* name;   // the change
        int before;         // first line at start-up, -1: none (no file at all)
        int after;          // first line when applied, -1: the file deleted meanwhile
        uint8_t mode;       // videoMode afterwards
        uint8_t fontHeight; // fontHeight afterwards
        const char* font;   // file normalFont then holds
        uint16_t width;     // screen afterwards
        uint16_t height;    //
    };
    const ModeCase cases[] = {
        {"6 to 18", 6, 18, 0x12, 8, "CGA", 640, 480},
        {"6 to 50", 6, 50, 0x12, 16, "VGA", 640, 480},
        {"50 to 6", 50, 6, 0x06, 8, "CGA", 640, 200},
        {"18 to 51", 18, 51, 0x13, 16, "VGA", 320, 200},
        {"6 to 38", 6, 38, 0x06, 16, "VGA", 640, 200},
        {"16 unchanged", 16, 16, 0x10, 8, "CGA", 640, 350},
        // The reduced value is decided on again: mode 18 now with the small font.
        {"50, then the file deleted", 50, -1, 0x12, 8, "CGA", 640, 480},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        startWith(c.before);
        if (c.after >= 0) {
            writeSetup(c.after);
        } else {
            std::filesystem::remove(drive + "/SETUP.INI");
        }
        applySettings(nullptr);
        EXPECT_EQ(shell.screen.videoMode, c.mode);
        EXPECT_EQ(shell.look.fontHeight, c.fontHeight);
        EXPECT_EQ(shell.screen.screenWidth, c.width);
        EXPECT_EQ(shell.screen.screenHeight, c.height);
        EXPECT_TRUE(holds(shell.screen.normalFont, sampleFont(c.font)));
        EXPECT_EQ(shell.screen.monoFont, nullptr); // loaded only once the text viewer asks for it
    }
}

TEST_F(ApplySettingsTest, ColoursAndSaverAreReadAgainAndTheScreenRedrawn) {
    startWith(18);
    writeFile("SETUP.INI", "18\n1\n8\n15\n7\n7\n1\n8\n15\n0\n15\n8\n5\n14\n0\n15\n14\n0\n15\n7\n"
                           "1\n300\nSTARS.EXE");
    applySettings(nullptr);
    EXPECT_EQ(shell.look.desktopColor, 5);
    EXPECT_EQ(shell.settings.saverTimeout, 300);
    EXPECT_STREQ(shell.settings.saverProgram, "STARS.EXE");
    EXPECT_EQ(pixel(600, 300), 5); // the desktop in its new colour
}

TEST_F(ApplySettingsTest, MissingFontFileLeavesNoFreedFontBehind) {
    startWith(6);
    ASSERT_NE(shell.screen.normalFont, nullptr);
    std::filesystem::remove(drive + "/FONTS/VGA.FON");
    writeSetup(50);
    initDesktop();
    ASSERT_NE(createControlPanel(), nullptr);
    applySettings(nullptr); // draws every caption with whatever normalFont is now
    EXPECT_EQ(shell.screen.normalFont, nullptr);
    EXPECT_EQ(shell.look.fontHeight, 16);
}

TEST_F(ApplySettingsTest, LoadedMonospaceFontFollowsANewLetter) {
    startWith(18);
    loadFont(shell.look.monoFontName, &shell.screen.monoFont);
    ASSERT_TRUE(holds(shell.screen.monoFont, sampleFont("CGAMON")));
    struct MonoCase {
        int modeLine;     // applied
        const char* mono; // monoFont afterwards
    } cases[] = {{50, "VGAMON"}, {48, "VGAMON"}, {18, "CGAMON"}, {6, "CGAMON"}};
    for (const MonoCase& c : cases) {
        SCOPED_TRACE(c.modeLine);
        writeSetup(c.modeLine);
        applySettings(nullptr);
        EXPECT_TRUE(holds(shell.screen.monoFont, sampleFont(c.mono)));
    }
}

TEST_F(ApplySettingsTest, FontsKeepDrawingAfterManyChanges) {
    startWith(18);
    loadFont(shell.look.monoFontName, &shell.screen.monoFont);
    for (int round = 0; round < 24; round++) {
        SCOPED_TRACE(round);
        writeSetup(round % 3 == 0 ? 18 : 50);
        applySettings(nullptr);
        EXPECT_GT(drawGlyph('A', 10, 10, 1, shell.look.fontHeight, shell.screen.normalFont), 0);
        EXPECT_GT(drawGlyph('A', 10, 40, 1, shell.look.fontHeight, shell.screen.monoFont), 0);
    }
}

TEST_F(ApplySettingsTest, SmallerScreenBringsWindowsBackWithinReach) {
    startWith(18);
    struct Place {
        int16_t x;      // before
        int16_t y;      //
        int16_t width;  // body size
        int16_t height; //
        int16_t afterX; // after mode 6
        int16_t afterY; //
        int16_t afterHeight;
    };
    const Place places[] = {
        {490, 460, 150, 10, 490, 180, 10},  // the clock's corner of 640 x 480
        {40, 40, 250, 70, 40, 40, 70},      // still on the screen
        {100, 150, 200, 100, 100, 90, 100}, // reaching below the new bottom edge
        {400, 150, 200, 300, 400, 0, 190},  // taller than the new screen: fitted as when made
    };
    for (const Place& p : places) {
        ASSERT_NE(createWindow(p.x, p.y, p.width, p.height, "W", 1, 1, nullptr, nullptr), nullptr);
    }
    Window* maximised = createWindow(400, 400, 200, 60, "M", 1, 1, nullptr, nullptr);
    maximizeWindow(maximised);
    for (uint16_t i = 0; i < shell.windows.windowCount; i++) {
        shell.windows.windowList[i]->flags &= static_cast<uint8_t>(~WF_RESIZED);
    }
    writeSetup(6);
    applySettings(nullptr);
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(shell.windows.windowList[i]->x, places[i].afterX) << i;
        EXPECT_EQ(shell.windows.windowList[i]->y, places[i].afterY) << i;
        EXPECT_EQ(shell.windows.windowList[i]->width, places[i].width) << i;
        EXPECT_EQ(shell.windows.windowList[i]->height, places[i].afterHeight) << i;
        // Same font: only a window made smaller is laid out again.
        EXPECT_EQ((shell.windows.windowList[i]->flags & WF_RESIZED) != 0,
                  places[i].afterHeight != places[i].height)
            << i;
    }
    // The maximised window covers the new screen, is laid out again by its handler, and
    // comes back where the new screen can show it.
    EXPECT_EQ(maximised->x, 0);
    EXPECT_EQ(maximised->y, 0);
    EXPECT_EQ(maximised->width, 640);
    EXPECT_EQ(maximised->height, 190);
    EXPECT_NE(maximised->flags & WF_RESIZED, 0);
    EXPECT_EQ(maximised->savedX, 400);
    EXPECT_EQ(maximised->savedY, 130);

    // A larger screen moves nothing.
    shell.windows.windowList[0]->x = 600;
    writeSetup(18);
    applySettings(nullptr);
    EXPECT_EQ(shell.windows.windowList[0]->x, 600);
    EXPECT_EQ(shell.windows.windowList[0]->y, 180);
}

TEST_F(ApplySettingsTest, HitRectanglesAndDragAreaFollowTheTitleBar) {
    startWith(18);
    shell.pointer.dragArea = static_cast<DragRect*>(farCalloc(1, sizeof(DragRect)));
    Window* resizable = plainWindow(300, 300);
    Window* panel = createControlPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->hitRects[3].y1, 50 + 10);
    writeSetup(50);
    applySettings(nullptr);
    EXPECT_EQ(panel->hitRects[3].y1, 50 + 18);
    EXPECT_EQ(panel->hitRects[0].y1, 5 + 18);
    EXPECT_EQ(panel->hitRects[0].y2, 5 + 39 + 18);
    EXPECT_EQ(shell.pointer.dragArea->y1, panel->y);
    EXPECT_EQ(shell.pointer.dragArea->y2, panel->y + 18);
    EXPECT_EQ(shell.pointer.dragArea->x2, panel->x + panel->width);
    // A resizable window is laid out again by its handler for the new rows and buttons.
    EXPECT_NE(resizable->flags & WF_RESIZED, 0);
    EXPECT_EQ(panel->flags, WF_MINIMIZABLE);
    farFree(shell.pointer.dragArea);
}

TEST_F(ApplySettingsTest, PointerStaysOnTheNewScreenAndIsSavedThere) {
    struct PointerCase {
        int16_t x;      // before, on 640 x 480
        int16_t y;      //
        int16_t afterX; // after mode 0x13 (320 x 200)
        int16_t afterY; //
    } cases[] = {{500, 400, 319, 199}, {100, 50, 100, 50}, {639, 479, 319, 199}};
    for (const PointerCase& c : cases) {
        startWith(18);
        MouseState mouse{c.x, c.y, 0};
        writeSetup(51);
        applySettings(&mouse);
        EXPECT_EQ(mouse.x, c.afterX);
        EXPECT_EQ(mouse.y, c.afterY);
        EXPECT_EQ(shell.pointer.pointerSaveUnder.x, c.afterX);
        EXPECT_EQ(shell.pointer.pointerSaveUnder.y, c.afterY);
    }
}

} // namespace
