// Pictures of a dialog with every widget kind, a text field being edited and a message box
// with its help button, in the two-colour and the sixteen-colour mode. They are written to
// the folder named by VELMORA_WIDGET_SHOTS when it is set (for looking at them), else into
// the test's own folder; the test itself checks only that each picture shows something.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "apps/settings.h"
#include "gfx/gfx.h"
#include "input/input.h"
#include "pc/heap.h"
#include "pc/machine.h"
#include "pc/mouse.h"
#include "vga/video.h"
#include "widget_fixture.h"
#include "widgets/message_box.h"
#include "widgets/text_field_edit.h"
#include "widgets/widget.h"
#include "wm/window.h"

namespace {

// One row of settings for a video mode, which apply copies into the shell.
struct Look {
    uint8_t mode;
    uint8_t fontHeight;
    const char* font;
    // The table fills these by position, so their order must match its rows. Note that selected
    // comes last, after scrollBar: the mode 0x12 row ends with selectedText 15, scrollBar 8,
    // selected 1.
    uint8_t active, inactive, titleText, window, text, light, dark, desktop, field, focused,
        fieldText, selectedText, scrollBar, selected;
};

// Mode 6 in black on white; mode 0x12 as the sample drive's settings have it.
const Look looks[] = {
    {0x06, 8, "FONTS/CGA.FON", 0, 0, 1, 1, 0, 1, 0, 0x55, 1, 1, 0, 1, 0, 0},
    {0x12, 16, "FONTS/VGA.FON", 1, 8, 15, 7, 0, 15, 8, 3, 15, 11, 0, 15, 8, 1},
};

// Renders the adapter's current screen and saves it. The result is false when the file cannot be
// opened, for instance because the folder does not exist, or when libpng reports an error.
bool writePng(const std::string& path) {
    const int width = adapterWidth();
    const int height = adapterHeight();
    // Four bytes a pixel: a 640 by 480 screen needs 1,228,800 bytes.
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    adapterRenderRgba(rgba.data());
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here with a non-zero value, so the structures and
    // the file are released in this branch. The pixel buffer is built before this point, so the
    // jump skips no destructor.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    // Without interlacing one pass over the rows, top to bottom, is enough.
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; y++) {
        // The buffer has no padding between rows: at width 640, row 2 starts at byte 5120.
        png_write_row(png, &rgba[static_cast<size_t>(y) * static_cast<size_t>(width) * 4]);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return true;
}

// How many different colours the picture has.
size_t colourCount() {
    std::vector<uint8_t> rgba(static_cast<size_t>(adapterWidth()) *
                              static_cast<size_t>(adapterHeight()) * 4);
    adapterRenderRgba(rgba.data());
    std::set<uint32_t> colours;
    for (size_t i = 0; i < rgba.size(); i += 4) {
        // Packs red, green and blue into one number and leaves alpha out: 255, 128, 0 becomes
        // 0xFF8000. A blank screen therefore counts as one colour.
        colours.insert(uint32_t(rgba[i]) << 16 | uint32_t(rgba[i + 1]) << 8 | rgba[i + 2]);
    }
    return colours.size();
}

// Makes a writable far heap copy with its terminator, as newList takes char pointers and the names
// are constants. "DOCS" takes five bytes.
char* heapString(const char* text) {
    char* copy = static_cast<char*>(farAlloc(static_cast<uint32_t>(strlen(text) + 1)));
    strcpy(copy, text);
    return copy;
}

class WidgetScreenshotTest : public WidgetTest {
  protected:
    std::string shotPath(const std::string& name) {
        const char* folder = std::getenv("VELMORA_WIDGET_SHOTS");
        // The fallback is the fixture's drive, not the assets drive the test maps over C:. The
        // folder is not created here.
        return (folder != nullptr ? std::string(folder) : drive.folder) + "/" + name + ".png";
    }
    // Switches the shell to another mode after SetUp has run. As there, the mode comes before the
    // mouse limits and the font height before the font.
    void apply(const Look& look) {
        setVideoMode(look.mode);
        mouseSetLimits(shell.screen.screenWidth, shell.screen.screenHeight);
        shell.look.fontHeight = look.fontHeight;
        farFree(shell.screen.normalFont);
        // Clearing the pointer lets the test's null check notice a font that failed to load, and
        // leaves no pointer to the freed one.
        shell.screen.normalFont = nullptr;
        loadFont(look.font, &shell.screen.normalFont);
        shell.look.activeTitleColor = look.active;
        shell.look.inactiveTitleColor = look.inactive;
        shell.look.titleTextColor = look.titleText;
        shell.look.windowColor = look.window;
        shell.look.textColor = look.text;
        shell.look.lightFrameColor = look.light;
        shell.look.darkFrameColor = look.dark;
        shell.look.desktopColor = look.desktop;
        shell.look.fieldColor = look.field;
        shell.look.focusedFieldColor = look.focused;
        shell.look.fieldTextColor = look.fieldText;
        shell.look.selectedItemTextColor = look.selectedText;
        shell.look.scrollBarColor = look.scrollBar;
        shell.look.selectedItemColor = look.selected;
    }
};

TEST_F(WidgetScreenshotTest, DialogTextFieldAndMessageBox) {
    // The fixture's own drive holds only a made-up font and icon, so a second drive with the real
    // ones takes its place as C: below.
    TempDrive assets(ASSETS_FONTS | ASSETS_ICONS);
    if (!fileExists(assets.onC("FONTS/CGA.FON")) || !fileExists(assets.onC("ICONS/RUNPRMPT.ICO"))) {
        GTEST_SKIP() << "the sample drive's fonts and icons are not built";
    }
    ASSERT_TRUE(machineMapDrive('C', assets.driveC, false));
    for (const Look& look : looks) {
        apply(look);
        ASSERT_NE(shell.screen.normalFont, nullptr);
        // The layout follows the font height: the dialog is 12 * 8 + 40 = 136 high in mode 6 and
        // 232 in mode 0x12.
        const int16_t H = shell.look.fontHeight;
        const std::string mode = look.mode == 6 ? "mode06" : "mode12";
        // The second round must start without the first dialog, since the probe below waits for a
        // window count of exactly 2.
        clearWindows();
        redrawDesktop();

        // A dialog with one widget of every kind.
        Window* dialog = addWindow(40, 30, 420, static_cast<int16_t>(12 * H + 40),
                                   WF_RESIZABLE | WF_MINIMIZABLE);
        // Widgets are numbered in the order they are made: label 0, text field 1, list 2. The
        // scroll bar link and the editing calls below use these numbers, so a widget inserted
        // earlier would shift them.
        newLabel(dialog, 10, 8, "\x11Name of the program:", shell.look.textColor);
        newTextField(dialog, 10, static_cast<int16_t>(H + 12), 200, static_cast<int16_t>(H + 4),
                     "C:\\DOS\\EDIT.COM", 80);
        char* rows[8];
        const char* names[8] = {"AUTOEXEC.BAT", "COMMAND.COM", "CONFIG.SYS", "DOCS",
                                "EDIT.COM",     "README.TXT",  "SETUP.INI",  "TOOLS"};
        for (int i = 0; i < 8; i++) {
            rows[i] = heapString(names[i]);
        }
        // The text field ends at 2 * H + 16, which leaves a gap of 10 pixels.
        const int16_t listTop = static_cast<int16_t>(2 * H + 26);
        Widget* list =
            newList(dialog, 10, listTop, 200, static_cast<int16_t>(5 * (H + 2)), rows, 8);
        // Selects the third row, CONFIG.SYS. The list is five rows of H + 2 high, so only part of
        // its eight names show.
        list->selected = 2;
        // The arrows and the rest of a bar add 26 to its track, so this one is as tall as the
        // list: 24 + 26 = 50 in mode 6. Its maximum 7 is the last of the eight rows, and 2 links
        // it to the list.
        Widget* bar = newScrollBar(dialog, 214, listTop, 0, static_cast<int16_t>(5 * (H + 2) - 26),
                                   7, 2, nullptr);
        bar->position = 2;
        // The same sum sideways: 174 + 26 = 200, the list's width. The -1 links it to no widget.
        Widget* across = newScrollBar(dialog, 10, static_cast<int16_t>(listTop + 5 * (H + 2) + 4),
                                      1, 174, 20, -1, nullptr);
        across->position = 15;
        newIconButton(dialog, 250, listTop, "Run", "ICONS/RUNPRMPT.ICO");
        newButton(dialog, 250, static_cast<int16_t>(listTop + 50), 60, static_cast<int16_t>(H + 2),
                  "\x11OK", shell.look.textColor);
        newButton(dialog, 320, static_cast<int16_t>(listTop + 50), 70, static_cast<int16_t>(H + 2),
                  "Cancel", shell.look.textColor);
        // Drawn only now, because the selection and the bar positions are set directly in the
        // records.
        drawWindow(dialog, true, WD_ALL);
        updatePointer(mouse, shell.screen.videoMemory,
                      PTR_SAVE); // the pointer keeps what it covers
        ASSERT_TRUE(writePng(shotPath(mode + "_dialog")));
        EXPECT_GT(colourCount(), 1u);

        // The text field while it is edited: the caret after "EDIT", one letter typed.
        TextFieldEdit edit = beginTextFieldEdit(dialog, 1, static_cast<int16_t>(dialog->x + 60));
        textFieldKey(dialog, 1, &edit, 'X', 0);
        // The picture is taken from the screen, so the edited field has to be redrawn before it is
        // written.
        redrawTextFieldEdit(dialog, 1, &edit);
        ASSERT_TRUE(writePng(shotPath(mode + "_editing")));
        // Puts the field back to its ordinary look, then saves afresh what lies under the pointer.
        drawWidget(dialog, 1);
        updatePointer(mouse, shell.screen.videoMemory, PTR_SAVE);

        // The exit question with its help button, pictured while it waits.
        bool pictured = false;
        // showMessageBox returns only after the box is answered, so the picture has to be taken
        // from a poll inside it. Two windows mean the dialog and the box. A failed write leaves
        // pictured false, and the next poll tries again.
        onPoll([&] {
            if (!pictured && shell.windows.windowCount == 2) {
                pictured = writePng(shotPath(mode + "_message_box"));
            }
        });
        // Escape is queued beforehand, as nothing can be fed once the call below is waiting.
        feed({key(27)});
        showMessageBox(20, 20, 200, 50, MB_YES_NO, 1, 0, "Exit to dos?", "Exit",
                       "Press [Yes] to exit, [No] to cancel", mouse);
        // The probe refers to pictured and mode, so it is replaced before they go out of scope.
        onPoll(nullptr);
        EXPECT_TRUE(pictured);
        // This releases the widgets only; the window goes with clearWindows in the next round or
        // in TearDown.
        releaseWindowWidgets(dialog);
    }
}

} // namespace
