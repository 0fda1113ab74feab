// The PC speaker: timer channel 2 with the gate in port 61h.
#pragma once

#include <cstdint>

void speakerOn(uint16_t frequencyHz);
void speakerOff();

// --- what the front ends and tests use -----------------------------------------------------
uint16_t speakerFrequency(); // 0 while off
uint32_t speakerBeepCount(); // how many times the speaker was switched on
void speakerReset();         // off, count back to 0
