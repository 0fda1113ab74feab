// The control panel and its New shortcut dialog: layout, keys, the version box, failures.
#include <cstring>
#include <string>

#include "apps/control_panel.h"
#include "control_panel/control_panel_fixture.h"
#include "dos/dos.h"
#include "widgets/widget.h"

namespace {

// Opens the control panel and its dialog, calls their handlers directly, and reads the outcome
// from the shared shell state and the message box records. A handler gets an event and a pointer
// to a key cell; it writes -1 there once the key is used, and a command key comes back as the hit
// of the matching button. A box is raised inside the call under test, so answerBoxes comes before
// that call and the records are read after it. The dialog edits its name field inside the handler
// as well, so those keystrokes are also supplied beforehand.
TEST_F(ControlPanelTest, KeysChooseTheCommands) {
    struct KeyCase {
        int16_t key;      // key cell
        int16_t expected; // the hit rectangle of controlPanelKey(key, hit 7)
    };
    // Letters match in either case. A key without a command hands back the hit passed in, so 'x'
    // with hit 7 stays hit 7 and does not turn into "no event".
    const KeyCase cases[] = {{'c', 0}, {'C', 0}, {'f', 1}, {'F', 1}, {'n', 2}, {'N', 2},
                             {'a', 3}, {'A', 3}, {'x', 7}, {'1', 7}, {13, 7},  {27, 7}};
    for (const KeyCase& c : cases) {
        EXPECT_EQ(controlPanelKey(c.key, hitEvent(7)), hitEvent(c.expected)) << "key " << c.key;
    }
}

TEST_F(ControlPanelTest, WindowHoldsThreeIconButtonsAndTheAboutButton) {
    struct Expected {
        uint8_t kind;        // widget kind
        int16_t x;           // position in the body
        int16_t y;           //
        int16_t width;       // size
        const char* caption; // text with its accelerator mark
    };
    // Both font heights are tried because the title row, fontHeight + 2, shifts the hit rectangles
    // and sets the text button's height: 10 with the 8-line font, 18 with the 16-line one.
    // resetWindows lets the second pass start again at the first cascade position.
    for (uint8_t fontHeight : {8, 16}) {
        SCOPED_TRACE(int(fontHeight));
        resetWindows();
        shell.look.fontHeight = fontHeight;
        const int16_t row = static_cast<int16_t>(fontHeight + 2);
        Window* panel = createControlPanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_STREQ(panel->title, "Control Panel");
        EXPECT_EQ(panel->x, 40); // the cascade position of a first window
        EXPECT_EQ(panel->y, 40);
        EXPECT_EQ(panel->width, 250);
        EXPECT_EQ(panel->height, 70);
        EXPECT_EQ(panel->flags, WF_MINIMIZABLE);
        EXPECT_EQ(panel->handler, controlPanelHandler);
        EXPECT_NE(panel->icon, nullptr);
        EXPECT_EQ(panel->appData, nullptr);
        EXPECT_EQ(shell.windows.windowList[shell.windows.activeWindow], panel);

        // The mark stands apart from the text because a hex escape takes in every hex digit that
        // follows: "\x11C" would be one escape that swallows the C of "Configuration". F and A are
        // hex digits too.
        const Expected widgets[] = {
            {WK_ICONBUTTON, 10, 5, 68,
             "\x11"
             "Configuration"},
            {WK_ICONBUTTON, 90, 5, 68,
             "\x11"
             "File types"},
            {WK_ICONBUTTON, 170, 5, 68,
             "\x11"
             "New shortcut"},
            {WK_BUTTON, 10, 50, 150,
             "\x11"
             "About Velmora"},
        };
        ASSERT_EQ(panel->widgetCount, 4);
        ASSERT_EQ(panel->hitRectCount, 4);
        for (int i = 0; i < 4; i++) {
            const Widget* widget = panel->widgets[i];
            const Expected& e = widgets[i];
            EXPECT_EQ(widget->kind, e.kind) << i;
            EXPECT_EQ(widget->x, e.x) << i;
            EXPECT_EQ(widget->y, e.y) << i;
            EXPECT_EQ(widget->width, e.width) << i;
            // Icon buttons keep a height of 39 with either font; only the text button grows with
            // it.
            EXPECT_EQ(widget->height, e.kind == WK_BUTTON ? row : 39) << i;
            EXPECT_STREQ(widget->text, e.caption) << i;
            // Hit rectangle i is widget i's, measured from the top of the title bar.
            EXPECT_EQ(panel->hitRects[i].widget, i);
            // Widget positions leave out the title row and hit rectangles include it, so with the
            // 8-line font "About" at y 50 has its rectangle start at 60.
            EXPECT_EQ(panel->hitRects[i].y1, e.y + row) << i;
        }
        EXPECT_EQ(panel->widgets[3]->textColor, shell.look.textColor);
    }
}

TEST_F(ControlPanelTest, EachOpeningMakesANewWindow) {
    initDesktop();
    // Icon 2 is the control panel among the built-in icons. Opening it twice must not bring the
    // first window back to the front but make a second one.
    shell.desktop.selectedIcon = 2;
    openSelectedIcon(nullptr);
    openSelectedIcon(nullptr);
    ASSERT_EQ(shell.windows.windowCount, 2);
    EXPECT_STREQ(shell.windows.windowList[0]->title, "Control Panel");
    EXPECT_STREQ(shell.windows.windowList[1]->title, "Control Panel");
    // Each new window is shifted by one title row, for example from 40 to 50 with a font height of
    // 8.
    EXPECT_EQ(shell.windows.windowList[1]->x,
              shell.windows.windowList[0]->x + shell.look.fontHeight + 2); // cascaded
    EXPECT_EQ(shell.windows.activeWindow, 1);
}

TEST_F(ControlPanelTest, MissingButtonIconLeavesNoPanel) {
    for (const char* icon : {"PREFSET", "EXTBIND", "LNKSMITH"}) {
        SCOPED_TRACE(icon);
        const std::string name = std::string("ICONS/") + icon + ".ICO";
        const std::string path = drive + "/" + name;
        // Renamed, not deleted: one icon at a time is missing, and the last part of the test needs
        // all three back to get a panel at all.
        std::filesystem::rename(path, path + ".away");
        resetMessageBoxes();
        // Taken just before the call, so the later comparison counts only what the failed opening
        // leaves behind.
        const uint32_t bytes = heapBytesInUse();
        answerBoxes(1);
        EXPECT_EQ(createControlPanel(), nullptr);
        drainKeys();
        std::filesystem::rename(path + ".away", path);
        EXPECT_EQ(shell.windows.windowCount, 0);
        EXPECT_EQ(shell.windows.activeWindow, -1);
        // The list arrays keep their storage; nothing of the window stays.
        EXPECT_LE(heapBytesInUse(), bytes + sizeof(Window*) + sizeof(uint16_t));
        // A missing icon file is reported with the same text as a lack of memory, and only once.
        ASSERT_EQ(messageBoxRecordCount(), 1);
        EXPECT_STREQ(messageBoxRecord(0)->text, "Not enough memory.");
    }
    // A missing window icon is no failure: the window is shown without one.
    std::filesystem::remove(drive + "/ICONS/CPANEL.ICO");
    Window* panel = createControlPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->icon, nullptr);
}

