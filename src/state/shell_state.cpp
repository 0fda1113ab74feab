// The shell's one state record.
#include "state/shell_state.h"

ShellState shell;
