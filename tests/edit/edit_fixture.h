// EDIT.COM run through EXEC on a test drive, driven like a person at the keyboard: each step
// waits until the screen shows a text, then types its keys.
#pragma once

#include <vector>

#include "host/screenshot.h"
#include "launcher/launcher_fixture.h"
#include "support/scripted_input.h"

constexpr int EXT = 256; // EXT + scan code: an extended key
constexpr int K_UP = EXT + 72;
constexpr int K_DOWN = EXT + 80;
constexpr int K_LEFT = EXT + 75;
constexpr int K_RIGHT = EXT + 77;
constexpr int K_HOME = EXT + 71;
constexpr int K_END = EXT + 79;
constexpr int K_PGUP = EXT + 73;
constexpr int K_PGDN = EXT + 81;
constexpr int K_DEL = EXT + 83;
constexpr int K_F2 = EXT + 60;
constexpr int K_F10 = EXT + 68;
constexpr int K_BACKSPACE = 8;
constexpr int K_TAB = 9;
constexpr int K_ENTER = 13;
constexpr int K_ESC = 27;
constexpr int K_CTRL_Q = 17;
constexpr int K_CTRL_S = 19;

struct EditStep {
    std::string waitFor;      // shown somewhere on the screen before the step types
    std::vector<int> keys;    // keys pressed: character codes, or EXT + scan code
    std::string bytes = {};   // then these bytes straight into the terminal
    std::string picture = {}; // when not empty: a PNG of the screen written here first
};

// Characters typed as keys.
inline std::vector<int> text(const std::string& typed) {
    std::vector<int> keys;
    for (char c : typed) {
        keys.push_back(static_cast<unsigned char>(c));
    }
    return keys;
}

inline std::vector<int> operator+(std::vector<int> first, const std::vector<int>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

struct EditTest : LauncherTest {
    struct Driver {
        std::vector<EditStep> steps;      // what is left to do, in order
        size_t next = 0;                  // the step waited for
        std::vector<std::string> screens; // the screen when each step's text showed
        std::vector<std::string> colours; // its attributes then, 80 a row
    };
    static Driver& driver() {
        static Driver state;
        return state;
    }

    void SetUp() override {
        LauncherTest::SetUp();
        for (const char* name : {"EDIT.COM", "COMMAND.COM"}) {
            std::string program = readFile(std::string(VELMORA_BUILD_DIR) + "/drive_c/DOS/" + name);
            ASSERT_FALSE(program.empty()) << name;
            put(std::string("DOS/") + name, program, true);
        }
        machineSetEnv("PATH", "C:\\DOS");
        machineSetExecTimeout(120); // the bound on a step that never comes
        driver() = Driver{};
        scriptedInputReset();
        scriptedWhileProgram([] {
            Driver& d = driver();
            if (d.next >= d.steps.size()) {
                return;
            }
            const EditStep& step = d.steps[d.next];
            std::string screen = textScreen();
            if (screen.find(step.waitFor) == std::string::npos) {
                return;
            }
            d.screens.push_back(screen);
            std::string colours;
            for (int row = 0; row < TEXT_ROWS; row++) {
                for (int column = 0; column < TEXT_COLUMNS; column++) {
                    colours += static_cast<char>(textAttributeAt(row, column));
                }
            }
            d.colours.push_back(colours);
            if (!step.picture.empty()) {
                std::string error;
                EXPECT_TRUE(writeScreenshot(step.picture, &error)) << error;
            }
            for (int key : step.keys) {
                if (key >= EXT) {
                    machineExtendedKeyPress(static_cast<uint8_t>(key - EXT));
                } else {
                    machineKeyPress(static_cast<uint8_t>(key));
                }
            }
            if (!step.bytes.empty()) {
                machineSendToChild(step.bytes);
            }
            d.next++;
        });
        platformSetFrontEnd(scriptedFrontEnd());
    }

    // Runs `program` with `arguments` through the steps; true when every step was taken (the
    // program ended after the last one).
    bool runSteps(const char* program, const char* arguments, std::vector<EditStep> steps) {
        driver() = Driver{};
        driver().steps = std::move(steps);
        biosSetVideoMode(3);
        uint16_t result = execProgram(program, arguments);
        EXPECT_EQ(result, DOS_OK);
        if (driver().next < driver().steps.size()) {
            ADD_FAILURE() << "waited in vain for \"" << driver().steps[driver().next].waitFor
                          << "\"; the screen:\n"
                          << textScreen();
            return false;
        }
        return true;
    }

    bool edit(const char* arguments, std::vector<EditStep> steps) {
        return runSteps("C:\\DOS\\EDIT.COM", arguments, std::move(steps));
    }

    // The screen when step `index` began.
    static const std::string& screenAt(size_t index) { return driver().screens.at(index); }
    // The attribute of a cell when step `index` began.
    static uint8_t attributeAt(size_t index, int row, int column) {
        return static_cast<uint8_t>(driver().colours.at(index).at(row * TEXT_COLUMNS + column));
    }
    // Row `row` of such a screen, without trailing blanks.
    static std::string rowOf(const std::string& screen, int row) {
        size_t start = 0;
        for (int i = 0; i < row; i++) {
            start = screen.find('\n', start) + 1;
        }
        return screen.substr(start, screen.find('\n', start) - start);
    }
};
