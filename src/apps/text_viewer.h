// The text viewer: a window that shows a text file as lines, scrolled with the keys or two
// scroll bars, in the proportional or the monospace font.
#pragma once

#include <cstdint>

#include "state/shell_state.h"

struct Window;
struct WindowEvent;
struct Widget;
struct MouseState;
struct File;

constexpr uint32_t TEXT_VIEWER_MAX_BREAKS = 16000;  // line breaks a viewable file may hold
constexpr uint16_t TEXT_VIEWER_TITLE_SIZE = 40;     // bytes of the title buffer
constexpr uint16_t TEXT_VIEWER_COLUMNS_MAX = 64000; // largest horizontal scroll position

// The viewer window of the file, drawn; null when memory ran out. name is the entry as listed.
Window* showTextViewer(const char* name, const char* fullPath, MouseState* mouse);
// Reads the file into the list's lines: 1 when loaded, 0 when not.
int16_t loadTextFile(const char* fullPath, Widget* list, Widget* scrollBar, Window* window);
// Line-break characters from the stream's position on, counted up to one more than
// TEXT_VIEWER_MAX_BREAKS; the stream is rewound afterwards.
uint32_t countLineBreaks(File* stream);
void layoutTextViewer(Window* window); // the list and the bars for the window's current size
WindowEvent textViewerHandler(Window* window, WindowEvent event, MouseState* mouse, int16_t* key);
void textViewerKey(Window* window); // reads the scan code of an extended key and scrolls
