// Every fixed text of the shell inside its box, at both font heights: window titles before
// their title-bar buttons, labels before the widget beside them, captions inside their
// buttons and icons, the clock's longest time in its body, the window menu's items in the
// menu. Each text is measured with the font file the run loaded, glyph by glyph.
#include <algorithm>
#include <string>
#include <vector>

#include "dos/cp437.h"
#include "screen_scripts.h"
#include "support/velmora_test.h"

namespace {

using nlohmann::json;

// One glyph of a font file: how far it moves the pen and which of its columns have ink.
struct Glyph {
    int advance = 0;     // pixels
    uint8_t columns = 0; // bit c set when column c has a pixel
};

// The records of a font file as the loader sees them, by code (none below 33 or at 255).
std::vector<Glyph> readFont(const std::string& path, int height) {
    const std::string bytes = readFile(path);
    std::vector<Glyph> glyphs(256);
    size_t at = 0;
    for (int code = 33; code <= 254 && at < bytes.size(); ++code) {
        const int width = static_cast<uint8_t>(bytes[at]);
        const size_t size = static_cast<size_t>(height * width / 8);
        Glyph& glyph = glyphs[static_cast<size_t>(code)];
        for (size_t i = 0; i < size && at + 1 + i < bytes.size() && width > 0 && width <= 8; ++i) {
            const auto bits = static_cast<uint8_t>(bytes[at + 1 + i]);
            for (int b = 0; b < 8; ++b) {
                if (bits & (0x80 >> b)) {
                    glyph.columns = static_cast<uint8_t>(glyph.columns | (1 << (b % width)));
                }
            }
        }
        switch (width) {
        case 1:
            glyph.advance = 2;
            break;
        case 2:
            glyph.advance = 3;
            break;
        case 4:
            glyph.advance = (glyph.columns & 0x08) ? 5 : 4;
            break;
        case 8:
            glyph.advance = (glyph.columns & 0x80) ? 9 : (glyph.columns & 0x40) ? 8 : 7;
            break;
        default:
            break;
        }
        at += 1 + size;
    }
    EXPECT_EQ(at, bytes.size()) << path;
    return glyphs;
}

// Where a text drawn at x 0 puts its last pixel (the accelerator's underline included), and
// whether the limit let every character be drawn.
struct Extent {
    int lastInk = -1;
    bool whole = true;
};

Extent measure(const std::vector<Glyph>& font, const std::string& text, int limit) {
    Extent extent;
    int x = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        auto code = static_cast<uint8_t>(text[i]);
        if (code == ' ') {
            x += 4;
        } else if (code == '\t') {
            x += 30;
        } else {
            const bool marked = code == 0x11 && i + 1 < text.size();
            if (marked) {
                code = static_cast<uint8_t>(text[++i]);
            }
            const Glyph& glyph = font[code];
            for (int c = 0; c < 8; ++c) {
                if (glyph.columns & (1 << c)) {
                    extent.lastInk = std::max(extent.lastInk, x + c);
                }
            }
            if (marked) {
                extent.lastInk = std::max(extent.lastInk, x + glyph.advance - 2);
            }
            x += glyph.advance;
        }
        // Drawing stops once a character ends 8 pixels or less before the limit.
        if (i + 1 < text.size() && x + 8 >= limit) {
            extent.whole = false;
            break;
        }
    }
    return extent;
}

// A text, where it starts and what it must stay clear of, in one window's coordinates.
struct Placed {
    std::string what; // for messages: window and kind
    std::string text; // code page 437 bytes
    int x = 0;        // where drawing starts
    int limit = 0;    // the drawing's limit
    int clear = 0;    // the first column that is not the text's: a frame, another widget
};

struct Rect {
    int left, top, right, bottom; // right and bottom exclusive
};

// What a widget covers on the screen, its frame included.
Rect cover(const json& widget, int fontHeight, const std::vector<Glyph>& font) {
    const int x = widget["x"], y = widget["y"], w = widget["width"], h = widget["height"];
    switch (widget["kind"].get<int>()) {
    case 0: { // label: its own text
        const Extent e = measure(font, cp437FromUtf8(widget["text"]), 0x7FFF);
        return {x, y, x + e.lastInk + 1, y + fontHeight};
    }
    case 4: // scroll bar: `width` is the track's length, the arrow boxes 12 square
        if (widget["flags"].get<int>() & 1) {
            return {x - 1, y - 1, x + w + 27, y + 13};
        }
        return {x - 1, y - 1, x + 13, y + w + 27};
    case 5: // icon button: 68 x 39
        return {x - 1, y - 1, x + 69, y + 40};
    default: // button, text field, list: frame one pixel outside
        return {x - 1, y - 1, x + w + 1, y + h + 1};
    }
}

