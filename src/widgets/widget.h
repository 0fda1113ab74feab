// Widgets: the labels, buttons, text fields, lists, scroll bars and icon buttons a window is made
// of, their construction, drawing and text-field editing.
#pragma once

#include <cstdint>

struct Window;
struct MouseState;
struct IconBitmap;

// Widget kinds (the low 5 bits of a widget's first byte).
enum WidgetKind : uint8_t {
    WK_LABEL = 0,      // static text, no hit rectangle
    WK_BUTTON = 1,     // push button
    WK_TEXTFIELD = 2,  // single-line text field
    WK_LIST = 3,       // list of rows
    WK_SCROLLBAR = 4,  // 12 pixels thick, track length given
    WK_ICONBUTTON = 5, // 68 x 39 button with an icon and a caption
};

// Widget flags.
enum WidgetFlag : uint16_t {
    WG_HORIZONTAL = 0x0001, // scroll bar lies horizontally
    WG_SELECTABLE = 0x0002, // a click on a list row selects it
    WG_MONOSPACE = 0x0004,  // text drawn with the monospace font
};

// Results of editTextField.
enum EditResult : int16_t {
    ED_CANCEL = 0, // Esc
    ED_ACCEPT = 1, // Enter
    ED_NEXT = 2,   // Tab
};

constexpr int16_t ScrollBarThickness = 12; // scroll-bar arrow boxes and thumb, pixels square
constexpr int16_t IconButtonWidth = 68;    // fixed icon-button width in pixels
constexpr int16_t IconButtonHeight = 39;   // fixed icon-button height in pixels

// Rows a list reads as it draws them instead of keeping them: a file too big to hold.
struct RowSource {
    const char* (*rowText)(RowSource* source, uint16_t row); // valid until the next row is read
    void (*release)(RowSource* source);                      // frees the source and all it holds
};

struct Widget {
    uint8_t kind = 0;                // WK_* in the low 5 bits, the other bits 0
    uint16_t flags = 0;              // WG_* bits
    int16_t x = 0;                   // left edge relative to the window's x, pixels
    int16_t y = 0;                   // top edge relative to the window body (below the title bar)
    int16_t width = 0;               // pixels; a scroll bar's track length
    int16_t height = 0;              // pixels
    char* text = nullptr;            // own copy: label, caption, text-field buffer; null when none
    IconBitmap* icon = nullptr;      // icon buttons: the loaded 100-byte icon
    char** items = nullptr;          // list rows handed over at construction, owned, or null
    char** lines = nullptr;          // list rows attached later by the owner, owned, or null
    RowSource* rowSource = nullptr;  // list rows read as they are needed instead, owned, or null
    uint16_t position = 0;           // list: first character shown of every row; bar: 0..count
    uint16_t topRow = 0;             // list: first row shown
    uint8_t textColor = 0;           // labels and buttons: text colour
    uint16_t count = 0;              // list: rows; text field: buffer bytes; bar: largest position
    int16_t linkIndex = 0;           // list: clicked-again row; bar: widget to redraw; -1 = none
    uint16_t* linkedValue = nullptr; // scroll bar: receives each new position, or null
    int16_t selected = 0;            // list: selected row, -1 = none
};

// Constructors: a new widget appended to the window (with its hit rectangle, except labels), or
// null with the window's arrays and counts as they were.
Widget* newLabel(Window* window, int16_t x, int16_t y, const char* text, uint8_t textColor);
Widget* newButton(Window* window, int16_t x, int16_t y, int16_t width, int16_t height,
                  const char* caption, uint8_t textColor);
Widget* newTextField(Window* window, int16_t x, int16_t y, int16_t width, int16_t height,
                     const char* text, uint16_t bufferSize);
Widget* newList(Window* window, int16_t x, int16_t y, int16_t width, int16_t height, char** rows,
                uint16_t rowCount);
Widget* newScrollBar(Window* window, int16_t x, int16_t y, uint8_t horizontal, int16_t length,
                     uint16_t maximum, int16_t linkIndex, uint16_t* linkedValue);
Widget* newIconButton(Window* window, int16_t x, int16_t y, const char* caption,
                      const char* iconPath);

int16_t addWidget(Window* window, Widget* widget); // 1, or 0 with the array unchanged
// A hit rectangle for the widget added last, in body coordinates; 1, or 0 unchanged.
int16_t addHitRect(Window* window, int16_t x, int16_t y, int16_t width, int16_t height);
void recomputeHitRects(Window* window); // after the widgets were moved or resized

// Row `row` of a list, from its lines, its items or its row source; null when it has none.
const char* listRow(const Widget* list, uint16_t row);

// Release one widget with its text, icon and rows (not its slot in a window).
void releaseWidget(Widget* widget);
// Release every widget of the window (last to first), the widget array and the hit rectangles;
// the window then has none of them.
void releaseWindowWidgets(Window* window);

void drawWidget(Window* window, int16_t index); // the widget in its normal appearance

// Edit text field `index` of the window from the keyboard until Tab, Enter or Esc.
int16_t editTextField(Window* window, int16_t index, MouseState* state);
// The same with the caret at the end of the text, wherever the pointer is.
int16_t editTextFieldAtEnd(Window* window, int16_t index, MouseState* state);

// A dialog that exists to take one name opens with its field being edited, so that the first
// key typed goes into the field instead of being taken as an accelerator. Its maker marks the
// window; its handler, on its first turn as the active window, takes the mark and edits.
void editFieldOnOpen(Window* window);
// Whether the window was marked (the mark is gone afterwards). A character the loop already
// read for the handler goes back to the input, for the field.
bool takeEditOnOpen(Window* window, int16_t* key);
// A window going away takes its mark with it.
void forgetEditOnOpen(Window* window);
