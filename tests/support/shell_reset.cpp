#include "shell_reset.h"

#include "app/shell.h"
#include "exec/dos_view.h"

void resetShellState() {
    resetShell();
    dosViewsHelper = VELMORA_BINARY; // the tests' process is not velmora: velmora serves
}
