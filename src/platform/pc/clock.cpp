// The PC's clock: the host's local clock, or a fixed clock that only machineAdvanceClock moves.
#include "pc/clock.h"

#include <sys/time.h>

#include <cstdio>

#include "pc/machine.h"

namespace {

// Gives the calendar time from one of two sources, chosen by a shared flag. The fixed clock is a
// start second plus elapsed microseconds, so advancing it only adds to the latter. A reset returns
// to host time, so a fixed time has to be set after it.
constexpr uint64_t MICROSECONDS_PER_SECOND = 1000000;

bool clockFixed = false;       // the fixed clock is in use
int64_t fixedStartSeconds = 0; // its start, seconds since 1970 of a zone-less calendar
uint64_t fixedElapsedUs = 0;   // microseconds it has been advanced since

} // namespace

void clockNow(tm* calendar, uint8_t* hundredths) {
    *calendar = tm{};
    if (clockFixed) {
        // With 1250000 microseconds elapsed, one second is added here and 25 hundredths remain.
        time_t seconds = static_cast<time_t>(
            fixedStartSeconds + static_cast<int64_t>(fixedElapsedUs / MICROSECONDS_PER_SECOND));
        // Pairs with timegm in machineSetFixedClock, so the host's time zone never shifts the
        // fixed time.
        gmtime_r(&seconds, calendar);
        *hundredths = static_cast<uint8_t>(fixedElapsedUs % MICROSECONDS_PER_SECOND / 10000);
        return;
    }
    timeval host{};
    gettimeofday(&host, nullptr);
    time_t seconds = host.tv_sec;
    localtime_r(&seconds, calendar);
    *hundredths = static_cast<uint8_t>(host.tv_usec / 10000);
}

void clockReset() {
    clockFixed = false;
    fixedStartSeconds = 0;
    fixedElapsedUs = 0;
}

bool machineSetFixedClock(const std::string& isoDateTime) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char end = 0;
    // The final %c matches only when text follows the seconds, making the count 7 and rejecting
    // it.
    if (sscanf(isoDateTime.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &year, &month, &day, &hour,
               &minute, &second, &end) != 6) {
        return false;
    }
    if (year < 1980 || year > 2099 || month < 1 || month > 12 || day < 1 || hour > 23 ||
        minute > 59 || second > 59 || hour < 0 || minute < 0 || second < 0) {
        return false;
    }
    tm calendar{};
    calendar.tm_year = year - 1900;
    calendar.tm_mon = month - 1;
    calendar.tm_mday = day;
    calendar.tm_hour = hour;
    calendar.tm_min = minute;
    calendar.tm_sec = second;
    // timegm normalizes its argument: 31 February 2023 becomes 3 March, so the changed day betrays
    // it.
    time_t seconds = timegm(&calendar);
    if (calendar.tm_mday != day) { // 31 February and the like
        return false;
    }
    // Set only after every check, so a rejected text leaves the current clock untouched.
    clockFixed = true;
    fixedStartSeconds = seconds;
    fixedElapsedUs = 0;
    return true;
}

bool machineClockFixed() {
    return clockFixed;
}

void machineAdvanceClock(uint64_t microseconds) {
    if (clockFixed) {
        fixedElapsedUs += microseconds;
    }
}
