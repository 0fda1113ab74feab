// The host side of DOS EXEC beyond machine.h: resetting its records and state between runs.
#pragma once

void execReset(); // no records, default timeout, no child running
