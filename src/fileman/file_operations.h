// What the file manager does to its entries: copy and cut into the file clipboard, paste,
// delete, and the "Create directory" and "Change file name" dialogs.
#pragma once

#include <cstddef>
#include <cstdint>

struct Window;
struct WindowEvent;
struct MouseState;

constexpr int16_t NEW_NAME_SIZE = 13;       // bytes of a dialog's name field, terminator included
constexpr uint16_t COMMAND_TAIL_TEXT = 124; // characters of arguments a program's tail carries

// Remembers directory + entry for Copy (mode CLIP_COPY) or Cut (CLIP_CUT). "." and "..", and
// names too long for the clipboard, are not taken.
void copyToClipboard(const char* directory, const char* entry, uint8_t mode);
// Pastes the clipboard's entry into the directory: a file is copied byte by byte (and its
// source deleted after a Cut), a directory through XCOPY. 1 when something was pasted.
int16_t pasteClipboard(const char* directory, MouseState* mouse);
// Copies the clipboard's directory into the directory with XCOPY (and DELTREE after a Cut);
// 1 when the tools were started, 0 when memory ran out, -1 when it was refused with a box (a
// path too long for the tools' command tail, or the directory pasted into itself).
int16_t pasteDirectory(const char* directory, MouseState* mouse);

// Deletes the entry after asking: a file with DOS, a directory (its "\" removed from the
// entry in place) with DELTREE. 1 when it was asked and answered Yes.
int16_t deleteItem(const char* directory, char* entry, MouseState* mouse);
// Asks, then runs DELTREE on directory + entry (the entry without its backslash).
void deleteDirectory(const char* directory, const char* entry, MouseState* mouse);

// The dialogs, drawn; null after the out-of-memory box. In both, widget 0 is the name field
// and widget 1 the "Go" button.
constexpr int16_t NAME_DIALOG_FIELD = 0;
constexpr int16_t NAME_DIALOG_GO = 1;
// A text of a name dialog, widget 2 on in the order given.
struct NameDialogLabel {
    int16_t x;        // from the body's left, in pixels
    int16_t y;        // from the body's top, in pixels
    const char* text; // shown as it is, copied into the label
};
// What sets one name dialog apart from the other.
struct NameDialog {
    const char* title;             // the title bar's text
    int16_t height;                // the window's height in pixels
    int16_t goTop;                 // the "Go" button's top, from the body's top, in pixels
    const NameDialogLabel* labels; // the first one's text sets the width the dialog needs
    size_t labelCount;             // entries of `labels`
    WindowEvent (*handler)(Window* window, WindowEvent event, MouseState* mouse, int16_t* key);
};
// Opens a name dialog: the empty name field and "Go", then the labels, drawn with the field
// edited at once; null after the out-of-memory box.
Window* openNameDialog(const NameDialog& dialog);
// One pass of a name dialog's input: `letter` (either case) edits the name, Enter is "Go", and
// every key is used up (an extended key with its scan code); a name left with Enter goes on as
// "Go". Gives a hit on NAME_DIALOG_GO when the dialog is to act, otherwise the event as it came.
WindowEvent nameDialogInput(Window* window, WindowEvent event, MouseState* mouse, int16_t* key,
                            char letter);
Window* showCreateDirectoryDialog(const char* directory);
WindowEvent createDirectoryHandler(Window* window, WindowEvent event, MouseState* mouse,
                                   int16_t* key);
Window* showChangeNameDialog(const char* directory, const char* entry);
WindowEvent changeNameHandler(Window* window, WindowEvent event, MouseState* mouse, int16_t* key);
