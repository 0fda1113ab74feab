// The shell's version: what "About Velmora" shows, `velmora --version` prints and the build
// takes for the manual page. The build reads the numbers from this line.
#pragma once

constexpr const char* VELMORA_VERSION_TEXT = "Velmora version 1.0 - build 111";
