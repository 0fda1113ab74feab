// The front end the PC reports to: set by the host, absent in unit tests.
#include "pc/frontend.h"

namespace {
const FrontEnd* currentFrontEnd = nullptr; // the window or script front end, or null
}

void platformSetFrontEnd(const FrontEnd* frontEnd) {
    currentFrontEnd = frontEnd;
}
const FrontEnd* platformFrontEnd() {
    return currentFrontEnd;
}