// The fixed texts of one window as the dump shows it, each with its box.
std::vector<Placed> textsOf(const json& window, int fontHeight, const std::vector<Glyph>& font) {
    std::vector<Placed> placed;
    const std::string title = window["title"];
    const int w = window["width"];
    const int flags = window["flags"];
    // A minimised window shows only its title, under its icon in a box 68 pixels wide.
    if (flags & 0x10) {
        placed.push_back({title + ": minimised", cp437FromUtf8(title), 0, 70, 68});
        return placed;
    }
    // The title runs from h + 4 to the first title-bar button (or the frame).
    int titleClear = w;
    if (flags & 0x02) {
        titleClear = w - 2 * fontHeight - 2;
    } else if (flags & 0x01) {
        titleClear = w - fontHeight - 1;
    }
    placed.push_back({title + ": title", cp437FromUtf8(title), fontHeight + 4, w - 24, titleClear});
    const json& widgets = window["widgets"];
    for (const json& widget : widgets) {
        const int kind = widget["kind"];
        const int x = widget["x"];
        const int y = widget["y"];
        const int width = widget["width"];
        const std::string text = cp437FromUtf8(widget["text"]);
        if (kind == 1) {
            placed.push_back({title + ": button", text, x + 10, x + width + 10, x + width});
        } else if (kind == 5) {
            placed.push_back({title + ": icon button", text, x, x + 70, x + 68});
        } else if (kind == 0) {
            // A label ends before whatever stands to its right on its rows, or the frame.
            int clear = w;
            for (const json& other : widgets) {
                const Rect r = cover(other, fontHeight, font);
                if (&other != &widget && r.left > x && r.top < y + fontHeight && y < r.bottom) {
                    clear = std::min(clear, r.left);
                }
            }
            placed.push_back({title + ": label", text, x, w, clear});
            EXPECT_LE(y + fontHeight, window["height"].get<int>())
                << title << ": label below the body: " << text;
        }
    }
    // Shift every text to start at 0, as measure draws it.
    for (Placed& p : placed) {
        p.limit -= p.x;
        p.clear -= p.x;
    }
    return placed;
}

TEST(TextFitTest, EveryFixedTextFitsItsBoxInBothFonts) {
    struct Screen {
        std::string script; // leaves the screen (and any box) open at the end
        const char* title;  // part of the title of the window the screen is for
        int width;          // that window's width as laid down, which no text may widen
    };
    const Screen screens[] = {
        {"", "Clock", 150},
        {"key 13\nwait 2\n", "Run program", 300},
        {"key 13\nwait 2\ntype NOSUCH\nkey 13\nwait 2\n", "Error!", 150},
        {ON_README, "File Manager", 250},
        {ON_README + "type i\nwait 2\n", "README.TXT", 200},
        {ON_README + "type o\nwait 2\n", " - Info", 180},
        {ON_README + "type v\nwait 2\n", "Text viewer", 300},
        {ON_README + "type c\nwait 2\n", "Create directory", 200},
        {ON_README + "type n\nwait 2\n", "Change file name", 200},
        {ON_CURSOR + "key 13\nwait 2\n", "Open file with program", 200},
        {ON_README + "ext 83\nwait 2\n", "Delete file", 200},
        {FILE_MANAGER + "ext 80\next 80\nwait 2\next 83\nwait 2\n", "Delete directory", 250},
        {ON_README + "key 3\nkey 22\nwait 2\n", "Info", 250},
        {CONTROL_PANEL, "Control Panel", 250},
        {CONTROL_PANEL + "type n\nwait 2\n", "New shortcut", 250},
        {CONTROL_PANEL + "type a\nwait 2\n", "Info", 250},
        // Alt+F2 minimises all three (the clock stays).
        {"key 13\nwait 2\nkey 27\nclick 100 30\nwait 2\nclick 100 30\nwait 2\nclick 160 30\nwait "
         "2\n"
         "click 160 30\nwait 2\next 105\nwait 2\n",
         "Control Panel", 250},
        {"key 27\nwait 2\n", "Exit", 200},
        {"key 27\nwait 2\next 59\nwait 2\n", "Help", 250},
    };
    // Texts the dump does not show: the window menu's items, 100 pixels wide from x 2.
    const char* const menuItems[] = {"Move window", "Close window", "(Un)maximize", "Resize",
                                     "Minimize"};
    for (int video : {18, 50}) {
        const int fontHeight = video == 50 ? 16 : 8;
        SCOPED_TRACE("font height " + std::to_string(fontHeight));
        int measured = 0;
        for (const Screen& screen : screens) {
            SCOPED_TRACE(screen.script);
            LookDrive drive(video);
            const std::vector<Glyph> font =
                readFont(drive.onC(video == 50 ? "FONTS/VGA.FON" : "FONTS/CGA.FON"), fontHeight);
            RunResult run = runScript(drive, screen.script, {"--clock", "2026-12-30T23:59:59"});
            ASSERT_TRUE(run.dump.is_object()) << run.output;
            ASSERT_EQ(run.dump["fontHeight"], fontHeight);
            std::vector<Placed> texts;
            bool shown = false;
            for (const json& window : run.dump["windows"]) {
                if (!shown &&
                    window["title"].get<std::string>().find(screen.title) != std::string::npos) {
                    shown = true;
                    EXPECT_EQ(window["width"], screen.width) << screen.title;
                }
                for (Placed& p : textsOf(window, fontHeight, font)) {
                    texts.push_back(p);
                }
            }
            EXPECT_TRUE(shown) << "no window " << screen.title;
            // The built-in icons' captions, 60 pixels apart.
            for (int i = 0; i < 4; ++i) {
                const std::string label = run.dump["icons"][i]["label"];
                texts.push_back({"icon caption", label, 0, 70, 60});
            }
            if (&screen == &screens[0]) {
                for (const char* item : menuItems) {
                    texts.push_back({"window menu", item, 0, 98, 98});
                }
                // The clock at its longest.
                EXPECT_EQ(run.dump["windows"][0]["widgets"][0]["text"],
                          "wed 30. 12. 2026 - 23:59:59");
            }
            for (const Placed& p : texts) {
                const Extent e = measure(font, p.text, p.limit);
                EXPECT_TRUE(e.whole) << p.what << " cut short by its limit: " << p.text;
                EXPECT_LE(e.lastInk, p.clear - 2)
                    << p.what << " runs into what is beside it: " << p.text << " ends at "
                    << e.lastInk << ", the box at " << p.clear - 2;
                ++measured;
            }
        }
        EXPECT_GT(measured, 100) << "texts measured";
    }
}

} // namespace
