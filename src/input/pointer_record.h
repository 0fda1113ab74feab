// Internal to the input subsystem.
#pragma once

#include "input/input.h"

extern MouseState* pointerRecord; // the record initPointer made, freed by inputReset