TEST_F(ControlPanelTest, EveryFailedAllocationLeavesTheWindowsAsTheyWere) {
    struct Opener {
        const char* name;  // what is opened
        Window* (*open)(); // the opening routine
        uint16_t widgets;  // widgets of a complete window
    };
    const Opener openers[] = {{"control panel", createControlPanel, 4},
                              {"new shortcut dialog", showNewShortcutDialog, 3}};
    for (const Opener& opener : openers) {
        resetWindows();
        // An ordinary window is open first, so a failed opening has something to disturb: it must
        // still be alone in the list and active again afterwards.
        ASSERT_NE(plainWindow(300, 300), nullptr);
        Window* before = shell.windows.windowList[0];
        int failures = 0;
        // Each pass lets a later allocation fail, which stops the opening at a different stage of
        // construction. A fixed range is used, so some passes may open the window after all.
        for (uint32_t failing = 1; failing <= 40; failing++) {
            SCOPED_TRACE(std::string(opener.name) + ", allocation " + std::to_string(failing));
            resetMessageBoxes();
            const uint32_t bytes = heapBytesInUse();
            answerBoxes(2); // createWindow's box, then the opener's own
            // Armed last, so that the count starts with the opener's own allocations, and switched
            // off right after the call so that the checks and the next pass are not hit.
            heapFailNth(failing);
            Window* window = opener.open();
            heapFailNth(0);
            drainKeys();
            // A window that opens in spite of the armed failure must have all its widgets; a
            // half-filled one is an error. It is destroyed so that the next pass starts with one
            // window again.
            if (window != nullptr) {
                EXPECT_EQ(window->widgetCount, opener.widgets);
                destroyWindow(window);
                continue;
            }
            failures++;
            EXPECT_EQ(shell.windows.windowCount, 1);
            EXPECT_EQ(shell.windows.windowList[0], before);
            EXPECT_EQ(shell.windows.activeWindow, 0);
            // The slack is one more entry in each list array, which may stay enlarged after the
            // window itself is gone.
            EXPECT_LE(heapBytesInUse(), bytes + sizeof(Window*) + sizeof(uint16_t));
            // One or two boxes may have appeared, depending on where the failure struck, so only
            // the last one's text is compared.
            ASSERT_GE(messageBoxRecordCount(), 1);
            EXPECT_STREQ(messageBoxRecord(messageBoxRecordCount() - 1)->text, "Not enough memory.");
        }
        // Guards the loop itself: if the armed failures never reached the opener, every pass would
        // take the success branch and prove nothing.
        EXPECT_GE(failures, 10) << opener.name; // window, widgets, texts, icons, rectangles
    }
}

