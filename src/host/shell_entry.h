// The shell's entry routine as the host calls it.
#pragma once

#include "app/shell.h"
