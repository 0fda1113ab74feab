// Where the window's screenshot key puts its PNG files by default: a folder velmora in the
// user's pictures folder, as the desktop names it.
#pragma once

#include <string>

// The pictures folder that a user-dirs.dirs text names (XDG_PICTURES_DIR="$HOME/Pictures"),
// "$HOME" read as `home`; empty when the text names none or an unusable one.
std::string picturesFolderIn(const std::string& userDirs, const std::string& home);

// $XDG_PICTURES_DIR/velmora, else the pictures folder of the desktop's user-dirs.dirs, else
// ~/Pictures/velmora; empty when nothing says where.
std::string defaultScreenshotFolder();