TEST_F(ControlPanelTest, AboutShowsTheVersionInAnInfoBox) {
    Window* panel = createControlPanel();
    ASSERT_NE(panel, nullptr);
    struct AboutCase {
        WindowEvent event; // event given
        int16_t key;       // key cell given, -1 none
    };
    // Mouse and keyboard must lead to the same command. In the last case both are given and the
    // key wins: hit 0 with 'a' returns hit 3.
    const AboutCase cases[] = {
        {hitEvent(3), -1}, {noEvent(), 'a'}, {noEvent(), 'A'}, {hitEvent(0), 'a'}};
    for (const AboutCase& c : cases) {
        resetMessageBoxes();
        answerBoxes(1);
        // A copy, since the handler writes -1 through the pointer and the cases are const.
        int16_t key = c.key;
        EXPECT_EQ(controlPanelHandler(panel, c.event, nullptr, &key), hitEvent(3));
        EXPECT_EQ(key, -1);
        ASSERT_EQ(messageBoxRecordCount(), 1);
        EXPECT_STREQ(messageBoxRecord(0)->title, "Info");
        EXPECT_STREQ(messageBoxRecord(0)->text, "Velmora version 1.0 - build 111");
        EXPECT_EQ(messageBoxRecord(0)->result, 0); // OK
    }
}

TEST_F(ControlPanelTest, OtherKeysAreUsedUpWithoutACommand) {
    Window* panel = createControlPanel();
    ASSERT_NE(panel, nullptr);
    struct KeyCase {
        int16_t key;      // key cell
        int16_t scanCode; // scan code waiting after a 0, or -1
    };
    // 67 and 65 (F9, F7) are the codes of "C" and "A": read later as characters, they would
    // run a command.
    const KeyCase cases[] = {{'x', -1}, {13, -1}, {0, 67}, {0, 65}};
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.key);
        // A cell of 0 announces an extended key whose scan code is still waiting to be read. The
        // handler has to fetch that second half as well, which the dosKeyWaiting check below
        // confirms.
        if (c.scanCode >= 0) {
            dosPushKey(static_cast<uint8_t>(c.scanCode)); // as the main loop leaves it
        }
        int16_t key = c.key;
        EXPECT_EQ(controlPanelHandler(panel, noEvent(), nullptr, &key), noEvent());
        EXPECT_EQ(key, -1);
        EXPECT_FALSE(dosKeyWaiting());
    }
    EXPECT_EQ(messageBoxRecordCount(), 0);
    EXPECT_EQ(shell.windows.windowCount, 1);
    // Without a key the event goes back unchanged; the other windows' turn is -100.
    EXPECT_EQ(controlPanelHandler(panel, noEvent(), nullptr, nullptr), noEvent());
    // Hit 40 belongs to none of the four buttons, so it has to come back as it was and not be
    // turned into "no event".
    EXPECT_EQ(controlPanelHandler(panel, hitEvent(40), nullptr, nullptr), hitEvent(40));
}

