// The text screen's font reader and the speaker's square wave.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/sdl_audio.h"
#include "host/sdl_font.h"

namespace {

struct TempFolder {
    std::string path; // a fresh folder under /tmp, removed at the end
    TempFolder() {
        char name[] = "/tmp/velmora-sdl-XXXXXX";
        path = mkdtemp(name);
    }
    ~TempFolder() { std::system(("rm -rf '" + path + "'").c_str()); }
};

void writeGzip(const std::string& path, const std::vector<uint8_t>& bytes) {
    gzFile file = gzopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    gzwrite(file, bytes.data(), unsigned(bytes.size()));
    gzclose(file);
}

// A PSF1 font whose glyph n has every line n, followed by what `tail` adds.
std::vector<uint8_t> psf1(uint8_t mode, uint8_t height, size_t glyphBytes) {
    std::vector<uint8_t> bytes = {0x36, 0x04, mode, height};
    for (size_t i = 0; i < glyphBytes; ++i) {
        bytes.push_back(uint8_t(i / 16));
    }
    return bytes;
}

TEST(SdlFont, ReadsTheFirst256GlyphsOfAnEightBySixteenFont) {
    TempFolder temp;
    const struct {
        const char* what;           // the file
        std::vector<uint8_t> bytes; // its contents, gzip-compressed
        bool ok;                    // whether it loads
    } cases[] = {
        {"256 glyphs with a Unicode table", psf1(0x02, 16, 4096 + 64), true},
        {"512 glyphs", psf1(0x01, 16, 8192), true},
        {"8 lines high", psf1(0x00, 8, 4096), false},
        {"cut short", psf1(0x00, 16, 4000), false},
        {"not PSF1", {0x72, 0xB5, 0x4A, 0x86, 0, 0, 0, 0}, false},
    };
    for (const auto& c : cases) {
        std::string path = temp.path + "/font.psf.gz";
        writeGzip(path, c.bytes);
        uint8_t glyphs[CONSOLE_FONT_BYTES] = {};
        EXPECT_EQ(sdlLoadConsoleFont(path.c_str(), glyphs), c.ok) << c.what;
        if (c.ok) {
            EXPECT_EQ(glyphs[65 * 16 + 7], 65) << c.what;
            EXPECT_EQ(glyphs[255 * 16 + 15], 255) << c.what;
        }
    }
    uint8_t glyphs[CONSOLE_FONT_BYTES] = {};
    EXPECT_FALSE(sdlLoadConsoleFont((temp.path + "/missing.psf.gz").c_str(), glyphs));
}

TEST(SdlFont, DebiansConsoleFontIsInCodePageOrder) {
    uint8_t glyphs[CONSOLE_FONT_BYTES] = {};
    ASSERT_TRUE(sdlLoadConsoleFont(CONSOLE_FONT_PATH, glyphs));
    // Code 219 is the full block; code 32 the blank.
    for (int line = 0; line < 16; ++line) {
        EXPECT_EQ(glyphs[219 * 16 + line], 0xFF) << line;
        EXPECT_EQ(glyphs[32 * 16 + line], 0x00) << line;
    }
}

// The alert beep: 500 Hz for 12 ms, then off.
TEST(SdlAudio, BeepIsASquareWaveOfItsFrequencyThatFadesInAndOut) {
    constexpr int BEEP = AUDIO_RATE * 12 / 1000;
    std::vector<float> samples(BEEP + AUDIO_SAMPLES);
    SquareWave wave;
    squareWaveFill(&wave, 500, samples.data(), BEEP);
    squareWaveFill(&wave, 0, samples.data() + BEEP, AUDIO_SAMPLES);

    // 1. Six periods in 12 ms: one rising edge at each period's start after the first.
    int rising = 0;
    for (int i = 1; i < BEEP; ++i) {
        if (samples[i - 1] < 0 && samples[i] > 0) {
            ++rising;
            EXPECT_EQ(i % (AUDIO_RATE / 500), 0) << i;
        }
    }
    EXPECT_EQ(rising, 5);
    // 2. Full volume after the fade in, never above it, no offset.
    float peak = 0;
    double sum = 0;
    for (int i = 0; i < BEEP; ++i) {
        peak = std::max(peak, std::fabs(samples[i]));
        sum += samples[i];
    }
    EXPECT_FLOAT_EQ(peak, AUDIO_VOLUME);
    EXPECT_LT(std::fabs(samples[0]), AUDIO_VOLUME / 10) << "starts without a click";
    EXPECT_NEAR(sum / BEEP, 0, AUDIO_VOLUME / 20);
    // 3. Silence after the fade out.
    EXPECT_LT(std::fabs(samples[BEEP]), AUDIO_VOLUME) << "fades out";
    for (int i = BEEP + AUDIO_RAMP_SAMPLES; i < int(samples.size()); ++i) {
        ASSERT_EQ(samples[i], 0.0f) << i;
    }
}

TEST(SdlAudio, SilentSpeakerAndUnplayableTonesGiveSilence) {
    for (uint16_t hz : {uint16_t(0), uint16_t(AUDIO_RATE / 2), uint16_t(60000)}) {
        SquareWave wave;
        std::vector<float> samples(AUDIO_SAMPLES, 1.0f);
        squareWaveFill(&wave, hz, samples.data(), AUDIO_SAMPLES);
        for (float s : samples) {
            ASSERT_EQ(s, 0.0f) << hz;
        }
    }
}

// The audio thread looks at the speaker once per callback (5.3 ms); a 12 ms beep may begin and
// end between two looks when the thread is late.
TEST(SdlAudio, ABeepBetweenTwoCallbacksIsStillHeard) {
    const struct {
        const char* what;     // what happened since the last callback
        uint16_t frequencyHz; // speaker now
        uint32_t beepCount;   // switch-ons so far
        uint16_t toneHz;      // expected tone
    } steps[] = {
        {"silence", 0, 0, 0},
        {"a beep missed whole: the alert beep's tone", 0, 1, 500},
        {"still silent", 0, 1, 0},
        {"a tone seen on", 800, 2, 800},
        {"it goes on", 800, 2, 800},
        {"off", 0, 2, 0},
        {"a missed beep plays the last tone heard", 0, 3, 800},
    };
    SpeakerWatch watch;
    for (const auto& step : steps) {
        EXPECT_EQ(speakerToneNow(&watch, step.frequencyHz, step.beepCount), step.toneHz)
            << step.what;
    }
}

} // namespace
