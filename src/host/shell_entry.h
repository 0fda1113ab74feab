// The shell's entry routine as the host calls it.
#pragma once

#if __has_include("app/shell.h")
#include "app/shell.h"
#else
int shellMain(); // takes no arguments, returns the exit status
#endif
