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

uint16_t speakerToneNow(SpeakerWatch* watch, uint16_t frequencyHz, uint32_t beepCount) {
    bool switchedOn = beepCount != watch->beepCount;
    watch->beepCount = beepCount;
    if (frequencyHz != 0) {
        watch->toneHz = frequencyHz;
        return frequencyHz;
    }
    // Off now, but switched on since the last look: the beep is played for one callback.
    return switchedOn ? watch->toneHz : 0;
}

namespace {

SquareWave speakerWave;    // touched only by the audio thread while the device runs
SpeakerWatch speakerWatch; // likewise

void audioCallback(void*, Uint8* stream, int length) {
    // The speaker's state is read as it is at this moment: small values the main thread
    // writes whole, so a read sees the old state or the new one.
    uint16_t toneHz = speakerToneNow(&speakerWatch, speakerFrequency(), speakerBeepCount());
    squareWaveFill(&speakerWave, toneHz, reinterpret_cast<float*>(stream),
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
    speakerWatch = SpeakerWatch{};
    speakerWatch.beepCount = speakerBeepCount();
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
