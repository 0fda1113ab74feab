// The file clipboard shared by every file manager window: shell.clipboard, a Clipboard record
// (state/fileman_state.h), which Copy and Cut fill and Paste empties.
#pragma once

#include "state/shell_state.h"
