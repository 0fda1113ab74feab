// The PC speaker as a square wave: what the audio callback plays for the speaker's tone.
#pragma once

#include <cstdint>

constexpr int AUDIO_RATE = 48000;      // samples per second
constexpr int AUDIO_SAMPLES = 256;     // samples per callback (5.3 ms)
constexpr float AUDIO_VOLUME = 0.2f;   // peak of the wave, of full scale
constexpr int AUDIO_RAMP_SAMPLES = 48; // 1 ms fade in and out, so tones start without a click
constexpr uint64_t AUDIO_PAUSE_AFTER_MS = 500; // a silent speaker's device is paused after this

struct SquareWave {
    uint32_t phase = 0;  // position in the current period, in 1/AUDIO_RATE of a period
    uint16_t toneHz = 0; // frequency being played (kept while fading out)
    int gainStep = 0;    // 0 (silent) .. AUDIO_RAMP_SAMPLES (full volume)
};

// Fills `count` mono samples for the speaker sounding `frequencyHz` (0: off).
void squareWaveFill(SquareWave* wave, uint16_t frequencyHz, float* samples, int count);

// What the audio thread last saw of the speaker, so that a beep that began and ended between
// two callbacks (the alert beep lasts 12 ms) is still heard.
struct SpeakerWatch {
    uint32_t beepCount = 0; // the speaker's switch-on count at the last callback
    uint16_t toneHz = 500;  // the last tone heard (the alert beep's before any)
};
// The tone to play now for the speaker's frequency and switch-on count.
uint16_t speakerToneNow(SpeakerWatch* watch, uint16_t frequencyHz, uint32_t beepCount);
