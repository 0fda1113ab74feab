// The program's icon as a PNG, made at build time from our icon art (icocomp --program-icon).
#pragma once

extern const unsigned char PROGRAM_ICON_PNG[];
extern const unsigned int PROGRAM_ICON_PNG_SIZE;
