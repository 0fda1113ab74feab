// The window as it was at the last exit, kept in $XDG_STATE_HOME/velmora/window.conf so the
// next start opens it at the same place, size, scaling and full-screen state.
#pragma once

#include <string>

struct WindowState {
    bool placed = false;     // x, y, width and height were read
    int x = 0;               // the client area's left edge on the desktop, in points
    int y = 0;               // its top edge
    int width = 0;           // the client area's size, in points
    int height = 0;          //
    std::string scaling;     // "integer", "sharp" or "fill"; empty: not saved
    bool fullscreen = false; // the window covered the desktop
};

// $XDG_STATE_HOME/velmora/window.conf, or ~/.local/state/velmora/window.conf when that is
// unset or relative; empty when neither says where.
std::string windowStatePath();

// The file's text: "key = value" lines. False, with nothing taken, when a line is malformed,
// a number out of range or the size missing: a damaged file is as no file.
bool parseWindowState(const std::string& text, WindowState* state);
std::string windowStateText(const WindowState& state);

// Read: false when the file is missing or malformed. Write: through a temporary file renamed
// over the old one, the folders made when needed; false with the reason.
bool readWindowState(const std::string& path, WindowState* state);
bool writeWindowState(const std::string& path, const WindowState& state, std::string* error);

// The saved place and size still hold on a desktop whose usable area is this rectangle: the
// client area lies wholly inside it.
bool windowStateFits(const WindowState& state, int deskX, int deskY, int deskWidth, int deskHeight);
