// What the clocks and the text viewer keep between calls. Owner: apps.
#pragma once

#include <cstdint>

#include "dos/dos.h"

constexpr uint16_t CLOCK_TEXT_SIZE = 32;         // bytes of the shared date-and-time text
constexpr uint16_t TEXT_VIEWER_MAX_LINE = 65534; // characters kept of one line

struct ClockState {
    DosTime timeRecord{};                    // what getTime gives, overwritten by each call
    DosDate dateRecord{};                    // what getDate gives, overwritten by each call
    char dateTimeText[CLOCK_TEXT_SIZE] = {}; // the text all clocks show, from formatDateTime
};

struct TextViewerState {
    // The line handed out last by any viewer, and a byte for its CR: one is drawn at a time.
    char shownLine[TEXT_VIEWER_MAX_LINE + 2] = {};
};
