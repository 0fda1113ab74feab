// The file clipboard shared by every file manager window.
#pragma once

#include "state/shell_state.h"
#include <cstdint>
