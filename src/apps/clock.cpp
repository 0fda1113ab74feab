// The clock window and the date and time routines.
#include "apps/clock.h"

#include <cstdio>

#include "platform/bios.h"
#include "wm/window.h"

namespace {
DosTime timeRecord{};
DosDate dateRecord{};
char dateTimeText[CLOCK_TEXT_SIZE] = {};
const char* const weekdayNames[7] = {"sun", "mon", "tue", "wed", "thu", "fri", "sat"};
} // namespace

Window* createClockWindow() {
    return nullptr;
}

int16_t clockHandler(Window*, int16_t event, MouseState*, int16_t*) {
    return static_cast<int16_t>(event + 100);
}

DosTime* getTime() {
    dosGetTime(&timeRecord);
    return &timeRecord;
}

DosDate* getDate() {
    dosGetDate(&dateRecord);
    return &dateRecord;
}

char* formatDateTime() {
    const DosDate* date = getDate();
    const DosTime* time = getTime();
    snprintf(dateTimeText, sizeof dateTimeText, "%s %u. %u. %u - %i:%.2i:%.2i",
             weekdayNames[date->weekday % 7], date->day, date->month, date->year, time->hour,
             time->minute, time->second);
    return dateTimeText;
}

void waitMicroseconds(uint16_t count) {
    biosWait(count);
}
