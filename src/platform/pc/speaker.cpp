// The PC speaker: timer channel 2 gated through port 61h, kept as its tone and a count.
#include "pc/speaker.h"

namespace {
uint16_t toneHz = 0;        // frequency while on, 0 while off
bool speakerGateOn = false; // port 61h bits 0 and 1 set
uint32_t beeps = 0;         // times switched from off to on
} // namespace

void speakerOn(uint16_t frequencyHz) {
    if (!speakerGateOn) {
        beeps++;
    }
    speakerGateOn = true;
    toneHz = frequencyHz;
}

void speakerOff() {
    speakerGateOn = false;
    toneHz = 0;
}

uint16_t speakerFrequency() {
    return speakerGateOn ? toneHz : 0;
}
uint32_t speakerBeepCount() {
    return beeps;
}

void speakerReset() {
    speakerOff();
    beeps = 0;
}
