// A clean shell for widget and window-mouse tests: a temporary C: drive with a font of fixed
// advance, mode 0x12, distinct colours, the pointer, and input fed one step at a time.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/scripted_input.h"
#include "support/velmora_test.h"

struct MouseState;
struct Window;

// Every glyph of the test font is 6 pixels wide and advances 7; a space advances 4.
constexpr int GlyphAdvance = 7;

// Colours: all different so a pixel tells what was drawn there.
constexpr uint8_t TEXT = 1, WINDOW = 7, FIELD = 15, FOCUSED = 14, FIELD_TEXT = 4, SELECTED = 9,
                  SELECTED_TEXT = 11, SCROLL = 8, ACTIVE_TITLE = 2, INACTIVE_TITLE = 3,
                  TITLE_TEXT = 12, DESKTOP = 6, LIGHT = 10, DARK = 5;

class WidgetTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Queues input; it reaches the PC step by step while the shell polls.
    void feed(const std::vector<InputStep>& steps);
    bool inputConsumed() const; // every fed step was given and taken
    // Called at every poll of the PC's input, to look at the shell inside a modal loop.
    void onPoll(std::function<void()> probe);
    // Puts the pointer (the shell's and the driver's) at (x, y) with the button state.
    void placePointer(int16_t x, int16_t y, bool leftDown);
    uint8_t pixel(int x, int y) const;
    // A window in the list, made active without the window manager's drawing.
    Window* addWindow(int16_t x, int16_t y, int16_t width, int16_t height, uint8_t flags = 0);
    // Releases every window with what it owns and the list itself: no windows afterwards.
    void clearWindows();

    TempDrive drive{ASSETS_NONE};
    MouseState* mouse = nullptr; // the pointer record, present in every test
};
