// The window's geometry with the sample fonts: no label under its field, no caption past its
// button, no widget over another, and a new size keeps it so.
#include <string>

#include "fileman/file_manager.h"
#include "fileman_fixture.h"
#include "gfx/gfx.h"
#include "pc/heap.h"
#include "widgets/widget.h"
#include "wm/window.h"

namespace {

int16_t textWidth(const char* text) {
    return drawTextRun(0, shell.screen.screenHeight, text, 0, shell.look.fontHeight, 0x7FFF, 0).x;
}

struct Box {
    int x1, y1, x2, y2; // body pixels, right and bottom exclusive
};

Box boxOf(const Widget* widget) {
    const int width = widget->kind == WK_SCROLLBAR ? ScrollBarThickness : widget->width;
    const int height = widget->kind == WK_SCROLLBAR ? widget->width + 26 : widget->height;
    return {widget->x, widget->y, widget->x + width, widget->y + height};
}

bool overlap(const Box& a, const Box& b) {
    return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}

// Everything fits: labels end before their fields, captions inside their buttons, the
// clickable widgets apart and inside the body.
void expectTidy(const Window* window) {
    for (int16_t label : {2, 3}) {
        const Widget* text = window->widgets[label];
        EXPECT_LT(text->x + textWidth(text->text), window->widgets[FM_DIRECTORY_FIELD]->x)
            << text->text;
    }
    for (uint16_t i = 0; i < window->widgetCount; i++) {
        const Widget* widget = window->widgets[i];
        if (widget->kind == WK_LABEL) {
            continue;
        }
        const Box box = boxOf(widget);
        EXPECT_LE(box.x2, window->width) << i;
        EXPECT_LE(box.y2, window->height) << i;
        if (widget->kind == WK_BUTTON) {
            EXPECT_LE(textWidth(widget->text) + 10, widget->width - 8) << widget->text;
        }
        for (uint16_t j = i + 1; j < window->widgetCount; j++) {
            if (window->widgets[j]->kind != WK_LABEL) {
                EXPECT_FALSE(overlap(box, boxOf(window->widgets[j]))) << i << " and " << j;
            }
        }
    }
}

class LayoutTest : public FileManagerTest {};

TEST_F(LayoutTest, ANarrowFontGivesThePlainestGeometry) {
    const FileManagerLayout layout = fileManagerLayout();
    EXPECT_EQ(layout.fieldX, 70);
    EXPECT_EQ(layout.buttonWidth, 60);
    EXPECT_EQ(layout.fileInfoWidth, 60);
    EXPECT_EQ(layout.driveInfoX, 75);
    EXPECT_EQ(layout.driveInfoWidth, 68);
    EXPECT_EQ(layout.createWidth, 133);
    EXPECT_EQ(layout.width, 250);
    Window* window = open();
    ASSERT_NE(window, nullptr);
    expectTidy(window);
}

TEST_F(LayoutTest, TheSampleFontsGetRoomForEveryText) {
    for (uint8_t height : {8, 16}) {
        SCOPED_TRACE(height);
        farFree(shell.screen.normalFont);
        shell.screen.normalFont = nullptr;
        shell.look.fontHeight = height;
        loadFont(height == 8 ? "FONTS/CGA.FON" : "FONTS/VGA.FON", &shell.screen.normalFont);
        ASSERT_NE(shell.screen.normalFont, nullptr);
        Window* window = open();
        ASSERT_NE(window, nullptr);
        expectTidy(window);
        EXPECT_EQ(window->height, 190);
        // One slot per row shown, so the cursor keys reach every entry.
        EXPECT_EQ(window->widgets[FM_LIST]->count, 100 / (height + 2));

        // Wider and taller: the right-hand column keeps to the edge, the list grows.
        const int16_t listWidth = window->widgets[FM_LIST]->width;
        window->width = static_cast<int16_t>(window->width + 50);
        window->height = 250;
        window->flags |= WF_RESIZED;
        send(window, noEvent());
        expectTidy(window);
        EXPECT_EQ(window->widgets[FM_LIST]->width, listWidth + 50);
        EXPECT_EQ(window->widgets[FM_LIST]->height, 160);
        EXPECT_EQ(window->widgets[FM_FIRST_BUTTON]->x + window->widgets[FM_FIRST_BUTTON]->width,
                  window->width - 10);
        destroyWindow(window);
    }
}

TEST_F(LayoutTest, BoxesAreWideEnoughForTheirTexts) {
    shell.look.fontHeight = 16;
    farFree(shell.screen.normalFont);
    shell.screen.normalFont = nullptr;
    loadFont("FONTS/VGA.FON", &shell.screen.normalFont);
    const char* text = "Replace C:\\DOCS\\MANUALS\\OLD\\README.TXT in the destination directory?";
    ASSERT_GT(textAdvance(text) + 20, 300) << "a text wider than the box asked for";
    EXPECT_EQ(messageWidth(300, text), textAdvance(text) + 20);
    EXPECT_GT(messageWidth(300, text), 300);
    EXPECT_EQ(messageWidth(300, "Info"), 300);
    EXPECT_EQ(messageWidth(200, std::string(200, 'W').c_str()), shell.screen.screenWidth - 20);
}

TEST_F(LayoutTest, AWindowTooTallForTheCascadeStartsHigherUp) {
    // 640 x 200: the body of 190 and its title bar fit only at the top.
    setVideoMode(6);
    Window* window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->y, 0);
    EXPECT_EQ(window->y + shell.look.fontHeight + 2 + window->height, 200);
}

} // namespace
