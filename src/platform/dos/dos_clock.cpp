// INT 21h time and date: read from the PC's clock.
#include "dos/dos.h"
#include "pc/clock.h"

// Each call takes its own clock reading and narrows the calendar fields to DOS sizes, so a time
// and a date fetched in turn may straddle midnight.
void dosGetTime(DosTime* time) {
    tm calendar{};
    uint8_t hundredths = 0;
    clockNow(&calendar, &hundredths);
    time->hour = static_cast<uint8_t>(calendar.tm_hour);
    time->minute = static_cast<uint8_t>(calendar.tm_min);
    // A tm may count a leap second as 60; DosTime stops at 59.
    time->second = static_cast<uint8_t>(calendar.tm_sec > 59 ? 59 : calendar.tm_sec);
    time->hundredths = hundredths;
}

void dosGetDate(DosDate* date) {
    tm calendar{};
    uint8_t hundredths = 0;
    clockNow(&calendar, &hundredths);
    // tm counts years from 1900 and months from 0: 95 and 0 give January 1995.
    date->year = static_cast<uint16_t>(calendar.tm_year + 1900);
    date->month = static_cast<uint8_t>(calendar.tm_mon + 1);
    date->day = static_cast<uint8_t>(calendar.tm_mday);
    date->weekday = static_cast<uint8_t>(calendar.tm_wday);
}
