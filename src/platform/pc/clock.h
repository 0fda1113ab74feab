// The PC's clock, which DOS reads the time and date from; machine.h fixes and advances it.
#pragma once

#include <cstdint>
#include <ctime>

void clockReset(); // the host's clock again
// The moment as a calendar (tm) and hundredths of a second.
void clockNow(tm* calendar, uint8_t* hundredths);
