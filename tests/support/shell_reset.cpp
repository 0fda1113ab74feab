/*
 * Gives fixtures one call that hands over to resetShell.
 */
#include "shell_reset.h"

#include "app/shell.h"

void resetShellState() {
    resetShell();
}
