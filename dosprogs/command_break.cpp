// Ctrl+C while a batch file runs: between its lines the interpreter asks whether to end it, as
// DOS does, instead of ending itself (a GOTO loop that never ends is left this way). A
// program the batch started takes the key itself; when it ended by it, the question follows.
#include <csignal>

#include "command.h"
#include "dosprog.h"

namespace {

volatile sig_atomic_t breakPressed = 0; // Ctrl+C came since the last question
bool watching = false;                  // a batch runs: Ctrl+C is caught
bool batchesEnded = false;              // the user said Y: every running batch ends
struct sigaction savedInterrupt {};     // what SIGINT did before the batch

void onInterrupt(int) {
    breakPressed = 1;
}

} // namespace

void batchBreakBegin() {
    struct sigaction catchIt {};
    catchIt.sa_handler = onInterrupt;
    catchIt.sa_flags = SA_RESTART;
    sigemptyset(&catchIt.sa_mask);
    sigaction(SIGINT, &catchIt, &savedInterrupt);
    breakPressed = 0;
    batchesEnded = false;
    watching = true;
}

void batchBreakEnd() {
    sigaction(SIGINT, &savedInterrupt, nullptr);
    watching = false;
    batchesEnded = false;
    breakPressed = 0;
}

void batchBreakNote() {
    if (watching) {
        breakPressed = 1;
    }
}

bool batchBreakEnds() {
    if (watching && breakPressed) {
        breakPressed = 0;
        batchesEnded = askYesNo("Terminate batch job") || batchesEnded;
    }
    return batchesEnded;
}
