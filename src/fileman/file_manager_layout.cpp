// The file manager's geometry for the loaded font: labels and captions measured so that none
// is covered by the field beside it or cut at its button's edge.
#include <initializer_list>

#include "fileman/file_manager.h"
#include "gfx/gfx.h"

namespace {

constexpr int16_t LABEL_GAP = 4;        // pixels between a label and its field
constexpr int16_t CAPTION_PADDING = 20; // a caption starts 10 pixels in and keeps 10 clear
constexpr int16_t BUTTON_GAP = 5;       // pixels between "File info" and "Drive info"
constexpr int16_t LIST_WIDTH = 150;     // list width of a new window, at least
constexpr int16_t WINDOW_WIDTH = 250;   // width of a new window, at least

int16_t atLeast(int16_t value, int16_t least) {
    return value < least ? least : value;
}

int16_t buttonFor(const char* caption, int16_t least) {
    return atLeast(static_cast<int16_t>(textAdvance(caption) + CAPTION_PADDING), least);
}

} // namespace

int16_t textAdvance(const char* text) {
    // Drawn below the screen's last row, where nothing shows. The accelerator mark has no
    // glyph and takes no room.
    const TextRunEnd end =
        drawTextRun(0, shell.screen.screenHeight, text, 0, shell.look.fontHeight, 0x7FFF, 0);
    return end.x;
}

FileManagerLayout fileManagerLayout() {
    FileManagerLayout layout{};
    const int16_t labels = atLeast(textAdvance("Directory:"), textAdvance("File names:"));
    layout.fieldX = atLeast(static_cast<int16_t>(10 + labels + LABEL_GAP), 70);
    layout.buttonWidth = 60;
    for (const char* caption : {"Open", "View", "Copy", "Cut", "Paste", "Delete", "Rename"}) {
        layout.buttonWidth = buttonFor(caption, layout.buttonWidth);
    }
    layout.fileInfoWidth = buttonFor("File info", 60);
    layout.driveInfoX = static_cast<int16_t>(10 + layout.fileInfoWidth + BUTTON_GAP);
    layout.driveInfoWidth = buttonFor("Drive info", 68);
    layout.createWidth =
        atLeast(buttonFor("Create directory", 133),
                static_cast<int16_t>(layout.driveInfoX + layout.driveInfoWidth - 10));
    // The list is as wide as the buttons below it; the fields keep 100 pixels at least.
    const int16_t list = atLeast(layout.createWidth, LIST_WIDTH);
    layout.width = atLeast(static_cast<int16_t>(list + 40 + layout.buttonWidth),
                           atLeast(static_cast<int16_t>(layout.fieldX + 110), WINDOW_WIDTH));
    return layout;
}

int16_t messageWidth(int16_t width, const char* text) {
    // The text starts 10 pixels in; the box stands at x 20.
    const int16_t needed = atLeast(static_cast<int16_t>(textAdvance(text) + 20), width);
    const int16_t room = static_cast<int16_t>(shell.screen.screenWidth - 20);
    return needed < room ? needed : atLeast(room, width < room ? width : room);
}
