/*
 * Looks for dosbox and nasm on the PATH through the shell, then tests FUSE, and reports the first
 * obstacle found as text.
 */
#include "support/dos_programs.h"

#include <cstdlib>

#include "exec/dos_view.h"

std::string dosProgramsMissing() {
    if (std::system("command -v dosbox >/dev/null 2>&1") != 0 ||
        std::system("command -v nasm >/dev/null 2>&1") != 0) {
        return "dosbox or nasm is not installed";
    }
    std::string why;
    dosViewsHelper = VELMORA_BINARY; // the tests' process is not velmora: velmora serves
    return dosViewsPossible(&why) ? "" : "FUSE cannot be used (" + why + ")";
}
