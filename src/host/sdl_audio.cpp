#include "host/sdl_audio.h"

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "host/sdl_state.h"
#include "pc/speaker.h"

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

// The sound libraries SDL loads (ALSA above all) print complaints of their own when there is
// no sound device; while SDL looks for one, standard error goes nowhere.
struct QuietStandardError {
    int saved = -1; // the real standard error, while it is quiet
    QuietStandardError() {
        std::fflush(stderr);
        saved = dup(STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved >= 0 && null >= 0) {
            dup2(null, STDERR_FILENO);
        }
        if (null >= 0) {
            close(null);
        }
    }
    ~QuietStandardError() {
        if (saved >= 0) {
            std::fflush(stderr);
            dup2(saved, STDERR_FILENO);
            close(saved);
        }
    }
};

// The audio device; false with the reason in *reason when there is none.
bool openDevice(const SDL_AudioSpec& wanted, std::string* reason) {
    QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        *reason = SDL_GetError();
        return false;
    }
    sdl.audio = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (sdl.audio == 0) {
        *reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

} // namespace

void sdlAudioOpen() {
    SDL_AudioSpec wanted{};
    wanted.freq = AUDIO_RATE;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = AUDIO_SAMPLES;
    wanted.callback = audioCallback;
    speakerWave = SquareWave{};
    speakerWatch = SpeakerWatch{};
    speakerWatch.beepCount = speakerBeepCount();
    std::string reason;
    if (!openDevice(wanted, &reason)) {
        std::fprintf(stderr, "velmora: no sound device (%s); the speaker stays silent\n",
                     reason.c_str());
        return;
    }
    SDL_PauseAudioDevice(sdl.audio, 0);
    sdl.audioPaused = false;
    sdl.audioBeepsSeen = speakerWatch.beepCount;
    sdl.audioSoundMs = SDL_GetTicks64();
}

void sdlAudioFollowSpeaker() {
    if (sdl.audio == 0) {
        return;
    }
    // Paused once a silence has lasted past the fade-out; a tone or a new beep since the last
    // look plays it again (the audio thread's own watch then hears a beep already over).
    const uint64_t now = SDL_GetTicks64();
    const uint32_t beeps = speakerBeepCount();
    if (speakerFrequency() != 0 || beeps != sdl.audioBeepsSeen) {
        sdl.audioBeepsSeen = beeps;
        sdl.audioSoundMs = now;
        if (sdl.audioPaused) {
            SDL_PauseAudioDevice(sdl.audio, 0);
            sdl.audioPaused = false;
        }
    } else if (!sdl.audioPaused && now >= sdl.audioSoundMs + AUDIO_PAUSE_AFTER_MS) {
        SDL_PauseAudioDevice(sdl.audio, 1);
        sdl.audioPaused = true;
    }
}

void sdlAudioClose() {
    if (sdl.audio != 0) {
        SDL_CloseAudioDevice(sdl.audio);
        sdl.audio = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}
