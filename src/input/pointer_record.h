// Internal to the input subsystem.
#pragma once

#include "input/input.h"
#include "state/shell_state.h"
