// What running genuine DOS programs in tests needs: DOSBox, nasm to build them, and FUSE for
// the drives' views DOSBox sees.
#pragma once

#include <string>

// Why DOS programs cannot run here ("dosbox or nasm is not installed", "FUSE cannot be used
// (no /dev/fuse)"), or "" when they can.
std::string dosProgramsMissing();