TEST_F(ControlPanelTest, NewShortcutOpensTheDialogWithTheDesktopFolder) {
    Window* panel = createControlPanel();
    ASSERT_NE(panel, nullptr);
    int16_t key = 'n';
    // The key returns the New shortcut button's hit, 2, and the dialog is already open when the
    // handler returns.
    EXPECT_EQ(controlPanelHandler(panel, noEvent(), nullptr, &key), hitEvent(2));
    ASSERT_EQ(shell.windows.windowCount, 2);
    Window* dialog = shell.windows.windowList[1];
    EXPECT_EQ(shell.windows.windowList[shell.windows.activeWindow], dialog);
    EXPECT_STREQ(dialog->title, "New shortcut");
    EXPECT_EQ(dialog->width, 250);
    EXPECT_EQ(dialog->height, 60);
    EXPECT_EQ(dialog->flags, WF_MINIMIZABLE);
    EXPECT_EQ(dialog->handler, newShortcutHandler);
    EXPECT_EQ(dialog->x, panel->x + shell.look.fontHeight + 2);
    ASSERT_EQ(dialog->widgetCount, 3);
    const Widget* label = dialog->widgets[0];
    const Widget* field = dialog->widgets[1];
    const Widget* button = dialog->widgets[2];
    EXPECT_EQ(label->kind, WK_LABEL);
    EXPECT_STREQ(label->text, "\x11Shortcut filename:");
    EXPECT_EQ(field->kind, WK_TEXTFIELD);
    EXPECT_STREQ(field->text, "DESKTOP\\");
    EXPECT_EQ(field->count, 81);
    EXPECT_EQ(field->x, 110);
    EXPECT_EQ(field->width, 100);
    EXPECT_EQ(button->kind, WK_BUTTON);
    EXPECT_STREQ(button->text, "\x11Run shortcut editor");
    // The button's place follows the font: y is 21 with a height of 8 and 29 with 16.
    EXPECT_EQ(button->y, shell.look.fontHeight + 13);
    // The label has no hit rectangle, so the field's is 0 and the button's 1.
    ASSERT_EQ(dialog->hitRectCount, 2);
    EXPECT_EQ(dialog->hitRects[0].widget, 1);
    EXPECT_EQ(dialog->hitRects[1].widget, 2);
}

TEST_F(ControlPanelTest, DialogKeysAreAlwaysUsedUp) {
    Window* dialog = showNewShortcutDialog();
    ASSERT_NE(dialog, nullptr);
    machineKeyPress(27); // leaves the editing the dialog opens with
    // With -1 in the cell no key is passed in; this first call only runs the field's editing,
    // which takes the Esc pressed above. Without it the keys below would meet a dialog still in
    // its editing state.
    int16_t none = -1;
    EXPECT_EQ(newShortcutHandler(dialog, noEvent(), nullptr, &none), noEvent());
    // The casts give all elements one type; a plain {'x', 'c', 13} mixes char and int, and the
    // loop could not deduce its list type.
    for (int16_t given : {int16_t{'x'}, int16_t{'c'}, int16_t{13}}) {
        int16_t key = given;
        EXPECT_EQ(newShortcutHandler(dialog, noEvent(), nullptr, &key), noEvent());
        EXPECT_EQ(key, -1);
    }
    dosPushKey(19); // the scan code of an extended key ("R" would be 82 = Ins)
    int16_t key = 0;
    EXPECT_EQ(newShortcutHandler(dialog, noEvent(), nullptr, &key), noEvent());
    EXPECT_FALSE(dosKeyWaiting());
    EXPECT_EQ(shell.windows.windowCount, 1);
}

TEST_F(ControlPanelTest, EditingTheNameAndLeavingWithEscKeepsTheDialog) {
    Window* dialog = showNewShortcutDialog();
    ASSERT_NE(dialog, nullptr);
    // The whole input is supplied before the handler is called, because editing runs to its end
    // inside that single call. Esc comes last to finish it.
    for (char c : std::string("GAME.LNK")) {
        machineKeyPress(static_cast<uint8_t>(c));
    }
    machineKeyPress(27);
    int16_t key = -1; // the name is being edited as the dialog opens
    EXPECT_EQ(newShortcutHandler(dialog, noEvent(), nullptr, &key), noEvent());
    // Typing continues after the preset folder, and Esc keeps the typed text instead of restoring
    // "DESKTOP\".
    EXPECT_STREQ(dialog->widgets[1]->text, "DESKTOP\\GAME.LNK");
    EXPECT_EQ(shell.windows.windowCount, 1);
    // Leaving the field must not count as pressing the button: no program has been started.
    EXPECT_EQ(machineExecRecords().size(), 0u);
}

} // namespace
