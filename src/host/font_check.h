// A drive without the shell's fonts shows a screen without any text: said on standard error
// before the shell starts, naming the files.
#pragma once

#include <string>

#include "host/options.h"

// The font files the shell will look for in its start directory (as its settings choose them)
// and cannot open there, as DOS names, separated by ", "; empty when all are there.
std::string missingShellFonts();
// Says so on standard error when some are missing, naming the start directory and the host
// folder of its drive.
void reportMissingFonts(const Options& options);
