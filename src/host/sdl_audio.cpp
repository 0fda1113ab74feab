#include "host/sdl_audio.h"

#include <cstdio>

#include "host/sdl_state.h"
#include "platform/speaker.h"

void squareWaveFill(SquareWave* wave, uint16_t frequencyHz, float* samples, int count) {
    // Tones above what the rate can carry are as good as silence to the ear.
    if (frequencyHz >= AUDIO_RATE / 2) {
        frequencyHz = 0;
    }
    if (frequencyHz != 0) {
        wave->toneHz = frequencyHz;
    }
    for (int i = 0; i < count; ++i) {
        // 1. Fade towards the speaker's state.
        if (frequencyHz != 0 && wave->gainStep < AUDIO_RAMP_SAMPLES) {
            wave->gainStep++;
        } else if (frequencyHz == 0 && wave->gainStep > 0) {
            wave->gainStep--;
        }
        if (wave->gainStep == 0) {
            wave->phase = 0;
            samples[i] = 0;
            continue;
        }
        // 2. The wave: high in the first half of each period, low in the second.
        float gain = AUDIO_VOLUME * float(wave->gainStep) / AUDIO_RAMP_SAMPLES;
        samples[i] = wave->phase < AUDIO_RATE / 2 ? gain : -gain;
        wave->phase += wave->toneHz;
        if (wave->phase >= uint32_t(AUDIO_RATE)) {
            wave->phase -= AUDIO_RATE;
        }
    }
}

namespace {

SquareWave speakerWave; // touched only by the audio thread while the device runs

void audioCallback(void*, Uint8* stream, int length) {
    // The speaker's state is read as it is at this moment: a 16-bit value the main thread
    // writes whole, so a read sees the old tone or the new one.
    squareWaveFill(&speakerWave, speakerFrequency(), reinterpret_cast<float*>(stream),
                   length / int(sizeof(float)));
}

} // namespace

void sdlAudioOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = AUDIO_RATE;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = AUDIO_SAMPLES;
    wanted.callback = audioCallback;
    speakerWave = SquareWave{};
    sdl.audio = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (sdl.audio == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    SDL_PauseAudioDevice(sdl.audio, 0);
}

void sdlAudioClose() {
    if (sdl.audio != 0) {
        SDL_CloseAudioDevice(sdl.audio);
        sdl.audio = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}
